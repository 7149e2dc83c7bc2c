/*
 * Builds the age-band label in SQL and turns grouped counts back into the eleven fixed bands.
 * BandExpression yields a CASE over the patient's age, RegisteredToday groups patients by it,
 * FromCounts puts the counts into label order, and Records shapes them into korcsop/fo rows for a
 * grid. The SQL returns the same Labels() strings that FromCounts matches on, so the two must stay
 * identical.
 */
#include "vaccination/agegroups/publichealthbands.h"

#include <QSqlField>
#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace publichealthbands {

const QStringList& Labels() {
  static const QStringList labels = {
      QStringLiteral(" 0 éves"),    QStringLiteral(" 1-2 éves"),   QStringLiteral(" 3-5 éves"),
      QStringLiteral(" 6-9 éves"),  QStringLiteral(" 10-14 éves"), QStringLiteral(" 15-18 éves"),
      QStringLiteral(" 19-24 éves"), QStringLiteral(" 25-34 éves"), QStringLiteral(" 35-59 éves"),
      QStringLiteral(" 60-64 éves"), QStringLiteral(" >=65 éves")};
  return labels;
}

QString BandExpression(const QString& birthColumn) {
  // The upper ages of the bands, youngest first; the last band has none.
  static const int kUpTo[] = {0, 2, 5, 9, 14, 18, 24, 34, 59, 64};
  // The age is repeated in each of the eleven WHENs, each with its own placeholder, which is why
  // callers bind the day kDayBinds times.
  const QString age = QStringLiteral("FLOOR(DATEDIFF(?, %1)/365.25)").arg(birthColumn);
  QString sql = QStringLiteral("(CASE");
  const QStringList& labels = Labels();
  // The first WHEN whose bound reaches the age wins: age 9 passes 0, 2 and 5 and lands on bound 9,
  // the 6-9 band. A negative age falls in the first band; only a NULL age reaches ELSE ''.
  for (int i = 0; i < 10; ++i)
    sql += QStringLiteral(" WHEN %1<=%2 THEN '%3'").arg(age).arg(kUpTo[i]).arg(labels[i]);
  sql += QStringLiteral(" WHEN %1>=65 THEN '%2' ELSE '' END)").arg(age, labels[10]);
  return sql;
}

std::vector<Band> FromCounts(const std::vector<std::pair<QString, int>>& counts) {
  std::vector<Band> bands;
  for (const QString& label : Labels()) {
    // A band absent from the counts keeps no count rather than zero, so the grid shows it empty.
    Band b{label, std::nullopt};
    for (const auto& [l, n] : counts)
      if (l == label) b.count = n;
    bands.push_back(b);
  }
  return bands;
}

std::vector<Band> RegisteredToday(const QSqlDatabase& adat, const QDate& today) {
  QVariantList values;
  // Binds follow placeholder order: kDayBinds days for the band expression in the select list,
  // then the excluded amb code, then today for the birth-date bound.
  for (int i = 0; i < kDayBinds; ++i) values << today;
  values << QStringLiteral("A") << today;
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("SELECT %1 AS korcsop, COUNT(*) AS fo FROM beteg WHERE tavozott=0 AND (amb IS NULL OR amb<>?) "
                     "AND szuldatum<? GROUP BY korcsop")
          .arg(BandExpression(QStringLiteral("szuldatum"))),
      values);
  std::vector<std::pair<QString, int>> counts;
  while (q.next()) counts.emplace_back(q.value(0).toString(), q.value(1).toInt());
  return FromCounts(counts);
}

QVector<QSqlRecord> Records(const std::vector<Band>& bands) {
  QVector<QSqlRecord> records;
  for (const Band& b : bands) {
    QSqlRecord r;
    QSqlField label(QStringLiteral("korcsop"), QMetaType(QMetaType::QString));
    label.setValue(b.label);
    QSqlField count(QStringLiteral("fo"), QMetaType(QMetaType::Int));
    // Without a count the field is left without a value.
    if (b.count) count.setValue(*b.count);
    r.append(label);
    r.append(count);
    records.push_back(r);
  }
  return records;
}

}  // namespace publichealthbands
