/*
 * Builds the lab test list from lab_univ and maps between its ticks and a template's
 * comma-separated id text. Read returns one header row for each csoport in lab_univ, followed by
 * that group's tests. ApplyTicks or AddTicks then set Jel from a stored text, and TickedIds turns
 * the ticks back into such a text. Only rows with kTestFlag take part in ticking, so header rows,
 * whose idLab is 0, are never ticked or written out.
 */
#include "core/templates/labtests.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include "platform/sql/sql.h"

namespace labtests {

QString GroupHeader(int csoport) {
  // The captions are indexed by csoport minus one.
  static const char* const kHeaders[] = {"Kémia-immunkémia", "Diabetes mellitus", "Haemostasis",
                                         "Hormonok",         "Tumormarkerek",     "Kórokozó szerológia",
                                         "Gyógyszerszint",   "Egyéb",             "Vizeletvizsgálatok"};
  // A csoport outside 1..9 gets an empty caption instead of a read past the table.
  if (csoport < 1 || csoport > 9) return {};
  return QString::fromUtf8(kHeaders[csoport - 1]);
}

// UNION ALL keeps every test row, and DISTINCT in the second part gives each csoport found in
// lab_univ exactly one header, with idLab 0 and an empty name and unit.
std::vector<TLaborRow> Read(const QSqlDatabase& torzs) {
  // The header sorts first by its flag, whatever a test's name begins with.
  QSqlQuery q = platform::sql::Exec(
      torzs, QStringLiteral("SELECT idlab, vizsgalat, csoport, 2 AS flag, egyseg FROM lab_univ "
                            "UNION ALL SELECT DISTINCT 0, '', csoport, 1 AS flag, '' FROM lab_univ "
                            "ORDER BY csoport, flag, vizsgalat"));
  std::vector<TLaborRow> rows;
  while (q.next()) {
    TLaborRow r;
    r.idLab = q.value(0).toInt();
    r.Vizsgalat = q.value(1).toString();
    r.csoport = q.value(2).toInt();
    r.flag = q.value(3).toInt();
    r.Egyseg = q.value(4).toString();
    rows.push_back(r);
  }
  return rows;
}

namespace {

// The whole numbers of a comma-separated list; free text the template editor let through is
// passed over.
QSet<int> ListedIds(const QString& szoveg) {
  QSet<int> ids;
  // Empty items are skipped and duplicates collapse in the set: "12, x,,15,12" gives {12, 15},
  // because " x" fails toInt.
  for (const QString& item : szoveg.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int id = item.trimmed().toInt(&ok);
    if (ok) ids.insert(id);
  }
  return ids;
}

}  // namespace

void ApplyTicks(std::vector<TLaborRow>& rows, const QString& szoveg) {
  const QSet<int> ids = ListedIds(szoveg);
  // Every row's Jel is overwritten, so a tick whose id is missing from the text is cleared, and
  // headers always end up unticked.
  for (TLaborRow& r : rows) r.Jel = r.flag == kTestFlag && ids.contains(r.idLab);
}

void AddTicks(std::vector<TLaborRow>& rows, const QString& szoveg) {
  const QSet<int> ids = ListedIds(szoveg);
  // Only sets ticks and never clears them.
  for (TLaborRow& r : rows)
    if (r.flag == kTestFlag && ids.contains(r.idLab)) r.Jel = true;
}

QString TickedIds(const std::vector<TLaborRow>& rows) {
  QStringList ids;
  for (const TLaborRow& r : rows)
    if (r.flag == kTestFlag && r.Jel) ids << QString::number(r.idLab);
  return ids.join(u',');
}

}  // namespace labtests
