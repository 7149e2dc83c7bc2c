/*
 * Puts the master-card selection dialog behind the core's master-card action key.
 */
#include "patients/mastercard/mastercardservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/mastercard/torzskarvaldlg.h"

void RegisterMasterCardServices() {
  services::Register(servicekeys::action::kMasterCard, [] { ShowTorzskarvalDlg(); });
}
