#pragma once
// Fitting forms to the screen, centring them, and rich-text helpers of the editors.
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QTextEdit;
class QWidget;
namespace platform::report {
class Report;
}

namespace merkunit {

// The primary screen's area without the task bar, or the area SetWorkArea chose.
QRect WorkArea();
// Lays forms out against a chosen screen area (tests, screenshots); an empty rectangle goes back
// to the primary screen.
void SetWorkArea(const QRect& area);
// Scales a form laid out for 1000 x 750 to the work area and centres it; width and height
// (-1 = not given) fix the size of a form that would not fit. A form larger than the work area
// is shrunk to it (as far as its layout allows; not when width and height are given) so that no
// part of it is off the screen.
void ScaleFormToScreen(QWidget* form, int width = -1, int height = -1);
// The same against a given work area (tests, a second screen).
void ScaleFormToRect(QWidget* form, int width, int height, const QRect& workArea);
void CenterFormInWorkArea(QWidget* form);
void CenterFormInRect(QWidget* form, const QRect& workArea);
// The captions with an Alt letter each ("&" before it), different within the list: a caption's
// first free letter that starts a word, else its first free letter (plain Latin letters before
// accented ones); a caption that already has one keeps it. Letter case does not matter; "&&"
// stands for a plain "&" as in every Qt caption.
QStringList WithAccelerators(const QStringList& captions);
// The buttons' (and the menu's) captions through WithAccelerators.
void GiveAccelerators(const QList<QAbstractButton*>& buttons);
void GiveMenuAccelerators(const QList<QAction*>& actions);
// The form's buttons at the bottom right, in this order, with their Alt letters.
QHBoxLayout* ButtonRow(const QList<QAbstractButton*>& buttons);
// The caption as shown, without the accelerator marks.
QString WithoutAccelerator(const QString& caption);
// Caret to the end, the text underlined, underlining off, then an empty line.
void AppendUnderlinedLine(QTextEdit* edit, const QString& text);
// The editor's whole rich text. Qt has no RTF writer: the text is Qt's rich-text HTML, which
// the report engine's rich-text objects and QTextEdit read back unchanged.
QString RichEditRtfText(const QTextEdit* edit);
// When the report has a rich-text object of that name, its text becomes the editor's contents;
// false when there is no such object.
bool CopyRichEditToReport(platform::report::Report& report, const QString& objectName, const QTextEdit* edit);
// A left click at the centre of the control (delivered to the widget under that point).
void ClickBrowserCentre(QWidget* form, QWidget* browser);
// Selects the program's busy cursor for long operations. On Linux that is the cursor theme's
// animated wait cursor, which platform::BusyCursor shows; nothing has to be unpacked.
void LoadGearCursor();

}  // namespace merkunit
