/*
 * Binds the two carriage-order menu keys to the functions that open the transport and ambulance
 * dialogs.
 */
#include "certificates/transport/transportservices.h"

#include "certificates/transport/betegszalldlg.h"
#include "certificates/transport/mentesifilldlg.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterTransportServices() {
  services::Register(servicekeys::menu::BetegszallMenu, [] { ShowBetegszallDlg(); });
  services::Register(servicekeys::menu::MentesiMenu, [] { ShowMentesiFillDlg(); });
}
