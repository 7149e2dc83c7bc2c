#include "medication/history/irtgyszlistadlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/history/irtgylistaablakdlg.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_irtgyszlistadlg.h"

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
  Ui::TIrtgyszlistaDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  merkunit::GiveAccelerators({ListazBt, BitBtn1, GylistaBtn, Betcsop});
  connect(GylistaBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { GylistaBtnClick(); }); });
  connect(ListazBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ListazBtClick(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  Datum1->installEventFilter(this);
  Datum2->installEventFilter(this);
}

void TIrtgyszlistaDlg::TakeWidgets(const Ui::TIrtgyszlistaDlg& ui) {
  GyszEdit = ui.GyszEdit;
  GylistaBtn = ui.GylistaBtn;
  Datum1 = ui.Datum1;
  Datum2 = ui.Datum2;
  Betcsop = ui.Betcsop;
  ListazBt = ui.ListazBt;
  BitBtn1 = ui.BitBtn1;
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
  const std::optional<gylista::Picked> picked = ShowGylistaDlg(gylista::Mode::Default);
  if (picked && !picked->name.isEmpty()) GyszEdit->setText(picked->name.left(GyszEdit->maxLength()));
}

irtgyszlista::Request TIrtgyszlistaDlg::CurrentRequest() const {
  return {GyszEdit->text(), FilledDateText(Datum1), FilledDateText(Datum2), Betcsop->isChecked()};
}

void TIrtgyszlistaDlg::ListazBtClick() {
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
  const irtgyszlista::Listing listing = irtgyszlista::RunListing(adatok->Adat(), CurrentRequest());
  if (!listing.rows.isEmpty())
    ShowIrtgylistaablakDlg(listing);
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
