#include "patients/register.h"

#include <QDate>

#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/score/frmscore.h"
#include "patients/score/scorechart.h"
#include "patients/templates/frmsablonval.h"
#include "patients/visit/amblapdlg.h"

void RegisterPatientServices() {
  services::ShowBetegvalDlg = [](merkunit::TPickerAction action) { return ShowBetegvalDlg(action); };
  using namespace servicekeys;
  services::Register(dialog::kComplaintTemplates, [] { ShowfrmSablonVal(QStringLiteral("p")); });
  services::Register(dialog::kStatusTemplates, [] { ShowfrmSablonVal(QStringLiteral("s")); });
  services::Register(dialog::kTherapyTemplates, [] { ShowfrmSablonVal(QStringLiteral("t")); });
  services::Register(dialog::kAmbulantSheetQuestion, [] { ShowAmblapDlg(); });
  services::Register(dialog::kScoreChart, [] {
    const QDate birth = QDate::fromString(merkunit::CurrentPatientBirthDate, QStringLiteral("yyyy.MM.dd"));
    ShowfrmScore(merkunit::CurrentPatientSex, scorechart::AgeInYears(birth, QDate::currentDate()));
  });
}
