/*
 * Points the program's folder at a fresh, uniquely named temporary folder for one test and seeds
 * it with two settings files copied from the source tree. Path reads the program's setting back,
 * so File simply appends a name to it.
 */
#include "support/programdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/programdir.h"
#include "support/database.h"

namespace testsupport {

TempProgramDir::TempProgramDir() : dir_(QDir::tempPath() + "/halvenor-prg-XXXXXX") {
  platform::SetProgramDir(dir_.path());
  // The site settings a practice installation starts from.
  for (const char* conf : {"halvenor.conf", "kestrane.conf"})
    QFile::copy(SourceDir() + "/config/" + conf, File(conf));
}

// Clears the setting before the QTemporaryDir member deletes the folder.
TempProgramDir::~TempProgramDir() { platform::SetProgramDir(QString()); }

QString TempProgramDir::Path() const { return platform::ProgramDir(); }

QString TempProgramDir::File(const QString& name) const { return Path() + name; }

void TempProgramDir::Write(const QString& name, const QByteArray& bytes) const {
  QFileInfo fi(File(name));
  QDir().mkpath(fi.absolutePath());
  QFile f(fi.absoluteFilePath());
  // On failure ASSERT_TRUE returns from Write and marks the test failed.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
  f.write(bytes);
}

QByteArray TempProgramDir::Read(const QString& name) const {
  QFile f(File(name));
  // A missing or unreadable file gives an empty array, not a failure.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace testsupport
