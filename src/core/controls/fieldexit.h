// What the forms check when a typed field is left, and again when the form is confirmed.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QEvent;
class QWidget;
class TMaskedDatum;

namespace controls {

// A focus-out that moves to another control of the same window. Switching to another window, a
// message box or the field's context menu also takes the focus, but the field is not left.
bool LeavesTheField(const QEvent* event);

// The date text typed into the field, trimmed; empty when nothing is typed (only the mask's
// blanks and dots).
QString TypedDateText(const TMaskedDatum& field);
// Nothing typed, or a whole date: what an optional date field accepts.
bool EmptyOrDate(const TMaskedDatum& field);

}  // namespace controls

// The date check of a form's date fields: on leaving a field a bad date warns and takes the
// focus back; on confirming (a click or Enter, which may not have left the field) every field is
// checked again. A field that has just warned because the confirming click left it keeps the
// focus and is not warned about a second time.
class TDateExitCheck : public QObject {
  Q_OBJECT

 public:
  using Valid = std::function<bool(const TMaskedDatum&)>;
  // Says what is wrong; the check itself gives the field the focus afterwards.
  using Warn = std::function<void(TMaskedDatum&)>;

  TDateExitCheck(QWidget* form, QList<TMaskedDatum*> fields, Valid valid, Warn warn);

  // The check of one field as when it is left; true when its date is good.
  bool Exit(TMaskedDatum* field);
  // The check on confirming: true when every field is good.
  bool AllValid();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  QList<TMaskedDatum*> fields_;
  Valid valid_;
  Warn warn_;
  QPointer<TMaskedDatum> warned_;
};
