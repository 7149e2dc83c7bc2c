/*
 * Hooks the statistics office's questionnaire form into the main menu's service slot.
 */
#include "reports/osap/osapservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "reports/osap/formosap1021.h"

void RegisterOsapServices() { services::Register(servicekeys::menu::KshMenu, [] { ShowFormOSAP1021(); }); }
