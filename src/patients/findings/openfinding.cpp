/*
 * Thin wrappers over the Hooks the open findings dialog publishes. Each one asks
 * Publication::Open() afresh. When no dialog is open or the needed hook is unset, it returns false
 * or null, or does nothing.
 */
#include "patients/findings/openfinding.h"

namespace openfinding {

bool IsOpen() { return Publication::Open() != nullptr; }

QWidget* Window() {
  const Hooks* open = Publication::Open();
  return open ? open->window : nullptr;
}

void AppendLines(const QStringList& lines) {
  const Hooks* open = Publication::Open();
  if (!open || !open->appendLine) return;
  for (const QString& line : lines) open->appendLine(line);
}

void ReloadList() {
  const Hooks* open = Publication::Open();
  if (open && open->reloadList) open->reloadList();
}

}  // namespace openfinding
