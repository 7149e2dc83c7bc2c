// Reading layout files, and the report's variables, datasets and named parts.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QXmlStreamReader>
#include <stdexcept>

#include "platform/report/report.h"

namespace platform::report {

// This is the key for comparing variable, dataset, column, object, band and page names. It trims,
// normalises to NFC and case-folds, so " Total " and "TOTAL" match, and a precomposed letter
// equals its decomposed form.
QString NameKey(const QString& name) {
  return name.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Produces the printed text of a value. Invalid or null gives empty, and dates print as
// yyyy.MM.dd, with HH:mm added for date-times. Doubles use 15 significant digits, so 0.1 prints as
// "0.1" rather than its binary expansion.
QString DisplayText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
  }
}

// ---- datasets

TableDataset::TableDataset(QStringList columns) : columns_(std::move(columns)) {}

// Column names come from the record, and rows are copied from the current row to the end. An
// unpositioned query is first advanced once; a query already standing on a row leaves the rows
// before it out.
std::shared_ptr<TableDataset> TableDataset::FromQuery(QSqlQuery& query) {
  QSqlRecord record = query.record();
  QStringList columns;
  for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
  auto table = std::make_shared<TableDataset>(columns);
  if (!query.isValid()) query.next();
  for (; query.isValid(); query.next()) {
    QVariantList row;
    for (int i = 0; i < columns.size(); ++i) row << query.value(i);
    table->AddRow(row);
  }
  return table;
}

void TableDataset::AddRow(const QVariantList& values) { rows_.push_back(values); }

// A linear search by NameKey. It returns -1 when nothing matches, and with duplicate names the
// first column wins.
int TableDataset::ColumnIndex(const QString& name) const {
  const QString key = NameKey(name);
  for (int i = 0; i < columns_.size(); ++i)
    if (NameKey(columns_[i]) == key) return i;
  return -1;
}

// A negative or out-of-range index gives an invalid QVariant. AddRow does not check row lengths,
// so a short row also gives invalid for its missing cells.
QVariant TableDataset::Value(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return {};
  const QVariantList& values = rows_[static_cast<std::size_t>(row)];
  return column < values.size() ? values[column] : QVariant();
}

// ---- report parts

void Report::SetVariable(const QString& name, const QVariant& value) {
  // Only the display text is kept, so Variable returns the formatted string, not the value. The
  // same name in another case or spacing replaces the earlier entry.
  variables_.insert(NameKey(name), DisplayText(value));
}

QString Report::Variable(const QString& name) const { return variables_.value(NameKey(name)); }

// A dataset under the same NameKey is replaced.
void Report::SetDataset(const QString& name, std::shared_ptr<const Dataset> data) {
  datasets_.insert(NameKey(name), std::move(data));
}

// Walks pages, bands and objects in order and returns the first match. Unnamed objects are
// skipped, so an empty or blank name finds nothing.
Object* Report::FindObject(const QString& name) {
  const QString key = NameKey(name);
  for (Page& page : pages)
    for (Band& band : page.bands)
      for (Object& object : band.objects)
        if (!object.name.isEmpty() && NameKey(object.name) == key) return &object;
  return nullptr;
}

Object& Report::GetObject(const QString& name) {
  if (Object* object = FindObject(name)) return *object;
  throw std::runtime_error(QStringLiteral("%1: no object %2").arg(this->name, name).toStdString());
}

// Unlike FindObject, unnamed bands are not skipped: an empty or blank name returns the first
// unnamed band.
Band& Report::GetBand(const QString& name) {
  for (Page& page : pages)
    for (Band& band : page.bands)
      if (NameKey(band.name) == NameKey(name)) return band;
  throw std::runtime_error(QStringLiteral("%1: no band %2").arg(this->name, name).toStdString());
}

// As with bands, an empty or blank name matches the first unnamed page.
Page& Report::GetPage(const QString& name) {
  for (Page& page : pages)
    if (NameKey(page.name) == NameKey(name)) return page;
  throw std::runtime_error(QStringLiteral("%1: no page %2").arg(this->name, name).toStdString());
}

// ---- the layout reader

namespace {

// Reads a layout in one forward pass. <report> may hold only <page>, and <page> only <band>, while
// a band's children are all read as objects. Any unknown element, keyword or malformed number
// throws through Fail, which names the origin and line.
class LayoutReader {
 public:
  LayoutReader(const QString& xml, QString origin) : xml_(xml), origin_(std::move(origin)) {}

  std::unique_ptr<Report> Read() {
    auto report = std::make_unique<Report>();
    // On a fresh reader the first start element is the root, which must be <report>.
    if (!xml_.readNextStartElement() || xml_.name() != u"report") Fail("<report> expected");
    report->name = Str("name");
    report->title = Str("title");
    report->copies = Int("copies", 1);
    report->printMode = Str("printMode") == u"join" ? PrintMode::Join : PrintMode::Normal;
    // The report's font and size are each object's starting font; an object's own font, size and
    // style attributes change its copy.
    defaultFont_ = QFont(Str("font", QStringLiteral("Arial")));
    defaultFont_.setPointSizeF(Num("size", 10));
    // readNextStartElement returns false at the matching end tag and also on a parse error, which
    // is why the error is checked after the loop.
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"page") report->pages.push_back(ReadPage());
      else Fail("<page> expected");
    }
    if (xml_.hasError()) Fail(xml_.errorString());
    return report;
  }

 private:
  // The message reads "origin:line: what", with "layout" in place of an empty origin, e.g.
  // "a.xml:12: <page> expected".
  [[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(QStringLiteral("%1:%2: %3")
                                 .arg(origin_.isEmpty() ? QStringLiteral("layout") : origin_)
                                 .arg(xml_.lineNumber())
                                 .arg(what)
                                 .toStdString());
  }

  bool Has(const char* name) const { return xml_.attributes().hasAttribute(QLatin1String(name)); }
  QString Str(const char* name, const QString& def = {}) const {
    return Has(name) ? xml_.attributes().value(QLatin1String(name)).toString() : def;
  }
  // A missing attribute gives the default. A present one that does not parse, an empty value
  // included, fails rather than reading as 0.
  double Num(const char* name, double def = 0) {
    if (!Has(name)) return def;
    bool ok = false;
    double value = Str(name).toDouble(&ok);
    if (!ok) Fail(QStringLiteral("attribute %1 is not a number").arg(QLatin1String(name)));
    return value;
  }
  // Truncates toward zero, so "2.9" gives 2.
  int Int(const char* name, int def = 0) { return static_cast<int>(Num(name, def)); }
  // Only true, 1, false and 0 are accepted, and any other spelling fails.
  bool Bool(const char* name, bool def) {
    if (!Has(name)) return def;
    const QString value = Str(name);
    if (value == u"true" || value == u"1") return true;
    if (value == u"false" || value == u"0") return false;
    Fail(QStringLiteral("attribute %1 is not true or false").arg(QLatin1String(name)));
  }
  // A missing attribute means solid.
  Qt::PenStyle PenStyle(const char* name) {
    const QString value = Str(name, QStringLiteral("solid"));
    if (value == u"solid") return Qt::SolidLine;
    if (value == u"dot") return Qt::DotLine;
    if (value == u"dash") return Qt::DashLine;
    Fail(QStringLiteral("unknown line style %1").arg(value));
  }

  Page ReadPage() {
    Page page;
    page.name = Str("name");
    const QString paper = Str("paper", QStringLiteral("A4"));
    if (paper == u"A4") page.paper = QSizeF(210, 297);
    else if (paper == u"A5") page.paper = QSizeF(148, 210);
    else Fail(QStringLiteral("unknown paper %1").arg(paper));
    // The paper name gives a size in mm that width and height may override one at a time: paper
    // "A5" with width "150" gives 150 by 210. The name is checked even when both are given.
    page.paper = QSizeF(Num("width", page.paper.width()), Num("height", page.paper.height()));
    page.landscape = Bool("landscape", false);
    page.paperSource = Int("paperSource", 0);
    page.visible = Bool("visible", true);
    if (Has("margins")) {
      const QStringList parts = Str("margins").split(' ', Qt::SkipEmptyParts);
      std::vector<double> m;
      for (const QString& part : parts) m.push_back(part.toDouble());
      // One number sets all four sides, and four are left, top, right, bottom in QMarginsF order.
      // Unlike Num, a part that is not a number reads as 0 here.
      if (m.size() == 1) page.margins = QMarginsF(m[0], m[0], m[0], m[0]);
      else if (m.size() == 4) page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
      else Fail("margins takes one or four numbers");
    }
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"band") page.bands.push_back(ReadBand());
      else Fail("<band> expected");
    }
    return page;
  }

  Band ReadBand() {
    static const std::pair<const char*, BandKind> kinds[] = {
        {"title", BandKind::Title},           {"pageHeader", BandKind::PageHeader},
        {"columnHeader", BandKind::ColumnHeader}, {"overlay", BandKind::Overlay},
        {"header", BandKind::Header},         {"groupHeader", BandKind::GroupHeader},
        {"data", BandKind::Data},             {"groupFooter", BandKind::GroupFooter},
        {"footer", BandKind::Footer},         {"summary", BandKind::Summary},
        {"pageFooter", BandKind::PageFooter}};
    Band band;
    const QString kind = Str("kind");
    bool known = false;
    for (const auto& [text, value] : kinds)
      if (kind == QLatin1String(text)) { band.kind = value; known = true; }
    // A missing kind attribute compares as empty and fails here too.
    if (!known) Fail(QStringLiteral("unknown band kind '%1'").arg(kind));
    band.name = Str("name");
    band.height = Num("height");
    band.visible = Bool("visible", true);
    band.dataset = Str("dataset");
    band.rowCount = Int("rows", 0);
    band.condition = Str("condition");
    band.startNewPage = Bool("startNewPage", false);
    band.printOnFirstPage = Bool("printOnFirstPage", true);
    band.reprint = Bool("reprint", false);
    band.printIfEmpty = Bool("printIfEmpty", false);
    if (band.kind == BandKind::GroupHeader && band.condition.isEmpty())
      Fail("a group header needs a condition");
    while (xml_.readNextStartElement()) band.objects.push_back(ReadObject());
    return band;
  }

  // Every attribute is parsed and validated whatever the kind, so a bad lineStyle fails on a text
  // object as well.
  Object ReadObject() {
    Object object;
    const auto tag = xml_.name();
    if (tag == u"text") object.kind = ObjectKind::Text;
    else if (tag == u"rich") object.kind = ObjectKind::Rich;
    else if (tag == u"line") object.kind = ObjectKind::Line;
    else if (tag == u"rect") object.kind = ObjectKind::Rect;
    else if (tag == u"picture") object.kind = ObjectKind::Picture;
    else if (tag == u"checkbox") object.kind = ObjectKind::CheckBox;
    else if (tag == u"barcode") object.kind = ObjectKind::Barcode;
    else Fail(QStringLiteral("unknown object <%1>").arg(tag.toString()));

    object.name = Str("name");
    object.rect = QRectF(Num("left"), Num("top"), Num("width"), Num("height"));
    object.visible = Bool("visible", true);
    const QString stretch = Str("stretch", QStringLiteral("false"));
    if (stretch == u"true") object.stretch = Object::Stretch::Content;
    else if (stretch == u"band") object.stretch = Object::Stretch::Band;
    else if (stretch != u"false") Fail("stretch is true, false or band");

    object.font = defaultFont_;
    if (Has("font")) object.font.setFamily(Str("font"));
    if (Has("size")) object.font.setPointSizeF(Num("size"));
    const QString style = Str("style");
    // The style attribute is searched for substrings, so "bold italic" sets both. The same
    // attribute is read again below for a check box's mark.
    object.font.setBold(style.contains(u"bold"));
    object.font.setItalic(style.contains(u"italic"));
    object.font.setUnderline(style.contains(u"underline"));

    // "client" sets clientAlign and leaves the horizontal flag at left.
    int h = Qt::AlignLeft, v = Qt::AlignTop;
    const QString align = Str("align", QStringLiteral("left"));
    if (align == u"center") h = Qt::AlignHCenter;
    else if (align == u"right") h = Qt::AlignRight;
    else if (align == u"justify") h = Qt::AlignJustify;
    else if (align == u"client") object.clientAlign = true;
    else if (align != u"left") Fail(QStringLiteral("unknown align %1").arg(align));
    const QString valign = Str("valign", QStringLiteral("top"));
    if (valign == u"center") v = Qt::AlignVCenter;
    else if (valign == u"bottom") v = Qt::AlignBottom;
    else if (valign != u"top") Fail(QStringLiteral("unknown valign %1").arg(valign));
    object.align = h | v;
    object.wrap = Bool("wrap", true);
    object.expressions = Bool("expressions", true);

    // A rect defaults to a full frame and other kinds to none. Comma-separated sides are ORed
    // together, so "left, bottom" sets two flags, and "none" adds nothing.
    const QString frame = Str("frame", object.kind == ObjectKind::Rect ? QStringLiteral("all")
                                                                        : QStringLiteral("none"));
    for (const QString& side : frame.split(',', Qt::SkipEmptyParts)) {
      const QString s = side.trimmed();
      if (s == u"all") object.frame |= kFrameAll;
      else if (s == u"left") object.frame |= kFrameLeft;
      else if (s == u"top") object.frame |= kFrameTop;
      else if (s == u"right") object.frame |= kFrameRight;
      else if (s == u"bottom") object.frame |= kFrameBottom;
      else if (s != u"none") Fail(QStringLiteral("unknown frame side %1").arg(s));
    }
    // Lines read lineWidth and lineStyle, while other kinds read frameWidth and frameStyle. Both
    // widths default to 0.2.
    object.lineWidth = Num(object.kind == ObjectKind::Line ? "lineWidth" : "frameWidth", 0.2);
    object.lineStyle = PenStyle(object.kind == ObjectKind::Line ? "lineStyle" : "frameStyle");
    object.radius = Num("radius", 0);
    object.checked = Bool("checked", false);
    const QString boxStyle = Str("style");
    // Only a check box with style "check" clears crossStyle; every other object keeps it true.
    object.crossStyle = object.kind != ObjectKind::CheckBox || boxStyle != u"check";
    object.keepAspect = Bool("keepAspect", true);
    object.center = Bool("center", true);
    object.symbology = Str("type", QStringLiteral("code128"));
    object.showText = Bool("showText", false);

    // The picture is loaded now, with a relative src resolved against the process's working
    // directory. An unreadable file fails the whole layout.
    if (object.kind == ObjectKind::Picture && Has("src")) {
      const QString src = Str("src");
      object.picture = QImage(src);
      if (object.picture.isNull()) Fail(QStringLiteral("picture %1 not readable").arg(src));
    }
    if (Has("text")) object.text = Str("text");

    // A text attribute wins; only a text object without one takes its element content.
    if (object.kind == ObjectKind::Text && !Has("text")) {
      object.text = ReadMixedText();
    } else if (object.kind == ObjectKind::Rich) {
      // Collects the text inside the element, child elements' text included, and trims it.
      object.html = xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else {
      // Skipping to the end tag leaves the reader where the band's readNextStartElement expects
      // it.
      xml_.skipCurrentElement();
    }
    return object;
  }

  // Text content: whitespace runs become one blank, <br/> a line break.
  QString ReadMixedText() {
    // Tracing "  a \n b<br/> c " gives "a b\nc". No blank is put at the start, after a break or at
    // the end, and each run of whitespace becomes one blank.
    QString result;
    bool pendingBlank = false;
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isCharacters()) {
        const QString chunk = xml_.text().toString();
        for (QChar c : chunk) {
          if (c.isSpace()) { pendingBlank = true; continue; }
          if (pendingBlank && !result.isEmpty() && !result.endsWith('\n')) result += ' ';
          pendingBlank = false;
          result += c;
        }
      } else if (xml_.isStartElement()) {
        if (xml_.name() != u"br") Fail("only <br/> may stand inside a text");
        result += '\n';
        pendingBlank = false;
        // Consumes <br/>'s own end tag, so the end tag seen below can only be the text element's.
        xml_.skipCurrentElement();
      } else if (xml_.isEndElement()) {
        // Stopping on </text> leaves the reader where ReadObject's caller expects it.
        break;
      }
    }
    return result;
  }

  QXmlStreamReader xml_;
  QString origin_;
  QFont defaultFont_;
};

}  // namespace

std::unique_ptr<Report> Report::FromXml(const QString& xml, const QString& origin) {
  return LayoutReader(xml, origin).Read();
}

std::unique_ptr<Report> Report::Load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("layout %1 not found").arg(path).toStdString());
  // The file is decoded as UTF-8 here, and its path becomes the origin in error messages.
  return FromXml(QString::fromUtf8(file.readAll()), path);
}

}  // namespace platform::report
