/*
 * Fills the two certificate layouts from a CertificateCase and prints them. PrepareLarge and
 * PrepareSmall load a layout, move its page by the workstation's margins and set each named
 * variable. For child care (kind "5") they print the carer's relative data and fill the child
 * fields with the patient's data. The three nyomt routines wrap them with the paper message and
 * print on the list printer. Dates are split by cutting their formatted text, and boxed fields get
 * one character per variable.
 */
#include "sickpay/forms/certificateprint.h"

#include <QVariant>

#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "core/settings/printsettings.h"
#include "core/settings/testprints.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"

namespace certificateprint {

using platform::report::Report;

namespace {

const char* const kLargePaper = "Helyezzen egy nagy alakú táppénzes nyomtatványt a nyomtatóba.";
const char* const kSmallPaper = "Helyezzen egy kisalakú táppénzes nyomtatványt a nyomtatóba.";

// A column as text; a NULL (a birth year never given) is empty, not "0".
QString Text(const QSqlRecord& row, const QString& column) {
  const QVariant v = row.value(column);
  // Without this check, toString on a NULL integer column could give a text such as "0" instead of
  // an empty field.
  return v.isNull() ? QString() : v.toString();
}

// The parts of a date as its "yyyy.mm.dd" text gives them; empty for no date.
QString Year(const QDate& d) { return d.isValid() ? merkunit::FormatDateHu(d).left(4) : QString(); }
// Month and day are cut at fixed positions, 5–6 and 8–9 of the "yyyy.mm.dd" text, so they depend
// on FormatDateHu keeping that layout.
QString Month(const QDate& d) { return d.isValid() ? merkunit::FormatDateHu(d).mid(5, 2) : QString(); }
QString Day(const QDate& d) { return d.isValid() ? merkunit::FormatDateHu(d).mid(8, 2) : QString(); }

// A row of digit boxes "<prefix>1".."<prefix>n": one character a box, a blank where the text ends.
void SetBoxes(Report& r, const char* prefix, int count, const QString& text) {
  // A text shorter than count leaves the remaining boxes blank, and a longer one is cut: a
  // five-character text in four boxes prints its first four characters.
  for (int i = 0; i < count; ++i)
    r.SetVariable(QString::fromLatin1(prefix) + QString::number(i + 1), i < text.size() ? text.mid(i, 1) : QStringLiteral(" "));
}

void Set(Report& r, const char* name, const QString& value) { r.SetVariable(QString::fromLatin1(name), value); }

// Child care prints the carer's own birth year and mother; "egyéb" has neither.
QString RelativeBirthYear(const CertificateCase& c) {
  // Relative "1" takes the mother's birth year and "2" the father's; any other value, trimmed,
  // gives an empty field.
  if (c.relative.trimmed() == QLatin1String("1")) return c.motherBirthYear;
  if (c.relative.trimmed() == QLatin1String("2")) return c.fatherBirthYear;
  return {};
}
QString RelativesMother(const CertificateCase& c) {
  if (c.relative.trimmed() == QLatin1String("1")) return c.mothersMother;
  if (c.relative.trimmed() == QLatin1String("2")) return c.fathersMother;
  return {};
}
// Outside child care this is the patient's mother's maiden name; in child care it is the carer's
// own mother, as chosen by RelativesMother.
QString Anyja(const CertificateCase& c) { return c.ChildCare() ? RelativesMother(c) : c.motherMaidenName; }

// The layout's own margins only place the fields on screen; the workstation's settings place
// them on the paper (0: none).
void SetMargins(Report& r, int left, int top) {
  auto& page = r.GetPage(QStringLiteral("Page1"));
  page.margins.setLeft(left);
  page.margins.setTop(top);
}

void FillHalf(Report& r, const QString& side, const CertificateCase& c, const std::optional<Half>& half, bool closing) {
  // side is "bal" or "jobb" and fills the %1 slot of each pattern, so kk%1tolev becomes kkbaltolev
  // or kkjobbtolev.
  auto set = [&](const char* pattern, const QString& value) {
    r.SetVariable(QString::fromLatin1(pattern).arg(side), value);
  };
  set("kk%1tolev", half ? Year(half->from) : QString());
  set("kk%1tolho", half ? Month(half->from) : QString());
  set("kk%1tolnap", half ? Day(half->from) : QString());
  set("kk%1igev", half ? Year(half->to) : QString());
  set("kk%1igho", half ? Month(half->to) : QString());
  set("kk%1ignap", half ? Day(half->to) : QString());
  set("kod%1", half ? c.kind : QString());
  // The closing goes into the pair of its mode: to hospital, entitlement expired, or fit for work.
  const QString mode = c.closingMode.trimmed().left(1);
  const bool hospital = mode == QLatin1String("H");
  const bool expired = mode == QLatin1String("L");
  // Any letter other than H or L, an empty mode included, counts as fit for work.
  const bool fit = !hospital && !expired;
  // An absent half gets every field set empty, and a half printed without closing data gets all
  // three closing pairs set empty.
  const bool show = half && closing;
  set("kkepesho%1", show && fit ? Month(c.closing) : QString());
  set("kkepesnap%1", show && fit ? Day(c.closing) : QString());
  set("tpjogho%1", show && expired ? Month(c.closing) : QString());
  set("tpjognap%1", show && expired ? Day(c.closing) : QString());
  set("korho%1", show && hospital ? Month(c.closing) : QString());
  set("kornap%1", show && hospital ? Day(c.closing) : QString());
}

bool PrintForm(const platform::report::PreparedReport& prepared, const char* paperMessage) {
  platform::ui::MessageBox(QString::fromUtf8(paperMessage), QStringLiteral("Nyomtatás"), platform::ui::Icon::None,
                           platform::ui::Buttons::Ok);
  // The message is shown first and the print starts after it; the result is the print call's own.
  return platform::report::Print(prepared, printplace::PrintOptionsFor(printplace::Printout::List));
}

}  // namespace

void TakePatient(CertificateCase& c, const QSqlRecord& row, const QString& tajColumn) {
  c.patientTaj = Text(row, tajColumn).trimmed();
  c.patientName = Text(row, QStringLiteral("Nev"));
  c.patientBirth = row.value(QStringLiteral("SZULDATUM")).toDate();
  c.motherMaidenName = Text(row, QStringLiteral("ANYALANYN"));
  c.mothersMother = Text(row, QStringLiteral("AnyaAnyja"));
  c.motherBirthYear = Text(row, QStringLiteral("Anyaszulev"));
  c.fathersMother = Text(row, QStringLiteral("ApaAnyja"));
  c.fatherBirthYear = Text(row, QStringLiteral("Apaszulev"));
  c.postcode = Text(row, QStringLiteral("Irszam"));
  c.address = Text(row, QStringLiteral("Cim"));
  c.residence = Text(row, QStringLiteral("tartcim"));
}

Address AddressOf(const CertificateCase& c) {
  // A non-blank residence wins and prints four blank postcode boxes. Otherwise the postcode is cut
  // or padded to exactly four characters.
  if (!c.residence.trimmed().isEmpty()) return {QStringLiteral("    "), c.residence};
  return {c.postcode.left(4).leftJustified(4, u' '), c.address};
}

QString ChildCareTaj(const QString& taj) {
  QString t = taj;
  const qsizetype blank = t.indexOf(u' ');
  // Only the first blank goes: "123 456 789" becomes "123456 789".
  if (blank >= 0) t.remove(blank, 1);
  return t.isEmpty() ? QString(9, u' ') : t;
}

platform::report::PreparedReport PrepareLarge(const CertificateCase& c, bool kkepes) {
  auto r = Report::Load(QString::fromLatin1(kLargeLayout));
  SetMargins(*r, merkunit::SickPayMarginLeft, merkunit::SickPayMarginTop);
  const bool child = c.ChildCare();
  const Address address = AddressOf(c);
  Set(*r, "betegnev", c.person);
  Set(*r, "szulev", child ? RelativeBirthYear(c) : Year(c.patientBirth));
  // On the large form the T boxes hold c.taj for every kind except child care, while the small
  // form's T boxes hold the patient's TAJ outside child care.
  SetBoxes(*r, "T", 9, child ? ChildCareTaj(c.taj) : c.taj);
  Set(*r, "gyermeknev", child ? c.patientName : QString());
  Set(*r, "anyja", Anyja(c));
  SetBoxes(*r, "G", 9, child ? c.patientTaj : QString());
  SetBoxes(*r, "I", 4, address.postcode);
  Set(*r, "cim", address.line);
  Set(*r, "gyszulev", child ? Year(c.patientBirth) : QString());
  Set(*r, "gyszulho", child ? Month(c.patientBirth) : QString());
  Set(*r, "gyszulnap", child ? Day(c.patientBirth) : QString());
  Set(*r, "kerev", Year(c.admission));
  Set(*r, "gyanyja", child ? c.motherMaidenName : QString());
  Set(*r, "kerho", Month(c.admission));
  Set(*r, "kernap", Day(c.admission));
  Set(*r, "tpjel", c.kind);
  // An invalid closing date keeps the closing fields empty even when kkepes is set.
  const bool closing = kkepes && c.closing.isValid();
  Set(*r, "kepev", closing ? Year(c.closing) : QString());
  Set(*r, "kepho", closing ? Month(c.closing) : QString());
  Set(*r, "kepnap", closing ? Day(c.closing) : QString());
  // The count runs from the admission up to the day fit for work, that day excluded: admission on
  // day 0 and closing on day 10 print 10, in digits and in words.
  const qint64 days = closing ? c.admission.daysTo(c.closing) : 0;
  Set(*r, "nsz", closing ? QString::number(days) : QString());
  Set(*r, "nszbetu", closing ? merkunit::NumberToWordsHu(days) : QString());
  Set(*r, "naploszam", c.logNumber);
  Set(*r, "pecsetszam", merkunit::CurrentDoctorStamp);
  return r->Prepare();
}

platform::report::PreparedReport PrepareSmall(const CertificateCase& c, bool kkepes, const std::optional<Half>& left,
                                              const std::optional<Half>& right) {
  auto r = Report::Load(QString::fromLatin1(kSmallLayout));
  SetMargins(*r, merkunit::SickPaySmallMarginLeft, merkunit::SickPaySmallMarginTop);
  const bool child = c.ChildCare();
  const Address address = AddressOf(c);
  Set(*r, "naploszam", c.logNumber);
  Set(*r, "nev", c.person);
  SetBoxes(*r, "T", 9, child ? ChildCareTaj(c.taj) : c.patientTaj);
  SetBoxes(*r, "S", 4, child ? RelativeBirthYear(c).left(4) : Year(c.patientBirth));
  Set(*r, "anyja", Anyja(c));
  Set(*r, "varos", QString());
  SetBoxes(*r, "I", 4, address.postcode);
  Set(*r, "utca", address.line);
  const bool closing = kkepes && c.closing.isValid();
  // The left half gets the closing data only when it is the only half given; with both halves, the
  // right half carries it.
  FillHalf(*r, QStringLiteral("bal"), c, left, closing && !right);
  FillHalf(*r, QStringLiteral("jobb"), c, right, closing);
  return r->Prepare();
}

bool nyomtNagyAlaku(const CertificateCase& c, bool kkepes) { return PrintForm(PrepareLarge(c, kkepes), kLargePaper); }

bool nyomtKisAlaku(const CertificateCase& c, bool kkepes, bool baloldal, const QDate& kdatumtol, const QDate& kdatumig) {
  const Half half{kdatumtol, kdatumig};
  // baloldal picks which half the single stretch fills, and the other half is passed as absent and
  // so printed empty.
  return PrintForm(baloldal ? PrepareSmall(c, kkepes, half, std::nullopt) : PrepareSmall(c, kkepes, std::nullopt, half),
                   kSmallPaper);
}

bool nyomtKisAlakuKETOLDAL(const CertificateCase& c, bool kkepes, const QDate& kdatumtolbal, const QDate& kdatumigbal,
                           const QDate& kdatumtoljobb, const QDate& kdatumigjobb) {
  return PrintForm(PrepareSmall(c, kkepes, Half{kdatumtolbal, kdatumigbal}, Half{kdatumtoljobb, kdatumigjobb}),
                   kSmallPaper);
}

// Test pages skip the paper message and the case data; testprints fills them with the sample
// values and prints on values.listPrinter.
bool PrintTestLarge(const printsettings::TPrintSettings& values) {
  auto report = Report::Load(QString::fromLatin1(kLargeLayout));
  testprints::FillSickPayLargeTest(*report, values);
  return testprints::PrintNow(*report, values.listPrinter);
}

bool PrintTestSmall(const printsettings::TPrintSettings& values) {
  auto report = Report::Load(QString::fromLatin1(kSmallLayout));
  testprints::FillSickPaySmallTest(*report, values);
  return testprints::PrintNow(*report, values.listPrinter);
}

}  // namespace certificateprint
