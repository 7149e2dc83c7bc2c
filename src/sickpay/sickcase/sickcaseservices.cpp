/*
 * Binds the visit sheet's sick-pay action key to opening the case dialog through ShowTappenzDlg.
 */
#include "sickpay/sickcase/sickcaseservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "sickpay/sickcase/tappenzdlg.h"

void RegisterSickCaseServices() { services::Register(servicekeys::action::kSickPay, [] { ShowTappenzDlg(); }); }
