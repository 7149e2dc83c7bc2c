#include "core/staff/orvosokdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/modal.h"
#include "core/adatok.h"
#include "platform/ui/inputquery.h"
#include "core/merkroutines.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace {

QTableWidget* MakeGrid(QWidget* parent, const QStringList& titles) {
  auto* g = new QTableWidget(0, titles.size(), parent);
  g->setHorizontalHeaderLabels(titles);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}
}  // namespace

TOrvosokDlg::TOrvosokDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Orvosok"));
  OrvosPanel = new QGroupBox(this);
  OrvosGrid = MakeGrid(OrvosPanel, {QStringLiteral("Pecsétszám"), QStringLiteral("Név")});
  UjOrvosBtn = new QPushButton(QStringLiteral("Új orvos"), OrvosPanel);
  OrvosTorlesBtn = new QPushButton(QStringLiteral("Orvos törlése"), OrvosPanel);
  auto* op = new QVBoxLayout(OrvosPanel);
  op->addWidget(OrvosGrid);
  auto* ob = new QHBoxLayout;
  ob->addWidget(UjOrvosBtn);
  ob->addWidget(OrvosTorlesBtn);
  ob->addStretch();
  op->addLayout(ob);

  SzakPanel = new QGroupBox(QStringLiteral("A fent kijelölt orvos szakvizsgái:"), this);
  SzakGrid = MakeGrid(SzakPanel, {QStringLiteral("SZAKVIZSGA")});
  UjSzakBtn = new QPushButton(QStringLiteral("Új szakvizsga hozzáadása"), SzakPanel);
  SzakTorlesBtn = new QPushButton(QStringLiteral("Törlés"), SzakPanel);
  auto* sp = new QVBoxLayout(SzakPanel);
  sp->addWidget(SzakGrid);
  auto* sb = new QHBoxLayout;
  sb->addWidget(UjSzakBtn);
  sb->addWidget(SzakTorlesBtn);
  sb->addStretch();
  sp->addLayout(sb);

  UjSzakPanel =
      new QGroupBox(QStringLiteral("Válasszon egy szakvizsgát, majd kattintson az OK gombra"), this);
  SzakvizsgaCombo = new QComboBox(UjSzakPanel);
  UjSzakOKBtn = new QPushButton(QStringLiteral("OK"), UjSzakPanel);
  UjSzakOKBtn->setDefault(true);
  UjSzakMegsemBtn = new QPushButton(QStringLiteral("Mégsem"), UjSzakPanel);
  auto* up = new QHBoxLayout(UjSzakPanel);
  up->addWidget(SzakvizsgaCombo, 1);
  up->addWidget(UjSzakOKBtn);
  up->addWidget(UjSzakMegsemBtn);

  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(OrvosPanel);
  layout->addWidget(SzakPanel);
  layout->addWidget(UjSzakPanel);
  auto* kb = new QHBoxLayout;
  kb->addStretch();
  kb->addWidget(KilepBtn);
  layout->addLayout(kb);

  connect(UjOrvosBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjOrvosBtnClick(); }); });
  connect(OrvosTorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { OrvosTorlesBtnClick(); }); });
  connect(UjSzakBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakBtnClick(); }); });
  connect(UjSzakOKBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakOKBtnClick(); }); });
  connect(UjSzakMegsemBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjSzakMegsemBtnClick(); }); });
  connect(SzakTorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { SzakTorlesBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(OrvosGrid, &QTableWidget::currentCellChanged, this, [this] { platform::ui::Guarded([this] { DoctorChanged(); }); });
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
