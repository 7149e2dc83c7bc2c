#include "vaccination/register.h"

#include "vaccination/card/cardservices.h"

void RegisterVaccinationServices() { RegisterCardServices(); }
