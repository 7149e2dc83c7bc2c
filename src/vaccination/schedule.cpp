/*
 * Holds the mandatory schedule's fixed slots and reads the data the recall list and the vaccine
 * request walk. The program reads the registered children and every recorded mandatory dose once.
 * The callers then test each child against each slot in memory, using SlotDate for the due day and
 * Doses for an existing dose.
 */
#include "vaccination/schedule.h"

#include <QSqlQuery>

#include "platform/sql/sql.h"

namespace schedule {

const std::array<Slot, kSlots>& Slots() {
  // Each entry: label, months after birth (72 for six years), the eletkorkod of its dose, and the
  // list label.
  static const std::array<Slot, kSlots> list = {{
      {"2hó", 2, 3, " 2 hó"},
      {"3hó", 3, 4, " 3 hó"},
      {"4hó", 4, 5, " 4 hó"},
      {"12hó", 12, 14, "12 hó"},
      {"15hó", 15, 7, "15 hó"},
      {"18hó", 18, 8, "18 hó"},
      {"6év", 72, 10, "6 év"},
  }};
  return list;
}

QDate SlotDate(const Slot& slot, const QDate& birth) {
  // QDate::addMonths keeps the day where the month has it and takes the month's last day
  // otherwise.
  return birth.isValid() ? birth.addMonths(slot.months) : QDate();
}

std::vector<Child> ReadRegisteredPatients(const QSqlDatabase& adat) {
  QSqlQuery q = platform::sql::Exec(adat,
                                    QStringLiteral("SELECT betegid, nev, taj, szuldatum, irszam, cim FROM beteg "
                                                   "WHERE tavozott=0 AND (amb IS NULL OR amb<>?) ORDER BY betegid"),
                                    {QStringLiteral("A")});
  std::vector<Child> children;
  while (q.next())
    children.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString().trimmed(),
                        q.value(3).toDate(), q.value(4).toString() + u' ' + q.value(5).toString()});
  return children;
}

Doses Doses::Read(const QSqlDatabase& adat) {
  QSqlQuery q = platform::sql::Exec(
      adat, QStringLiteral("SELECT betegID, eletkorkod, datum FROM oltasok WHERE kotelezo=1 AND eletkorkod IS NOT NULL "
                           "ORDER BY datum"));
  Doses doses;
  // The last dose of a slot by day is the one a later dose counts from.
  while (q.next()) doses.Add(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate());
  return doses;
}

std::optional<QDate> Doses::Day(int patientId, int code) const {
  const auto it = days_.constFind({patientId, code});
  if (it == days_.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace schedule
