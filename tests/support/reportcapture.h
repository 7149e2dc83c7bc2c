#pragma once
// Sends printing and previews to memory while alive: no printer, CUPS or window. Records every
// print job with the prepared report it carried, and every preview.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/report/output.h"

namespace testsupport {

class ReportCapture {
 public:
  struct Printed {
    platform::report::PrintJob job;
    platform::report::PreparedReport report;
    int Sheets() const;  // sheets of paper the job used
  };
  struct Previewed {
    platform::report::PreviewRequest request;
    platform::report::PreparedReport report;
  };

  // The installed printers the capture pretends to have; the default is the first.
  explicit ReportCapture(QStringList printers = {"Lista", "Recept", "Beutalo"},
                         QString defaultPrinter = "Lista");
  ~ReportCapture();
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  // What the printer dialog does when shown: accept (optionally switching printer), or cancel.
  void AcceptDialog(int printerIndex = -1) { dialogAccepts_ = true; dialogPrinter_ = printerIndex; }
  void CancelDialog() { dialogAccepts_ = false; }
  // Every printer refuses the job from now on (none installed, or out of order): nothing printed.
  void FailPrinting() { printerFails_ = true; }
  int DialogsShown() const { return dialogs_; }

  const std::vector<Printed>& Jobs() const { return jobs_; }
  const std::vector<Previewed>& Previews() const { return previews_; }
  const Printed& LastJob() const;

 private:
  class Backend;
  QStringList printers_;
  QString default_;
  bool dialogAccepts_ = true;
  bool printerFails_ = false;
  int dialogPrinter_ = -1;
  int dialogs_ = 0;
  std::vector<Printed> jobs_;
  std::vector<Previewed> previews_;
  std::unique_ptr<platform::report::Backend> previous_;
};

}  // namespace testsupport
