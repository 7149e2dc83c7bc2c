#include "medication/prescription/prescriptionservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/gyogyunit.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxprint.h"
#include "medication/selection/drugchoice.h"
#include "medication/selection/gyogyvaldlg.h"

void RegisterPrescriptionServices() {
  // The form comes right after the drug data module; it needs neither the period dialog nor the
  // wait window.
  auto before = services::CreateMedicationModules;
  services::CreateMedicationModules = [before] {
    if (before) before();
    CreateRpnyomtatDlg();
  };
  // Drug selection's "prescribe" path opens the form for the item chosen on the active tab.
  drugchoice::ShowRpnyomtatDlg = [] {
    if (const auto item = OpenSelectionItem()) PrescribeChosenItem(*item);
  };
  // The visit sheet's "Recept": drug selection prescribing for the current patient.
  services::Register(servicekeys::action::kPrescription, [] { ShowGyogyvalDlg(); });
  // "Biankó recept": drug selection for a blank prescription without a patient; the mode ends
  // with the dialog, however it ends.
  services::Register(servicekeys::menu::BiankoMenu, [] {
    gyogyunit::BlankPrescription = true;
    struct EndBlank {
      ~EndBlank() { gyogyunit::BlankPrescription = false; }
    } endBlank;
    ShowGyogyvalDlg();
  });
  // The print settings dialog's test page on the real blank.
  services::RegisterWith<printsettings::TPrintSettings>(
      servicekeys::routine::TestPrintRecept, [](const printsettings::TPrintSettings& values) { rxprint::PrintTestRecept(values); });
}
