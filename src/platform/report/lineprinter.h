#pragma once
// Printouts drawn line by line on the printer canvas (the monthly cover sheets): text at
// printer pixels of a fixed resolution, so the sheet looks the same on every printer. The
// result is an ordinary prepared report, printed and tested like any other.
#include <QFont>
#include <QString>

#include "platform/report/prepared.h"

namespace platform::report {

class LinePrinter {
 public:
  static constexpr double kDpi = 300;

  // A4 portrait; the font's size in points (the printer's default face stands in as Arial).
  explicit LinePrinter(const QString& title, double pointSize = 10);

  // Line pitch in pixels: the height of the font's "M" plus 2 pixels.
  int LineHeight() const { return lineHeight_; }
  // Draws text whose top is at pixel row LineHeight() * line, left edge at pixel x.
  void Text(int line, int x, const QString& text);
  void NewPage();
  int PageCount() const { return static_cast<int>(report_.pages.size()); }

  const PreparedReport& Result() const { return report_; }

 private:
  QFont font_;
  int lineHeight_ = 0;
  PreparedReport report_;
};

}  // namespace platform::report
