#pragma once
// Site settings: values that must not be built into the code (accounts, passwords, cipher
// keys). They live in an INI file in the program folder ("halvenor.conf", section
// [Settings]; the installer uses its own file name), and an environment variable
// HALVENOR_<KEY> (key upper-cased) overrides the file. The repository's config/ folder holds
// the file a practice installation starts from.
#include <QString>

namespace platform {

// The value, or def when neither the environment nor the file has it.
QString SiteSetting(const QString& key, const QString& def = {});
int SiteSettingInt(const QString& key, int def);
// True when the key is set somewhere.
bool HasSiteSetting(const QString& key);

// Default "halvenor.conf"; Kestrane sets "kestrane.conf".
void SetSiteSettingsFileName(const QString& fileName);
QString SiteSettingsPath();

}  // namespace platform
