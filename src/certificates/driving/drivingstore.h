#pragma once
// The table jogsi: a patient's examinations, the one of a day and kind, storing (the day's row
// of the kind corrected, else a new one, and the licence's next examination in the patient's
// row), deleting; the fee row of Torzsek.jogsiar and what the opinion prints of the practice
// and the patient.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

#include "certificates/driving/drivingrules.h"
#include "platform/sql/rowguard.h"

namespace drivingstore {

struct Examination {
  int id = 0;  // 0: not stored yet
  int betegID = 0;
  drivingrules::ExamKind kind = drivingrules::ExamKind::Licence;
  QDate datum;
  QString jogsiszama;
  int alkalmas = drivingrules::kFit;
  QString elozofelt;
  QDate kovvizsg;
  QString feltetel;
  QString orvos;  // the stamp of the doctor who first stored it
  QString szigsz;
  int csoport = 1;
};

// The patient's examinations by date (in the order stored within a day), as the list's grid
// reads them, and one of their rows as an examination.
QSqlQuery SelectPatientExaminations(const QSqlDatabase& adat, int patientId);
Examination FromRecord(const QSqlRecord& row);
std::vector<Examination> PatientExaminations(const QSqlDatabase& adat, int patientId);
// The patient's examination of the kind on the day.
std::optional<Examination> FindExamination(const QSqlDatabase& adat, int patientId, const QDate& day,
                                           drivingrules::ExamKind kind);

// The examination of the kind on the day as a dialog opens it: the stored one, if any, and the
// copy of its row that a store writes over (one that does not exist when none was stored).
struct Opened {
  std::optional<Examination> stored;
  platform::sql::ReadCopy read;
};
Opened OpenExamination(const QSqlDatabase& adat, int patientId, const QDate& day, drivingrules::ExamKind kind);

// Stores the examination in one transaction over `read`, the copy the dialog opened: the day's
// row of the kind is corrected (its doctor kept) while it still holds what was read, else a
// first row is added with `e.orvos`; a licence examination also sets beteg.JOGSIERV to the next
// examination. When another workstation stored the day's examination first, changed it or
// deleted it meanwhile, nothing is written and platform::sql::WriteConflict tells so. Returns
// the row's id; throws platform::sql::SqlError, leaving nothing changed.
int StoreExamination(const QSqlDatabase& adat, const Examination& e, const platform::sql::ReadCopy& read);
// Deletes the row; beteg.JOGSIERV stays as it is.
void DeleteExamination(const QSqlDatabase& adat, int id);

// The fee of the band from the first row of Torzsek.jogsiar; nothing without a row or amount.
std::optional<int> Fee(const QSqlDatabase& torzs, drivingrules::FeeBand band);

// The practice's service code (praxadat.Szolgkod).
QString ServiceCode(const QSqlDatabase& adat);

}  // namespace drivingstore
