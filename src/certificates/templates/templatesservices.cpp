/*
 * Binds the two template menu keys to the functions that open their windows. It also binds the
 * earlier-certificates dialog key to a function that takes the chosen day.
 */
#include "certificates/templates/templatesservices.h"

#include "certificates/templates/beutsablondlg.h"
#include "certificates/templates/igazolsablondlg.h"
#include "certificates/templates/korabbiigazolasdlg.h"
#include "core/servicekeys.h"
#include "core/services.h"

// Each registration stores a lambda, so the windows are created only when their key is invoked.
void RegisterTemplateServices() {
  services::Register(servicekeys::menu::BeutsablonMenu, [] { ShowBeutSablonDlg(); });
  services::Register(servicekeys::menu::IgazolSablonMenu, [] { ShowIgazolSablonDlg(); });
  // The previous-visits window: everything issued on the chosen visit's day, to read.
  services::RegisterWith<QDate>(servicekeys::dialog::kEarlierCertificates,
                                [](const QDate& day) { ShowKorabbiIgazolasDlg(day); });
}
