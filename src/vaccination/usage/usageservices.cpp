/*
 * Adds two menu entries to the service registry: OltasosszMenu opens the usage summary with no
 * arguments, and IngyenfluMenu takes a Period and opens the free-vaccination dialog for that
 * period.
 */
#include "vaccination/usage/usageservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/usage/influlistdlg.h"
#include "vaccination/usage/oltasosszdlg.h"

void RegisterUsageServices() {
  services::Register(servicekeys::menu::OltasosszMenu, [] { ShowOltasosszDlg(); });
  services::RegisterWith<pickers::Period>(servicekeys::menu::IngyenfluMenu,
                                         [](const pickers::Period& period) { ShowInflulistDlg(period); });
}
