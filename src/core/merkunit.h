#pragma once
// Program-wide state shared by every dialog: the program's identity and edition (general or
// paediatric practice), the practice record (praxadat), the logged-in doctor or nurse, the
// workstation settings of Localsets.ini, a few choices one dialog leaves for the next (the
// patient picker's action, opened from the main menu, the blank prescription, ...), and the
// routines that load them. A chosen period or BNO code is no value here: the dialogs hand it
// over as an argument or return value. The current patient is core/currentpatient.h, the open
// visit patients/visit/openvisit.h; the common routines are in merkroutines.h.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace merkunit {

// The program's own fixed Hungarian formats (not the workstation's regional settings).
struct TFormatSettings {
  QLocale locale{QLocale::Hungarian, QLocale::Hungary};
  QChar dateSeparator = u'.';
  QChar decimalSeparator = u'.';
  QString shortDateFormat = QStringLiteral("yyyy.MM.dd");
  QString longTimeFormat = QStringLiteral("HH:mm");
};

struct TLogin {
  QByteArray URL;
  QByteArray UserName;  // 8-bit text in the system code page
  QByteArray Password;
};

struct Tstatusrekord {
  QString suly, hossz, bor, nyh, torok, tudo, sziv, has, maj, lep, nycs, hugyivar, ideg;
};

enum Thonnan { fromFomenu = 0, fromRendel = 1 };

// The patient picker's actions.
enum TPickerAction {
  paPickOnly = 0,
  paVisit = 2,
  paHomeVisit = 3,
  paCounselling = 4,
  paPreviousVisits = 5,
  paMasterData = 6,
  paAnamnesis = 7,
  paMasterCards = 8,
  paFindings = 9,
  paVaccinations = 10,
  paPermanentDrugs = 11,
  paPrescribedDrugs = 12,
};

// A string carried beside a list or combo item's text.
class TString {
 public:
  explicit TString(QString Val) : Value(std::move(Val)) {}
  QString Value;
};

inline constexpr int DesignWidth = 1000;
inline constexpr int DesignHeight = 750;

// Program identity
inline TFormatSettings ProgramFormatSettings;
inline QString EditionCode;
inline QString EditionName;
inline QString VersionText;
inline QString ProgramIdText;

// Practice record
inline QString OperatorName;
inline QString OperatorAddress;
inline QString OperatorPhone;
inline QString PracticeEmail;
inline QString ProviderCode;
inline QString AntszRegNo;
inline TLogin EReportLogin;
inline QString OnlineEligibilityUser;      // OJOTEusernev
inline QString OnlineEligibilityPassword;  // OJOTEjelszo
inline QString JournalVolume;
inline QString PatientDeclarationMode;
inline bool PrintTajBnoOnAllPrescriptions = false;

// Login
inline QString CurrentDoctorStamp;
inline QString CurrentDoctorName;
inline int CurrentNurseId = 0;
inline bool SubstituteLogin = false;
inline bool ServiceLogin = false;
inline QString LoginDatabaseName;
inline QStringList ConnectionList;

// Workstation settings (Localsets.ini)
inline int PrescriptionPrinterIndex = 0;
inline int ReferralPrinterIndex = 0;
inline int ListPrinterIndex = 0;
inline bool PrescriptionTwoTrays = false;
inline int PrescriptionMarginLeft = 0;
inline int PrescriptionMarginTop = 0;
inline bool PrescriptionLandscape = false;
inline bool NewPrescriptionForm = false;
inline bool PrintDoctorHeader = false;
inline int ReferralMarginLeft = 0;
inline int ReferralMarginTop = 0;
inline bool ReferralLandscape = false;
inline int LargeReferralMarginLeft = 0;
inline int LargeReferralMarginTop = 0;
inline bool LargeReferralLandscape = false;
inline int DefaultReferralSize = 0;
inline int SickPayMarginLeft = 0;
inline int SickPayMarginTop = 0;
inline int SickPaySmallMarginLeft = 0;
inline int SickPaySmallMarginTop = 0;
inline int RecordsRequestCopies = 0;
inline QString BackupDrive;
inline bool OnlineEligibilityCheck = false;
inline bool AddCareBnosToVisit = false;
inline QString SkinName;
inline QString LabImportDir;
inline int DefaultReferralDevice = 0;
inline QString ScanDir;

// Choices handed between dialogs
inline QString CdDriveLetters;
inline QStringList CdDriveRoots;  // the roots of the CD-ROM drives whose letters CdDriveLetters holds
inline Tstatusrekord StatusDefaults;
inline bool SkinChangeInProgress = false;
inline bool BrowsingDepartedPatients = false;
inline bool OpenedFromMainMenu = false;
// A blank prescription without a patient is being written (set around drug selection by the
// main menu's item); the prescription units read it, the visit sheet clears it when it opens.
inline bool BlankPrescription = false;
inline bool NewPatientEntry = false;
inline QString RecallAppointmentText;

// The patient picker's action (the current patient itself is core/currentpatient.h)
inline TPickerAction PickerAction = paPickOnly;

// The workstation settings file.
QString LocalSettingsPath();
inline const char* const kLocalSettingsMissing =
    "Nem találom a beállításokhoz szükséges fájlt (Localsets.ini)!";

// Reads the practice record (table praxadat) into the values above; database errors throw.
void LoadPracticeData();
// Seeds the practice's own section of Localsets.ini with its scan folder.
void LoadScanDirSetting();
// Loads every workstation setting.
void LoadLocalSettings();

}  // namespace merkunit
