#include "sickpay/register.h"

#include "sickpay/care/careservices.h"
#include "sickpay/forms/formsservices.h"
#include "sickpay/lists/listsservices.h"
#include "sickpay/log/logservices.h"
#include "sickpay/nursing/nursingservices.h"
#include "sickpay/sickcase/sickcaseservices.h"
#include "sickpay/weekly/weeklyservices.h"

// Calls the seven families' registration routines in turn, from sick cases to the weekly lists. A
// new family needs its call here and its include above.
void RegisterSickPayServices() {
  RegisterSickCaseServices();
  RegisterCareServices();
  RegisterSickPayFormServices();
  RegisterSickPayLogServices();
  RegisterSickPayListServices();
  RegisterNursingServices();
  RegisterSickPayWeeklyServices();
}
