#include "core/controls/maskeddatum.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Qt's notation of the same mask: "9" is a required digit, "-" the blank character.
const QString kQtMask = QStringLiteral("9999.99.99;-");
bool IsLiteral(int i) { return i == 4 || i == 7; }
}  // namespace

TMaskedDatum::TMaskedDatum(QWidget* parent) : TMaskEdit(parent) {
  setInputMask(kQtMask);
  setMaxLength(10);
}

QString TMaskedDatum::Text() const {
  QString t = displayText();
  for (int i = 0; i < t.size(); ++i)
    if (!IsLiteral(i) && t[i] == u'-') t[i] = u' ';
  return t;
}

void TMaskedDatum::SetText(const QString& text) {
  // Built position by position so that blanks stay empty positions instead of shifting the
  // digits that follow them.
  QString shown = kEmptyEditText;
  for (int i = 0; i < shown.size() && i < text.size(); ++i)
    if (!IsLiteral(i) && text[i].isDigit() && text[i].unicode() < 128) shown[i] = text[i];
  QLineEdit::setText(shown);
}

void TMaskedDatum::ComponentClick() {
  if (displayText() == kEmptyEditText) {
    selectAll();
    return;
  }
  const int p = cursorPosition();
  if (p >= 0 && p <= 3)
    setSelection(0, 4);
  else if (p == 5 || p == 6)
    setSelection(5, 2);
  else if (p == 8 || p == 9)
    setSelection(8, 2);
  // On a dot or after the last digit the selection stays as it is.
}

void TMaskedDatum::ValidateEdit() {
  if (!isModified() || hasAcceptableInput()) return;
  const int firstEmpty = static_cast<int>(displayText().indexOf(u'-'));
  if (firstEmpty >= 0) setCursorPosition(firstEmpty);
}

void TMaskedDatum::keyPressEvent(QKeyEvent* event) {
  // A typed separator would move the caret past a group.
  if (event->text() == u"," || event->text() == u".") {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TMaskedDatum::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) ComponentClick();
}

void TMaskedDatum::focusOutEvent(QFocusEvent* event) {
  ValidateEdit();
  QLineEdit::focusOutEvent(event);
}
