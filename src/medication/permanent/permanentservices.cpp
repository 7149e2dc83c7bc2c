#include "medication/permanent/permanentservices.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/services.h"
#include "core/servicekeys.h"
#include "core/uzenetdlg.h"
#include "medication/permanent/allgyogyprint.h"
#include "medication/permanent/allgyogyszdlg.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxcopies.h"
#include "medication/prescription/rxitem.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/gyogyvaldlg.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/rendelesdlg.h"
#include "platform/ui/messages.h"

namespace {

allgyogyprint::Visit OpenVisit() {
  allgyogyprint::Visit visit;
  if (RendelesDlg) {
    visit.date = RendelesDlg->DatumPicker->date();
    visit.serial = RendelesDlg->SorszamEdit->text().trimmed().toInt();
  } else {
    visit.date = openvisit::VisitDate.isValid() ? openvisit::VisitDate : QDate::currentDate();
    visit.serial = openvisit::VisitSerial;
  }
  visit.naploszam = openvisit::OpenNaploszam;
  return visit;
}

allgyogyprint::Hooks FormHooks(TGyogyvalDlg& dlg) {
  allgyogyprint::Hooks h;
  if (RpnyomtatDlg) {
    h.rpmemo = RpnyomtatDlg->Rpmemo;
    // The form may still show the switches of the item prescribed before: the batch prints
    // whole, supported blanks.
    h.resetFormSwitches = [] {
      RpnyomtatDlg->FejelCheckBox->setChecked(false);
      RpnyomtatDlg->TeljesCheck->setChecked(false);
    };
    h.print = [] { return RpnyomtatDlg->Kinyomtat(); };
    h.printDeclaration = [] { RpnyomtatDlg->GyseNyilatkozatPrint(); };
  }
  h.magistral = [&dlg](const QString& name) {
    const int row = dlg.qMagi()->Find(QStringLiteral("MAGINEVE"), name);
    if (row < 0 || !RpnyomtatDlg) return false;
    dlg.MagiGrid->SetCurrentRow(row);
    rxitem::MagiRow = dlg.qMagi()->Record(row);
    dlg.Magiprint(RpnyomtatDlg->Rpmemo);
    return true;
  };
  if (RendelesDlg) {
    h.therapyText = [] { return RendelesDlg->TerapiaEdit->toPlainText(); };
    h.setTherapyText = [](const QString& text) { RendelesDlg->TerapiaEdit->setPlainText(text); };
  }
  h.wait = [](const QString& text) {
    if (!UzenetDlg) return;
    if (text.isEmpty()) {
      UzenetDlg->hide();
      return;
    }
    UzenetDlg->UzenetLabel->setText(text);
    UzenetDlg->show();
  };
  return h;
}

// The tab's batch: the run, then the list as it is after it (supplied-until dates recomputed,
// every row unticked with its usual packages and months).
void RunAllgyogyPrint(TGyogyvalDlg& dlg) {
  // Copies stored under serial 0 would belong to no visit.
  if (RendelesDlg && !rxcopies::WholeNumber(RendelesDlg->SorszamEdit->text().trimmed())) {
    platform::ui::MessageBox(rpnyomtatdlg::kBadSerial, QStringLiteral("Hiba"), platform::ui::Icon::Warning,
                             platform::ui::Buttons::Ok);
    return;
  }
  dlg.AllgyGrid->setUpdatesEnabled(false);
  struct Restore {
    TGyogyvalDlg& dlg;
    ~Restore() { dlg.AllgyGrid->setUpdatesEnabled(true); }
  } restore{dlg};
  const bool recordOnly = dlg.chkNemnyomtat->isChecked();
  allgyogyprint::Run(*dlg.qAllgyogy(), recordOnly, OpenVisit(), FormHooks(dlg));
  dlg.LoadPermanentList();
  dlg.chkNemnyomtat->setChecked(recordOnly);
  dlg.MindChk->setChecked(false);
  dlg.MindChkClick();
  dlg.AllgyGrid->viewport()->update();
}

}  // namespace

void RegisterPermanentServices() {
  services::Register(servicekeys::action::kPermanentMedications, [] { ShowAllgyogyszDlg(); });
  drugchoice::AllgyogyPrint = [] {
    if (GyogyvalDlg) RunAllgyogyPrint(*GyogyvalDlg);
  };
}
