/*
 * Moves the print settings between a TPrintSettings value, the merkunit globals and the [Printers]
 * and [Printing] sections of Localsets.ini. It also parses the margin edits. FromState and
 * ApplyToState copy the same fields in opposite directions. ApplyToState also sets
 * NewPrescriptionForm, which FromState does not read, and WriteLocalSettings writes the matching
 * ujvenyre key as true. The dialog calls ApplyToState before WriteLocalSettings, so the program
 * uses the new values even when the file cannot be written.
 */
#include "core/settings/printsettings.h"

#include <QFileInfo>

#include "core/merkunit.h"
#include "core/settings/basicsettings.h"
#include "platform/inifile.h"
#include "platform/ui/messages.h"

namespace printsettings {

TPrintSettings FromState() {
  using namespace merkunit;
  TPrintSettings s;
  s.prescriptionPrinter = PrescriptionPrinterIndex;
  s.referralPrinter = ReferralPrinterIndex;
  s.listPrinter = ListPrinterIndex;
  s.twoTrays = PrescriptionTwoTrays;
  s.prescriptionLeft = PrescriptionMarginLeft;
  s.prescriptionTop = PrescriptionMarginTop;
  s.prescriptionLandscape = PrescriptionLandscape;
  s.doctorHeader = PrintDoctorHeader;
  s.referralLeft = ReferralMarginLeft;
  s.referralTop = ReferralMarginTop;
  s.referralLandscape = ReferralLandscape;
  s.largeReferralLeft = LargeReferralMarginLeft;
  s.largeReferralTop = LargeReferralMarginTop;
  s.largeReferralLandscape = LargeReferralLandscape;
  s.defaultReferralSize = DefaultReferralSize;
  s.sickPayLeft = SickPayMarginLeft;
  s.sickPayTop = SickPayMarginTop;
  s.sickPaySmallLeft = SickPaySmallMarginLeft;
  s.sickPaySmallTop = SickPaySmallMarginTop;
  return s;
}

void ApplyToState(const TPrintSettings& s) {
  using namespace merkunit;
  PrescriptionPrinterIndex = s.prescriptionPrinter;
  ReferralPrinterIndex = s.referralPrinter;
  ListPrinterIndex = s.listPrinter;
  PrescriptionTwoTrays = s.twoTrays;
  PrescriptionMarginLeft = s.prescriptionLeft;
  PrescriptionMarginTop = s.prescriptionTop;
  PrescriptionLandscape = s.prescriptionLandscape;
  // This is set on every apply; no field of TPrintSettings carries it.
  NewPrescriptionForm = true;
  PrintDoctorHeader = s.doctorHeader;
  ReferralMarginLeft = s.referralLeft;
  ReferralMarginTop = s.referralTop;
  ReferralLandscape = s.referralLandscape;
  LargeReferralMarginLeft = s.largeReferralLeft;
  LargeReferralMarginTop = s.largeReferralTop;
  LargeReferralLandscape = s.largeReferralLandscape;
  DefaultReferralSize = s.defaultReferralSize;
  SickPayMarginLeft = s.sickPayLeft;
  SickPayMarginTop = s.sickPayTop;
  SickPaySmallMarginLeft = s.sickPaySmallLeft;
  SickPaySmallMarginTop = s.sickPaySmallTop;
}

bool WriteLocalSettings(const TPrintSettings& s) {
  const QString path = merkunit::LocalSettingsPath();
  // The check returns before an IniFile is built on the path, so a missing file is never touched.
  if (!QFileInfo::exists(path)) {
    platform::ui::ShowWarning(QString::fromUtf8(merkunit::kLocalSettingsMissing), QStringLiteral("Hiba!"));
    return false;
  }
  platform::IniFile ini(path);
  const QString printers = QStringLiteral("Printers"), printing = QStringLiteral("Printing");
  // After the first failed write, ok stays false and every later key is skipped. Keys written
  // before the failure stay written. If lprinter fails, rprinter and bprinter are already in the
  // file and nothing after them is.
  bool ok = true;
  auto integer = [&](const QString& section, const char* key, int value) {
    if (ok) ok = ini.WriteInteger(section, QString::fromLatin1(key), value);
  };
  auto boolean = [&](const QString& section, const char* key, bool value) {
    if (ok) ok = ini.WriteBool(section, QString::fromLatin1(key), value);
  };
  integer(printers, "rprinter", s.prescriptionPrinter);
  integer(printers, "bprinter", s.referralPrinter);
  integer(printers, "lprinter", s.listPrinter);
  boolean(printers, "rp_2talcas", s.twoTrays);
  integer(printing, "rpmargo", s.prescriptionLeft);
  integer(printing, "rptopmargo", s.prescriptionTop);
  boolean(printing, "rpfekvenyom", s.prescriptionLandscape);
  // Always true, matching the NewPrescriptionForm that ApplyToState sets.
  boolean(printing, "ujvenyre", true);
  boolean(printing, "rporvosfej", s.doctorHeader);
  integer(printing, "beutmargo", s.referralLeft);
  integer(printing, "beuttopmargo", s.referralTop);
  boolean(printing, "bfekve", s.referralLandscape);
  integer(printing, "nagybeutmargo", s.largeReferralLeft);
  integer(printing, "nagybeuttopmargo", s.largeReferralTop);
  boolean(printing, "nagybfekve", s.largeReferralLandscape);
  integer(printing, "defaultbmeret", s.defaultReferralSize);
  integer(printing, "tpmargo", s.sickPayLeft);
  integer(printing, "tptopmargo", s.sickPayTop);
  integer(printing, "tpkicsimargo", s.sickPaySmallLeft);
  integer(printing, "tpkicsitopmargo", s.sickPaySmallTop);
  if (!ok)
    platform::ui::ShowError(QString::fromUtf8(basicsettings::kSettingsNotWritten), QStringLiteral("Hiba!"));
  return ok;
}

std::optional<int> ParseMargin(const QString& text) {
  // The text is trimmed first, so " 12 " gives 12. Every remaining character must be an ASCII
  // digit, which refuses signs, inner spaces and other digits before toInt sees them. For example,
  // "007" gives 7, while "1000" (four characters) and "-1" give nothing.
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 3) return std::nullopt;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  return t.toInt();
}

}  // namespace printsettings
