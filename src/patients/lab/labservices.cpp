#include "patients/lab/labservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/lab/gpcimportdlg.h"

void RegisterLabServices() { services::Register(servicekeys::menu::GPCMenu, [] { ShowGPCImportDlg(); }); }
