#include "patients/mastercard/torzskarvaldlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/mastercard/mastercardrules.h"
#include "patients/mastercard/torzskardlg.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

TTorzskarvalDlg::TTorzskarvalDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TorzskarvalDlg"));
  setWindowTitle(QStringLiteral("Törzskarton"));
  Betegneve = new QLabel(this);
  Betegneve->setObjectName(QStringLiteral("Betegneve"));
  QFont bold = Betegneve->font();
  bold.setBold(true);
  Betegneve->setFont(bold);
  SzulLabel = new QLabel(this);
  SzulLabel->setObjectName(QStringLiteral("SzulLabel"));
  DBGrid1 = new QTableWidget(0, 1, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Dátum")});
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setMinimumHeight(240);

  UjkartonBtn = new QPushButton(QStringLiteral("Új törzskarton"), this);
  UjkartonBtn->setObjectName(QStringLiteral("UjkartonBtn"));
  MegnezBtn = new QPushButton(QStringLiteral("Megnéz"), this);
  MegnezBtn->setObjectName(QStringLiteral("MegnezBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Súgó"), this);
  HelpBtn->setObjectName(QStringLiteral("SugoBtn"));
  for (QPushButton* b : {UjkartonBtn, MegnezBtn, HelpBtn}) b->setAutoDefault(false);
  merkunit::GiveAccelerators({UjkartonBtn, MegnezBtn, HelpBtn});

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(UjkartonBtn);
  buttons->addWidget(MegnezBtn);
  buttons->addStretch();
  buttons->addWidget(HelpBtn);
  auto* body = new QHBoxLayout;
  body->addWidget(DBGrid1, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Betegneve);
  layout->addWidget(SzulLabel);
  layout->addLayout(body, 1);

  resize(420, 460);
  connect(UjkartonBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjkartonBtnClick(); }); });
  connect(MegnezBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { MegnezBtnClick(); }); });
  connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
    if (MegnezBtn->isEnabled()) platform::ui::Guarded([this] { MegnezBtnClick(); });
  });
  modal::WireHelp(this, torzskarvaldlg::kHelpContext);
}

TTorzskarvalDlg::~TTorzskarvalDlg() {
  if (TorzskarvalDlg == this) TorzskarvalDlg = nullptr;
}

void TTorzskarvalDlg::FormShow() {
  UjkartonBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  Betegneve->setText(currentpatient::Get().CurrentPatientName);
  SzulLabel->setText(QStringLiteral("Szül.: ") + currentpatient::Get().BirthDateText());
  LoadCards();
  merkunit::ScaleFormToScreen(this);
}

void TTorzskarvalDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TTorzskarvalDlg::FormActivate() {
  DBGrid1->setFocus();
  MoveToLast();
}

void TTorzskarvalDlg::LoadCards() {
  cards_ = mastercard::Cards(adatok->Adat(), currentpatient::Get().CurrentPatientId);
  DBGrid1->setRowCount(int(cards_.size()));
  for (int i = 0; i < cards_.size(); ++i) {
    auto* item = new QTableWidgetItem(merkunit::DisplayDateHu(cards_[i].date));
    item->setTextAlignment(Qt::AlignCenter);
    DBGrid1->setItem(i, 0, item);
  }
  MegnezBtn->setEnabled(!cards_.isEmpty());
}

void TTorzskarvalDlg::MoveToLast() {
  if (!cards_.isEmpty()) DBGrid1->setCurrentCell(int(cards_.size()) - 1, 0);
}

int TTorzskarvalDlg::SelectedCardId() const {
  const int row = DBGrid1->currentRow();
  return row >= 0 && row < cards_.size() ? cards_[row].id : 0;
}

void TTorzskarvalDlg::UjkartonBtnClick() {
  MoveToLast();
  if (!cards_.isEmpty() && mastercard::AskBeforeNewCard(cards_.last().date, QDate::currentDate()) &&
      !platform::ui::AskYesNo(QString::fromUtf8(mastercard::kFreshCardQuestion), QStringLiteral("Figyelem!"),
                              platform::ui::Icon::Warning))
    return;
  ShowTorzskarDlg(torzskardlg::CardMode::New);
  LoadCards();
  MoveToLast();
}

void TTorzskarvalDlg::MegnezBtnClick() {
  const int selected = SelectedCardId();
  if (selected == 0) return;
  ShowTorzskarDlg(torzskardlg::CardMode::ViewEdit, selected);
  LoadCards();
  for (int i = 0; i < cards_.size(); ++i)
    if (cards_[i].id == selected) DBGrid1->setCurrentCell(i, 0);
}

void ShowTorzskarvalDlg() {
  modal::Run<TTorzskarvalDlg>(TorzskarvalDlg, [] { return new TTorzskarvalDlg(QApplication::activeWindow()); },
                              {.show = [](TTorzskarvalDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}
