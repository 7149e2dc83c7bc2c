/*
 * Binds the vaccine request menu key to a call that opens the request dialog.
 */
#include "vaccination/request/requestservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/request/olt_igenydlg.h"

void RegisterRequestServices() { services::Register(servicekeys::menu::OltigenyMenu, [] { ShowOlt_igenyDlg(); }); }
