#include "vaccination/nursery/nurserystore.h"

#include <QLocale>
#include <QSqlRecord>

#include "patients/status/statusrules.h"
#include "patients/status/statusstore.h"
#include "platform/sql/sql.h"

namespace nurserystore {
namespace {

using nurserysheet::Jaw;

// The columns of the sheet besides Betegid, in one fixed order.
QStringList SheetColumns() {
  QStringList columns{QStringLiteral("Datum")};
  for (const auto& f : nurserysheet::TextFields()) columns << QString::fromLatin1(f.column);
  for (const auto& c : nurserysheet::Choices()) columns << QString::fromLatin1(c.column);
  for (const Jaw jaw : {Jaw::Upper, Jaw::Lower})
    for (int i = 0; i < nurserysheet::kTeeth; ++i) columns << nurserysheet::ToothColumn(jaw, i);
  return columns;
}

QVariantList SheetValues(const nurserysheet::Sheet& sheet) {
  QVariantList values{sheet.datum};
  for (const auto& f : nurserysheet::TextFields()) values << platform::sql::NullIfEmpty(sheet.Text(f.column));
  for (const auto& c : nurserysheet::Choices()) {
    const int chosen = sheet.ChoiceOf(c.column);
    values << (chosen < 0 ? QVariant() : QVariant(chosen));
  }
  for (const Jaw jaw : {Jaw::Upper, Jaw::Lower})
    for (int i = 0; i < nurserysheet::kTeeth; ++i)
      values << platform::sql::NullIfEmpty(nurserysheet::ToothMark(sheet.Tooth(jaw, i)));
  return values;
}

// A measure as the workstation writes numbers; empty for none.
QString Number(const QVariant& v) { return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'g', 10); }

}  // namespace

std::optional<nurserysheet::Sheet> ReadSheet(const QSqlDatabase& adat, int betegId) {
  const QStringList columns = SheetColumns();
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT %1 FROM Bolcsode WHERE Betegid=?").arg(columns.join(QStringLiteral(", "))), {betegId});
  if (!q.next()) return std::nullopt;
  nurserysheet::Sheet sheet;
  sheet.datum = q.value(QStringLiteral("Datum")).toDate();
  for (const auto& f : nurserysheet::TextFields())
    sheet.texts.insert(QString::fromLatin1(f.column), q.value(QString::fromLatin1(f.column)).toString());
  for (const auto& c : nurserysheet::Choices()) {
    const QVariant v = q.value(QString::fromLatin1(c.column));
    sheet.choices.insert(QString::fromLatin1(c.column), v.isNull() ? -1 : v.toInt());
  }
  for (const Jaw jaw : {Jaw::Upper, Jaw::Lower})
    for (int i = 0; i < nurserysheet::kTeeth; ++i)
      sheet.teeth[int(jaw)][i] = q.value(nurserysheet::ToothColumn(jaw, i)).toString().trimmed() == QStringLiteral("I");
  return sheet;
}

nurserysheet::Sheet NewSheet(const QSqlDatabase& adat, int betegId, const QDate& today) {
  nurserysheet::Sheet sheet;
  sheet.datum = today;
  const QVariant birthWeight =
      platform::sql::Scalar(adat, QStringLiteral("SELECT SZSULY FROM anamn WHERE betegID=?"), {betegId});
  if (birthWeight.toString().trimmed().toInt() > 0)
    sheet.texts.insert(QStringLiteral("SzulSuly"), birthWeight.toString().trimmed());

  // The examinations come by date, so the last is the latest.
  const std::vector<statusstore::StatusRow> statuses = statusstore::ReadStatuses(adat, betegId);
  if (statuses.empty()) return sheet;
  const statusstore::StatusRow& latest = statuses.back();
  QVariant weight = latest.value(QStringLiteral("SULY"));
  if (!weight.isNull() && statusrules::LayoutOf(latest.value(QStringLiteral("STKOD")).toString()).grams())
    weight = weight.toDouble() / 1000;
  sheet.texts.insert(QStringLiteral("JelSuly"), Number(weight));
  sheet.texts.insert(QStringLiteral("Hossz"), Number(latest.value(QStringLiteral("HOSSZ"))));
  const QVariant chest = latest.value(QStringLiteral("MK"));
  sheet.texts.insert(QStringLiteral("Mellkor"), chest.isNull() ? QString() : QString::number(chest.toInt()));
  const std::pair<const char*, const char*> findings[] = {
      {"bor", "BOR"},     {"nyalkah", "NYH"}, {"torok", "TOROK"}, {"sziv", "SZIV"},         {"tudo", "TUDO"},
      {"has", "HAS"},     {"maj", "MAJ"},     {"lep", "LEP"},     {"nyirok", "NYCS"},       {"csont", "CSONT"},
      {"izom", "IZOM"},   {"hugy", "HUGYIVAR"}, {"ideg", "IDEG"}, {"mozgasfejl", "MOZGAS"},
  };
  for (const auto& [column, statusColumn] : findings)
    sheet.texts.insert(QString::fromLatin1(column), latest.value(QString::fromLatin1(statusColumn)).toString());
  sheet.texts.insert(QStringLiteral("erzek"), QString());
  return sheet;
}

void StoreSheet(const QSqlDatabase& adat, int betegId, const nurserysheet::Sheet& sheet) {
  const QStringList columns = SheetColumns();
  QStringList marks, updates;
  for (const QString& c : columns) {
    marks << QStringLiteral("?");
    updates << QStringLiteral("%1=VALUES(%1)").arg(c);
  }
  // One statement: the unique key on Betegid turns a second workstation's first sheet into an
  // update of the row the first one added.
  platform::sql::Exec(adat,
                      QStringLiteral("INSERT INTO Bolcsode (Betegid, %1) VALUES (?, %2) ON DUPLICATE KEY UPDATE %3")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                               updates.join(QStringLiteral(", "))),
                      QVariantList{betegId} + SheetValues(sheet));
}

}  // namespace nurserystore
