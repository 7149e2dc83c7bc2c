#include "patients/eligibility/ojotenaplodlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "patients/monthnames.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TOjotenaploDlg::TOjotenaploDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OjotenaploDlg"));
  setWindowTitle(QStringLiteral("Online jogviszony ellenőrzés napló"));

  EvEdit = new QSpinBox(this);
  EvEdit->setObjectName(QStringLiteral("EvEdit"));
  EvEdit->setRange(2008, 2200);
  HonapCombo = new QComboBox(this);
  HonapCombo->setObjectName(QStringLiteral("HonapCombo"));
  HonapCombo->addItems(monthnames::Names());
  NezzukBtn = new QPushButton(QStringLiteral("Nézzük"), this);
  NezzukBtn->setObjectName(QStringLiteral("NezzukBtn"));
  NezzukBtn->setDefault(true);
  SzamLabel = new QLabel(this);
  SzamLabel->setObjectName(QStringLiteral("SzamLabel"));
  SzamLabel->setMinimumWidth(60);

  OjoteGrid = new QTableWidget(0, 3, this);
  OjoteGrid->setObjectName(QStringLiteral("OjoteGrid"));
  OjoteGrid->setHorizontalHeaderLabels(
      {QStringLiteral("Dátum"), QStringLiteral("TAJ"), QStringLiteral("Tranzakciós kód")});
  OjoteGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  OjoteGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  OjoteGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  OjoteGrid->verticalHeader()->hide();
  OjoteGrid->setColumnWidth(0, 100);
  OjoteGrid->setColumnWidth(1, 110);
  OjoteGrid->horizontalHeader()->setStretchLastSection(true);
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  merkunit::GiveAccelerators({NezzukBtn, KilepBtn});

  auto* period = new QHBoxLayout;
  period->addWidget(new QLabel(QStringLiteral("Év:"), this));
  period->addWidget(EvEdit);
  period->addSpacing(12);
  period->addWidget(new QLabel(QStringLiteral("Hónap:"), this));
  period->addWidget(HonapCombo);
  period->addSpacing(12);
  period->addWidget(NezzukBtn);
  period->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Ellenőrzések száma:"), this));
  bottom->addWidget(SzamLabel);
  bottom->addStretch(1);
  bottom->addWidget(KilepBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(period);
  main->addWidget(OjoteGrid, 1);
  main->addLayout(bottom);
  resize(560, 520);

  connect(NezzukBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { NezzukBtnClick(); }); });
  connect(OjoteGrid, &QTableWidget::cellDoubleClicked, this, [this] { OjoteGridDblClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOjotenaploDlg::~TOjotenaploDlg() {
  if (OjotenaploDlg == this) OjotenaploDlg = nullptr;
}

void TOjotenaploDlg::FormShow() {
  const QDate month = checklog::PreviousMonth(QDate::currentDate());
  EvEdit->setValue(month.year());
  HonapCombo->setCurrentIndex(month.month() - 1);
  SzamLabel->clear();
  merkunit::ScaleFormToScreen(this);
  EvEdit->setFocus();
}

void TOjotenaploDlg::NezzukBtnClick() {
  checks_ = checklog::ReadMonth(adatok->Adat(), EvEdit->value(), HonapCombo->currentIndex() + 1);
  OjoteGrid->setRowCount(static_cast<int>(checks_.size()));
  for (int i = 0; i < static_cast<int>(checks_.size()); ++i) {
    const checklog::Check& c = checks_[static_cast<size_t>(i)];
    OjoteGrid->setItem(i, 0, new QTableWidgetItem(merkunit::DisplayDateHu(c.datum)));
    OjoteGrid->setItem(i, 1, new QTableWidgetItem(c.taj));
    OjoteGrid->setItem(i, 2, new QTableWidgetItem(c.trankod));
  }
  SzamLabel->setText(QString::number(checks_.size()));
  if (!checks_.empty()) {
    OjoteGrid->setCurrentCell(0, 0);
    OjoteGrid->setFocus();
  } else {
    platform::ui::MessageBox(QStringLiteral("Ebben a hónapban nem történt ellenőrzés."),
                             QStringLiteral("Ellenőrzési napló"), platform::ui::Icon::Information,
                             platform::ui::Buttons::Ok);
  }
}

void TOjotenaploDlg::OjoteGridDblClick() {
  const int row = OjoteGrid->currentRow();
  if (row < 0 || row >= static_cast<int>(checks_.size())) return;
  QApplication::clipboard()->setText(checklog::ClipboardLine(checks_[static_cast<size_t>(row)]));
  platform::ui::MessageBox(QStringLiteral("A kijelölt sort vágólapra másoltuk."), QStringLiteral("Vágólapra másolás"),
                           platform::ui::Icon::Information, platform::ui::Buttons::Ok);
}

void ShowOjotenaploDlg() {
  modal::Run<TOjotenaploDlg>(OjotenaploDlg, [] { return new TOjotenaploDlg(QApplication::activeWindow()); },
                             {.show = [](TOjotenaploDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}
