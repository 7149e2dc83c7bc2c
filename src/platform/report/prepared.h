#pragma once
// A prepared report: pages of positioned items, everything in millimetres from the top left
// corner of the paper. This is what is rendered, exported and what tests read.
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::report {

enum class ItemKind { Text, Rich, Line, Rect, Picture, CheckBox, Barcode };

// Sides of a frame around a text or a rectangle.
enum FrameSide { kFrameNone = 0, kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8,
                 kFrameAll = 15 };

struct Item {
  ItemKind kind = ItemKind::Text;
  QString name;                 // object name in the layout
  QRectF rect;                  // mm on the paper
  // Text: the text after [variable] substitution ('\n' between lines); rich text: its plain text;
  // barcode: the encoded data.
  QString text;
  QStringList lines;            // text as broken into printed lines
  QList<bool> wrapped;          // per line: the paragraph goes on (justified text fills it)
  double lineHeight = 0;        // mm
  QFont font;                   // point size
  int align = Qt::AlignLeft | Qt::AlignTop;
  int frame = kFrameNone;       // FrameSide bits (rectangles always have all)
  double lineWidth = 0.2;       // mm, lines and frames
  Qt::PenStyle lineStyle = Qt::SolidLine;
  double radius = 0;            // rounded rectangle corners, mm
  QString html;                 // rich text
  bool checked = false;         // check box
  bool crossStyle = true;       // check box: a cross, else a tick
  QImage image;                 // picture
  bool keepAspect = true;
  bool center = true;
  QStringList modules;          // barcode: one string of '1'/'0' per row of modules
  bool showText = false;        // barcode: the data printed under the bars
};

struct PreparedPage {
  QString templateName;         // the layout page it came from
  QSizeF paper{210, 297};       // portrait paper size in mm
  bool landscape = false;
  int paperSource = 0;          // printer tray code carried from the layout (0 = default)
  std::vector<Item> items;

  QSizeF Size() const { return landscape ? paper.transposed() : paper; }
};

// How pages go onto sheets: one page a sheet, or small pages stacked top to bottom on a sheet.
enum class PrintMode { Normal, Join };

struct PreparedReport {
  QString name;
  QString title;  // the printout's Hungarian title; PreviewTitle and JobTitle (output.h) read it
  std::vector<PreparedPage> pages;
  int copies = 1;
  PrintMode printMode = PrintMode::Normal;
  QSizeF joinSheet{210, 297};

  // Test and export helpers.
  std::vector<const Item*> Items(int page) const;
  const Item* FindName(int page, const QString& name) const;
  // First item whose text contains the fragment (any page when page is -1).
  const Item* FindText(const QString& fragment, int page = -1) const;
  QStringList Texts(int page) const;     // text and rich items, top to bottom, left to right
};

// One sheet of paper as it leaves the printer: pages placed at offsets (mm).
struct Sheet {
  QSizeF size;
  bool landscape = false;
  int paperSource = 0;
  struct Placement { int page; QPointF offset; };
  std::vector<Placement> placements;
};

// The sheets of a print run: pages in order, all copies (collated), joined when asked.
std::vector<Sheet> Impose(const PreparedReport& report, int copies);

}  // namespace platform::report
