/*
 * Binds the core's IktatoMenu service key to a call of ShowIktatoDlg, and nothing more.
 */
#include "patients/postregister/postregisterservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/postregister/iktatodlg.h"

void RegisterPostRegisterServices() {
  services::Register(servicekeys::menu::IktatoMenu, [] { ShowIktatoDlg(); });
}
