/*
 * Fills the program-wide values of merkunit.h from two places: the practice row of table praxadat
 * and the workstation file Localsets.ini in the program folder. The settings loaders file the scan
 * folder under a section named after ProviderCode, so they depend on LoadPracticeData having run
 * first. The default scan folder also ends in that code. When Localsets.ini is missing, both
 * settings loaders show a warning and return, and every value keeps what it held.
 */
#include "core/merkunit.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/adatok.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace merkunit {
namespace {

// With ProviderCode "1234" this is the program folder path followed by "scan1234".
QString DefaultScanDir() { return platform::ProgramDir() + "scan" + ProviderCode; }

// Returns true, after a warning box, when the settings file does not exist, so the caller returns
// at once. It returns false without a message when the file is there.
bool ReportMissingSettings() {
  if (QFileInfo::exists(LocalSettingsPath())) return false;
  platform::ui::ShowWarning(QString::fromUtf8(kLocalSettingsMissing), QStringLiteral("Hiba!"));
  return true;
}

}  // namespace

QString LocalSettingsPath() { return platform::ProgramFile(QStringLiteral("Localsets.ini")); }

void LoadPracticeData() {
  QSqlQuery q = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT * from praxadat"));
  // Only the first row is read; any further rows are ignored.
  if (!q.next()) return;  // no practice row: values stay as they were
  // A column missing from the table gives an empty string instead of an error. Each text value
  // below then becomes empty, and the flag becomes false.
  auto text = [&](const char* column) {
    int i = q.record().indexOf(QString::fromLatin1(column));
    return i < 0 ? QString() : q.value(i).toString();
  };
  OperatorName = text("MukodtetoNev");
  OperatorAddress = text("Mukodtetocim");
  OperatorPhone = text("MukodtetoTel");
  PracticeEmail = text("Email");
  ProviderCode = text("Szolgkod");
  AntszRegNo = text("ANTSZengszam");
  // The URL is never read from the record and is emptied on every load. Name and password are
  // turned into the 8-bit code-page bytes TLogin holds.
  EReportLogin.URL.clear();
  EReportLogin.UserName = platform::ToCp1250(text("EJELusernev"));
  EReportLogin.Password = platform::ToCp1250(text("EJELjelszo"));
  OnlineEligibilityUser = text("OJOTEusernev");
  OnlineEligibilityPassword = text("OJOTEjelszo");
  JournalVolume = text("Naplokotet");
  PatientDeclarationMode = text("Betegnyilat");
  // Any text whose integer value is nonzero turns the flag on. Empty or non-numeric text reads as
  // 0, so false.
  PrintTajBnoOnAllPrescriptions = text("tajbnoprint").toInt() != 0;
}

// Seeds the scan folder only once per practice: when the ProviderCode section already exists,
// nothing changes, not even ScanDir. Otherwise it takes the Other section's scandir, or the
// default, and copies it under ProviderCode.
void LoadScanDirSetting() {
  if (ReportMissingSettings()) return;
  platform::IniFile ini(LocalSettingsPath());
  if (ini.SectionExists(ProviderCode)) return;
  ScanDir = ini.ReadString(QStringLiteral("Other"), QStringLiteral("scandir"), DefaultScanDir());
  ini.WriteString(ProviderCode, QStringLiteral("scandir"), ScanDir);
}

// Every key has its own default, so a key missing from the file gives that default and not the
// previous value. Printer indexes default to -1. The scan folder is read last, from the section
// LoadScanDirSetting may have seeded.
void LoadLocalSettings() {
  if (ReportMissingSettings()) return;
  platform::IniFile ini(LocalSettingsPath());
  const QString pr = QStringLiteral("Printers"), pg = QStringLiteral("Printing"),
                ot = QStringLiteral("Other");
  PrescriptionPrinterIndex = ini.ReadInteger(pr, "rprinter", -1);
  ReferralPrinterIndex = ini.ReadInteger(pr, "bprinter", -1);
  ListPrinterIndex = ini.ReadInteger(pr, "lprinter", -1);
  PrescriptionTwoTrays = ini.ReadBool(pr, "rp_2talcas", false);
  PrescriptionMarginLeft = ini.ReadInteger(pg, "rpmargo", 0);
  PrescriptionMarginTop = ini.ReadInteger(pg, "rptopmargo", 0);
  PrescriptionLandscape = ini.ReadBool(pg, "rpfekvenyom", false);
  NewPrescriptionForm = ini.ReadBool(pg, "ujvenyre", true);
  PrintDoctorHeader = ini.ReadBool(pg, "rporvosfej", false);
  ReferralMarginLeft = ini.ReadInteger(pg, "beutmargo", 0);
  ReferralMarginTop = ini.ReadInteger(pg, "beuttopmargo", 0);
  ReferralLandscape = ini.ReadBool(pg, "bfekve", false);
  LargeReferralMarginLeft = ini.ReadInteger(pg, "nagybeutmargo", 0);
  LargeReferralMarginTop = ini.ReadInteger(pg, "nagybeuttopmargo", 0);
  LargeReferralLandscape = ini.ReadBool(pg, "nagybfekve", false);
  DefaultReferralSize = ini.ReadInteger(pg, "defaultbmeret", 0);
  SickPayMarginLeft = ini.ReadInteger(pg, "tpmargo", 0);
  SickPayMarginTop = ini.ReadInteger(pg, "tptopmargo", 0);
  SickPaySmallMarginLeft = ini.ReadInteger(pg, "tpkicsimargo", 0);
  SickPaySmallMarginTop = ini.ReadInteger(pg, "tpkicsitopmargo", 0);
  RecordsRequestCopies = ini.ReadInteger(pg, "kikeropld", 1);
  BackupDrive = ini.ReadString(ot, "mentesdrive", "C");
  OnlineEligibilityCheck = ini.ReadBool(ot, "ojotebe", false);
  AddCareBnosToVisit = ini.ReadBool(ot, "gondbno_rendbe", true);
  SkinName = ini.ReadString(ot, "skin", "Windows");
  LabImportDir = ini.ReadString(ot, "labordir", QString());
  DefaultReferralDevice = ini.ReadInteger(ot, "beuteszkoz_default", 0);
  ScanDir = ini.ReadString(ProviderCode, "scandir", DefaultScanDir());
}

}  // namespace merkunit
