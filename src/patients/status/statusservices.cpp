/*
 * Binds the child status action key to a callback that opens the status dialog.
 */
#include "patients/status/statusservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/status/statusdlg.h"

void RegisterStatusServices() { services::Register(servicekeys::action::kChildStatus, [] { ShowStatusDlg(); }); }
