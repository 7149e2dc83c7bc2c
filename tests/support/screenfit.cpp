#include "support/screenfit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QStyleOptionFrame>
#include <QLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QTableView>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

// The text as drawn: "&x" underlines x, "&&" is one ampersand.
QString Visible(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The widget's class and name; an unnamed one is told by its nearest named parent.
QString Name(const QWidget* w) {
  QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                            w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName());
  if (w->objectName().isEmpty())
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (!p->objectName().isEmpty()) return name + QStringLiteral(" in ") + p->objectName();
  return name;
}

// Room for the caption of a button: the style's contents rectangle less the icon.
int ButtonRoom(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.rect = b->rect();
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QStyle* style = b->style();
  int room = b->width() - 4;
  if (qobject_cast<const QCheckBox*>(b)) {
    room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width();
  } else if (qobject_cast<const QRadioButton*>(b)) {
    room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width();
  } else if (qobject_cast<const QPushButton*>(b)) {
    room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
  } else if (qobject_cast<const QToolButton*>(b)) {
    room = b->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
  }
  if (!b->icon().isNull() && !qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b))
    room -= b->iconSize().width() + 4;
  return room;
}

// Controls inside a scrolled area may lie outside their parent; the user scrolls to them.
bool InScrollArea(const QWidget* w, const QWidget* form) {
  for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

// The rows of a plain label's text as the label draws them: wrapped at its width when it wraps.
QStringList LabelLines(const QLabel* l, const QString& text, int width) {
  if (!l->wordWrap()) return text.split(u'\n');
  QString laid = text;
  laid.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(laid, l->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << laid.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// The part of a control its parent shows.
QRect ShownPart(const QWidget* w) {
  QRect shown = w->rect();
  if (w->parentWidget() && !InScrollArea(w, w->window()))
    shown &= QRect(w->mapFromParent(QPoint(0, 0)), w->parentWidget()->size());
  return shown;
}

// How far the letters of rows of text reach from top to bottom when the rows are placed in a
// room as Qt places them (by the vertical alignment, each row the font's ascent and descent
// high): each row's letters reach as far as their ink does, the accents of capitals included,
// which may rise above the font's ascent.
struct Ink {
  qreal top = 1e9;
  qreal bottom = -1e9;
};
Ink RowsInk(const QStringList& lines, const QFont& font, const QRect& room, Qt::Alignment align) {
  const QFontMetricsF fm(font);
  const qreal rowHeight = fm.ascent() + fm.descent();
  const qreal block = rowHeight * lines.size();
  qreal top = room.top();
  if (align & Qt::AlignBottom)
    top = room.bottom() + 1 - block;
  else if (align & Qt::AlignVCenter)
    top = room.top() + (room.height() - block) / 2;
  Ink ink;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    const QRectF letters = fm.tightBoundingRect(lines[i]);
    const qreal baseline = top + i * rowHeight + fm.ascent();
    ink.top = std::min(ink.top, baseline + letters.top());
    ink.bottom = std::max(ink.bottom, baseline + letters.bottom());
  }
  return ink;
}

// A letter reaching past the part of its room that shows is cut ("Á" drawn as "A"); half a pixel
// and more is a row of the letters' pixels lost.
void CheckInkShown(const QString& what, const QString& text, const Ink& ink, const QRect& shown,
                   QStringList& problems) {
  if (ink.top > ink.bottom) return;
  const qreal above = shown.top() - ink.top;
  const qreal below = ink.bottom - (shown.bottom() + 1);
  if (above >= 0.5)
    problems << QStringLiteral("%1 \"%2\": letters cut %3 px at the top").arg(what, text.left(40)).arg(above, 0, 'f', 1);
  if (below >= 0.5)
    problems << QStringLiteral("%1 \"%2\": letters cut %3 px at the bottom").arg(what, text.left(40)).arg(below, 0, 'f', 1);
}

// The letters of a plain label drawn whole from top to bottom, inside the label and the parent
// that shows it.
void CheckLabelInk(QLabel* l, const QRect& contents, const QString& text, QStringList& problems) {
  const QStringList lines = LabelLines(l, text, contents.width());
  if (lines.isEmpty()) return;
  CheckInkShown(Name(l), text, RowsInk(lines, l->font(), contents, l->alignment()), ShownPart(l), problems);
}

// A title of one line drawn in the room the style gives it, placed by its vertical alignment: its
// letters no wider than the part of the room that shows (a wider title is cut or elided; blanks
// around it take no room, the style sizes a title's room to its letters) and inside it from top
// to bottom, the accents of capitals included.
void CheckTitleInk(const QString& what, const QString& text, const QFont& font, const QRect& room,
                   Qt::Alignment align, const QRect& shown, QStringList& problems) {
  const int wide = int(std::ceil(QFontMetricsF(font).tightBoundingRect(text).width()));
  if (wide > shown.width())
    problems << QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(what, text).arg(wide).arg(shown.width());
  CheckInkShown(what, text, RowsInk({text}, font, room, align), shown, problems);
}

// A group box's title, which the style draws in the room it gives the title at the box's top
// edge: as wide as that room at most, and its letters, the accents of capitals included, inside
// it from top to bottom.
void CheckGroupBoxTitle(QGroupBox* box, QStringList& problems) {
  QStyleOptionGroupBox opt;
  opt.initFrom(box);
  opt.text = box->title();
  opt.lineWidth = 1;
  opt.midLineWidth = 0;
  opt.textAlignment = box->alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
  if (box->isCheckable()) {
    opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
  }
  const QRect room = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
  CheckTitleInk(Name(box) + QStringLiteral(" title"), Visible(box->title()), box->font(), room, box->alignment(),
                room & ShownPart(box), problems);
}

// A tab's title, centred in the room the style gives a tab's text as the style draws it: its
// letters inside that room from side to side (a wider title is drawn cut or elided) and inside
// the tab from top to bottom, the style's padding above and below the text being the tab's own.
// Tabs scrolled out of the row are reached by its arrows.
void CheckTabTitles(QTabBar* bar, QStringList& problems) {
  switch (bar->shape()) {
    case QTabBar::RoundedNorth:
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularNorth:
    case QTabBar::TriangularSouth:
      break;
    default:
      return;  // titles written sideways
  }
  const QRect barShown = ShownPart(bar);
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty()) continue;
    QStyleOptionTab opt;
    opt.initFrom(bar);
    opt.rect = bar->tabRect(i);
    if (!opt.rect.intersects(barShown)) continue;
    opt.shape = bar->shape();
    opt.text = bar->tabText(i);
    opt.icon = bar->tabIcon(i);
    opt.iconSize = bar->iconSize();
    opt.documentMode = bar->documentMode();
    if (const QWidget* button = bar->tabButton(i, QTabBar::LeftSide)) opt.leftButtonSize = button->size();
    if (const QWidget* button = bar->tabButton(i, QTabBar::RightSide)) opt.rightButtonSize = button->size();
    if (i == bar->currentIndex()) opt.state |= QStyle::State_Selected;
    const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
    const QRect across = room & barShown, tab = opt.rect & barShown;
    CheckTitleInk(Name(bar) + QStringLiteral(" tab"), Visible(bar->tabText(i)), bar->font(), room, Qt::AlignCenter,
                  QRect(QPoint(across.left(), tab.top()), QPoint(across.right(), tab.bottom())), problems);
  }
}

// A one-line field is high enough for a line of its font, and shows the text the form put in it
// whole.
void CheckLineEdit(QLineEdit* e, QStringList& problems) {
  const QString text = e->echoMode() == QLineEdit::Normal ? e->displayText() : QString();
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.features = QStyleOptionFrame::None;
  QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins margins = e->textMargins();
  room.adjust(margins.left(), margins.top(), -margins.right(), -margins.bottom());
  // Qt's own margins around a line edit's text: two pixels either side, one above and below.
  const int width = room.width() - 2 * 2;
  const int height = room.height() - 2 * 1;
  const QFontMetricsF fm(e->font());
  const int needed = int(std::ceil(fm.horizontalAdvance(text)));
  const int high = int(std::ceil(fm.height()));
  if (!text.isEmpty() && needed > width)
    problems << QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(Name(e), text.left(40)).arg(needed).arg(width);
  if (high > height)
    problems << QStringLiteral("%1 \"%2\": text %3 px high in %4 px").arg(Name(e), text.left(40)).arg(high).arg(height);
}

void CheckControls(QWidget* form, QStringList& problems) {
  const QRect formRect = form->rect();
  auto placement = [&](QWidget* w) {
    const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
    if (InScrollArea(w, form)) return;  // reached by scrolling
    if (!formRect.contains(inForm))
      problems << QStringLiteral("%1: outside the form (%2,%3 %4x%5)")
                      .arg(Name(w))
                      .arg(inForm.x())
                      .arg(inForm.y())
                      .arg(inForm.width())
                      .arg(inForm.height());
    else if (w->parentWidget() && !w->parentWidget()->rect().contains(w->geometry()))
      problems << QStringLiteral("%1: cut by its parent %2").arg(Name(w), Name(w->parentWidget()));
  };
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(form) || b->text().isEmpty()) continue;
    // The buttons of a tab bar, a header or a scroll bar belong to those controls.
    if (!b->parentWidget() || qobject_cast<QAbstractScrollArea*>(b->parentWidget()->parentWidget())) continue;
    placement(b);
    const QString text = Visible(b->text());
    const int needed = WidestLine(b->fontMetrics(), text);
    const int room = ButtonRoom(b);
    if (needed > room)
      problems << QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(Name(b), text).arg(needed).arg(room);
  }
  for (QLabel* l : form->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(form) || l->text().isEmpty()) continue;
    placement(l);
    const QRect contents = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (l->wordWrap()) {
      const int height = l->heightForWidth(l->width());
      if (height > l->height())
        problems << QStringLiteral("%1 \"%2\": wrapped text %3 px high in %4 px")
                        .arg(Name(l), l->text().left(40))
                        .arg(height)
                        .arg(l->height());
      else if (!rich)
        CheckLabelInk(l, contents, l->buddy() ? Visible(l->text()) : l->text(), problems);
      continue;
    }
    QString text;
    int needed = 0;
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      text = doc.toPlainText();
      needed = int(std::ceil(doc.idealWidth()));
    } else {
      text = l->buddy() ? Visible(l->text()) : l->text();
      needed = WidestLine(l->fontMetrics(), text);
    }
    if (needed > contents.width())
      problems << QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(Name(l), text).arg(needed).arg(contents.width());
    else if (!rich)
      CheckLabelInk(l, contents, text, problems);
  }
  for (QGroupBox* box : form->findChildren<QGroupBox*>()) {
    if (!box->isVisibleTo(form) || box->title().isEmpty()) continue;
    CheckGroupBoxTitle(box, problems);
  }
  for (QTabBar* bar : form->findChildren<QTabBar*>()) {
    if (!bar->isVisibleTo(form)) continue;
    CheckTabTitles(bar, problems);
  }
  for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
    if (!e->isVisibleTo(form)) continue;
    // The editors inside spin boxes and combo boxes are their controls' own.
    if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget())) continue;
    CheckLineEdit(e, problems);
  }
}

// The font a column title is drawn in: bold while the column holds the selection of a view that
// highlights its titles, as Qt sizes titles for.
QFont TitleFont(const QHeaderView* header, const QAbstractItemModel* model, int section) {
  const QVariant font = model->headerData(section, header->orientation(), Qt::FontRole);
  QFont f = font.isValid() && font.canConvert<QFont>() ? font.value<QFont>() : header->font();
  if (header->highlightSections()) f.setBold(true);
  return f;
}

// Whether a title is drawn whole in its section: the size Qt's own resize-to-contents gives it,
// each of its lines on a row of its own.
QSize TitleNeeds(const QHeaderView* header, const QAbstractItemModel* model, int section, const QString& title) {
  QStyleOptionHeader opt;
  opt.initFrom(header);
  opt.orientation = header->orientation();
  opt.section = section;
  opt.text = title;
  opt.fontMetrics = QFontMetrics(TitleFont(header, model, section));
  opt.icon = model->headerData(section, header->orientation(), Qt::DecorationRole).value<QIcon>();
  if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
    opt.sortIndicator = QStyleOptionHeader::SortDown;
  return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header);
}

// A title of more lines, told on one.
QString OneLine(QString title) { return title.replace(u'\n', QStringLiteral(" / ")); }

// How far a column title's text stands out from its fill, from 0 (one colour) to 1 (black on
// white): the header is drawn as it shows, the fill is the commonest brightness inside the
// section, and the text is the pixel furthest from it. Below a third the title cannot be read
// (black on black, black on dark blue).
double TitleContrast(const QImage& header, const QRect& section) {
  const QRect inside = section.adjusted(3, 3, -3, -3) & header.rect();
  if (inside.isEmpty()) return 1;
  int counts[256] = {};
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[qGray(header.pixel(x, y))];
  const int fill = int(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
  int furthest = 0;
  for (int g = 0; g < 256; ++g)
    if (counts[g] > 0) furthest = std::max(furthest, std::abs(g - fill));
  return furthest / 255.0;
}

void CheckTitleContrast(QTableView* table, QStringList& problems) {
  QHeaderView* header = table->horizontalHeader();
  if (!header->isVisible() || header->width() <= 0 || header->height() <= 0) return;
  const QImage image = header->grab().toImage();
  const QAbstractItemModel* model = table->model();
  for (int column = 0; column < model->columnCount(); ++column) {
    if (table->isColumnHidden(column)) continue;
    const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (title.trimmed().isEmpty()) continue;
    const QRect section(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    if (section.right() < 0 || section.left() >= header->viewport()->width()) continue;  // scrolled out of view
    const double contrast = TitleContrast(image, section);
    if (contrast < 1.0 / 3)
      problems << QStringLiteral("%1 column \"%2\": title cannot be read against its background (contrast %3)")
                      .arg(Name(table), title)
                      .arg(contrast, 0, 'f', 2);
  }
}

// The room a cell's text has, as the view's delegate lays the cell out: the cell less its grid
// line, its check box and icon, and the text margins on both sides.
int CellTextRoom(const QTableView* table, const QModelIndex& index, const QSize& cell, const QFont& font,
                 const QString& text) {
  QStyleOptionViewItem opt;
  opt.initFrom(table);
  opt.font = font;
  opt.fontMetrics = QFontMetrics(font);
  opt.text = text;
  opt.index = index;
  opt.widget = table;
  opt.features = QStyleOptionViewItem::HasDisplay;
  if (table->wordWrap()) opt.features |= QStyleOptionViewItem::WrapText;
  const QVariant check = index.data(Qt::CheckStateRole);
  if (check.isValid()) {
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    opt.checkState = check.value<Qt::CheckState>();
  }
  const QVariant decoration = index.data(Qt::DecorationRole);
  if (decoration.isValid()) {
    opt.features |= QStyleOptionViewItem::HasDecoration;
    opt.decorationSize = table->iconSize().isValid()
                             ? table->iconSize()
                             : QSize(table->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, table),
                                     table->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, table));
  }
  const QVariant align = index.data(Qt::TextAlignmentRole);
  if (align.isValid()) opt.displayAlignment = Qt::Alignment(align.toInt());
  const int grid = table->showGrid() ? 1 : 0;
  opt.rect = QRect(0, 0, cell.width() - grid, cell.height() - grid);
  const QRect textRect = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, table);
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  return textRect.width() - 2 * margin;
}

// A cell's text laid out as the view's delegate lays it out: on lines of the cell's width when
// the view wraps, else on its own lines only; in fractions of a pixel, so that the first pixel
// too many counts.
struct CellText {
  int width = 0;  // of the widest line
  int height = 0;
  int lines = 0;
};
CellText LayOutCellText(QString text, const QFont& font, int room, bool wrap) {
  text.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  layout.setTextOption(option);
  qreal width = 0;
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(room, 0));
    line.setPosition(QPointF(0, height));
    height += line.height();
    width = std::max(width, line.naturalTextWidth());
  }
  layout.endLayout();
  return {int(std::ceil(width)), int(std::ceil(height)), layout.lineCount()};
}

// Free text (a name, an address, a complaint): longer than a short value and mostly letters. A
// code, a number, a date, a TAJ number or an amount ("I10H0", "2024.03.05 10:00", "123 456 788",
// "12 345 Ft", a transaction's code of digits and letters) is a short value.
bool FreeText(const QString& text) {
  if (text.size() <= 15) return false;
  int letters = 0, marks = 0;
  for (QChar c : text) {
    if (c.isSpace()) continue;
    ++marks;
    if (c.isLetter()) ++letters;
  }
  return 2 * letters >= marks;
}

// Column titles and the texts of the rows, in every table: a title wider than its column or
// higher than its header, or a text wider than its column, is drawn cut ("J0…", "08:0"). A
// column whose texts wrap onto rows high enough is whole, and so is elided free text whose
// tooltip holds it whole.
void CheckTables(QWidget* form, QStringList& problems) {
  for (QTableView* table : form->findChildren<QTableView*>()) {
    if (!table->isVisibleTo(form) || !table->model()) continue;
    const QAbstractItemModel* model = table->model();
    QHeaderView* header = table->horizontalHeader();
    const int rows = std::min(model->rowCount(), 60);
    // The rows' titles (a calendar's times) in the vertical header.
    QHeaderView* side = table->verticalHeader();
    if (side->isVisibleTo(form)) {
      for (int row = 0; row < rows; ++row) {
        const QString title = model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        if (title.isEmpty()) continue;
        const int needed = TitleNeeds(side, model, row, title).width();
        if (needed > side->width()) {
          problems << QStringLiteral("%1 row \"%2\": title %3 px in %4 px").arg(Name(table), OneLine(title)).arg(needed).arg(side->width());
          break;
        }
      }
    }
    if (header->isVisibleTo(form)) CheckTitleContrast(table, problems);
    // A list a little too narrow for its columns cuts its last column and shows a scroll bar
    // for the few pixels missing.
    int last = -1;
    for (int column = 0; column < model->columnCount(); ++column)
      if (!table->isColumnHidden(column) && (last < 0 || header->visualIndex(column) > header->visualIndex(last)))
        last = column;
    if (last >= 0 && !header->stretchLastSection()) {
      const int right = header->sectionPosition(last) + table->columnWidth(last);
      const int missing = right - table->viewport()->width();
      if (missing > 0 && missing < table->columnWidth(last))
        problems << QStringLiteral("%1 column \"%2\": cut %3 px by the view's right edge")
                        .arg(Name(table), model->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString())
                        .arg(missing);
    }
    bool titleTooHigh = false;
    for (int column = 0; column < model->columnCount(); ++column) {
      if (table->isColumnHidden(column)) continue;
      const int width = table->columnWidth(column);
      const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      // A list whose last column takes the rest of the view is meant to show every column: it
      // opens wide enough for them, none reaching past the view's right edge.
      const int right = header->sectionPosition(column) + width;
      if (header->stretchLastSection() && right > table->viewport()->width() + 1) {
        problems << QStringLiteral("%1 column \"%2\": ends at %3 px, the view is %4 px wide")
                        .arg(Name(table), title)
                        .arg(right)
                        .arg(table->viewport()->width());
        continue;
      }
      if (header->isVisibleTo(form) && !title.isEmpty()) {
        const QSize needed = TitleNeeds(header, model, column, title);
        if (needed.width() > width)
          problems << QStringLiteral("%1 column \"%2\": title %3 px in %4 px").arg(Name(table), OneLine(title)).arg(needed.width()).arg(width);
        // A title of two lines ("dec.17" over "csütörtök") has a row for each, or they overlap;
        // the header is as high for every title, so the first one too high tells it.
        if (needed.height() > header->height() && !titleTooHigh) {
          titleTooHigh = true;
          problems << QStringLiteral("%1 column \"%2\": title %3 px high in %4 px")
                          .arg(Name(table), OneLine(title))
                          .arg(needed.height())
                          .arg(header->height());
        }
      }
      for (int row = 0; row < rows; ++row) {
        if (table->isRowHidden(row)) continue;
        const QModelIndex index = model->index(row, column);
        // A cell joined with its neighbours has their room; the cells it covers show nothing.
        const QRect span = table->visualRect(index);
        if (span.left() != table->columnViewportPosition(column) || span.top() != table->rowViewportPosition(row))
          continue;
        QSize cell(width, table->rowHeight(row));
        for (int c = column + 1; c < column + table->columnSpan(row, column); ++c)
          if (!table->isColumnHidden(c)) cell.rwidth() += table->columnWidth(c);
        for (int r = row + 1; r < row + table->rowSpan(row, column); ++r)
          if (!table->isRowHidden(r)) cell.rheight() += table->rowHeight(r);
        const QVariant display = index.data(Qt::DisplayRole);
        QString text = display.toString();
        // A date the view formats itself comes out in the workstation's regional format
        // ("2026. 12. 15."), not in the program's "2026.12.15".
        if (display.typeId() == QMetaType::QDate || display.typeId() == QMetaType::QDateTime) {
          const auto* delegate = qobject_cast<const QStyledItemDelegate*>(table->itemDelegateForIndex(index));
          text = delegate ? delegate->displayText(display, table->locale()) : text;
          const QDate date = display.typeId() == QMetaType::QDate ? display.toDate() : display.toDateTime().date();
          if (date.isValid() && !text.startsWith(date.toString(QStringLiteral("yyyy.MM.dd")))) {
            problems << QStringLiteral("%1 column \"%2\": date shown as \"%3\", not as \"%4\"")
                            .arg(Name(table), title, text, date.toString(QStringLiteral("yyyy.MM.dd")));
            break;
          }
        }
        if (text.isEmpty() || display.typeId() == QMetaType::Bool) continue;
        const QVariant cellFont = index.data(Qt::FontRole);
        const QFont font = cellFont.isValid() && cellFont.canConvert<QFont>() ? cellFont.value<QFont>() : table->font();
        const int room = CellTextRoom(table, index, cell, font, text);
        const CellText laid = LayOutCellText(text, font, room, table->wordWrap());
        const int height = cell.height() - (table->showGrid() ? 1 : 0);
        // A view that elides free text and gives it whole in the cell's tooltip means to cut it
        // (a long name in a narrow list): the user reads it there. A short value is never cut,
        // whatever the tooltip: "I1…" reads as another code.
        const bool readInTooltip = table->textElideMode() != Qt::ElideNone && FreeText(text) &&
                                   index.data(Qt::ToolTipRole).toString() == text;
        if (laid.width > room && !readInTooltip) {
          problems << QStringLiteral("%1 column \"%2\": \"%3\" %4 px in %5 px")
                          .arg(Name(table), title, text.left(40))
                          .arg(laid.width)
                          .arg(room);
          break;  // one row tells it
        }
        if (laid.lines > 1 && laid.height > height) {
          problems << QStringLiteral("%1 column \"%2\": \"%3\" %4 lines %5 px high in %6 px")
                          .arg(Name(table), title, text.left(40))
                          .arg(laid.lines)
                          .arg(laid.height)
                          .arg(height);
          break;
        }
      }
    }
  }
}

void Settle(QWidget* form) {
  for (QLayout* layout : form->findChildren<QLayout*>()) layout->activate();
  if (form->layout()) form->layout()->activate();
  QApplication::processEvents();
}

}  // namespace

QStringList CheckFitsScreen(QWidget* form, const QSize& screen) {
  QStringList problems;
  if (!form) return {QStringLiteral("no form")};
  Settle(form);
  const QRect frame = form->frameGeometry();
  const QRect screenRect(QPoint(0, 0), screen);
  if (!screenRect.contains(frame))
    problems << QStringLiteral("%1: frame %2,%3 %4x%5 leaves the %6x%7 screen")
                    .arg(Name(form))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(screen.width())
                    .arg(screen.height());
  CheckControls(form, problems);
  CheckTables(form, problems);
  // Every page of every tab widget, then the page that was showing.
  for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(form)) continue;
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (i == shown) continue;
      tabs->setCurrentIndex(i);
      Settle(form);
      QStringList page;
      CheckControls(tabs->widget(i), page);
      CheckTables(tabs->widget(i), page);
      for (const QString& p : page) problems << QStringLiteral("page \"%1\": %2").arg(tabs->tabText(i), p);
    }
    tabs->setCurrentIndex(shown);
  }
  problems.removeDuplicates();
  return problems;
}

}  // namespace testsupport
