#pragma once
// Where a kind of printout goes on this workstation: its printer, and the margins and orientation
// of its page, from the print settings merkunit holds (Localsets.ini). A printout that offers the
// printer dialog does so while Ctrl is held, unless its caller says otherwise.
#include "platform/report/output.h"

namespace printplace {

enum class Printout {
  List,           // lists, letters and A4 forms: the list printer, no margins of its own
  Referral,       // a quarter-A4 referral blank on the referral printer
  LargeReferral,  // a half-A4 referral blank on the referral printer
  Prescription,   // the prescription blank on the prescription printer
};

// Left and top margin (mm) and orientation of the printout's page.
struct PageSetup {
  int marginLeft = 0;
  int marginTop = 0;
  bool landscape = false;
  bool operator==(const PageSetup&) const = default;
};

int PrinterFor(Printout kind);
PageSetup PageFor(Printout kind);

// The printer of the kind; copies 0 prints the report's own number.
platform::report::PrintOptions PrintOptionsFor(
    Printout kind, int copies = 0,
    platform::report::PrinterDialog dialog = platform::report::PrinterDialog::WhenCtrlHeld);
// The preview whose print button prints on the kind's printer.
platform::report::PreviewRequest PreviewFor(
    Printout kind, platform::report::PrinterDialog dialog = platform::report::PrinterDialog::WhenCtrlHeld);

}  // namespace printplace
