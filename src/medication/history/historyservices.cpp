#include "medication/history/historyservices.h"

#include "core/services.h"
#include "core/servicekeys.h"
#include "medication/history/irtgyszdlg.h"
#include "medication/history/irtgyszlistadlg.h"

void RegisterHistoryServices() {
  // The loop and the menu item set OpenedFromMainMenu around the call themselves.
  services::Register(servicekeys::action::kPrescribedDrugs, [] { ShowIrtgyszDlg(); });
  services::Register(servicekeys::menu::GyogyszerrendMenu, [] { ShowIrtgyszlistaDlg(); });
}
