#include "vaccination/card/cardservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/visit/openvisit.h"
#include "vaccination/card/oltasokdlg.h"

void RegisterCardServices() {
  // Opened from the visit sheet, an e-mailed notice is noted in the visit and a dose of the
  // sheet's days needs no report warning.
  services::Register(servicekeys::action::kVaccinations,
                     [] { ShowOltasokDlg(openvisit::SheetOpen() ? merkunit::fromRendel : merkunit::fromFomenu); });
}
