/*
 * Checks a week calendar grid with a time column, seven day columns, a title row and one row per
 * time slot. Free functions in weekcaldynamic hold the slot, date, font and sizing rules and are
 * tested through tables of cases. The widget tests then drive setters, clicks, edits and resizes,
 * and the rendering fixture grabs the grid and probes pixel colours near cell corners. Today's
 * date comes from the replaceable wc::Today function, which FixedToday pins for as long as it
 * lives.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>

#include "core/controls/weekcaldynamic.h"

namespace wc = weekcaldynamic;

namespace {

// Pins "today" to a Wednesday for the colour checks.
struct FixedToday {
  // The previous function is saved and put back on destruction, so nested FixedToday objects
  // unwind in reverse order.
  explicit FixedToday(QDate d) : saved(wc::Today) { wc::Today = [d] { return d; }; }
  ~FixedToday() { wc::Today = saved; }
  std::function<QDate()> saved;
};

// The slot count is the number of whole steps plus one: 480 / 15 = 32 steps, so 33 slots. With 490
// / 20 = 24.5, 24 steps give 25 slots ending at 16:00. From 23:00 in 45-minute steps the next slot
// would pass midnight, so only two remain. 1439 / 1 + 1 = 1440.
TEST(WeekCalRules, SlotTimes) {
  struct Case {
    const char* start;
    const char* end;
    int interval;
    qsizetype count;
    const char* last;
  };
  const Case cases[] = {
      {"08:00", "16:00", 15, 33, "16:00"},
      {"08:00", "16:00", 30, 17, "16:00"},
      {"08:00", "16:00", 60, 9, "16:00"},
      {"08:00", "16:10", 20, 25, "16:00"},  // the end is no slot of its own
      {"23:00", "23:59", 45, 2, "23:45"},   // no wrap past midnight
      {"00:00", "23:59", 1, 1440, "23:59"},
  };
  for (const auto& c : cases) {
    const QStringList times = wc::SlotTimes(*wc::ParseTime(c.start), *wc::ParseTime(c.end), c.interval);
    ASSERT_EQ(times.size(), c.count) << c.start << "-" << c.end << "/" << c.interval;
    EXPECT_EQ(times.first(), c.start);
    EXPECT_EQ(times.last(), c.last);
  }
  // A dot separator and an hour past 23 give an empty result. A one-digit hour is accepted.
  EXPECT_FALSE(wc::ParseTime("8.00"));
  EXPECT_FALSE(wc::ParseTime("25:00"));
  EXPECT_EQ(*wc::ParseTime("7:05"), QTime(7, 5));
}

// startOfWeek is 0 for Sunday and 1 for Monday. A date that falls on the starting weekday is its
// own week start.
TEST(WeekCalRules, WeekStartsOnSundayOrMonday) {
  struct Case {
    QDate date;
    int startOfWeek;
    QDate first;
  };
  const Case cases[] = {
      {QDate(2024, 3, 10), 1, QDate(2024, 3, 4)},   // Sunday, weeks from Monday: the Monday before
      {QDate(2024, 3, 10), 0, QDate(2024, 3, 10)},  // Sunday starts its own week
      {QDate(2024, 3, 6), 0, QDate(2024, 3, 3)},
      {QDate(2024, 3, 6), 1, QDate(2024, 3, 4)},
      {QDate(2024, 3, 9), 0, QDate(2024, 3, 3)},
      {QDate(2024, 3, 9), 1, QDate(2024, 3, 4)},
      {QDate(2024, 3, 4), 0, QDate(2024, 3, 3)},
      {QDate(2024, 3, 4), 1, QDate(2024, 3, 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(wc::FirstDayOfWeek(c.date, c.startOfWeek), c.first) << c.date.toString().toStdString();
  // Day columns run 1 to 7 after the time column. With a Sunday start, Sunday is column 1 and
  // Saturday column 7; with a Monday start, Saturday is column 6 and Sunday column 7.
  EXPECT_EQ(wc::SundayColumn(0), 1);
  EXPECT_EQ(wc::SaturdayColumn(0), 7);
  EXPECT_EQ(wc::SundayColumn(1), 7);
  EXPECT_EQ(wc::SaturdayColumn(1), 6);
  EXPECT_EQ(wc::DayName(1, 1), QString("hétfő"));
  EXPECT_EQ(wc::DayName(1, 0), QString("vasárnap"));
  EXPECT_EQ(wc::DayName(6, 1), QString("szombat"));
  EXPECT_EQ(wc::MonthDayText(QDate(2024, 1, 15)), QString("jan.15"));
}

TEST(WeekCalRules, MonthYearStepsAndMonthLengths) {
  struct Step {
    QDate from;
    int n;
    QDate to;
  };
  // A month step keeps the day where it exists and clamps it otherwise: 31 January goes to 29
  // February in 2024 but to 28 February in 2023. 31 December carries into January of the next
  // year.
  const Step months[] = {
      {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)}, {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
      {QDate(2024, 1, 15), 1, QDate(2024, 2, 15)}, {QDate(2024, 3, 31), -1, QDate(2024, 2, 29)},
      {QDate(2024, 1, 15), -1, QDate(2023, 12, 15)}, {QDate(2023, 12, 31), 1, QDate(2024, 1, 31)},
  };
  for (const auto& s : months) EXPECT_EQ(wc::StepMonth(s.from, s.n), s.to) << s.from.toString().toStdString();
  // A year step from 29 February clamps to 28 February in either direction.
  const Step years[] = {
      {QDate(2024, 2, 29), 1, QDate(2025, 2, 28)},
      {QDate(2024, 2, 29), -1, QDate(2023, 2, 28)},
      {QDate(2023, 6, 15), 1, QDate(2024, 6, 15)},
  };
  for (const auto& s : years) EXPECT_EQ(wc::StepYear(s.from, s.n), s.to) << s.from.toString().toStdString();

  // Century years are leap years only when divisible by 400, so 1900 is not and 2000 is.
  EXPECT_TRUE(wc::IsLeapYear(2000));
  EXPECT_TRUE(wc::IsLeapYear(2024));
  EXPECT_FALSE(wc::IsLeapYear(1900));
  EXPECT_FALSE(wc::IsLeapYear(2023));
  EXPECT_EQ(wc::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(wc::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(wc::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(wc::DaysInMonth(2023, 12), 31);
}

TEST(WeekCalRules, CellFonts) {
  using F = wc::CellFont;
  struct Case {
    int col, startOfWeek;
    bool today, special;
    F font;
  };
  // On a weekday the special-text flag beats today, and today beats the default. On Sunday, today
  // beats the weekend font and the flag is ignored. On Saturday the flag beats the weekend font.
  const Case cases[] = {
      {3, 1, true, false, F::Today},    {3, 1, true, true, F::SpecCell},
      {7, 1, true, false, F::Today},    // today wins over the weekend
      {7, 1, false, true, F::Weekend},  // Sunday ignores the special-text flag
      {1, 0, false, true, F::Weekend},  {6, 1, false, true, F::SpecCell},
      {6, 1, false, false, F::Weekend}, {7, 0, false, false, F::Weekend},
      {2, 1, false, false, F::Default}, {2, 1, false, true, F::SpecCell},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wc::DayCellFont(c.col, c.startOfWeek, c.today, c.special), c.font) << c.col << " " << c.startOfWeek;

  QFont header;
  header.setBold(true);
  // The bold header font stays bold only for full hours.
  EXPECT_TRUE(wc::TimeCellFont(header, "09:00").bold());
  EXPECT_FALSE(wc::TimeCellFont(header, "09:15").bold());
}

TEST(WeekCalRules, ResizeFormulas) {
  EXPECT_EQ(wc::DefaultRowHeightFor(423, 1), 25);
  EXPECT_EQ(wc::DayColumnWidthFor(600, 35, 1), 79);
  // Widening the fixed column from 35 to 42 takes 7 pixels, one from each of the seven day
  // columns: 79 - 1 = 78.
  EXPECT_EQ(wc::DayColumnWidthAfterFixedChange(35, 79, 42), 78);
}

TEST(WeekCal, SlotRowsAndTimeSetters) {
  TWeekCalDynamic grid;
  EXPECT_EQ(grid.StartTime(), "08:00");
  EXPECT_EQ(grid.EndTime(), "16:00");
  // 08:00 to 16:00 in 30-minute steps gives 17 slots plus the title row, 18 rows. The 8 columns
  // are the time column plus seven days.
  EXPECT_EQ(grid.RowCount(), 18);
  EXPECT_EQ(grid.ColCount(), 8);
  // At 15 minutes there are 33 slots plus the title row. Cells takes column then row, and row 1 is
  // the first slot.
  grid.SetTimeInterval(15);
  EXPECT_EQ(grid.RowCount(), 34);
  EXPECT_EQ(grid.Cells(0, 1), "08:00");
  EXPECT_EQ(grid.Cells(0, 2), "08:15");
  EXPECT_EQ(grid.Cells(0, 33), "16:00");

  // Every one of these calls is rejected and changes nothing: a start not before the end, an end
  // not after the start, an unparseable time, and intervals of 0 and 90.
  grid.SetStartTime("17:00");  // not before the end
  grid.SetEndTime("07:30");    // not after the start
  grid.SetStartTime("nonsense");
  grid.SetTimeInterval(0);
  grid.SetTimeInterval(90);
  EXPECT_EQ(grid.StartTime(), "08:00");
  EXPECT_EQ(grid.EndTime(), "16:00");
  EXPECT_EQ(grid.TimeInterval(), 15);
  EXPECT_EQ(grid.RowCount(), 34);

  grid.SetStartTime("7:00");
  grid.SetEndTime("12:00");
  // 07:00 to 12:00 hourly gives 6 slots plus the title row. Row 7 held a time under the old
  // interval and is now empty.
  grid.SetTimeInterval(60);
  EXPECT_EQ(grid.RowCount(), 7);
  EXPECT_EQ(grid.Cells(0, 6), "12:00");
  EXPECT_EQ(grid.Cells(0, 7), "");  // old entries are cleared
}

TEST(WeekCal, DatePartsAndSteps) {
  TWeekCalDynamic grid;
  int changes = 0;
  QObject::connect(&grid, &TWeekCalDynamic::OnChange, [&] { ++changes; });
  grid.SetCalendarDate(QDate(2024, 1, 31));
  EXPECT_EQ(changes, 1);
  grid.NextMonth();
  EXPECT_EQ(grid.CalendarDate(), QDate(2024, 2, 29));
  EXPECT_TRUE(grid.UseCurrentDate());
  // NextMonth leaves UseCurrentDate on, but NextYear turns it off.
  grid.NextYear();
  EXPECT_FALSE(grid.UseCurrentDate());  // a part was set
  EXPECT_EQ(grid.CalendarDate(), QDate(2025, 2, 28));
  // Later steps start from the clamped day 28 and never return to 31.
  grid.PrevMonth();
  EXPECT_EQ(grid.CalendarDate(), QDate(2025, 1, 28));
  grid.PrevYear();
  EXPECT_EQ(grid.CalendarDate(), QDate(2024, 1, 28));

  changes = 0;
  // Day 0 or 32, month 13, year 0 and the current day all leave the date alone and fire no
  // OnChange.
  for (int ignored : {0, 32}) grid.SetDay(ignored);
  grid.SetMonth(13);
  grid.SetYear(0);
  grid.SetDay(28);  // unchanged
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(grid.CalendarDate(), QDate(2024, 1, 28));
  grid.SetDay(31);
  EXPECT_EQ(grid.CalendarDate(), QDate(2024, 1, 31));
  EXPECT_EQ(changes, 1);
  // A month without that day keeps its last day.
  grid.SetMonth(4);
  EXPECT_EQ(grid.CalendarDate(), QDate(2024, 4, 30));
  grid.SetCalendarDate(QDate(2024, 2, 29));
  grid.SetYear(2023);
  EXPECT_EQ(grid.CalendarDate(), QDate(2023, 2, 28));

  // Turning UseCurrentDate on jumps to the pinned today.
  FixedToday today(QDate(2024, 3, 6));
  grid.SetUseCurrentDate(true);
  EXPECT_EQ(grid.CalendarDate(), QDate(2024, 3, 6));
}

TEST(WeekCal, ClickedDayCellGivesDateAndTime) {
  TWeekCalDynamic grid;
  grid.resize(600, 400);
  grid.SetStartOfWeek(1);
  grid.SetCalendarDate(QDate(2024, 3, 10));  // a Sunday: the week from 4 March
  EXPECT_EQ(grid.Col1Date(), QDate(2024, 3, 4));
  int clicks = 0;
  QObject::connect(&grid, &TWeekCalDynamic::OnClick, [&] { ++clicks; });

  // Column 3 is two days after Col1Date, 6 March. Row 2 is the second slot, 08:00 + 30 = 08:30.
  // SetCurrentCell also fires OnClick.
  grid.SetCurrentCell(3, 2);
  EXPECT_EQ(grid.CellDate(), QDate(2024, 3, 6));
  EXPECT_EQ(grid.CellTime(), "08:30");
  EXPECT_EQ(clicks, 1);

  // Clicks on the header row and the time column leave the slot alone.
  grid.show();
  QApplication::processEvents();
  // Presses on the title-row and time-column header views must not move the current cell.
  for (QHeaderView* header : {grid.horizontalHeader(), grid.verticalHeader()}) {
    const QPointF at(header->width() / 2.0, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
  }
  EXPECT_EQ(grid.CellDate(), QDate(2024, 3, 6));
  EXPECT_EQ(grid.CellTime(), "08:30");

  // A mouse click on a day cell.
  const QRect cell = grid.visualRect(grid.model()->index(3, 4));  // row 4, column 5
  QMouseEvent press(QEvent::MouseButtonPress, cell.center(), grid.viewport()->mapToGlobal(cell.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &press);
  EXPECT_EQ(grid.CellDate(), QDate(2024, 3, 8));
  EXPECT_EQ(grid.CellTime(), "09:30");

  // A read-only grid refuses to move its cell cursor.
  grid.SetReadOnly(true);
  // The cell stays at column 5, row 4, where the click left it.
  grid.SetCurrentCell(7, 10);
  EXPECT_EQ(grid.Col(), 5);
  EXPECT_EQ(grid.Row(), 4);
}

TEST(WeekCal, EditedCellReportsItsText) {
  TWeekCalDynamic grid;
  // Edit triggers are set so the test can open an editor. On commit, OnSetEditText reports column,
  // row and text, and the text is stored in the cell.
  grid.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  grid.resize(600, 400);
  grid.show();
  QApplication::processEvents();
  int col = 0, row = 0;
  QString text;
  QObject::connect(&grid, &TWeekCalDynamic::OnSetEditText, [&](int c, int r, const QString& t) {
    col = c;
    row = r;
    text = t;
  });
  grid.SetCurrentCell(2, 3);
  ASSERT_TRUE(grid.currentIndex().isValid());
  grid.edit(grid.currentIndex());
  auto* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("Kovács Ödön");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();  // the editor commits through a queued call
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(text, "Kovács Ödön");
  EXPECT_EQ(grid.Cells(2, 3), "Kovács Ödön");
}

TEST(WeekCal, SpecialCellFlagsAcceptOnlyDayCells) {
  TWeekCalDynamic grid;
  // Only day columns 1 to 7 and slot rows 1 to 3599 are accepted. Column 8, the time column, the
  // title row and row 3600 are refused.
  EXPECT_FALSE(grid.SpecCellsAddForText(8, 1));
  EXPECT_FALSE(grid.SpecCellsAddForText(0, 1));
  EXPECT_FALSE(grid.SpecCellsAddForFill(1, 0));
  EXPECT_FALSE(grid.SpecCellsAddForBrushStyle(1, 3600));
  EXPECT_TRUE(grid.SpecCellsAddForText(7, 3599));
  EXPECT_TRUE(grid.SpecCellsAddForFill(1, 1));
}

TEST(WeekCal, FixedColumnKeepsTotalWidthAndResizeSetsSizes) {
  TWeekCalDynamic grid;
  grid.setFrameStyle(QFrame::NoFrame);
  grid.SetTimeInterval(60);  // few rows: no scroll bar
  grid.resize(600, 423);
  grid.show();
  QApplication::processEvents();
  // This is the same 25 that DefaultRowHeightFor(423, 1) returned.
  EXPECT_EQ(grid.DefaultRowHeight(), 25);
  EXPECT_EQ(grid.RowHeights(3), 25);
  // The title row is at least its design height and holds both lines of a day's title.
  EXPECT_GE(grid.RowHeights(0), 30);
  EXPECT_GE(grid.RowHeights(0), 2 * QFontMetrics(grid.horizontalHeader()->font()).height());
  EXPECT_EQ(grid.horizontalHeader()->height(), grid.RowHeights(0));
  // The fixed column is at least its design width and holds every time whole.
  const int fixed = grid.ColWidths(0);
  EXPECT_GE(fixed, 35);
  EXPECT_GT(fixed, QFontMetrics(grid.font()).horizontalAdvance("23:00"));
  const int day = grid.ColWidths(1);
  EXPECT_EQ(grid.ColWidths(7), day);
  EXPECT_LE(fixed + 7 * day, 600);
  // Widening the fixed column by 7 narrows each day column by 1, so the total width stays the
  // same.
  grid.SetFixedColWidth(fixed + 7);
  EXPECT_EQ(grid.ColWidths(0), fixed + 7);
  EXPECT_EQ(grid.ColWidths(1), day - 1);
  EXPECT_EQ(grid.ColWidths(7), day - 1);
}

class WeekCalRendering : public ::testing::Test {
 protected:
  // Declared before grid, so the grid is destroyed first and the real today function is restored
  // last.
  FixedToday today{QDate(2024, 3, 6)};  // a Wednesday
  TWeekCalDynamic grid;

  void SetUp() override {
    grid.setFrameStyle(QFrame::NoFrame);
    grid.resize(600, 423);
    grid.SetCalendarDate(QDate(2024, 3, 6));
    grid.SetColorDefault(Qt::white);
  }
  QImage Grab() { return grid.grab().toImage(); }
  // A pixel near the top-left corner of a cell, clear of its text.
  QPoint CellCorner(int col, int row) {
    // Column 0 and row 0 are the header views at the origin. Other cells are offset by the
    // header's size plus the viewport position of the model column or row, which is one less than
    // the grid number. The 3-pixel inset keeps the probe clear of grid lines and text.
    const int x = col == 0 ? 0 : grid.verticalHeader()->width() + grid.columnViewportPosition(col - 1);
    const int y = row == 0 ? 0 : grid.horizontalHeader()->height() + grid.rowViewportPosition(row - 1);
    return QPoint(x + 3, y + 3);
  }
};

TEST_F(WeekCalRendering, TodayAndWeekendColumns) {
  const QColor header = grid.ColorHeader();
  grid.SetStartOfWeek(1);
  QImage img = Grab();
  // With a Monday start, Wednesday is column 3 and its title is lime, and the weekend titles are
  // aqua. Only titles are coloured: today's day cells keep ColorDefault.
  EXPECT_EQ(img.pixelColor(CellCorner(3, 0)), QColor(0, 255, 0));    // Wednesday, today: lime
  EXPECT_EQ(img.pixelColor(CellCorner(6, 0)), QColor(0, 255, 255));  // Saturday: aqua
  EXPECT_EQ(img.pixelColor(CellCorner(7, 0)), QColor(0, 255, 255));  // Sunday
  EXPECT_EQ(img.pixelColor(CellCorner(1, 0)), header);
  EXPECT_EQ(img.pixelColor(CellCorner(0, 2)), header);               // time column
  EXPECT_EQ(img.pixelColor(CellCorner(3, 2)), QColor(Qt::white));    // today's day cells keep ColorDefault

  grid.SetStartOfWeek(0);
  img = Grab();
  // With a Sunday start, Wednesday moves to column 4 and Sunday to column 1.
  EXPECT_EQ(img.pixelColor(CellCorner(4, 0)), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(CellCorner(1, 0)), QColor(0, 255, 255));
  EXPECT_EQ(img.pixelColor(CellCorner(7, 0)), QColor(0, 255, 255));
  EXPECT_EQ(img.pixelColor(CellCorner(3, 0)), header);

  // The weekend colour wins over today's.
  FixedToday saturday(QDate(2024, 3, 9));
  // Today is now a Saturday, column 7 under the Sunday start. On leaving scope the pin goes back
  // to Wednesday.
  img = Grab();
  EXPECT_EQ(img.pixelColor(CellCorner(7, 0)), QColor(0, 255, 255));
}

TEST_F(WeekCalRendering, SpecialFillAndSelectedFrame) {
  grid.SpecCellsAddForFill(2, 3);
  grid.SetCurrentCell(5, 4);
  const QImage img = Grab();
  // The fill flag paints its own cell (255, 255, 159) and nothing below it. The current cell gets
  // a black frame at its very corner, and SpecCellsClear removes the fill.
  EXPECT_EQ(img.pixelColor(CellCorner(2, 3)), QColor(255, 255, 159));
  EXPECT_EQ(img.pixelColor(CellCorner(2, 4)), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(CellCorner(5, 4) - QPoint(3, 3)), QColor(Qt::black));
  grid.SpecCellsClear();
  EXPECT_EQ(Grab().pixelColor(CellCorner(2, 3)), QColor(Qt::white));
}

TEST_F(WeekCalRendering, RowsGrowWithTheirTextAndStaySo) {
  (void)Grab();
  // Row heights are read after a Grab, since the growth is expected once the grid has painted.
  const int before = grid.RowHeights(2);
  const QFontMetrics fm(grid.FontDefault());
  // The usable width is the column width less the one-pixel grid line and 7 pixels of text
  // margins.
  const int textWidth = grid.ColWidths(2) - 1 - 7;  // less the grid line and the text margins
  // Words that fill exactly three lines of the cell.
  QString text;
  // Each line keeps adding " W" while it stays narrower than textWidth, so the text wraps to at
  // least three lines.
  for (int line = 0; line < 3; ++line) {
    QString words;
    while (fm.horizontalAdvance(words + " W") < textWidth) words += " W";
    text += (line ? " " : "") + words.trimmed();
  }
  grid.SetCells(2, 2, text);
  (void)Grab();
  const int lines = fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text).height();
  ASSERT_GE(lines, 3 * fm.lineSpacing() - fm.leading());
  // The row grows to the wrapped text height plus 4, while the row below keeps its height.
  EXPECT_EQ(grid.RowHeights(2), lines + 4);
  EXPECT_GT(grid.RowHeights(2), before);
  EXPECT_EQ(grid.RowHeights(3), before);

  grid.SetCells(2, 2, "x");
  (void)Grab();
  // Shorter text does not shrink the row back.
  EXPECT_EQ(grid.RowHeights(2), lines + 4);
}

}  // namespace
