/*
 * Holds one process-wide current patient and a registry of change listeners keyed by increasing
 * ids. Set compares, stores and notifies; Clear and LoadFromRow build a changed copy of the
 * current value and pass it to Set; a Subscription removes its listener when destroyed or
 * overwritten.
 */
#include "core/currentpatient.h"

#include <QSqlQuery>
#include <map>

#include "core/merkunit.h"
#include "platform/sql/sql.h"

namespace currentpatient {

namespace {

Patient& Current() {
  static Patient patient;
  return patient;
}

std::map<int, Listener>& Listeners() {
  static std::map<int, Listener> listeners;
  return listeners;
}

// Starts at 1 so that id 0 can mean a Subscription that holds no listener.
int nextListenerId = 1;

}  // namespace

QString Patient::BirthDateText() const {
  return CurrentPatientBirthDate.isValid() ? CurrentPatientBirthDate.toString(merkunit::ProgramFormatSettings.shortDateFormat) : QString();
}

const Patient& Get() { return Current(); }

void Set(const Patient& patient) {
  // An equal patient changes nothing and calls no listener.
  if (Current() == patient) return;
  Current() = patient;
  // A copy: a listener may add or drop listeners.
  const std::map<int, Listener> listeners = Listeners();
  // The map is ordered by id, so listeners run in the order they subscribed; one dropped during
  // this round is still called from the copy.
  for (const auto& [id, listener] : listeners) listener(Current());
}

void Clear() {
  Patient p = Get();
  p.CurrentPatientId = 0;
  p.CurrentPatientName.clear();
  Set(p);
}

QString AddressOf(const QString& postcode, const QString& address) {
  return postcode.trimmed() + u' ' + address.trimmed();
}

bool LoadFromRow(const QSqlDatabase& db, int betegId) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT betegid, nev, szuldatum, TAJ, irszam, cim, nem, amb FROM beteg WHERE betegid=?"),
      {betegId});
  if (!q.next()) return false;
  Patient p = Get();
  // Columns are read by their position in the SELECT; a sex value that is not a number gives 0,
  // and only an untrimmed "A" counts as ambulant.
  p.CurrentPatientId = q.value(0).toInt();
  p.CurrentPatientName = q.value(1).toString();
  p.CurrentPatientBirthDate = q.value(2).toDate();
  p.CurrentPatientTaj = q.value(3).toString().trimmed();
  p.CurrentPatientAddress = AddressOf(q.value(4).toString(), q.value(5).toString());
  p.CurrentPatientSex = q.value(6).toString().trimmed().toInt();
  p.CurrentPatientAmbulant = q.value(7).toString() == QStringLiteral("A");
  Set(p);
  return true;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The listener this subscription held is dropped before it takes over the other's id.
    if (id_) Listeners().erase(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Subscription::~Subscription() {
  if (id_) Listeners().erase(id_);
}

Subscription Listen(Listener listener) {
  const int id = nextListenerId++;
  Listeners().emplace(id, std::move(listener));
  return Subscription(id);
}

}  // namespace currentpatient
