#pragma once
// Fitting forms to the screen, centring them, and rich-text helpers of the editors.
#include <QRect>
#include <QString>

class QTextEdit;
class QWidget;
namespace platform::report {
class Report;
}

namespace merkunit {

// The primary screen's area without the task bar.
QRect WorkArea();
// Scales a form laid out for 1000 x 750 to the work area and centres it; width and height
// (-1 = not given) fix the size of a form that would not fit.
void ScaleFormToScreen(QWidget* form, int width = -1, int height = -1);
// The same against a given work area (tests, a second screen).
void ScaleFormToRect(QWidget* form, int width, int height, const QRect& workArea);
void CenterFormInWorkArea(QWidget* form);
void CenterFormInRect(QWidget* form, const QRect& workArea);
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
