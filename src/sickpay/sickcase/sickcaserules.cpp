/*
 * Holds the case dialog's rules as plain functions. Combo lists are paired with their stored
 * codes: an index plus one for the kind and the relative, a leading letter for the admission and
 * closing modes. The open-case test is handed to visitmarkers, so the dialog and the visit sheet
 * agree. Log numbers are proposed by the ISO week-year of the admission date. Checks builds an
 * ordered list of refusals and questions, cut off at the first refusal, and FirstStop in the
 * header walks through it.
 */
#include "sickpay/sickcase/sickcaserules.h"

#include <QLineEdit>

#include <QRegularExpression>
#include <cmath>

#include "core/routines/numbers.h"
#include "patients/visit/visitmarkers.h"

namespace sickcaserules {

namespace {

using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::Message;

// Each letter's position must match the item's position in AdmissionModes or ClosingModes, because
// the index found here selects the combo item.
const QString kAdmissionLetters = QStringLiteral("IHDAV");
const QString kClosingLetters = QStringLiteral("KHDALRBE");

// A refusal always uses the warning caption and only an OK button.
Check Refusal(const char* text, Field focus) {
  return {false, Message{QString::fromUtf8(text), kWarningCaption, Icon::Warning, Buttons::Ok}, focus};
}

Check Question(Message message, Field focus) { return {true, std::move(message), focus}; }

// Yes is the default answer, so pressing Enter passes the question.
Message YesNo(const char* text, const QString& caption, Icon icon) {
  return Message{QString::fromUtf8(text), caption, icon, Buttons::YesNo, platform::ui::Answer::Yes};
}

// Only a one-character code is looked up. For example "D" in "IHDAV" gives 2, while "", "DX" or a
// letter that is not in the list gives -1.
int LetterIndex(const QString& letters, const QString& letter) {
  if (letter.size() != 1) return -1;
  return int(letters.indexOf(letter.at(0)));
}

}  // namespace

// The order must agree with the kind constants in the header: "Gyermekápolás" is at index 4, which
// is kChildCareKind.
QStringList Kinds() {
  return {QStringLiteral("Üzemi baleset"), QStringLiteral("Foglalkozási betegség"), QStringLiteral("Közúti baleset"),
          QStringLiteral("Egyéb baleset"), QStringLiteral("Gyermekápolás"),         QStringLiteral("Terhességi, szülési"),
          QStringLiteral("Közegészségügyi okból"), QStringLiteral("Egyéb"),
          QStringLiteral("Veszélyeztetett terhesség")};
}

QStringList AdmissionModes() {
  return {QStringLiteral("I- Induló"), QStringLiteral("H- Kórházból"), QStringLiteral("D- Dg. váltás"),
          QStringLiteral("A- Átvett"), QStringLiteral("V- Visszamenőleges")};
}

QStringList ClosingModes() {
  return {QStringLiteral("K- Keresőképes"),    QStringLiteral("H- Kórházba"),       QStringLiteral("D- Dg. változás"),
          QStringLiteral("A- Átadva"),         QStringLiteral("L- Tp. joga lejárt"), QStringLiteral("R- Rokkantosítva"),
          QStringLiteral("B- Beteg kérésére"), QStringLiteral("E- Meghalt")};
}

QStringList Relatives() {
  return {QStringLiteral("anya"), QStringLiteral("apa"), QStringLiteral("önmaga"), QStringLiteral("egyéb")};
}

int AdmissionModeIndex(const QString& letter) { return LetterIndex(kAdmissionLetters, letter); }
int ClosingModeIndex(const QString& letter) { return LetterIndex(kClosingLetters, letter); }
// For example "H- Kórházból" stores "H".
QString ModeLetter(const QString& item) { return item.left(1); }

// Still true on the day that is 144 months after birth and false the day after. addMonths moves a
// day that does not exist in the target month back to that month's last day.
bool IsChild(const QDate& birth, const QDate& today) { return !(today > birth.addMonths(144)); }

QString AgeCodeFromBirth(const QDate& birth, const QDate& today) {
  // Whole years are counted as 365.25 days, rounded down: 3653 days give 10.001, which becomes 10
  // and is stored as "10".
  const int years = int(std::floor(double(birth.daysTo(today)) / 365.25));
  return merkunit::ZeroPad(years, 2);
}

QString CaredChildTaj(Relative relative, const QString& patientTaj) {
  // The patient caring for no one stores nine zeros in place of a child's TAJ.
  return relative == Relative::Self ? QStringLiteral("000000000") : patientTaj;
}

RelativeDefaults ForRelative(Relative relative, const Person& mother, const Person& father, const Person& patient) {
  switch (relative) {
    // Choosing a parent sets the kind to child care, choosing the patient sets it to "Egyéb", and
    // "egyéb" fills in nothing and leaves the kind unset.
    case Relative::Mother: return {mother.name, mother.taj, kChildCareKind};
    case Relative::Father: return {father.name, father.taj, kChildCareKind};
    case Relative::Self: return {patient.name, patient.taj, kOtherKind};
    case Relative::Other: break;
  }
  return {};
}

bool Deleted(const QString& flag) { return flag == QLatin1String("t") || flag == QLatin1String("T"); }

int OpenCase(const std::vector<caserow::CaseRow>& rows, const QDate& today) {
  // The visit sheet decides by the same rule; only the order of the rows is the dialog's own.
  std::vector<visitmarkers::SickPayCase> cases;
  // Each row becomes one SickPayCase in the same order, so the returned index points into `rows`.
  cases.reserve(rows.size());
  for (const caserow::CaseRow& r : rows) cases.push_back({r.tnaploszam, r.tvdatum, r.tkidatum, r.tdg, r.flag});
  return visitmarkers::FirstOpenSickPay(cases, today);
}

// The admission date goes through its week code, so a day early in January that lies in the
// previous year's last ISO week is numbered in that previous year.
int LogYear(const QDate& admission) { return merkunit::WeekYearOfCode(merkunit::WeekOfYearCode(admission)); }

int ProposedLogNumber(const QDate& admission, const std::optional<StoredLog>& openCase,
                      const std::function<int(int year)>& highestOfYear) {
  const int year = LogYear(admission);
  // An open case keeps its number only when the new admission date stays in its stored year.
  // Otherwise, with the year's highest at 41, 42 is proposed.
  if (openCase && openCase->ev == year) return openCase->tnaploszam;
  return highestOfYear(year) + 1;
}

void KeepUpperCase(QLineEdit* edit) {
  // textEdited fires only on typing, not on setText, so rewriting the text does not trigger this
  // handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text != text.toUpper()) edit->setText(text.toUpper());
  });
}

int ItemOfCode(const QString& code, int count) {
  bool ok = false;
  const int n = code.trimmed().toInt(&ok);
  // With a count of 4, " 3 " gives 2, while "0", "5" or "x" give -1.
  return ok && n >= 1 && n <= count ? n - 1 : -1;
}

bool PregnancyCode(const QString& code) {
  // The comparison is by string, so shorter codes between the ends count too: "O30" lies above
  // "O2600" and below "O3690".
  return code >= QLatin1String("O2600") && code <= QLatin1String("O3690");
}

std::optional<int> WholeNumber(const QString& text) {
  // At most nine digits always fit in an int, and an empty or signed text gives no value; "007"
  // gives 7.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
  const QString t = text.trimmed();
  if (!digits.match(t).hasMatch()) return std::nullopt;
  return t.toInt();
}

Message OlderChildQuestion() {
  return YesNo("12 évesnél idősebb gyermekhez csak akkor jár gyermekápolási táppénz, \r"
               "ha méltányossági alapon a MEP engedélyezte. Biztosan GYÁP-ra veszi?",
               kWarningCaption, Icon::Warning);
}

std::vector<Check> Checks(const Entry& e, const QDate& today) {
  std::vector<Check> checks;
  // Adds a refusal when `failed`; true when the list ends there.
  auto refuse = [&checks](bool failed, const char* text, Field focus) {
    if (failed) checks.push_back(Refusal(text, focus));
    return failed;
  };
  // A new admission asks for confirmation before anything else is checked.
  if (!e.openCase)
    checks.push_back(Question(YesNo("Valóban táppénzre szeretné venni?", QStringLiteral("Új táppénzre vétel"), Icon::Question),
                              Field::None));
  if (e.closingTicked)
    checks.push_back(
        Question(YesNo("Valóban rögzítjük a táppénz végét?", kWarningCaption, Icon::Question), Field::None));
  // The questions added so far stay ahead of a refusal, so FirstStop asks them before it shows the
  // refusal.
  if (refuse(e.name.trimmed().isEmpty(), "A táppénzes neve mindenképpen beírandó!", Field::Name)) return checks;
  if (refuse(e.taj.trimmed().isEmpty(), "A táppénzes TAJ száma mindenképpen beírandó!", Field::Taj)) return checks;
  if (refuse(e.bno.trimmed().isEmpty(), "A diagnózis (BNO) mindenképpen beírandó!", Field::Bno)) return checks;
  // The closing must be strictly later: a closing on the admission day is refused.
  if (refuse(e.closingTicked && !(e.admission < e.closing),
             "A keresőképesség dátuma későbbi kell legyen, mint a táppénzre vétel!", Field::ClosingDate))
    return checks;
  // A previous log number is allowed only for the admission modes "H" and "D".
  const bool previousAllowed = e.admissionMode == QLatin1String("H") || e.admissionMode == QLatin1String("D");
  if (refuse(!previousAllowed && !e.previousLogNumber.trimmed().isEmpty(),
             "Előző naplószámot csak akkor kell megadni, ha a felvétel módja H vagy D!", Field::PreviousLogNumber))
    return checks;
  const bool childCare = e.kind == kChildCareKind;
  if (refuse(childCare && e.relative == Relative::Self, "A beteget önmagát nem lehet gyermekápolási táppénzre venni!",
             Field::Relative))
    return checks;
  // An older child is only asked about, not refused, because child care can still be approved for
  // them.
  if (childCare && !IsChild(e.birth, today)) checks.push_back(Question(OlderChildQuestion(), Field::None));
  const bool pregnancyCode = PregnancyCode(e.bno);
  // A non-pregnancy code under at-risk pregnancy is asked about, while a pregnancy code under any
  // other kind is refused below.
  if (e.kind == kAtRiskPregnancyKind && !pregnancyCode)
    checks.push_back(Question(YesNo("Biztosan ezt a BNO-t szeretné rögzíteni veszélyeztetett terhességhez?",
                                    kWarningCaption, Icon::Warning),
                              Field::Bno));
  if (refuse(e.kind != kAtRiskPregnancyKind && pregnancyCode, "A táppénz jellege nem felel meg a BNO kódnak!",
             Field::Bno))
    return checks;
  // The numbers are written only while the admission may still change; a number that is not
  // whole would be stored as something the doctor did not type.
  if (!e.admissionReported) {
    // The log number must be a whole number, and an empty one is refused as well.
    if (refuse(!WholeNumber(e.logNumber), "A naplószám csak egész szám lehet!", Field::LogNumber)) return checks;
    if (refuse(!e.previousLogNumber.trimmed().isEmpty() && !WholeNumber(e.previousLogNumber),
               "Az előző naplószám csak egész szám lehet!", Field::PreviousLogNumber))
      return checks;
  }
  // Reached when nothing was refused, so the list holds only questions or is empty.
  return checks;
}

}  // namespace sickcaserules
