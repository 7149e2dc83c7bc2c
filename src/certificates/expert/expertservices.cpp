#include "certificates/expert/expertservices.h"

#include "certificates/expert/frmooszi.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterExpertServices() {
  // The menu runs the patient picker first.
  services::Register(servicekeys::menu::OrsziMenu, [] { ShowfrmOOSZI(); });
}
