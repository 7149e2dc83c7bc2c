#pragma once
// The longest entries a practice's lists show, for the screen-fit cases that fill a list before
// its cells are measured: codes at their full length with their widest letters, names and
// addresses as long as real ones run. Header only.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/sql/sql.h"
#include "support/text.h"

namespace testsupport::longest {

// BNO codes as typed, five characters without a dot; "M" is the widest first letter they have.
inline const QString kBno = QStringLiteral("M5450");
inline const QStringList kBnoCodes{kBno, QStringLiteral("J0690"), QStringLiteral("I10H0")};
inline const QString kAtc = QStringLiteral("M01AE01");
// A medical aid's ISO code at its longest, twelve digits.
inline const QString kIsoCode = QStringLiteral("120603060004");
// A vaccine's batch number as the makers print it.
inline const QString kBatchNumber = QStringLiteral("AHAVB811AB");
inline const QString kTaj = QStringLiteral("123456788");
inline const QString kDashedTaj = QStringLiteral("123-456-788");
inline const QString kDoctorStamp = QStringLiteral("77777");
inline QString PatientName() { return S("Szentgyörgyi-Nagy Bertalan Ödön"); }
inline QString Address() { return S("7622 Pécs, Szent-Györgyi Albert utca 125/B. 3. em. 12."); }
inline QString DrugName() { return S("Algoflex Forte Dolo 400 mg filmtabletta 20x"); }
inline const QDate kBirthDate{1951, 11, 30};

// A registered patient with all of the above and a public-healthcare card valid for a year;
// returns the betegID.
inline int AddPatient(const QSqlDatabase& db) {
  return static_cast<int>(platform::sql::RowWriter(db, QStringLiteral("beteg"))
                              .Set(QStringLiteral("NEV"), PatientName())
                              .Set(QStringLiteral("TAJ"), kTaj)
                              .Set(QStringLiteral("SZULDATUM"), kBirthDate)
                              .Set(QStringLiteral("CIM"), Address())
                              .Set(QStringLiteral("KGYIG"), QStringLiteral("KGY-2026/0012345"))
                              .Set(QStringLiteral("KGYERV"), QDate::currentDate().addYears(1))
                              .Insert());
}

}  // namespace testsupport::longest
