// Preparing: bands laid out page by page into positioned items.
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/report/measure.h"
#include "platform/report/report.h"

namespace platform::report {

namespace {

// Stand-ins for page numbers until the page (or the page count) is known.
const QChar kPageMark(0xE001);
// Resolve puts these into text. Emit replaces kPageMark once the item lands on a page; kTotalMark
// is replaced only at the end of Run.
const QChar kTotalMark(0xE000);
// Tolerance in mm for fit and overlap checks, so rounding does not push a band that exactly fits
// onto a new page.
constexpr double kEps = 0.001;

// Only items whose plain text holds the mark are changed; html and the broken lines are changed
// with it, so every form of the item shows the same number.
void ReplaceMark(Item& item, QChar mark, const QString& value) {
  if (!item.text.contains(mark)) return;
  item.text.replace(mark, value);
  item.html.replace(mark, value);
  for (QString& line : item.lines) line.replace(mark, value);
}

}  // namespace

// Lays out one Report into a PreparedReport. RunPage walks a page's bands in flow order, StartPage
// and EndPage place the page-level bands, and RunDataGroup repeats data bands over dataset rows.
// Layout and MakeItem turn a band into items, filling [name] expressions from the current row, and
// Emit moves the items onto the current page.
class Preparer {
 public:
  Preparer(const Report& report, PreparedReport& out) : report_(report), out_(out) {}

  void Run() {
    // PrepareAppend may start with earlier pages. Only the pages added from here get the total,
    // and the total counts every page in out_: appending 3 pages to 2 prints 5.
    const std::size_t firstPage = out_.pages.size();
    out_.name = report_.name;
    out_.title = report_.title;
    out_.copies = report_.copies;
    out_.printMode = report_.printMode;
    out_.joinSheet = report_.joinSheet;
    // Fixed once so [Date] and [Time] agree on every page; the report's own time wins when it is
    // set.
    now_ = report_.now_.isValid() ? report_.now_ : QDateTime::currentDateTime();
    for (const Page& page : report_.pages) {
      if (!page.visible) continue;
      RunPage(page);
    }
    const QString total = QString::number(out_.pages.size());
    for (std::size_t p = firstPage; p < out_.pages.size(); ++p)
      for (Item& item : out_.pages[p].items) ReplaceMark(item, kTotalMark, total);
  }

 private:
  struct LaidBand {
    double height = 0;
    std::vector<Item> items;  // x from the left margin, y from the band's top
  };

  // ---- pages

  void RunPage(const Page& page) {
    tpl_ = &page;
    pagesOfTemplate_ = 0;
    // Set before the first page starts, because StartPage reads it to hold the column headers
    // back.
    columnHeadersAfterTitle_ = OpensWithTitle(page);
    StartPage();
    const auto& bands = page.bands;
    std::size_t i = 0;
    while (i < bands.size()) {
      const Band& band = bands[i];
      switch (band.kind) {
        case BandKind::PageHeader:
        case BandKind::PageFooter:
        case BandKind::ColumnHeader:
        case BandKind::Overlay: ++i; break;
        case BandKind::Title: Place(band); ++i; break;
        case BandKind::Header:
        case BandKind::GroupHeader:
        case BandKind::Data:
          // Any band after the title first places the column headers held back for it.
          PlaceColumnHeadersAfterTitle();
          i = RunDataGroup(bands, i);
          break;
        default:
          PlaceColumnHeadersAfterTitle();
          Place(band);
          ++i;
          break;
      }
    }
    PlaceColumnHeadersAfterTitle();
    EndPage();
  }

  // A page whose first band in the flow is a visible title: the column titles belong above the
  // rows, so on the page the title prints on they follow it rather than stand above it.
  static bool OpensWithTitle(const Page& page) {
    for (const Band& band : page.bands) {
      switch (band.kind) {
        case BandKind::PageHeader:
        case BandKind::PageFooter:
        case BandKind::ColumnHeader:
        case BandKind::Overlay: continue;
        case BandKind::Title:
          if (band.visible) return true;
          continue;
        default: return false;
      }
    }
    return false;
  }

  // The column headers held back for the title, placed once the title is: on a new page when
  // they do not fit below it, where the page's top carries them.
  void PlaceColumnHeadersAfterTitle() {
    if (!columnHeadersAfterTitle_) return;
    // Cleared before the NewPage below, so StartPage then places the column headers at the top of
    // the new page itself.
    columnHeadersAfterTitle_ = false;
    std::vector<LaidBand> laid;
    double height = 0;
    for (const Band& band : tpl_->bands) {
      if (band.kind != BandKind::ColumnHeader || !band.visible) continue;
      laid.push_back(Layout(band));
      height += laid.back().height;
    }
    // A new page starts only when the headers overflow and the page already holds content below
    // its top bands; on an empty page they are drawn even when too tall.
    if (y_ + height > bottom_ + kEps && y_ > contentTop_ + kEps) {
      NewPage();
      return;
    }
    for (const LaidBand& band : laid) {
      Emit(band, y_);
      y_ += band.height;
    }
  }

  void StartPage() {
    // Geometry uses the turned size for landscape, while the page records the paper as given.
    const QSizeF size = tpl_->landscape ? tpl_->paper.transposed() : tpl_->paper;
    PreparedPage page;
    page.templateName = tpl_->name;
    page.paper = tpl_->paper;
    page.landscape = tpl_->landscape;
    page.paperSource = tpl_->paperSource;
    out_.pages.push_back(std::move(page));
    ++pagesOfTemplate_;
    bandWidth_ = size.width() - tpl_->margins.left() - tpl_->margins.right();
    y_ = tpl_->margins.top();
    bottom_ = size.height() - tpl_->margins.bottom();
    for (const Band& band : tpl_->bands)
      if (band.kind == BandKind::PageFooter && OnThisPage(band)) bottom_ -= band.height;
    for (const Band& band : tpl_->bands)
      if (band.kind == BandKind::Overlay && band.visible) Emit(Layout(band), y_);
    for (const Band& band : tpl_->bands)
      if (band.kind == BandKind::PageHeader && OnThisPage(band)) PlaceAtTop(band);
    if (!columnHeadersAfterTitle_)
      for (const Band& band : tpl_->bands)
        if (band.kind == BandKind::ColumnHeader) PlaceAtTop(band);
    // Headers that a running data group marked for reprint repeat below the column headers on each
    // new page.
    for (const Band* band : reprint_) PlaceAtTop(*band);
    // Content placed below this point is what Place and the column-header check count as the page
    // being in use.
    contentTop_ = y_;
  }

  void EndPage() {
    const QSizeF size = out_.pages.back().Size();
    for (const Band& band : tpl_->bands) {
      if (band.kind != BandKind::PageFooter || !OnThisPage(band)) continue;
      LaidBand laid = Layout(band);
      // Each footer is aligned to the bottom margin on its own; the footers are not stacked.
      Emit(laid, size.height() - tpl_->margins.bottom() - laid.height);
    }
  }

  void NewPage() {
    EndPage();
    StartPage();
  }

  bool OnThisPage(const Band& band) const {
    // With printOnFirstPage false, a band appears from this template's second page on;
    // pagesOfTemplate_ restarts for each page template.
    return band.visible && (band.printOnFirstPage || pagesOfTemplate_ > 1);
  }

  void PlaceAtTop(const Band& band) {
    if (!band.visible) return;
    LaidBand laid = Layout(band);
    Emit(laid, y_);
    y_ += laid.height;
  }

  void Place(const Band& band) {
    if (!band.visible) return;
    LaidBand laid = Layout(band);
    // A band that does not fit starts a new page only when the current one already has content;
    // otherwise it is emitted anyway, so a band taller than the page cannot start new pages
    // forever.
    if (y_ + laid.height > bottom_ + kEps && y_ > contentTop_ + kEps) NewPage();
    Emit(laid, y_);
    y_ += laid.height;
  }

  // [header]* [groupHeader]* data [groupFooter]* [footer]*, starting at bands[i]; returns the
  // index after the run.
  std::size_t RunDataGroup(const std::vector<Band>& bands, std::size_t i) {
    std::vector<const Band*> headers, groups, groupFooters, footers;
    const std::size_t start = i;
    while (i < bands.size() && bands[i].kind == BandKind::Header) headers.push_back(&bands[i++]);
    while (i < bands.size() && bands[i].kind == BandKind::GroupHeader) groups.push_back(&bands[i++]);
    if (i >= bands.size() || bands[i].kind != BandKind::Data) {
      // Headers without a data band print once, like any band.
      for (std::size_t k = start; k < i; ++k) Place(bands[k]);
      return i;
    }
    const Band& data = bands[i++];
    while (i < bands.size() && bands[i].kind == BandKind::GroupFooter)
      groupFooters.push_back(&bands[i++]);
    while (i < bands.size() && bands[i].kind == BandKind::Footer) footers.push_back(&bands[i++]);

    const Dataset* dataset = nullptr;
    if (!data.dataset.isEmpty()) dataset = report_.datasets_.value(NameKey(data.dataset)).get();
    // A named dataset gives its row count, or 0 when it does not exist; without a dataset the band
    // repeats rowCount times and at least once.
    const int rows = !data.dataset.isEmpty() ? (dataset ? dataset->RowCount() : 0)
                                              : std::max(1, data.rowCount);
    aggData_ = dataset;
    aggFrom_ = 0;
    aggTo_ = rows - 1;
    // With no rows, only headers and footers flagged printIfEmpty appear.
    if (rows == 0) {
      for (const Band* band : headers) if (band->printIfEmpty) Place(*band);
      for (const Band* band : footers) if (band->printIfEmpty) Place(*band);
      return i;
    }

    bandData_ = dataset;
    bandDataKey_ = NameKey(data.dataset);
    SetRow(0);
    for (const Band* band : headers) {
      Place(*band);
      // StartPage repeats these headers on each later page until this group ends.
      if (band->reprint) reprint_.push_back(band);
    }
    const int levels = static_cast<int>(groups.size());
    auto footerOf = [&](int level) -> const Band* {
      // Group footers follow the data band innermost first: with two levels the first footer
      // closes level 1 and the second closes level 0. Levels with no matching footer get none.
      const int index = levels - 1 - level;  // innermost first
      return index >= 0 && index < static_cast<int>(groupFooters.size()) ? groupFooters[index]
                                                                         : nullptr;
    };
    std::vector<QString> keys(levels);
    std::vector<int> groupStart(levels, 0);
    // Narrows the aggregate range to the group's rows, so its footer's sums cover only that group.
    auto placeGroupFooter = [&](int g, int lastRow) {
      aggFrom_ = groupStart[g];
      aggTo_ = lastRow;
      if (const Band* footer = footerOf(g)) Place(*footer);
    };
    for (int row = 0; row < rows; ++row) {
      SetRow(row);
      // changed becomes the outermost level whose key differs; levels means no change, and row 0
      // opens every level.
      int changed = levels;
      for (int g = 0; g < levels; ++g) {
        const QString key = FieldText(groups[g]->condition);
        if (row == 0 || key != keys[g]) { changed = g; break; }
      }
      if (row > 0 && changed < levels) {
        // Footers are placed with the previous row current, so they show the group's last row;
        // they close innermost first, down to the changed level.
        SetRow(row - 1);
        for (int g = levels - 1; g >= changed; --g) placeGroupFooter(g, row - 1);
        SetRow(row);
      }
      // The changed level and every level inside it restart even when an inner key repeats: keys
      // (A,x) then (B,x) reopen both levels.
      for (int g = changed; g < levels; ++g) {
        keys[g] = FieldText(groups[g]->condition);
        groupStart[g] = row;
        Place(*groups[g]);
      }
      if (data.startNewPage && row > 0 && data.visible) NewPage();
      Place(data);
    }
    for (int g = levels - 1; g >= 0; --g) placeGroupFooter(g, rows - 1);
    // Reset to all rows so the footers aggregate the whole data band.
    aggFrom_ = 0;
    aggTo_ = rows - 1;
    reprint_.erase(std::remove_if(reprint_.begin(), reprint_.end(),
                                  [&](const Band* b) {
                                    return std::find(headers.begin(), headers.end(), b) !=
                                           headers.end();
                                  }),
                   reprint_.end());
    for (const Band* band : footers) Place(*band);
    // Footers still see the dataset at its last row; after this, fields outside a data group
    // resolve only through qualified names.
    bandData_ = nullptr;
    return i;
  }

  void SetRow(int row) {
    row_ = row;
    // Records the row for each dataset, so a qualified name elsewhere reads that dataset's current
    // row.
    if (!bandDataKey_.isEmpty()) currentRows_[bandDataKey_] = row;
  }

  // ---- text

  QString FieldText(const QString& name) const {
    QString field = name;
    const Dataset* dataset = bandData_;
    int row = row_;
    const int dot = name.indexOf('.');
    // The prefix counts only when it names a known dataset, whose current row is used, or 0 if
    // that dataset never ran. Otherwise the whole name, dot included, is a field of the band's
    // dataset.
    if (dot > 0) {
      const QString key = NameKey(name.left(dot));
      if (report_.datasets_.contains(key)) {
        dataset = report_.datasets_.value(key).get();
        row = currentRows_.value(key, 0);
        field = name.mid(dot + 1).remove('"');
      }
    }
    if (!dataset) return {};
    const int column = dataset->ColumnIndex(field);
    return column < 0 ? QString() : DisplayText(dataset->Value(row, column));
  }

  // Over the rows of the group just ended, or of the whole data band before a footer or summary.
  QString Aggregate(const QString& function, QString field) const {
    // count needs no dataset; it is the size of the range, so a band repeated 3 times by rowCount
    // counts 3.
    if (function == u"count") return QString::number(std::max(0, aggTo_ - aggFrom_ + 1));
    if (!aggData_) return {};
    const int dot = field.indexOf('.');
    // The prefix is dropped without being looked up; values always come from the current data
    // band's dataset.
    if (dot > 0 && !field.startsWith('"')) field = field.mid(dot + 1);
    const int column = aggData_->ColumnIndex(field.remove('"'));
    if (column < 0) return {};
    double sum = 0, low = 0, high = 0;
    int n = 0;
    for (int row = aggFrom_; row <= aggTo_; ++row) {
      bool ok = false;
      const double value = aggData_->Value(row, column).toDouble(&ok);
      // Cells that do not convert are skipped: for 2, "x" and 4 the sum is 6, the average 3, the
      // min 2 and the max 4.
      if (!ok) continue;
      low = n == 0 ? value : std::min(low, value);
      high = n == 0 ? value : std::max(high, value);
      sum += value;
      ++n;
    }
    // With no numeric cell, a sum reads 0 and the other functions print nothing.
    if (n == 0) return function == u"sum" ? QStringLiteral("0") : QString();
    const double result = function == u"sum" ? sum : function == u"min" ? low
                        : function == u"max" ? high : sum / n;
    return DisplayText(result);
  }

  // Built-in names come first, then aggregate calls, then report variables, all matched on
  // NameKey; anything else is read as a field, using the name as written.
  QString Resolve(const QString& name) const {
    const QString key = NameKey(name);
    if (key == u"page#") return QString(kPageMark);
    if (key == u"totalpages#") return QString(kTotalMark);
    if (key == u"date") return now_.date().toString(QStringLiteral("yyyy.MM.dd"));
    if (key == u"time") return now_.time().toString(QStringLiteral("HH:mm"));
    if (key == u"line#") return QString::number(row_ + 1);
    static const QRegularExpression aggregate(
        QStringLiteral("^(sum|count|min|max|avg)\\((.*)\\)$"));
    const QRegularExpressionMatch match = aggregate.match(key);
    if (match.hasMatch()) return Aggregate(match.captured(1), match.captured(2).trimmed());
    auto found = report_.variables_.constFind(key);
    if (found != report_.variables_.constEnd()) return *found;
    return FieldText(name);
  }

  // Values put into rich text are escaped, their line breaks kept.
  QString Substitute(const QString& text, bool html = false) const {
    QString result;
    int pos = 0;
    while (pos < text.size()) {
      // An unclosed '[' and everything after it are copied unchanged, and "[a[b]" asks for the
      // name "a[b".
      const int open = text.indexOf('[', pos);
      const int close = open < 0 ? -1 : text.indexOf(']', open + 1);
      if (open < 0 || close < 0) {
        result += text.mid(pos);
        break;
      }
      result += text.mid(pos, open - pos);
      const QString value = Resolve(text.mid(open + 1, close - open - 1));
      result += html ? value.toHtmlEscaped()
                           .replace(QLatin1String("\r\n"), QLatin1String("<br/>"))
                           .replace(QRegularExpression(QStringLiteral("[\r\n]")),
                                    QStringLiteral("<br/>"))
                     : value;
      pos = close + 1;
    }
    return result;
  }

  // ---- bands

  LaidBand Layout(const Band& band) const {
    LaidBand laid;
    std::vector<const Object*> objects;
    for (const Object& object : band.objects)
      if (object.visible) objects.push_back(&object);
    // Sorted by top with ties kept in band order, so each object that can push another is handled
    // before it.
    std::stable_sort(objects.begin(), objects.end(), [](const Object* a, const Object* b) {
      return a->rect.top() < b->rect.top();
    });

    struct Placed { Item item; double shift = 0, growth = 0; const Object* source; };
    std::vector<Placed> placed;
    for (const Object* object : objects) {
      Placed p{MakeItem(*object, band), 0, 0, object};
      // A barcode with no modules, from empty text or data the symbology refused, is left out.
      if (p.item.kind == ItemKind::Barcode && p.item.modules.isEmpty()) continue;
      if (object->stretch == Object::Stretch::Content) {
        const double natural = NaturalHeight(p.item);
        p.growth = std::max(0.0, natural - object->rect.height());
      }
      for (const Placed& above : placed) {
        const double aboveBottom = above.source->rect.top() + above.source->rect.height();
        // Only objects wholly above push this one down, by the largest of their shift plus growth:
        // if A at top 0, height 5, grows 3, then B at top 6 moves down 3.
        if (aboveBottom <= object->rect.top() + kEps)
          p.shift = std::max(p.shift, above.shift + above.growth);
      }
      p.item.rect.translate(0, p.shift);
      p.item.rect.setHeight(p.item.rect.height() + p.growth);
      placed.push_back(std::move(p));
    }
    // The band keeps its template height unless an item moved or grew; then it reaches at least
    // the lowest such item's bottom.
    laid.height = band.height;
    for (const Placed& p : placed)
      if (p.growth > 0 || p.shift > 0) laid.height = std::max(laid.height, p.item.rect.bottom());
    for (Placed& p : placed) {
      if (p.source->stretch == Object::Stretch::Band)
        p.item.rect.setHeight(std::max(p.item.rect.height(), laid.height - p.item.rect.top()));
      laid.items.push_back(std::move(p.item));
    }
    return laid;
  }

  Item MakeItem(const Object& object, const Band& band) const {
    Item item;
    item.name = object.name;
    // clientAlign fills the band's width between the margins at its template height, ignoring the
    // object's rect.
    item.rect = object.clientAlign ? QRectF(0, 0, bandWidth_, band.height) : object.rect;
    item.font = object.font;
    item.align = object.align;
    item.frame = object.frame;
    item.lineWidth = object.lineWidth;
    item.lineStyle = object.lineStyle;
    item.radius = object.radius;
    switch (object.kind) {
      case ObjectKind::Text: {
        item.kind = ItemKind::Text;
        QString text = object.expressions ? Substitute(object.text) : object.text;
        // Line breaks become \n before breaking, so BreakText sees one paragraph per line whatever
        // the source used.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
        item.text = text;
        const TextBreak broken = BreakText(text, object.font, item.rect.width(), object.wrap);
        item.lines = broken.lines;
        item.wrapped = broken.wrapped;
        item.lineHeight = broken.lineHeight;
        break;
      }
      case ObjectKind::Rich: {
        item.kind = ItemKind::Rich;
        item.html = object.expressions ? Substitute(object.html, true) : object.html;
        // This plain text is what ReplaceMark checks, so page marks inside rich text are found.
        item.text = RichPlainText(item.html, object.font);
        break;
      }
      case ObjectKind::Line: item.kind = ItemKind::Line; break;
      case ObjectKind::Rect:
        item.kind = ItemKind::Rect;
        item.frame = kFrameAll;
        break;
      case ObjectKind::Picture:
        item.kind = ItemKind::Picture;
        item.image = object.picture;
        item.keepAspect = object.keepAspect;
        item.center = object.center;
        break;
      case ObjectKind::CheckBox:
        item.kind = ItemKind::CheckBox;
        item.checked = object.checked;
        item.crossStyle = object.crossStyle;
        break;
      case ObjectKind::Barcode: {
        item.kind = ItemKind::Barcode;
        item.text = object.expressions ? Substitute(object.text) : object.text;
        item.showText = object.showText;
        if (!item.text.isEmpty()) {
          try {
            item.modules = EncodeBarcode(object.symbology, item.text);
          } catch (const std::exception&) {
            item.modules.clear();  // data the symbology refuses prints no barcode
          }
        }
        break;
      }
    }
    return item;
  }

  double NaturalHeight(const Item& item) const {
    // Lines times line height plus top and bottom padding: 3 lines of 4.2 mm give 13 mm.
    if (item.kind == ItemKind::Text) return item.lines.size() * item.lineHeight + kTextPadV * 2;
    if (item.kind == ItemKind::Rich) return RichHeight(item.html, item.font, item.rect.width());
    return item.rect.height();
  }

  void Emit(const LaidBand& laid, double top) {
    PreparedPage& page = out_.pages.back();
    // Counts every page already in out_, this one included.
    const QString number = QString::number(out_.pages.size());
    for (Item item : laid.items) {
      item.rect.translate(tpl_->margins.left(), top);
      ReplaceMark(item, kPageMark, number);
      page.items.push_back(std::move(item));
    }
  }

  const Report& report_;
  PreparedReport& out_;
  QDateTime now_;
  const Page* tpl_ = nullptr;
  int pagesOfTemplate_ = 0;
  bool columnHeadersAfterTitle_ = false;  // held back until the title at the page's head is placed
  // Current page geometry in mm: usable band width, next free y, lowest y content may reach, and
  // the y where the flow starts below the top bands.
  double bandWidth_ = 0, y_ = 0, bottom_ = 0, contentTop_ = 0;
  std::vector<const Band*> reprint_;
  const Dataset* bandData_ = nullptr;
  const Dataset* aggData_ = nullptr;
  // Inclusive rows an aggregate covers; the empty default makes count read 0 before any data group
  // runs.
  int aggFrom_ = 0, aggTo_ = -1;
  QString bandDataKey_;
  int row_ = 0;
  QHash<QString, int> currentRows_;
};

PreparedReport Report::Prepare() const {
  PreparedReport out;
  Preparer(*this, out).Run();
  return out;
}

void Report::PrepareAppend(PreparedReport& into) const { Preparer(*this, into).Run(); }

}  // namespace platform::report
