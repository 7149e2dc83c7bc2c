/*
 * Binds the firearms action key to opening the examination list.
 */
#include "certificates/firearms/firearmsservices.h"

#include "certificates/firearms/frmosszeslofegyver.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterFirearmsServices() {
  services::Register(servicekeys::action::kFirearmsFitness, [] { ShowfrmOsszesLofegyver(); });
}
