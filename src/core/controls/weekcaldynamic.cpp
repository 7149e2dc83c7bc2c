/*
 * Builds the week-planner grid on QTableWidget. The free functions in weekcaldynamic do the date,
 * slot-time, size and title arithmetic, and TWeekCalDynamic applies them to a table whose model
 * rows are the slots and whose seven model columns are the days. The public API addresses cells
 * from 1, with the time column and the title row as 0, so each Qt index is shifted by one on the
 * way in and out. Both header views, the item delegate and the corner button's event filter paint
 * through DrawCell, and a selection model asks SelectCell before a cell becomes current.
 * SetCalendarDate, SetYear, SetMonth and SetDay recompute col1Date_ through UpdateCalendar and
 * emit OnChange, while the time setters rebuild IdoPont and the rows through BuildTimeRows.
 */
#include "core/controls/weekcaldynamic.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace weekcaldynamic {

namespace {
// Built once on first use and shared by DayName and MonthDayText.
const QLocale& Hungarian() {
  static const QLocale locale(QLocale::Hungarian, QLocale::Hungary);
  return locale;
}
// Month lengths of a common year; DaysInMonth adds the leap day to February.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

// Qt numbers Monday 1 to Sunday 7. The modulo turns Sunday's 7 into 0 and the +1 makes it 1, so
// Monday becomes 2 and Saturday 7.
int DayOfWeek(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// Goes back to the week's Sunday by kWeekStartOffset, then forward by startOfWeek. A Wednesday
// (dow 4) steps back 3 to its Sunday, or 2 to its Monday when startOfWeek is 1.
QDate FirstDayOfWeek(const QDate& date, int startOfWeek) {
  const int dow = DayOfWeek(date);
  QDate first = date.addDays(-kWeekStartOffset[dow - 1] + startOfWeek);
  // A Sunday's offset is 7. In a Sunday-first week that lands on the previous Sunday, and adding 7
  // returns the date itself. In a Monday-first week date - 7 + 1 is the Monday that opens the week
  // ending on this Sunday.
  if (dow == 1 && startOfWeek == 0) first = first.addDays(7);
  return first;
}

// Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Returns 0 for a month outside 1 to 12 rather than indexing past kMonthDays.
int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Crosses a month edge instead of adding months. For n = -1, the first of the month minus a day is
// the previous month's last day. For n = +1, the last day plus one is the next month's first. Only
// the target's year and month are kept: 31 January + 1 gives February, with day 31 clamped to 28
// or 29.
QDate StepMonth(const QDate& date, int n) {
  const int d = date.day();
  const QDate edge = n <= 0 ? QDate(date.year(), date.month(), 1)
                            : QDate(date.year(), date.month(), DaysInMonth(date.year(), date.month()));
  const QDate target = edge.addDays(n);
  const int length = DaysInMonth(target.year(), target.month());
  return QDate(target.year(), target.month(), d < length ? d : length);
}

QDate StepYear(const QDate& date, int n) {
  QDate d = date;
  // Clamping 29 February to 28 before the year changes keeps the result valid: 29 February 2024 +
  // 1 gives 28 February 2025.
  if (IsLeapYear(d.year()) && d.month() == 2 && d.day() == 29) d = QDate(d.year(), 2, 28);
  return QDate(d.year() + n, d.month(), d.day());
}

QStringList SlotTimes(const QTime& start, const QTime& end, int interval) {
  QStringList times;
  // Whole minutes from midnight, so that a slot past the last one never wraps to the morning.
  const int step = interval == 60 ? 60 : interval;
  // End is inclusive. 08:00 to 16:00 every 30 minutes runs 480, 510, ... 960, which is 17 texts,
  // and the loop stops at kMaxSlots texts whatever the range.
  const int last = end.msecsSinceStartOfDay() / 60000;
  for (int t = start.msecsSinceStartOfDay() / 60000; t <= last && times.size() < kMaxSlots; t += step) {
    times << QTime(t / 60, t % 60).toString(QStringLiteral("hh:mm"));
  }
  return times;
}

std::optional<QTime> ParseTime(const QString& text) {
  // Accepts hours and minutes of one or two digits, optional seconds and surrounding blanks, so
  // "8:5" reads as 08:05.
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
  // The pattern lets "25:00" or "9:75" through; QTime marks those invalid and they are refused
  // here.
  if (!t.isValid()) return std::nullopt;
  return t;
}

// Integer division: with 1-pixel lines, a client height of 431 gives (431 - 23) / 16 = 25.
int DefaultRowHeightFor(int clientHeight, int gridLineWidth) {
  return (clientHeight - 23 * gridLineWidth) / 16;
}

// A client width of 500, a 35-pixel time column and 1-pixel lines give (500 - 35 - 7) / 7 = 65;
// the remainder of 3 pixels is dropped.
int DayColumnWidthFor(int clientWidth, int fixedColWidth, int gridLineWidth) {
  return (clientWidth - fixedColWidth - 7 * gridLineWidth) / 7;
}

// Keeps the total width of the time column and seven day columns. 35 + 7 * 64 = 483 becomes 49 + 7
// * 62 when the time column grows to 49, since 434 / 7 = 62.
int DayColumnWidthAfterFixedChange(int oldFixedWidth, int dayWidth, int newFixedWidth) {
  return (oldFixedWidth + 7 * dayWidth - newFixedWidth) / 7;
}

// With a Sunday-first week (0), column 1 is Sunday. Otherwise Sunday is the last column, 7, and
// Saturday is 6.
int SundayColumn(int startOfWeek) { return startOfWeek == 0 ? 1 : 7; }
int SaturdayColumn(int startOfWeek) { return startOfWeek == 0 ? 7 : 6; }

// The order of the checks sets the precedence. Today's column wins, the Sunday column always takes
// the weekend font, and Saturday and the other days give way to the special-text font when the
// flag is set.
CellFont DayCellFont(int col, int startOfWeek, bool today, bool specialText) {
  if (today) return specialText ? CellFont::SpecCell : CellFont::Today;
  if (col == SundayColumn(startOfWeek)) return CellFont::Weekend;
  if (col == SaturdayColumn(startOfWeek)) return specialText ? CellFont::SpecCell : CellFont::Weekend;
  return specialText ? CellFont::SpecCell : CellFont::Default;
}

// Only full hours such as "09:00" keep the header font's bold, italic, underline and strike-out;
// "09:30" keeps its family and size but is plain.
QFont TimeCellFont(const QFont& headerFont, const QString& time) {
  QFont f = headerFont;
  if (!time.endsWith(QLatin1String("00"))) {
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
  }
  return f;
}

QString DayName(int col, int startOfWeek) {
  // With startOfWeek 0, column 1 is Sunday (1); with 1, column 1 is Monday (2) and column 7 wraps
  // round to Sunday. The next line maps this to Qt's Monday-based numbering for dayName.
  const int sundayBased = (startOfWeek + col - 1) % 7 + 1;  // 1 = Sunday
  const int qtDay = sundayBased == 1 ? 7 : sundayBased - 1;  // 1 = Monday
  return Hungarian().dayName(qtDay, QLocale::LongFormat);
}

// No separator is inserted between the abbreviated month name and the day number; any punctuation
// comes from the locale's short name.
QString MonthDayText(const QDate& date) {
  return Hungarian().monthName(date.month(), QLocale::ShortFormat) + QString::number(date.day());
}

// The newline makes the title two lines: FitFixedRowToTitles measures it and DrawCell centres it
// as one block.
QString DayTitle(const QDate& date, int col, int startOfWeek) {
  return MonthDayText(date) + u'\n' + DayName(col, startOfWeek);
}

}  // namespace weekcaldynamic

namespace wc = weekcaldynamic;

// Paints the fixed row and column through the grid's DrawCell.
class WeekCalHeader : public QHeaderView {
 public:
  // Sections can't be clicked or resized by the user. A minimum size of 1 lets the grid shrink
  // rows and columns down to a single pixel.
  WeekCalHeader(Qt::Orientation orientation, TWeekCalDynamic* grid)
      : QHeaderView(orientation, grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
  }

 protected:
  // Maps a 0-based section to a 1-based cell: horizontal section c is title cell (c + 1, 0), and
  // vertical section r is time cell (0, r + 1). Save and restore keep DrawCell's pen and font out
  // of the header's later painting.
  void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    p->save();
    if (orientation() == Qt::Horizontal) {
      grid_->DrawCell(*p, logicalIndex + 1, 0, rect, false);
    } else {
      grid_->DrawCell(*p, 0, logicalIndex + 1, rect, false);
    }
    // The base paintSection is not called, so the right and bottom borders are drawn here.
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->restore();
  }

  void changeEvent(QEvent* event) override {
    QHeaderView::changeEvent(event);
    // A form that scales its fonts scales the title row's too.
    if (event->type() == QEvent::FontChange && orientation() == Qt::Horizontal) grid_->FitFixedRowToTitles();
  }

 private:
  TWeekCalDynamic* grid_;
};

class WeekCalDelegate : public QStyledItemDelegate {
 public:
  explicit WeekCalDelegate(TWeekCalDynamic* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // Each day cell is painted by DrawCell; the delegate's own rendering is never used.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The focused cell counts as selected.
    const bool selected = (option.state & QStyle::State_Selected) || index == grid_->currentIndex();
    p->save();
    grid_->DrawCell(*p, index.column() + 1, index.row() + 1, option.rect, selected);
    p->restore();
  }

  // Once the editor's text is in the model, OnSetEditText reports it with 1-based coordinates. The
  // text is read back from the index, so it is the value the model kept.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    QStyledItemDelegate::setModelData(editor, model, index);
    emit grid_->OnSetEditText(index.column() + 1, index.row() + 1, index.data().toString());
  }

 private:
  TWeekCalDynamic* grid_;
};

// Lets the grid refuse a cell before it becomes current or selected.
class WeekCalSelection : public QItemSelectionModel {
 public:
  // Each override asks SelectCell first. When it returns false, the call is dropped and the
  // current cell and selection stay as they were.
  WeekCalSelection(QAbstractItemModel* model, TWeekCalDynamic* grid)
      : QItemSelectionModel(model, grid), grid_(grid) {}

  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (index.isValid() && !grid_->SelectCell(index.column() + 1, index.row() + 1)) return;
    QItemSelectionModel::setCurrentIndex(index, command);
  }
  void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
    if (index.isValid() && !grid_->SelectCell(index.column() + 1, index.row() + 1)) return;
    QItemSelectionModel::select(index, command);
  }
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override {
    // A range selection is judged by its first range's top-left cell, and an empty one by the
    // current cell. If that is invalid too, the call goes through unchecked.
    const QModelIndex probe = selection.isEmpty() ? currentIndex() : QModelIndex(selection.first().topLeft());
    if (probe.isValid() && !grid_->SelectCell(probe.column() + 1, probe.row() + 1)) return;
    QItemSelectionModel::select(selection, command);
  }

 private:
  TWeekCalDynamic* grid_;
};

// col1Date_ must be set before ShowDayTitles reads it. BuildTimeRows then creates the rows from
// the default 08:00 to 16:00 every 30 minutes.
TWeekCalDynamic::TWeekCalDynamic(QWidget* parent) : QTableWidget(parent) {
  FDate = wc::Today();
  FColorHeader = palette().color(QPalette::Button);
  // All five fonts start as the widget's own font.
  FFontSpecCell = FFontDefault = FFontHeader = FFontWeekend = FFontToday = font();
  setHorizontalHeader(new WeekCalHeader(Qt::Horizontal, this));
  setVerticalHeader(new WeekCalHeader(Qt::Vertical, this));
  setItemDelegate(new WeekCalDelegate(this));
  setColumnCount(7);
  // The replacement selection model wraps the table's own model. Single item selection with no
  // edit triggers leaves cell text to SetCells.
  setSelectionModel(new WeekCalSelection(model(), this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWordWrap(true);
  setCornerButtonEnabled(false);
  // The table's corner button is taken as the first QAbstractButton child found; eventFilter takes
  // over its painting.
  corner_ = findChild<QAbstractButton*>();
  if (corner_) corner_->installEventFilter(this);
  horizontalHeader()->setFixedHeight(FHeaderHeight);
  verticalHeader()->setFixedWidth(FFixedColWidth);
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  horizontalHeader()->setDefaultSectionSize(64);
  col1Date_ = wc::FirstDayOfWeek(FDate, FStartOfWeek);
  ShowDayTitles();
  BuildTimeRows();
  // A new text sizes its row at once, so the first paint already has room for it.
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* changed) {
    // Converts the item's 0-based column and row. The width, less one pixel when the grid is
    // shown, matches what resizeEvent passes.
    const int col = changed->column() + 1;
    GrowRowToText(col, changed->row() + 1, ColWidths(col) - (showGrid() ? 1 : 0));
  });
}

void TWeekCalDynamic::BuildTimeRows() {
  // All entries are cleared so FitFixedColToTimes, which stops at the first empty entry, sees only
  // the new times. Entry 0 stays empty and slot i is stored at i + 1.
  for (auto& text : IdoPont) text.clear();
  const QStringList times = wc::SlotTimes(FStartTime, FEndTime, FTimeInterval);
  for (int i = 0; i < times.size(); ++i) IdoPont[i + 1] = times[i];
  // One model row per slot, so RowCount() is the slot count plus one.
  setRowCount(static_cast<int>(times.size()));
  // The rows' titles are their times, as the fixed column shows them.
  setVerticalHeaderLabels(times);
  FitFixedColToTimes();
}

void TWeekCalDynamic::FitFixedColToTimes() {
  // The times are drawn in the header's font, which the form may have scaled.
  const QFontMetrics fm(verticalHeader()->font());
  // The loop below stops at the entry past the last slot. Example: a widest time of 30 pixels with
  // a header margin of 4 needs 30 + 8 + 2 = 40, which widens the default 35-pixel column through
  // SetFixedColWidth.
  int widest = 0;
  for (int row = 1; row <= wc::kMaxSlots && !IdoPont[row].isEmpty(); ++row)
    widest = std::max(widest, fm.horizontalAdvance(IdoPont[row]));
  // The header's margins on both sides and the grid line.
  const int needed = widest + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader()) + 2;
  if (needed > FFixedColWidth) SetFixedColWidth(needed);
}

// Qt never paints these labels, because WeekCalHeader draws through DrawCell. They serve as the
// header data that FitFixedRowToTitles measures.
void TWeekCalDynamic::ShowDayTitles() {
  QStringList titles;
  for (int col = 1; col <= 7; ++col) titles << wc::DayTitle(col1Date_.addDays(col - 1), col, FStartOfWeek);
  setHorizontalHeaderLabels(titles);
  FitFixedRowToTitles();
}

void TWeekCalDynamic::FitFixedRowToTitles() {
  // The height Qt's own headers give such a title: its lines, one under the other, and the
  // header's margins.
  QHeaderView* header = horizontalHeader();
  QStyleOptionHeader opt;
  opt.initFrom(header);
  opt.orientation = Qt::Horizontal;
  opt.fontMetrics = header->fontMetrics();
  int needed = 0;
  for (int c = 0; c < columnCount(); ++c) {
    opt.section = c;
    opt.text = model()->headerData(c, Qt::Horizontal).toString();
    needed = std::max(needed, header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).height());
  }
  // Only raises the row, so a taller height set through SetFixedRowHeight is kept.
  if (needed > FHeaderHeight) SetFixedRowHeight(needed);
}

// The two header views are separate widgets with their own viewports, so updating the table's
// viewport alone would leave the title row and time column unrepainted.
void TWeekCalDynamic::Repaint() {
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

void TWeekCalDynamic::UpdateCalendar() {
  // While FUpdating is set, SelectCell accepts any cell, even on a read-only grid. No OnChange is
  // emitted here; the date setters emit it themselves.
  FUpdating = true;
  col1Date_ = wc::FirstDayOfWeek(FDate, FStartOfWeek);
  ShowDayTitles();
  Repaint();
  FUpdating = false;
}

void TWeekCalDynamic::Change() { emit OnChange(); }

// An invalid date is ignored. Unlike SetYear, SetMonth and SetDay, this setter leaves
// UseCurrentDate as it is.
void TWeekCalDynamic::SetCalendarDate(const QDate& date) {
  if (!date.isValid()) return;
  FDate = date;
  UpdateCalendar();
  Change();
}

// A part that would leave no such day (31 January to February, 29 February to a common year)
// keeps the month's last day.
void TWeekCalDynamic::SetYear(int year) {
  // Years below 1 are refused and the same year does nothing, so OnChange fires only on a real
  // change. Setting a part clears UseCurrentDate.
  if (year < 1 || year == FDate.year()) return;
  FDate = QDate(year, FDate.month(), qMin(FDate.day(), wc::DaysInMonth(year, FDate.month())));
  FUseCurrentDate = false;
  UpdateCalendar();
  Change();
}

void TWeekCalDynamic::SetMonth(int month) {
  if (month < 1 || month > 12 || month == FDate.month()) return;
  FDate = QDate(FDate.year(), month, qMin(FDate.day(), wc::DaysInMonth(FDate.year(), month)));
  FUseCurrentDate = false;
  UpdateCalendar();
  Change();
}

// The day is checked against the current month's length, so 31 is refused in April.
void TWeekCalDynamic::SetDay(int day) {
  if (day < 1 || day > DaysInCurrentMonth() || day == FDate.day()) return;
  FDate = QDate(FDate.year(), FDate.month(), day);
  FUseCurrentDate = false;
  UpdateCalendar();
  Change();
}

// PrevMonth and NextMonth pass -1 or +1; SetCalendarDate then emits OnChange.
void TWeekCalDynamic::StepMonth(int n) { SetCalendarDate(wc::StepMonth(FDate, n)); }

void TWeekCalDynamic::NextYear() {
  // A leap day first moves to 28 February through SetDay, which emits its own OnChange; SetYear
  // then emits a second one.
  if (IsLeapYear(Year()) && Month() == 2 && Day() == 29) SetDay(28);
  SetYear(Year() + 1);
}

void TWeekCalDynamic::PrevYear() {
  if (IsLeapYear(Year()) && Month() == 2 && Day() == 29) SetDay(28);
  SetYear(Year() - 1);
}

int TWeekCalDynamic::DaysInMonth(int year, int month) const { return wc::DaysInMonth(year, month); }
int TWeekCalDynamic::DaysInCurrentMonth() const { return DaysInMonth(FDate.year(), FDate.month()); }
bool TWeekCalDynamic::IsLeapYear(int year) const { return wc::IsLeapYear(year); }

// A text that is no time of day is refused and the times stay as they were.
void TWeekCalDynamic::SetStartTime(const QString& text) {
  // Accepted only if the text parses and lies before the end time, so "17:00" is refused when the
  // end is 16:00. Rows are rebuilt only on success, but the repaint runs either way.
  const auto t = wc::ParseTime(text);
  if (t && *t < FEndTime) {
    FStartTime = *t;
    BuildTimeRows();
  }
  Repaint();
}

void TWeekCalDynamic::SetEndTime(const QString& text) {
  const auto t = wc::ParseTime(text);
  // Must lie after the start time, so a time equal to it is refused too.
  if (t && *t > FStartTime) {
    FEndTime = *t;
    BuildTimeRows();
  }
  Repaint();
}

void TWeekCalDynamic::SetTimeInterval(int minutes) {
  // An interval outside 1 to 60 minutes keeps the old one, but the rows are rebuilt regardless.
  if (minutes >= 1 && minutes <= 60) FTimeInterval = minutes;
  BuildTimeRows();
  Repaint();
}

void TWeekCalDynamic::SetColorDefault(const QColor& color) {
  FColorDefault = color;
  BuildTimeRows();
  Repaint();
}
void TWeekCalDynamic::SetColorHeader(const QColor& color) {
  FColorHeader = color;
  Repaint();
}
void TWeekCalDynamic::SetColorWeekend(const QColor& color) {
  FColorWeekend = color;
  Repaint();
}
void TWeekCalDynamic::SetColorToday(const QColor& color) {
  FColorToday = color;
  Repaint();
}
void TWeekCalDynamic::SetStyleSpecCell(int style) {
  FSpecStyleForBrushStyle = style;
  Repaint();
}
void TWeekCalDynamic::SetFontSpecCell(const QFont& font) {
  FFontSpecCell = font;
  Repaint();
}
void TWeekCalDynamic::SetFontDefault(const QFont& font) {
  FFontDefault = font;
  Repaint();
}
// Both fit calls only widen, so a smaller header font leaves the fixed column and row at their
// present size.
void TWeekCalDynamic::SetFontHeader(const QFont& font) {
  FFontHeader = font;
  // The headers paint in this font; they measure their titles in it too.
  horizontalHeader()->setFont(font);
  verticalHeader()->setFont(font);
  FitFixedColToTimes();
  FitFixedRowToTitles();
  Repaint();
}
void TWeekCalDynamic::SetFontWeekend(const QFont& font) {
  FFontWeekend = font;
  Repaint();
}
void TWeekCalDynamic::SetFontToday(const QFont& font) {
  FFontToday = font;
  Repaint();
}

// A negative or unchanged width is ignored. The day columns are resized so the grid's total width
// stays the same, each at least one pixel wide.
void TWeekCalDynamic::SetFixedColWidth(int width) {
  if (width == FFixedColWidth || width < 0) return;
  const int day = wc::DayColumnWidthAfterFixedChange(FFixedColWidth, ColWidths(1), width);
  FFixedColWidth = width;
  verticalHeader()->setFixedWidth(width);
  for (int c = 0; c < 7; ++c) setColumnWidth(c, qMax(day, 1));
  Repaint();
}

// Takes any height without checking it; RowHeights(0) reads it back.
void TWeekCalDynamic::SetFixedRowHeight(int height) {
  FHeaderHeight = height;
  horizontalHeader()->setFixedHeight(height);
  Repaint();
}

// Only 0 (Sunday first) and 1 (Monday first) are taken. The week and titles are rebuilt, but
// OnChange is not emitted.
void TWeekCalDynamic::SetStartOfWeek(int day) {
  if (day < 0 || day > 1 || day == FStartOfWeek) return;
  FStartOfWeek = day;
  UpdateCalendar();
}

// Switching on jumps to today and rebuilds the week without OnChange; switching off keeps the
// shown date.
void TWeekCalDynamic::SetUseCurrentDate(bool use) {
  if (use == FUseCurrentDate) return;
  FUseCurrentDate = use;
  if (use) {
    FDate = wc::Today();
    UpdateCalendar();
  }
}

// The time column returns the slot text. The title row, negative indexes and cells never written
// return an empty string.
QString TWeekCalDynamic::Cells(int col, int row) const {
  if (row >= 1 && col == 0) return row <= wc::kMaxSlots ? IdoPont[row] : QString();
  if (row < 1 || col < 1) return {};
  const QTableWidgetItem* it = item(row - 1, col - 1);
  return it ? it->text() : QString();
}

void TWeekCalDynamic::SetCells(int col, int row, const QString& text) {
  // Valid rows run from 1 to rowCount(), hence the test against RowCount(), which is one more.
  if (col < 1 || col > 7 || row < 1 || row >= RowCount()) return;
  QTableWidgetItem* it = item(row - 1, col - 1);
  // Items are created on first write. setText then fires itemChanged, whose handler grows the row
  // to fit the text.
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row - 1, col - 1, it);
  }
  it->setText(text);
}

// Row 0 is the title row, whose height lives in FHeaderHeight rather than in a section.
int TWeekCalDynamic::RowHeights(int row) const {
  return row == 0 ? FHeaderHeight : verticalHeader()->sectionSize(row - 1);
}

// Rows at or past RowCount() are ignored.
void TWeekCalDynamic::SetRowHeights(int row, int height) {
  if (row == 0) {
    SetFixedRowHeight(height);
  } else if (row < RowCount()) {
    verticalHeader()->resizeSection(row - 1, height);
  }
}

int TWeekCalDynamic::ColWidths(int col) const {
  return col == 0 ? FFixedColWidth : columnWidth(col - 1);
}

// Goes through WeekCalSelection, so a read-only grid refuses the move except during
// UpdateCalendar.
void TWeekCalDynamic::SetCurrentCell(int col, int row) {
  if (col < 1 || col > 7 || row < 1 || row >= RowCount()) return;
  setCurrentCell(row - 1, col - 1);
}

bool TWeekCalDynamic::SpecAdd(std::array<std::bitset<wc::kMaxSlots + 1>, 8>& table, int col, int row) {
  // The column indexes the table directly, so entry 0 is never set, and rows run from 1 to
  // kMaxSlots - 1. An address outside that range sets nothing and returns false.
  if (col < 1 || col > 7 || row < 1 || row > wc::kMaxSlots - 1) return false;
  table[col].set(row);
  return true;
}

bool TWeekCalDynamic::SpecCellsAddForText(int col, int row) { return SpecAdd(FSpecCellsForText, col, row); }
bool TWeekCalDynamic::SpecCellsAddForFill(int col, int row) { return SpecAdd(FSpecCellsForFill, col, row); }
bool TWeekCalDynamic::SpecCellsAddForBrushStyle(int col, int row) {
  return SpecAdd(FSpecCellsForBrushStyle, col, row);
}

// SpecAdd never sets entry 0, so clearing columns 1 to 7 removes every mark.
void TWeekCalDynamic::SpecCellsClear() {
  for (int c = 1; c <= 7; ++c) {
    FSpecCellsForText[c].reset();
    FSpecCellsForFill[c].reset();
    FSpecCellsForBrushStyle[c].reset();
  }
}

// The coordinates are not consulted. Any cell is allowed while UpdateCalendar runs or when the
// grid is not read-only, and a subclass may override this to refuse single cells.
bool TWeekCalDynamic::SelectCell(int, int) { return FUpdating || !FReadOnly; }

QFont TWeekCalDynamic::DayCellFont(int col, int row, bool today) const {
  // Rows past kMaxSlots lie outside the bitset and count as not special.
  const bool special = row <= wc::kMaxSlots && FSpecCellsForText[col].test(row);
  switch (wc::DayCellFont(col, FStartOfWeek, today, special)) {
    case wc::CellFont::SpecCell:
      return FFontSpecCell;
    case wc::CellFont::Today:
      return FFontToday;
    case wc::CellFont::Weekend:
      return FFontWeekend;
    case wc::CellFont::Default:
      break;
  }
  return FFontDefault;
}

void TWeekCalDynamic::GrowRowToText(int col, int row, int cellWidth) {
  const QString cellText = Cells(col, row);
  if (cellText.isEmpty()) return;
  // Measured in the width the text is drawn in, plus the top and bottom margins, so the
  // last wrapped line is never cut off. Rows only grow.
  const QFontMetrics fm(DayCellFont(col, row, col1Date_.addDays(col - 1) == wc::Today()));
  // The 7 pixels are the left 5 and right 2 of DrawCell's text rectangle, and the 4 added below
  // are its top and bottom 2. The tall rectangle lets the text wrap to any number of lines: three
  // 15-pixel lines give 49, so a 25-pixel row grows to 49.
  const QRect need = fm.boundingRect(QRect(0, 0, qMax(cellWidth - 7, 1), 1 << 20),
                                     Qt::TextWordWrap | Qt::TextExpandTabs, cellText);
  const int height = need.height() + 4;
  if (RowHeights(row) < height) SetRowHeights(row, height);
}

void TWeekCalDynamic::DrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected) {
  const QDate today = wc::Today();
  const QColor text = palette().color(QPalette::Text);
  if (row == 0) {
    // The corner cell (0, 0) is only filled with the header colour.
    if (col == 0) {
      p.fillRect(rect, FColorHeader);
      return;
    }
    // The title row recomputes col1Date_ from FDate and FStartOfWeek each time it is painted.
    col1Date_ = wc::FirstDayOfWeek(FDate, FStartOfWeek);
    const QDate date = col1Date_.addDays(col - 1);
    QColor brush = FColorHeader;
    if (date == today) brush = FColorToday;
    // The weekend colour is applied after today's, so a today that falls on Saturday or Sunday
    // shows the weekend colour.
    if (col == wc::SundayColumn(FStartOfWeek) || col == wc::SaturdayColumn(FStartOfWeek)) brush = FColorWeekend;
    p.fillRect(rect, brush);
    // In the header's font, which the form may have scaled: the month and day over the day's
    // name, the two lines as one block in the middle, each on a row of its own.
    p.setFont(horizontalHeader()->font());
    p.setPen(text);
    // MDstring keeps the month-and-day text of the last title painted.
    MDstring = wc::MonthDayText(date);
    p.drawText(rect, Qt::AlignCenter, wc::DayTitle(date, col, FStartOfWeek));
    return;
  }
  if (col == 0) {
    const QString time = row <= wc::kMaxSlots ? IdoPont[row] : QString();
    p.fillRect(rect, FColorHeader);
    QFont f = verticalHeader()->font();
    // Full hours keep the header font's style, the other times are plain.
    if (!time.endsWith(QLatin1String("00"))) {
      f.setBold(false);
      f.setItalic(false);
      f.setUnderline(false);
      f.setStrikeOut(false);
    }
    p.setFont(f);
    p.setPen(text);
    p.drawText(rect, Qt::AlignCenter, time);
    return;
  }

  const bool fill = row <= wc::kMaxSlots && FSpecCellsForFill[col].test(row);
  const bool styled = row <= wc::kMaxSlots && FSpecCellsForBrushStyle[col].test(row);
  // Fill-marked cells take FSpecColorForFill. Other cells take ColorDefault, or the palette's base
  // colour while ColorDefault is an invalid QColor, which it is at the start.
  const QColor color = fill ? FSpecColorForFill
                            : (FColorDefault.isValid() ? FColorDefault : palette().color(QPalette::Base));
  const bool isToday = col1Date_.addDays(col - 1) == today;
  const QFont f = DayCellFont(col, row, isToday);
  const QString cellText = Cells(col, row);
  const QRect textRect = rect.adjusted(5, 2, -2, -2);
  // Each paint checks the row height against this cell's text; GrowRowToText only ever raises it.
  GrowRowToText(col, row, rect.width());
  // A patterned brush paints only its pattern, so patterned cells get a white base first; solid
  // cells skip it.
  if (styled && FSpecStyleForBrushStyle != Qt::SolidPattern) p.fillRect(rect, Qt::white);
  p.fillRect(rect, QBrush(color, styled ? static_cast<Qt::BrushStyle>(FSpecStyleForBrushStyle) : Qt::SolidPattern));
  // A pen of width 0 draws a one-pixel line, and shrinking the rectangle by one on the right and
  // bottom keeps the frame inside the cell.
  if (selected) {
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  p.setFont(f);
  p.setPen(text);
  p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, cellText);
}

// The clicked cell's date and slot text are recorded only for a day cell with a valid current
// index; OnClick is emitted in every case.
void TWeekCalDynamic::Click() {
  const int col = Col();
  const int row = Row();
  if (col > 0 && row > 0 && currentIndex().isValid()) {
    Cell_Date = col1Date_.addDays(col - 1);
    Cell_Time = row <= wc::kMaxSlots ? IdoPont[row] : QString();
  }
  emit OnClick();
}

// Keyboard moves change the current cell without a mouse press, so they report a click here.
// During a press the flag holds this back, so mousePressEvent reports it only once.
void TWeekCalDynamic::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  if (!inMousePress_) Click();
}

void TWeekCalDynamic::mousePressEvent(QMouseEvent* event) {
  inMousePress_ = true;
  QTableWidget::mousePressEvent(event);
  inMousePress_ = false;
  // Only a left press on a cell reports Click, so a press on empty space below the rows emits
  // nothing.
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) Click();
}

// OnDblClick is emitted after the base handling, for any button and any position.
void TWeekCalDynamic::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  emit OnDblClick();
}

// The time column is fitted first, so the day widths are computed from its final width.
void TWeekCalDynamic::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  FitFixedColToTimes();
  // Client sizes include the headers' width and height.
  const int clientWidth = viewport()->width() + verticalHeader()->width();
  const int clientHeight = viewport()->height() + horizontalHeader()->height();
  // Both sizes are kept at least 1 pixel, even for a very small widget.
  defaultRowHeight_ = qMax(1, wc::DefaultRowHeightFor(clientHeight, gridLineWidth_));
  const int day = qMax(1, wc::DayColumnWidthFor(clientWidth, FFixedColWidth, gridLineWidth_));
  // A new default height resets every row; drawing lets rows with long texts grow again.
  verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
  // Each row, grown or not, is reset to the default here; the text check below then raises the
  // rows that need it.
  for (int r = 0; r < rowCount(); ++r) verticalHeader()->resizeSection(r, defaultRowHeight_);
  verticalHeader()->setFixedWidth(FFixedColWidth);
  for (int c = 0; c < 7; ++c) setColumnWidth(c, day);
  horizontalHeader()->setFixedHeight(FHeaderHeight);
  // Rows with long texts get their height back before the next paint.
  for (int r = 1; r < RowCount(); ++r)
    for (int c = 1; c <= 7; ++c) GrowRowToText(c, r, day - (showGrid() ? 1 : 0));
}

// Painting the corner button through DrawCell (0, 0) fills it with the header colour. Returning
// true stops the button from painting itself.
bool TWeekCalDynamic::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    QPainter p(corner_);
    DrawCell(p, 0, 0, corner_->rect(), false);
    return true;
  }
  return QTableWidget::eventFilter(watched, event);
}
