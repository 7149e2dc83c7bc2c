/*
 * Maps each kind of printout to its printer index and page setup from merkunit's print settings.
 * Print options and preview requests both take their printer from PrinterFor, so a direct print
 * and a preview's print button land on the same printer.
 */
#include "core/printplace.h"

#include "core/merkunit.h"

namespace printplace {

int PrinterFor(Printout kind) {
  switch (kind) {
    case Printout::Referral:
    case Printout::LargeReferral: return merkunit::ReferralPrinterIndex;
    case Printout::Prescription: return merkunit::PrescriptionPrinterIndex;
    case Printout::List: break;
  }
  // List, and any value outside the four enumerators, falls through to the list printer.
  return merkunit::ListPrinterIndex;
}

PageSetup PageFor(Printout kind) {
  using namespace merkunit;
  switch (kind) {
    case Printout::Referral: return {ReferralMarginLeft, ReferralMarginTop, ReferralLandscape};
    case Printout::LargeReferral: return {LargeReferralMarginLeft, LargeReferralMarginTop, LargeReferralLandscape};
    case Printout::Prescription: return {PrescriptionMarginLeft, PrescriptionMarginTop, PrescriptionLandscape};
    case Printout::List: break;
  }
  // List pages get the PageSetup defaults: zero margins, portrait.
  return {};
}

platform::report::PrintOptions PrintOptionsFor(Printout kind, int copies, platform::report::PrinterDialog dialog) {
  return {.printerIndex = PrinterFor(kind), .dialog = dialog, .copies = copies};
}

platform::report::PreviewRequest PreviewFor(Printout kind, platform::report::PrinterDialog dialog) {
  return {.printButton = true, .printerIndex = PrinterFor(kind), .printDialog = dialog};
}

}  // namespace printplace
