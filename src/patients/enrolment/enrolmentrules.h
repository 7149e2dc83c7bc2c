#pragma once
// The rules of the enrolment and ambulant-patient dialogs, without widgets: what a TAJ found
// in the register means, the sex and birth name read from a name, the way of enrolment, the
// postcode's shape, the save checks and the identity-document types.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "patients/betegsql.h"

namespace enrolment {

inline const char* const kWarningCaption = "Figyelem!";
inline const char* const kErrorCaption = "Hiba!";
inline const char* const kInvalidTaj = "Érvénytelen TAJ szám!";
inline const char* const kBadDate = "Nem megfelelő dátum formátum!";
inline const char* const kBadPostcode = "Hibás irányítószám";
inline const char* const kSaveFailed = "Nem sikerült az adatokat rögzíteni!";
inline const char* const kAlreadyEnrolled = "Ez a beteg már bejelentkezett a praxisba!";
inline const char* const kLeftThisMonth =
    "A beteg ebben a hónapban jelentkezett ki a praxisból.\rUgyanazon hónapban nem lehet ki és bejelenteni!";
inline const char* const kTakenByOtherTaj = "Ez a TAJ szám már egy másik betegé az adatbázisban!";
inline const char* const kTakenByOtherIdentifier = "Ez az azonosító már egy másik betegé az adatbázisban!";

// A TAJ beginning with 6, 7 or 8 is a temporary ("quasi") number.
bool IsTemporaryTaj(const QString& taj);

// What the dialog does with a patient row found by the identifier typed.
enum class FoundAction {
  Refuse,  // show the text, close the dialog
  Ask,     // ask the text (Yes/No); No closes the dialog
  Proceed  // nothing to ask
};
struct FoundOutcome {
  FoundAction action = FoundAction::Proceed;
  QString text;
};
// Enrolment: every earlier state but an enrolled patient may be enrolled again.
FoundOutcome EnrolmentFoundOutcome(const QString& amb, bool departed);
// Ambulant recording: enrolled patients are refused, and so (when recording a new one) is an
// ambulant patient already on record.
FoundOutcome AmbulantFoundOutcome(const QString& amb, bool departed, bool newMode);

// The sex list's choice (0 first item, 1 second, -1 unchanged) and the birth name from a
// normalised name, family name first. birthName is empty when none is derived.
struct NameReading {
  int sexIndex = -1;
  QString birthName;
};
NameReading ReadName(const QString& normalisedName);

// Way of enrolment: 0 "Átjelentkezés" (transfer), 1 "Első orvoshoz" (first doctor).
inline constexpr int kTransfer = 0;
inline constexpr int kFirstDoctor = 1;
inline const QStringList kWays{QStringLiteral("Átjelentkezés"), QStringLiteral("Első orvoshoz")};
// A child under 30 days goes to a first doctor; anyone older transfers.
int WayForBirthDate(const QDate& birth, const QDate& today);
// The register change and Beoka code of a way.
struct ChangeKind {
  QString jvalt;
  QString valtOk;
  int beoka = 0;
};
ChangeKind ChangeKindOfWay(int way);
// The jelent row of an enrolment by that way on that date (a temporary TAJ's replacement is
// one "Első orvoshoz" today); card, name and TAJ are the saved row's.
betegsql::RegisterChange EnrolmentChange(int way, const QDate& date);

// A postcode being typed: fewer or more than four characters is not looked up yet; four
// characters that are not four digits are wrong.
enum class PostcodeShape { Incomplete, Invalid, Complete };
PostcodeShape ClassifyPostcode(const QString& text);

// Whether the patient left the practice in the month of the enrolment date.
bool LeftInSameMonth(const QDate& departure, const QDate& enrolment);

// A date field's text: empty, a date, or wrong.
enum class DateText { Empty, Valid, Invalid };
DateText ClassifyDateText(const QString& text, QDate* date = nullptr);

// The first check a save fails, in the dialogs' order; field names the control to focus.
enum class Field { Taj, Name, BirthDate, Sex };
struct Refusal {
  Field field;
  QString text;
};
struct SaveInput {
  QString identifier;
  QString name;
  QString birthDateText;  // the date field's text, blanks where empty
  int sexIndex = -1;
  bool identifierRequired = true;
  bool ambulant = false;  // the ambulant dialog's wording of the identifier message
};
std::optional<Refusal> FirstSaveRefusal(const SaveInput& input);

// Identity-document types (szem_azontip codes the program relies on).
inline const QString kTajDocument = QStringLiteral("1");
inline const QString kEuCardDocument = QStringLiteral("8");
bool IsForeignDocument(const QString& szemAzon);  // "3..." or "8...": foreign insurance
bool IdentifierRequired(const QString& szemAzon);  // all but "6" and "7"
int IdentifierLimit(const QString& szemAzon);      // 9 for a TAJ, else 25
inline const QStringList kFormKinds{QStringLiteral("EUCARD"), QStringLiteral("E112"),  QStringLiteral("HR111"),
                                    QStringLiteral("HR112"),  QStringLiteral("BH111"), QStringLiteral("BH112"),
                                    QStringLiteral("CG111"),  QStringLiteral("CG111A"), QStringLiteral("CG112"),
                                    QStringLiteral("S2")};

}  // namespace enrolment
