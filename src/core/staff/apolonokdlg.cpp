#include "core/staff/apolonokdlg.h"

#include <QApplication>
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

TApolonokDlg::TApolonokDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Ápolónők"));
  ApoloGrid = new QTableWidget(0, 2, this);
  ApoloGrid->setObjectName(QStringLiteral("ApoloGrid"));
  ApoloGrid->setHorizontalHeaderLabels({QStringLiteral("Név"), QStringLiteral("Jelszó")});
  ApoloGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ApoloGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ApoloGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ApoloGrid->verticalHeader()->hide();
  ApoloGrid->horizontalHeader()->setStretchLastSection(true);
  UjBtn = new QPushButton(QStringLiteral("Új ápolónő"), this);
  TorlesBtn = new QPushButton(QStringLiteral("Törlés"), this);
  JelszoBtn = new QPushButton(QStringLiteral("Jelszó módosítás"), this);
  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  UjBtn->setObjectName(QStringLiteral("UjBtn"));
  TorlesBtn->setObjectName(QStringLiteral("TorlesBtn"));
  JelszoBtn->setObjectName(QStringLiteral("JelszoBtn"));
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(UjBtn);
  buttons->addWidget(TorlesBtn);
  buttons->addWidget(JelszoBtn);
  buttons->addStretch();
  buttons->addWidget(KilepBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ApoloGrid);
  layout->addLayout(buttons);
  connect(UjBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjBtnClick(); }); });
  connect(TorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorlesBtnClick(); }); });
  connect(JelszoBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { JelszoBtnClick(); }); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TApolonokDlg::~TApolonokDlg() {
  if (ApolonokDlg == this) ApolonokDlg = nullptr;
}

void TApolonokDlg::Refresh() {
  const int previous = ApoloGrid->currentRow();
  nurses_ = szemelyzet::ReadNurses(adatok->Adat());
  ApoloGrid->setRowCount(nurses_.size());
  for (int i = 0; i < nurses_.size(); ++i) {
    ApoloGrid->setItem(i, 0, new QTableWidgetItem(nurses_[i].name));
    auto* set = new QTableWidgetItem(nurses_[i].hasPassword ? QStringLiteral("*****") : QString());
    set->setTextAlignment(Qt::AlignCenter);
    ApoloGrid->setItem(i, 1, set);
  }
  if (!nurses_.isEmpty()) ApoloGrid->setCurrentCell(qBound(0, previous, int(nurses_.size()) - 1), 0);
}

void TApolonokDlg::SetEnabledStates() {
  TorlesBtn->setEnabled(!nurses_.isEmpty());
  JelszoBtn->setEnabled(!nurses_.isEmpty());
  ApoloGrid->setFocus();
}

void TApolonokDlg::FormShow() {
  Refresh();
  SetEnabledStates();
  merkunit::ScaleFormToScreen(this, -1, -1);
}

void TApolonokDlg::UjBtnClick() {
  QString name, password;
  if (platform::ui::inputquery::InputQuery({QString(), QStringLiteral("Név:")}, name)) {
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
  const int r = ApoloGrid->currentRow();
  if (r < 0 || r >= nurses_.size()) return;
  QString password;
  if (!platform::ui::inputquery::InputQuery({QStringLiteral("Új jelszó"), QStringLiteral("Jelszó:"), {}, true, 10},
                              password))
    return;
  const QString refused = szemelyzet::ChangeNursePassword(adatok->Adat(), nurses_[r].apid, password);
  if (refused.isEmpty())
    Refresh();
  else
    platform::ui::ShowWarning(refused, QStringLiteral("Hiba!"));
}

void TApolonokDlg::TorlesBtnClick() {
  const int r = ApoloGrid->currentRow();
  if (r < 0 || r >= nurses_.size()) return;
  if (!platform::ui::AskYesNo(QStringLiteral("Biztosan törli a kijelölt ápolónőt?"),
                              QStringLiteral("Törlés"), platform::ui::Icon::Question, true))
    return;
  szemelyzet::DeleteNurse(adatok->Adat(), nurses_[r].apid);
  Refresh();
  SetEnabledStates();
}

void ShowApolonokDlg() {
  modal::Run<TApolonokDlg>(ApolonokDlg, [] { return new TApolonokDlg(QApplication::activeModalWidget()); },
                   {.show = [](TApolonokDlg& form) {
                      form.FormShow();
                      return true;
                    }});
}
