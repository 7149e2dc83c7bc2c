/*
 * Builds the printable pages of a referral, a lab request and a medical certificate from report
 * layouts. Load picks a layout resource and applies the page setup, then PrepareBeutalo or
 * PrepareIgazolas fills that layout's variables from a Letter or a Certificate and returns the
 * prepared report. SetupFor supplies the page setup by size, CurrentPractice supplies the practice
 * block, and PrintOnReferralPrinter sends a prepared report out with the referral printout's
 * options.
 */
#include "certificates/referral/referralprintout.h"

#include <memory>
#include <utility>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/report/report.h"

namespace referralprintout {
namespace {

using referralrules::DocumentKind;

// Only the page named "Page1" receives the setup's left and top margins and its orientation, so a
// layout is expected to have that page.
std::unique_ptr<platform::report::Report> Load(const char* layout, const PageSetup& setup) {
  auto report = platform::report::Report::Load(QStringLiteral(":/certificates/referral/layouts/%1.xml")
                                                   .arg(QString::fromLatin1(layout)));
  platform::report::Page& page = report->GetPage(QStringLiteral("Page1"));
  page.margins.setLeft(setup.marginLeft);
  page.margins.setTop(setup.marginTop);
  page.landscape = setup.landscape;
  return report;
}

// Names are converted from UTF-8 because a layout variable name may hold accented letters, as
// "Sürgős" does.
void SetVariables(platform::report::Report& report, std::initializer_list<std::pair<const char*, QString>> values) {
  for (const auto& [name, value] : values) report.SetVariable(QString::fromUtf8(name), value);
}

void SetPatient(platform::report::Report& report, const Patient& p) {
  SetVariables(report, {{"neve", p.name}, {"szuldatum", p.birthDate}, {"taj", p.taj}, {"lakcim", p.address}});
}

}  // namespace

PageSetup SetupFor(Size size) {
  return printplace::PageFor(size == Size::Large ? printplace::Printout::LargeReferral
                                                 : printplace::Printout::Referral);
}

Practice CurrentPractice() {
  return {merkunit::OperatorName, merkunit::OperatorAddress, merkunit::OperatorPhone, merkunit::ProviderCode};
}

// For urgency 1 on a lab request with journal "123", days "5" and BNO "J06", the text is "Sürgős
// keresőképtelenség miatt", a carriage return, then "Táppénzes napló: 123  K.képtelen: 5 napja
// TP. BNO: J06". A referral gets the shorter "TP. napló: " label instead. Urgency 2 gives the
// professional-reason line, and any other value leaves the field empty.
QString UrgencyText(DocumentKind kind, int urgency, const openvisit::SickPayCase& sickPay) {
  switch (urgency) {
    case 1:
      return QStringLiteral("Sürgős keresőképtelenség miatt\r") +
             (kind == DocumentKind::LabRequest ? QStringLiteral("Táppénzes napló: ") : QStringLiteral("TP. napló: ")) +
             sickPay.naploszam + QStringLiteral("  K.képtelen: ") + sickPay.days + QStringLiteral(" napja  TP. BNO: ") +
             sickPay.bno;
    case 2:
      return QStringLiteral("Sürgős orvosszakmai okból");
    default:
      return {};
  }
}

int TestColumnLimit(Size size) { return size == Size::Large ? 25 : 15; }

// The limit only caps the left column. With the small size and 20 names, the first 15 go left and
// the last 5 go right. Each name ends with a carriage return.
TestColumns SplitTests(const QStringList& names, Size size) {
  TestColumns columns;
  const int limit = TestColumnLimit(size);
  for (int i = 0; i < names.size(); ++i) (i < limit ? columns.left : columns.right) += names[i] + u'\r';
  return columns;
}

// A literal zero precedes the number, so "42" prints as "Naplósz.: 042".
QString JournalText(const QString& journalNumber) { return QStringLiteral("Naplósz.: 0") + journalNumber; }

platform::report::PreparedReport PrepareBeutalo(const Letter& letter, const PageSetup& setup) {
  auto report = Load(letter.size == Size::Large ? "frxBeutNagy" : "frxBeutKicsi", setup);
  // A lab request fills both text columns and the BNO line. A referral puts its letter in the
  // first column and leaves the second column and the BNO line empty.
  const bool lab = letter.kind == DocumentKind::LabRequest;
  SetPatient(*report, letter.patient);
  const TestColumns tests = SplitTests(letter.tests, letter.size);
  SetVariables(*report,
               {{"praxisnev", letter.practice.name},
                {"praxiscim", letter.practice.address + QStringLiteral("  Tel.: ") + letter.practice.phone},
                {"antsz", letter.practice.providerCode},
                {"anyja", letter.patient.mother},
                {"datum", merkunit::FormatDateHu(letter.date)},
                {"szoveg", lab ? tests.left : letter.letter},
                {"szoveg2", lab ? tests.right : QString()},
                {"bno", lab ? QStringLiteral("BNO: ") + letter.bnoCode + u' ' + letter.bnoName : QString()},
                {"naplo", JournalText(letter.journalNumber)},
                {"megszolitas", QStringLiteral("T. ") + letter.addressee + QStringLiteral(" (") + letter.institutionCode +
                                    u')'},
                {"Sürgős", UrgencyText(letter.kind, letter.urgency, letter.sickPay)}});
  // A letter has the width of both columns; a lab request's tests stand in two.
  if (!lab) {
    platform::report::Object& text = report->GetObject(QStringLiteral("Szoveg"));
    const platform::report::Object& second = report->GetObject(QStringLiteral("Szoveg2"));
    text.rect.setRight(second.rect.right());
  }
  // The territorial box and its caption are shown on every referral and lab request. The box is
  // ticked only when the letter is marked territorial.
  platform::report::Object& box = report->GetObject(QStringLiteral("CheckTEK"));
  box.visible = true;
  box.checked = letter.territorial;
  report->GetObject(QStringLiteral("TEKtxt")).visible = true;
  return report->Prepare();
}

// A certificate fills only the patient block, the date and its free text. Large selects the
// "frxIgnagy" layout, and any other size selects "frxIgazolas".
platform::report::PreparedReport PrepareIgazolas(const Certificate& certificate, const PageSetup& setup) {
  auto report = Load(certificate.size == Size::Large ? "frxIgnagy" : "frxIgazolas", setup);
  SetPatient(*report, certificate.patient);
  SetVariables(*report, {{"datum", merkunit::FormatDateHu(certificate.date)}, {"szoveg", certificate.text}});
  return report->Prepare();
}

// Every prepared report, whether a certificate or either size, goes out with the small referral
// printout's print options.
bool PrintOnReferralPrinter(const platform::report::PreparedReport& report) {
  return platform::report::Print(report, printplace::PrintOptionsFor(printplace::Printout::Referral));
}

}  // namespace referralprintout
