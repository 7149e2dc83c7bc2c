/*
 * Binds the nursery status sheet dialog to its main-menu service key.
 */
#include "vaccination/nursery/nurseryservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/nursery/bolcsodesdlg.h"

void RegisterNurseryServices() { services::Register(servicekeys::menu::BolcsodesMenu, [] { ShowBolcsodesDlg(); }); }
