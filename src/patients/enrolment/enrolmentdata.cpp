#include "patients/enrolment/enrolmentdata.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/currentpatient.h"
#include "core/routines/dates.h"
#include "platform/sql/sql.h"

namespace enrolmentdata {

using platform::sql::Exec;

namespace {

const QString kId = QStringLiteral("betegID");

// The beteg columns the two dialogs write.
const QStringList kWritable{
    "karton",    "TAJ",       "SZEM_AZON", "NEV",       "Szulnev",    "NEM",        "SZULDATUM", "SZULHELY",
    "AllampolgarsagID", "Irszam", "CIM",     "TARTCIM",   "TEL",        "Tel2",       "EMAIL",     "KOZOSSEG",
    "Foglalkozas", "VEDONO",  "ANYALANYN", "ANYANEV",   "ANYATAJ",    "AnyaAnyja",  "Anyaszulev", "Apanev",
    "ApaAnyja",  "ApaTAJ",    "Apaszulev", "ALLERGIA",  "Megjegyzes", "KGYIG",      "KGYERV",    "JOGSIERV",
    "Tavolsag",  "AMB",       "TAVOZOTT",  "BEDATUM",   "Beoka",      "KIDATUM",    "OJOTERES",  "OJOTEDAT"};

Row RowOf(const QSqlRecord& record) {
  Row row;
  for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), record.value(i));
  return row;
}

// Writes the row; returns its betegID.
int WritePatient(const QSqlDatabase& db, const Row& row) {
  platform::sql::RowWriter w(db, QStringLiteral("beteg"));
  for (const QString& column : kWritable)
    if (row.contains(column)) w.Set(column, row.value(column));
  const int id = row.value(kId).toInt();
  if (id > 0) {
    w.Update(kId, id);
    return id;
  }
  return int(w.Insert());
}

QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

}  // namespace

QList<Choice> Citizenships(const QSqlDatabase& torzs) {
  QList<Choice> out;
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT AllampolgarsagID, Allam FROM Allampolgarsag ORDER BY Allam"));
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
  return out;
}

QList<Choice> DocumentTypes(const QSqlDatabase& torzs) {
  QList<Choice> out;
  QSqlQuery q = Exec(torzs, QStringLiteral("SELECT Szem_azon, Megnevezes FROM szem_azontip ORDER BY Szem_azon"));
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
  return out;
}

std::optional<QString> TownOfPostcode(const QSqlDatabase& torzs, const QString& postcode) {
  const QVariant town = platform::sql::Scalar(torzs, QStringLiteral("SELECT Varos FROM Iranyitoszam WHERE Irszam=?"), {postcode});
  if (!town.isValid()) return std::nullopt;
  return town.toString();
}

Row ReadPatient(const QSqlDatabase& db, int betegId) {
  QSqlQuery q = Exec(db, QStringLiteral("SELECT * FROM beteg WHERE betegID=?"), {betegId});
  return q.next() ? RowOf(q.record()) : Row{};
}

std::optional<Row> FindByIdentifier(const QSqlDatabase& db, const QString& identifier) {
  // The collation ignores case; the identifier must match exactly.
  QSqlQuery q = Exec(db, QStringLiteral("SELECT * FROM beteg WHERE TAJ=? ORDER BY betegID"), {identifier});
  while (q.next())
    if (q.value(QStringLiteral("TAJ")).toString() == identifier) return RowOf(q.record());
  return std::nullopt;
}

bool OtherPatientHas(const QSqlDatabase& db, const QString& identifier, int ownId) {
  QSqlQuery q = Exec(db, QStringLiteral("SELECT TAJ FROM beteg WHERE TAJ=? AND betegID<>?"), {identifier, ownId});
  while (q.next())
    if (q.value(0).toString() == identifier) return true;
  return false;
}

int SaveEnrolment(const QSqlDatabase& db, EnrolmentSave save) {
  const bool needsCard = save.newMode && save.row.value(QStringLiteral("karton")).toInt() <= 0;
  std::optional<betegsql::CardNumberLock> cardLock;
  if (needsCard) cardLock.emplace(db);
  platform::sql::Transaction tx(db);
  if (needsCard) save.row[QStringLiteral("karton")] = betegsql::NextCardNumber(db);
  const int id = WritePatient(db, save.row);
  if (save.change) {
    betegsql::RegisterChange c = *save.change;
    c.karton = save.row.value(QStringLiteral("karton")).toInt();
    c.jnev = save.row.value(QStringLiteral("NEV")).toString();
    c.jtaj = save.row.value(QStringLiteral("TAJ")).toString();
    betegsql::AppendRegisterChange(db, c);
  }
  tx.Commit();
  return id;
}

std::optional<ForeignInsurance> ReadForeign(const QSqlDatabase& db, int betegId) {
  QSqlQuery q = Exec(db,
                     QStringLiteral("SELECT BiztAzon, KbiztAzon, KartyaAzon, KartyaDat, NyomtTolDat, NyomtIgDat, KbiztNev, "
                                    "KbiztCim, NyomtAzon, KbiztOrszagID FROM betegidegen WHERE BetegID=?"),
                     {betegId});
  if (!q.next()) return std::nullopt;
  return ForeignInsurance{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDate(),
                          q.value(4).toDate(),   q.value(5).toDate(),   q.value(6).toString(), q.value(7).toString(),
                          q.value(8).toString(), q.value(9).toString()};
}

int SaveAmbulant(const QSqlDatabase& db, const Row& row, const std::optional<ForeignInsurance>& foreign) {
  platform::sql::Transaction tx(db);
  const int id = WritePatient(db, row);
  if (foreign) {
    using platform::sql::NullIfEmpty;
    const ForeignInsurance& f = *foreign;
    platform::sql::RowWriter w(db, QStringLiteral("betegidegen"));
    w.Set(QStringLiteral("BiztAzon"), NullIfEmpty(f.biztAzon))
        .Set(QStringLiteral("KbiztAzon"), NullIfEmpty(f.kbiztAzon))
        .Set(QStringLiteral("KartyaAzon"), NullIfEmpty(f.kartyaAzon))
        .Set(QStringLiteral("KartyaDat"), DateOrNull(f.kartyaDat))
        .Set(QStringLiteral("NyomtTolDat"), DateOrNull(f.nyomtTolDat))
        .Set(QStringLiteral("NyomtIgDat"), DateOrNull(f.nyomtIgDat))
        .Set(QStringLiteral("KbiztNev"), NullIfEmpty(f.kbiztNev))
        .Set(QStringLiteral("KbiztCim"), NullIfEmpty(f.kbiztCim))
        .Set(QStringLiteral("NyomtAzon"), NullIfEmpty(f.nyomtAzon))
        .Set(QStringLiteral("KbiztOrszagID"), NullIfEmpty(f.kbiztOrszagId.trimmed()));
    const bool exists =
        platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM betegidegen WHERE BetegID=? FOR UPDATE"), {id}).toInt() > 0;
    if (exists) {
      w.Update(QStringLiteral("BetegID"), id);
    } else {
      w.Set(QStringLiteral("BetegID"), id);
      w.Insert();
    }
  }
  tx.Commit();
  return id;
}

void MakeSavedPatientCurrent(int betegId, const QString& name, const QDate& birth, const QString& taj, bool ambulant) {
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientName = name;
  p.CurrentPatientId = betegId;
  p.CurrentPatientBirthDate = merkunit::OrZero(birth);
  p.CurrentPatientTaj = taj;
  p.CurrentPatientAmbulant = ambulant;
  currentpatient::Set(p);
}

}  // namespace enrolmentdata
