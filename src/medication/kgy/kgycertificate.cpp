/*
 * Reads and writes what the public-healthcare certificate needs from beteg and praxadat, and fills
 * the certificate layout. Prepare loads the layout, sets one variable per Certificate field and
 * the purpose checkboxes, then reads the drug and aid lists of c.betegId from the database.
 */
#include "medication/kgy/kgycertificate.h"

#include "medication/kgy/kgylists.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace kgycertificate {

PatientData ReadPatient(const QSqlDatabase& adat, int betegId) {
  PatientData p;
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT Szulnev, ANYALANYN, SZULHELY, TARTCIM FROM beteg WHERE betegID=?"), {betegId});
  // No row for the ID: found stays false and every text is empty.
  if (!q.next()) return p;
  p.found = true;
  p.szulnev = q.value(0).toString();
  p.anyjaneve = q.value(1).toString();
  p.szulhely = q.value(2).toString();
  p.tartcim = q.value(3).toString();
  return p;
}

bool StoreBirthplace(const QSqlDatabase& adat, int betegId, const QString& birthplace) {
  // The emptiness test in the WHERE clause makes the write conditional, so an existing birthplace
  // is never overwritten; a birthplace of only blanks counts as empty. A result of more than zero
  // affected rows means this call stored the value.
  return platform::sql::Run(adat,
                            QStringLiteral("UPDATE beteg SET SZULHELY=? WHERE betegID=? AND "
                                           "(SZULHELY IS NULL OR TRIM(SZULHELY)='')"),
                            {birthplace, betegId}) > 0;
}

QString ReadAntszEngszam(const QSqlDatabase& adat) {
  // Takes the practice record with the lowest ID; with no record the text is empty.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT ANTSZengszam FROM praxadat ORDER BY PraxadatID LIMIT 1"))
      .toString();
}

QString BirthText(const QString& birthplace, const QString& birthDate) {
  return birthplace + QStringLiteral("   ") + birthDate;
}

platform::report::PreparedReport Prepare(const QSqlDatabase& adat, const Certificate& c, const QDateTime& now) {
  auto report = platform::report::Report::Load(QString::fromLatin1(kLayout));
  // Pairs of layout variable name and Certificate field; the pointers refer into c and are used
  // only within this call.
  const std::pair<const char*, const QString*> variables[] = {
      {"név", &c.nev},           {"szülnév", &c.szulnev},       {"anyjaneve", &c.anyjaneve},
      {"szül", &c.szul},         {"lakcim", &c.lakcim},         {"tartcim", &c.tartcim},
      {"taj", &c.taj},           {"orvosneve", &c.orvosneve},   {"pecsétszám", &c.pecsetszam},
      {"ÁNTSZkód", &c.antszkod}, {"engszám", &c.engszam},       {"rendelő", &c.rendelo},
      {"tel", &c.tel}};
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), *value);
  // The two checkboxes mirror the purpose, so exactly one of them is ticked.
  report->GetObject(QStringLiteral("CheckBox1")).checked = c.purpose == kEntitlement;
  report->GetObject(QStringLiteral("CheckBox2")).checked = c.purpose == kBudgetReview;
  // The lists come from the database at the moment of preparing, so only stored rows appear on the
  // certificate.
  QSqlQuery drugs = kgylists::SelectDrugs(adat, c.betegId);
  report->SetDataset(QStringLiteral("kgy"), platform::report::TableDataset::FromQuery(drugs));
  QSqlQuery aids = kgylists::SelectAids(adat, c.betegId);
  report->SetDataset(QStringLiteral("kgy_gyse"), platform::report::TableDataset::FromQuery(aids));
  // An invalid `now` leaves the report's own clock as the print date.
  if (now.isValid()) report->SetNow(now);
  return report->Prepare();
}

}  // namespace kgycertificate
