/*
 * Resolves site settings by key. An environment variable named HALVENOR_ plus the upper-cased key
 * wins; otherwise the value comes from the Settings section of the INI file in the program folder.
 * That file's name can be replaced before lookups, and each lookup opens a new IniFile on the
 * current path.
 */
#include "platform/settings.h"

#include "platform/inifile.h"
#include "platform/programdir.h"

namespace platform {
namespace {
// A function-local static is initialised on first use, so the name is ready even when called
// during other static initialisation.
QString& FileName() {
  static QString name = QStringLiteral("halvenor.conf");
  return name;
}
const QString kSection = QStringLiteral("Settings");

QString EnvName(const QString& key) { return QStringLiteral("HALVENOR_") + key.toUpper(); }
}  // namespace

void SetSiteSettingsFileName(const QString& fileName) { FileName() = fileName; }

QString SiteSettingsPath() { return ProgramFile(FileName()); }

bool HasSiteSetting(const QString& key) {
  if (qEnvironmentVariableIsSet(EnvName(key).toLatin1().constData())) return true;
  return IniFile(SiteSettingsPath()).ValueExists(kSection, key);
}

QString SiteSetting(const QString& key, const QString& def) {
  const QByteArray env = EnvName(key).toLatin1();
  // A set variable wins even when it is empty; the file's value and def are then ignored.
  if (qEnvironmentVariableIsSet(env.constData())) return qEnvironmentVariable(env.constData());
  return IniFile(SiteSettingsPath()).ReadString(kSection, key, def);
}

int SiteSettingInt(const QString& key, int def) {
  bool ok = false;
  // An empty or non-numeric value falls back to def: "12" gives 12, "abc" gives def.
  int v = SiteSetting(key).toInt(&ok);
  return ok ? v : def;
}

}  // namespace platform
