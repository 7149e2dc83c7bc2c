// kestrane-prepare: writes the installer's prg.dat or DBSwitch.dat from plain values, for the
// demo and for tests. The scrambler's constants and the cipher key are read from kestrane.conf:
// the one given with --conf, else the one beside the output file, else the program folder's.
//
//   kestrane-prepare --prg FILE --server HOST [--user USER] [--password PASSWORD] [--first TEXT]
//   kestrane-prepare --switch FILE "NAME;DATABASE;SERVER;PORT" ...
//   (--conf FILE may come first with either.)
// The password may also come from the environment variable KESTRANE_PASSWORD.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <exception>

#include "installer/connsources.h"
#include "platform/programdir.h"
#include "platform/settings.h"

namespace {

int Usage() {
  std::fputs(
      "usage: kestrane-prepare [--conf FILE] --prg FILE --server HOST [--user USER]\n"
      "                        [--password PASSWORD] [--first TEXT]\n"
      "       kestrane-prepare [--conf FILE] --switch FILE \"NAME;DATABASE;SERVER;PORT\" ...\n",
      stderr);
  return 2;
}

void UseConf(const QString& conf) {
  const QFileInfo fi(conf);
  platform::SetProgramDir(fi.absolutePath());
  platform::SetSiteSettingsFileName(fi.fileName());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::SetSiteSettingsFileName(QStringLiteral("kestrane.conf"));
  QStringList args = app.arguments().mid(1);
  QString conf;
  if (args.size() >= 2 && args[0] == QLatin1String("--conf")) {
    conf = args[1];
    args = args.mid(2);
  }
  if (args.size() < 2) return Usage();
  const QString kind = args[0];
  const QString out = args[1];
  if (conf.isEmpty()) {
    const QString beside = QFileInfo(out).absolutePath() + QStringLiteral("/kestrane.conf");
    if (QFileInfo(beside).isFile()) conf = beside;
  }
  if (!conf.isEmpty()) UseConf(conf);

  try {
    if (kind == QLatin1String("--prg")) {
      QString server, user, first;
      QString password = qEnvironmentVariable("KESTRANE_PASSWORD");
      for (int i = 2; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == QLatin1String("--server"))
          server = value;
        else if (key == QLatin1String("--user"))
          user = value;
        else if (key == QLatin1String("--password"))
          password = value;
        else if (key == QLatin1String("--first"))
          first = value;
        else
          return Usage();
      }
      if (server.isEmpty() || args.size() % 2 != 0) return Usage();
      kestrane::WritePrgDat(out, first, server, user, password);
    } else if (kind == QLatin1String("--switch")) {
      kestrane::SwitchList entries;
      for (int i = 2; i < args.size(); ++i) {
        const QStringList f = args[i].split(QLatin1Char(';'));
        if (f.size() != 4) return Usage();
        entries.push_back({f[0], kestrane::TString(f[1], f[2], f[3])});
      }
      kestrane::WriteDBSwitch(out, entries);
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrane-prepare: %s\n", e.what());
    return 1;
  }
  return 0;
}
