/*
 * Answers one-line input requests through a replaceable backend held in a function-local static;
 * an empty backend falls back to a modal QInputDialog over the current work window.
 */
#include "platform/ui/inputquery.h"

#include <QInputDialog>
#include <QLineEdit>

#include "platform/ui/workwindow.h"

namespace platform::ui::inputquery {
namespace {

Backend& Current() {
  static Backend backend;
  return backend;
}

bool ShowBox(const Request& r, QString& value) {
  QInputDialog box(WorkWindow());
  box.setWindowTitle(r.caption);
  box.setLabelText(r.prompt);
  box.setTextValue(r.value);
  box.setTextEchoMode(r.secret ? QLineEdit::Password : QLineEdit::Normal);
  // A length of 0 or below leaves the edit unlimited.
  if (r.maxLength > 0)
    if (auto* edit = box.findChild<QLineEdit*>()) edit->setMaxLength(r.maxLength);
  if (box.exec() != QDialog::Accepted) return false;
  value = box.textValue();
  return true;
}

}  // namespace

bool InputQuery(const Request& request, QString& value) {
  if (Current()) return Current()(request, value);
  return ShowBox(request, value);
}

Backend SetBackend(Backend backend) {
  // The caller receives the backend that was active, so it can put it back later.
  Backend previous = std::move(Current());
  Current() = std::move(backend);
  return previous;
}

}  // namespace platform::ui::inputquery
