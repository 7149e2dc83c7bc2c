#pragma once
// The age-bound slots of the mandatory childhood schedule that the recall list and the vaccine
// request go by: each slot's label, its months after birth, the oltasok.eletkorkod that records
// its dose and its label in the recall list.
#include <QDate>
#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace schedule {

struct Slot {
  const char* label;      // "2hó"
  int months;             // after the birth date
  int code;               // oltasok.eletkorkod of the dose
  const char* listLabel;  // " 2 hó": sorts by age as text
};

inline constexpr int kSlots = 7;
// In schedule order: 2, 3, 4, 12, 15 and 18 months, 6 years.
const std::array<Slot, kSlots>& Slots();

// The day the slot falls due: the birth date plus the slot's months, a day the month lacks
// becoming its last day. Null without a birth date.
QDate SlotDate(const Slot& slot, const QDate& birth);

// A registered child (not departed, not ambulant) as the lists show it.
struct Child {
  int id = 0;
  QString name;
  QString taj;
  QDate birth;
  QString address;  // postcode, a blank and the address
};
std::vector<Child> ReadRegisteredPatients(const QSqlDatabase& adat);

// Every mandatory dose recorded, by patient and slot code: the day of the dose, looked up in
// memory while the lists walk every patient.
class Doses {
 public:
  static Doses Read(const QSqlDatabase& adat);
  void Add(int patientId, int code, const QDate& day) { days_.insert({patientId, code}, day); }
  bool Has(int patientId, int code) const { return days_.contains({patientId, code}); }
  // The day of the dose; none without one (a dose with no day is still a dose).
  std::optional<QDate> Day(int patientId, int code) const;

 private:
  QHash<QPair<int, int>, QDate> days_;
};

}  // namespace schedule
