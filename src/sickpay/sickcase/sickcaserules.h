#pragma once
// The rules of a sick-pay case (table tappenz) as the case dialog applies them: the value lists
// and their stored codes, which row is the open case, the log numbering by the ISO week-year,
// the checks before storing, and the admission values computed from the patient.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/messages.h"
#include "sickpay/sickcase/caserow.h"

class QLineEdit;

namespace sickcaserules {

// The caption of the dialog's warnings and most of its questions.
inline const QString kWarningCaption = QStringLiteral("Figyelem!");
// The error of a store that found its case deleted by another workstation meanwhile.
inline const QString kCaseGone = QStringLiteral("A táppénzt időközben törölték, ezért nem rögzíthető.");

// ---- Value lists (combo items in order; the stored code is given beside each) ---------------

// TPJELLEGE is the index + 1.
QStringList Kinds();
inline constexpr int kChildCareKind = 4;         // "Gyermekápolás"
inline constexpr int kOtherKind = 7;             // "Egyéb"
inline constexpr int kAtRiskPregnancyKind = 8;   // "Veszélyeztetett terhesség"
// FELVMODJA is the item's first letter; a stored letter selects the item at its place in "IHDAV".
QStringList AdmissionModes();
// KIIRMODJA likewise, by its place in "KHDALRBE".
QStringList ClosingModes();
// TKIO is the index + 1.
QStringList Relatives();
enum class Relative { Mother = 0, Father = 1, Self = 2, Other = 3 };

// The item of a stored letter; -1 when the letter is none of them.
int AdmissionModeIndex(const QString& letter);
int ClosingModeIndex(const QString& letter);
// The item of a stored code "1".."count" (TKIO, TPJELLEGE); -1 for anything else.
int ItemOfCode(const QString& code, int count);
// The letter stored for an item.
QString ModeLetter(const QString& item);

// ---- The patient ------------------------------------------------------------------------------

// A child up to and including its twelfth birthday (the birth date plus 144 months).
bool IsChild(const QDate& birth, const QDate& today);
// BETEGKORA as the case dialog computes it from the birth date: whole years of 365.25 days, the
// last two digits ("07"; 101 years give "01"). (A correction stores the age as typed:
// casecorrection::PaddedAgeCode.)
QString AgeCodeFromBirth(const QDate& birth, const QDate& today);
// GYEREKTAJ: the child's TAJ when someone else is on sick pay, nine zeros for the patient.
QString CaredChildTaj(Relative relative, const QString& patientTaj);

// What choosing a relative fills in: the person's name and TAJ, and the kind (none: unchanged).
struct Person {
  QString name;
  QString taj;
};
struct RelativeDefaults {
  QString name;
  QString taj;
  std::optional<int> kind;
};
RelativeDefaults ForRelative(Relative relative, const Person& mother, const Person& father, const Person& patient);

// ---- Cases and numbering -----------------------------------------------------------------

// Index of the open case among rows in admission-date order (a closing date after today or none,
// not deleted); -1 when none.
int OpenCase(const std::vector<caserow::CaseRow>& rows, const QDate& today);
// Deleted: its FLAG is "t" (deletion owed) or "T" (deletion reported), letter case exact.
bool Deleted(const QString& flag);

// The year a case is numbered in: the ISO 8601 week-year of its admission date.
int LogYear(const QDate& admission);
// The log number shown for an admission date: an open case whose stored year the date keeps
// shows its stored number; otherwise the highest number of the date's year plus one.
struct StoredLog {
  int ev = 0;
  int tnaploszam = 0;
};
int ProposedLogNumber(const QDate& admission, const std::optional<StoredLog>& openCase,
                      const std::function<int(int year)>& highestOfYear);

// ---- Checks before storing ---------------------------------------------------------------

// The diagnosis codes of pregnancy (character order, both ends included).
bool PregnancyCode(const QString& code);

enum class Field { None, Name, Taj, Bno, ClosingDate, PreviousLogNumber, LogNumber, Relative };

// What the dialog holds when "Rögzít" is pressed.
struct Entry {
  bool openCase = false;
  bool closingTicked = false;
  QString name;
  QString taj;
  QString bno;
  QDate admission;
  QDate closing;
  QString admissionMode;  // the letter
  QString logNumber;
  QString previousLogNumber;
  int kind = kOtherKind;
  Relative relative = Relative::Self;
  bool admissionReported = false;
  QDate birth;
};

// One check: a refusal, or a question that stops the store unless answered Yes. `focus` is
// where the cursor goes when it stops.
struct Check {
  bool question = false;
  platform::ui::Message message;
  Field focus = Field::None;
};

// The checks that apply to the entry, in the order they are made: the first refusal ends the
// list; a question is passed only by Yes.
std::vector<Check> Checks(const Entry& entry, const QDate& today);

// Shows the checks in order as the case dialogs do: a refusal as a warning, a question passed only
// by Yes. Returns the check that stopped the store (the caller moves the focus to its field), or
// nullptr when every check passed.
template <class CheckT>
const CheckT* FirstStop(const std::vector<CheckT>& checks) {
  for (const CheckT& check : checks) {
    const platform::ui::Message& m = check.message;
    if (!check.question) {
      platform::ui::ShowWarning(m.text, m.caption);
      return &check;
    }
    if (platform::ui::MessageBox(m.text, m.caption, m.icon, m.buttons, m.defaultAnswer) != platform::ui::Answer::Yes)
      return &check;
  }
  return nullptr;
}

// A BNO field that holds upper case only, whatever is typed into it.
void KeepUpperCase(QLineEdit* edit);

// A number field as stored: the trimmed text as a whole number; an empty previous log number is 0.
std::optional<int> WholeNumber(const QString& text);

// The question asked when child care is chosen for a patient older than twelve.
platform::ui::Message OlderChildQuestion();

}  // namespace sickcaserules
