/*
 * Binds the patient-list and full-TAJ report menu keys to the functions that open their dialogs.
 */
#include "patients/lists/listservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/lists/beteglistadlg.h"
#include "patients/lists/ttajjeldlg.h"

void RegisterListServices() {
  services::Register(servicekeys::menu::BeteglistaMenu, [] { ShowBeteglistaDlg(); });
  services::Register(servicekeys::menu::TtajjelMenu, [] { ShowTtajjelDlg(); });
}
