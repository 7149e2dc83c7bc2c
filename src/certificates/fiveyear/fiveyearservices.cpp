#include "certificates/fiveyear/fiveyearservices.h"

#include "certificates/fiveyear/oteveslapdlg.h"
#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterFiveYearServices() {
  services::Register(servicekeys::dialog::kFiveYearSheet,
                     [] { ShowOteveslapDlg(currentpatient::Get().CurrentPatientId); });
}
