#pragma once
// Two workstations racing on one server. A test runs the other workstation's work on its own
// connection in its own thread and decides nothing by the clock: it waits until the server
// itself shows that connection waiting on a lock (a row lock, a named lock or a table's
// metadata lock), then lets the first workstation go on.
#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <functional>
#include <future>
#include <utility>

namespace testsupport {

// CONNECTION_ID() of the connection: the id the server's process list shows it by.
qint64 ConnectionId(const QSqlDatabase& db);

// Polls the server (through `observer`, another connection) until the connection `id` waits on
// a lock. Fails the test and returns false when `finished` says the work ended first (it went
// past the lock it should have waited on) or it is not seen waiting within `timeoutMs`. A
// session missing from one look at the process list is only not seen yet.
bool WaitUntilWaitingOnLock(const QSqlDatabase& observer, qint64 id, const std::function<bool()>& finished,
                            int timeoutMs = 60000);

// Opens the named connection to the test server in the calling thread; closes and removes it.
QSqlDatabase OpenConnection(const QString& name, const QString& database, int lockWaitTimeout = 0);
void CloseConnection(const QString& name);

// Another workstation: `work` runs at once in its own thread on its own connection (named
// `name`, to `database`), which is closed afterwards. The object's end waits for the work.
template <class T>
class OtherWorkstation {
 public:
  OtherWorkstation(QString name, QString database, std::function<T(const QSqlDatabase&)> work,
                   int lockWaitTimeout = 0)
      : name_(name), database_(database) {
    idFuture_ = id_.get_future().share();
    result_ = std::async(std::launch::async, [this, name = std::move(name), database = std::move(database),
                                              work = std::move(work), lockWaitTimeout]() -> T {
      struct Closer {
        QString name;
        ~Closer() { CloseConnection(name); }
      } closer{name};
      qint64 id = 0;
      QSqlDatabase db;
      try {
        db = OpenConnection(name, database, lockWaitTimeout);
        id = ConnectionId(db);
      } catch (...) {
        id_.set_exception(std::current_exception());
        throw;
      }
      id_.set_value(id);
      return work(db);
    });
  }
  ~OtherWorkstation() {
    if (result_.valid()) result_.wait();
    if (!observer_.isEmpty()) CloseConnection(observer_);
  }
  OtherWorkstation(const OtherWorkstation&) = delete;
  OtherWorkstation& operator=(const OtherWorkstation&) = delete;

  // The server's id of the workstation's connection, once it is open.
  qint64 Id() { return idFuture_.get(); }
  // Waits until the server shows the workstation waiting on a lock. It looks through a root
  // connection of its own: the program's accounts may see only their own sessions.
  bool WaitUntilBlocked() {
    if (observer_.isEmpty()) {
      observer_ = name_ + QStringLiteral("_observer");
      OpenConnection(observer_, database_);
    }
    return WaitUntilWaitingOnLock(QSqlDatabase::database(observer_, false), Id(), [this] {
      return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
  }
  // The work's result (its exception rethrown).
  T Result() { return result_.get(); }

 private:
  QString name_, database_, observer_;
  std::promise<qint64> id_;
  std::shared_future<qint64> idFuture_;
  std::future<T> result_;
};

}  // namespace testsupport
