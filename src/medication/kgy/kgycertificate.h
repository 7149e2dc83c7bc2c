#pragma once
// The certificate "Háziorvosi igazolás" of a public-healthcare application: the patient's
// register data it needs, the birthplace stored when it was missing, and the prepared two
// landscape pages. Widget-free.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "platform/report/prepared.h"

namespace kgycertificate {

inline constexpr char kLayout[] = ":/medication/kgy/layouts/frxKgyReport.xml";

// The purpose radio group: entitlement (0) or budget review (1).
enum Purpose { kEntitlement = 0, kBudgetReview = 1 };

// beteg columns the certificate prints.
struct PatientData {
  bool found = false;
  QString szulnev, anyjaneve, szulhely, tartcim;
};
PatientData ReadPatient(const QSqlDatabase& adat, int betegId);
// Stores the birthplace asked for a patient whose row had none; false (nothing written) when
// another workstation stored one meanwhile, which then stays.
bool StoreBirthplace(const QSqlDatabase& adat, int betegId, const QString& birthplace);
// praxadat.ANTSZengszam of the practice record.
QString ReadAntszEngszam(const QSqlDatabase& adat);

struct Certificate {
  QString nev, szulnev, anyjaneve, szul, lakcim, tartcim, taj;
  QString orvosneve, pecsetszam, antszkod, engszam, rendelo, tel;
  Purpose purpose = kEntitlement;
  int betegId = 0;  // whose lists are printed
};

// "Budapest   1950.03.04": birthplace, three blanks, birth date.
QString BirthText(const QString& birthplace, const QString& birthDate);

// Fills the layout and prepares it; the two lists are read from `adat`. `now` is the print
// date (the clock when invalid).
platform::report::PreparedReport Prepare(const QSqlDatabase& adat, const Certificate& c, const QDateTime& now = {});

}  // namespace kgycertificate
