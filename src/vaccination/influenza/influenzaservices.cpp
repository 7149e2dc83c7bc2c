/*
 * Adds the influenza surveillance dialog to the menu services.
 */
#include "vaccination/influenza/influenzaservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/influenza/influjelentdlg.h"

void RegisterInfluenzaServices() {
  services::Register(servicekeys::menu::Influenzafigyelszolglat1, [] { ShowInflujelentDlg(); });
}
