/*
 * Lists the current patient's master-card dates in a one-column grid and opens the card dialog
 * from it. LoadCards refills cards_ from the database and rebuilds the grid from it, so grid row i
 * always stands for cards_[i]. The selected row's id goes to ShowTorzskarDlg, and when that modal
 * dialog closes the list is read again, since a card may have been added or changed.
 * ShowTorzskarvalDlg calls FormShow before the window shows, and showEvent then puts the cursor on
 * the last row.
 */
#include "patients/mastercard/torzskarvaldlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/mastercard/mastercardrules.h"
#include "patients/mastercard/torzskardlg.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_torzskarvaldlg.h"

TTorzskarvalDlg::TTorzskarvalDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTorzskarvalDlg>()) {
  ui_->setupUi(this);
  merkunit::GiveAccelerators({ui_->UjkartonBtn, ui_->MegnezBtn, ui_->SugoBtn});
  connect(ui_->UjkartonBtn, &QPushButton::clicked, this,
          platform::ui::GuardedSlot(this, &TTorzskarvalDlg::UjkartonBtnClick));
  connect(ui_->MegnezBtn, &QPushButton::clicked, this,
          platform::ui::GuardedSlot(this, &TTorzskarvalDlg::MegnezBtnClick));
  // A double-click opens the card only while "Megnéz" is enabled, which LoadCards allows only when
  // at least one card is listed.
  connect(ui_->DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
    if (ui_->MegnezBtn->isEnabled()) platform::ui::Guarded([this] { MegnezBtnClick(); });
  });
  modal::WireHelp(this, torzskarvaldlg::kHelpContext);
}

TTorzskarvalDlg::~TTorzskarvalDlg() {
  if (TorzskarvalDlg == this) TorzskarvalDlg = nullptr;
}

void TTorzskarvalDlg::FormShow() {
  // Starting a new card is hidden, not just disabled, while departed patients are browsed.
  ui_->UjkartonBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  ui_->Betegneve->setText(currentpatient::Get().CurrentPatientName);
  ui_->SzulLabel->setText(QStringLiteral("Szül.: ") + currentpatient::Get().BirthDateText());
  LoadCards();
  merkunit::ScaleFormToScreen(this);
}

void TTorzskarvalDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TTorzskarvalDlg::FormActivate() {
  ui_->DBGrid1->setFocus();
  MoveToLast();
}

void TTorzskarvalDlg::LoadCards() {
  cards_ = mastercard::Cards(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  // setRowCount drops rows beyond the new count, and every remaining row gets a fresh item, so a
  // reload never leaves an old date behind.
  ui_->DBGrid1->setRowCount(int(cards_.size()));
  for (int i = 0; i < cards_.size(); ++i) {
    auto* item = new QTableWidgetItem(merkunit::DisplayDateHu(cards_[i].date));
    item->setTextAlignment(Qt::AlignCenter);
    ui_->DBGrid1->setItem(i, 0, item);
  }
  ui_->MegnezBtn->setEnabled(!cards_.isEmpty());
}

void TTorzskarvalDlg::MoveToLast() {
  if (!cards_.isEmpty()) ui_->DBGrid1->setCurrentCell(int(cards_.size()) - 1, 0);
}

int TTorzskarvalDlg::SelectedCardId() const {
  const int row = ui_->DBGrid1->currentRow();
  // 0 stands for "nothing selected", both for no current row and for a row outside cards_;
  // MegnezBtnClick then does nothing.
  return row >= 0 && row < cards_.size() ? cards_[row].id : 0;
}

void TTorzskarvalDlg::UjkartonBtnClick() {
  MoveToLast();
  // The question comes only when a card exists and AskBeforeNewCard judges the newest card's date
  // against today; answering "No" returns, and with no card the new card opens at once.
  if (!cards_.isEmpty() && mastercard::AskBeforeNewCard(cards_.last().date, QDate::currentDate()) &&
      !platform::ui::AskYesNo(QString::fromUtf8(mastercard::kFreshCardQuestion), QStringLiteral("Figyelem!"),
                              platform::ui::Icon::Warning))
    return;
  ShowTorzskarDlg(torzskardlg::CardMode::New);
  // The list is reloaded and the last row selected whether or not the new card was saved.
  LoadCards();
  MoveToLast();
}

void TTorzskarvalDlg::MegnezBtnClick() {
  const int selected = SelectedCardId();
  if (selected == 0) return;
  ShowTorzskarDlg(torzskardlg::CardMode::ViewEdit, selected);
  LoadCards();
  // The card is found again by id rather than by row, because the reload can change the rows; if
  // the id is gone, the cursor stays where the reload left it.
  for (int i = 0; i < cards_.size(); ++i)
    if (cards_[i].id == selected) ui_->DBGrid1->setCurrentCell(i, 0);
}

void ShowTorzskarvalDlg() {
  modal::Run<TTorzskarvalDlg>(TorzskarvalDlg, [] { return new TTorzskarvalDlg(platform::ui::WorkWindow()); },
                              {.show = [](TTorzskarvalDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
