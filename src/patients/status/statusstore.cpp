/*
 * Reads, stores, edits and deletes rows of the status table, reads growth-centile rows, and
 * prepares the printed examination. ReadStatuses turns each row into a map keyed by upper-case
 * column names plus "statusnev". UpdateStatus and UpdateStatuses take such a map as the row as
 * read, so a write goes through only while the stored values still match it. Measures that arrive
 * as text pass through StoredMeasure, which converts them or throws, naming the field by the
 * caption from Label. FindingColumns and EditableColumns fix the column lists shared by the
 * writers, the captions and the printout.
 */
#include "patients/status/statusstore.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/report/report.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"
#include "core/bno/nodiagnosis.h"

namespace statusstore {

// A function-local static is built once, so the returned reference stays valid for every caller.
const QStringList& FindingColumns() {
  static const QStringList columns = {"KOLDOK", "BOR",  "NYH",  "TOROK",    "SZIV", "TUDO",     "HAS",
                                      "MAJ",    "LEP",  "NYCS", "CSONT",    "IZOM", "HUGYIVAR", "IDEG",
                                      "FEJLREND", "MOZGAS", "BESZED", "TAPLALAS"};
  return columns;
}

const QStringList& EditableColumns() {
  // The six general columns come first, then the 18 findings, giving 24 columns; UpdateStatus
  // ignores a change to any column outside this list.
  static const QStringList columns = [] {
    QStringList c = {"SULY", "HOSSZ", "FK", "MK", "GBNO", "STATUS"};
    c += FindingColumns();
    return c;
  }();
  return columns;
}

std::vector<StatusRow> ReadStatuses(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT * FROM status WHERE betegID=? ORDER BY STDATUM, id"),
                                    {patientId});
  std::vector<StatusRow> rows;
  while (q.next()) {
    StatusRow row;
    const QSqlRecord r = q.record();
    // Field names are upper-cased, so lookups such as "STKOD" work whatever case the driver
    // reports.
    for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i).toUpper(), r.value(i));
    // The lower-case key cannot collide with the upper-cased column keys, because QVariantMap keys
    // are case-sensitive.
    row.insert(QStringLiteral("statusnev"), statusrules::StatusString(row.value(QStringLiteral("STKOD")).toString()));
    rows.push_back(row);
  }
  return rows;
}

QStringList RecordedCodes(const std::vector<StatusRow>& rows) {
  QStringList codes;
  // One code per row in the rows' order; duplicates are kept.
  for (const StatusRow& r : rows) codes << r.value(QStringLiteral("STKOD")).toString();
  return codes;
}

// Three locales are tried in turn (the system's, then C with a point, then Hungarian), and the
// first that converts the trimmed text wins; nullopt only when all three fail.
std::optional<double> ParseDecimal(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  double v = QLocale().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  if (!ok) v = QLocale(QLocale::Hungarian).toDouble(t, &ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<int> ParseInteger(const QString& text) {
  bool ok = false;
  // toInt reads base 10 with no group separators, and it also fails on a value outside int's
  // range.
  const int v = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

namespace {

// The captions of the list page's fields, which a conflict message names.
QString Label(const QString& column) {
  static const QHash<QString, const char*> labels = {
      {"SULY", "Súly"},           {"HOSSZ", "Hossz"},
      {"FK", "Fejkörfogat"},      {"MK", "Mellkörfogat"},
      {"GBNO", "BNO"},            {"STATUS", "Epikrízis"},
      {"KOLDOK", "Köldök"},       {"BOR", "Bőr"},
      {"NYH", "Nyálkahártyák"},   {"TOROK", "Torok"},
      {"SZIV", "Szív"},           {"TUDO", "Tüdő"},
      {"HAS", "Has"},             {"MAJ", "Máj"},
      {"LEP", "Lép"},             {"NYCS", "Nyirokcsomók"},
      {"CSONT", "Csontrendszer"}, {"IZOM", "Izomzat"},
      {"HUGYIVAR", "Húgy-ivarszervek"}, {"IDEG", "Idegrendszer"},
      {"FEJLREND", "Fejlődési rendell."}, {"MOZGAS", "Mozgásfejlődés"},
      {"BESZED", "Beszéd"},       {"TAPLALAS", "Táplálás"}};
  return platform::sql::CaptionOf(labels, column);
}

// The open visit's serial: NULL when blank; a text that is no number refuses the whole row.
QVariant Serial(const QString& text) {
  // Example: "" or "  " gives NULL, "12 " gives 12, and "12a" throws.
  if (text.trimmed().isEmpty()) return {};
  if (auto v = ParseInteger(text)) return *v;
  throw platform::sql::SqlError(QStringLiteral("Hibás számérték (sorszám): %1").arg(text), 0,
                                QStringLiteral("insert into status"));
}

// A measure as it is stored: a text (the entry page's fields, or a list edit that was no number)
// is read here, so that one that is no number refuses the store by the field's caption.
QVariant StoredMeasure(const QString& column, const QVariant& value) {
  // Values that are already numbers (a list edit that converted) pass through unchanged; only text
  // is parsed.
  if (value.typeId() != QMetaType::QString) return value;
  // Weight and length may have decimals; the head and chest circumferences must be whole numbers.
  if (column == u"SULY" || column == u"HOSSZ") return platform::sql::DecimalOrNull(Label(column), value.toString());
  if (column == u"FK" || column == u"MK") return platform::sql::WholeOrNull(Label(column), value.toString());
  return value;
}

// A value the database refuses is named by the field's caption, as a conflict is.
QList<std::pair<QString, QString>> Captions() {
  QList<std::pair<QString, QString>> captions;
  // The pairs follow EditableColumns' order.
  for (const QString& column : EditableColumns()) captions.append({column, Label(column)});
  return captions;
}

}  // namespace

// Every conversion runs before the INSERT, so a bad serial or measure throws before anything is
// stored.
int InsertStatus(const QSqlDatabase& adat, const NewStatus& s) {
  const platform::sql::FieldCaptions named(Captions());
  const QVariant sorszam = Serial(s.sorszam);
  const QVariant suly = StoredMeasure(QStringLiteral("SULY"), s.suly);
  const QVariant hossz = StoredMeasure(QStringLiteral("HOSSZ"), s.hossz);
  const QVariant fej = StoredMeasure(QStringLiteral("FK"), s.fej);
  const QVariant mell = StoredMeasure(QStringLiteral("MK"), s.mell);
  const statusrules::Findings& f = s.findings;
  // A blank code stores the no-diagnosis code; otherwise it is trimmed and upper-cased, e.g. "
  // j06.9 " becomes "J06.9".
  const QString bno = s.bno.trimmed().isEmpty() ? bnocodes::kNoDiagnosis : s.bno.trimmed().toUpper();
  // The 29 placeholders match the 29 values column for column. KOLDOK and TAPLALAS get a null
  // QString unless their rows were shown, and ANAEMIA always gets a null QString.
  QSqlQuery q = platform::sql::Exec(
      adat,
      QStringLiteral("INSERT INTO status (betegID, STKOD, SULY, HOSSZ, FK, MK, GBNO, STATUS, STDATUM, RSORSZAM, "
                     "KOLDOK, BOR, NYH, TOROK, SZIV, TUDO, HAS, MAJ, LEP, NYCS, CSONT, IZOM, HUGYIVAR, IDEG, "
                     "FEJLREND, MOZGAS, BESZED, ANAEMIA, TAPLALAS) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {s.betegID, s.stkod, suly, hossz, fej, mell, bno, s.status, s.datum, sorszam,
       s.navelShown ? f.koldok : QString(), f.bor, f.nyh, f.torok, f.sziv, f.tudo, f.has, f.maj, f.lep, f.nycs,
       f.csont, f.izom, f.hugy, f.ideg, f.fejl, f.mozgas, f.beszed, QString(),
       s.feedingShown ? f.taplalas : QString()});
  // The key comes from the driver's last insert id.
  return q.lastInsertId().toInt();
}

// Each changed column's value as read is kept in the copy, so Update writes only while the stored
// row still holds those values.
void UpdateStatus(const QSqlDatabase& adat, int id, const StatusRow& read, const QVariantMap& changes) {
  platform::sql::RowWriter w(adat, QStringLiteral("status"));
  platform::sql::ReadCopy copy(QStringLiteral("status"), {{QStringLiteral("id"), id}});
  for (const QString& column : EditableColumns())
    if (changes.contains(column)) {
      // StoredMeasure runs for each column before Update, so a text that is no number throws
      // before any write.
      w.Set(column, StoredMeasure(column, changes.value(column)));
      copy.Keep(column, read.value(column.toUpper()), Label(column));
    }
  // When no editable column changed, no statement runs and no conflict is checked.
  if (!w.IsEmpty()) w.Update(copy);
}

void UpdateStatuses(const QSqlDatabase& adat, const QMap<int, StatusRow>& readById,
                    const QMap<int, QVariantMap>& changesById) {
  // Commit is reached only when every row has been written; a throw from any row leaves the
  // transaction uncommitted.
  platform::sql::Transaction t(adat);
  for (auto it = changesById.begin(); it != changesById.end(); ++it)
    UpdateStatus(adat, it.key(), readById.value(it.key()), it.value());
  t.Commit();
}

void DeleteStatus(const QSqlDatabase& adat, int id) {
  // Deletes by key alone, with no check against the values as read.
  platform::sql::Exec(adat, QStringLiteral("DELETE FROM status WHERE id=?"), {id});
}

std::optional<statusrules::Centiles> ReadCentiles(const QSqlDatabase& torzs, const QString& table,
                                                  const statusrules::AgeKey& key) {
  // The table name comes from statusrules::TableName, a fixed list; checked again here.
  static const QStringList tables = {"sulyf", "sulyl", "magasf", "magasl", "bmif", "bmil"};
  // The name is placed into the SQL text, so only these six tables are accepted.
  if (!tables.contains(table)) return std::nullopt;
  // BMI tables hold P85 in the sixth slot where the others hold P90; byMonth picks the month-age
  // column, otherwise the year-age column.
  const bool bmi = table.startsWith(QStringLiteral("bmi"));
  const QString sql = QStringLiteral("SELECT P3, P10, P25, P50, P75, %1, P97 FROM %2 WHERE %3=?")
                          .arg(bmi ? QStringLiteral("P85") : QStringLiteral("P90"), table,
                               key.byMonth ? QStringLiteral("Korho") : QStringLiteral("Korev"));
  QSqlQuery q = platform::sql::Exec(torzs, sql, {key.key});
  if (!q.next()) return std::nullopt;
  // Only the first matching row is used; the values keep the order of the SELECT, P3 to P97, and a
  // NULL converts to 0.
  return statusrules::Centiles{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                               q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                               q.value(6).toDouble()};
}

namespace {

QString Number(const QVariant& v) {
  if (v.isNull()) return {};
  // A null value prints empty; otherwise it prints with up to 10 significant digits and the
  // system's decimal mark.
  return QLocale().toString(v.toDouble(), 'g', 10);
}

}  // namespace

platform::report::PreparedReport PrepareStatus(const PrintValues& v) {
  // The layout comes from a resource; PrepareStatus then fills its variables, sets which optional
  // rows show, and prepares it.
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/status/layouts/frxStatus.xml"));
  const std::pair<const char*, QString> variables[] = {
      {"praxisnév", v.praxisnev}, {"praxiscim", v.praxiscim}, {"név", v.nev},
      {"szuldatum", v.szuldatum}, {"taj", v.taj},             {"lakcim", v.lakcim},
      {"sulyegyseg", v.sulyegyseg}, {"status", v.status}};
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), value);
  const StatusRow& r = v.row;
  // The visit date is printed in yyyy.MM.dd form.
  report->SetVariable(QStringLiteral("datum"), r.value(QStringLiteral("STDATUM")).toDate().toString(QStringLiteral("yyyy.MM.dd")));
  for (const char* c : {"SULY", "HOSSZ", "FK", "MK"})
    report->SetVariable(QString::fromLatin1(c), Number(r.value(QString::fromLatin1(c))));
  report->SetVariable(QStringLiteral("GBNO"), r.value(QStringLiteral("GBNO")).toString());
  // Variable names ignore case: the epicrisis column would shadow the kind's name "status".
  report->SetVariable(QStringLiteral("epikrizis"), r.value(QStringLiteral("STATUS")).toString());
  // Each finding is set under its own column name, as text.
  for (const QString& c : FindingColumns()) report->SetVariable(c, r.value(c).toString());
  // Each optional row has a label and a field object, and both follow the same flag; the names
  // must exist in the layout.
  const std::pair<const char*, bool> optional[] = {
      {"MozgasLbl", v.mozgas}, {"mozgasmezo", v.mozgas}, {"BeszedLbl", v.beszed}, {"beszedmezo", v.beszed},
      {"KoldokLbl", v.koldok}, {"koldokmezo", v.koldok}, {"TaplalLbl", v.taplal}, {"taplalmezo", v.taplal}};
  for (const auto& [name, shown] : optional) report->GetObject(QString::fromLatin1(name)).visible = shown;
  return report->Prepare();
}

}  // namespace statusstore
