#pragma once
// The batch run of drug selection's permanent-drug tab: every ticked item is checked, filled
// into the prescription in hand and issued as the prescription form issues an item (one copy
// per month asked for: printed, stored in recept, added to the visit's therapy text). The run works on the tab's rows
// and reaches the form, the visit sheet and the wait window only through the hooks below, so it
// can run without them.
#include <QDate>
#include <QString>
#include <functional>

#include "medication/gyogyunit.h"
#include "platform/ui/datagrid.h"

class QTextEdit;

namespace allgyogyprint {

inline const QString kCheckingText = QStringLiteral("Ellenőrzés folyamatban...");
inline const QString kDoneText = QStringLiteral("A választott állandó gyógyszerek nyomtatásra kerültek.");

// The open visit the prescriptions belong to.
struct Visit {
  QDate date;
  int serial = 0;
  QString naploszam;  // the open visit's journal number
};

struct Hooks {
  // The prescription form's text (Rpmemo), and its switches reset for a whole, supported blank.
  QTextEdit* rpmemo = nullptr;
  std::function<void()> resetFormSwitches;
  // Writes the magistral recipe of that name into rpmemo; false when there is none.
  std::function<bool(const QString& maginev)> magistral;
  // Prints the prescription `rx` describes; false when it was not printed.
  std::function<bool(gyogyunit::Prescription& rx)> print;
  // Prints the medical-aid declaration on the back of the printed prescription.
  std::function<void()> printDeclaration;
  // The visit's therapy text.
  std::function<QString()> therapyText;
  std::function<void(const QString&)> setTherapyText;
  // The wait window (empty text hides it).
  std::function<void(const QString&)> wait;
};

struct Outcome {
  int copiesStored = 0;  // recept rows written
  int rowsSkipped = 0;   // ticked rows left out (unknown product, missing recipe, declined)
};

// Runs over the rows of the tab (PRINTELNI, PRINTMENNY, PRINTHAVI as the user left them),
// filling `rx` (whose patient fields drug selection loaded) item by item; `recordOnly` stores
// without printing. Database errors are thrown.
Outcome Run(platform::ui::GridModel& rows, gyogyunit::Prescription& rx, bool recordOnly, const Visit& visit,
            const Hooks& hooks, const QDate& today = QDate::currentDate());

}  // namespace allgyogyprint
