/*
 * Reads and writes the one anamnesis row per patient in anamn (child) or anamnf (adult), and holds
 * their column lists and captions. Reads pull the listed columns of the patient's lowest-id row
 * into a Row. Writes go through RowWriter inside a Transaction. A first row is inserted when none
 * was read; otherwise the write goes over a ReadCopy of the values read, so a value changed
 * meanwhile refuses the write. SaveChild also writes beteg.VESZELY in the same transaction,
 * checked against the raw value read.
 */
#include "patients/anamnesis/anamnesisdata.h"

#include <QHash>
#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storablenumber.h"

namespace anamnesis {

// Several columns share a caption (APGAR1 and APGAR2, the four FERTBET columns), so a message
// naming one cannot tell them apart. The two adult number captions are distinct, which the
// dialog's focus match relies on.
QString Caption(const QString& column) {
  static const QHash<QString, const char*> labels = {
      {"SZULMOD", "Szül. módja"},
      {"GESTHET", "Gest. hét"},
      {"APGAR1", "Apgar"},
      {"APGAR2", "Apgar"},
      {"SZSULY", "Szül. súly"},
      {"SZHOSSZ", "Hossz"},
      {"SZFEJ", "Fejkörfogat"},
      {"SZMELL", "Melkörfogat"},
      {"PROBLEMA", "Perinatalis anamnézis"},
      {"ANYATEJ", "Csak anyatej"},
      {"KEVERT", "Kevert"},
      {"TAPSZER", "Tápszer"},
      {"TEHENTEJ", "Tehéntej"},
      {"CSANAMN", "Családi anamnézis"},
      {"VARICELLA", "Varicella"},
      {"SCARLAT", "Scarlát"},
      {"FERTBET1N", "Fertőző betegségek"},
      {"FERTBET1EV", "Fertőző betegségek"},
      {"FERTBET2N", "Fertőző betegségek"},
      {"FERTBET2EV", "Fertőző betegségek"},
      {"BCGHEG", "BCG heg (6 hó)"},
      {"VESZELY", "Veszélyeztetett"},
      {"PATER", "Apa"},
      {"MATER", "Anya"},
      {"TESTVER", "Testvér"},
      {"MASROKON", "Egyéb"},
      {"GYERMEKBET", "Gyermekkori betegségek"},
      {"FELNOTTBET", "Felnőttkori betegségek"},
      {"TERHESSEG", "Terhességek száma"},
      {"SZULES", "Szülések száma"},
      {"CVriziko", "közepes v. nagy kardiovaszkularis kockázatú"},
      {"Diabriziko", "2.tip.diab.mell. szempontjából nagy kockázatú"},
      {"Veseriziko", "vesebetegség szempontjából nagy kockázatú"}};
  return platform::sql::CaptionOf(labels, column);
}

namespace {

// Columns are selected in list order, so q.value(i) matches columns[i]. ORDER BY id LIMIT 1 takes
// the lowest-id row if there are several, and no row gives nullopt, which a save treats as "insert
// the first".
std::optional<Row> ReadRow(const QSqlDatabase& db, const QString& table, const QStringList& columns, int patientId) {
  // Table and column names from the fixed lists of this unit only.
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT %1 FROM %2 WHERE betegID=? ORDER BY id LIMIT 1").arg(columns.join(u','), table),
      {patientId});
  if (!q.next()) return std::nullopt;
  Row row;
  for (int i = 0; i < columns.size(); ++i) row[columns[i]] = q.value(i);
  return row;
}

// Inside the caller's transaction: updates the patient's row over the copy read, or inserts the
// first one when none was read (the unique key on betegID finds one stored meanwhile).
void WriteRow(const QSqlDatabase& db, const QString& table, const QStringList& columns, int patientId,
              const std::optional<Row>& read, const Row& row) {
  platform::sql::RowWriter writer(db, table);
  // Columns absent from `row` are not written.
  for (const QString& column : columns)
    if (row.contains(column)) writer.Set(column, row.value(column));
  writer.Set(QStringLiteral("betegID"), patientId);
  if (!read) {
    writer.InsertFirst();
    return;
  }
  // Every listed column is kept with its value as read and its caption, including those the row
  // leaves out, and Update is checked against this copy.
  platform::sql::ReadCopy copy(table, {{QStringLiteral("betegID"), patientId}});
  for (const QString& column : columns) copy.Keep(column, read->value(column), Caption(column));
  writer.Update(copy);
}

// ReadChild and SaveChild share this list, so the row read and the copy kept cover the same
// columns.
QStringList ChildColumns() { return QStringList{QStringLiteral("SZULMOD")} + ChildTextColumns(); }
// The adult risk flags live in anamnf, unlike the child risk category, which lives in beteg.
QStringList AdultColumns() { return AdultTextColumns() + AdultNumberColumns() + AdultFlagColumns(); }

}  // namespace

// While browsing departed patients with no valid KIDATUM, today is used.
QDate ReferenceDate(bool browsingDeparted, const QDate& departure, const QDate& today) {
  return browsingDeparted && departure.isValid() ? departure : today;
}

// Integer days divided by 365.25, strictly above 16. Exactly 16 years is 5844 days, which gives
// 16.0, so the patient is still a child. An invalid birth date also means child.
bool IsAdult(const QDate& birth, const QDate& reference) {
  return birth.isValid() && birth.daysTo(reference) / 365.25 > 16;
}

// The stored value is the position plus one: "Normál" is 1 and "Iker sectioval" is 5.
const QStringList& BirthModes() {
  static const QStringList modes = {QStringLiteral("Normál"), QStringLiteral("Sectio"), QStringLiteral("Vacuum"),
                                    QStringLiteral("Iker"), QStringLiteral("Iker sectioval")};
  return modes;
}

// Fifteen entries; VESZELY stores the position plus one, so "nem" is 1.
const QStringList& RiskCategories() {
  static const QStringList risks = {
      QStringLiteral("nem"),                 QStringLiteral("szoc. helyzet"),        QStringLiteral("koraszülött"),
      QStringLiteral("légzőszervi bet."),    QStringLiteral("kardiológiai bet."),    QStringLiteral("idegrendszeri bet."),
      QStringLiteral("húgy-ivarszervi bet."), QStringLiteral("gastroenterológiai bet."), QStringLiteral("mozgásszervi bet."),
      QStringLiteral("érzékszervi bet."),    QStringLiteral("endokrin bet."),        QStringLiteral("anyagcsere bet."),
      QStringLiteral("haematológiai bet."),  QStringLiteral("daganatos bet."),       QStringLiteral("immunológiai bet.")};
  return risks;
}

const QStringList& ChildTextColumns() {
  static const QStringList columns = {
      QStringLiteral("GESTHET"),   QStringLiteral("APGAR1"),    QStringLiteral("APGAR2"),    QStringLiteral("SZSULY"),
      QStringLiteral("SZHOSSZ"),   QStringLiteral("SZFEJ"),     QStringLiteral("SZMELL"),    QStringLiteral("PROBLEMA"),
      QStringLiteral("ANYATEJ"),   QStringLiteral("KEVERT"),    QStringLiteral("TAPSZER"),   QStringLiteral("TEHENTEJ"),
      QStringLiteral("CSANAMN"),   QStringLiteral("VARICELLA"), QStringLiteral("SCARLAT"),   QStringLiteral("FERTBET1N"),
      QStringLiteral("FERTBET1EV"), QStringLiteral("FERTBET2N"), QStringLiteral("FERTBET2EV"), QStringLiteral("BCGHEG")};
  return columns;
}

const QStringList& AdultTextColumns() {
  static const QStringList columns = {QStringLiteral("PATER"),      QStringLiteral("MATER"),
                                      QStringLiteral("TESTVER"),    QStringLiteral("MASROKON"),
                                      QStringLiteral("GYERMEKBET"), QStringLiteral("FELNOTTBET")};
  return columns;
}

// These arrive as typed text, and SaveAdult converts them through WholeOrNull.
const QStringList& AdultNumberColumns() {
  static const QStringList columns = {QStringLiteral("TERHESSEG"), QStringLiteral("SZULES")};
  return columns;
}

const QStringList& AdultFlagColumns() {
  static const QStringList columns = {QStringLiteral("CVriziko"), QStringLiteral("Diabriziko"),
                                      QStringLiteral("Veseriziko")};
  return columns;
}

// VESZELY is read twice: as an int, where NULL gives 0 (no choice), and raw with NULL kept, for
// the comparison in SaveChild. A NULL KIDATUM gives an invalid date.
std::optional<PatientFacts> ReadPatient(const QSqlDatabase& db, int patientId) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("SELECT SZULDATUM, KIDATUM, VESZELY FROM beteg WHERE betegID=?"),
                                    {patientId});
  if (!q.next()) return std::nullopt;
  return PatientFacts{q.value(0).toDate(), q.value(1).toDate(), q.value(2).toInt(), q.value(2)};
}

std::optional<Row> ReadChild(const QSqlDatabase& db, int patientId) {
  return ReadRow(db, QStringLiteral("anamn"), ChildColumns(), patientId);
}

std::optional<Row> ReadAdult(const QSqlDatabase& db, int patientId) {
  return ReadRow(db, QStringLiteral("anamnf"), AdultColumns(), patientId);
}

// An exception from either write skips Commit, so neither write is committed.
void SaveChild(const QSqlDatabase& db, int patientId, const std::optional<Row>& read, const Row& anamn, int risk,
               const QVariant& riskRead) {
  platform::sql::Transaction transaction(db);
  WriteRow(db, QStringLiteral("anamn"), ChildColumns(), patientId, read, anamn);
  // The risk category is the patient row's, shown beside the anamnesis: written over it as read.
  platform::sql::ReadCopy risks(QStringLiteral("beteg"), {{QStringLiteral("betegID"), patientId}});
  // The raw value keeps NULL as NULL rather than 0, so a patient with no stored category is still
  // matched.
  risks.Keep(QStringLiteral("VESZELY"), riskRead, Caption(QStringLiteral("VESZELY")));
  platform::sql::RowWriter(db, QStringLiteral("beteg")).Set(QStringLiteral("VESZELY"), risk).Update(risks);
  transaction.Commit();
}

void SaveAdult(const QSqlDatabase& db, int patientId, const std::optional<Row>& read, const Row& anamnf) {
  // Converts on a copy, before the transaction opens, so a NotANumber naming the caption leaves
  // nothing written.
  Row row = anamnf;
  for (const QString& column : AdultNumberColumns())
    if (row.contains(column)) row[column] = platform::sql::WholeOrNull(Caption(column), row.value(column).toString());
  platform::sql::Transaction transaction(db);
  WriteRow(db, QStringLiteral("anamnf"), AdultColumns(), patientId, read, row);
  transaction.Commit();
}

}  // namespace anamnesis
