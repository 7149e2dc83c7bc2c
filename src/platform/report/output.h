#pragma once
// Where prepared reports go: a printer chosen by index, the preview window, PDF, CSV and text.
// Printing and previews pass through a replaceable backend so tests capture them instead of
// reaching a printer or a window.
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/report/prepared.h"

namespace platform::report {

enum class PrinterDialog { Never, WhenCtrlHeld, Always };

struct PreviewRequest {
  bool printButton = true;     // the preview may print
  int printerIndex = -1;       // printer its print button prints on
  PrinterDialog printDialog = PrinterDialog::Always;  // on that button
};

struct PrintJob {
  int printerIndex = -1;       // as asked (index into PrinterNames(), -1 the default printer)
  QString printerName;         // the printer the job goes to
  int copies = 1;
  bool dialogShown = false;    // the printer dialog was offered
  QString title;
};


class Backend {
 public:
  virtual ~Backend() = default;
  virtual QStringList PrinterNames() = 0;
  virtual QString DefaultPrinterName() = 0;
  // The printer dialog: may change printer and copies; false when cancelled.
  virtual bool ChoosePrinter(PrintJob& job) = 0;
  virtual bool Print(const PreparedReport& report, const PrintJob& job) = 0;
  virtual void Preview(const PreparedReport& report, const PreviewRequest& request) = 0;
};

// Replaces the backend and returns the previous one (tests put it back).
std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();

// The installed printers in the order the printer indexes of the settings count them.
QStringList PrinterNames();


struct PrintOptions {
  int printerIndex = -1;
  PrinterDialog dialog = PrinterDialog::WhenCtrlHeld;
  int copies = 0;              // 0: the report's own number
  // Said (as an error) when no printer takes the job; empty: kPrintFailed. A cancelled printer
  // dialog says nothing.
  QString failureText = {};
  bool callerSaysFailure = false;  // the caller words a failure (and a cancel) itself
};

inline const char* const kPrintFailed =
    "A nyomtatás nem sikerült: nincs nyomtató, vagy a nyomtató nem fogadta a nyomtatást.";

// The printout's Hungarian title as its preview window (and a PDF's title) shows it;
// "Nyomtatási kép" for a printout without one.
QString PreviewTitle(const PreparedReport& report);
// The print job's name: that title in plain letters ("Oltási értesítő" is "Oltasi ertesito"),
// since a print queue that names files or lists jobs by their name mangles accented letters.
QString JobTitle(const PreparedReport& report);

// Prints on the printer the index names (an index out of range falls back to the default
// printer). False when the dialog was cancelled or the printer failed; a failed printer is
// said at once, so no printout fails without a word.
bool Print(const PreparedReport& report, const PrintOptions& options);
void Preview(const PreparedReport& report, const PreviewRequest& request = {});

// Files; false when the file cannot be written. Existing files are overwritten.
bool ExportPdf(const PreparedReport& report, const QString& path);
// One line per printed row of text (values left to right, ";" between them), Windows-1250,
// CR LF, control characters removed, quotes only around values holding ";" or '"'. A value
// a spreadsheet would take for a formula (starting with '=', '+', '-' or '@', also once a
// leading tab or CR is gone) gets a leading apostrophe, so it shows as the text it is.
QByteArray CsvBytes(const PreparedReport& report);
bool ExportCsv(const PreparedReport& report, const QString& path);
// The texts row by row, without page breaks, frames, empty lines or padding; Windows-1250.
QByteArray TextBytes(const PreparedReport& report);
bool ExportText(const PreparedReport& report, const QString& path);

// Drawing, used by the printer, the PDF writer and the preview: page `index` with its top left
// corner at `offsetMm`, on a painter whose device has the given resolution.
void RenderPage(QPainter& painter, const PreparedReport& report, int index, QPointF offsetMm,
                double dpi);
// A page as an image at the given resolution (preview, checks).
QImage RenderPageImage(const PreparedReport& report, int index, double dpi);

}  // namespace platform::report
