#include "patients/findings/openfinding.h"

namespace openfinding {

namespace {
Publication* open_ = nullptr;
}  // namespace

bool IsOpen() { return open_ != nullptr; }

QWidget* Window() { return open_ ? open_->hooks_.window : nullptr; }

void AppendLines(const QStringList& lines) {
  if (!open_ || !open_->hooks_.appendLine) return;
  for (const QString& line : lines) open_->hooks_.appendLine(line);
}

void ReloadList() {
  if (open_ && open_->hooks_.reloadList) open_->hooks_.reloadList();
}

Publication::Publication(Hooks hooks) : hooks_(std::move(hooks)) { open_ = this; }

Publication::~Publication() {
  if (open_ == this) open_ = nullptr;
}

}  // namespace openfinding
