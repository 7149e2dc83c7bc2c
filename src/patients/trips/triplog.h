#pragma once
// The trip log of a month: generated trips rebuilt from the month's home visits, manual trips,
// the month's total, filling missing distances, and the printout frxUtak. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "patients/trips/distance.h"
#include "platform/report/prepared.h"

namespace triplog {

struct Trip {
  int id = 0;
  bool manual = false;
  int betegId = 0;
  int rendelId = 0;
  QDate datum;
  QString honnan;
  QString hova;
  std::optional<int> km;  // there and back; nothing while unknown
  QString megjegyzes;
  bool Generated() const { return rendelId > 0; }
};

// Drops the month's generated trips and makes them again, one per home visit (place of care
// "2"): from `origin` to the patient's temporary address when it is not blank, else the
// address, with twice the patient's one-way distance and the patient's name as note. Manual
// trips stay. All or nothing.
void RegenerateMonth(const QSqlDatabase& adat, int year, int month, const QString& origin);

// The month's trips by date.
std::vector<Trip> ReadMonth(const QSqlDatabase& adat, int year, int month);
// The month's km; 0 when none.
int MonthTotal(const QSqlDatabase& adat, int year, int month);

// For every trip of the month without a distance (empty, 0 or less): asks `query` and stores a
// distance it found, also as the patient's one-way distance (half of it) so later months reuse
// it. The same addresses are asked once per run. A trip that got its distance or other addresses
// on another workstation while `query` was asked keeps what is stored. Returns the number of
// trips filled.
using DistanceQuery = std::function<distance::Result(const QString& from, const QString& to)>;
int FillMissingDistances(const QSqlDatabase& adat, int year, int month, const DistanceQuery& query);

// The km field's value: a whole number, or nothing when it holds none.
std::optional<int> KmFieldValue(const QString& text);

// The trip as stored now, found as `trip` was (a generated trip by its visit, since a rebuild of
// the month gives it a new id); nothing when it is gone.
std::optional<Trip> ReadTrip(const QSqlDatabase& adat, const Trip& trip);

qint64 InsertManualTrip(const QSqlDatabase& adat, const QDate& datum, const QString& honnan, const QString& hova,
                        std::optional<int> km, const QString& megjegyzes);
// The edits below write over `read`, the trip as the dialog read it: when another workstation
// changed a field the dialog shows, or deleted the trip, they throw platform::sql::WriteConflict
// and write nothing.
// A generated trip keeps its date and destination; a km given is stored and becomes the
// patient's one-way distance (half of it). Without a km the distance stays as it is.
void UpdateGeneratedTrip(const QSqlDatabase& adat, const Trip& read, const QString& megjegyzes,
                         std::optional<int> km);
// A manual trip: without a km the distance stays as it is.
void UpdateManualTrip(const QSqlDatabase& adat, const Trip& read, const QDate& datum, const QString& honnan,
                      const QString& hova, std::optional<int> km, const QString& megjegyzes);
// Deletes a manual trip; false (nothing deleted) for a generated one or one already gone.
bool DeleteManualTrip(const QSqlDatabase& adat, int id);

// "2024. Március".
QString PeriodText(int year, int month);

platform::report::PreparedReport PrepareUtak(const std::vector<Trip>& trips, int year, int month);

}  // namespace triplog
