/*
 * Appends template text to visit-sheet edits and reads or writes three edit widget types through
 * one pair of functions, so callers need not know which type a field is.
 */
#include "patients/templates/templatefields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace templatefields {

QString AppendTemplate(const QString& fieldText, const QString& szoveg) {
  const QString trimmed = fieldText.trimmed();
  // Example: "  fever " and "cough" give "fever cough"; only leading and trailing whitespace of
  // the field text is dropped.
  return trimmed.isEmpty() ? szoveg : trimmed + u' ' + szoveg;
}

QString FieldName(const QString& kind) {
  if (kind == QStringLiteral("p")) return QStringLiteral("PanaszEdit");
  if (kind == QStringLiteral("s")) return QStringLiteral("StatuszEdit");
  if (kind == QStringLiteral("t")) return QStringLiteral("TerapiaEdit");
  return {};
}

bool ReadText(const QWidget* field, QString& text) {
  // A QTextEdit is read and written as plain text, so writing back replaces any formatting it
  // held.
  if (auto* e = qobject_cast<const QPlainTextEdit*>(field)) text = e->toPlainText();
  else if (auto* t = qobject_cast<const QTextEdit*>(field)) text = t->toPlainText();
  else if (auto* l = qobject_cast<const QLineEdit*>(field)) text = l->text();
  else return false;
  return true;
}

bool WriteText(QWidget* field, const QString& text) {
  if (auto* e = qobject_cast<QPlainTextEdit*>(field)) e->setPlainText(text);
  else if (auto* t = qobject_cast<QTextEdit*>(field)) t->setPlainText(text);
  else if (auto* l = qobject_cast<QLineEdit*>(field)) l->setText(text);
  else return false;
  return true;
}

}  // namespace templatefields
