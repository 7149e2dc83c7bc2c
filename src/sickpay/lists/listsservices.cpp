/*
 * Registers the two sick-pay list dialogs under their menu service keys; running a key opens its
 * dialog.
 */
#include "sickpay/lists/listsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/lists/statkkeptelendlg.h"
#include "sickpay/lists/tappenzesekdlg.h"

void RegisterSickPayListServices() {
  services::Register(servicekeys::menu::TappenzesekMenu, [] { ShowTappenzesekDlg(); });
  services::Register(servicekeys::menu::TPstatMenu, [] { ShowStatKkeptelenDlg(); });
}
