#pragma once
// A correction of a logged sick-pay case: the items the correction dialog edits, its checks in
// order, what changed against the row as read, and the store that writes the row with the state
// the change leaves (and the deletion copy of its earlier version when one is owed).
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <vector>

#include "platform/sql/rowguard.h"
#include "platform/ui/messages.h"
#include "sickpay/sickcase/caserow.h"
#include "sickpay/log/reportingstate.h"

namespace casecorrection {

// The items as the dialog shows and writes them: the case as its row holds them, and the three
// fields typed as text that are checked before they become the row's (the log numbers and the
// age). `row`'s TNAPLOSZAM, ENAPLOSZAM and BETEGKORA are the stored ones; the store takes the
// typed ones.
struct Values {
  caserow::CaseRow row;       // TKIDATUM invalid: no closing; KIIRMODJA the first mode then
  QString logNumber;          // TNAPLOSZAM as typed
  QString previousLogNumber;  // ENAPLOSZAM as typed, empty when none
  QString age;                // BETEGKORA as typed; two characters once stored
};

Values FromRow(const QSqlRecord& row);
// The copy of the columns the dialog shows, from the log's row (its tappenz columns).
platform::sql::ReadCopy ShownCopy(const QSqlRecord& row);

enum class Field { None, ClosingDate, Sex, Age, LogNumber, Bno };
struct Check {
  bool question = false;  // passed only by Yes
  platform::ui::Message message;
  Field focus = Field::None;
};
// The checks that apply, in order; the first refusal ends the list.
std::vector<Check> Checks(const Values& v);

// BETEGKORA as a correction stores the typed age: one character gets its leading zero. (The case
// dialog computes it from the birth date: sickcaserules::AgeCodeFromBirth.)
QString PaddedAgeCode(const QString& typed);
// The age is one or two digits, no sign: the weekly record carries the column as it stands.
bool AgeDigits(const QString& typed);

// What the correction changed against the row as it was read.
reportingstate::Change ChangeOf(const Values& before, const Values& after);

enum class Outcome { Stored, Refused, Gone };
struct Stored {
  Outcome outcome = Outcome::Stored;
  reportingstate::CorrectionResult result;
};
// Writes `after` over the row `read` in one transaction, only while the row still holds the
// shown columns as read (WriteConflict otherwise: another workstation corrected the case). The
// reporting state is read again under the row's lock and moved as reportingstate::Correct says:
// a deleted case is refused, a deletion copy of the row as it stood is added when one is owed.
// Gone when the row no longer exists. An age that is not AgeDigits (the checks refuse it first)
// throws std::invalid_argument, nothing written.
Stored StoreCorrection(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const Values& after,
                       const reportingstate::Change& change);

inline const QString kDeletedCase = QStringLiteral("Törölt táppénz nem módosítható.");
inline const QString kAgeDigitsOnly = QStringLiteral("A kor csak egy vagy két számjegy lehet, előjel nélkül!");

}  // namespace casecorrection
