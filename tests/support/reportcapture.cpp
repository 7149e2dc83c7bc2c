/*
 * Installs a printing backend that keeps jobs and previews in memory, and puts the earlier backend
 * back on destruction. The nested Backend reads and writes the capture's fields directly, so a
 * test's choices for the dialog and for printer failure take effect on the next call. Each job and
 * preview is stored as a copy of the request and prepared report it carried.
 */
#include "support/reportcapture.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::report::PreparedReport;
using platform::report::PreviewRequest;
using platform::report::PrintJob;

class ReportCapture::Backend : public platform::report::Backend {
 public:
  explicit Backend(ReportCapture& owner) : owner_(owner) {}
  QStringList PrinterNames() override { return owner_.printers_; }
  QString DefaultPrinterName() override { return owner_.default_; }
  bool ChoosePrinter(PrintJob& job) override {
    ++owner_.dialogs_;
    if (!owner_.dialogAccepts_) return false;
    // An index outside the printer list, such as the default -1, still accepts but leaves the
    // job's printer as it was.
    if (owner_.dialogPrinter_ >= 0 && owner_.dialogPrinter_ < owner_.printers_.size())
      job.printerName = owner_.printers_[owner_.dialogPrinter_];
    return true;
  }
  bool Print(const PreparedReport& report, const PrintJob& job) override {
    if (owner_.printerFails_) return false;
    owner_.jobs_.push_back({job, report});
    return true;
  }
  void Preview(const PreparedReport& report, const PreviewRequest& request) override {
    owner_.previews_.push_back({request, report});
  }

 private:
  ReportCapture& owner_;
};

int ReportCapture::Printed::Sheets() const {
  return static_cast<int>(platform::report::Impose(report, job.copies).size());
}

ReportCapture::ReportCapture(QStringList printers, QString defaultPrinter)
    : printers_(std::move(printers)), default_(std::move(defaultPrinter)) {
  previous_ = platform::report::SetBackend(std::make_unique<Backend>(*this));
}

ReportCapture::~ReportCapture() { platform::report::SetBackend(std::move(previous_)); }

const ReportCapture::Printed& ReportCapture::LastJob() const {
  if (jobs_.empty()) {
    ADD_FAILURE() << "nothing was printed";
    // A static empty Printed keeps the returned reference valid once the failure is reported.
    static const Printed none{};
    return none;
  }
  return jobs_.back();
}

}  // namespace testsupport
