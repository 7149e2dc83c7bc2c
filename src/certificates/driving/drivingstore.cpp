/*
 * Reads and writes the jogsi table. OpenExamination returns the parsed examination together with a
 * ReadCopy. That copy holds either the row as read or, when no row exists, the patient, day and
 * kind an insert would use. StoreExamination must be given that copy: it updates against it when a
 * row existed and inserts otherwise. The same transaction also sets beteg.JOGSIERV for a licence
 * examination. Fee and ServiceCode each read one value from the fee table and the practice table.
 */
#include "certificates/driving/drivingstore.h"

#include <QSqlQuery>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace drivingstore {

using drivingrules::ExamKind;
using platform::sql::Exec;
using platform::sql::NullIfEmpty;

namespace {

// Every SELECT here uses this one column list, so FromRecord always finds its fields.
const QString kColumns = QStringLiteral(
    "id, betegID, hajo, DATUM, JOGSISZAMA, ALKALMAS, ELOZOFELT, KOVVIZSG, FELTETEL, ORVOS, SZIGSZ, CSOPORT");

// The kind is stored as 1 for a boat examination and 0 for a licence; the query and the absent-row
// key both use this same mapping.
int Hajo(ExamKind kind) { return drivingrules::IsBoat(kind) ? 1 : 0; }

const QString kTable = QStringLiteral("jogsi");

// The columns the dialog shows and a store writes back, with the dialog's captions.
std::vector<platform::sql::GuardedColumn> GuardedColumns() {
  // ALKALMAS and FELTETEL share one caption because both hold the result the dialog shows.
  return {{QStringLiteral("SZIGSZ"), QStringLiteral("Sz.ig. száma")},
          {QStringLiteral("JOGSISZAMA"), QStringLiteral("Jogosítvány száma")},
          {QStringLiteral("ELOZOFELT"), QStringLiteral("Bejegyzett korlátozások")},
          {QStringLiteral("ALKALMAS"), QStringLiteral("Vizsgálat eredménye")},
          {QStringLiteral("FELTETEL"), QStringLiteral("Vizsgálat eredménye")},
          {QStringLiteral("CSOPORT"), QStringLiteral("Csoport")},
          {QStringLiteral("KOVVIZSG"), QStringLiteral("Legközelebbi vizsg. időpontja")}};
}

}  // namespace

QSqlQuery SelectPatientExaminations(const QSqlDatabase& adat, int patientId) {
  // ORDER BY id orders the examinations within a single day.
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
  // A NULL CSOPORT reads as group 1, the same default as Examination.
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
  // The ReadCopy is dropped, so this result is only for reading.
  return OpenExamination(adat, patientId, day, kind).stored;
}

Opened OpenExamination(const QSqlDatabase& adat, int patientId, const QDate& day, ExamKind kind) {
  // If several rows match, ORDER BY id with LIMIT 1 takes the oldest.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT %1 FROM jogsi WHERE betegID=? AND DATUM=? AND hajo=? ORDER BY id LIMIT 1")
                         .arg(kColumns),
                     {patientId, day, Hajo(kind)});
  // With no row, the copy records the key an insert will use, and StoreExamination then takes its
  // insert path.
  if (!q.next())
    return {std::nullopt, platform::sql::ReadCopy::Absent(kTable, {{QStringLiteral("betegID"), patientId},
                                                                   {QStringLiteral("DATUM"), day},
                                                                   {QStringLiteral("hajo"), Hajo(kind)}})};
  const QSqlRecord row = q.record();
  // This copy is keyed by id and keeps the read values of the guarded columns for the update to
  // compare against.
  return {FromRecord(row),
          platform::sql::ReadCopy::FromRecord(kTable, {{QStringLiteral("id"), row.value(QStringLiteral("id"))}}, row,
                                              GuardedColumns())};
}

int StoreExamination(const QSqlDatabase& adat, const Examination& e, const platform::sql::ReadCopy& read) {
  platform::sql::Transaction tx(adat);
  platform::sql::RowWriter w(adat, kTable);
  // These seven columns are written on both paths. betegID, hajo, DATUM and ORVOS are set only on
  // insert, so an update keeps the first doctor.
  w.Set(QStringLiteral("SZIGSZ"), e.szigsz)
      .Set(QStringLiteral("JOGSISZAMA"), e.jogsiszama)
      .Set(QStringLiteral("ELOZOFELT"), e.elozofelt)
      .Set(QStringLiteral("ALKALMAS"), e.alkalmas)
      .Set(QStringLiteral("KOVVIZSG"), e.kovvizsg)
      .Set(QStringLiteral("CSOPORT"), e.csoport)
      .Set(QStringLiteral("FELTETEL"), e.feltetel);
  int id = 0;
  if (read.Exists()) {
    w.Update(read);
    // The id comes from the copy's key, whose first pair is the id set in OpenExamination.
    id = read.Key().front().second.toInt();
  } else {
    // The unique key on the patient, day and kind finds the examination another workstation
    // stored first.
    w.Set(QStringLiteral("betegID"), e.betegID)
        .Set(QStringLiteral("hajo"), Hajo(e.kind))
        .Set(QStringLiteral("DATUM"), e.datum)
        .Set(QStringLiteral("ORVOS"), NullIfEmpty(e.orvos));
    id = int(w.InsertFirst());
  }
  // The next examination the user gave: the patient's row takes it whatever it held.
  if (e.kind == ExamKind::Licence)
    platform::sql::RowWriter(adat, QStringLiteral("beteg"))
        .Set(QStringLiteral("JOGSIERV"), e.kovvizsg)
        .Overwrite(QStringLiteral("betegID"), e.betegID);
  // Commit comes after both writes, so the examination and JOGSIERV are committed together.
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
  // A null or invalid value gives nothing instead of 0.
  if (amount.isNull() || !amount.isValid()) return std::nullopt;
  return amount.toInt();
}

QString ServiceCode(const QSqlDatabase& adat) {
  // When there are several practice rows, the one with the lowest PraxadatID is used.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT Szolgkod FROM praxadat ORDER BY PraxadatID LIMIT 1"))
      .toString();
}

}  // namespace drivingstore
