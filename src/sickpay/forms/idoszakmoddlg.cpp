#include "sickpay/forms/idoszakmoddlg.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

#include "core/modal.h"
#include "core/routines/forms.h"
#include "ui_idoszakmoddlg.h"

TIdoszakModDlg::TIdoszakModDlg(certificateperiods::Period& period, QWidget* parent) : QDialog(parent), period_(period) {
  Ui::TIdoszakModDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({BitBtn1, BitBtn2});
}

TIdoszakModDlg::~TIdoszakModDlg() {
  if (IdoszakModDlg == this) IdoszakModDlg = nullptr;
}

void TIdoszakModDlg::TakeWidgets(const Ui::TIdoszakModDlg& ui) {
  DateTimePicker1 = ui.DateTimePicker1;
  DateTimePicker2 = ui.DateTimePicker2;
  BitBtn1 = ui.BitBtn1;
  BitBtn2 = ui.BitBtn2;
}

void TIdoszakModDlg::FormShow() {
  DateTimePicker1->setDate(period_.datumtol);
  DateTimePicker2->setDate(period_.datumig);
  merkunit::ScaleFormToScreen(this);
  DateTimePicker1->setFocus();
}

void TIdoszakModDlg::BitBtn1Click() {
  certificateperiods::SetStretch(period_, DateTimePicker1->date(), DateTimePicker2->date());
}

void ShowIdoszakModDlg(certificateperiods::Period& period) {
  modal::Run<TIdoszakModDlg>(IdoszakModDlg, [&period] { return new TIdoszakModDlg(period, QApplication::activeWindow()); },
                             {.show = [](TIdoszakModDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}
