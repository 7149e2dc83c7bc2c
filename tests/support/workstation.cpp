#include "support/workstation.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include "platform/sql/sql.h"
#include "support/database.h"

namespace testsupport {

qint64 ConnectionId(const QSqlDatabase& db) {
  return platform::sql::Scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

QSqlDatabase OpenConnection(const QString& name, const QString& database, int lockWaitTimeout) {
  return Connect(name, database, lockWaitTimeout);
}

void CloseConnection(const QString& name) { platform::sql::Close(name); }

namespace {
// Every session the observer sees, for a failure's message.
QString Sessions(const QSqlDatabase& observer) {
  QSqlQuery q = platform::sql::Exec(observer, QStringLiteral("SELECT ID, USER, DB, COMMAND, STATE, INFO FROM "
                                                             "information_schema.PROCESSLIST ORDER BY ID"));
  QStringList rows;
  while (q.next()) {
    QStringList cols;
    for (int i = 0; i < 6; ++i) cols << q.value(i).toString();
    rows << cols.join(u'/');
  }
  return rows.join(QStringLiteral("; "));
}
}  // namespace

bool WaitUntilWaitingOnLock(const QSqlDatabase& observer, qint64 id, const std::function<bool()>& finished,
                            int timeoutMs) {
  // A named lock and a metadata lock show in the process list's state; a row lock only in
  // InnoDB's transaction list.
  const QString sql = QStringLiteral(
      "SELECT p.COMMAND, p.STATE, "
      "(SELECT COUNT(*) FROM information_schema.INNODB_TRX t "
      " WHERE t.trx_mysql_thread_id=p.ID AND t.trx_state='LOCK WAIT') "
      "FROM information_schema.PROCESSLIST p WHERE p.ID=?");
  QDeadlineTimer deadline(timeoutMs);
  QString last = QStringLiteral("not listed");
  while (!deadline.hasExpired()) {
    QSqlQuery row = platform::sql::Exec(observer, sql, {id});
    if (row.next()) {
      const QString state = row.value(1).toString();
      if (row.value(2).toInt() > 0 || state == QStringLiteral("User lock") ||
          state.startsWith(QStringLiteral("Waiting for")))
        return true;
      last = row.value(0).toString() + u'/' + state;
    }
    if (finished()) {
      ADD_FAILURE() << "connection " << id << " finished its work without waiting on a lock";
      return false;
    }
    // A poll interval only; the outcome is decided by what the server shows. InnoDB refreshes its
    // transaction list only when nobody read it for 100 ms, so faster polling would never see it.
    QThread::msleep(150);
  }
  ADD_FAILURE() << "connection " << id << " not seen waiting on a lock (last: " << last.toStdString()
                << "); the server shows: " << Sessions(observer).toStdString();
  return false;
}

}  // namespace testsupport
