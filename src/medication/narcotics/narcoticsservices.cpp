#include "medication/narcotics/narcoticsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/narcotics/kabszerertdlg.h"
#include "medication/narcotics/kabszernyilvdlg.h"
#include "medication/narcotics/magidlg.h"

void RegisterNarcoticsServices() {
  services::Register(servicekeys::menu::MagiMenu, [] { ShowMagiDlg(); });
  // The main menu picks the patient first; the visit sheet's forms menu runs it for its patient.
  services::Register(servicekeys::menu::KabszerertMenu, [] { ShowKabszerertDlg(); });
  services::Register(servicekeys::menu::KabszernyilvMenu, [] { ShowKabszernyilvDlg(); });
}
