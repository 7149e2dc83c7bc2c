/*
 * Binds the age-group statistics menu entry to opening the dialog that shows them.
 */
#include "vaccination/agegroups/agegroupservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/agegroups/korcsopdlg.h"

void RegisterAgeGroupServices() { services::Register(servicekeys::menu::Bejel_korcsopMenu, [] { ShowKorcsopDlg(); }); }
