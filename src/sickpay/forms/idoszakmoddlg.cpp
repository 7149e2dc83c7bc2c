/*
 * Edits the stretch of one period row in place. The dialog keeps a reference to the caller's
 * Period and shows its two dates in FormShow. Only OK writes them back through SetStretch, so
 * Cancel leaves the row unchanged.
 */
#include "sickpay/forms/idoszakmoddlg.h"

#include <QDateEdit>
#include <QPushButton>

#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/ui/workwindow.h"
#include "ui_idoszakmoddlg.h"

TIdoszakModDlg::TIdoszakModDlg(certificateperiods::Period& period, QWidget* parent)
    : QDialog(parent), period_(period), ui_(std::make_unique<Ui::TIdoszakModDlg>()) {
  ui_->setupUi(this);
  // The row is updated before accept closes the dialog. SetStretch also rebuilds the datumint text
  // and keeps the paper and the tick.
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->BitBtn1, ui_->BitBtn2});
}

TIdoszakModDlg::~TIdoszakModDlg() {
  if (IdoszakModDlg == this) IdoszakModDlg = nullptr;
}

void TIdoszakModDlg::FormShow() {
  ui_->DateTimePicker1->setDate(period_.datumtol);
  ui_->DateTimePicker2->setDate(period_.datumig);
  merkunit::ScaleFormToScreen(this);
  ui_->DateTimePicker1->setFocus();
}

void TIdoszakModDlg::BitBtn1Click() {
  certificateperiods::SetStretch(period_, ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date());
}

void ShowIdoszakModDlg(certificateperiods::Period& period) {
  // The period is captured by reference and written through that reference, so it must outlive the
  // modal run.
  modal::Run<TIdoszakModDlg>(IdoszakModDlg, [&period] { return new TIdoszakModDlg(period, platform::ui::WorkWindow()); },
                             {.show = [](TIdoszakModDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}
