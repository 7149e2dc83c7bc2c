/*
 * Reads and writes the lofegyver table through the platform SQL helpers. FindingColumns gives the
 * nineteen finding columns in one fixed order. FromRecord, StoreExamination and the form's edits
 * all map findings by that position. The patient select feeds the list grid directly, and
 * PatientExaminations through FromRecord. Rows are added with RowWriter, which returns the new
 * key, and deleted by key.
 */
#include "certificates/firearms/firearmsstore.h"

#include "platform/sql/sql.h"

namespace firearmsstore {

using platform::sql::Exec;

// Built once, on the first call. The order must stay in step with the entry form's FindingEdits,
// because both sides index by position only.
const std::array<QString, kFindingCount>& FindingColumns() {
  static const std::array<QString, kFindingCount> columns = {
      QStringLiteral("korelozmeny"),   QStringLiteral("Bor"),          QStringLiteral("Csont"),
      QStringLiteral("Mirigy"),        QStringLiteral("Tudo"),         QStringLiteral("Sziv"),
      QStringLiteral("EKG"),           QStringLiteral("Vernyomas"),    QStringLiteral("Pulzus"),
      QStringLiteral("Errendszer"),    QStringLiteral("Has"),          QStringLiteral("Maj"),
      QStringLiteral("Serv"),          QStringLiteral("Idegr"),        QStringLiteral("Hallas"),
      QStringLiteral("Latas"),         QStringLiteral("EgyebEredmeny"), QStringLiteral("LabEredmeny"),
      QStringLiteral("PsziEredmeny")};
  return columns;
}

QSqlQuery SelectPatientExaminations(const QSqlDatabase& adat, int patientId) {
  // idLofegyver as the second key keeps examinations of the same day in the order they were
  // stored.
  return Exec(adat, QStringLiteral("SELECT * FROM lofegyver WHERE Betegid=? ORDER BY Datum, idLofegyver"),
              {patientId});
}

Examination FromRecord(const QSqlRecord& row) {
  // toString turns a null column into an empty string, so absent text reads as "".
  const auto text = [&row](const QString& column) { return row.value(column).toString(); };
  Examination e;
  e.id = row.value(QStringLiteral("idLofegyver")).toInt();
  e.betegid = row.value(QStringLiteral("Betegid")).toInt();
  e.opecset = text(QStringLiteral("OPecset"));
  e.datum = row.value(QStringLiteral("Datum")).toDate();
  // Any stored VizsgTip other than 1 reads as preliminary.
  e.vizsgTip = firearmsrules::TypeFromIndex(row.value(QStringLiteral("VizsgTip")).toInt());
  e.csoport = row.value(QStringLiteral("csoport")).toInt();
  e.fok = row.value(QStringLiteral("Fok")).toInt();
  e.okirat = text(QStringLiteral("Okirat"));
  e.foglalkozasa = text(QStringLiteral("foglalkozasa"));
  // Finding i comes from column i of FindingColumns. An empty column gives an empty finding.
  for (int i = 0; i < kFindingCount; ++i) e.findings[i] = text(FindingColumns()[i]);
  e.alkalmas = row.value(QStringLiteral("Alkalmas")).toBool();
  e.alkErvenyes = row.value(QStringLiteral("AlkErvenyes")).toDate();
  e.egyebMegj = text(QStringLiteral("EgyebMegj"));
  e.masodfokuSzerv = text(QStringLiteral("MasodfokuSzerv"));
  e.statuszValt = text(QStringLiteral("StatuszValt"));
  return e;
}

std::vector<Examination> PatientExaminations(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = SelectPatientExaminations(adat, patientId);
  std::vector<Examination> rows;
  while (q.next()) rows.push_back(FromRecord(q.record()));
  return rows;
}

// e.id is not written; the new key comes from Insert. VizsgTip is stored as the enum's value, 0 or
// 1.
int StoreExamination(const QSqlDatabase& adat, const Examination& e) {
  platform::sql::RowWriter w(adat, QStringLiteral("lofegyver"));
  w.Set(QStringLiteral("Betegid"), e.betegid)
      .Set(QStringLiteral("OPecset"), e.opecset)
      .Set(QStringLiteral("Datum"), e.datum)
      .Set(QStringLiteral("VizsgTip"), int(e.vizsgTip))
      .Set(QStringLiteral("csoport"), e.csoport)
      .Set(QStringLiteral("Fok"), e.fok)
      .Set(QStringLiteral("Okirat"), e.okirat)
      .Set(QStringLiteral("foglalkozasa"), e.foglalkozasa)
      .Set(QStringLiteral("Alkalmas"), e.alkalmas)
      .Set(QStringLiteral("AlkErvenyes"), e.alkErvenyes)
      .Set(QStringLiteral("EgyebMegj"), e.egyebMegj)
      .Set(QStringLiteral("MasodfokuSzerv"), e.masodfokuSzerv)
      .Set(QStringLiteral("StatuszValt"), e.statuszValt);
  // Findings go to the same positional columns FromRecord reads, so a stored row reads back with
  // each finding in its place.
  for (int i = 0; i < kFindingCount; ++i) w.Set(FindingColumns()[i], e.findings[i]);
  // The key Insert returns is narrowed to int to fit Examination::id.
  return int(w.Insert());
}

void DeleteExamination(const QSqlDatabase& adat, int id) {
  // A key with no matching row deletes nothing.
  Exec(adat, QStringLiteral("DELETE FROM lofegyver WHERE idLofegyver=?"), {id});
}

QString BirthPlace(const QSqlDatabase& adat, int patientId) {
  // A missing row or a null szulhely gives an empty string through toString.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT szulhely FROM beteg WHERE betegID=?"), {patientId})
      .toString();
}

}  // namespace firearmsstore
