#pragma once
// The report engine: a declarative layout, filled from code, prepared into pages of positioned
// items (prepared.h), then printed, previewed or exported (output.h).
//
// Layout format (XML, UTF-8; every length in millimetres, fonts in points)
// -----------------------------------------------------------------------
//   <report name="frxName" title="Orvosi igazolás" copies="1" printMode="normal|join" font="Arial"
//           size="10">
//     name is the layout's own; title the printout's Hungarian title, which its preview window
//     and its print job carry
//     <page name="Page1" paper="A4|A5" width="195" height="207" landscape="false"
//           margins="10" (all sides) or margins="left top right bottom" paperSource="270"
//           visible="true">
//       <band kind="..." name="..." height="20" ...> objects </band>
//       ...
//     </page>
//     ... further pages (each starts a new sheet; a page can be hidden from code)
//   </report>
//
// Band kinds, printed in the order they stand in the page unless said:
//   title         once, where it stands
//   pageHeader    top of every page          printOnFirstPage="false": from page 2 on
//   columnHeader  every page, below the page header; on the page where a title that opens the
//                 page (the first band after the page header) prints, directly below that title
//                 (when they no longer fit there, at the top of the next page, once)
//   overlay       every page, at its top inside the margins, without taking room
//   header        before the rows of the data band that follows it (only when it has rows or
//                 printIfEmpty="true"); reprint="true" repeats it on every new page of the rows
//   groupHeader   condition="FIELD": printed before the first row and whenever FIELD changes;
//                 several stand outermost first, directly before the data band
//   data          dataset="name": once per row of that dataset; rows="N": N times without data;
//                 neither: once. startNewPage="true" puts every row after the first on a new page
//   groupFooter   after the rows of its group (innermost first, directly after the data band)
//   footer        after all rows of the data band before it
//   summary       once, where it stands
//   pageFooter    bottom of every page          printOnFirstPage="false": from page 2 on
// A band that does not fit in what is left of the page goes to a new page. Bands are
// visible="true" by default and may be hidden from code.
//
// Objects, placed by left/top/width/height inside their band (name optional, visible="false"
// hides). Common: stretch="true" lets a text or rich text grow with its content and pushes every
// object that lies below it in the band down by as much (the band grows too); stretch="band"
// makes the object as high as the band finally is.
//   <text font size style="bold italic underline" align="left|center|right|justify"
//         valign="top|center|bottom" wrap="true" frame="all|none|left,top,right,bottom"
//         frameWidth="0.2" frameStyle="solid|dot|dash" expressions="true">content</text>
//       Content: whitespace runs collapse to one blank, <br/> breaks the line; or the attribute
//       text="..." taken literally (&#10; breaks). [name] is replaced by the variable of that
//       name (case and accents folded: [Dátum] is dátum), else by the field of the current row
//       ([field] or [dataset.field]); built-ins [Page#], [TotalPages#], [Date] (yyyy.MM.dd),
//       [Time] (HH:mm), [Line#] (row number); [SUM(field)], [COUNT()], [MIN(field)], [MAX(field)],
//       [AVG(field)] over the rows of the group a group footer closes, or of the whole data band
//       in its footer and in a summary after it. Unknown names print empty. expressions="false"
//       prints the brackets literally. A value's '\r' or '\n' breaks the line.
//   <rich ...><![CDATA[ html ]]></rich>         rich text (Qt HTML: underline, breaks, tables)
//   <line width="190" height="0" lineWidth="0.3" lineStyle="solid|dot|dash"/>  from the top left
//                                              to the bottom right corner of its box
//   <rect frameWidth radius="3" frameStyle/>    frame
//   <picture src=":/path.png" keepAspect="true" center="true" align="client"/>
//                                              align="client" fills the band's width and height
//   <checkbox checked="false" style="cross|check"/>
//   <barcode type="code128|code39|ean13|pdf417|qr|datamatrix" text="[data]" showText="false"/>
//
// Code fills variables and datasets, reaches named objects, bands and pages, then prepares.
// Layout errors throw std::runtime_error naming the file and line.
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/report/prepared.h"

class QSqlQuery;

namespace platform::report {

// Rows a data band walks over. Column names are found without regard to case.
class Dataset {
 public:
  virtual ~Dataset() = default;
  virtual int RowCount() const = 0;
  virtual int ColumnIndex(const QString& name) const = 0;  // -1 when missing
  virtual QVariant Value(int row, int column) const = 0;
};

// An in-memory table (a dialog's working list, or a copy of query results).
class TableDataset : public Dataset {
 public:
  explicit TableDataset(QStringList columns = {});
  // Every row of an active query, from its current position on.
  static std::shared_ptr<TableDataset> FromQuery(QSqlQuery& query);

  void AddRow(const QVariantList& values);
  const QStringList& Columns() const { return columns_; }
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  int ColumnIndex(const QString& name) const override;
  QVariant Value(int row, int column) const override;

 private:
  QStringList columns_;
  std::vector<QVariantList> rows_;
};

enum class ObjectKind { Text, Rich, Line, Rect, Picture, CheckBox, Barcode };

// One object of a band. Fields are public: code sets what it needs before preparing.
struct Object {
  ObjectKind kind = ObjectKind::Text;
  QString name;
  QRectF rect;                   // mm inside the band
  bool visible = true;
  enum class Stretch { None, Content, Band } stretch = Stretch::None;

  QString text;                  // text with [placeholders]; barcode data
  bool expressions = true;
  QFont font;
  int align = Qt::AlignLeft | Qt::AlignTop;
  bool wrap = true;
  int frame = kFrameNone;
  double lineWidth = 0.2;
  Qt::PenStyle lineStyle = Qt::SolidLine;
  double radius = 0;
  QString html;                  // rich text
  bool checked = false;
  bool crossStyle = true;
  QImage picture;
  bool keepAspect = true;
  bool center = true;
  bool clientAlign = false;
  QString symbology = QStringLiteral("code128");
  bool showText = false;

  void SetText(const QString& value) { text = value; }
  void SetUnderline(bool on) { font.setUnderline(on); }
  void SetItalic(bool on) { font.setItalic(on); }
  void SetBold(bool on) { font.setBold(on); }
};

enum class BandKind {
  Title, PageHeader, ColumnHeader, Overlay, Header, GroupHeader, Data, GroupFooter, Footer,
  Summary, PageFooter
};

struct Band {
  BandKind kind = BandKind::Title;
  QString name;
  double height = 0;
  bool visible = true;
  QString dataset;               // data band
  int rowCount = 0;              // data band without dataset: rows to print (0 = once)
  QString condition;             // group header: the field whose change starts a group
  bool startNewPage = false;
  bool printOnFirstPage = true;  // page header and footer
  bool reprint = false;          // header: again on every new page of its rows
  bool printIfEmpty = false;     // header and footer of a data band without rows
  std::vector<Object> objects;
};

struct Page {
  QString name;
  QSizeF paper{210, 297};        // portrait size
  bool landscape = false;
  QMarginsF margins{10, 10, 10, 10};
  int paperSource = 0;
  bool visible = true;
  std::vector<Band> bands;

  void SetPaper(double widthMm, double heightMm) { paper = QSizeF(widthMm, heightMm); }
  void SetMargins(double left, double top, double right, double bottom) {
    margins = QMarginsF(left, top, right, bottom);
  }
};

class Report {
 public:
  Report() = default;
  // Loads a layout file or a Qt resource (":/..."); throws std::runtime_error.
  static std::unique_ptr<Report> Load(const QString& path);
  static std::unique_ptr<Report> FromXml(const QString& xml, const QString& origin = {});

  QString name;
  QString title;  // the printout's Hungarian title
  int copies = 1;
  PrintMode printMode = PrintMode::Normal;
  QSizeF joinSheet{210, 297};
  std::vector<Page> pages;

  // Variables, matched without regard to case (accented letters included).
  void SetVariable(const QString& name, const QVariant& value);
  QString Variable(const QString& name) const;
  void ClearVariables() { variables_.clear(); }

  void SetDataset(const QString& name, std::shared_ptr<const Dataset> data);

  // Named parts; the throwing forms are for names fixed in code.
  Object* FindObject(const QString& name);
  Object& GetObject(const QString& name);
  Band& GetBand(const QString& name);
  Page& GetPage(const QString& name);

  // The clock [Date] and [Time] read (now unless set).
  void SetNow(const QDateTime& now) { now_ = now; }

  PreparedReport Prepare() const;
  // Adds the pages of this report, as now filled, to an earlier result (pages added at run time).
  void PrepareAppend(PreparedReport& into) const;

 private:
  friend class Preparer;
  QHash<QString, QString> variables_;
  QHash<QString, std::shared_ptr<const Dataset>> datasets_;
  QDateTime now_;
};

// Case- and accent-aware key for names ("Dátum" and "dátum" meet, "datum" stays apart).
QString NameKey(const QString& name);
// A value as a report prints it: dates yyyy.MM.dd, times HH:mm, null empty.
QString DisplayText(const QVariant& value);

// Bars of a barcode, one string of '1'/'0' per row; throws std::runtime_error when the data
// cannot be encoded in that symbology.
QStringList EncodeBarcode(const QString& symbology, const QString& data);
// Page n (0-based) of a TIFF file as an image; null image when missing.
QImage ReadTiffPage(const QString& path, int page);
int TiffPageCount(const QString& path);

}  // namespace platform::report
