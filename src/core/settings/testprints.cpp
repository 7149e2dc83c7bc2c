/*
 * Builds and prints the test pages of the print settings dialog. ReferralTest loads one of two
 * referral layouts from the resources, sets its page from the settings and fills fixed sample
 * values. PrintReferralTest first sets the program's left margin for that size and then prints
 * through PrintNow. The Fill functions only fill a layout loaded elsewhere: they set the page
 * margins (and, for the prescription, the paper and orientation) and write sample variables.
 * PrintNow prepares the report and prints one copy without a printer dialog.
 */
#include "core/settings/testprints.h"

#include <QDate>
#include <QTextCursor>
#include <QTextDocument>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"
#include "core/bno/nodiagnosis.h"

namespace testprints {

using platform::report::Page;
using platform::report::Report;

namespace {

// The sample date is today's date in the program's Hungarian date format.
QString TestPrintDate() { return merkunit::FormatDateHu(QDate::currentDate()); }

// Left and top margins from the dialog; the right and bottom ones stay as the layout has them.
void SetTestMargins(Page& page, int left, int top) {
  page.margins.setLeft(left);
  page.margins.setTop(top);
}

// Sets the variables prefix1 to prefixN, each holding its own number. For example, ("G", 9) sets
// G1 = "1" up to G9 = "9".
void SetTestDigits(Report& report, const char* prefix, int count) {
  for (int i = 1; i <= count; ++i)
    report.SetVariable(QString::fromLatin1(prefix) + QString::number(i), QString::number(i));
}

// The prescription item as the prescription form writes it into its rich text: the drug, the
// underlined quantity with an empty line after it, the signa.
QString SamplePrescriptionItem() {
  // The item is built in a QTextDocument so that the HTML has the same paragraph structure as a
  // real item. The first insertBlock ends the drug line, and the two after the quantity leave one
  // empty paragraph before the signa.
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat plain;
  cursor.insertText(QStringLiteral("Gyógyszer neve gyógyszer neve gyógyszer neve gyógyszer neve 10x"), plain);
  QTextCharFormat underlined = plain;
  underlined.setFontUnderline(true);
  cursor.insertBlock(QTextBlockFormat(), plain);
  cursor.insertText(QStringLiteral("Scat. orig. No I (unum)"), underlined);
  cursor.insertBlock(QTextBlockFormat(), plain);
  cursor.insertBlock(QTextBlockFormat(), plain);
  cursor.insertText(QStringLiteral("signatura"), plain);
  return document.toHtml();
}

}  // namespace

QString ReferralLayout(TReferralSize size) {
  // Quarter picks the Negyed layout; any other size picks the Nagy layout.
  return size == TReferralSize::Quarter ? QStringLiteral(":/core/settings/layouts/frxBeutaloNegyed.xml")
                                        : QStringLiteral(":/core/settings/layouts/frxBeutaloNagy.xml");
}

std::unique_ptr<Report> ReferralTest(TReferralSize size, const printsettings::TPrintSettings& s) {
  const bool quarter = size == TReferralSize::Quarter;
  std::unique_ptr<Report> report = Report::Load(ReferralLayout(size));
  Page& page = report->GetPage(QStringLiteral("Page1"));
  SetTestMargins(page, quarter ? s.referralLeft : s.largeReferralLeft, quarter ? s.referralTop : s.largeReferralTop);
  page.landscape = quarter ? s.referralLandscape : s.largeReferralLandscape;
  // The memSurg object is made visible on the test page.
  report->GetObject(QStringLiteral("memSurg")).visible = true;
  report->SetVariable(QStringLiteral("Neve"), QStringLiteral("Beteg Neve"));
  report->SetVariable(QStringLiteral("Lakcim"), QStringLiteral("Beteg lakcíme"));
  report->SetVariable(QStringLiteral("Taj"), QStringLiteral("123 456 789"));
  report->SetVariable(QStringLiteral("SzulDatum"), QStringLiteral("1999.01.01"));
  report->SetVariable(QStringLiteral("Anyja"), QStringLiteral("Beteg Anyja"));
  report->SetVariable(QStringLiteral("antsz"), QStringLiteral("100091234"));
  report->SetVariable(QStringLiteral("Megszolitas"), QStringLiteral("T. valamilyen szakrendelés"));
  QString text = QStringLiteral("Kérem betegem szíves szakvizsgálatát.\nJelen panaszok, th, stb.");
  // The half-A4 page gets the complaint line a second time.
  if (!quarter) text += QStringLiteral("\nJelen panaszok, th, stb.");
  report->SetVariable(QStringLiteral("szoveg"), text);
  report->SetVariable(QStringLiteral("naplo"), QStringLiteral("Naplósz.: 005011001"));
  report->SetVariable(QStringLiteral("Datum"), TestPrintDate());
  report->SetVariable(QStringLiteral("Köszönettel"), QStringLiteral("Köszönettel"));
  return report;
}

bool PrintReferralTest(TReferralSize size, const printsettings::TPrintSettings& s) {
  // The next real referral of this size uses the margin just tried, even when the dialog is
  // then cancelled.
  if (size == TReferralSize::Quarter) merkunit::ReferralMarginLeft = s.referralLeft;
  else merkunit::LargeReferralMarginLeft = s.largeReferralLeft;
  // Only the left margin is carried into the program state here; the top margin and orientation
  // wait for OK. Both sizes print on the referral printer.
  return PrintNow(*ReferralTest(size, s), s.referralPrinter);
}

void FillPrescriptionTest(Report& report, const printsettings::TPrintSettings& s) {
  Page& page = report.GetPage(QStringLiteral("RpPage"));
  page.landscape = s.prescriptionLandscape;
  // A second tray takes the shorter blank.
  if (s.twoTrays) page.SetPaper(210, 247);
  else page.SetPaper(210, 297);
  // The margins are set after the paper size; 210 × 297 is A4.
  SetTestMargins(page, s.prescriptionLeft, s.prescriptionTop);

  using namespace merkunit;
  // With the doctor header off, each header variable is set to an empty string rather than left
  // unset.
  const bool header = s.doctorHeader;
  report.SetVariable(QStringLiteral("orvos"), header ? CurrentDoctorName : QString());
  report.SetVariable(QStringLiteral("praxis"), header ? OperatorName : QString());
  report.SetVariable(QStringLiteral("praxiscim"), header ? OperatorAddress : QString());
  report.SetVariable(QStringLiteral("tel"), header ? QStringLiteral("Tel: ") + OperatorPhone : QString());
  report.SetVariable(QStringLiteral("eng"), header ? QStringLiteral("ÁNTSZ eng. sz.:") + AntszRegNo : QString());
  report.SetVariable(QStringLiteral("kod"), header ? QStringLiteral("Azonosító: ") + ProviderCode : QString());

  report.SetVariable(QStringLiteral("név"), QStringLiteral("Beteg Neve"));
  report.SetVariable(QStringLiteral("cim"), QStringLiteral("Beteg lakcíme"));
  report.SetVariable(QStringLiteral("szüldátum"), QStringLiteral("1999.01.01"));
  report.SetVariable(QStringLiteral("taj"), QStringLiteral("123 456 789"));
  report.SetVariable(QStringLiteral("bno"), bnocodes::kNoDiagnosis);
  report.SetVariable(QStringLiteral("kgyig"), 123456789);
  report.SetVariable(QStringLiteral("dátum"), TestPrintDate());
  report.SetVariable(QStringLiteral("kgyérv"), QStringLiteral("2010.01.01"));
  report.SetVariable(QStringLiteral("javpecsét"), QStringLiteral("12345"));
  report.SetVariable(QStringLiteral("javdat"), QStringLiteral("2010.01.01"));
  // Every benefit box variable gets an X, so all the boxes print on the test page.
  for (const char* box : {"norm", "HM", "kgy", "üzemi", "emelt", "kiemelt", "teljes", "nemhely"})
    report.SetVariable(QString::fromUtf8(box), QStringLiteral("X"));
  report.SetVariable(QStringLiteral("egyedi"), QString());
  report.SetVariable(QStringLiteral("ellátva"), QStringLiteral("Ellátva: "));
  report.SetVariable(QStringLiteral("szöveg"), QString());
  report.SetVariable(QStringLiteral("napló"), QStringLiteral("012121001 "));
  report.GetObject(QStringLiteral("BarCode1")).SetText(QStringLiteral("0123456789012345678901234567890123456789123"));
  report.GetObject(QStringLiteral("Rich1")).html = SamplePrescriptionItem();
  // One copy is printed whatever the layout's own copy count is.
  report.copies = 1;
}

void FillSickPayLargeTest(Report& report, const printsettings::TPrintSettings& s) {
  // The large certificate uses sickPayLeft/Top, and the small one uses sickPaySmallLeft/Top.
  SetTestMargins(report.GetPage(QStringLiteral("Page1")), s.sickPayLeft, s.sickPayTop);
  auto set = [&report](const char* name, const QString& value) {
    report.SetVariable(QString::fromUtf8(name), value);
  };
  set("betegnev", QStringLiteral("betegnév"));
  set("szulev", QStringLiteral("1962"));
  // G1–G9, and below I1–I4 and T1–T9, each hold their own position number.
  SetTestDigits(report, "G", 9);
  set("anyja", QStringLiteral("anyja neve"));
  set("kerev", QStringLiteral("2011"));
  set("kerho", QStringLiteral("02"));
  set("kernap", QStringLiteral("22"));
  SetTestDigits(report, "I", 4);
  set("cim", QStringLiteral("Város, Kossuth u. 15."));
  SetTestDigits(report, "T", 9);
  set("gyermeknev", QStringLiteral("gyermek neve"));
  set("gyszulev", QStringLiteral("1992"));
  set("gyszulho", QStringLiteral("04"));
  set("gyszulnap", QStringLiteral("15"));
  set("gyanyja", QStringLiteral("gyermek anyja"));
  set("naploszam", QStringLiteral("21"));
  set("tpjel", QStringLiteral("3"));
  set("kepev", QStringLiteral("2012"));
  set("kepho", QStringLiteral("02"));
  set("kepnap", QStringLiteral("22"));
  set("nsz", QStringLiteral("365"));
  set("nszbetu", merkunit::NumberToWordsHu(365));
  set("pecsetszam", QStringLiteral("12345"));
}

void FillSickPaySmallTest(Report& report, const printsettings::TPrintSettings& s) {
  SetTestMargins(report.GetPage(QStringLiteral("Page1")), s.sickPaySmallLeft, s.sickPaySmallTop);
  auto set = [&report](const QString& name, const QString& value) { report.SetVariable(name, value); };
  set(QStringLiteral("naploszam"), QStringLiteral("12424234"));
  set(QStringLiteral("nev"), QStringLiteral("betegnév"));
  const QString year = QStringLiteral("1982");
  // The year is split into one character per variable: "1982" gives S1 = "1", S2 = "9", S3 = "8",
  // S4 = "2".
  for (int i = 0; i < 4; ++i) set(QStringLiteral("S%1").arg(i + 1), year.mid(i, 1));
  set(QStringLiteral("anyja"), QStringLiteral("anyja neve"));
  SetTestDigits(report, "I", 4);
  set(QStringLiteral("varos"), QStringLiteral("Eger"));
  set(QStringLiteral("utca"), QStringLiteral("Kossuth u. 15."));
  SetTestDigits(report, "T", 9);
  // The same sample dates in the left and the right half.
  const std::pair<const char*, const char*> halves[] = {
      {"kk%1tolev", "1992"},  {"kk%1tolho", "12"},   {"kk%1tolnap", "16"}, {"kk%1igev", "1995"},
      {"kk%1igho", "10"},     {"kk%1ignap", "19"},   {"kod%1", "2"},       {"kkepesho%1", "02"},
      {"kkepesnap%1", "12"},  {"tpjogho%1", "01"},   {"tpjognap%1", "10"}, {"gyhelyho%1", "04"},
      {"gyhelynap%1", "14"},  {"korho%1", "11"},     {"kornap%1", "18"},
  };
  // Each %1 becomes the side's name, so "kk%1tolev" sets kkbaltolev and kkjobbtolev. The 15
  // patterns give 30 variables.
  for (const char* side : {"bal", "jobb"})
    for (const auto& [pattern, value] : halves)
      set(QString::fromLatin1(pattern).arg(QString::fromLatin1(side)), QString::fromLatin1(value));
}

bool PrintNow(const Report& report, int printerIndex) {
  // The result of Print is returned, and kTestPrintFailed is the text it shows when the printer
  // fails.
  return platform::report::Print(report.Prepare(), {.printerIndex = printerIndex,
                                                     .dialog = platform::report::PrinterDialog::Never,
                                                     .copies = 1,
                                                     .failureText = QString::fromUtf8(kTestPrintFailed)});
}

}  // namespace testprints
