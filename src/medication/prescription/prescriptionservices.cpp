#include "medication/prescription/prescriptionservices.h"

#include "core/services.h"
#include "medication/prescription/rpnyomtatdlg.h"

void RegisterPrescriptionServices() {
  // The form comes right after the drug data module; it needs neither the period dialog nor the
  // wait window.
  auto before = services::CreateMedicationModules;
  services::CreateMedicationModules = [before] {
    if (before) before();
    CreateRpnyomtatDlg();
  };
}
