/*
 * Registers two ways into the chart window: the menu entry always opens it with sex 1 (boys), the
 * percentile-charts action with the current patient's sex.
 */
#include "patients/percentiles/percentileservices.h"

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/percentiles/tablazatdlg.h"

void RegisterPercentileServices() {
  services::Register(servicekeys::menu::TablazatMenu, [] { ShowTablazatDlg(1); });
  services::Register(servicekeys::action::kPercentileCharts,
                     [] { ShowTablazatDlg(currentpatient::Get().CurrentPatientSex); });
}
