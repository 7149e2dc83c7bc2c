/*
 * Puts the TAJ look-up window behind its menu key in the core's service registry.
 */
#include "patients/lookup/lookupservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/lookup/tajkeresesdlg.h"

void RegisterLookupServices() {
  services::Register(servicekeys::menu::TajkeresesMenu, [] { ShowTajkeresesDlg(); });
}
