/*
 * Start-up helpers used around the main window. They read the practice-type code from the first
 * line of a definition file and map it to an edition name, and build the fixed-width identity text
 * and the window caption. They move update-note RTF files from the program folder into the
 * fruzenetek table, swap in a delivered updater executable, and decide whether a backup is due.
 * The functions share no state, but ImportUpdateNotes expects the upper-cased code that
 * ReadEditionCode returns, and LastBackup's result is meant for BackupDue, where a null time means
 * never backed up.
 */
#include "core/mainwindow/startup.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "core/logger.h"
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"

namespace startup {

QString ReadEditionCode(const QString& prgdefPath) {
  QFile f(prgdefPath);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Only the first line is read, decoded from code page 1250, and its line-end characters are
  // chopped off.
  QString line = platform::FromCp1250(f.readLine());
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  int slash = line.indexOf('/');
  // Worked cases: "abc/gy9" gives "GY", "pr" gives "PR", and a line ending in "/" gives an empty
  // code, because mid past the end is empty.
  return (slash < 0 ? line.left(2) : line.mid(slash + 1, 2)).toUpper();
}

QString EditionNameFor(const QString& editionCode) {
  // The comparison is case-sensitive, so only the upper-case codes that ReadEditionCode produces
  // map to a name.
  if (editionCode == QLatin1String("GY")) return QStringLiteral("Palvik Plus");
  if (editionCode == QLatin1String("PR")) return QStringLiteral("Corvel Plus");
  return {};
}

QString MakeProgramIdText(const QString& editionName, const QString& versionText) {
  // Thirty blanks are appended before the cut, so short inputs are padded and long ones truncated,
  // and the result is always 30 characters.
  return (editionName + ' ' + versionText + QString(30, ' ')).left(30);
}

QString MainCaption(const QString& editionName, const QString& versionText,
                    const QString& operatorName, const QDate& today) {
  // The date always uses Hungarian month and weekday names, whatever the system locale is.
  return editionName + "  " + versionText + QString(9, ' ') + operatorName + QString(15, ' ') +
         QLocale(QLocale::Hungarian, QLocale::Hungary).toString(today, QStringLiteral("yyyy MMMM d.  dddd"));
}

namespace {

// The date at the head of update.dat's first line; invalid when missing or malformed.
QDate UpdatePackageDate() {
  QFile f(platform::ProgramFile(QStringLiteral("update.dat")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString line = QString::fromLatin1(f.readLine());
  // Only the first eight characters must be yyyyMMdd digits; anything after them on the line is
  // ignored.
  return QDate::fromString(line.left(8), QStringLiteral("yyyyMMdd"));
}

}  // namespace

int ImportUpdateNotes(const QSqlDatabase& db, const QString& editionCode) {
  struct Note {
    const char* file;
    bool applies;
  };
  // The general note applies to every practice type, and the two others only to their own code; a
  // note that does not apply is still deleted below.
  const Note notes[] = {{"FrissitesLeiras.rtf", true},
                        {"FrissitesLeirasGY.rtf", editionCode == QLatin1String("GY")},
                        {"FrissitesLeirasPR.rtf", editionCode == QLatin1String("PR")}};
  // Existence is checked apart from the date so that the two cases differ: with no update.dat, the
  // notes are deleted without import, while an update.dat with a bad date keeps them on disk.
  const bool haveUpdateDat = QFile::exists(platform::ProgramFile(QStringLiteral("update.dat")));
  const QDate packageDate = UpdatePackageDate();
  int imported = 0;
  for (const Note& note : notes) {
    const QString path = platform::ProgramFile(QString::fromLatin1(note.file));
    if (!QFile::exists(path)) continue;
    if (note.applies && haveUpdateDat) {
      if (!packageDate.isValid()) {
        // Keep the note for the next start; the rest of the start-up goes on.
        ulogger::LogLine(ulogger::Error,
                QStringLiteral("update.dat: hibás dátum, a frissítési leírás nem került be"));
        continue;
      }
      QFile f(path);
      // A note that cannot be opened is kept and not counted, so it is tried again at the next
      // start.
      if (!f.open(QIODevice::ReadOnly)) continue;
      // RTF is 7-bit text with escapes; the few 8-bit bytes are the workstation's code page.
      const QString rtf = platform::FromCp1250(f.readAll());
      f.close();
      // Latta=0 stores the note as unread, which is what HasUnreadNotes counts.
      platform::sql::Exec(db, QStringLiteral("INSERT INTO fruzenetek (Szoveg, Datum, Latta) VALUES (?, ?, 0)"),
                          {rtf, packageDate});
      ++imported;
    }
    // Reached for imported notes and for notes that do not apply; a failed removal is ignored.
    QFile::remove(path);
  }
  return imported;
}

bool HasUnreadNotes(const QSqlDatabase& db) {
  return platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM fruzenetek WHERE Latta=false"))
             .toInt() > 0;
}

bool InstallDeliveredUpdater() {
  const QString source = platform::ProgramFile(QStringLiteral("frissítés/Start_soft.exe"));
  const QString target = platform::ProgramFile(QStringLiteral("Start_soft.exe"));
  if (!QFile::exists(source)) return false;
  const QString temp = target + QStringLiteral(".new");
  // Clears a temporary copy left by an earlier, interrupted attempt, because QFile::copy does not
  // overwrite.
  QFile::remove(temp);
  // Copy beside the target first so a failed copy never leaves the practice without an updater.
  if (!QFile::copy(source, temp)) return false;
  // QFile::rename does not replace an existing file, so the old updater is removed first.
  QFile::remove(target);
  if (!QFile::rename(temp, target)) return false;  // the source stays for the next start
  QFile::remove(source);
  return true;
}

bool BackupDue(const QDateTime& lastBackup, const QDate& today) {
  // A last backup earlier today gives false; one yesterday, even late in the evening, gives true,
  // because only the calendar dates are compared.
  return !lastBackup.isValid() || today > lastBackup.date();
}

QDateTime LastBackup(const QSqlDatabase& db) {
  try {
    return platform::sql::Scalar(db, QStringLiteral("SELECT utolsomentes from praxadat")).toDateTime();
  } catch (const platform::sql::SqlError&) {
    return {};
  }
}

}  // namespace startup
