/*
 * Binds each of the three statistics menu keys to the function that shows its dialog, so that
 * choosing a menu entry opens the matching dialog through the services registry.
 */
#include "reports/statistics/statisticsservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "reports/statistics/bet_statdlg.h"
#include "reports/statistics/rendstatdlg.h"
#include "reports/statistics/statforgdlg.h"

void RegisterStatisticsServices() {
  services::Register(servicekeys::menu::ForgstatMenu, [] { ShowStatforgDlg(); });
  services::Register(servicekeys::menu::RendstatMenu, [] { ShowRendStatDlg(); });
  services::Register(servicekeys::menu::BetegsegStatMenu, [] { Showbet_statDlg(); });
}
