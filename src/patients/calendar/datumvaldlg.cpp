/*
 * A day-picker dialog that opens on today's date. OK copies the edited date into chosen_ before
 * accepting, so Chosen is set only when OK was pressed. ShowDatumvalDlg runs the dialog through
 * modal::Choose and keeps its single instance in DatumvalDlg, which the destructor clears only
 * while it still points here.
 */
#include "patients/calendar/datumvaldlg.h"

#include <QDateEdit>
#include <QPushButton>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/workwindow.h"
#include "ui_datumvaldlg.h"

TDatumvalDlg::TDatumvalDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TDatumvalDlg>()) {
  ui_->setupUi(this);
  ui_->DatumEdit->setDate(QDate::currentDate());
  connect(ui_->OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

TDatumvalDlg::~TDatumvalDlg() {
  if (DatumvalDlg == this) DatumvalDlg = nullptr;
}

void TDatumvalDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  ui_->DatumEdit->setFocus();
}

void TDatumvalDlg::OKBtnClick() {
  chosen_ = ui_->DatumEdit->date();
  accept();
}

std::optional<QDate> ShowDatumvalDlg() {
  return modal::Choose<TDatumvalDlg>(DatumvalDlg, [] { return new TDatumvalDlg(platform::ui::WorkWindow()); },
                                     &TDatumvalDlg::Chosen, {.show = modal::FormShow<TDatumvalDlg>});
}
