/*
 * The Bolcsode table, with one row per child keyed by Betegid. SheetColumns gives one column order
 * that drives the SELECT, the values written and the guarded columns alike. OpenSheet turns a row
 * into a Sheet plus the read copy, or returns an absent copy when there is no row. NewSheet
 * prefills a first sheet from anamn and the latest status row. StoreSheet writes over the copy
 * that OpenSheet or the previous store gave.
 */
#include "vaccination/nursery/nurserystore.h"

#include <QLocale>
#include <QSqlRecord>

#include "patients/status/statusrules.h"
#include "patients/status/statusstore.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace nurserystore {
namespace {

using nurserysheet::Jaw;

// The columns of the sheet besides Betegid, in one fixed order.
QStringList SheetColumns() {
  // Datum comes first, then the text fields, choices and teeth (1 + 40 + 7 + 20 columns).
  // SheetValues must follow the same order, because both lists go together to StoreKeyedRow.
  QStringList columns{QStringLiteral("Datum")};
  for (const auto& f : nurserysheet::TextFields()) columns << QString::fromLatin1(f.column);
  for (const auto& c : nurserysheet::Choices()) columns << QString::fromLatin1(c.column);
  for (const Jaw jaw : {Jaw::Upper, Jaw::Lower})
    for (int i = 0; i < nurserysheet::kTeeth; ++i) columns << nurserysheet::ToothColumn(jaw, i);
  return columns;
}

QVariantList SheetValues(const nurserysheet::Sheet& sheet) {
  QVariantList values{sheet.datum};
  // A text left empty goes through NullIfEmpty, and so does an absent tooth's empty mark below.
  for (const auto& f : nurserysheet::TextFields()) values << platform::sql::NullIfEmpty(sheet.Text(f.column));
  for (const auto& c : nurserysheet::Choices()) {
    const int chosen = sheet.ChoiceOf(c.column);
    // Unanswered (-1) is written as NULL, which OpenSheet reads back as -1.
    values << (chosen < 0 ? QVariant() : QVariant(chosen));
  }
  for (const Jaw jaw : {Jaw::Upper, Jaw::Lower})
    for (int i = 0; i < nurserysheet::kTeeth; ++i)
      values << platform::sql::NullIfEmpty(nurserysheet::ToothMark(sheet.Tooth(jaw, i)));
  return values;
}

const QString kTable = QStringLiteral("Bolcsode");

platform::sql::RowKey Key(int betegId) { return {{QStringLiteral("Betegid"), betegId}}; }

// Every column of the sheet, under the one name a user knows them by.
std::vector<platform::sql::GuardedColumn> GuardedColumns() {
  std::vector<platform::sql::GuardedColumn> columns;
  // Every column carries the same label, the sheet's name.
  for (const QString& c : SheetColumns()) columns.push_back({c, QStringLiteral("bölcsődei státuszlap")});
  return columns;
}

// A measure as the workstation writes numbers; empty for none.
QString Number(const QVariant& v) { return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'g', 10); }

}  // namespace

std::optional<nurserysheet::Sheet> ReadSheet(const QSqlDatabase& adat, int betegId) {
  // The read copy is dropped, so this result cannot be used for a store.
  return OpenSheet(adat, betegId).sheet;
}

Opened OpenSheet(const QSqlDatabase& adat, int betegId) {
  const QStringList columns = SheetColumns();
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT %1 FROM Bolcsode WHERE Betegid=?").arg(columns.join(QStringLiteral(", "))), {betegId});
  // With no row, the copy is absent, and StoreSheet then adds the row as a first sheet.
  if (!q.next()) return {std::nullopt, platform::sql::ReadCopy::Absent(kTable, Key(betegId))};
  nurserysheet::Sheet sheet;
  // A NULL Datum gives an invalid QDate, which ShowSheet shows as today.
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
  // The copy keeps the values read, which a later store compares against.
  return {sheet, platform::sql::ReadCopy::FromRecord(kTable, Key(betegId), q.record(), GuardedColumns())};
}

nurserysheet::Sheet NewSheet(const QSqlDatabase& adat, int betegId, const QDate& today) {
  nurserysheet::Sheet sheet;
  sheet.datum = today;
  const QVariant birthWeight =
      platform::sql::Scalar(adat, QStringLiteral("SELECT SZSULY FROM anamn WHERE betegID=?"), {betegId});
  // Kept only when the trimmed text reads as a whole number above 0. For example, "3250" is kept,
  // while "0", empty text or "3250.5" (toInt gives 0) are left out.
  if (birthWeight.toString().trimmed().toInt() > 0)
    sheet.texts.insert(QStringLiteral("SzulSuly"), birthWeight.toString().trimmed());

  // The examinations come by date, so the last is the latest.
  const std::vector<statusstore::StatusRow> statuses = statusstore::ReadStatuses(adat, betegId);
  // With no examination, the sheet holds only the date and perhaps the birth weight.
  if (statuses.empty()) return sheet;
  const statusstore::StatusRow& latest = statuses.back();
  QVariant weight = latest.value(QStringLiteral("SULY"));
  // For a layout that holds grams, 12500 becomes 12.5, in kilograms.
  if (!weight.isNull() && statusrules::LayoutOf(latest.value(QStringLiteral("STKOD")).toString()).grams())
    weight = weight.toDouble() / 1000;
  sheet.texts.insert(QStringLiteral("JelSuly"), Number(weight));
  sheet.texts.insert(QStringLiteral("Hossz"), Number(latest.value(QStringLiteral("HOSSZ"))));
  const QVariant chest = latest.value(QStringLiteral("MK"));
  // The chest measure is written as a whole number, and NULL as empty.
  sheet.texts.insert(QStringLiteral("Mellkor"), chest.isNull() ? QString() : QString::number(chest.toInt()));
  // Pairs of a sheet column and the status column it is copied from.
  const std::pair<const char*, const char*> findings[] = {
      {"bor", "BOR"},     {"nyalkah", "NYH"}, {"torok", "TOROK"}, {"sziv", "SZIV"},         {"tudo", "TUDO"},
      {"has", "HAS"},     {"maj", "MAJ"},     {"lep", "LEP"},     {"nyirok", "NYCS"},       {"csont", "CSONT"},
      {"izom", "IZOM"},   {"hugy", "HUGYIVAR"}, {"ideg", "IDEG"}, {"mozgasfejl", "MOZGAS"},
  };
  for (const auto& [column, statusColumn] : findings)
    sheet.texts.insert(QString::fromLatin1(column), latest.value(QString::fromLatin1(statusColumn)).toString());
  // erzek always starts empty on a new sheet.
  sheet.texts.insert(QStringLiteral("erzek"), QString());
  return sheet;
}

platform::sql::ReadCopy StoreSheet(const QSqlDatabase& adat, int betegId, const nurserysheet::Sheet& sheet,
                                   const platform::sql::ReadCopy& read) {
  const QStringList columns = SheetColumns();
  const QVariantList values = SheetValues(sheet);
  return platform::sql::StoreKeyedRow(adat, kTable, Key(betegId), columns, values, read, GuardedColumns());
}

}  // namespace nurserystore
