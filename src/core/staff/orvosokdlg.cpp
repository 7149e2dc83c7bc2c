/*
 * Manages the practice's doctors in OrvosGrid (stamp, name) and the selected doctor's specialist
 * exams in SzakGrid, with every change written to the data database at once. FormShow loads the
 * master exam list from the Torzs database into the combo, then RefreshDoctors reads the doctors
 * and DoctorChanged reads the exams of whichever doctor ends up selected. Exams are looked up by
 * the doctor's stamp number, not by OrvosID. Choosing a new exam is a mode of its own:
 * UjSzakBtnClick shows UjSzakPanel and disables both lists until UjSzakOKBtnClick or
 * UjSzakMegsemBtnClick hides it again. The global OrvosokDlg points at the open instance.
 */
#include "core/staff/orvosokdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

#include "core/modal.h"
#include "core/adatok.h"
#include "platform/ui/inputquery.h"
#include "core/merkroutines.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_orvosokdlg.h"

TOrvosokDlg::TOrvosokDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TOrvosokDlg>()) {
  ui_->setupUi(this);
  connect(ui_->UjOrvosBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { UjOrvosBtnClick(); }); });
  connect(ui_->OrvosTorlesBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { OrvosTorlesBtnClick(); }); });
  connect(ui_->UjSzakBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakBtnClick(); }); });
  connect(ui_->UjSzakOKBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { UjSzakOKBtnClick(); }); });
  connect(ui_->UjSzakMegsemBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { UjSzakMegsemBtnClick(); }); });
  connect(ui_->SzakTorlesBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { SzakTorlesBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->OrvosGrid, &QTableWidget::currentCellChanged, this,
          [this] { platform::ui::Guarded([this] { DoctorChanged(); }); });
}

TOrvosokDlg::~TOrvosokDlg() {
  // Cleared only when it still points here, so a newer instance registered in the global is not
  // lost.
  if (OrvosokDlg == this) OrvosokDlg = nullptr;
}

int TOrvosokDlg::CurrentDoctor() const {
  const int r = ui_->OrvosGrid->currentRow();
  // The grid's row can be -1 or lie past a freshly shortened doctors_; both cases come back as -1,
  // meaning no doctor.
  return r >= 0 && r < doctors_.size() ? r : -1;
}

void TOrvosokDlg::RefreshDoctors(const QString& selectStamp, bool selectByStamp) {
  // Taken before doctors_ is replaced, so this is a row in the old list.
  const int previous = CurrentDoctor();
  doctors_ = szemelyzet::ReadDoctors(adatok->Adat());
  // Keeps currentCellChanged from calling DoctorChanged for each row written; the exams are read
  // once, at the end.
  const QSignalBlocker block(ui_->OrvosGrid);
  ui_->OrvosGrid->setRowCount(doctors_.size());
  for (int i = 0; i < doctors_.size(); ++i) {
    auto* stamp = new QTableWidgetItem(doctors_[i].stamp);
    stamp->setTextAlignment(Qt::AlignCenter);
    ui_->OrvosGrid->setItem(i, 0, stamp);
    ui_->OrvosGrid->setItem(i, 1, new QTableWidgetItem(doctors_[i].name));
  }
  // The old row is clamped to the new list: row 5 with 3 doctors left becomes 2, and -1 with
  // doctors present becomes 0.
  int row = doctors_.isEmpty() ? -1 : qBound(0, previous, int(doctors_.size()) - 1);
  // A stamp match overrides the clamped row; with duplicate stamps the first in name order wins,
  // and with no match the clamped row stays.
  if (selectByStamp)
    for (int i = 0; i < doctors_.size(); ++i)
      if (doctors_[i].stamp == selectStamp) {
        row = i;
        break;
      }
  // The blocker is still active here, so the exams are refreshed by the explicit call below.
  ui_->OrvosGrid->setCurrentCell(row, row < 0 ? -1 : 0);
  DoctorChanged();
}

void TOrvosokDlg::DoctorChanged() {
  const int d = CurrentDoctor();
  // With no doctor selected the exam list is emptied; two doctors with the same stamp show the
  // same exams.
  exams_ = d < 0 ? QVector<szemelyzet::TExamRow>{}
                 : szemelyzet::ReadExams(adatok->Adat(), doctors_[d].stamp);
  ui_->SzakGrid->setRowCount(exams_.size());
  for (int i = 0; i < exams_.size(); ++i) ui_->SzakGrid->setItem(i, 0, new QTableWidgetItem(exams_[i].name));
  // The first exam is selected so SzakTorlesBtnClick has a row to act on.
  if (!exams_.isEmpty()) ui_->SzakGrid->setCurrentCell(0, 0);
}

void TOrvosokDlg::SetEnabledStates() {
  // With no doctors, deleting a doctor and the whole exam panel are disabled.
  const bool any = !doctors_.isEmpty();
  ui_->OrvosTorlesBtn->setEnabled(any);
  ui_->SzakPanel->setEnabled(any);
  ui_->OrvosGrid->setFocus();
}

void TOrvosokDlg::FormShow() {
  // Combo index i is master_[i]; UjSzakOKBtnClick relies on this order.
  master_ = szemelyzet::ReadExamMaster(adatok->Torzs());
  ui_->SzakvizsgaCombo->clear();
  for (const auto& m : master_) ui_->SzakvizsgaCombo->addItem(m.name);
  RefreshDoctors();
  ui_->UjSzakPanel->hide();
  ui_->OrvosPanel->setEnabled(true);
  SetEnabledStates();
  merkunit::ScaleFormToScreen(this, -1, -1);
}

void TOrvosokDlg::UjOrvosBtnClick() {
  QString stamp, name;
  // Both prompts must be confirmed; cancelling either one stores nothing, but the button states
  // are still reset below.
  if (platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Orvos pecsétszáma:")}, stamp) &&
      platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Orvos neve:")}, name)) {
    szemelyzet::AddDoctor(adatok->Adat(), stamp, name);
    // Moves the selection to the new doctor by the stamp just typed.
    RefreshDoctors(stamp, true);
  }
  SetEnabledStates();
}

void TOrvosokDlg::OrvosTorlesBtnClick() {
  const int d = CurrentDoctor();
  if (d >= 0) {
    szemelyzet::DeleteDoctor(adatok->Adat(), doctors_[d].id);
    // No stamp is given, so the same row index is kept, clamped: the doctor that moved up into the
    // deleted row, or the last one.
    RefreshDoctors();
  }
  SetEnabledStates();
}

void TOrvosokDlg::UjSzakBtnClick() {
  // Starts with nothing chosen, so OK without a choice adds nothing.
  ui_->SzakvizsgaCombo->setCurrentIndex(-1);
  ui_->UjSzakPanel->show();
  // Both lists are locked so the current doctor cannot change while an exam is being chosen for
  // it.
  ui_->OrvosPanel->setEnabled(false);
  ui_->SzakPanel->setEnabled(false);
  ui_->SzakvizsgaCombo->setFocus();
}

void TOrvosokDlg::UjSzakOKBtnClick() {
  const int chosen = ui_->SzakvizsgaCombo->currentIndex();
  const int d = CurrentDoctor();
  if (chosen >= 0 && chosen < master_.size() && d >= 0)
    szemelyzet::AddExam(adatok->Adat(), doctors_[d].stamp, master_[chosen]);
  DoctorChanged();
  // Shares the cancel path to hide the panel and re-enable the lists.
  UjSzakMegsemBtnClick();
}

void TOrvosokDlg::UjSzakMegsemBtnClick() {
  ui_->UjSzakPanel->hide();
  ui_->OrvosPanel->setEnabled(true);
  ui_->SzakPanel->setEnabled(true);
}

void TOrvosokDlg::SzakTorlesBtnClick() {
  const int r = ui_->SzakGrid->currentRow();
  // An out-of-range row deletes nothing; the list is re-read either way.
  if (r >= 0 && r < exams_.size()) szemelyzet::DeleteExam(adatok->Adat(), exams_[r].id);
  DoctorChanged();
}

void ShowOrvosokDlg() {
  // The dialog's parent is the active modal widget, and FormShow runs before it is shown.
  modal::Run<TOrvosokDlg>(OrvosokDlg, [] { return new TOrvosokDlg(QApplication::activeModalWidget()); },
                   {.show = [](TOrvosokDlg& form) {
                      form.FormShow();
                      return true;
                    }});
}
