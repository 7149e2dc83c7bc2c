/*
 * A modal dialog that deletes the appointment book's entries dated before a chosen day. The
 * constructor presets the date from appointments::PurgePresetDate and wires the buttons.
 * ShowNaptarTorlesDlg runs the dialog through modal::Run, keyed on the global NaptarTorlesDlg
 * pointer, and calls FormShow when the dialog is shown. The destructor clears that pointer.
 */
#include "patients/calendar/naptartorlesdlg.h"

#include <QDateEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/calendar/appointments.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_naptartorlesdlg.h"

TNaptarTorlesDlg::TNaptarTorlesDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TNaptarTorlesDlg>()) {
  ui_->setupUi(this);
  // The preset is derived from today's date by the appointments code, not chosen here, so the user
  // starts from that suggestion.
  ui_->DatumEdit->setDate(appointments::PurgePresetDate(QDate::currentDate()));
  // Mégsem is the default button: deleting is never what Enter does by accident.
  merkunit::GiveAccelerators({ui_->TorlesBtn, ui_->MegsemBtn});
  connect(ui_->TorlesBtn, &QPushButton::clicked, this, [this] { TorlesBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TNaptarTorlesDlg::~TNaptarTorlesDlg() {
  // The global is cleared only while it still names this instance, so a newer dialog registered
  // there is not forgotten.
  if (NaptarTorlesDlg == this) NaptarTorlesDlg = nullptr;
}

void TNaptarTorlesDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  ui_->DatumEdit->setFocus();
}

void TNaptarTorlesDlg::TorlesBtnClick() {
  // A failed delete leaves the dialog open with the error shown.
  if (platform::ui::Guarded([this] { appointments::PurgeBefore(adatok->Adat(), ui_->DatumEdit->date()); })) accept();
}

void ShowNaptarTorlesDlg() {
  // The factory parents the dialog to the work window, and the show hook returning true lets
  // modal::Run go on to display it.
  modal::Run<TNaptarTorlesDlg>(NaptarTorlesDlg, [] { return new TNaptarTorlesDlg(platform::ui::WorkWindow()); },
                               {.show = [](TNaptarTorlesDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}
