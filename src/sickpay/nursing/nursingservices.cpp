#include "sickpay/nursing/nursingservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/nursing/apjeldlg.h"
#include "sickpay/nursing/apoltakdlg.h"

// Wires three service keys to the nursing dialogs: the nursed-patients action and the
// documentation menu both open the patient dialog, and the report menu opens the report dialog.
void RegisterNursingServices() {
  services::Register(servicekeys::action::kNursedPatients, [] { ShowApoltakDlg(); });
  services::Register(servicekeys::menu::ApdokuMenu, [] { ShowApoltakDlg(); });
  services::Register(servicekeys::menu::ApoljelentMenu, [] { ShowApjelDlg(); });
}
