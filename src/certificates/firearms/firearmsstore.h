#pragma once
// The table lofegyver: a patient's firearms fitness examinations by date, one added, one deleted
// by its key; and the patient's place of birth, which a new examination needs and the opinion
// prints.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <array>
#include <vector>

#include "certificates/firearms/firearmsrules.h"

namespace firearmsstore {

// The findings of the preliminary panel, top to bottom: the columns korelozmeny to PsziEredmeny.
inline constexpr int kFindingCount = 19;
const std::array<QString, kFindingCount>& FindingColumns();

struct Examination {
  int id = 0;  // idLofegyver; 0 before it is stored
  int betegid = 0;
  QString opecset;
  QDate datum;
  firearmsrules::ExamType vizsgTip = firearmsrules::ExamType::Preliminary;
  int csoport = firearmsrules::kGroup;
  int fok = firearmsrules::kFirstDegree;
  QString okirat;
  QString foglalkozasa;
  std::array<QString, kFindingCount> findings;  // empty for a periodic examination
  bool alkalmas = false;
  QDate alkErvenyes;
  QString egyebMegj;
  QString masodfokuSzerv;
  QString statuszValt;
};

// The patient's examinations by date (in the order stored within a day), as the list reads them.
QSqlQuery SelectPatientExaminations(const QSqlDatabase& adat, int patientId);
Examination FromRecord(const QSqlRecord& row);
std::vector<Examination> PatientExaminations(const QSqlDatabase& adat, int patientId);

// Adds the examination; returns its key. Throws platform::sql::SqlError.
int StoreExamination(const QSqlDatabase& adat, const Examination& e);
void DeleteExamination(const QSqlDatabase& adat, int id);

// beteg.szulhely of the patient; empty when there is no such row.
QString BirthPlace(const QSqlDatabase& adat, int patientId);

}  // namespace firearmsstore
