/*
 * The nurses dialog lists the nurses read through szemelyzet::ReadNurses and lets the user add
 * one, change a password or delete one. Each successful change rereads the list. nurses_ keeps the
 * rows in grid order, so the grid's current row picks the apid that the change and delete calls
 * use. The three action buttons go through GuardedSlot. ShowApolonokDlg runs the dialog modally,
 * parented to the active modal widget.
 */
#include "core/staff/apolonokdlg.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/inputquery.h"
#include "platform/ui/messages.h"
#include "ui_apolonokdlg.h"

TApolonokDlg::TApolonokDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TApolonokDlg>()) {
  ui_->setupUi(this);
  connect(ui_->UjBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TApolonokDlg::UjBtnClick));
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TApolonokDlg::TorlesBtnClick));
  connect(ui_->JelszoBtn, &QPushButton::clicked, this, platform::ui::GuardedSlot(this, &TApolonokDlg::JelszoBtnClick));
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TApolonokDlg::~TApolonokDlg() {
  if (ApolonokDlg == this) ApolonokDlg = nullptr;
}

void TApolonokDlg::Refresh() {
  // The selection is kept by position across the reread and clamped to the new size. With previous
  // row 4 and three nurses, row 2 is selected; with no previous row (-1), row 0 is.
  const int previous = ui_->ApoloGrid->currentRow();
  nurses_ = szemelyzet::ReadNurses(adatok->Adat());
  ui_->ApoloGrid->setRowCount(nurses_.size());
  for (int i = 0; i < nurses_.size(); ++i) {
    ui_->ApoloGrid->setItem(i, 0, new QTableWidgetItem(nurses_[i].name));
    // The column only shows whether a password is set; it never shows the password or its length.
    auto* set = new QTableWidgetItem(nurses_[i].hasPassword ? QStringLiteral("*****") : QString());
    set->setTextAlignment(Qt::AlignCenter);
    ui_->ApoloGrid->setItem(i, 1, set);
  }
  if (!nurses_.isEmpty()) ui_->ApoloGrid->setCurrentCell(qBound(0, previous, int(nurses_.size()) - 1), 0);
}

void TApolonokDlg::SetEnabledStates() {
  ui_->TorlesBtn->setEnabled(!nurses_.isEmpty());
  ui_->JelszoBtn->setEnabled(!nurses_.isEmpty());
  // The focus returns to the grid after every action.
  ui_->ApoloGrid->setFocus();
}

void TApolonokDlg::FormShow() {
  Refresh();
  SetEnabledStates();
  merkunit::ScaleFormToScreen(this, -1, -1);
}

void TApolonokDlg::UjBtnClick() {
  QString name, password;
  if (platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Név:")}, name)) {
    // An empty name is refused before the password is asked for, and cancelling either prompt adds
    // nothing. AddNurse returns the refusal text, or an empty string on success.
    if (name.isEmpty()) {
      platform::ui::ShowWarning(QString::fromUtf8(szemelyzet::kNameEmpty), QStringLiteral("Hiba!"));
    } else if (platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Jelszó:"), {}, true, 10}, password)) {
      const QString refused = szemelyzet::AddNurse(adatok->Adat(), name, password);
      if (refused.isEmpty())
        Refresh();
      else
        platform::ui::ShowWarning(refused, QStringLiteral("Hiba!"));
    }
  }
  SetEnabledStates();
}

void TApolonokDlg::JelszoBtnClick() {
  const int r = ui_->ApoloGrid->currentRow();
  // With no row selected the button does nothing.
  if (r < 0 || r >= nurses_.size()) return;
  QString password;
  if (!platform::ui::inputquery::InputQuery({QStringLiteral("Új jelszó"), QStringLiteral("Jelszó:"), {}, true, 10},
                              password))
    return;
  // The apid comes from the list read at the last Refresh.
  const QString refused = szemelyzet::ChangeNursePassword(adatok->Adat(), nurses_[r].apid, password);
  if (refused.isEmpty())
    Refresh();
  else
    platform::ui::ShowWarning(refused, QStringLiteral("Hiba!"));
}

void TApolonokDlg::TorlesBtnClick() {
  const int r = ui_->ApoloGrid->currentRow();
  if (r < 0 || r >= nurses_.size()) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Biztosan törli a kijelölt ápolónőt?"),
                              QStringLiteral("Törlés"), platform::ui::Icon::Question, true))
    return;
  // After the reread, SetEnabledStates disables the delete and password buttons once the list is
  // empty.
  szemelyzet::DeleteNurse(adatok->Adat(), nurses_[r].apid);
  Refresh();
  SetEnabledStates();
}

void ShowApolonokDlg() {
  // Parenting the dialog to the active modal widget places it over any modal dialog already open.
  modal::Run<TApolonokDlg>(ApolonokDlg, [] { return new TApolonokDlg(QApplication::activeModalWidget()); },
                   {.show = [](TApolonokDlg& form) {
                      form.FormShow();
                      return true;
                    }});
}
