#include "patients/eligibility/ojotenaplodlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "patients/monthnames.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_ojotenaplodlg.h"

TOjotenaploDlg::TOjotenaploDlg(QWidget* parent) : QDialog(parent) {
  Ui::TOjotenaploDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  HonapCombo->addItems(monthnames::Names());
  OjoteGrid->setColumnWidth(0, 100);
  OjoteGrid->setColumnWidth(1, 110);
  merkunit::GiveAccelerators({NezzukBtn, KilepBtn});

  connect(NezzukBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { NezzukBtnClick(); }); });
  connect(OjoteGrid, &QTableWidget::cellDoubleClicked, this, [this] { OjoteGridDblClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOjotenaploDlg::TakeWidgets(const Ui::TOjotenaploDlg& ui) {
  EvEdit = ui.EvEdit;
  HonapCombo = ui.HonapCombo;
  NezzukBtn = ui.NezzukBtn;
  SzamLabel = ui.SzamLabel;
  OjoteGrid = ui.OjoteGrid;
  KilepBtn = ui.KilepBtn;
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
