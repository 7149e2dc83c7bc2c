/*
 * Maintains the utak trip table one calendar month at a time, each month covering its first day up
 * to the first day of the next. RegenerateMonth rebuilds the generated trips from the month's
 * visits. Manual trips (rendelID 0) are inserted, edited and deleted separately, and
 * FillMissingDistances asks for distances that trips lack. Updates carry a ReadCopy of the trip as
 * shown and write only while the stored row still matches it. Generated trips are keyed by
 * rendelID because regeneration gives them new ids. A written distance also sets the patient's
 * one-way Tavolsag, which the next regeneration doubles.
 */
#include "patients/trips/triplog.h"

#include <QHash>
#include <QSqlQuery>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "patients/monthnames.h"
#include "platform/report/report.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace triplog {
namespace {
using platform::sql::Exec;
using platform::sql::Run;

QDate TripMonthFirst(int year, int month) { return QDate(year, month, 1); }

// A missing distance is a null of type Int rather than an invalid QVariant.
QVariant TripKmValue(std::optional<int> km) { return km ? QVariant(*km) : QVariant(QMetaType(QMetaType::Int)); }

// The patient's one-way distance from a there-and-back one.
int TripOneWayKm(int roundTripKm) { return static_cast<int>(merkunit::RoundHalfEven(roundTripKm / 2.0)); }

const char* const kTripColumns = "id, kezi, betegID, rendelID, datum, honnan, hova, km, megjegyzes";

// The indexes follow the column order of kTripColumns.
Trip TripFrom(const QSqlQuery& q) {
  Trip t;
  t.id = q.value(0).toInt();
  t.manual = q.value(1).toInt() != 0;
  t.betegId = q.value(2).toInt();
  t.rendelId = q.value(3).toInt();
  t.datum = q.value(4).toDate();
  t.honnan = q.value(5).toString();
  t.hova = q.value(6).toString();
  // A NULL distance leaves km unset.
  if (!q.value(7).isNull()) t.km = q.value(7).toInt();
  t.megjegyzes = q.value(8).toString();
  return t;
}

// A generated trip is found by its visit: a rebuild of the month deletes it and makes it again.
platform::sql::RowKey TripKey(const Trip& trip) {
  if (trip.Generated()) return {{QStringLiteral("rendelID"), trip.rendelId}};
  return {{QStringLiteral("id"), trip.id}};
}

// The trip as the dialog showed it, under the dialog's field names: a generated trip's note and
// distance (the rest is rebuilt from its visit), a manual trip's every field.
platform::sql::ReadCopy ShownCopy(const Trip& trip) {
  platform::sql::ReadCopy copy(QStringLiteral("utak"), TripKey(trip));
  if (!trip.Generated()) {
    copy.Keep(QStringLiteral("datum"), trip.datum, QStringLiteral("Dátum"))
        .Keep(QStringLiteral("honnan"), trip.honnan, QStringLiteral("Honnan"))
        .Keep(QStringLiteral("hova"), trip.hova, QStringLiteral("Hová"));
  }
  copy.Keep(QStringLiteral("km"), TripKmValue(trip.km), QStringLiteral("Megtett út oda-vissza (km)"))
      .Keep(QStringLiteral("megjegyzes"), trip.megjegyzes, QStringLiteral("Megjegyzés"));
  return copy;
}
}  // namespace

// The delete and the insert commit together. Only generated rows (rendelID > 0) of the month are
// deleted, so manual trips stay. The destination is the TARTCIM address unless it is blank,
// otherwise CIM. The distance is the patient's Tavolsag times 2, and the note is the patient's
// NEV.
void RegenerateMonth(const QSqlDatabase& adat, int year, int month, const QString& origin) {
  const QDate first = TripMonthFirst(year, month);
  const QDate next = first.addMonths(1);
  platform::sql::Transaction transaction(adat);
  Run(adat, QStringLiteral("DELETE FROM utak WHERE datum >= ? AND datum < ? AND rendelID > 0"), {first, next});
  Run(adat,
      QStringLiteral("INSERT INTO utak (betegID, rendelID, datum, honnan, hova, km, megjegyzes) "
                     "SELECT r.betegid, r.id, r.rdatum, ?, "
                     "IF(TRIM(b.TARTCIM) <> '', b.TARTCIM, b.CIM), b.Tavolsag * 2, b.NEV "
                     "FROM rendel r INNER JOIN beteg b ON b.betegID = r.betegid "
                     "WHERE r.ell_hely = ? AND r.rdatum >= ? AND r.rdatum < ?"),
      {origin, QStringLiteral("2"), first, next});
  transaction.Commit();
}

std::vector<Trip> ReadMonth(const QSqlDatabase& adat, int year, int month) {
  const QDate first = TripMonthFirst(year, month);
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT %1 FROM utak WHERE datum >= ? AND datum < ? ORDER BY datum, id")
                         .arg(QString::fromLatin1(kTripColumns)),
                     {first, first.addMonths(1)});
  std::vector<Trip> trips;
  while (q.next()) trips.push_back(TripFrom(q));
  return trips;
}

std::optional<Trip> ReadTrip(const QSqlDatabase& adat, const Trip& trip) {
  const platform::sql::RowKey key = TripKey(trip);
  // A generated trip is looked up by its visit; if several rows match, the lowest id is taken.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT %1 FROM utak WHERE %2 ORDER BY id")
                         .arg(QString::fromLatin1(kTripColumns), platform::sql::KeyCondition(key)),
                     platform::sql::KeyValues(key));
  if (!q.next()) return std::nullopt;
  return TripFrom(q);
}

int MonthTotal(const QSqlDatabase& adat, int year, int month) {
  const QDate first = TripMonthFirst(year, month);
  // An empty month sums to NULL, which converts to 0.
  return platform::sql::Scalar(adat, QStringLiteral("SELECT SUM(km) FROM utak WHERE datum >= ? AND datum < ?"),
                               {first, first.addMonths(1)})
      .toInt();
}

int FillMissingDistances(const QSqlDatabase& adat, int year, int month, const DistanceQuery& query) {
  // Answers are cached per address pair, failures included, so each pair is asked at most once per
  // call.
  QHash<QPair<QString, QString>, distance::Result> asked;
  int filled = 0;
  for (const Trip& trip : ReadMonth(adat, year, month)) {
    // Only a distance that is missing, 0 or negative is asked for.
    if (trip.km && *trip.km > 0) continue;
    const QPair<QString, QString> key(trip.honnan, trip.hova);
    auto found = asked.find(key);
    if (found == asked.end()) found = asked.insert(key, query(trip.honnan, trip.hova));
    if (found->outcome != distance::Outcome::Km) continue;
    const int km = found->km;
    // The question may take long (a person may answer it): the trip is written only while it
    // still has the addresses asked about and no distance.
    platform::sql::ReadCopy missing(QStringLiteral("utak"), {{QStringLiteral("id"), trip.id}});
    missing.Keep(QStringLiteral("honnan"), trip.honnan)
        .Keep(QStringLiteral("hova"), trip.hova)
        .Keep(QStringLiteral("km"), TripKmValue(trip.km));
    // Each trip is written in its own transaction, so a conflict on one trip skips only that trip.
    platform::sql::Transaction transaction(adat);
    try {
      platform::sql::RowWriter(adat, QStringLiteral("utak")).Set(QStringLiteral("km"), km).Update(missing);
    } catch (const platform::sql::WriteConflict&) {
      continue;  // another workstation's distance or addresses stay
    }
    // Manual trips have betegId 0 and leave no patient distance.
    if (trip.betegId != 0)
      Run(adat, QStringLiteral("UPDATE beteg SET Tavolsag = ? WHERE betegID = ?"), {TripOneWayKm(km), trip.betegId});
    transaction.Commit();
    ++filled;
  }
  return filled;
}

std::optional<int> KmFieldValue(const QString& text) {
  bool ok = false;
  // Example: "12" gives 12, while "" and "12,5" give nullopt.
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

qint64 InsertManualTrip(const QSqlDatabase& adat, const QDate& datum, const QString& honnan, const QString& hova,
                        std::optional<int> km, const QString& megjegyzes) {
  platform::sql::RowWriter w(adat, QStringLiteral("utak"));
  // kezi 1 with betegID and rendelID 0 marks a manual trip, which RegenerateMonth's delete skips.
  w.Set(QStringLiteral("kezi"), 1)
      .Set(QStringLiteral("betegID"), 0)
      .Set(QStringLiteral("rendelID"), 0)
      .Set(QStringLiteral("datum"), datum)
      .Set(QStringLiteral("honnan"), honnan)
      .Set(QStringLiteral("hova"), hova)
      .Set(QStringLiteral("km"), TripKmValue(km))
      .Set(QStringLiteral("megjegyzes"), megjegyzes);
  return w.Insert();
}

void UpdateGeneratedTrip(const QSqlDatabase& adat, const Trip& read, const QString& megjegyzes,
                         std::optional<int> km) {
  platform::sql::Transaction transaction(adat);
  platform::sql::RowWriter w(adat, QStringLiteral("utak"));
  w.Set(QStringLiteral("megjegyzes"), megjegyzes);
  // A nullopt distance leaves the km column as it is; the note is always written.
  if (km) w.Set(QStringLiteral("km"), *km);
  w.Update(ShownCopy(read));
  // The next regeneration takes the distance from the patient. A distance left as it was read
  // is no new distance: the patient's, perhaps stored elsewhere meanwhile, stays.
  if (km && km != read.km && read.betegId != 0)
    Run(adat, QStringLiteral("UPDATE beteg SET Tavolsag = ? WHERE betegID = ?"), {TripOneWayKm(*km), read.betegId});
  transaction.Commit();
}

void UpdateManualTrip(const QSqlDatabase& adat, const Trip& read, const QDate& datum, const QString& honnan,
                      const QString& hova, std::optional<int> km, const QString& megjegyzes) {
  platform::sql::Transaction transaction(adat);
  platform::sql::RowWriter w(adat, QStringLiteral("utak"));
  w.Set(QStringLiteral("megjegyzes"), megjegyzes)
      .Set(QStringLiteral("datum"), datum)
      .Set(QStringLiteral("honnan"), honnan)
      .Set(QStringLiteral("hova"), hova);
  // As for generated trips, a nullopt distance leaves km unchanged.
  if (km) w.Set(QStringLiteral("km"), *km);
  w.Update(ShownCopy(read));
  transaction.Commit();
}

bool DeleteManualTrip(const QSqlDatabase& adat, int id) {
  // The rendelID condition keeps generated trips from being deleted; false when no row matched.
  return Run(adat, QStringLiteral("DELETE FROM utak WHERE id = ? AND rendelID = 0"), {id}) > 0;
}

QString PeriodText(int year, int month) {
  // The month selects entry month - 1 of Names(), and a month outside the list gives an empty
  // name.
  return QString::number(year) + QStringLiteral(". ") + monthnames::Names().value(month - 1);
}

platform::report::PreparedReport PrepareUtak(const std::vector<Trip>& trips, int year, int month) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/trips/layouts/frxUtak.xml"));
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{QStringLiteral("datum"), QStringLiteral("honnan"), QStringLiteral("hova"), QStringLiteral("km"),
                  QStringLiteral("megjegyzes")});
  int total = 0;
  for (const Trip& t : trips) {
    // A missing distance shows an empty cell and counts as 0 in the total.
    data->AddRow({merkunit::DisplayDateHu(t.datum), t.honnan, t.hova, t.km ? QVariant(*t.km) : QVariant(QString()),
                  t.megjegyzes});
    total += t.km.value_or(0);
  }
  report->SetDataset(QStringLiteral("qUtak"), data);
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("idoszak"), PeriodText(year, month));
  report->SetVariable(QStringLiteral("osszkm"), total);
  return report->Prepare();
}

}  // namespace triplog
