/*
 * Registers ShowNaptarDlg under the NaptarMenu service key so the core can open it.
 */
#include "patients/calendar/calendarservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/calendar/naptardlg.h"

void RegisterCalendarServices() { services::Register(servicekeys::menu::NaptarMenu, [] { ShowNaptarDlg(); }); }
