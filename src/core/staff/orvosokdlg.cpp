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

TOrvosokDlg::TOrvosokDlg(QWidget* parent) : QDialog(parent) {
  Ui::TOrvosokDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  connect(UjOrvosBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjOrvosBtnClick(); }); });
  connect(OrvosTorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OrvosTorlesBtnClick(); }); });
  connect(UjSzakBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakBtnClick(); }); });
  connect(UjSzakOKBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakOKBtnClick(); }); });
  connect(UjSzakMegsemBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakMegsemBtnClick(); }); });
  connect(SzakTorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { SzakTorlesBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(OrvosGrid, &QTableWidget::currentCellChanged, this, [this] { platform::ui::Guarded([this] { DoctorChanged(); }); });
}

void TOrvosokDlg::TakeWidgets(const Ui::TOrvosokDlg& ui) {
  OrvosPanel = ui.OrvosPanel;
  OrvosGrid = ui.OrvosGrid;
  UjOrvosBtn = ui.UjOrvosBtn;
  OrvosTorlesBtn = ui.OrvosTorlesBtn;
  SzakPanel = ui.SzakPanel;
  SzakGrid = ui.SzakGrid;
  UjSzakBtn = ui.UjSzakBtn;
  SzakTorlesBtn = ui.SzakTorlesBtn;
  UjSzakPanel = ui.UjSzakPanel;
  SzakvizsgaCombo = ui.SzakvizsgaCombo;
  UjSzakOKBtn = ui.UjSzakOKBtn;
  UjSzakMegsemBtn = ui.UjSzakMegsemBtn;
  KilepBtn = ui.KilepBtn;
}

TOrvosokDlg::~TOrvosokDlg() {
  if (OrvosokDlg == this) OrvosokDlg = nullptr;
}

int TOrvosokDlg::CurrentDoctor() const {
  const int r = OrvosGrid->currentRow();
  return r >= 0 && r < doctors_.size() ? r : -1;
}

void TOrvosokDlg::RefreshDoctors(const QString& selectStamp, bool selectByStamp) {
  const int previous = CurrentDoctor();
  doctors_ = szemelyzet::ReadDoctors(adatok->Adat());
  const QSignalBlocker block(OrvosGrid);
  OrvosGrid->setRowCount(doctors_.size());
  for (int i = 0; i < doctors_.size(); ++i) {
    auto* stamp = new QTableWidgetItem(doctors_[i].stamp);
    stamp->setTextAlignment(Qt::AlignCenter);
    OrvosGrid->setItem(i, 0, stamp);
    OrvosGrid->setItem(i, 1, new QTableWidgetItem(doctors_[i].name));
  }
  int row = doctors_.isEmpty() ? -1 : qBound(0, previous, int(doctors_.size()) - 1);
  if (selectByStamp)
    for (int i = 0; i < doctors_.size(); ++i)
      if (doctors_[i].stamp == selectStamp) {
        row = i;
        break;
      }
  OrvosGrid->setCurrentCell(row, row < 0 ? -1 : 0);
  DoctorChanged();
}

void TOrvosokDlg::DoctorChanged() {
  const int d = CurrentDoctor();
  exams_ = d < 0 ? QVector<szemelyzet::TExamRow>{}
                 : szemelyzet::ReadExams(adatok->Adat(), doctors_[d].stamp);
  SzakGrid->setRowCount(exams_.size());
  for (int i = 0; i < exams_.size(); ++i) SzakGrid->setItem(i, 0, new QTableWidgetItem(exams_[i].name));
  if (!exams_.isEmpty()) SzakGrid->setCurrentCell(0, 0);
}

void TOrvosokDlg::SetEnabledStates() {
  const bool any = !doctors_.isEmpty();
  OrvosTorlesBtn->setEnabled(any);
  SzakPanel->setEnabled(any);
  OrvosGrid->setFocus();
}

void TOrvosokDlg::FormShow() {
  master_ = szemelyzet::ReadExamMaster(adatok->Torzs());
  SzakvizsgaCombo->clear();
  for (const auto& m : master_) SzakvizsgaCombo->addItem(m.name);
  RefreshDoctors();
  UjSzakPanel->hide();
  OrvosPanel->setEnabled(true);
  SetEnabledStates();
  merkunit::ScaleFormToScreen(this, -1, -1);
}

void TOrvosokDlg::UjOrvosBtnClick() {
  QString stamp, name;
  if (platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Orvos pecsétszáma:")}, stamp) &&
      platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Orvos neve:")}, name)) {
    szemelyzet::AddDoctor(adatok->Adat(), stamp, name);
    RefreshDoctors(stamp, true);
  }
  SetEnabledStates();
}

void TOrvosokDlg::OrvosTorlesBtnClick() {
  const int d = CurrentDoctor();
  if (d >= 0) {
    szemelyzet::DeleteDoctor(adatok->Adat(), doctors_[d].id);
    RefreshDoctors();
  }
  SetEnabledStates();
}

void TOrvosokDlg::UjSzakBtnClick() {
  SzakvizsgaCombo->setCurrentIndex(-1);
  UjSzakPanel->show();
  OrvosPanel->setEnabled(false);
  SzakPanel->setEnabled(false);
  SzakvizsgaCombo->setFocus();
}

void TOrvosokDlg::UjSzakOKBtnClick() {
  const int chosen = SzakvizsgaCombo->currentIndex();
  const int d = CurrentDoctor();
  if (chosen >= 0 && chosen < master_.size() && d >= 0)
    szemelyzet::AddExam(adatok->Adat(), doctors_[d].stamp, master_[chosen]);
  DoctorChanged();
  UjSzakMegsemBtnClick();
}

void TOrvosokDlg::UjSzakMegsemBtnClick() {
  UjSzakPanel->hide();
  OrvosPanel->setEnabled(true);
  SzakPanel->setEnabled(true);
}

void TOrvosokDlg::SzakTorlesBtnClick() {
  const int r = SzakGrid->currentRow();
  if (r >= 0 && r < exams_.size()) szemelyzet::DeleteExam(adatok->Adat(), exams_[r].id);
  DoctorChanged();
}

void ShowOrvosokDlg() {
  modal::Run<TOrvosokDlg>(OrvosokDlg, [] { return new TOrvosokDlg(QApplication::activeModalWidget()); },
                   {.show = [](TOrvosokDlg& form) {
                      form.FormShow();
                      return true;
                    }});
}
