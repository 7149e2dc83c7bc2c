// Each kind of printout takes its own printer and page from the workstation's print settings.
#include <gtest/gtest.h>

#include "core/merkunit.h"
#include "core/printplace.h"

namespace {

using platform::report::PrinterDialog;
using printplace::Printout;

// Sets each printer index and each kind's margins and orientation to distinct values in the
// merkunit globals, so a kind that read another kind's setting would not match its row in the
// table.
TEST(PrintPlace, EachKindTakesItsOwnPrinterAndPage) {
  merkunit::ListPrinterIndex = 1;
  merkunit::ReferralPrinterIndex = 2;
  merkunit::PrescriptionPrinterIndex = 3;
  merkunit::ReferralMarginLeft = 11, merkunit::ReferralMarginTop = 12, merkunit::ReferralLandscape = true;
  merkunit::LargeReferralMarginLeft = 21, merkunit::LargeReferralMarginTop = 22;
  merkunit::LargeReferralLandscape = false;
  merkunit::PrescriptionMarginLeft = 31, merkunit::PrescriptionMarginTop = 32, merkunit::PrescriptionLandscape = true;
  // LargeReferral expects the referral printer, 2, but its own margins 21 and 22. List expects a
  // zero page, {0, 0, false}, whatever margins are configured.
  const struct {
    Printout kind;
    int printer;
    printplace::PageSetup page;
  } cases[] = {
      {Printout::List, 1, {0, 0, false}},
      {Printout::Referral, 2, {11, 12, true}},
      {Printout::LargeReferral, 2, {21, 22, false}},
      {Printout::Prescription, 3, {31, 32, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(printplace::PageFor(c.kind), c.page);
    const platform::report::PrintOptions print = printplace::PrintOptionsFor(c.kind);
    EXPECT_EQ(print.printerIndex, c.printer);
    // Called with the kind alone, PrintOptionsFor gives no copy count (0) and a printer dialog
    // only when Ctrl is held. The call after the loop sets both explicitly.
    EXPECT_EQ(print.dialog, PrinterDialog::WhenCtrlHeld);
    EXPECT_EQ(print.copies, 0);
    const platform::report::PreviewRequest preview = printplace::PreviewFor(c.kind);
    EXPECT_EQ(preview.printerIndex, c.printer);
    EXPECT_EQ(preview.printDialog, PrinterDialog::WhenCtrlHeld);
    EXPECT_TRUE(preview.printButton);
  }
  const platform::report::PrintOptions straight = printplace::PrintOptionsFor(Printout::List, 3, PrinterDialog::Never);
  EXPECT_EQ(straight.copies, 3);
  EXPECT_EQ(straight.dialog, PrinterDialog::Never);
  // Resets the globals to zero and false so later tests in the same process start from
  // unconfigured print settings. LargeReferralLandscape was already set to false above.
  merkunit::ListPrinterIndex = merkunit::ReferralPrinterIndex = merkunit::PrescriptionPrinterIndex = 0;
  merkunit::ReferralMarginLeft = merkunit::ReferralMarginTop = 0;
  merkunit::LargeReferralMarginLeft = merkunit::LargeReferralMarginTop = 0;
  merkunit::PrescriptionMarginLeft = merkunit::PrescriptionMarginTop = 0;
  merkunit::ReferralLandscape = merkunit::PrescriptionLandscape = false;
}

}  // namespace
