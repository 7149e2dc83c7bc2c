#include "patients/register.h"

#include "core/services.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/visit/visitservices.h"

void RegisterPatientServices() {
  services::ShowBetegvalDlg = [](merkunit::TPickerAction action) { return ShowBetegvalDlg(action); };
  RegisterVisitServices();
}
