#include "sickpay/nursing/nursingstore.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace nursingstore {
namespace {

using platform::sql::Exec;
using platform::sql::NullIfEmpty;

// Numbers of nursed patients are handed out one workstation at a time under this lock.
const QString kNumberLock = QStringLiteral("halvenor.apoltak");

QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
QVariant TimeOrNull(const QTime& t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QTime)); }
QVariant IntOrNull(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
std::optional<int> OptionalInt(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toInt();
}

Visit VisitOf(const QSqlQuery& q) {
  Visit v;
  v.id = q.value(QStringLiteral("ID")).toLongLong();
  v.apid = q.value(QStringLiteral("APID")).toInt();
  v.sorszam = q.value(QStringLiteral("SORSZAM")).toString();
  v.datum = q.value(QStringLiteral("DATUM")).toDate();
  v.apolonoId = OptionalInt(q.value(QStringLiteral("apolonoID")));
  v.helye = q.value(QStringLiteral("helye")).toInt();
  v.time1 = q.value(QStringLiteral("time1")).toTime();
  v.time2 = q.value(QStringLiteral("time2")).toTime();
  v.ido = OptionalInt(q.value(QStringLiteral("ido")));
  v.tevekenys = q.value(QStringLiteral("TEVEKENYS")).toString();
  v.tipusA = q.value(QStringLiteral("TIPUS_A")).toInt() != 0;
  v.tipusK = q.value(QStringLiteral("TIPUS_K")).toInt() != 0;
  v.tipusG = q.value(QStringLiteral("TIPUS_G")).toInt() != 0;
  v.tipusE = q.value(QStringLiteral("TIPUS_E")).toInt() != 0;
  v.megjegyzes = q.value(QStringLiteral("MEGJEGYZES")).toString();
  return v;
}

}  // namespace

QVector<QSqlRecord> NursedPatients(const QSqlDatabase& adat, const QString& namePrefix) {
  QSqlQuery q = namePrefix.isEmpty()
                    ? Exec(adat, QStringLiteral("SELECT * FROM apoltak ORDER BY APID"))
                    : Exec(adat, QStringLiteral("SELECT * FROM apoltak WHERE NEV LIKE ? ORDER BY APID"),
                           {platform::sql::EscapeLike(namePrefix) + u'%'});
  QVector<QSqlRecord> rows;
  while (q.next()) rows << q.record();
  return rows;
}

int AddNursedPatient(const QSqlDatabase& adat, int betegId, const QString& nev, const QString& taj) {
  platform::sql::NamedLock lock(adat, kNumberLock, 10,
                                QStringLiteral("Az ápoltak sorszámozása foglalt, próbálja újra!"));
  const int apid =
      platform::sql::Scalar(adat, QStringLiteral("SELECT COALESCE(MAX(APID), 0) + 1 FROM apoltak")).toInt();
  platform::sql::RowWriter w(adat, QStringLiteral("apoltak"));
  w.Set(QStringLiteral("APID"), apid)
      .Set(QStringLiteral("betegID"), betegId)
      .Set(QStringLiteral("NEV"), nev)
      .Set(QStringLiteral("TAJ"), NullIfEmpty(taj));
  w.Insert();
  return apid;
}

void SaveSheetTexts(const QSqlDatabase& adat, int apid, const SheetTexts& texts) {
  platform::sql::Run(adat, QStringLiteral("UPDATE apoltak SET DG=?, INDOK=?, VEGE=?, ERTEKELES=? WHERE APID=?"),
                     {NullIfEmpty(texts.dg), NullIfEmpty(texts.indok), NullIfEmpty(texts.vege),
                      NullIfEmpty(texts.ertekeles), apid});
}

std::vector<Visit> Visits(const QSqlDatabase& adat, int apid) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM apolasok WHERE APID=? ORDER BY ID"), {apid});
  std::vector<Visit> visits;
  while (q.next()) visits.push_back(VisitOf(q));
  return visits;
}

Visit AddVisit(const QSqlDatabase& adat, int apid, const QDate& datum, int nurseId) {
  platform::sql::RowWriter w(adat, QStringLiteral("apolasok"));
  w.Set(QStringLiteral("APID"), apid).Set(QStringLiteral("DATUM"), datum).Set(QStringLiteral("apolonoID"), nurseId);
  const qint64 id = w.Insert();
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM apolasok WHERE ID=?"), {id});
  if (!q.next()) throw platform::sql::SqlError(QStringLiteral("Az új látogatás nem olvasható vissza."), 0, {});
  return VisitOf(q);
}

void SaveVisits(const QSqlDatabase& adat, const std::vector<Visit>& visits) {
  if (visits.empty()) return;
  platform::sql::Transaction tx(adat);
  for (const Visit& v : visits) {
    platform::sql::RowWriter w(adat, QStringLiteral("apolasok"));
    w.Set(QStringLiteral("SORSZAM"), NullIfEmpty(v.sorszam))
        .Set(QStringLiteral("DATUM"), DateOrNull(v.datum))
        .Set(QStringLiteral("apolonoID"), IntOrNull(v.apolonoId))
        .Set(QStringLiteral("helye"), v.helye)
        .Set(QStringLiteral("time1"), TimeOrNull(v.time1))
        .Set(QStringLiteral("time2"), TimeOrNull(v.time2))
        .Set(QStringLiteral("ido"), IntOrNull(v.ido))
        .Set(QStringLiteral("TEVEKENYS"), NullIfEmpty(v.tevekenys))
        .Set(QStringLiteral("TIPUS_A"), v.tipusA ? 1 : 0)
        .Set(QStringLiteral("TIPUS_K"), v.tipusK ? 1 : 0)
        .Set(QStringLiteral("TIPUS_G"), v.tipusG ? 1 : 0)
        .Set(QStringLiteral("TIPUS_E"), v.tipusE ? 1 : 0)
        .Set(QStringLiteral("MEGJEGYZES"), NullIfEmpty(v.megjegyzes));
    w.Overwrite(QStringLiteral("ID"), v.id);
  }
  tx.Commit();
}

void DeleteVisit(const QSqlDatabase& adat, qint64 id) {
  platform::sql::Run(adat, QStringLiteral("DELETE FROM apolasok WHERE ID=?"), {id});
}

std::vector<Nurse> Nurses(const QSqlDatabase& adat) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT apid, nev FROM apolok ORDER BY apid"));
  std::vector<Nurse> nurses;
  while (q.next()) nurses.push_back({q.value(0).toInt(), q.value(1).toString()});
  return nurses;
}

}  // namespace nursingstore
