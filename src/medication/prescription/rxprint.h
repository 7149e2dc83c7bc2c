#pragma once
// The prescription blank and the medical-aid declaration on its back, filled from the
// prescription in hand and the workstation's print settings, without the form: the form's
// Kinyomtat and GyseNyilatkozatPrint hand over what they read off their widgets.
#include <QString>
#include <memory>

#include "core/settings/printsettings.h"
#include "medication/gyogyunit.h"
#include "medication/itemkind.h"
#include "platform/report/prepared.h"
#include "platform/report/report.h"

namespace rxprint {

inline const char* const kReceptLayout = ":/medication/prescription/layouts/frxRecept.xml";
inline const char* const kRpBackLayout = ":/medication/prescription/layouts/frxRpBack.xml";

// The back page's declaration starts this far below the blank's top margin.
inline constexpr int kBackTopOffsetMm = 170;
// Height of the shorter blank the second tray takes.
inline constexpr double kTwoTrayPaperHeightMm = 247;
// Width of one bar module: one screen pixel at 96 dpi, wide enough for a hand scanner. The
// barcode object grows to the right to give every module this width.
inline constexpr double kBarcodeModuleMm = 25.4 / 96;

inline const QString kPrintFailed = QStringLiteral("A receptet nem sikerült kinyomtatni!");

// What the blank takes from the form besides the prescription in hand.
struct ReceptForm {
  bool fullPrice = false;  // TeljesCheck
  bool headOnly = false;   // FejelCheckBox
  QString itemHtml;        // Rpmemo: the item name, the underlined heading, the dosage line
};

// Orientation, paper (A4, or the shorter user-defined blank of the second tray) and the left and
// top margins of the prescription settings; `extraTop` mm is added to the top margin.
void SetPrescriptionPage(platform::report::Page& page, int extraTop = 0);

// Gives the barcode object the width its modules need (never narrower than designed).
void SizeBarcode(platform::report::Object& barcode);

// The item is supported for printing: false for a drug, formula or raw material whose support
// type is "NT", and for a full-price prescription.
bool PrintsAsSupported(itemkind::ItemKind kind, bool itemSupported, bool fullPrice);

// Fills frxRecept from the prescription `rx`. Writes its RxRecommendationDate and, for a
// magistral item, the barcode's product code and quantity; a blank prescription empties the
// patient fields. Throws EConvertError for a recommendation date that is no date. The barcode
// text (empty when none is printed) goes to `barcode` when given.
std::unique_ptr<platform::report::Report> FillRecept(gyogyunit::Prescription& rx, const ReceptForm& form,
                                                     QString* barcode = nullptr);
platform::report::PreparedReport PrepareRecept(gyogyunit::Prescription& rx, const ReceptForm& form);
// frxRpBack with the declaration text.
platform::report::PreparedReport PrepareRpBack();

// Prints on the prescription printer without a dialog; a failure is shown and gives false.
bool PrintOnPrescriptionPrinter(const platform::report::PreparedReport& report);
// The medical-aid declaration on the blank's back, printed so.
bool PrintRpBack();

// The print settings dialog's test page on the real blank, with the dialog's values.
bool PrintTestRecept(const printsettings::TPrintSettings& values);

}  // namespace rxprint
