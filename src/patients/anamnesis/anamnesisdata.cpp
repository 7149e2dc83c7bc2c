#include "patients/anamnesis/anamnesisdata.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace anamnesis {

namespace {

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
// first one when none was read and there is still none.
void WriteRow(const QSqlDatabase& db, const QString& table, const QStringList& columns, int patientId,
              const std::optional<Row>& read, const Row& row) {
  platform::sql::RowWriter writer(db, table);
  for (const QString& column : columns)
    if (row.contains(column)) writer.Set(column, row.value(column));
  writer.Set(QStringLiteral("betegID"), patientId);
  if (!read) {
    const platform::sql::NamedLock lock =
        platform::sql::VerifyAbsent(db, table, {{QStringLiteral("betegID"), patientId}});
    writer.Insert();
    return;
  }
  const QVariant id = platform::sql::Scalar(
      db, QStringLiteral("SELECT id FROM %1 WHERE betegID=? ORDER BY id LIMIT 1 FOR UPDATE").arg(table), {patientId});
  if (!id.isValid()) throw platform::sql::WriteConflict(platform::sql::WriteConflict::Kind::Gone, table, {});
  platform::sql::ReadCopy copy(table, {{QStringLiteral("id"), id}});
  for (const QString& column : columns) copy.Keep(column, read->value(column), column);
  writer.Update(copy);
}

QStringList ChildColumns() { return QStringList{QStringLiteral("SZULMOD")} + ChildTextColumns(); }
QStringList AdultColumns() { return AdultTextColumns() + AdultNumberColumns() + AdultFlagColumns(); }

}  // namespace

QDate ReferenceDate(bool browsingDeparted, const QDate& departure, const QDate& today) {
  return browsingDeparted && departure.isValid() ? departure : today;
}

bool IsAdult(const QDate& birth, const QDate& reference) {
  return birth.isValid() && birth.daysTo(reference) / 365.25 > 16;
}

const QStringList& BirthModes() {
  static const QStringList modes = {QStringLiteral("Normál"), QStringLiteral("Sectio"), QStringLiteral("Vacuum"),
                                    QStringLiteral("Iker"), QStringLiteral("Iker sectioval")};
  return modes;
}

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

const QStringList& AdultNumberColumns() {
  static const QStringList columns = {QStringLiteral("TERHESSEG"), QStringLiteral("SZULES")};
  return columns;
}

const QStringList& AdultFlagColumns() {
  static const QStringList columns = {QStringLiteral("CVriziko"), QStringLiteral("Diabriziko"),
                                      QStringLiteral("Veseriziko")};
  return columns;
}

std::optional<PatientFacts> ReadPatient(const QSqlDatabase& db, int patientId) {
  QSqlQuery q = platform::sql::Exec(db, QStringLiteral("SELECT SZULDATUM, KIDATUM, VESZELY FROM beteg WHERE betegID=?"),
                                    {patientId});
  if (!q.next()) return std::nullopt;
  return PatientFacts{q.value(0).toDate(), q.value(1).toDate(), q.value(2).toInt()};
}

std::optional<Row> ReadChild(const QSqlDatabase& db, int patientId) {
  return ReadRow(db, QStringLiteral("anamn"), ChildColumns(), patientId);
}

std::optional<Row> ReadAdult(const QSqlDatabase& db, int patientId) {
  return ReadRow(db, QStringLiteral("anamnf"), AdultColumns(), patientId);
}

void SaveChild(const QSqlDatabase& db, int patientId, const std::optional<Row>& read, const Row& anamn, int risk) {
  platform::sql::Transaction transaction(db);
  WriteRow(db, QStringLiteral("anamn"), ChildColumns(), patientId, read, anamn);
  if (platform::sql::Run(db, QStringLiteral("UPDATE beteg SET VESZELY=? WHERE betegID=?"), {risk, patientId}) == 0 &&
      !platform::sql::Scalar(db, QStringLiteral("SELECT betegID FROM beteg WHERE betegID=?"), {patientId}).isValid())
    throw platform::sql::SqlError(QStringLiteral("A beteg nem található."), 0, QString());
  transaction.Commit();
}

void SaveAdult(const QSqlDatabase& db, int patientId, const std::optional<Row>& read, const Row& anamnf) {
  platform::sql::Transaction transaction(db);
  WriteRow(db, QStringLiteral("anamnf"), AdultColumns(), patientId, read, anamnf);
  transaction.Commit();
}

}  // namespace anamnesis
