#pragma once
// The application's default error box for database errors: an action that fails on the
// database shows the server's message and the dialog stays as it was.
#include <type_traits>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/sql/storabletext.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// "Adatbázis hiba!" and the error's own text: the box of a database error that ends a step
// (login, a save), shown with the caption and icon of that step.
inline QString DatabaseErrorText(const std::exception& e) {
  // A value the database would not take (a character, a number field holding no number) is the
  // user's to mend, said in full without the prefix.
  if (auto* refused = dynamic_cast<const platform::sql::RefusedValue*>(&e)) return refused->Message();
  if (auto* sqlError = dynamic_cast<const platform::sql::SqlError*>(&e))
    return QStringLiteral("Adatbázis hiba!\r") + sqlError->Message();
  return QStringLiteral("Adatbázis hiba!\r") + QString::fromUtf8(e.what());
}

// The box of a database error that ends a step with the step's own caption: a value the database
// would not take is the user's to mend (a warning), any other an error; DatabaseErrorText either way.
inline void ShowDatabaseError(const std::exception& e, const QString& caption) {
  if (dynamic_cast<const platform::sql::RefusedValue*>(&e))
    ShowWarning(DatabaseErrorText(e), caption);
  else
    ShowError(DatabaseErrorText(e), caption);
}

// The caption of a store another workstation overtook.
inline QString ConflictCaption() { return QStringLiteral("Figyelem!"); }

// Tells the user that another workstation stored the row first and asks whether to show what
// is stored now; true when the dialog should read the row again (the typed values then go).
inline bool OfferReload(const platform::sql::WriteConflict& conflict) {
  return AskYesNo(conflict.Message() + QStringLiteral("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)"),
                  ConflictCaption(), Icon::Warning);
}

// The box of a database error that ended a step: a value the database would not take is the
// user's to mend (a warning), any other an error.
inline void ShowStepError(const platform::sql::SqlError& e) {
  if (dynamic_cast<const platform::sql::RefusedValue*>(&e))
    ShowWarning(e.Message(), ApplicationTitle());
  else
    ShowError(e.Message(), ApplicationTitle());
}

// Runs f; false when it ended with a database error (already shown): a store another
// workstation overtook and a value the database would not take as warnings, any other as an
// error.
template <typename F>
bool Guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const platform::sql::WriteConflict& e) {
    ShowWarning(e.Message(), ConflictCaption());
  } catch (const platform::sql::SqlError& e) {
    ShowStepError(e);
  }
  return false;
}

// A slot that runs object's handler through Guarded, for connecting a button or an edit to a
// step that may fail on the database.
template <typename T>
auto GuardedSlot(T* object, void (T::*handler)()) {
  return [object, handler] { Guarded([object, handler] { (object->*handler)(); }); };
}

// A slot for a dialog's store button: runs the store step through Guarded and closes the dialog
// as accepted only when the step says it stored; a refusal or a database error leaves it open.
template <typename T>
auto GuardedAccept(T* dialog, bool (T::*store)()) {
  return [dialog, store] {
    bool stored = false;
    Guarded([&] { stored = (dialog->*store)(); });
    if (stored) dialog->accept();
  };
}

// Runs a store step that returns whether it stored (a step that returns nothing stored when it
// ends without an error). When another workstation stored the row first it tells the user and
// offers to read the row again (`reload`); the typed values stay when the user says no. A
// database error is shown. False unless it stored.
template <typename F, typename R>
bool GuardedStore(F&& store, R&& reload) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      store();
      return true;
    } else {
      return store();
    }
  } catch (const platform::sql::WriteConflict& conflict) {
    if (OfferReload(conflict)) reload();
  } catch (const platform::sql::SqlError& e) {
    ShowStepError(e);
  }
  return false;
}

// GuardedAccept for a dialog that can read its row again after a conflict (GuardedStore).
template <typename T>
auto GuardedAccept(T* dialog, bool (T::*store)(), void (T::*reload)()) {
  return [dialog, store, reload] {
    if (GuardedStore([&] { return (dialog->*store)(); }, [&] { (dialog->*reload)(); })) dialog->accept();
  };
}

}  // namespace platform::ui
