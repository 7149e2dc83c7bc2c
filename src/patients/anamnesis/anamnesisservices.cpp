/*
 * Binds the core's anamnesis action key to opening the anamnesis dialog.
 */
#include "patients/anamnesis/anamnesisservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/anamnesis/anamndlg.h"

void RegisterAnamnesisServices() {
  services::Register(servicekeys::action::kAnamnesis, [] { ShowAnamnDlg(); });
}
