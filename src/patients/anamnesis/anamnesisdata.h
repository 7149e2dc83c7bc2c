#pragma once
// The anamnesis without widgets: which page a patient gets, the columns of the child (anamn) and
// adult (anamnf) anamnesis, their readers and writers. One row per patient in each table.
#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace anamnesis {

using Row = QVariantMap;  // column -> value

// The date the age is judged at: the departure date while departed patients are browsed (today
// when the row has none), else today.
QDate ReferenceDate(bool browsingDeparted, const QDate& departure, const QDate& today);
// An adult is above 16 years of 365.25 days at the reference date.
bool IsAdult(const QDate& birth, const QDate& reference);

// The child page's items: birth modes and risk categories, stored as 1-based indexes (0: none).
const QStringList& BirthModes();
const QStringList& RiskCategories();

// The text columns of each table that the dialog edits (besides the combos and flags).
const QStringList& ChildTextColumns();
const QStringList& AdultTextColumns();
// The adult anamnesis' whole numbers and risk flags.
const QStringList& AdultNumberColumns();  // TERHESSEG, SZULES
const QStringList& AdultFlagColumns();    // CVriziko, Diabriziko, Veseriziko
// The caption the dialog shows a column under, which a conflict or a refusal names.
QString Caption(const QString& column);

struct PatientFacts {
  QDate birth;
  QDate departure;  // KIDATUM
  int risk = 0;     // VESZELY
  QVariant storedRisk;  // VESZELY as stored (NULL kept): what a store of the risk writes over
};
std::optional<PatientFacts> ReadPatient(const QSqlDatabase& db, int patientId);

std::optional<Row> ReadChild(const QSqlDatabase& db, int patientId);
std::optional<Row> ReadAdult(const QSqlDatabase& db, int patientId);

// The child anamnesis and the patient's risk category, in one transaction: both or neither.
// `read` is the row as the dialog read it (none: there was none), `riskRead` the risk category as
// read (PatientFacts::storedRisk). The row is written only while it still holds what was read, a
// first row only while there is still none, and the risk category only while the patient row
// holds `riskRead`: otherwise platform::sql::WriteConflict and nothing is written.
void SaveChild(const QSqlDatabase& db, int patientId, const std::optional<Row>& read, const Row& anamn, int risk,
               const QVariant& riskRead);
// The adult anamnesis, written as SaveChild writes its row. Its whole numbers
// (AdultNumberColumns) are given as the texts typed: one that is no number throws
// platform::sql::NotANumber naming the field, and nothing is written.
void SaveAdult(const QSqlDatabase& db, int patientId, const std::optional<Row>& read, const Row& anamnf);

}  // namespace anamnesis
