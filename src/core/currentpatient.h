#pragma once
// The current patient: the one patient the dialogs work on, chosen by the patient picker and
// the dialogs that choose a patient. It has one owner, this unit: read it with Get(), change it
// only with Set() (Clear, Keep and LoadFromRow go through Set), which tells the listeners.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <utility>

namespace currentpatient {

struct Patient {
  int CurrentPatientId = 0;  // 0: no current patient
  QString CurrentPatientName{};
  // An invalid date when the row has none; the zero date when a dialog stored it as such.
  QDate CurrentPatientBirthDate{};
  QString CurrentPatientTaj{};
  QString CurrentPatientAddress{};        // "irszam cim"
  int CurrentPatientSex = 0;            // 1 male, 2 female
  bool CurrentPatientAmbulant = false;  // beteg.AMB is "A": seen but not enrolled
  QString CurrentPatientEligibility{};    // the insurance-eligibility result of today's check

  // The birth date as labels, titles and printouts show it: "yyyy.mm.dd", empty when none.
  QString BirthDateText() const;

  bool operator==(const Patient&) const = default;
};

const Patient& Get();

// Makes the patient current and, when that changed anything, calls every listener with it.
void Set(const Patient& patient);

// No current patient: id 0 and the name emptied (after a de-registration or a practice switch);
// the other values stay.
void Clear();

// CurrentPatientAddress of a beteg row: the trimmed postcode, one blank, the trimmed address.
QString AddressOf(const QString& postcode, const QString& address);

// Sets id, name, birth date, TAJ, address, sex and the ambulant flag from the patient's beteg
// row (the eligibility stays); false, with nothing changed, when there is no such row.
bool LoadFromRow(const QSqlDatabase& db, int betegId);

// Keeps the current patient as it was when made and sets it back when it goes out of scope,
// around work that changes it (the calendar's patient search, the trip log).
class Keep {
 public:
  Keep() : saved_(Get()) {}
  ~Keep() { Set(saved_); }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;
  const Patient& Saved() const { return saved_; }

 private:
  Patient saved_;
};

// A listener is called after each change, with the new current patient, for as long as the
// Subscription that Listen returned lives. Listeners added or dropped during a call take effect
// from the next change.
using Listener = std::function<void(const Patient&)>;

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(int id) : id_(id) {}
  Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription();
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

 private:
  int id_ = 0;
};

[[nodiscard]] Subscription Listen(Listener listener);

}  // namespace currentpatient
