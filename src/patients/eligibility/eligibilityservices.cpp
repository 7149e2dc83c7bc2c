/*
 * Binds the show functions of the two eligibility windows to their menu keys, so the core's menu
 * opens them through the service registry.
 */
#include "patients/eligibility/eligibilityservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/eligibility/ojotecsoportosdlg.h"
#include "patients/eligibility/ojotenaplodlg.h"

void RegisterEligibilityServices() {
  using namespace servicekeys;
  services::Register(menu::OjotecsopMenu, [] { ShowOjoteCsoportosDlg(); });
  services::Register(menu::OjotenaploMenu, [] { ShowOjotenaploDlg(); });
}
