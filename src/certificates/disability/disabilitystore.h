#pragma once
// The table sulyosfogy: a patient's severe-disability certificates by the day they were
// recorded, one added, one deleted by its key. Rows are never changed.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <vector>

namespace disabilitystore {

struct Certificate {
  int id = 0;  // idSF; 0 before it is stored
  int betegId = 0;
  QString adoazon;
  QString anamnezis, statusz, korisme;
  bool temporary = false;  // fVeglIdeigl
  QDate datumVegl;         // final: from when
  QDate ideiglTol, ideiglIg;  // temporary: first and last day
  QDate rogzDatum;
};

// The patient's certificates, oldest first.
QSqlQuery SelectPatientCertificates(const QSqlDatabase& adat, int betegId);
Certificate FromRecord(const QSqlRecord& row);
std::vector<Certificate> PatientCertificates(const QSqlDatabase& adat, int betegId);

// Adds the certificate: a final one without the temporary dates, a temporary one without the
// final date. Returns its key; throws platform::sql::SqlError.
int StoreCertificate(const QSqlDatabase& adat, const Certificate& c);
void DeleteCertificate(const QSqlDatabase& adat, int id);

}  // namespace disabilitystore
