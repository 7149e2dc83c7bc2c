#pragma once
// What the visit sheet reads about its patient and visit, without widgets: the patient row, the
// open sick-pay case, master cards and weights, the day's prescriptions and screenings, the
// data-processing declaration, the payment category of a citizenship and the diagnoses. The
// sick-pay, care-programme, vaccination and prescription dialogs read the same things here.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "patients/visit/visitmarkers.h"

namespace visitreaders {

// The patient's row of beteg, every column; empty when there is none.
QSqlRecord PatientRow(const QSqlDatabase& adat, int patientId);
// The patient's danger level (beteg.VESZELY; 0 when none).
int DangerLevel(const QSqlDatabase& adat, int patientId);

// The patient's sick-pay rows (tappenz) in the order they were recorded.
std::vector<visitmarkers::SickPayCase> SickPayCases(const QSqlDatabase& adat, int patientId);
// The first open case on the day (see visitmarkers::FirstOpenSickPay).
std::optional<visitmarkers::SickPayCase> OpenSickPayCase(const QSqlDatabase& adat, int patientId, const QDate& today);

// Day of the patient's latest master card (torzskarton); invalid when none.
QDate LastMasterCardDate(const QSqlDatabase& adat, int patientId);

struct RecordedWeight {
  double weight = 0;  // as recorded: grams in the first year, kilograms later
  QDate date;
};
// The last weight above zero of the master cards and, overriding it, of the child status exams
// (status); none when neither has one.
std::optional<RecordedWeight> LastRecordedWeight(const QSqlDatabase& adat, int patientId);

// A prescription (recept) of the patient dated on the day.
bool PrescriptionOnDay(const QSqlDatabase& adat, int patientId, const QDate& day);
// A screening of the day: the child status exam (status) in the paediatric practice, the adult
// screening (szures) otherwise.
bool ScreeningOnDay(const QSqlDatabase& adat, int patientId, const QDate& day, bool paediatric);

// The patient's last data-processing declaration (adatkezeles.NYILATK: 1 consents, 2 refuses);
// none when the patient never made one.
std::optional<int> LastConsentDeclaration(const QSqlDatabase& adat, int patientId);

// The payment-category codes the master data gives for a citizenship (Allampolgarsag.terkat),
// trimmed, in table order; empty when the table has no such column.
QStringList CitizenshipPaymentCategories(const QSqlDatabase& torzs, const QString& citizenshipId);

struct EarlierDiagnosis {
  QString text;  // code, two blanks, name
  int activity = 0;
  bool operator==(const EarlierDiagnosis&) const = default;
};
// The patient's earlier diagnoses: each code and activity once, by the latest day of each pair,
// newest first, at most ten.
std::vector<EarlierDiagnosis> EarlierDiagnoses(const QSqlDatabase& db, int patientId);

struct VisitDiagnosis {
  QString code;
  int activity = 0;
  bool operator==(const VisitDiagnosis&) const = default;
};
// The stored diagnoses of a visit row (bno_has_rendel), in the order they were stored.
std::vector<VisitDiagnosis> VisitDiagnoses(const QSqlDatabase& db, int rendelId);

// The visit row has been saved at least once (rendel.mentve).
bool VisitRowSaved(const QSqlDatabase& db, int rendelId);

}  // namespace visitreaders
