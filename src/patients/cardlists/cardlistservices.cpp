/*
 * Binds the menu key TorzskarhianyMneu to opening the missing and due master-card list dialog.
 */
#include "patients/cardlists/cardlistservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/cardlists/torzskarhianydlg.h"

void RegisterCardListServices() {
  services::Register(servicekeys::menu::TorzskarhianyMneu, [] { ShowTorzskarhianyDlg(); });
}
