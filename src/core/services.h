#pragma once
// Entry routines of units outside the application core that the core calls (the main window,
// the main menu, the consultation loop). The core cannot link against the subsystems that
// build on it, so each subsystem library fills its slots when the program starts
// (src/halvenor/main.cpp calls its Register function). An empty slot means that unit is not
// part of the program yet: callers skip the call, and the menu item that would open it stays
// disabled.
#include <QString>
#include <any>
#include <functional>
#include <map>

#include "core/merkunit.h"

namespace services {

// Patient register (subsystem 2): the picker; true when a patient was chosen.
inline std::function<bool(merkunit::TPickerAction)> ShowBetegvalDlg;

// Drug data (subsystem 3), called at start-up and close.
inline std::function<bool()> DrugVersionIsCurrent;
inline std::function<void()> RunDrugUpdate;
inline std::function<QDate()> ReadDrugDataVersionDate;
inline std::function<void()> WarnIfDrugDataOutdated;
inline QDate DrugDataVersionDate;
// Creates the drug data module, right after the data module (start-up).
inline std::function<void()> CreateMedicationModules;
// Switches on the prescription features when the main window is shown.
inline std::function<void()> EnablePrescriptionFeatures;

// Menu items and consultation actions by component name ("RendelesMenu") or action key:
// whoever builds the dialog registers the handler that opens it. A handler that needs its
// caller's start value (the period a menu item asks first, the day a window lists) is registered
// with RegisterWith and run with RunWith, which hand the value over as the argument.
using Handler = std::function<void()>;
struct Entry {
  Handler plain;
  std::function<void(const std::any&)> withValue;
};
std::map<QString, Entry>& Handlers();
inline void Register(const QString& name, Handler handler) { Handlers()[name] = {std::move(handler), {}}; }
template <typename Value>
void RegisterWith(const QString& name, std::function<void(const Value&)> handler) {
  Handlers()[name] = {{}, [handler = std::move(handler)](const std::any& value) {
                        handler(std::any_cast<const Value&>(value));
                      }};
}
inline void Unregister(const QString& name) { Handlers().erase(name); }
inline bool Has(const QString& name) { return Handlers().count(name) != 0; }
// Runs the handler; false when none that needs no start value is registered.
inline bool Run(const QString& name) {
  auto it = Handlers().find(name);
  if (it == Handlers().end() || !it->second.plain) return false;
  it->second.plain();
  return true;
}
// Runs the handler with the start value; false when none that takes one is registered (a
// handler registered without a value would silently drop it).
template <typename Value>
bool RunWith(const QString& name, const Value& value) {
  auto it = Handlers().find(name);
  if (it == Handlers().end() || !it->second.withValue) return false;
  it->second.withValue(std::any(value));
  return true;
}

}  // namespace services
