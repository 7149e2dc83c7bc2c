#include "patients/departure/departureservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/departure/kijelentdlg.h"
#include "patients/departure/kijelentkezettekdlg.h"

void RegisterDepartureServices() {
  // The menu runs the first after the patient picker and sets BrowsingDepartedPatients around
  // the second.
  services::Register(servicekeys::menu::Kijelentkezs1, [] { ShowKijelentDlg(); });
  services::Register(servicekeys::menu::KijelentkezettekMenu, [] { ShowKijelentkezettekDlg(); });
}
