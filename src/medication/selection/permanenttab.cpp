/*
 * Builds the permanent-drug tab's data. ReadSelectionList returns the patient's allgyogy rows with
 * their latest prescription day; Ellatva_feltolt uses those rows to work out how long the latest
 * prescription lasts and writes that to allgyogy.ellatva; PermanentCellStyle colours the grid. The
 * Number and DateOf readers let text, NULL and date-time values all work.
 */
#include "medication/selection/permanenttab.h"

#include <QSqlQuery>
#include <cmath>

#include "core/adatok.h"
#include "core/logger.h"
#include "core/routines/dates.h"
#include "platform/sql/sql.h"

namespace permanenttab {

using platform::sql::Exec;
using platform::sql::SqlError;

extern const char* const kUjsignat;
// Each NULL part becomes an empty string, so the whole CONCAT never turns NULL; hanyszor 3, mennyi
// 1, adagegyseg tabl and signat NULL give "3x1 tabl ".
const char* const kUjsignat =
    "CONCAT(IF(ISNULL(hanyszor),'',hanyszor), IF(ISNULL(hanyszor),'','x'), IF(ISNULL(mennyi),'',mennyi),' ', "
    "IF(ISNULL(adagegyseg),'',adagegyseg),' ', IF(ISNULL(signat),'',signat))";

double DailyAmount(double hanyszor, double mennyi) { return hanyszor > 0 && mennyi > 0 ? hanyszor * mennyi : 0; }

QColor JavdatColor(const QDate& javdat, const QDate& today) {
  if (!javdat.isValid()) return {};
  if (today > javdat) return QColor(Qt::red);
  // Reached only for today or later: 0 to 29 days ahead is yellow, while 30 or more days ahead
  // gets no colour.
  if (today.daysTo(javdat) < 30) return QColor(Qt::yellow);
  return {};
}

platform::ui::CellStyle PermanentCellStyle(const QSqlRecord& row, const QString& field, const QDate& today) {
  platform::ui::CellStyle style;
  const QString f = field.toUpper();
  if (f == QLatin1String("PRINTELNI") || f == QLatin1String("PRINTMENNY") || f == QLatin1String("PRINTHAVI"))
    style.background = kCream;
  if (f == QLatin1String("JAVDAT")) style.background = JavdatColor(DateOf(row.value(field)), today);
  return style;
}

QDate SuppliedUntil(const QDate& prescribed, double packages, double adagMenny, double hanyszor, double mennyi) {
  const double daily = DailyAmount(hanyszor, mennyi);
  if (!prescribed.isValid() || daily <= 0 || adagMenny <= 0) return {};
  // The number of days the packages last, rounded down: 2 packages of 30 doses, taken twice a day
  // one at a time, give floor(60 / 2) = 30 days after the prescription day.
  return prescribed.addDays(static_cast<qint64>(std::floor(packages * adagMenny / daily)));
}

double Number(const QVariant& value) {
  if (value.isNull()) return 0;
  bool ok = false;
  // A decimal comma becomes a point, so "1,5" reads as 1.5; text that does not parse gives 0, as
  // NULL does.
  const double d = value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? d : 0;
}

QDate DateOf(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return value.toDate();
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return {};
  // Only the first ten characters count, so a text with a time after the date still yields its
  // day; the dotted form is tried before ISO.
  QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy.MM.dd"));
  if (!d.isValid()) d = QDate::fromString(text.left(10), Qt::ISODate);
  return d;
}
QVector<QSqlRecord> ReadSelectionList(int betegId) {
  // The LEFT JOIN keeps never-prescribed items, with legutobb NULL. Grouping by product and
  // ujsignat folds repeated entries of the same signa into one row. The patient id is bound once
  // for each subquery.
  QSqlQuery q = Exec(adatok->Adat(),
                     QStringLiteral("SELECT allgy.*, MAX(rp.rpdatum) as legutobb, %1 AS ujsignat from (SELECT * from "
                                    "allgyogy WHERE betegID=?) as allgy LEFT JOIN (SELECT * from recept WHERE "
                                    "betegID=?) as rp ON(allgy.TTT=rp.TTT AND allgy.betegID=rp.betegID) GROUP BY "
                                    "ttt, ujsignat order by gynev")
                         .arg(QLatin1String(kUjsignat)),
                     {betegId, betegId});
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

void Ellatva_feltolt(const QVector<QSqlRecord>& rows, int betegId) {
  for (int recno = 0; recno < rows.size(); ++recno) {
    const QSqlRecord& row = rows[recno];
    const int fajta = row.value(QStringLiteral("FAJTA")).toInt();
    const double hanyszor = Number(row.value(QStringLiteral("hanyszor")));
    // Only types 1 and 2 with a positive doses-a-day count are recomputed; every other row keeps
    // its ellatva.
    if ((fajta != 1 && fajta != 2) || hanyszor <= 0) continue;
    const QString ttt = row.value(QStringLiteral("TTT")).toString();
    QSqlQuery gy = Exec(adatok->Torzs(),
                        QStringLiteral("select oep_ttt, adag_menny, adagmod from Gyinfo where oep_ttt=?"), {ttt});
    if (!gy.next()) continue;
    // Groups the patient's prescriptions of this product by day and keeps only the latest day,
    // with gyszmenny summed over that day.
    QSqlQuery rp = Exec(adatok->Adat(),
                        QStringLiteral("select ttt, rpdatum, sum(gyszmenny) as ossz from recept where betegid=? and "
                                       "ttt=? GROUP BY rpdatum ORDER BY rpdatum DESC LIMIT 1"),
                        {betegId, ttt});
    if (!rp.next()) continue;
    if (gy.value(2).toString() != QLatin1String("Oralis")) continue;
    const int id = row.value(QStringLiteral("ID")).toInt();
    const QString gynev = row.value(QStringLiteral("GYNEV")).toString();
    const QDate until = SuppliedUntil(rp.value(1).toDate(), Number(rp.value(2)), Number(gy.value(1)), hanyszor,
                                      Number(row.value(QStringLiteral("mennyi"))));
    try {
      // An invalid date (no doses per package, or no daily amount) writes NULL, so no earlier
      // value is left standing.
      if (until.isValid())
        Exec(adatok->Adat(), QStringLiteral("update allgyogy set ellatva=? where id=?"), {until, id});
      else
        Exec(adatok->Adat(), QStringLiteral("update allgyogy set ellatva=null where id=?"), {id});
    } catch (const SqlError&) {
      const QString what = until.isValid() ? QStringLiteral("Ellátva mezőbe írnék: meddig=") +
                                                 merkunit::FormatDateHu(until) + QStringLiteral("id=") +
                                                 QString::number(id) + QStringLiteral(" név: ")
                                           : QStringLiteral("Ellátva mezőbe írnék: meddig=null név: ");
      // The log shows the row number counted from 1. The error is rethrown, so the rows after this
      // one are not visited.
      ulogger::LogLine(ulogger::Error, what + gynev + QStringLiteral(" Recno: ") + QString::number(recno + 1));
      throw;
    }
  }
}

}  // namespace permanenttab
