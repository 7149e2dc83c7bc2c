#pragma once
// The documents stored for a patient (table beutalo) as the earlier-certificates window lists
// them: the patient's certificates, or everything issued on one day. Widget-free; every value
// bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace issueddocuments {

struct Issued {
  QDate date;
  QString szoveg;  // a lab request's is its list of test ids
};

// The patient's certificates, oldest first.
std::vector<Issued> Certificates(const QSqlDatabase& adat, int betegId);
// Every document of the patient dated `day` (referrals, lab requests, certificates), in the
// order they were stored.
std::vector<Issued> IssuedOn(const QSqlDatabase& adat, int betegId, const QDate& day);

}  // namespace issueddocuments
