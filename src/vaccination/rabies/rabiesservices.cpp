/*
 * Binds the three rabies menu keys to the functions that open the protocol dialog, the
 * veterinarian notice form and the vaccination report form.
 */
#include "vaccination/rabies/rabiesservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/rabies/frmlyssaallatorvos.h"
#include "vaccination/rabies/frmlyssaoltasjel.h"
#include "vaccination/rabies/lyssajegyzodlg.h"

void RegisterRabiesServices() {
  using namespace servicekeys;
  services::Register(menu::JegyzokonyvMenu, [] { ShowLyssaJegyzoDlg(); });
  services::Register(menu::AllatorvosiMenu, [] { ShowfrmLyssaAllatorvos(); });
  services::Register(menu::LyysaoltMenu, [] { ShowfrmLyssaOltasJel(); });
}
