/*
 * Binds the visit sheet's care-programme action and the "Gondozottak" menu key to the functions
 * that show their dialogs.
 */
#include "sickpay/care/careservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/care/gondlistdlg.h"
#include "sickpay/care/gondozasokdlg.h"

void RegisterCareServices() {
  services::Register(servicekeys::action::kCarePrograms, [] { ShowGondozasokDlg(); });
  services::Register(servicekeys::menu::GondlistMenu, [] { ShowGondlistDlg(); });
}
