/*
 * Wires the patients module into the shared service registry. It assigns the patient picker hook
 * and calls each feature's own registration function. It then registers keys for enrolment,
 * ambulant recording, the complaint, status and therapy template pickers, and the SCORE chart.
 * Each registration passes a lambda that opens its dialog only when the key is run, so nothing
 * here reads the current patient at registration time.
 */
#include "patients/register.h"

#include <QDate>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/departure/departureservices.h"
#include "patients/eligibility/eligibilityservices.h"
#include "patients/trips/tripsservices.h"
#include "patients/calendar/calendarservices.h"
#include "patients/cardlists/cardlistservices.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/injury/injuryservices.h"
#include "patients/enrolment/bejelentdlg.h"
#include "patients/lists/listservices.h"
#include "patients/lookup/lookupservices.h"
#include "patients/anamnesis/anamnesisservices.h"
#include "patients/mastercard/mastercardservices.h"
#include "patients/findings/findingsservices.h"
#include "patients/lab/labservices.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/postregister/postregisterservices.h"
#include "patients/previous/previousservices.h"
#include "patients/percentiles/percentileservices.h"
#include "patients/status/statusservices.h"
#include "patients/visit/visitservices.h"
#include "patients/score/frmscore.h"
#include "patients/score/scorechart.h"
#include "patients/templates/frmsablonval.h"
#include "patients/visit/amblapdlg.h"

void RegisterPatientServices() {
  // The picker is a direct assignment to a hook, unlike the keyed registrations below.
  services::ShowBetegvalDlg = [](merkunit::TPickerAction action) { return ShowBetegvalDlg(action); };
  RegisterVisitServices();
  RegisterDepartureServices();
  RegisterInjuryServices();
  RegisterListServices();
  RegisterCalendarServices();
  RegisterMasterCardServices();
  RegisterAnamnesisServices();
  RegisterFindingsServices();
  RegisterLabServices();
  RegisterPreviousServices();
  RegisterEligibilityServices();
  RegisterTripsServices();
  RegisterStatusServices();
  RegisterPercentileServices();
  RegisterCardListServices();
  RegisterLookupServices();
  RegisterPostRegisterServices();
  // Enrolment and ambulant recording: new from the menu, the current patient's master data
  // from the loop, the master-data menu item and the visit sheet.
  services::Register(servicekeys::menu::Bejelentkezs1, [] { ShowBejelentDlg(QStringLiteral("új")); });
  services::Register(servicekeys::menu::Ambulnsfelvtel1, [] { ShowAmbfelvDlg(QStringLiteral("új")); });
  services::Register(servicekeys::action::kMasterData, [] { ShowBejelentDlg(QStringLiteral("régi")); });
  services::Register(servicekeys::action::kMasterDataAmbulant, [] { ShowAmbfelvDlg(QStringLiteral("régi")); });
  using namespace servicekeys;
  // The letters p, s and t make the same template picker offer complaint, status or therapy
  // templates.
  services::Register(action::kComplaintTemplates, [] { ShowfrmSablonVal(QStringLiteral("p")); });
  services::Register(action::kStatusTemplates, [] { ShowfrmSablonVal(QStringLiteral("s")); });
  services::Register(action::kTherapyTemplates, [] { ShowfrmSablonVal(QStringLiteral("t")); });
  services::Register(dialog::kScoreChart, [] {
    // The patient is read when the chart is opened, not at registration. AgeInYears rounds, so
    // someone 53 years and 7 months old is passed as 54.
    const QDate birth = currentpatient::Get().CurrentPatientBirthDate;
    ShowfrmScore(currentpatient::Get().CurrentPatientSex, scorechart::AgeInYears(birth, QDate::currentDate()));
  });
}
