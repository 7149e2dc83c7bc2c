#pragma once
// The patient table's states as SQL conditions with their values bound, shared by every
// reader, and the register's small writers (next card number, register-change row).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "platform/sql/sql.h"

namespace betegsql {

// A WHERE fragment with '?' placeholders and the values to bind, in order.
struct Condition {
  QString sql;
  QVariantList values;
  // "a AND b", values concatenated.
  Condition And(const Condition& other) const;
};

// `alias` qualifies the columns ("b" gives "b.TAVOZOTT"); it must be fixed in code.
// AMB empty or NULL (the enrolled test, which also holds for departed patients).
Condition NotAmbulant(const QString& alias = {});
// AMB = "A".
Condition IsAmbulant(const QString& alias = {});
// TAVOZOTT false / true.
Condition Present(const QString& alias = {});
Condition Gone(const QString& alias = {});

// The four states of a row.
Condition Enrolled(const QString& alias = {});   // present, not ambulant
Condition Ambulant(const QString& alias = {});   // present, ambulant
Condition Departed(const QString& alias = {});   // gone, not ambulant
Condition Deleted(const QString& alias = {});    // gone, ambulant

// Columns of one patient's row; empty when there is no such row.
QString Taj(const QSqlDatabase& db, int betegId);
QString MotherMaidenName(const QSqlDatabase& db, int betegId);  // ANYALANYN

// Card number for a patient enrolled without one: highest existing + 1, 1 in an empty table.
// Two workstations reading it at once get the same number: take it under CardNumberLock.
int NextCardNumber(const QSqlDatabase& db);

// Serialises card numbering across workstations, and the check that no other patient carries
// a TAJ about to be written: held from before NextCardNumber (or the check) until the row
// carrying the number (or the TAJ) is committed. A server-side named lock (per practice database), so
// it also works on an empty register, where row locks would leave nothing to lock. Throws
// platform::sql::SqlError when another workstation holds it longer than `waitSeconds`.
class CardNumberLock {
 public:
  explicit CardNumberLock(QSqlDatabase db, int waitSeconds = 10);

 private:
  platform::sql::NamedLock lock_;
};

// One row of the register-change log `jelent`.
struct RegisterChange {
  int karton = 0;
  QDate jdatum;
  QString jvalt;    // "Á" transfer, "B" first registration, "K" departure
  QString jnev;
  QString jtaj;
  QString valtOk;   // reason code
  QString elOrvos;  // previous doctor's code; empty: not written
  QString elKarton; // card number at the previous doctor; empty: not written
};
// Appends the row; returns its id.
qint64 AppendRegisterChange(const QSqlDatabase& db, const RegisterChange& change);

}  // namespace betegsql
