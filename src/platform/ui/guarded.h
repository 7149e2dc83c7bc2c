#pragma once
// The application's default error box for database errors: an action that fails on the
// database shows the server's message and the dialog stays as it was.
#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// Runs f; false when it ended with a database error (already shown).
template <typename F>
bool Guarded(F&& f) {
  try {
    f();
    return true;
  } catch (const platform::sql::SqlError& e) {
    ShowError(e.Message(), ApplicationTitle());
    return false;
  }
}

}  // namespace platform::ui
