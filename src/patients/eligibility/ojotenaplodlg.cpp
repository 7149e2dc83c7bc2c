/*
 * Shows the insurance-status log for a chosen year and month. FormShow presets the previous month.
 * NezzukBtnClick reads that month through checklog, keeps the checks in checks_, fills the three
 * grid columns and shows the count. A double click copies the current row's check, looked up in
 * checks_, to the clipboard.
 */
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
#include "platform/ui/workwindow.h"
#include "ui_ojotenaplodlg.h"

TOjotenaploDlg::TOjotenaploDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TOjotenaploDlg>()) {
  ui_->setupUi(this);
  // Combo index 0 stands for month 1; FormShow and NezzukBtnClick both rely on this offset.
  ui_->HonapCombo->addItems(monthnames::Names());
  ui_->OjoteGrid->setColumnWidth(0, 100);
  ui_->OjoteGrid->setColumnWidth(1, 110);
  merkunit::GiveAccelerators({ui_->NezzukBtn, ui_->KilepBtn});

  // The database read runs inside Guarded.
  connect(ui_->NezzukBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { NezzukBtnClick(); }); });
  connect(ui_->OjoteGrid, &QTableWidget::cellDoubleClicked, this, [this] { OjoteGridDblClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TOjotenaploDlg::~TOjotenaploDlg() {
  if (OjotenaploDlg == this) OjotenaploDlg = nullptr;
}

void TOjotenaploDlg::FormShow() {
  const QDate month = checklog::PreviousMonth(QDate::currentDate());
  ui_->EvEdit->setValue(month.year());
  // When today is in January, this selects December of the previous year, since PreviousMonth
  // carries the year back.
  ui_->HonapCombo->setCurrentIndex(month.month() - 1);
  ui_->SzamLabel->clear();
  merkunit::ScaleFormToScreen(this);
  ui_->EvEdit->setFocus();
}

void TOjotenaploDlg::NezzukBtnClick() {
  // checks_ replaces the previous month's list, and the row count is reset to match, so no old
  // rows linger.
  checks_ = checklog::ReadMonth(adatok->Adat(), ui_->EvEdit->value(), ui_->HonapCombo->currentIndex() + 1);
  ui_->OjoteGrid->setRowCount(static_cast<int>(checks_.size()));
  for (int i = 0; i < static_cast<int>(checks_.size()); ++i) {
    const checklog::Check& c = checks_[static_cast<size_t>(i)];
    // The table takes ownership of each new item.
    ui_->OjoteGrid->setItem(i, 0, new QTableWidgetItem(merkunit::DisplayDateHu(c.datum)));
    ui_->OjoteGrid->setItem(i, 1, new QTableWidgetItem(c.taj));
    ui_->OjoteGrid->setItem(i, 2, new QTableWidgetItem(c.trankod));
  }
  ui_->SzamLabel->setText(QString::number(checks_.size()));
  // An empty month leaves the grid empty and shows a message instead of moving the focus.
  if (!checks_.empty()) {
    ui_->OjoteGrid->setCurrentCell(0, 0);
    ui_->OjoteGrid->setFocus();
  } else {
    platform::ui::MessageBox(QStringLiteral("Ebben a hónapban nem történt ellenőrzés."),
                             QStringLiteral("Ellenőrzési napló"), platform::ui::Icon::Information,
                             platform::ui::Buttons::Ok);
  }
}

void TOjotenaploDlg::OjoteGridDblClick() {
  const int row = ui_->OjoteGrid->currentRow();
  // The grid row indexes checks_ directly, so a row outside it, including no current row, copies
  // nothing.
  if (row < 0 || row >= static_cast<int>(checks_.size())) return;
  QApplication::clipboard()->setText(checklog::ClipboardLine(checks_[static_cast<size_t>(row)]));
  platform::ui::MessageBox(QStringLiteral("A kijelölt sort vágólapra másoltuk."), QStringLiteral("Vágólapra másolás"),
                           platform::ui::Icon::Information, platform::ui::Buttons::Ok);
}

void ShowOjotenaploDlg() {
  modal::Run<TOjotenaploDlg>(OjotenaploDlg, [] { return new TOjotenaploDlg(platform::ui::WorkWindow()); },
                             {.show = [](TOjotenaploDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}
