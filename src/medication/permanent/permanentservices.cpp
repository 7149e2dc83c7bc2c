#include "medication/permanent/permanentservices.h"

#include <QCheckBox>
#include <QTextEdit>

#include "core/services.h"
#include "core/servicekeys.h"
#include "core/uzenetdlg.h"
#include "medication/permanent/allgyogyprint.h"
#include "medication/permanent/allgyogyszdlg.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxitem.h"
#include "medication/prescription/rxprint.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/gyogyvaldlg.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/messages.h"

namespace {

allgyogyprint::Visit BatchVisit(const openvisit::DocumentDay& day) {
  return {.date = day.date, .serial = day.Serial().value_or(0), .naploszam = day.naploszam};
}

// `memo` is the batch's own item block; every copy prints whole and supported.
allgyogyprint::Hooks FormHooks(TGyogyvalDlg& dlg, QTextEdit* memo) {
  allgyogyprint::Hooks h;
  h.rpmemo = memo;
  h.print = [memo] { return PrintPrescriptionCopy(memo, false, false); };
  h.printDeclaration = [] { rxprint::PrintRpBack(); };
  h.magistral = [&dlg, memo](const QString& name) {
    const int row = dlg.qMagi()->Find(QStringLiteral("MAGINEVE"), name);
    if (row < 0) return false;
    dlg.MagiGrid->SetCurrentRow(row);
    rxitem::MagiRow = dlg.qMagi()->Record(row);
    dlg.Magiprint(memo);
    return true;
  };
  if (openvisit::SheetOpen()) {
    h.therapyText = [] { return openvisit::TextOf(openvisit::Text::Therapy); };
    h.setTherapyText = [](const QString& text) { openvisit::SetText(openvisit::Text::Therapy, text); };
  }
  h.wait = [](const QString& text) {
    if (text.isEmpty()) uzenetdlg::HideWait();
    else uzenetdlg::ShowWait(text);
  };
  return h;
}

// The tab's batch: the run, then the list as it is after it (supplied-until dates recomputed,
// every row unticked with its usual packages and months).
void RunAllgyogyPrint(TGyogyvalDlg& dlg) {
  // Copies stored under serial 0 would belong to no visit.
  const openvisit::DocumentDay day = openvisit::ForDocument();
  if (!day.Serial()) {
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
  QTextEdit memo;
  SetUpItemBlock(&memo);
  allgyogyprint::Run(*dlg.qAllgyogy(), recordOnly, BatchVisit(day), FormHooks(dlg, &memo));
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
