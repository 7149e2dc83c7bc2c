#include "vaccination/register.h"

#include "vaccination/card/cardservices.h"
#include "vaccination/nursery/nurseryservices.h"
#include "vaccination/rabies/rabiesservices.h"

void RegisterVaccinationServices() {
  RegisterCardServices();
  RegisterNurseryServices();
  RegisterRabiesServices();
}
