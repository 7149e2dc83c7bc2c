#pragma once
// How a template is added to a text of the visit sheet, and the sheet field each kind fills.
#include <QString>

class QWidget;

namespace templatefields {

// The field's text with the template added: the trimmed text, a blank and the template, or the
// template alone when the trimmed text is empty.
QString AppendTemplate(const QString& fieldText, const QString& szoveg);

// The visit sheet's field of a kind: "PanaszEdit" for "p", "StatuszEdit" for "s", "TerapiaEdit"
// for "t"; empty for any other kind.
QString FieldName(const QString& kind);

// Text of a multi-line or one-line edit (QPlainTextEdit, QTextEdit, QLineEdit); false when the
// widget is none of them.
bool ReadText(const QWidget* field, QString& text);
bool WriteText(QWidget* field, const QString& text);

}  // namespace templatefields
