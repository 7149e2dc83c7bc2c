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

bool WaitUntilWaitingOnLock(const QSqlDatabase& observer, qint64 id, int timeoutMs) {
  // A named lock and a metadata lock show in the process list's state; a row lock only in
  // InnoDB's transaction list.
  const QString sql = QStringLiteral(
      "SELECT p.COMMAND, p.STATE, "
      "(SELECT COUNT(*) FROM information_schema.INNODB_TRX t "
      " WHERE t.trx_mysql_thread_id=p.ID AND t.trx_state='LOCK WAIT') "
      "FROM information_schema.PROCESSLIST p WHERE p.ID=?");
  QDeadlineTimer deadline(timeoutMs);
  QString last;
  while (!deadline.hasExpired()) {
    QSqlQuery row = platform::sql::Exec(observer, sql, {id});
    if (!row.next()) {
      ADD_FAILURE() << "connection " << id << " ended before it waited on a lock";
      return false;
    }
    const QString state = row.value(1).toString();
    if (row.value(2).toInt() > 0 || state == QStringLiteral("User lock") || state.startsWith(QStringLiteral("Waiting for")))
      return true;
    last = row.value(0).toString() + u'/' + state;
    QThread::msleep(2);  // a poll interval only: the outcome is decided by what the server shows
  }
  ADD_FAILURE() << "connection " << id << " not seen waiting on a lock (last: " << last.toStdString()
                << ")";
  return false;
}

}  // namespace testsupport
