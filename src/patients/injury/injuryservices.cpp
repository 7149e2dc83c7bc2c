#include "patients/injury/injuryservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/injury/latleletdlg.h"

void RegisterInjuryServices() {
  // The main menu sets OpenedFromMainMenu around it; from the visit sheet it is prefilled.
  services::Register(servicekeys::menu::LatleletMenu, [] { ShowLatleletDlg(); });
}
