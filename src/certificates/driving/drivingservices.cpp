#include "certificates/driving/drivingservices.h"

#include "certificates/driving/elvegzettjogsikdlg.h"
#include "certificates/driving/jogsikdlg.h"
#include "certificates/driving/lejartjogsidlg.h"
#include "core/servicekeys.h"
#include "core/services.h"

// Binds the fitness dialog to the visit sheet's action key and the two list dialogs to their menu
// keys; each entry is a lambda that opens its dialog.
void RegisterDrivingServices() {
  services::Register(servicekeys::action::kDrivingFitness, [] { ShowJogsikDlg(); });
  services::Register(servicekeys::menu::LejartjogsikMenu, [] { ShowLejartJogsiDlg(); });
  services::Register(servicekeys::menu::ElvJogsikMenu, [] { ShowElvegzettJogsikDlg(); });
}
