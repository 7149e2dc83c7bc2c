#pragma once
// The patient's row of a visit day in table rendel and its lock: the visit sheet keeps one
// transaction open on the lock connection from the moment it selects the row FOR UPDATE until
// it closes, so a second workstation opening the same patient and day waits and gets a lock-wait
// error. The day serial comes from table sorsz.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QTime>

#include "platform/sql/sql.h"

namespace visitday {

// Takes the day's next serial in one statement, so two workstations never get the same one.
// The first serial of a day is 1. Serials are never given back. Throws SqlError when the serial
// cannot be taken (a lost connection included); never returns 0.
int TakeDaySerial(const QSqlDatabase& adat, const QDate& day);

struct DayRow {
  bool existed = false;  // the row was there before this opening
  int id = 0;
  int serial = 0;
  QString naploszam;     // journal number, without the leading "0"
  QSqlRecord record;     // every column of the row
};

// Whether an error means that another workstation holds the row.
bool IsHeldElsewhere(const platform::sql::SqlError& e);

// The open visit's transaction on the lock connection.
class VisitLock {
 public:
  // rendel: the lock connection (its lock wait is short); adat: the connection for sorsz.
  VisitLock(QSqlDatabase rendel, QSqlDatabase adat);
  ~VisitLock();  // rolls back a transaction still open
  VisitLock(const VisitLock&) = delete;
  VisitLock& operator=(const VisitLock&) = delete;

  // Opens the patient's row of the day, creating it with the next serial when there is none, and
  // locks it; every never-saved row of the patient goes first (on any day). The new row is
  // inserted inside the transaction, so it is locked from its insert on.
  // On an error: when a transaction was already open (a date change) it is put back as it was
  // before the call, with the row shown until then still locked, and Held() stays true; when that
  // is impossible, or on the first opening, everything is rolled back and Held() is false. The
  // error is rethrown.
  DayRow Open(int patientId, const QDate& day, const QTime& arrival);

  bool Held() const { return open_; }
  // Asks the server whether the transaction is still there: a deadlock, a lock-wait timeout the
  // server answers with a rollback, or a dropped connection ends it behind the sheet's back. When
  // it is gone, Held() becomes false.
  bool StillHeld();
  QSqlDatabase Connection() const { return rendel_; }

  // Writes of the visit that must be all or nothing inside the open transaction: Begin marks the
  // point, Undo goes back to it (the row stays locked), Keep forgets it. BeginStep throws, with
  // Held() false, when the transaction is gone: writes then would be stored one by one, outside it.
  void BeginStep();
  void UndoStep();
  void KeepStep();

  // Ends the transaction (the lock with it).
  void Commit();
  void Rollback();

 private:
  void Start();
  QSqlDatabase rendel_;
  QSqlDatabase adat_;
  bool open_ = false;
};

}  // namespace visitday
