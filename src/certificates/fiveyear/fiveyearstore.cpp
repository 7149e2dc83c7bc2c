/*
 * Reads and writes a child's single oteveslap row, keyed by idBeteg. It walks fiveyearsheet's
 * field tables, so its columns stay in step with the dialog and the print. OpenSheet returns the
 * sheet together with a ReadCopy of the row. StoreSheet passes that copy, with the guarded
 * columns, to StoreKeyedRow, and returns the copy that a later store needs. NewSheet builds a
 * first sheet from the shown examination and the anamn row.
 */
#include "certificates/fiveyear/fiveyearstore.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace fiveyearstore {
namespace {

using fiveyearsheet::Sheet;

// Compares the column names by content, not by pointer.
bool IsOtherNewbornText(const char* column) {
  return QLatin1String(column) == QLatin1String(fiveyearsheet::kOtherNewbornText);
}

// The columns written and their values; the other newborn disease's text only while ticked.
void Columns(const Sheet& sheet, QStringList& columns, QVariantList& values) {
  const bool otherNewborn = sheet.Tick(fiveyearsheet::kOtherNewbornTick);
  for (const auto& f : fiveyearsheet::TextFields()) {
    // Leaving the column out of the write keeps whatever text was stored before.
    if (IsOtherNewbornText(f.column) && !otherNewborn) continue;
    columns << QString::fromLatin1(f.column);
    values << sheet.Text(f.column);
  }
  for (const auto& t : fiveyearsheet::TickFields()) {
    columns << QString::fromLatin1(t.column);
    values << sheet.Tick(t.column);
  }
  for (const auto& c : fiveyearsheet::Choices()) {
    columns << QString::fromLatin1(c.column);
    values << sheet.ChoiceOf(c.column);
  }
  columns << QStringLiteral("SzulMod");
  // SzulMod is written as text, for example 3 as "3", which is the form BirthModeOf reads back.
  values << QString::number(sheet.szulMod);
}

const QString kTable = QStringLiteral("oteveslap");

// The row is identified by the single column idBeteg.
platform::sql::RowKey Key(int betegId) { return {{QStringLiteral("idBeteg"), betegId}}; }

// Every column the dialog shows and a store writes, under the one name a user knows them by.
std::vector<platform::sql::GuardedColumn> GuardedColumns() {
  // All guarded columns share this one label.
  const QString label = QStringLiteral("ötéves lap");
  std::vector<platform::sql::GuardedColumn> columns;
  for (const auto& f : fiveyearsheet::TextFields()) columns.push_back({QString::fromLatin1(f.column), label});
  for (const auto& t : fiveyearsheet::TickFields()) columns.push_back({QString::fromLatin1(t.column), label});
  for (const auto& c : fiveyearsheet::Choices()) columns.push_back({QString::fromLatin1(c.column), label});
  columns.push_back({QStringLiteral("SzulMod"), label});
  return columns;
}

// A whole number above 0 as text; empty otherwise.
QString Positive(const QVariant& v) {
  // A NULL, 0, a negative or a non-number all give an empty text; 3200 gives "3200".
  const int n = v.toInt();
  return n > 0 ? QString::number(n) : QString();
}

}  // namespace

std::optional<Sheet> ReadSheet(const QSqlDatabase& adat, int betegId) { return OpenSheet(adat, betegId).sheet; }

Opened OpenSheet(const QSqlDatabase& adat, int betegId) {
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT * FROM oteveslap WHERE idBeteg=?"), {betegId});
  // When no row exists, an Absent copy is returned, so the first store adds the row.
  if (!q.next()) return {std::nullopt, platform::sql::ReadCopy::Absent(kTable, Key(betegId))};
  const QSqlRecord row = q.record();
  // Starting from the defaults gives every choice a value. The ticks are read before the texts
  // because whether Egyebtext is taken depends on the Egyeb tick.
  Sheet s = fiveyearsheet::Defaults();
  for (const auto& t : fiveyearsheet::TickFields())
    s.ticks.insert(QString::fromLatin1(t.column), row.value(QString::fromLatin1(t.column)).toBool());
  for (const auto& f : fiveyearsheet::TextFields()) {
    if (IsOtherNewbornText(f.column) && !s.Tick(fiveyearsheet::kOtherNewbornTick)) continue;
    s.texts.insert(QString::fromLatin1(f.column), row.value(QString::fromLatin1(f.column)).toString());
  }
  for (const auto& c : fiveyearsheet::Choices()) {
    const QVariant v = row.value(QString::fromLatin1(c.column));
    // A NULL column takes the choice's default; for example, a NULL Csipov reads as 1.
    s.choices.insert(QString::fromLatin1(c.column), v.isNull() ? c.byDefault : v.toInt());
  }
  s.szulMod = fiveyearsheet::BirthModeOf(row.value(QStringLiteral("SzulMod")).toString());
  return {s, platform::sql::ReadCopy::FromRecord(kTable, Key(betegId), row, GuardedColumns())};
}

Sheet NewSheet(const QSqlDatabase& adat, int betegId, const Examination& shown) {
  Sheet s = fiveyearsheet::Defaults();
  const auto value = [&shown](const char* column) { return shown.row.value(QString::fromLatin1(column)); };
  // Measures as the workstation writes numbers, each only when measured.
  if (value("SULY").toDouble() > 0) s.texts.insert(QStringLiteral("suly"), QLocale().toString(value("SULY").toDouble()));
  if (value("HOSSZ").toDouble() > 0)
    s.texts.insert(QStringLiteral("magassag"), QLocale().toString(value("HOSSZ").toDouble()));
  if (value("FK").toInt() > 0) s.texts.insert(QStringLiteral("fejkor"), QString::number(value("FK").toInt()));
  if (value("MK").toInt() > 0) s.texts.insert(QStringLiteral("mellkor"), QString::number(value("MK").toInt()));
  const std::pair<const char*, const char*> findings[] = {
      {"bor", "BOR"},   {"nyalkah", "NYH"},   {"sziv", "SZIV"}, {"tudo", "TUDO"},     {"has", "HAS"},
      {"maj", "MAJ"},   {"lep", "LEP"},       {"nyirok", "NYCS"}, {"csont", "CSONT"}, {"izom", "IZOM"},
      {"hugy", "HUGYIVAR"}, {"ideg", "IDEG"}, {"orr", "TOROK"}, {"fejltext", "FEJLREND"},
  };
  // The findings are copied whether empty or not; "tudo" is filled too, although the print skips
  // it.
  for (const auto& [column, statusColumn] : findings)
    s.texts.insert(QString::fromLatin1(column), value(statusColumn).toString());
  s.texts.insert(QStringLiteral("sperc"), shown.weightPercentile);
  s.texts.insert(QStringLiteral("mperc"), shown.heightPercentile);

  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT GESTHET, SZSULY, SZHOSSZ, SZFEJ, APGAR1, APGAR2 FROM anamn WHERE betegID=?"),
      {betegId});
  // Without an anamn row, the newborn measures stay blank.
  if (q.next()) {
    const std::pair<const char*, const char*> newborn[] = {
        {"ghetek", "GESTHET"}, {"szsuly", "SZSULY"}, {"szhossz", "SZHOSSZ"},
        {"szfejkorf", "SZFEJ"}, {"apgar1", "APGAR1"}, {"apgar5", "APGAR2"},
    };
    for (const auto& [column, anamnColumn] : newborn)
      s.texts.insert(QString::fromLatin1(column), Positive(q.value(QString::fromLatin1(anamnColumn))));
  }
  return s;
}

platform::sql::ReadCopy StoreSheet(const QSqlDatabase& adat, int betegId, const Sheet& sheet,
                                   const platform::sql::ReadCopy& read) {
  QStringList columns;
  QVariantList values;
  Columns(sheet, columns, values);
  // The guarded columns let StoreKeyedRow compare the stored row with `read` before writing.
  return platform::sql::StoreKeyedRow(adat, kTable, Key(betegId), columns, values, read, GuardedColumns());
}

}  // namespace fiveyearstore
