#include "medication/kgy/kgyservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/kgy/kgydlg.h"
#include "medication/kgy/kgysokdlg.h"

void RegisterKgyServices() {
  // The menu runs the patient picker before the application.
  services::Register(servicekeys::menu::KgyigenylesMenu, [] { ShowKgyDlg(); });
  services::Register(servicekeys::menu::KgysokMenu, [] { ShowKgysokDlg(); });
}
