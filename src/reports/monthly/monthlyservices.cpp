/*
 * Binds the main menu's monthly-report entry to opening the monthly reports dialog.
 */
#include "reports/monthly/monthlyservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "reports/monthly/havijelentdlg.h"

void RegisterMonthlyServices() { services::Register(servicekeys::menu::HavijelentesMenu, [] { ShowHavijelentDlg(); }); }
