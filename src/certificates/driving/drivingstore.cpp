#include "certificates/driving/drivingstore.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace drivingstore {

using drivingrules::ExamKind;
using platform::sql::Exec;
using platform::sql::NullIfEmpty;

namespace {

const QString kColumns = QStringLiteral(
    "id, betegID, hajo, DATUM, JOGSISZAMA, ALKALMAS, ELOZOFELT, KOVVIZSG, FELTETEL, ORVOS, SZIGSZ, CSOPORT");

int Hajo(ExamKind kind) { return drivingrules::IsBoat(kind) ? 1 : 0; }

}  // namespace

QSqlQuery SelectPatientExaminations(const QSqlDatabase& adat, int patientId) {
  return Exec(adat, QStringLiteral("SELECT %1 FROM jogsi WHERE betegID=? ORDER BY DATUM, id").arg(kColumns),
              {patientId});
}

Examination FromRecord(const QSqlRecord& row) {
  Examination e;
  e.id = row.value(QStringLiteral("id")).toInt();
  e.betegID = row.value(QStringLiteral("betegID")).toInt();
  e.kind = drivingrules::KindFromHajo(row.value(QStringLiteral("hajo")).toBool());
  e.datum = row.value(QStringLiteral("DATUM")).toDate();
  e.jogsiszama = row.value(QStringLiteral("JOGSISZAMA")).toString();
  e.alkalmas = row.value(QStringLiteral("ALKALMAS")).toInt();
  e.elozofelt = row.value(QStringLiteral("ELOZOFELT")).toString();
  e.kovvizsg = row.value(QStringLiteral("KOVVIZSG")).toDate();
  e.feltetel = row.value(QStringLiteral("FELTETEL")).toString();
  e.orvos = row.value(QStringLiteral("ORVOS")).toString();
  e.szigsz = row.value(QStringLiteral("SZIGSZ")).toString();
  const QVariant group = row.value(QStringLiteral("CSOPORT"));
  e.csoport = group.isNull() ? 1 : group.toInt();
  return e;
}

std::vector<Examination> PatientExaminations(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = SelectPatientExaminations(adat, patientId);
  std::vector<Examination> rows;
  while (q.next()) rows.push_back(FromRecord(q.record()));
  return rows;
}

std::optional<Examination> FindExamination(const QSqlDatabase& adat, int patientId, const QDate& day, ExamKind kind) {
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT %1 FROM jogsi WHERE betegID=? AND DATUM=? AND hajo=? ORDER BY id LIMIT 1")
                         .arg(kColumns),
                     {patientId, day, Hajo(kind)});
  if (!q.next()) return std::nullopt;
  return FromRecord(q.record());
}

int StoreExamination(const QSqlDatabase& adat, const Examination& e) {
  platform::sql::Transaction tx(adat);
  // The patient's row is the turn both workstations wait for: whoever comes second finds the
  // examination the first one added and corrects it instead of adding another.
  Exec(adat, QStringLiteral("SELECT betegID FROM beteg WHERE betegID=? FOR UPDATE"), {e.betegID});
  int id = 0;
  if (const auto stored = FindExamination(adat, e.betegID, e.datum, e.kind)) {
    id = stored->id;
    Exec(adat,
         QStringLiteral("UPDATE jogsi SET SZIGSZ=?, JOGSISZAMA=?, ELOZOFELT=?, ALKALMAS=?, KOVVIZSG=?, CSOPORT=?, "
                        "FELTETEL=? WHERE id=?"),
         {e.szigsz, e.jogsiszama, e.elozofelt, e.alkalmas, e.kovvizsg, e.csoport, e.feltetel, id});
  } else {
    QSqlQuery q = Exec(adat,
                       QStringLiteral("INSERT INTO jogsi (betegID, hajo, DATUM, JOGSISZAMA, ALKALMAS, ELOZOFELT, "
                                      "KOVVIZSG, FELTETEL, ORVOS, SZIGSZ, CSOPORT) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                       {e.betegID, Hajo(e.kind), e.datum, e.jogsiszama, e.alkalmas, e.elozofelt, e.kovvizsg,
                        e.feltetel, NullIfEmpty(e.orvos), e.szigsz, e.csoport});
    id = q.lastInsertId().toInt();
  }
  if (e.kind == ExamKind::Licence)
    Exec(adat, QStringLiteral("UPDATE beteg SET JOGSIERV=? WHERE betegID=?"), {e.kovvizsg, e.betegID});
  tx.Commit();
  return id;
}

void DeleteExamination(const QSqlDatabase& adat, int id) {
  Exec(adat, QStringLiteral("DELETE FROM jogsi WHERE id=?"), {id});
}

std::optional<int> Fee(const QSqlDatabase& torzs, drivingrules::FeeBand band) {
  // The column name comes from the fixed list of bands.
  const QVariant amount =
      platform::sql::Scalar(torzs, QStringLiteral("SELECT %1 FROM jogsiar LIMIT 1").arg(drivingrules::FeeColumn(band)));
  if (amount.isNull() || !amount.isValid()) return std::nullopt;
  return amount.toInt();
}

QString ServiceCode(const QSqlDatabase& adat) {
  return platform::sql::Scalar(adat, QStringLiteral("SELECT Szolgkod FROM praxadat ORDER BY PraxadatID LIMIT 1"))
      .toString();
}

}  // namespace drivingstore
