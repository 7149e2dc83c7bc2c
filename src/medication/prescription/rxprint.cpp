/*
 * Fills the prescription blank's layout from a gyogyunit::Prescription and the form's flags,
 * prepares it, and sends it or the medical-aid declaration page to the prescription printer
 * without a dialog. FillRecept sets the page through SetPrescriptionPage, decides support through
 * PrintsAsSupported, fills the header, patient, tick and TAJ/BNO variables, builds the extra
 * barcode only when TAJ and BNO print, then widens the barcode object through SizeBarcode.
 * FillRecept also writes back into `rx` (the parsed recommendation date and, for a magistral item,
 * the barcode's product code and quantity), so readers of those fields afterwards see this print's
 * values.
 */
#include "medication/prescription/rxprint.h"

#include "core/logger.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/settings/printsettings.h"
#include "core/settings/testprints.h"
#include "medication/extravonalkod.h"
#include "medication/gyogyunit.h"
#include "platform/report/output.h"
#include "platform/ui/messages.h"

namespace rxprint {

using platform::report::Object;
using platform::report::Page;
using platform::report::PreparedReport;
using platform::report::Report;

// The paper is 210 mm wide, and 297 mm high unless the two-tray setting picks the shorter blank.
// `extraTop` moves only the top margin: with a 10 mm margin, PrepareRpBack's 170 mm offset starts
// the back page 180 mm down.
void SetPrescriptionPage(Page& page, int extraTop) {
  const printplace::PageSetup setup = printplace::PageFor(printplace::Printout::Prescription);
  page.landscape = setup.landscape;
  page.SetPaper(210, merkunit::PrescriptionTwoTrays ? kTwoTrayPaperHeightMm : 297);
  page.margins.setLeft(setup.marginLeft);
  page.margins.setTop(setup.marginTop + extraTop);
}

void SizeBarcode(Object& barcode) {
  if (barcode.text.isEmpty()) return;
  QStringList modules;
  try {
    modules = platform::report::EncodeBarcode(barcode.symbology, barcode.text);
  } catch (const std::exception&) {
    return;  // data the symbology refuses prints no barcode anyway
  }
  if (modules.isEmpty()) return;
  const double width = modules.front().size() * kBarcodeModuleMm;
  if (width > barcode.rect.width()) barcode.rect.setWidth(width);
}

// Full price wins over everything. Only the drug kinds look at `itemSupported`, so a medical aid,
// magistral recipe or bath counts as supported even when `itemSupported` is false.
bool PrintsAsSupported(itemkind::ItemKind kind, bool itemSupported, bool fullPrice) {
  if (fullPrice) return false;
  if (itemkind::IsDrugKind(kind) && !itemSupported) return false;
  return true;
}

std::unique_ptr<Report> FillRecept(gyogyunit::Prescription& rx, const ReceptForm& form, QString* barcodeOut) {
  using namespace gyogyunit;
  auto report = Report::Load(QString::fromLatin1(kReceptLayout));
  // 1.
  SetPrescriptionPage(report->GetPage(QStringLiteral("RpPage")));
  const ItemKind kind = rx.RxItemKind;
  // 3.
  const bool supported = PrintsAsSupported(kind, rx.RxItemSupported, form.fullPrice);
  // Converts the variable names from UTF-8 because several of them carry accents ("név",
  // "szüldátum", "ellátva").
  auto set = [&report](const char* name, const QString& value) {
    report->SetVariable(QString::fromUtf8(name), value);
  };
  // 4.
  {
    using namespace merkunit;
    // When the doctor header is off, all six header variables are set empty, so none of the
    // doctor's or practice's details print.
    const bool header = PrintDoctorHeader;
    set("orvos", header ? CurrentDoctorName : QString());
    set("praxis", header ? OperatorName : QString());
    set("praxiscim", header ? OperatorAddress : QString());
    set("tel", header ? QStringLiteral("Tel: ") + OperatorPhone : QString());
    set("eng", header ? QStringLiteral("ÁNTSZ eng. sz.:") + AntszRegNo : QString());
    set("kod", header ? QStringLiteral("Azonosító: ") + ProviderCode : QString());
  }
  // 5.
  if (BlankPrescription) ClearRxPatientFields(rx);
  // 6.
  set("név", rx.RxPatientName);
  set("cim", rx.RxPatientAddress);
  set("szüldátum", rx.RxPatientBirthDateText);
  set("kgyig", rx.RxKgyText);
  set("dátum", rx.RxDateText);
  set("kgyérv", rx.PatientHasEuCard ? rx.RxKgyValidityText : QString());
  set("norm", rx.RxTickNorm);
  set("egyedi", rx.RxTickEgyedi);
  set("HM", rx.RxTickHM);
  set("kgy", rx.RxTickKgy);
  set("üzemi", rx.RxTickUzemi);
  set("emelt", rx.RxTickEmelt);
  set("kiemelt", rx.RxTickKiemelt);
  set("teljes", rx.RxTickTeljes);
  set("nemhely", rx.RxTickNemhely);
  set("ellátva", rx.RxSuppliedText);
  // The stamp prints only together with a recommendation date; a stamp without a date text prints
  // nothing.
  const bool recommended = !rx.RxRecommendationDateText.isEmpty();
  set("javdat", recommended ? rx.RxRecommendationDateText : QString());
  set("javpecsét", recommended ? rx.RxRecommendationStamp : QString());
  set("napló", rx.RxJournalNumber);
  set("szöveg", QString());
  // 7.
  report->GetObject(QStringLiteral("Rich1")).html = form.itemHtml;
  // 8.
  const QString taj = rx.RxPatientTaj.isEmpty() ? QStringLiteral("000000000") : rx.RxPatientTaj;
  // Goes into the barcode as 1 when RxTickNemhely is empty and as 0 when it holds text.
  const quint8 substitutable = rx.RxTickNemhely.isEmpty() ? 1 : 0;
  // Parsed only when there is date text, otherwise a null QDate is stored. Parsing text that is
  // not a date throws here, after the variables above are already set.
  rx.RxRecommendationDate = recommended ? merkunit::ParseDateHu(rx.RxRecommendationDateText) : QDate();
  // A magistral recipe carries nine zeros as its product code and 0 as its quantity, written into
  // `rx` before the barcode reads them.
  if (kind == itemkind::ItemKind::Magistral) {
    rx.RxBarcodeProductCode = QStringLiteral("000000000");
    rx.RxBarcodeQuantity = 0;
  }
  // 9.
  const bool tajBno = supported || merkunit::PrintTajBnoOnAllPrescriptions;
  // A head-only blank always prints the TAJ, even when unsupported, never prints the BNO, and gets
  // no barcode (see the condition below).
  if (form.headOnly) {
    set("taj", rx.RxPatientTaj);
    set("bno", QString());
  } else {
    set("taj", tajBno ? rx.RxPatientTaj : QString());
    set("bno", tajBno ? rx.RxBno : QString());
  }
  // 10.
  QString barcode;
  const bool tajBnoKind = itemkind::IsDrugKind(kind) || kind == itemkind::ItemKind::Magistral;
  // The barcode needs all four conditions; a medical aid or a bath never gets one. An empty TAJ
  // still encodes the nine-zero fallback. The entitlement number (for example 8 for Kgy with
  // Eü100) is narrowed to one byte.
  if (tajBno && !form.headOnly && !BlankPrescription && tajBnoKind) {
    extravonalkod::BuildExtraBarcode(taj, rx.RxBno, static_cast<quint8>(rx.EntitlementNumber),
                                     merkunit::ParseDateHu(rx.RxDateText), substitutable, rx.RxBarcodeProductCode,
                                     rx.RxBarcodeQuantity, rx.RxRecommendationStamp, rx.RxRecommendationDate,
                                     BarcodeFixedCode, DrugDataVersionDate, barcode);
  }
  // 11. The log is plain text on the workstation: it names the diagnosis and whether a barcode
  // went out, never the TAJ number the barcode carries.
  ulogger::LogLine(ulogger::Debug, QStringLiteral("BNO: ") + rx.RxBno + QStringLiteral(" vonalkód: ") +
                                       (barcode.isEmpty() ? QStringLiteral("nincs")
                                                          : QString::number(barcode.size()) + QStringLiteral(" jegy")));
  // 12.
  Object& bar = report->GetObject(QStringLiteral("BarCode1"));
  bar.SetText(barcode);
  // Keeps the barcode text literal, so the layout engine does not evaluate it as an expression.
  bar.expressions = false;
  bar.visible = !barcode.isEmpty();
  // Sized after SetText, so the width follows the barcode built here; an empty barcode stays
  // hidden at its designed width.
  SizeBarcode(bar);
  if (barcodeOut) *barcodeOut = barcode;
  return report;
}

// The filled Report is a temporary and is gone once prepared; this path does not return the
// barcode text.
PreparedReport PrepareRecept(gyogyunit::Prescription& rx, const ReceptForm& form) {
  return FillRecept(rx, form)->Prepare();
}

// Uses the same page setup as the front, 170 mm lower, with the declaration text in `nyilatkozat`.
PreparedReport PrepareRpBack() {
  auto report = Report::Load(QString::fromLatin1(kRpBackLayout));
  SetPrescriptionPage(report->GetPage(QStringLiteral("RpPage")), kBackTopOffsetMm);
  report->SetVariable(QStringLiteral("nyilatkozat"), gyogyunit::MedicalAidDeclarationText);
  return report->Prepare();
}

// One copy, never a dialog. kPrintFailed is passed as the failure text, so the failure message
// comes from Print itself.
bool PrintOnPrescriptionPrinter(const PreparedReport& report) {
  platform::report::PrintOptions options =
      printplace::PrintOptionsFor(printplace::Printout::Prescription, 1, platform::report::PrinterDialog::Never);
  options.failureText = kPrintFailed;
  return platform::report::Print(report, options);
}

// Fills the real blank with the dialog's values and sizes the barcode as a real print would. It
// prints on the printer the dialog names, not on the saved one.
bool PrintTestRecept(const printsettings::TPrintSettings& values) {
  auto report = Report::Load(QString::fromLatin1(kReceptLayout));
  testprints::FillPrescriptionTest(*report, values);
  SizeBarcode(report->GetObject(QStringLiteral("BarCode1")));
  return testprints::PrintNow(*report, values.prescriptionPrinter);
}

bool PrintRpBack() { return PrintOnPrescriptionPrinter(PrepareRpBack()); }

}  // namespace rxprint
