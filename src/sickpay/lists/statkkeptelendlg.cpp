/*
 * Counts a chosen year's sick-pay cases and days of incapacity. FormShow limits the year box to
 * kFirstYear through the current year, picks the current year and blanks the results. The count
 * button passes that year and today's date to CountYear on the main database and writes the two
 * totals. They stay until the next count or show.
 */
#include "sickpay/lists/statkkeptelendlg.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/modal.h"
#include "core/routines/forms.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "sickpay/lists/sickpaylists.h"
#include "ui_statkkeptelendlg.h"

TStatKkeptelenDlg::TStatKkeptelenDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TStatKkeptelenDlg>()) {
  ui_->setupUi(this);
  connect(ui_->SzamlalBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { SzamlalBtnClick(); }); });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->SzamlalBtn, ui_->btnKilep});
}

TStatKkeptelenDlg::~TStatKkeptelenDlg() {
  // Cleared only while the global still names this dialog.
  if (StatKkeptelenDlg == this) StatKkeptelenDlg = nullptr;
}

void TStatKkeptelenDlg::FormShow() {
  const int year = QDate::currentDate().year();
  // The range is set before the value, so the current year is always inside it when chosen.
  ui_->Evszam->setRange(sickpaylists::kFirstYear, year);
  ui_->Evszam->setValue(year);
  ui_->ossztp->clear();
  ui_->ossznap->clear();
  merkunit::ScaleFormToScreen(this);
  ui_->Evszam->setFocus();
}

void TStatKkeptelenDlg::SzamlalBtnClick() {
  // Today's date decides how far days run: to today for the current year, to 31 December for an
  // earlier one.
  const sickpaylists::YearCount c = sickpaylists::CountYear(adatok->Adat(), ui_->Evszam->value(), QDate::currentDate());
  ui_->ossztp->setText(QString::number(c.cases));
  ui_->ossznap->setText(QString::number(c.days));
}

void ShowStatKkeptelenDlg() {
  modal::Run<TStatKkeptelenDlg>(StatKkeptelenDlg, [] { return new TStatKkeptelenDlg(platform::ui::WorkWindow()); },
                                {.show = [](TStatKkeptelenDlg& f) {
                                  f.FormShow();
                                  return true;
                                }});
}
