/*
 * A search dialog that ends with an entry for the calendar to jump to. The text search asks
 * LastEntryStartingWith with the edit's text. The patient search first runs the patient picker,
 * which makes the picked patient current, then asks LastEntryOfPatient with that id. Either search
 * stores the hit and accepts only when something was found; otherwise it warns and the dialog
 * stays open. A failed query, reported through Guarded, also leaves the dialog open.
 */
#include "patients/calendar/naptarkeresdlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/services.h"
#include "patients/calendar/appointments.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_naptarkeresdlg.h"

TNaptarKeresDlg::TNaptarKeresDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TNaptarKeresDlg>()) {
  ui_->setupUi(this);
  // Gives the three buttons keyboard accelerators.
  merkunit::GiveAccelerators({ui_->KeressBtn, ui_->BetegKeresBtn, ui_->KilepBtn});
  connect(ui_->KeressBtn, &QPushButton::clicked, this, [this] { KeressBtnClick(); });
  connect(ui_->BetegKeresBtn, &QPushButton::clicked, this, [this] { BetegKeresBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TNaptarKeresDlg::~TNaptarKeresDlg() {
  if (NaptarKeresDlg == this) NaptarKeresDlg = nullptr;
}

void TNaptarKeresDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  ui_->KeresEdit->setFocus();
}

void TNaptarKeresDlg::KeressBtnClick() {
  std::optional<appointments::Entry> hit;
  if (!platform::ui::Guarded(
          [&] { hit = appointments::LastEntryStartingWith(adatok->Adat(), ui_->KeresEdit->text()); }))
    return;
  if (!hit) {
    platform::ui::ShowWarning(QStringLiteral("Ilyen naptárbejegyzést nem találtam."), QStringLiteral("Figyelem"));
    return;
  }
  hit_ = hit;
  accept();
}

void TNaptarKeresDlg::BetegKeresBtnClick() {
  // Nothing happens when no picker is registered or the picker is left without a choice; the
  // search then reads the id the picker made current.
  if (!services::ShowBetegvalDlg || !services::ShowBetegvalDlg(merkunit::paPickOnly)) return;
  std::optional<appointments::Entry> hit;
  if (!platform::ui::Guarded(
          [&] { hit = appointments::LastEntryOfPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId); }))
    return;
  if (!hit) {
    platform::ui::ShowWarning(QStringLiteral("A betegnek nem találtam naptárbejegyzést."), QStringLiteral("Figyelem"));
    return;
  }
  hit_ = hit;
  accept();
}

std::optional<appointments::Entry> ShowNaptarKeresDlg() {
  return modal::Choose<TNaptarKeresDlg>(NaptarKeresDlg,
                                        [] { return new TNaptarKeresDlg(platform::ui::WorkWindow()); },
                                        &TNaptarKeresDlg::Hit, {.show = modal::FormShow<TNaptarKeresDlg>});
}
