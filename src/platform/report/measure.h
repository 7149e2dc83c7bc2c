#pragma once
// Text measurement shared by preparing and drawing. Texts are broken into lines once, against
// a fixed reference resolution, so every output device prints the same lines.
#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QTextDocument;

namespace platform::report {

constexpr double kRefDpi = 600;
constexpr double kTextPadH = 0.5;   // mm inside a text object, left and right
constexpr double kTextPadV = 0.2;   // mm, top and bottom

inline double MmToPx(double mm, double dpi) { return mm / 25.4 * dpi; }
inline double PxToMm(double px, double dpi) { return px * 25.4 / dpi; }

QPaintDevice* ReferenceDevice();

struct TextBreak {
  QStringList lines;
  QList<bool> wrapped;    // the line was broken inside its paragraph
  double lineHeight = 0;  // mm
};
TextBreak BreakText(const QString& text, const QFont& font, double widthMm, bool wrap);

// Rich text laid out for the given width (mm) on a device of the given resolution (the
// reference one when none is given).
void SetupRichDocument(QTextDocument& doc, const QString& html, const QFont& font,
                       double widthMm, QPaintDevice* device = nullptr, double dpi = kRefDpi);
double RichHeight(const QString& html, const QFont& font, double widthMm);
QString RichPlainText(const QString& html, const QFont& font);

}  // namespace platform::report

class QPagedPaintDevice;

namespace platform::report {
struct PreparedReport;
// Every sheet of a print run onto a printer or PDF writer; false when the device fails.
bool PaintSheets(QPagedPaintDevice& device, const PreparedReport& report, int copies, double dpi);
}  // namespace platform::report
