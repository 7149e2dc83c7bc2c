#include "sickpay/register.h"

#include "sickpay/sickcase/sickcaseservices.h"

void RegisterSickPayServices() {
  RegisterSickCaseServices();
}
