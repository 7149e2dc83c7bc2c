// The program's date entry field: eight digits in the fixed shape "yyyy.mm.dd", a click selects
// the year, month or day group so that it can be overtyped, "." and "," are dropped, and an
// incomplete date never raises an error (each form checks the date itself, usually with
// merkunit::TryParseDateHu when the field is left).
#pragma once

#include <QLineEdit>
#include <QString>

#include "core/controls/maskedit.h"

class TMaskedDatum : public TMaskEdit {
  Q_OBJECT

 public:
  // The mask in the notation of the forms' designs: required digits, literals kept, "-" shown
  // for an empty position.
  static inline const QString kEditMask = QStringLiteral("0000.00.00;1;-");
  // What the field shows when nothing is typed, and the text forms write to clear it.
  static inline const QString kEmptyEditText = QStringLiteral("----.--.--");
  static inline const QString kClearText = QStringLiteral("    .  .  ");

  explicit TMaskedDatum(QWidget* parent = nullptr);

  QString EditMask() const { return kEditMask; }
  // As shown: "----.--.--" when empty, "2013.03.--" while the day is missing.
  QString EditText() const { return displayText(); }
  // With the mask applied: blanks for empty positions ("    .  .  ", "2013.03.  ").
  QString Text() const;
  // Digits fill their positions; anything else (a blank) leaves a position empty, so
  // "    .  .  " clears the field.
  void SetText(const QString& text);
  // The forms' own calls go to the masked text as well.
  QString text() const { return Text(); }
  void setText(const QString& text) { SetText(text); }

  // Selects the year, month or day group under the caret (the whole text when empty).
  void ComponentClick();
  // Called when the field is left: an incomplete date only moves the caret to the first
  // empty position; no error, the focus is not held.
  void ValidateEdit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
