/*
 * Hooks the sick-pay log dialog onto the main menu's service key.
 */
#include "sickpay/log/logservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/log/tpnaplodlg.h"

void RegisterSickPayLogServices() { services::Register(servicekeys::menu::TPnaploMenu, [] { ShowTpnaploDlg(); }); }
