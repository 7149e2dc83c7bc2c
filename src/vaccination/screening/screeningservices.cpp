/*
 * Registers the adult screening dialog as the handler of the screening action key.
 */
#include "vaccination/screening/screeningservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/screening/szuresdlg.h"

void RegisterScreeningServices() { services::Register(servicekeys::action::kScreening, [] { ShowSzuresDlg(); }); }
