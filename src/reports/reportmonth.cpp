/*
 * Reads the practice's codes from its first record and builds the shared parts of the monthly file
 * names, together with the folder the files are written to.
 */
#include "reports/reportmonth.h"

#include "platform/filenames.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"

namespace reportmonth {

namespace {
// Pads with blanks or cuts to exactly `width`: "ab" at width 4 becomes "ab  ", and a longer text
// loses its tail.
QString PadCut(const QString& text, int width) { return text.leftJustified(width, u' ', true); }
}  // namespace

Practice ReadPractice(const QSqlDatabase& db) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT MEGYEKOD, SZOLGKOD, Mukodkod, Mukodtetocim, MukodtetoNev, Orvosnev, OrvosPecset, "
                         "HelyettDatum FROM praxadat ORDER BY PraxadatID LIMIT 1"));
  Practice p;
  // With no practice row, the two names are still blanks of their full widths, so fixed layouts
  // keep their lengths.
  if (!q.next()) {
    p.operatorName = PadCut({}, 50);
    p.doctorName = PadCut({}, 30);
    return p;
  }
  p.countyCode = q.value(0).toString();
  p.providerCode = q.value(1).toString();
  p.serviceCode = p.providerCode.right(4);
  p.operatorCode = q.value(2).toString();
  p.operatorAddress = q.value(3).toString();
  p.operatorName = PadCut(q.value(4).toString(), 50);
  p.doctorName = PadCut(q.value(5).toString(), 30);
  p.doctorStamp = q.value(6).toString();
  const QDate substitute = q.value(7).toDate();
  // The zero date of a never-set column is no substitution.
  if (substitute.isValid() && substitute.year() > 1899) p.substituteDate = substitute;
  return p;
}

QString YearDigit(const Period& period) {
  const QString year = QString::number(period.year);
  // For 2016 this gives "6"; a year of fewer than four digits gives an empty text.
  return year.size() >= 4 ? year.mid(3, 1) : QString();
}

QString NameTail(const Practice& practice, const Period& period) {
  // Only county plus service code passes through FileNamePart; the dot, the year digit and the
  // month text are appended after it.
  return platform::FileNamePart(practice.countyCode + practice.serviceCode) + u'.' + YearDigit(period) +
         period.monthText;
}

QString ReportFolder() { return platform::ProgramDir() + QStringLiteral("jelentes/"); }

QString FieldOfVisit(const char* field, const QString& naploszam) {
  return QStringLiteral("%1 (napló: %2)").arg(QString::fromUtf8(field), naploszam);
}

}  // namespace reportmonth
