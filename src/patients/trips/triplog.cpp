#include "patients/trips/triplog.h"

#include <QHash>
#include <QSqlQuery>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "patients/monthnames.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace triplog {
namespace {
using platform::sql::Exec;
using platform::sql::Run;

QDate TripMonthFirst(int year, int month) { return QDate(year, month, 1); }

QVariant TripKmValue(std::optional<int> km) { return km ? QVariant(*km) : QVariant(QMetaType(QMetaType::Int)); }

// The patient's one-way distance from a there-and-back one.
int TripOneWayKm(int roundTripKm) { return static_cast<int>(merkunit::RoundHalfEven(roundTripKm / 2.0)); }
}  // namespace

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
                     QStringLiteral("SELECT id, kezi, betegID, rendelID, datum, honnan, hova, km, megjegyzes "
                                    "FROM utak WHERE datum >= ? AND datum < ? ORDER BY datum, id"),
                     {first, first.addMonths(1)});
  std::vector<Trip> trips;
  while (q.next()) {
    Trip t;
    t.id = q.value(0).toInt();
    t.manual = q.value(1).toInt() != 0;
    t.betegId = q.value(2).toInt();
    t.rendelId = q.value(3).toInt();
    t.datum = q.value(4).toDate();
    t.honnan = q.value(5).toString();
    t.hova = q.value(6).toString();
    if (!q.value(7).isNull()) t.km = q.value(7).toInt();
    t.megjegyzes = q.value(8).toString();
    trips.push_back(t);
  }
  return trips;
}

int MonthTotal(const QSqlDatabase& adat, int year, int month) {
  const QDate first = TripMonthFirst(year, month);
  return platform::sql::Scalar(adat, QStringLiteral("SELECT SUM(km) FROM utak WHERE datum >= ? AND datum < ?"),
                               {first, first.addMonths(1)})
      .toInt();
}

int FillMissingDistances(const QSqlDatabase& adat, int year, int month, const DistanceQuery& query) {
  QHash<QPair<QString, QString>, distance::Result> asked;
  int filled = 0;
  for (const Trip& trip : ReadMonth(adat, year, month)) {
    if (trip.km && *trip.km > 0) continue;
    const QPair<QString, QString> key(trip.honnan, trip.hova);
    auto found = asked.find(key);
    if (found == asked.end()) found = asked.insert(key, query(trip.honnan, trip.hova));
    if (found->outcome != distance::Outcome::Km) continue;
    const int km = found->km;
    platform::sql::Transaction transaction(adat);
    Run(adat, QStringLiteral("UPDATE utak SET km = ? WHERE id = ?"), {km, trip.id});
    if (trip.betegId != 0)
      Run(adat, QStringLiteral("UPDATE beteg SET Tavolsag = ? WHERE betegID = ?"), {TripOneWayKm(km), trip.betegId});
    transaction.Commit();
    ++filled;
  }
  return filled;
}

std::optional<int> KmFieldValue(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

qint64 InsertManualTrip(const QSqlDatabase& adat, const QDate& datum, const QString& honnan, const QString& hova,
                        std::optional<int> km, const QString& megjegyzes) {
  platform::sql::RowWriter w(adat, QStringLiteral("utak"));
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

void UpdateGeneratedTrip(const QSqlDatabase& adat, const Trip& trip, const QString& megjegyzes,
                         std::optional<int> km) {
  platform::sql::Transaction transaction(adat);
  if (km) {
    Run(adat, QStringLiteral("UPDATE utak SET megjegyzes = ?, km = ? WHERE id = ?"), {megjegyzes, *km, trip.id});
    // The next regeneration takes the distance from the patient.
    if (trip.betegId != 0)
      Run(adat, QStringLiteral("UPDATE beteg SET Tavolsag = ? WHERE betegID = ?"), {TripOneWayKm(*km), trip.betegId});
  } else {
    Run(adat, QStringLiteral("UPDATE utak SET megjegyzes = ? WHERE id = ?"), {megjegyzes, trip.id});
  }
  transaction.Commit();
}

void UpdateManualTrip(const QSqlDatabase& adat, int id, const QDate& datum, const QString& honnan,
                      const QString& hova, std::optional<int> km, const QString& megjegyzes) {
  if (km)
    Run(adat, QStringLiteral("UPDATE utak SET megjegyzes = ?, datum = ?, honnan = ?, hova = ?, km = ? WHERE id = ?"),
        {megjegyzes, datum, honnan, hova, *km, id});
  else
    Run(adat, QStringLiteral("UPDATE utak SET megjegyzes = ?, datum = ?, honnan = ?, hova = ? WHERE id = ?"),
        {megjegyzes, datum, honnan, hova, id});
}

bool DeleteManualTrip(const QSqlDatabase& adat, int id) {
  return Run(adat, QStringLiteral("DELETE FROM utak WHERE id = ? AND rendelID = 0"), {id}) > 0;
}

QString PeriodText(int year, int month) {
  return QString::number(year) + QStringLiteral(". ") + monthnames::Names().value(month - 1);
}

platform::report::PreparedReport PrepareUtak(const std::vector<Trip>& trips, int year, int month) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/trips/layouts/frxUtak.xml"));
  auto data = std::make_shared<platform::report::TableDataset>(
      QStringList{QStringLiteral("datum"), QStringLiteral("honnan"), QStringLiteral("hova"), QStringLiteral("km"),
                  QStringLiteral("megjegyzes")});
  int total = 0;
  for (const Trip& t : trips) {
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
