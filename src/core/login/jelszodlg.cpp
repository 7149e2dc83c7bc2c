/*
 * Runs the login dialog. FormShow loads the connection file into the practice combo. BitBtn1Click
 * points the database connections at the chosen practice, reads the practice and nurse passwords,
 * and classifies the typed password with loginrules. It then sets the merkunit session globals and
 * loads the practice data. Any failure shows a message and calls End, which marks the outcome
 * Ended; success marks it Accepted. ShowJelszoDlg runs the dialog through modal::Run and reports
 * only whether the outcome was Accepted.
 */
#include "core/login/jelszodlg.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "core/modal.h"
#include "core/adatok.h"
#include "core/login/connlist.h"
#include "core/login/loginrules.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/login/orvosvaldlg.h"
#include "core/login/praxisvaltas.h"
#include "platform/programdir.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_jelszodlg.h"

TJelszoDlg::TJelszoDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TJelszoDlg>()) {
  ui_->setupUi(this);
  // No window buttons; stays on top of the main window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  merkunit::GiveAccelerators({ui_->BitBtn1});
  connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TJelszoDlg::~TJelszoDlg() {
  // The global is cleared only when it names this instance, so it never points at a destroyed
  // dialog.
  if (JelszoDlg == this) JelszoDlg = nullptr;
}

bool TJelszoDlg::FormShow() {
  // A missing file shows the warning and ends the dialog; ShowJelszoDlg then returns false.
  if (!connlist::ReadConnectionFile()) {
    platform::ui::ShowWarning(QStringLiteral("Nem találom az adatkapcsolatok fájlját!"),
                              QStringLiteral("Hiba!"));
    End();
    return false;
  }
  ui_->PraxisCombo->clear();
  for (const QString& line : merkunit::ConnectionList)
    ui_->PraxisCombo->addItem(connlist::ParseConnectionLine(line).DisplayName, line);
  if (ui_->PraxisCombo->count() > 0) ui_->PraxisCombo->setCurrentIndex(0);
  // Without multiuser.dat the first practice is used without asking.
  const bool multi = QFileInfo::exists(platform::ProgramFile(QStringLiteral("multiuser.dat")));
  // Even when hidden, the combo keeps its first entry selected, and that entry is the one used.
  ui_->PraxisCombo->setVisible(multi);
  ui_->IntLbl->setVisible(multi);
  merkunit::ScaleFormToScreen(this, -1, -1);
  return true;
}

void TJelszoDlg::End() {
  outcome_ = TOutcome::Ended;
  hide();
  done(QDialog::Rejected);
}

void TJelszoDlg::BitBtn1Click() {
  using namespace merkunit;
  // Reset on every attempt, so the flags of an earlier attempt never carry over.
  SubstituteLogin = false;
  ServiceLogin = false;

  try {
    if (ui_->PraxisCombo->currentIndex() < 0)
      throw std::runtime_error("Nincs kiválasztható praxis.");
    const praxisvaltas::TLoginTargets targets =
        praxisvaltas::LoginTargets(praxisvaltas::EntryOfLine(ui_->PraxisCombo->currentData().toString()));
    // The base connection is disconnected before it is retargeted and reconnected.
    // LoginDatabaseName and the third connection's target are set only after Connect has
    // succeeded. The data and third connections share one target.
    adatok->Disconnect(Tadatok::TorzsConnection);
    adatok->SetTarget(Tadatok::TorzsConnection, targets.torzs);
    adatok->SetTarget(Tadatok::AdatConnection, targets.adat);
    adatok->Connect(Tadatok::TorzsConnection);
    LoginDatabaseName = targets.adat.database;
    adatok->SetTarget(Tadatok::RendelConnection, targets.adat);
  } catch (const std::exception& e) {
    hide();
    platform::ui::ShowWarning(
        QStringLiteral("Nem sikerült az adatbázishoz kapcsolódni.\r") + QString::fromUtf8(e.what()),
        QStringLiteral("Hiba!"));
    End();
    return;
  }

  loginrules::TPracticeLogin practice;
  QVector<loginrules::TNurseLogin> nurses;
  try {
    practice = loginrules::ReadPracticeLogin(adatok->Adat());
    nurses = loginrules::ReadNurses(adatok->Adat());
  } catch (const std::exception& e) {
    hide();
    platform::ui::ShowInfo(platform::ui::DatabaseErrorText(e), QStringLiteral("Hiba"));
    End();
    return;
  }

  const QString typed = ui_->Edit1->text();
  const loginrules::TLoginDecision d =
      loginrules::Classify(typed, loginrules::ServiceCode(), practice, nurses);
  // Kept as a copy because a nurse match below can still accept the login.
  bool accepted = d.accepted;
  if (accepted) {
    CurrentDoctorStamp = d.stamp;
    CurrentDoctorName = d.name;
    ServiceLogin = d.service;
    SubstituteLogin = d.substitute;
    // A doctor login has no nurse, so the nurse id is reset to 0.
    CurrentNurseId = 0;
  }

  try {
    // A nurse match takes over even after a doctor password matched. Cancelling the doctor choice
    // returns without End, leaving the dialog open for another try.
    if (d.nurseIndex >= 0) {
      if (!ShowOrvosvalDlg(orvosvaldlg::ReadDoctors(adatok->Adat()))) {
        platform::ui::ShowWarning(QStringLiteral("Orvos választása nélkül nem léphet a programba."),
                                  QStringLiteral("Figyelem!"));
        return;  // another attempt
      }
      // nurseIndex indexes the same nurses vector that Classify was given.
      CurrentNurseId = nurses[d.nurseIndex].apid;
      accepted = true;
    }
    if (accepted) {
      try {
        loginrules::StoreUpgrades(adatok->Adat(), typed, practice, nurses, d);
      } catch (const std::exception&) {
        // The clear value stays and is replaced at a later login.
      }
      // LoadPracticeData errors reach the outer catch, which ends the program.
      LoadPracticeData();
    }
  } catch (const std::exception& e) {
    hide();
    platform::ui::ShowInfo(platform::ui::DatabaseErrorText(e), QStringLiteral("Hiba"));
    End();
    return;
  }

  // A wrong password ends the program; no second try is offered.
  if (!accepted) {
    hide();
    platform::ui::ShowWarning(QStringLiteral("Helytelen jelszó! Nem léphet a programba."),
                              QStringLiteral("Figyelem!"));
    End();
    return;
  }
  outcome_ = TOutcome::Accepted;
  done(QDialog::Accepted);
}

bool ShowJelszoDlg() {
  bool accepted = false;
  // The show callback's false, for a missing file, stops the run. The done callback reads the
  // outcome, which stays Open unless BitBtn1Click set it.
  modal::Run<TJelszoDlg>(JelszoDlg, [] { return new TJelszoDlg; },
                         {.show = [](TJelszoDlg& form) { return form.FormShow(); },
                          .done = [&](TJelszoDlg& form, int) {
                            accepted = form.Outcome() == TJelszoDlg::TOutcome::Accepted;
                          }});
  return accepted;
}
