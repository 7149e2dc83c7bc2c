#pragma once
// Every library's services, registered as the program registers them at start
// (src/halvenor/main.cpp), for the checks of the whole program's menu and keys.
#include "certificates/register.h"
#include "core/register.h"
#include "core/services.h"
#include "medication/register.h"
#include "patients/register.h"
#include "reports/register.h"
#include "sickpay/register.h"
#include "vaccination/register.h"

namespace testsupport {

inline void RegisterEveryLibrary() {
  services::Handlers().clear();
  RegisterCoreServices();
  RegisterPatientServices();
  RegisterMedicationServices();
  RegisterSickPayServices();
  RegisterCertificateServices();
  RegisterVaccinationServices();
  RegisterReportServices();
}

// Takes them away again, so that a later test starts without them.
inline void ForgetEveryLibrary() {
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
}

}  // namespace testsupport
