#include "sickpay/forms/formsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/forms/certificateprint.h"

void RegisterSickPayFormServices() {
  services::Register(servicekeys::routine::TestPrintTPpapir, [] { certificateprint::PrintTestLarge(); });
  services::Register(servicekeys::routine::TestPrintTPKicsi, [] { certificateprint::PrintTestSmall(); });
}
