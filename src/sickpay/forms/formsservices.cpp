/*
 * Registers the two certificate test prints under their service keys, so the print settings dialog
 * can call them with its current settings. The lambdas drop the print results.
 */
#include "sickpay/forms/formsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/forms/certificateprint.h"

void RegisterSickPayFormServices() {
  services::RegisterWith<printsettings::TPrintSettings>(
      servicekeys::routine::TestPrintTPpapir, [](const printsettings::TPrintSettings& values) { certificateprint::PrintTestLarge(values); });
  services::RegisterWith<printsettings::TPrintSettings>(
      servicekeys::routine::TestPrintTPKicsi, [](const printsettings::TPrintSettings& values) { certificateprint::PrintTestSmall(values); });
}
