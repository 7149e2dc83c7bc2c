/*
 * Connects the permanent medications to the rest of the program. It registers the action that
 * opens the list dialog and installs drug selection's batch printing as a function pointer. The
 * batch first requires a document day with a serial, then holds the host's permanent list for the
 * length of the run. It hands allgyogyprint::Run the host's rows, the prescription in hand and a
 * set of hooks. These hooks print copies, handle magistral items, update the open visit's therapy
 * text and show progress.
 */
#include "medication/permanent/permanentservices.h"

#include <QTextEdit>

#include "core/services.h"
#include "core/servicekeys.h"
#include "core/uzenetdlg.h"
#include "medication/gyogyunit.h"
#include "medication/permanent/allgyogyprint.h"
#include "medication/permanent/allgyogyszdlg.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxprint.h"
#include "medication/selection/drugchoice.h"
#include "patients/visit/openvisit.h"
#include "platform/ui/messages.h"

namespace {

allgyogyprint::Visit BatchVisit(const openvisit::DocumentDay& day) {
  // A missing serial becomes 0; RunAllgyogyPrint refuses that case before building the visit.
  return {.date = day.date, .serial = day.Serial().value_or(0), .naploszam = day.naploszam};
}

// `memo` is the batch's own item block; every copy prints whole and supported.
allgyogyprint::Hooks FormHooks(drugchoice::PermanentBatchHost& host, QTextEdit* memo) {
  allgyogyprint::Hooks h;
  h.rpmemo = memo;
  // Each copy is printed through the batch's own memo with both flags false.
  h.print = [memo](gyogyunit::Prescription& rx) { return PrintPrescriptionCopy(rx, memo, false, false); };
  h.printDeclaration = [] { rxprint::PrintRpBack(); };
  h.magistral = [&host, memo](const QString& name) {
    // An empty selection result tells the run that the magistral item was not chosen, and nothing
    // is written to the memo.
    if (host.SelectMagistral(name).isEmpty()) return false;
    host.WriteMagistral(memo);
    return true;
  };
  // The therapy hooks are set only while a visit sheet is open. Otherwise they stay empty, and the
  // run has no therapy text to read or extend.
  if (openvisit::SheetOpen()) {
    h.therapyText = [] { return openvisit::TextOf(openvisit::Text::Therapy); };
    h.setTherapyText = [](const QString& text) { openvisit::SetText(openvisit::Text::Therapy, text); };
  }
  h.wait = [](const QString& text) {
    // An empty text hides the wait window; any other text shows it with that text.
    if (text.isEmpty()) uzenetdlg::HideWait();
    else uzenetdlg::ShowWait(text);
  };
  return h;
}

// The tab's batch: the run, then the list as it is after it (supplied-until dates recomputed,
// every row unticked with its usual packages and months).
void RunAllgyogyPrint(drugchoice::PermanentBatchHost& host) {
  // Copies stored under serial 0 would belong to no visit.
  const openvisit::DocumentDay day = openvisit::ForDocument();
  // Without a serial the user is warned and nothing is held or printed.
  if (!day.Serial()) {
    platform::ui::MessageBox(rpnyomtatdlg::kBadSerial, QStringLiteral("Hiba"), platform::ui::Icon::Warning,
                             platform::ui::Buttons::Ok);
    return;
  }
  host.HoldPermanentList(true);
  // The destructor releases the list when the function returns and also when an exception leaves
  // Run.
  struct Release {
    drugchoice::PermanentBatchHost& host;
    ~Release() { host.HoldPermanentList(false); }
  } release{host};
  const bool recordOnly = host.RecordOnly();
  // The memo lives on this stack frame, and the hooks capture its address. Run must therefore
  // finish before the function returns, which it does here.
  QTextEdit memo;
  SetUpItemBlock(&memo);
  allgyogyprint::Run(host.PermanentRows(), gyogyunit::InHand(), recordOnly, BatchVisit(day), FormHooks(host, &memo));
  host.PermanentBatchDone(recordOnly);
}

}  // namespace

void RegisterPermanentServices() {
  services::Register(servicekeys::action::kPermanentMedications, [] { ShowAllgyogyszDlg(); });
  // Drug selection calls this pointer for its batch.
  drugchoice::AllgyogyPrint = [](drugchoice::PermanentBatchHost& host) { RunAllgyogyPrint(host); };
}
