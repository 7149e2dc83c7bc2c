/*
 * Turns druginfo runs into formatted text in a QTextEdit, each run keeping only its own style, so
 * no style leaks from one run or write into the next.
 */
#include "medication/info/runwriter.h"

#include <QTextCursor>
#include <QTextEdit>

namespace druginfo {

void WriteRuns(QTextEdit* edit, const Runs& runs) {
  edit->clear();
  // Resets the typing format, so text the user types later does not inherit the bold or colour of
  // the last run.
  edit->setCurrentCharFormat(QTextCharFormat());
  QTextCursor cursor(edit->document());
  for (const Run& run : runs) {
    QTextCharFormat format;
    // Weight is set explicitly for every run, so a plain run after a bold one is written plain.
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    // An invalid colour sets no foreground, leaving the field's own text colour.
    if (run.color.isValid()) format.setForeground(run.color);
    cursor.insertText(run.text, format);
  }
  // The caret and the view go back to the start, so a long text is shown from its first line.
  cursor.movePosition(QTextCursor::Start);
  edit->setTextCursor(cursor);
}

}  // namespace druginfo
