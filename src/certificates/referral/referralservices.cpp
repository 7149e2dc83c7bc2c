#include "certificates/referral/referralservices.h"

#include "certificates/referral/beutalodlg.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterReferralServices() {
  // The visit sheet's "Beutalás": referral, lab request or certificate of the open visit.
  services::Register(servicekeys::action::kReferral, [] { ShowBeutaloDlg(); });
}
