#include "patients/visit/visitday.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <limits>

#include "core/merkroutines.h"

namespace visitday {
namespace {

// Transaction control statements run as plain statements (not every one of them can be
// prepared); they carry no values.
void Plain(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) {
    const QSqlError e = q.lastError();
    throw platform::sql::SqlError(e.databaseText().isEmpty() ? e.text() : e.databaseText(),
                                  e.nativeErrorCode().toInt(), sql);
  }
}

void Quietly(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  q.exec(sql);
}

const QString kDateSavepoint = QStringLiteral("SAVEPOINT datumvaltas");
const QString kStepSavepoint = QStringLiteral("SAVEPOINT rogzites");

}  // namespace

int TakeDaySerial(const QSqlDatabase& adat, const QDate& day) {
  // LAST_INSERT_ID(expr) puts the new value into the statement's own reply, so taking and
  // reading it is one round trip: a connection lost before the reply is an error, one lost after
  // it changes nothing. The row lock of the upsert makes a second workstation wait for the first
  // one's increment.
  const QString sql = QStringLiteral(
      "INSERT INTO sorsz (SDATUM, SORSZAM) VALUES (?, LAST_INSERT_ID(1)) "
      "ON DUPLICATE KEY UPDATE SORSZAM = LAST_INSERT_ID(SORSZAM + 1)");
  const QSqlQuery q = platform::sql::Exec(adat, sql, {day});
  bool ok = false;
  const qlonglong serial = q.lastInsertId().toLongLong(&ok);
  if (!ok || serial <= 0 || serial > std::numeric_limits<int>::max())
    throw platform::sql::SqlError(QStringLiteral("A napi sorszám nem olvasható."), 0, sql);
  return static_cast<int>(serial);
}

bool IsHeldElsewhere(const platform::sql::SqlError& e) {
  // 1062: another workstation created the same day row in the meantime.
  return e.NativeCode() == platform::sql::kLockWaitTimeout || e.NativeCode() == platform::sql::kDuplicateKey;
}

VisitLock::VisitLock(QSqlDatabase rendel, QSqlDatabase adat) : rendel_(std::move(rendel)), adat_(std::move(adat)) {}

VisitLock::~VisitLock() {
  if (open_) Rollback();
}

void VisitLock::Start() {
  // Only the rows a statement actually selects are locked (no gap locks), so other patients and
  // other days of the same patient never wait for an open visit.
  Plain(rendel_, QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
  Plain(rendel_, QStringLiteral("START TRANSACTION"));
  open_ = true;
}

DayRow VisitLock::Open(int patientId, const QDate& day, const QTime& arrival) {
  const bool dateChange = open_;
  if (dateChange)
    Plain(rendel_, kDateSavepoint);
  else
    Start();
  try {
    // Never-saved rows of the patient, whatever their day. The ids come from a plain read, so a
    // saved row that another workstation holds is never touched; each row is then deleted by its
    // key.
    QVariantList stale;
    {
      QSqlQuery q = platform::sql::Exec(
          rendel_, QStringLiteral("select id from rendel WHERE betegID=? and isnull(NAPLOSZAM)"), {patientId});
      while (q.next()) stale << q.value(0);
    }
    for (const QVariant& id : stale)
      platform::sql::Run(rendel_, QStringLiteral("delete from rendel WHERE id=? and isnull(NAPLOSZAM)"), {id});

    const QString select = QStringLiteral("select * from rendel WHERE betegID=? and RDATUM=? FOR UPDATE");
    DayRow row;
    auto readRow = [&] {
      QSqlQuery q = platform::sql::Exec(rendel_, select, {patientId, day});
      bool found = false;
      while (q.next()) {
        row.record = q.record();
        found = true;
      }
      return found;
    };
    row.existed = readRow();
    if (row.existed) {
      row.serial = row.record.value(QStringLiteral("RSORSZAM")).toInt();
      row.naploszam = row.record.value(QStringLiteral("Naploszam")).toString();
      if (row.naploszam.isEmpty()) row.naploszam = merkunit::JournalNumber(row.serial, day);
    } else {
      row.serial = TakeDaySerial(adat_, day);
      platform::sql::Run(rendel_,
                         QStringLiteral("insert into rendel (betegid, rdatum, rerk, rsorszam) Values(?, ?, ?, ?)"),
                         {patientId, day, arrival, row.serial});
      if (!readRow())
        throw platform::sql::SqlError(QStringLiteral("A rendelési sor nem jött létre."), 0, select);
      row.naploszam = merkunit::JournalNumber(row.serial, day);
    }
    row.id = row.record.value(QStringLiteral("id")).toInt();
    if (dateChange) Plain(rendel_, QStringLiteral("RELEASE SAVEPOINT datumvaltas"));
    return row;
  } catch (const platform::sql::SqlError&) {
    bool kept = false;
    if (dateChange) {
      try {
        Plain(rendel_, QStringLiteral("ROLLBACK TO SAVEPOINT datumvaltas"));
        kept = true;
      } catch (const platform::sql::SqlError&) {
        // The server ended the transaction (a deadlock, a lost connection).
      }
    }
    if (!kept) Rollback();
    throw;
  }
}

bool VisitLock::StillHeld() {
  if (!open_) return false;
  QSqlQuery q(rendel_);
  if (q.exec(QStringLiteral("SELECT @@in_transaction")) && q.next() && q.value(0).toInt() == 1) return true;
  Rollback();
  return false;
}

void VisitLock::BeginStep() {
  if (!StillHeld())
    throw platform::sql::SqlError(QStringLiteral("A rendelési lap zárolása megszűnt."), 0, kStepSavepoint);
  Plain(rendel_, kStepSavepoint);
}

void VisitLock::UndoStep() { Plain(rendel_, QStringLiteral("ROLLBACK TO SAVEPOINT rogzites")); }

void VisitLock::KeepStep() { Plain(rendel_, QStringLiteral("RELEASE SAVEPOINT rogzites")); }

void VisitLock::Commit() {
  if (!open_) return;
  Plain(rendel_, QStringLiteral("COMMIT"));
  open_ = false;
}

void VisitLock::Rollback() {
  open_ = false;
  Quietly(rendel_, QStringLiteral("ROLLBACK"));
}

}  // namespace visitday
