/*
 * Registers the visit action under servicekeys::action::kVisit, opening the visit sheet with the
 * current patient's eligibility.
 */
#include "patients/visit/visitservices.h"

#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "patients/visit/rendelesdlg.h"

void RegisterVisitServices() {
  services::Register(servicekeys::action::kVisit,
                     [] { ShowRendelesDlg(currentpatient::Get().CurrentPatientEligibility); });
}
