#include "patients/previous/previousservices.h"

#include <QDate>

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/previous/elozmenydlg.h"
#include "patients/previous/naplodlg.h"
#include "patients/visit/openvisit.h"

void RegisterPreviousServices() {
  using namespace servicekeys;
  // From an open visit sheet its own day is left out of the list (the visit on screen is not a
  // previous one); from the loop and the menu every visit is listed.
  services::Register(action::kPreviousVisits, [] {
    ShowElozmenyDlg(openvisit::SheetOpen() ? openvisit::Current().date : QDate(), QDate());
  });
  services::RegisterWith<pickers::Period>(
      menu::ForgnaploMenu, [](const pickers::Period& period) { ShowNaploDlg(visitjournal::Kind::Full, period); });
  services::RegisterWith<pickers::Period>(
      menu::AmbnaploMenu, [](const pickers::Period& period) { ShowNaploDlg(visitjournal::Kind::Ambulant, period); });
}
