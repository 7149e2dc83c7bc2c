/*
 * Registers mainmenu::kActionVisit to open the visit sheet with merkunit's current patient
 * eligibility.
 */
#include "patients/visitservices.h"

#include "core/mainmenu.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "patients/rendelesdlg.h"

void RegisterVisitServices() {
  services::Register(mainmenu::kActionVisit, [] { ShowRendelesDlg(merkunit::CurrentPatientEligibility); });
}
