#pragma once
// The names under which units register the entry routines that the core runs (see services.h).
// Every call site names a service through these constants, never through a literal, so a
// misspelt name fails to compile instead of leaving a menu item silently disabled.
#include <QString>
#include <QStringList>

#define HALVENOR_SERVICE_KEY(name) inline const QString name = QStringLiteral(#name);

namespace servicekeys {

// Main-menu items, each named as its menu component. Whoever builds the dialog behind an item
// registers its opener under the item's name.
namespace menu {
HALVENOR_SERVICE_KEY(Bejelentkezs1)
HALVENOR_SERVICE_KEY(Kijelentkezs1)
HALVENOR_SERVICE_KEY(Ambulnsfelvtel1)
HALVENOR_SERVICE_KEY(PraxisadatokMenu)
HALVENOR_SERVICE_KEY(PraxisvaltMenu)
HALVENOR_SERVICE_KEY(KilepesMenu)
HALVENOR_SERVICE_KEY(RendelesMenu)
HALVENOR_SERVICE_KEY(ElozoekMenu)
HALVENOR_SERVICE_KEY(TorzsadatMenu)
HALVENOR_SERVICE_KEY(AnamnMenu)
HALVENOR_SERVICE_KEY(TorzskartonMenu)
HALVENOR_SERVICE_KEY(AllgyMenu)
HALVENOR_SERVICE_KEY(IrtgyszMenu)
HALVENOR_SERVICE_KEY(LeletekMenu)
HALVENOR_SERVICE_KEY(OltasMenu)
HALVENOR_SERVICE_KEY(EletutMenu)
HALVENOR_SERVICE_KEY(BetegszallMenu)
HALVENOR_SERVICE_KEY(MentesiMenu)
HALVENOR_SERVICE_KEY(OrsziMenu)
HALVENOR_SERVICE_KEY(KgyigenylesMenu)
HALVENOR_SERVICE_KEY(LatleletMenu)
HALVENOR_SERVICE_KEY(BolcsodesMenu)
HALVENOR_SERVICE_KEY(KabszerertMenu)
HALVENOR_SERVICE_KEY(AdatkezNyilatkDlgMenu)
HALVENOR_SERVICE_KEY(IgAdoMenu)
HALVENOR_SERVICE_KEY(DokuprintMenu)
HALVENOR_SERVICE_KEY(OltasprintMenu)
HALVENOR_SERVICE_KEY(TeendoMenu)
HALVENOR_SERVICE_KEY(LyssainfoMenu)
HALVENOR_SERVICE_KEY(JegyzokonyvMenu)
HALVENOR_SERVICE_KEY(AllatorvosiMenu)
HALVENOR_SERVICE_KEY(LyysaoltMenu)
HALVENOR_SERVICE_KEY(OlttagadMenu)
HALVENOR_SERVICE_KEY(NoOjoteMenu)
HALVENOR_SERVICE_KEY(BeteglistaMenu)
HALVENOR_SERVICE_KEY(ForgnaploMenu)
HALVENOR_SERVICE_KEY(AmbnaploMenu)
HALVENOR_SERVICE_KEY(TPnaploMenu)
HALVENOR_SERVICE_KEY(TappenzesekMenu)
HALVENOR_SERVICE_KEY(GondlistMenu)
HALVENOR_SERVICE_KEY(KgysokMenu)
HALVENOR_SERVICE_KEY(TorzskarhianyMneu)
HALVENOR_SERVICE_KEY(GyogyszerrendMenu)
HALVENOR_SERVICE_KEY(KabszernyilvMenu)
HALVENOR_SERVICE_KEY(OltandokMenu)
HALVENOR_SERVICE_KEY(IngyenfluMenu)
HALVENOR_SERVICE_KEY(LejartjogsikMenu)
HALVENOR_SERVICE_KEY(ElvJogsikMenu)
HALVENOR_SERVICE_KEY(KijelentkezettekMenu)
HALVENOR_SERVICE_KEY(OltigenyMenu)
HALVENOR_SERVICE_KEY(OltasosszMenu)
HALVENOR_SERVICE_KEY(TPjelentesMenu)
HALVENOR_SERVICE_KEY(HavijelentesMenu)
HALVENOR_SERVICE_KEY(EjelentMenu)
HALVENOR_SERVICE_KEY(TtajjelMenu)
HALVENOR_SERVICE_KEY(Bejel_korcsopMenu)
HALVENOR_SERVICE_KEY(RendstatMenu)
HALVENOR_SERVICE_KEY(ForgstatMenu)
HALVENOR_SERVICE_KEY(BetegsegStatMenu)
HALVENOR_SERVICE_KEY(KshMenu)
HALVENOR_SERVICE_KEY(TPstatMenu)
HALVENOR_SERVICE_KEY(Influenzafigyelszolglat1)
HALVENOR_SERVICE_KEY(Alapbelltsok1)
HALVENOR_SERVICE_KEY(BeallitprintMenu)
HALVENOR_SERVICE_KEY(MagiMenu)
HALVENOR_SERVICE_KEY(SablonMenu)
HALVENOR_SERVICE_KEY(BeutsablonMenu)
HALVENOR_SERVICE_KEY(IgazolSablonMenu)
HALVENOR_SERVICE_KEY(NaptarMenu)
HALVENOR_SERVICE_KEY(BiankoMenu)
HALVENOR_SERVICE_KEY(TajkeresesMenu)
HALVENOR_SERVICE_KEY(IktatoMenu)
HALVENOR_SERVICE_KEY(GPCMenu)
HALVENOR_SERVICE_KEY(OjotecsopMenu)
HALVENOR_SERVICE_KEY(OjotenaploMenu)
HALVENOR_SERVICE_KEY(JogszabalyMenu)
HALVENOR_SERVICE_KEY(ProtokollMenu)
HALVENOR_SERVICE_KEY(TablazatMenu)
HALVENOR_SERVICE_KEY(UtakMenu)
HALVENOR_SERVICE_KEY(MentesMenu)
HALVENOR_SERVICE_KEY(VisszatoltMenu)
HALVENOR_SERVICE_KEY(ApdokuMenu)
HALVENOR_SERVICE_KEY(ApoljelentMenu)
HALVENOR_SERVICE_KEY(SugoMenu)
HALVENOR_SERVICE_KEY(UzenetMenu)
HALVENOR_SERVICE_KEY(vsegtsg1)
HALVENOR_SERVICE_KEY(NevjegyMenu)
}  // namespace menu

// Consultation actions: each opens its dialog for the current patient. The consultation loop,
// the menu items that open the same dialogs and the visit sheet run them.
namespace action {
inline const QString kVisit = QStringLiteral("action:paVisit");  // the visit sheet (visit, home visit, counselling)
inline const QString kPreviousVisits = QStringLiteral("action:paPreviousVisits");
inline const QString kMasterData = QStringLiteral("action:paMasterData");  // enrolment dialog, edit mode
inline const QString kMasterDataAmbulant = QStringLiteral("action:paMasterData:ambulant");  // ambulant dialog, edit mode
inline const QString kAnamnesis = QStringLiteral("action:paAnamnesis");
inline const QString kMasterCard = QStringLiteral("action:paMasterCards");
inline const QString kFindings = QStringLiteral("action:paFindings");
inline const QString kVaccinations = QStringLiteral("action:paVaccinations");
inline const QString kPermanentMedications = QStringLiteral("action:paPermanentDrugs");
inline const QString kPrescribedDrugs = QStringLiteral("action:paPrescribedDrugs");
// Opened from the visit sheet's buttons for the current patient and the open visit
// (patients/visit/openvisit.h).
inline const QString kScreening = QStringLiteral("action:screening");          // adult screening
inline const QString kChildStatus = QStringLiteral("action:childStatus");      // child status exam
inline const QString kPrescription = QStringLiteral("action:prescription");    // drug selection, a prescription
inline const QString kReferral = QStringLiteral("action:referral");            // referral, lab request, certificate
inline const QString kCarePrograms = QStringLiteral("action:carePrograms");
inline const QString kDrivingFitness = QStringLiteral("action:drivingFitness");
inline const QString kSickPay = QStringLiteral("action:sickPay");
inline const QString kPercentileCharts = QStringLiteral("action:percentileCharts");  // for the patient's sex
inline const QString kFirearmsFitness = QStringLiteral("action:firearmsFitness");
inline const QString kNursedPatients = QStringLiteral("action:nursedPatients");
// The text-template picker for the sheet's complaint, status and therapy.
inline const QString kComplaintTemplates = QStringLiteral("action:templates:p");
inline const QString kStatusTemplates = QStringLiteral("action:templates:s");
inline const QString kTherapyTemplates = QStringLiteral("action:templates:t");

inline QStringList All() {
  return {kVisit,    kPreviousVisits, kMasterData,   kMasterDataAmbulant,   kAnamnesis,
          kMasterCard, kFindings,     kVaccinations, kPermanentMedications, kPrescribedDrugs};
}
// The actions only the visit sheet runs.
inline QStringList VisitSheet() {
  return {kScreening,      kChildStatus,     kPrescription,     kReferral,       kCarePrograms,
          kDrivingFitness, kSickPay,         kPercentileCharts, kFirearmsFitness, kNursedPatients,
          kComplaintTemplates, kStatusTemplates, kTherapyTemplates};
}
}  // namespace action

// Dialogs that other units open with their start values taken from the open visit or the
// current patient: the SCORE chart for the current patient.
namespace dialog {
inline const QString kScoreChart = QStringLiteral("dialog:ShowfrmScore");
// The findings dialog's lab entry template and ".txp" lab import, which write into the finding
// being entered there.
inline const QString kLabEntry = QStringLiteral("dialog:ShowLaborbevitelDlg");
inline const QString kLabImport = QStringLiteral("dialog:ShowAdataDlg");

inline QStringList All() {
  return {kScoreChart, kLabEntry, kLabImport};
}

// Dialogs of the later subsystems that the patients' dialogs open; each stays disabled until
// its own library registers it.
// The certificates issued to the current patient on one day, for viewing; the day is the
// handler's argument (services::RunWith).
inline const QString kEarlierCertificates = QStringLiteral("dialog:ShowKorabbiIgazolasDlg");
// The five-year child sheet of the current patient; while the status dialog is open it reads the
// examination on show there (patients/status/statuscurrent.h).
inline const QString kFiveYearSheet = QStringLiteral("dialog:ShowOteveslapDlg");

inline QStringList Neighbours() {
  return {kEarlierCertificates, kFiveYearSheet};
}
}  // namespace dialog

// Routines the core runs outside the menu, by the name of the routine.
namespace routine {
HALVENOR_SERVICE_KEY(ShowfrmUzenetAblak)       // unread update notes at start-up
HALVENOR_SERVICE_KEY(ShowMentesDlg)            // the day's backup offered at close
HALVENOR_SERVICE_KEY(Adatbazis_modositas)      // the main window's schema mend after a restore
// Test pages of the print settings dialog on the real forms of other libraries; each loads its
// layout and fills it with testprints::Fill...Test from the dialog's values, its argument
// (printsettings::TPrintSettings, services::RunWith).
HALVENOR_SERVICE_KEY(TestPrintRecept)   // the prescription blank
HALVENOR_SERVICE_KEY(TestPrintTPpapir)  // the large sick-pay certificate
HALVENOR_SERVICE_KEY(TestPrintTPKicsi)  // the small sick-pay certificate

inline QStringList All() {
  return {ShowfrmUzenetAblak, ShowMentesDlg, Adatbazis_modositas, TestPrintRecept, TestPrintTPpapir, TestPrintTPKicsi};
}
}  // namespace routine

// The help file at a context number (0: the contents), registered by whoever opens the help.
namespace help {
inline QString Topic(int context) { return QStringLiteral("help:%1").arg(context); }
inline bool IsTopic(const QString& key) {
  bool ok = false;
  return key.startsWith(QStringLiteral("help:")) && (key.mid(5).toInt(&ok), ok);
}
}  // namespace help

}  // namespace servicekeys

#undef HALVENOR_SERVICE_KEY
