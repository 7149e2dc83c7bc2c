/*
 * Registers the five-year sheet dialog under its service key. The status dialog can then open it
 * for the current patient, passing the examination row and the two percentiles it shows.
 */
#include "certificates/fiveyear/fiveyearservices.h"

#include "certificates/fiveyear/oteveslapdlg.h"
#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/status/statuscurrent.h"

void RegisterFiveYearServices() {
  services::Register(servicekeys::dialog::kFiveYearSheet,
                     [] {
                       // Opened from the status dialog: a first sheet starts from its examination.
                       const statuscurrent::Shown shown = statuscurrent::Get();
                       ShowOteveslapDlg(currentpatient::Get().CurrentPatientId,
                                        {shown.row, shown.weightPercentile, shown.heightPercentile});
                     });
}
