/*
 * Checks date fields when the focus leaves them and again when the form is confirmed.
 * TDateExitCheck watches each field through an event filter; a focus-out that really leaves a
 * field runs Exit, which asks valid_, and on failure warns, gives the field the focus back and
 * records it in warned_ so AllValid does not warn twice.
 */
#include "core/controls/fieldexit.h"

#include <QDate>
#include <QFocusEvent>
#include <QWidget>

#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"

namespace controls {

bool LeavesTheField(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QString TypedDateText(const TMaskedDatum& field) {
  const QString text = field.Text();
  QString digits = text;
  digits.remove(u' ').remove(u'.');
  // Only mask blanks and dots left means nothing typed: "    .  .  " gives an empty string.
  return digits.isEmpty() ? QString() : text.trimmed();
}

bool EmptyOrDate(const TMaskedDatum& field) {
  const QString text = TypedDateText(field);
  QDate date;
  return text.isEmpty() || merkunit::TryParseDateHu(text, date);
}

}  // namespace controls

TDateExitCheck::TDateExitCheck(QWidget* form, QList<TMaskedDatum*> fields, Valid valid, Warn warn)
    : QObject(form), form_(form), fields_(std::move(fields)), valid_(std::move(valid)), warn_(std::move(warn)) {
  for (TMaskedDatum* field : fields_) field->installEventFilter(this);
}

bool TDateExitCheck::Exit(TMaskedDatum* field) {
  if (valid_(*field)) return true;
  warn_(*field);
  field->setFocus();
  warned_ = field;
  return false;
}

bool TDateExitCheck::AllValid() {
  for (TMaskedDatum* field : fields_) {
    if (valid_(*field)) continue;
    // The field that just warned and kept the focus fails without a second warning.
    if (warned_ == field && field->hasFocus()) return false;
    return Exit(field);
  }
  warned_ = nullptr;
  return true;
}

bool TDateExitCheck::eventFilter(QObject* watched, QEvent* event) {
  // Focus-outs are ignored while the form is hidden.
  if (event->type() == QEvent::FocusOut && form_->isVisible() && controls::LeavesTheField(event))
    Exit(static_cast<TMaskedDatum*>(watched));
  return QObject::eventFilter(watched, event);
}
