// Printing and previewing through the backend; the default backend reaches real printers.
#include "platform/report/output.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/report/measure.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"

namespace platform::report {

namespace {

// The preview window: the pages one below the other, zoom, and a print button when allowed.
class PreviewDialog : public QDialog {
 public:
  // Builds one framed label per page inside a scroll area; the labels get their images only
  // through Zoom, which is called once at the end at the starting 96 dpi.
  PreviewDialog(const PreparedReport& report, const PreviewRequest& request)
      : report_(report), request_(request) {
    setWindowTitle(PreviewTitle(report));
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* pages = new QWidget(scroll);
    auto* pagesLayout = new QVBoxLayout(pages);
    for (int i = 0; i < static_cast<int>(report.pages.size()); ++i) {
      auto* label = new QLabel(pages);
      label->setFrameShape(QFrame::Box);
      pagesLayout->addWidget(label, 0, Qt::AlignHCenter);
      labels_.push_back(label);
    }
    scroll->setWidget(pages);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* zoomIn = buttons->addButton(QStringLiteral("+"), QDialogButtonBox::ActionRole);
    QPushButton* zoomOut = buttons->addButton(QStringLiteral("-"), QDialogButtonBox::ActionRole);
    connect(zoomIn, &QPushButton::clicked, this, [this] { Zoom(1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { Zoom(0.8); });
    // The button goes through the free Print function and so through the current backend, with the
    // request's printer index and dialog choice; copies 0 means the report's own number.
    if (request.printButton) {
      QPushButton* print = buttons->addButton(QStringLiteral("Nyomtatás"),
                                              QDialogButtonBox::ActionRole);
      connect(print, &QPushButton::clicked, this, [this] {
        Print(report_, PrintOptions{request_.printerIndex, request_.printDialog, 0});
      });
    }
    QPushButton* close = buttons->addButton(QStringLiteral("Bezárás"),
                                            QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    Zoom(1);
    if (QScreen* screen = QGuiApplication::primaryScreen())
      resize(std::min(900, screen->availableSize().width()),
             screen->availableSize().height() * 9 / 10);
  }

 private:
  void Zoom(double factor) {
    // Each step multiplies the resolution and keeps it between 30 and 300 dpi: from 96, "+" gives
    // 120 and then 150, and "-" gives 76.8. Every page is rendered again at each step.
    dpi_ = std::clamp(dpi_ * factor, 30.0, 300.0);
    for (std::size_t i = 0; i < labels_.size(); ++i)
      labels_[i]->setPixmap(QPixmap::fromImage(RenderPageImage(report_, static_cast<int>(i), dpi_)));
  }

  // Held by reference, so the report must stay alive while the dialog is open; Preview runs the
  // dialog modally within its own call.
  const PreparedReport& report_;
  PreviewRequest request_;
  std::vector<QLabel*> labels_;
  double dpi_ = 96;
};

class SystemBackend : public Backend {
 public:
  QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }
  QString DefaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

  // Starts the dialog from the job's printer and copies, and writes back only what an accepted
  // dialog chose.
  bool ChoosePrinter(PrintJob& job) override {
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printerName.isEmpty()) printer.setPrinterName(job.printerName);
    printer.setCopyCount(job.copies);
    QPrintDialog dialog(&printer, platform::ui::WorkWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    job.printerName = printer.printerName();
    job.copies = printer.copyCount();
    return true;
  }

  bool Print(const PreparedReport& report, const PrintJob& job) override {
    // Without an installed printer Qt would quietly fall back to a PDF writer with no file.
    if (job.printerName.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printerName.isEmpty()) printer.setPrinterName(job.printerName);
    // An invalid printer, or one Qt sends anywhere but the native print system, fails the job
    // instead of printing somewhere else.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) return false;
    printer.setFullPage(true);
    printer.setDocName(job.title);
    printer.setCopyCount(1);  // copies are laid out as sheets, so joined copies share a sheet
    // The device's own resolution is passed so the sheets are drawn in its pixels.
    return PaintSheets(printer, report, job.copies, printer.resolution());
  }

  void Preview(const PreparedReport& report, const PreviewRequest& request) override {
    PreviewDialog dialog(report, request);
    dialog.exec();
  }
};

// Created with the system backend on first use; SetBackend swaps the object it holds.
std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> backend = std::make_unique<SystemBackend>();
  return backend;
}

}  // namespace

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
  std::unique_ptr<Backend> previous = std::move(Current());
  // A null backend restores the system one, so Current never holds null.
  Current() = backend ? std::move(backend) : std::make_unique<SystemBackend>();
  return previous;
}

Backend& CurrentBackend() { return *Current(); }

QStringList PrinterNames() { return CurrentBackend().PrinterNames(); }

QString PreviewTitle(const PreparedReport& report) {
  const QString title = report.title.trimmed();
  return title.isEmpty() ? QStringLiteral("Nyomtatási kép") : title;
}

QString JobTitle(const PreparedReport& report) {
  // Accents go by decomposition (ő is o with a double acute); what stays outside plain ASCII
  // letters, digits and a few marks becomes a blank.
  const QString decomposed = PreviewTitle(report).normalized(QString::NormalizationForm_KD);
  // Example: "Díj: 12/3" decomposes and loses the accent mark, ':' and '/' become blanks, and
  // simplified collapses the doubled blank, giving "Dij 12 3".
  QString plain;
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    // A non-ASCII letter without an ASCII base, such as ß, fails the first test and becomes a
    // blank.
    const bool kept = c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral(" -.,()").contains(c));
    plain += kept ? c : QChar(u' ');
  }
  return plain.simplified();
}

bool Print(const PreparedReport& report, const PrintOptions& options) {
  Backend& backend = CurrentBackend();
  PrintJob job;
  job.printerIndex = options.printerIndex;
  job.title = JobTitle(report);
  // Explicit copies win; otherwise the report's own count is used, never below 1, so a report with
  // 0 copies prints once.
  job.copies = options.copies > 0 ? options.copies : std::max(1, report.copies);
  const QStringList names = backend.PrinterNames();
  // An index of -1, or one at or past the list's end, takes the backend's default printer name.
  job.printerName = options.printerIndex >= 0 && options.printerIndex < names.size()
                        ? names[options.printerIndex]
                        : backend.DefaultPrinterName();
  // The dialog opens always, or only when Ctrl is held at the moment of the call, and never for
  // Never.
  const bool dialog = options.dialog == PrinterDialog::Always ||
                      (options.dialog == PrinterDialog::WhenCtrlHeld && ui::IsCtrlHeld());
  if (dialog) {
    job.dialogShown = true;
    // A cancelled dialog returns false before anything is printed and shows no error, whatever
    // callerSaysFailure says.
    if (!backend.ChoosePrinter(job)) return false;
  }
  if (backend.Print(report, job)) return true;
  // The error shows only when the backend fails; a caller that reports failure itself just gets
  // false.
  if (!options.callerSaysFailure)
    ui::ShowError(options.failureText.isEmpty() ? QString::fromUtf8(kPrintFailed) : options.failureText,
                  QStringLiteral("Hiba!"));
  return false;
}

// Goes through whichever backend is current, so a test backend receives the request instead of a
// window opening.
void Preview(const PreparedReport& report, const PreviewRequest& request) {
  CurrentBackend().Preview(report, request);
}

}  // namespace platform::report
