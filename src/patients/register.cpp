#include "patients/register.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/enrolment/bejelentdlg.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/visit/visitservices.h"

void RegisterPatientServices() {
  services::ShowBetegvalDlg = [](merkunit::TPickerAction action) { return ShowBetegvalDlg(action); };
  RegisterVisitServices();
  // Enrolment and ambulant recording: new from the menu, the current patient's master data
  // from the loop, the master-data menu item and the visit sheet.
  services::Register(servicekeys::menu::Bejelentkezs1, [] { ShowBejelentDlg(QStringLiteral("új")); });
  services::Register(servicekeys::menu::Ambulnsfelvtel1, [] { ShowAmbfelvDlg(QStringLiteral("új")); });
  services::Register(servicekeys::action::kMasterData, [] { ShowBejelentDlg(QStringLiteral("régi")); });
  services::Register(servicekeys::action::kMasterDataAmbulant, [] { ShowAmbfelvDlg(QStringLiteral("régi")); });
}
