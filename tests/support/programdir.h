#pragma once
// A temporary program folder for one test: the program's settings, log and reports go here.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Holds copies of config/halvenor.conf and config/kestrane.conf.
class TempProgramDir {
 public:
  TempProgramDir();
  ~TempProgramDir();
  QString Path() const;                    // with trailing '/'
  QString File(const QString& name) const;
  // Writes a file in the program folder; bytes as given.
  void Write(const QString& name, const QByteArray& bytes) const;
  QByteArray Read(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace testsupport
