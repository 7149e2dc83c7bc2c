/*
 * Reads institution lists from the master database and keeps the practice's favourites counts in
 * its own database. Catalogue, Laboratories and Favourites each build one SELECT, add the ORDER BY
 * from OrderBy, and turn the rows into Institution values through Read; only Favourites reads a
 * count column. CountChoice and Pin hold the named lock while they read a code's highest count and
 * write it back, so the read and the write of two workstations cannot interleave; Remove deletes
 * without the lock. Matches filters rows already read, in memory, without touching the database.
 */
#include "certificates/institutions/institutionstore.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace institutionstore {
namespace {

using platform::sql::Exec;
using platform::sql::Run;
using platform::sql::Scalar;

// Columns 0 and 1 are always the code and the name; column 2 is read as the count only when
// withCount is set, otherwise every count is 0.
std::vector<Institution> Read(QSqlQuery q, bool withCount = false) {
  std::vector<Institution> rows;
  while (q.next()) rows.push_back({q.value(0).toString(), q.value(1).toString(), withCount ? q.value(2).toInt() : 0});
  return rows;
}

// A choice read then written by two workstations at once must count twice and leave one row.
const QString kFavouritesLock = QStringLiteral("halvenor.intkedvenc");
const QString kFavouritesBusy =
    QStringLiteral("A kedvenc intézményeket egy másik munkaállomás éppen módosítja. Próbálja újra!");
// The wait handed to the lock together with kFavouritesBusy.
constexpr int kLockWaitSeconds = 10;

// The code's highest count; none without a row.
QVariant HighestCount(const QSqlDatabase& adat, const QString& code) {
  // MAX spans every row of the code, so a code stored more than once yields its highest count,
  // which is also what Favourites shows.
  return Scalar(adat, QStringLiteral("SELECT MAX(gyakorisag) FROM intkedvenc WHERE szkod=?"), {code});
}

// The code's rows all to `count`, or a first row with it.
void SetCount(const QSqlDatabase& adat, const QString& code, const QVariant& highest, int count) {
  // A null highest means the code has no row yet, so one is inserted; otherwise the UPDATE sets
  // every row of the code, duplicates included, to the same count.
  if (highest.isNull())
    Run(adat, QStringLiteral("INSERT INTO intkedvenc (szkod, gyakorisag) VALUES (?, ?)"), {code, count});
  else
    Run(adat, QStringLiteral("UPDATE intkedvenc SET gyakorisag=? WHERE szkod=?"), {count, code});
}

// The ORDER BY of a list; the code breaks ties of the name.
QString OrderBy(Order order, const QString& table) {
  // The leading space joins the clause to the SELECT; for example Order::Code on "osszintezmeny"
  // gives " ORDER BY osszintezmeny.szkod, osszintezmeny.szNev".
  return order == Order::Code ? QStringLiteral(" ORDER BY %1.szkod, %1.szNev").arg(table)
                              : QStringLiteral(" ORDER BY %1.szNev, %1.szkod").arg(table);
}

}  // namespace

std::vector<Institution> Catalogue(const QSqlDatabase& torzs, Group group, Order order) {
  switch (group) {
    case Group::Outpatient:
    case Group::Inpatient:
      // Outpatient binds tipus to "JAR" and Inpatient binds it to "FEK"; the catalogue's other
      // types appear only under All.
      return Read(Exec(torzs,
                       QStringLiteral("SELECT szkod, szNev FROM osszintezmeny WHERE tipus=?") +
                           OrderBy(order, QStringLiteral("osszintezmeny")),
                       {group == Group::Outpatient ? QStringLiteral("JAR") : QStringLiteral("FEK")}));
    // All and any other group read the whole catalogue; the picker reads the Favourites group
    // through Favourites instead.
    default:
      return Read(Exec(torzs, QStringLiteral("SELECT szkod, szNev FROM osszintezmeny") +
                                  OrderBy(order, QStringLiteral("osszintezmeny"))));
  }
}

std::vector<Institution> Laboratories(const QSqlDatabase& torzs, Order order) {
  // SUBSTR is 1-based, so characters six and seven are compared; a code such as "ABCDE50XY"
  // passes.
  return Read(Exec(torzs,
                   QStringLiteral("SELECT szkod, szNev FROM osszintezmeny WHERE SUBSTR(szkod,6,2)=?") +
                       OrderBy(order, QStringLiteral("osszintezmeny")),
                   {QStringLiteral("50")}));
}

std::vector<Institution> Favourites(const QSqlDatabase& adat, Order order) {
  // The inner join drops a favourite whose code is missing from the catalogue; HAVING keeps codes
  // whose highest count is at least 3, and pinned codes at 99999 always pass.
  return Read(Exec(adat,
                   QStringLiteral("SELECT intkedvenc.szkod, osszintezmeny.szNev, MAX(intkedvenc.gyakorisag) "
                                  "FROM intkedvenc INNER JOIN Torzsek.osszintezmeny "
                                  "ON (intkedvenc.szkod=osszintezmeny.szkod) "
                                  "GROUP BY intkedvenc.szkod, osszintezmeny.szNev "
                                  "HAVING MAX(intkedvenc.gyakorisag)>=?") +
                       OrderBy(order, QStringLiteral("osszintezmeny")),
                   {kFavouriteThreshold}),
              true);
}

void CountChoice(const QSqlDatabase& adat, const QString& code) {
  // The lock lives until the function returns, so it covers both the read and the write below.
  platform::sql::NamedLock lock(adat, kFavouritesLock, kLockWaitSeconds, kFavouritesBusy);
  const QVariant highest = HighestCount(adat, code);
  // A pinned code keeps kPinned; any other count rises by one, for example from 2 to 3, which
  // makes the code a favourite.
  if (!highest.isNull() && highest.toInt() >= kPinned) return;
  SetCount(adat, code, highest, highest.isNull() ? 1 : highest.toInt() + 1);
}

void Pin(const QSqlDatabase& adat, const QString& code) {
  platform::sql::NamedLock lock(adat, kFavouritesLock, kLockWaitSeconds, kFavouritesBusy);
  // The current count is ignored: any existing row, even one at 1, is raised straight to kPinned,
  // and a code without a row gets a new one.
  SetCount(adat, code, HighestCount(adat, code), kPinned);
}

void Remove(const QSqlDatabase& adat, const QString& code) {
  // Runs without the lock and removes duplicate rows of the code as well.
  Run(adat, QStringLiteral("DELETE FROM intkedvenc WHERE szkod=?"), {code});
}

bool Matches(const Institution& institution, const QString& searchText, bool byCode) {
  // Both sides are lower-cased; for example "ab" by code matches "ABC12", and by name it matches
  // any name containing "ab".
  if (searchText.isEmpty()) return true;
  const QString text = searchText.toLower();
  if (byCode) return institution.code.toLower().startsWith(text);
  return institution.name.toLower().contains(text);
}

}  // namespace institutionstore
