/*
 * Query dialog for the practice-wide prescription listing. A drug name, typed or picked, goes with
 * an optional period and the per-patient switch as one Request to irtgyszlista::RunListing. Dates
 * are checked when focus leaves a date field and again on Listáz, so a bad date is reported before
 * any query runs. Found rows open the result window; no rows give a warning.
 */
#include "medication/history/irtgyszlistadlg.h"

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
#include "platform/ui/workwindow.h"
#include "ui_irtgyszlistadlg.h"

namespace irtgyszlistadlg_detail {

// The field's date text, empty when nothing is typed (the mask's blanks and dots only).
QString FilledDateText(const TMaskedDatum* field) {
  QString digits = field->Text();
  // An untouched mask holds only blanks and dots, so it counts as unset. A partly typed field
  // keeps its text, and the date parse then refuses it.
  digits.remove(u' ').remove(u'.');
  return digits.isEmpty() ? QString() : field->Text().trimmed();
}

}  // namespace irtgyszlistadlg_detail

using irtgyszlistadlg_detail::FilledDateText;

TIrtgyszlistaDlg::TIrtgyszlistaDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TIrtgyszlistaDlg>()) {
  ui_->setupUi(this);
  merkunit::GiveAccelerators({ui_->ListazBt, ui_->BitBtn1, ui_->GylistaBtn, ui_->Betcsop});
  connect(ui_->GylistaBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { GylistaBtnClick(); }); });
  connect(ui_->ListazBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ListazBtClick(); }); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  ui_->Datum1->installEventFilter(this);
  ui_->Datum2->installEventFilter(this);
}

TIrtgyszlistaDlg::~TIrtgyszlistaDlg() {
  // Cleared only while it still points at this dialog, so another live instance stays tracked.
  if (IrtgyszlistaDlg == this) IrtgyszlistaDlg = nullptr;
}

void TIrtgyszlistaDlg::FormShow() {
  // Only the drug name is cleared; the date fields and the per-patient box are not touched here.
  ui_->GyszEdit->clear();
  merkunit::ScaleFormToScreen(this, -1, -1);
  ui_->GyszEdit->setFocus();
}

bool TIrtgyszlistaDlg::Datum1Exit(TMaskedDatum* field) {
  const QString text = FilledDateText(field);
  QDate date;
  // An empty field passes because both bounds are optional. A filled text that does not parse
  // shows kBadDate, and the false return stops the caller.
  if (text.isEmpty() || merkunit::TryParseDateHu(text, date)) return true;
  platform::ui::ShowError(irtgyszlista::kBadDate, QStringLiteral("Hiba!"));
  return false;
}

void TIrtgyszlistaDlg::GylistaBtnClick() {
  const std::optional<gylista::Picked> picked = ShowGylistaDlg(gylista::Mode::Default);
  // A cancelled pick or an empty name leaves the field alone; a longer name is cut to the field's
  // maximum length.
  if (picked && !picked->name.isEmpty()) ui_->GyszEdit->setText(picked->name.left(ui_->GyszEdit->maxLength()));
}

irtgyszlista::Request TIrtgyszlistaDlg::CurrentRequest() const {
  return {ui_->GyszEdit->text(), FilledDateText(ui_->Datum1), FilledDateText(ui_->Datum2), ui_->Betcsop->isChecked()};
}

void TIrtgyszlistaDlg::ListazBtClick() {
  if (ui_->GyszEdit->text().trimmed().isEmpty()) {
    platform::ui::ShowWarning(irtgyszlista::kNoDrug, QStringLiteral("Figyelem"));
    return;
  }
  // A date that is no date is refused here rather than handed to the server.
  for (TMaskedDatum* field : {ui_->Datum1, ui_->Datum2}) {
    // The first refused field takes the focus and nothing is listed; Datum1Exit has already shown
    // its error.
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
  // Focus lost while the dialog is hidden is ignored, so closing the dialog checks nothing.
  if (event->type() == QEvent::FocusOut && isVisible()) {
    // Clicking "Listáz" checks the dates itself; a message box taking the focus is no exit.
    if (controls::LeavesTheField(event) && !ui_->ListazBt->underMouse())
      Datum1Exit(static_cast<TMaskedDatum*>(watched));
  }
  // The event goes on to QDialog either way, since the return value of Datum1Exit is not used; the
  // check never keeps the focus in the field.
  return QDialog::eventFilter(watched, event);
}

void ShowIrtgyszlistaDlg() {
  modal::Run<TIrtgyszlistaDlg>(IrtgyszlistaDlg, [] { return new TIrtgyszlistaDlg(platform::ui::WorkWindow()); },
                               {.show = [](TIrtgyszlistaDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
