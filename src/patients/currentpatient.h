#pragma once
// Keeping and putting back the current-patient values around work that changes them (the
// calendar's patient search, the sick-pay list, the trip log), and reloading them from a
// patient's row.
#include <QSqlDatabase>
#include <QString>

namespace currentpatient {

// The eight current-patient values of merkunit.
struct Values {
  int id = 0;
  QString name;
  QString birthDate;
  QString taj;
  QString address;
  int sex = 0;
  bool ambulant = false;
  QString eligibility;
  bool operator==(const Values&) const = default;
};

Values Save();
void Restore(const Values& values);

// Saves the values when made and puts them back when it goes out of scope.
class Keep {
 public:
  Keep() : saved_(Save()) {}
  ~Keep() { Restore(saved_); }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;
  const Values& Saved() const { return saved_; }

 private:
  Values saved_;
};

// Sets id, name, birth date, TAJ, address, sex and the ambulant flag from the patient's beteg
// row (the eligibility stays); false, with nothing changed, when there is no such row.
bool LoadFromRow(const QSqlDatabase& db, int betegId);

// No current patient: id 0 and the name emptied (after a de-registration or a practice switch).
void Clear();

}  // namespace currentpatient
