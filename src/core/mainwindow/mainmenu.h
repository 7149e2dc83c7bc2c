#pragma once
// The main window's menu tree and the consultation loop.
//
// Each item's handler runs the entry routine that the unit owning the dialog registered in
// services under the item's component name (servicekeys::menu, "KijelentkezsMenu" -> ShowKijelentDlg). The menu
// adds what the item does around that call: the patient picker first, the period dialog first,
// a flag set around the call, the nurse-only gate. An item whose entry is not registered stays
// visible but disabled. Items that open the same dialog as a consultation action ("Előző
// rendelések", "Anamnézis", ...) run the action's handler (names below), so each dialog is
// registered once.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/merkunit.h"
#include "core/pickers/period.h"
#include "core/servicekeys.h"

namespace mainmenu {

// The handler the loop runs for the action and the patient's kind; empty for paPickOnly.
QString ActionHandlerName(merkunit::TPickerAction action, bool ambulantPatient);
// Whether some registered handler can serve the action (for either kind of patient).
bool ActionAvailable(merkunit::TPickerAction action);

// The period dialog the "period first" items ask (their handler gets the period); ChoosePeriod
// unless a test replaces it.
std::optional<pickers::Period> ChoosePeriodFirst();
inline std::function<std::optional<pickers::Period>()> PeriodChooser;

inline const char* const kNurseOnly = "A funkció használatához ápolóként lépjen be a programba.";
inline const char* const kRemoteSupportQuestion =
    "Távsegítséghez először fel kell hívni a fejlesztőket, és csak\r"
    "akkor indítani a távsegítség programot, amikor ezt kérik.\r"
    "Indítsuk a távsegítség programot?";
inline const char* const kRemoteSupportMissing = "Hiányzik a távsegítség program!";

}  // namespace mainmenu

class TMainMenu : public QObject {
 public:
  // Builds the menu into the window's menu bar.
  explicit TMainMenu(QMainWindow* mainform);

  // The menu item of that component name ("PraxisvaltMenu"), or a top-level menu's entry in the
  // menu bar ("ApolasMenu"); nullptr when there is none.
  QAction* Item(const QString& componentName) const;
  // The top-level menu ("PraxisMenu", "BetegMenu", ..., "ApolasMenu"); nullptr when none.
  QMenu* Menu(const QString& componentName) const;
  // Component names of every item, in display order (top-level menus not included).
  QStringList ItemNames() const;
  // The service the item runs (servicekeys); empty when it runs none of its own.
  QString HandlerOf(const QString& componentName) const;

  // Shows the menus of the practice type: "GY" paediatric, "PR" adult general practice.
  void ApplyEditionVisibility(const QString& editionCode);
  // Enables the items whose entry is registered (and whose own condition holds); run whenever
  // a menu is about to show.
  void RefreshEnabled();

  // Runs the item's handler (what a click does).
  void Click(const QString& componentName);

  // The consultation loop: the patient picker again and again until it is cancelled.
  void RendelesMenuClick();
  // One pass: opens the dialog of PickerAction for the current patient; false when no dialog
  // serves it.
  static bool DispatchPickerAction();

  void KilepesMenuClick();
  void vsegtsg1Click();

 private:
  enum class Rule { Plain, PickerFirst, PeriodFirst, NurseOnly, InPlace, NoAction };
  struct Entry {
    QString name;       // component name
    QString caption;
    Rule rule = Rule::Plain;
    QString handler;    // services name run after the rule; empty: see Click
    bool* around = nullptr;  // flag set around the call
    std::function<void()> builtin;  // a core routine run in place of a registered handler
  };
  void Build();
  QMenu* AddMenu(const QString& name, const QString& caption);
  void AddItem(QMenu* menu, Entry entry);
  bool EntryAvailable(const Entry& entry) const;
  const Entry* Find(const QString& name) const;

  QMainWindow* mainform_;
  std::vector<Entry> entries_;
  std::vector<QAction*> actions_;
};
