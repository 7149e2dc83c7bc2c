/*
 * Binds the sick-pay report's menu entry to opening its dialog.
 */
#include "sickpay/weekly/weeklyservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/weekly/tappjeldlg.h"

void RegisterSickPayWeeklyServices() { services::Register(servicekeys::menu::TPjelentesMenu, [] { ShowTappjelDlg(); }); }
