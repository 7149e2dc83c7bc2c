#include "certificates/register.h"

#include "certificates/referral/referralservices.h"

void RegisterCertificateServices() { RegisterReferralServices(); }
