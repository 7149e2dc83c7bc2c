#pragma once
// Entry routines of units outside the application core that the core calls (the main window,
// the main menu, the consultation loop). The core cannot link against the subsystems that
// build on it, so each subsystem library fills its slots when the program starts
// (src/halvenor/main.cpp calls its Register function). An empty slot means that unit is not
// part of the program yet: callers skip the call, and the menu item that would open it stays
// disabled.
#include <QString>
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
// whoever builds the dialog registers the handler that opens it.
using Handler = std::function<void()>;
std::map<QString, Handler>& Handlers();
inline void Register(const QString& name, Handler handler) { Handlers()[name] = std::move(handler); }
inline void Unregister(const QString& name) { Handlers().erase(name); }
inline bool Has(const QString& name) { return Handlers().count(name) != 0; }
// Runs the handler; false when none is registered.
inline bool Run(const QString& name) {
  auto it = Handlers().find(name);
  if (it == Handlers().end() || !it->second) return false;
  it->second();
  return true;
}

}  // namespace services
