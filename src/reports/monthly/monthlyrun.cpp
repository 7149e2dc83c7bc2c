/*
 * Does the monthly run's work that needs no window. It proposes the month and counts the month's
 * visits under a European card. It orders the written files, then copies them to a drive or stages
 * them in the program's CD folder. It also words the itemised summary. Delivery returns lists or
 * text of what failed and leaves telling the user to the caller.
 */
#include "reports/monthly/monthlyrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/records/drivecopy.h"
#include "core/records/fixedrecord.h"
#include "patients/visit/visitcounting.h"
#include "platform/privatefolder.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"

namespace monthlyrun {

reportmonth::Period ProposedMonth(const QDate& today) { return reportmonth::PreviousMonth(today); }

bool HasEuCardVisits(const QSqlDatabase& db, int year, int month) {
  const reportmonth::Period p = reportmonth::MakePeriod(year, month);
  // The month is the half-open range from its first day up to the next month's first day, so the
  // last day counts whole. The join with betegidegen keeps only patients with a foreign-insurance
  // row. The visit-counting clause is added under the alias r.
  return platform::sql::Scalar(db,
                               QStringLiteral("SELECT COUNT(*) FROM rendel r INNER JOIN beteg b ON b.betegID=r.betegid "
                                              "INNER JOIN betegidegen i ON i.BetegID=r.betegid "
                                              "WHERE r.rdatum>=? AND r.rdatum<? AND r.eu_adatlap='1'") +
                                   visitcounting::AndCounted(visitcounting::Counted::EveryRow, u"r"),
                               {p.firstDay, p.nextMonthFirstDay})
             .toInt() > 0;
}

QStringList Files::InDeliveryOrder() const {
  QStringList paths;
  // Empty paths are skipped: a run that wrote only itemised and international gives those two, in
  // that order.
  for (const QString& p : {registerChange, ambulant, itemised, international})
    if (!p.isEmpty()) paths << p;
  return paths;
}

QStringList CopyToDrive(const QStringList& paths, const QString& driveRoot) {
  QStringList failed;
  // Every file is tried even after one fails; each failure is named by its target path.
  for (const QString& path : paths)
    if (!records::CopyToDrive(path, driveRoot)) failed << QDir::toNativeSeparators(records::DriveTarget(path, driveRoot));
  return failed;
}

QString StagingFolder() { return platform::ProgramDir() + QStringLiteral("CDre"); }

QString StageForCd(const QStringList& paths) {
  const QString folder = StagingFolder();
  // Emptying a link would empty whatever it names, and another user could swap the files of
  // a folder of theirs before the disc is written.
  const QString refusal = platform::files::MakeOwnFolderPrivate(folder);
  if (!refusal.isEmpty()) return refusal;
  // Files of an earlier run must not go onto this month's disc.
  if (!platform::files::EmptyFolder(folder)) return QString::fromUtf8(kStageFailed) + QDir::toNativeSeparators(folder);
  const QDir dir(folder);
  QStringList failed;
  for (const QString& path : paths) {
    QFile source(path);
    const QString name = QFileInfo(path).fileName();
    // Each file is read whole and written under its own name; a failure is noted and the next file
    // is still staged.
    if (!source.open(QIODevice::ReadOnly) || !records::WriteWhole(dir.filePath(name), source.readAll()))
      failed << QDir::toNativeSeparators(dir.filePath(name));
  }
  return failed.isEmpty() ? QString() : QString::fromUtf8(kStageFailed) + failed.join(u'\r');
}

QString SummaryText(const itemised::Counts& c) {
  // Screenings add status exams and screenings (3 and 4 give "Szűrés:   7"). Lines are broken with
  // CR, and the four vaccine counts follow in index order.
  return QStringLiteral("A jelentésben szereplő adatok:\r\rSzűrés:   ") + QString::number(c.statusExams + c.screenings) +
         QStringLiteral("\rBeutalás:   ") + QString::number(c.referrals) + QStringLiteral("\rFluval AB oltás:   ") +
         QString::number(c.vaccines[0]) + QStringLiteral("\rFluval P oltás:   ") + QString::number(c.vaccines[1]) +
         QStringLiteral("\rPrevenar oltás:   ") + QString::number(c.vaccines[2]) +
         QStringLiteral("\rMeningococcus oltás:   ") + QString::number(c.vaccines[3]);
}

}  // namespace monthlyrun
