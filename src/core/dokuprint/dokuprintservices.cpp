#include "core/dokuprint/dokuprintservices.h"

#include "core/dokuprint/dokuprintdlg.h"
#include "core/servicekeys.h"
#include "core/services.h"

// Binds the documentation menu key to opening the documentation dialog.
void RegisterDokuprintServices() {
  services::Register(servicekeys::menu::DokuprintMenu, [] { ShowDokuprintDlg(); });
}
