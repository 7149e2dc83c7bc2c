#pragma once
// Printing a downloaded PDF through the report output: each page becomes a picture on paper
// of the page's own size, so the printer dialog, the printers by index and the test capture
// work as for every other printout.
#include <QString>

#include "platform/report/prepared.h"

namespace protocolprint {

// The document's pages as printed; no pages when the file is not a readable PDF.
platform::report::PreparedReport PreparePages(const QString& pdfPath, double dpi = 150);
// Shows the printer dialog and prints when it is confirmed; false when cancelled or unreadable.
bool PrintDocument(const QString& pdfPath, int printerIndex);

}  // namespace protocolprint
