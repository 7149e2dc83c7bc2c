/*
 * Registers the findings action, which opens the findings dialog through ShowLeletDlg(false).
 */
#include "patients/findings/findingsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/findings/leletdlg.h"

void RegisterFindingsServices() {
  services::Register(servicekeys::action::kFindings, [] { ShowLeletDlg(false); });
}
