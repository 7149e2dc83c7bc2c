/*
 * Registers the menu action that opens the severe-disability form for the currently chosen
 * patient.
 */
#include "certificates/disability/disabilityservices.h"

#include "certificates/disability/frmsulyosfogy.h"
#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterDisabilityServices() {
  // The menu has the patient chosen first.
  services::Register(servicekeys::menu::IgAdoMenu,
                     [] { ShowfrmSulyosFogy(currentpatient::Get().CurrentPatientId); });
}
