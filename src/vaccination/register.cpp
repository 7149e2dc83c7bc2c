/*
 * Calls the registration function of each of ten vaccination areas in turn, so each area fills its
 * own service slots. Only the recall and request registrations are shown here, and those two each
 * bind one menu key to a function that opens that area's dialog.
 */
#include "vaccination/register.h"

#include "vaccination/agegroups/agegroupservices.h"
#include "vaccination/card/cardservices.h"
#include "vaccination/influenza/influenzaservices.h"
#include "vaccination/notices/noticeservices.h"
#include "vaccination/nursery/nurseryservices.h"
#include "vaccination/rabies/rabiesservices.h"
#include "vaccination/recall/recallservices.h"
#include "vaccination/request/requestservices.h"
#include "vaccination/screening/screeningservices.h"
#include "vaccination/usage/usageservices.h"

void RegisterVaccinationServices() {
  RegisterCardServices();
  RegisterNurseryServices();
  RegisterRabiesServices();
  RegisterScreeningServices();
  RegisterAgeGroupServices();
  RegisterInfluenzaServices();
  RegisterRecallServices();
  RegisterRequestServices();
  RegisterNoticeServices();
  RegisterUsageServices();
}
