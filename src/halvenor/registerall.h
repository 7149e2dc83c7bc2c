#pragma once
// Every library's services, registered as the program starts: the core's own first, then each
// subsystem's. The program's entry calls it, and so do the checks of the whole program.
#include "certificates/register.h"
#include "core/register.h"
#include "medication/register.h"
#include "patients/register.h"
#include "reports/register.h"
#include "sickpay/register.h"
#include "vaccination/register.h"

inline void RegisterAllServices() {
  RegisterCoreServices();
  RegisterPatientServices();
  RegisterMedicationServices();
  RegisterSickPayServices();
  RegisterCertificateServices();
  RegisterVaccinationServices();
  RegisterReportServices();
}
