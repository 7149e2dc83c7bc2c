/*
 * Registers the three lab dialogs with the service registry under their menu and dialog keys, so
 * callers can open them without including these headers.
 */
#include "patients/lab/labservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/lab/adatadlg.h"
#include "patients/lab/gpcimportdlg.h"
#include "patients/lab/laborbeviteldlg.h"

void RegisterLabServices() {
  services::Register(servicekeys::menu::GPCMenu, [] { ShowGPCImportDlg(); });
  services::Register(servicekeys::dialog::kLabEntry, [] { ShowLaborbevitelDlg(); });
  services::Register(servicekeys::dialog::kLabImport, [] { ShowAdataDlg(); });
}
