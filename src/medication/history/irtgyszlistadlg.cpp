#include "medication/history/irtgyszlistadlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/picktargets.h"
#include "medication/history/irtgylistaablakdlg.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace irtgyszlistadlg_detail {

// The field's date text, empty when nothing is typed (the mask's blanks and dots only).
QString FilledDateText(const TMaskedDatum* field) {
  QString digits = field->Text();
  digits.remove(u' ').remove(u'.');
  return digits.isEmpty() ? QString() : field->Text().trimmed();
}

}  // namespace irtgyszlistadlg_detail

using irtgyszlistadlg_detail::FilledDateText;

TIrtgyszlistaDlg::TIrtgyszlistaDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("IrtgyszlistaDlg"));
  setWindowTitle(QStringLiteral("Gyógyszerrendelések a praxisban"));

  GyszEdit = new QLineEdit(this);
  GyszEdit->setObjectName(QStringLiteral("GyszEdit"));
  GyszEdit->setMaxLength(48);
  GyszEdit->setMinimumWidth(320);
  GylistaBtn = new QPushButton(QStringLiteral("Gyógyszerlista"), this);
  GylistaBtn->setObjectName(QStringLiteral("GylistaBtn"));
  GylistaBtn->setToolTip(QStringLiteral("Választás a gyógyszerlistából"));
  GylistaBtn->setAutoDefault(false);
  Datum1 = new TMaskedDatum(this);
  Datum1->setObjectName(QStringLiteral("Datum1"));
  Datum2 = new TMaskedDatum(this);
  Datum2->setObjectName(QStringLiteral("Datum2"));
  Betcsop = new QCheckBox(QStringLiteral("Listázás betegenként összesítve"), this);
  Betcsop->setObjectName(QStringLiteral("Betcsop"));
  ListazBt = new QPushButton(QStringLiteral("Listáz"), this);
  ListazBt->setObjectName(QStringLiteral("ListazBt"));
  ListazBt->setDefault(true);
  BitBtn1 = new QPushButton(QStringLiteral("Kilép"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setAutoDefault(false);

  auto* name = new QHBoxLayout;
  name->addWidget(GyszEdit, 1);
  name->addWidget(GylistaBtn);
  auto* period = new QHBoxLayout;
  period->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
  period->addWidget(Datum1);
  period->addWidget(new QLabel(QStringLiteral("--"), this));
  period->addWidget(Datum2);
  period->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ListazBt);
  buttons->addWidget(BitBtn1);
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QStringLiteral("Listázzuk az alábbi gyógyszer rendeléseit:"), this));
  root->addLayout(name);
  root->addLayout(period);
  root->addWidget(Betcsop);
  root->addStretch(1);
  root->addLayout(buttons);

  merkunit::GiveAccelerators({ListazBt, BitBtn1, GylistaBtn, Betcsop});
  connect(GylistaBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { GylistaBtnClick(); }); });
  connect(ListazBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ListazBtClick(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  Datum1->installEventFilter(this);
  Datum2->installEventFilter(this);
}

TIrtgyszlistaDlg::~TIrtgyszlistaDlg() {
  if (IrtgyszlistaDlg == this) IrtgyszlistaDlg = nullptr;
}

void TIrtgyszlistaDlg::FormShow() {
  GyszEdit->clear();
  merkunit::ScaleFormToScreen(this, -1, -1);
  GyszEdit->setFocus();
}

bool TIrtgyszlistaDlg::Datum1Exit(TMaskedDatum* field) {
  const QString text = FilledDateText(field);
  QDate date;
  if (text.isEmpty() || merkunit::TryParseDateHu(text, date)) return true;
  platform::ui::ShowError(irtgyszlista::kBadDate, QStringLiteral("Hiba!"));
  return false;
}

void TIrtgyszlistaDlg::GylistaBtnClick() {
  irtgyszlista::GyszEditText.clear();
  ShowGylistaDlg();
  if (!irtgyszlista::GyszEditText.isEmpty()) GyszEdit->setText(irtgyszlista::GyszEditText.left(GyszEdit->maxLength()));
}

irtgyszlista::Request TIrtgyszlistaDlg::CurrentRequest() const {
  return {GyszEdit->text(), FilledDateText(Datum1), FilledDateText(Datum2), Betcsop->isChecked()};
}

void TIrtgyszlistaDlg::ListazBtClick() {
  irtgyszlista::PracticeDrugPackageTotal = 0;
  if (GyszEdit->text().trimmed().isEmpty()) {
    platform::ui::ShowWarning(irtgyszlista::kNoDrug, QStringLiteral("Figyelem"));
    return;
  }
  // A date that is no date is refused here rather than handed to the server.
  for (TMaskedDatum* field : {Datum1, Datum2}) {
    if (!Datum1Exit(field)) {
      field->setFocus();
      return;
    }
  }
  irtgyszlista::RunListing(adatok->Adat(), CurrentRequest());
  if (!irtgyszlista::PracticeDrugRows.isEmpty())
    ShowIrtgylistaablakDlg();
  else
    platform::ui::ShowWarning(irtgyszlista::kNoRows, QStringLiteral("Figyelem"));
}

bool TIrtgyszlistaDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && isVisible()) {
    // Clicking "Listáz" checks the dates itself; a message box taking the focus is no exit.
    if (controls::LeavesTheField(event) && !ListazBt->underMouse())
      Datum1Exit(static_cast<TMaskedDatum*>(watched));
  }
  return QDialog::eventFilter(watched, event);
}

void ShowIrtgyszlistaDlg() {
  modal::Run<TIrtgyszlistaDlg>(IrtgyszlistaDlg, [] { return new TIrtgyszlistaDlg(QApplication::activeWindow()); },
                               {.show = [](TIrtgyszlistaDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
