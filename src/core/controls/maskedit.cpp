#include "core/controls/maskedit.h"

#include <QMouseEvent>
#include <algorithm>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

bool TMaskEdit::IsBlank() const {
  // The mask's literals (separators, blanks between groups) are not typed characters.
  const QString typed = text();
  return std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void TMaskEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && !inputMask().isEmpty() && IsBlank()) setCursorPosition(0);
}
