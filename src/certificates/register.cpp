/*
 * Fills the service registry by calling each family's registration routine in turn: referrals,
 * templates, transport, driving, firearms, disability, five-year and expert examinations. Each
 * routine registers only its own family's entry routines.
 */
#include "certificates/register.h"

#include "certificates/disability/disabilityservices.h"
#include "certificates/driving/drivingservices.h"
#include "certificates/firearms/firearmsservices.h"
#include "certificates/fiveyear/fiveyearservices.h"
#include "certificates/expert/expertservices.h"
#include "certificates/referral/referralservices.h"
#include "certificates/templates/templatesservices.h"
#include "certificates/transport/transportservices.h"

void RegisterCertificateServices() {
  RegisterReferralServices();
  RegisterTemplateServices();
  RegisterTransportServices();
  RegisterDrivingServices();
  RegisterFirearmsServices();
  RegisterDisabilityServices();
  RegisterFiveYearServices();
  RegisterExpertServices();
}
