#include "certificates/register.h"

#include "certificates/driving/drivingservices.h"
#include "certificates/referral/referralservices.h"

void RegisterCertificateServices() {
  RegisterReferralServices();
  RegisterDrivingServices();
}
