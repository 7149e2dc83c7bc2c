#include "sickpay/lists/statkkeptelendlg.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/ui/guarded.h"
#include "sickpay/lists/sickpaylists.h"
#include "ui_statkkeptelendlg.h"

TStatKkeptelenDlg::TStatKkeptelenDlg(QWidget* parent) : QDialog(parent) {
  Ui::TStatKkeptelenDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  connect(SzamlalBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { SzamlalBtnClick(); }); });
  connect(btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({SzamlalBtn, btnKilep});
}

TStatKkeptelenDlg::~TStatKkeptelenDlg() {
  if (StatKkeptelenDlg == this) StatKkeptelenDlg = nullptr;
}

void TStatKkeptelenDlg::TakeWidgets(const Ui::TStatKkeptelenDlg& ui) {
  Evszam = ui.Evszam;
  SzamlalBtn = ui.SzamlalBtn;
  ossztp = ui.ossztp;
  ossznap = ui.ossznap;
  btnKilep = ui.btnKilep;
}

void TStatKkeptelenDlg::FormShow() {
  const int year = QDate::currentDate().year();
  Evszam->setRange(sickpaylists::kFirstYear, year);
  Evszam->setValue(year);
  ossztp->clear();
  ossznap->clear();
  merkunit::ScaleFormToScreen(this);
  Evszam->setFocus();
}

void TStatKkeptelenDlg::SzamlalBtnClick() {
  const sickpaylists::YearCount c = sickpaylists::CountYear(adatok->Adat(), Evszam->value(), QDate::currentDate());
  ossztp->setText(QString::number(c.cases));
  ossznap->setText(QString::number(c.days));
}

void ShowStatKkeptelenDlg() {
  modal::Run<TStatKkeptelenDlg>(StatKkeptelenDlg, [] { return new TStatKkeptelenDlg(QApplication::activeWindow()); },
                                {.show = [](TStatKkeptelenDlg& f) {
                                  f.FormShow();
                                  return true;
                                }});
}
