/*
 * Runs an installed LibreOffice headless as a child process to turn one document into a PDF in the
 * given folder. Success needs a normal exit with code 0 and a non-empty PDF under the expected
 * name.
 */
#include "patients/findings/documentconvert.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include "platform/busy.h"

namespace documentconvert {
namespace {
// 120000 ms, two minutes, for the conversion to finish; past that the process is killed and the
// call fails.
constexpr int kTimeoutMs = 120000;
}

QString ConverterProgram() {
  // "libreoffice" is tried before "soffice", and the first one found on the search path is used.
  for (const char* name : {"libreoffice", "soffice"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

QString ConvertToPdf(const QString& document, const QString& outDir, QString* error) {
  const QString program = ConverterProgram();
  if (program.isEmpty()) {
    if (error) *error = QStringLiteral("A LibreOffice nincs telepítve.");
    return {};
  }
  platform::BusyCursor busy;
  // A profile of its own, so a LibreOffice the user has open neither blocks nor takes the job.
  QTemporaryDir profile;
  QProcess process;
  process.setProgram(program);
  process.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                        QStringLiteral("--outdir"), outDir, document});
  // The converted finding is health data: the converter makes it readable by the user only.
  process.setChildProcessModifier([] { ::umask(077); });
  process.start();
  // If the process fails to start, finished is false and the reason falls back to the process's
  // stderr.
  const bool finished = process.waitForStarted() && process.waitForFinished(kTimeoutMs);
  if (!finished) process.kill();
  // The output is named after the document's complete base name: "a.b.docx" becomes "a.b.pdf" in
  // outDir.
  const QString pdf = QDir(outDir).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
  if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo(pdf).isFile() ||
      QFileInfo(pdf).size() == 0) {
    // Every failure reports stderr, which can be empty, so the reason given to the caller may be
    // blank.
    if (error) *error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
  }
  return pdf;
}

}  // namespace documentconvert
