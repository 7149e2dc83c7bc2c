/*
 * Registers the trip log under the core's trip-menu service key, so choosing that menu item runs
 * ShowUtakDlg.
 */
#include "patients/trips/tripsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/trips/utakdlg.h"

void RegisterTripsServices() { services::Register(servicekeys::menu::UtakMenu, [] { ShowUtakDlg(); }); }
