/*
 * Shows the batch insurance-status window. The constructor wires the start and exit buttons, and
 * FormShow hides the done label and zeroes the progress bar before each showing. Ojote_kell reads
 * a patient row's birth date and last result and passes them, with today's date, to
 * checklog::NeedsCheck.
 */
#include "patients/eligibility/ojotecsoportosdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "patients/eligibility/checklog.h"
#include "platform/ui/workwindow.h"
#include "ui_ojotecsoportosdlg.h"

TOjoteCsoportosDlg::TOjoteCsoportosDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TOjoteCsoportosDlg>()) {
  ui_->setupUi(this);
  merkunit::GiveAccelerators({ui_->InditBtn, ui_->KilepBtn});
  connect(ui_->InditBtn, &QPushButton::clicked, this, [this] { InditBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOjoteCsoportosDlg::~TOjoteCsoportosDlg() {
  // The global pointer is cleared only while it still names this window.
  if (OjoteCsoportosDlg == this) OjoteCsoportosDlg = nullptr;
}

void TOjoteCsoportosDlg::FormShow() {
  ui_->KeszLabel->hide();
  ui_->ProgressBar1->setValue(0);
  merkunit::ScaleFormToScreen(this);
}

// The online check is outside this program: there is no batch to run here.
void TOjoteCsoportosDlg::InditBtnClick() {}

bool TOjoteCsoportosDlg::Ojote_kell(const QSqlRecord& qOjotekell) const {
  // A field missing from the record gives an invalid date or an empty result, and NeedsCheck
  // treats either case as needing a check.
  return checklog::NeedsCheck(qOjotekell.value(QStringLiteral("SZULDATUM")).toDate(),
                              qOjotekell.value(QStringLiteral("OJOTERES")).toString(), QDate::currentDate());
}

void ShowOjoteCsoportosDlg() {
  modal::Run<TOjoteCsoportosDlg>(OjoteCsoportosDlg,
                                 [] { return new TOjoteCsoportosDlg(platform::ui::WorkWindow()); },
                                 {.show = [](TOjoteCsoportosDlg& f) {
                                   f.FormShow();
                                   return true;
                                 }});
}
