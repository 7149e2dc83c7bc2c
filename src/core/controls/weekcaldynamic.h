// Week-planner grid: a column of slot times and seven day columns for the week that holds
// CalendarDate, one row per slot between StartTime and EndTime. Day cells hold free text and
// their rows grow to fit it. Cells are addressed as (col, row) with the time column 0 and the
// header row 0; the fixed row and column are drawn by the grid's own header views.
#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QLocale>
#include <QString>
#include <QTableWidget>
#include <QTime>
#include <array>
#include <bitset>
#include <functional>
#include <optional>

class QPainter;

namespace weekcaldynamic {

inline constexpr int kMaxSlots = 3600;
// Days to go back from a date to the Sunday before it, by DayOfWeek (1 = Sunday ... 7 = Saturday).
inline constexpr int kWeekStartOffset[7] = {7, 1, 2, 3, 4, 5, 6};
// Source of "today" for the today colours and UseCurrentDate.
inline std::function<QDate()> Today = [] { return QDate::currentDate(); };

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(const QDate& date);
// Date of day column 1: the Sunday (startOfWeek 0) or Monday (1) of the week holding date.
QDate FirstDayOfWeek(const QDate& date, int startOfWeek);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// The month step: same day in the month n months on (n is -1 or +1), clamped to its length.
QDate StepMonth(const QDate& date, int n);
// The year step: 29 February first becomes 28 February.
QDate StepYear(const QDate& date, int n);
// Slot texts ("hh:mm") from start to end inclusive every interval minutes.
QStringList SlotTimes(const QTime& start, const QTime& end, int interval);
// A time of day typed as h:mm or h:mm:ss.
std::optional<QTime> ParseTime(const QString& text);
// Sizes worked out on every resize of the grid.
int DefaultRowHeightFor(int clientHeight, int gridLineWidth);
int DayColumnWidthFor(int clientWidth, int fixedColWidth, int gridLineWidth);
// Day-column width after the time column changes width, so the grid keeps its total width.
int DayColumnWidthAfterFixedChange(int oldFixedWidth, int dayWidth, int newFixedWidth);
// Columns of Sunday and Saturday.
int SundayColumn(int startOfWeek);
int SaturdayColumn(int startOfWeek);
// Which of the grid's fonts a day cell uses: today's column and the special-text flag first;
// the Sunday column ignores the flag.
enum class CellFont { SpecCell, Default, Weekend, Today };
CellFont DayCellFont(int col, int startOfWeek, bool today, bool specialText);
// Font of a time-column cell: the header font, its style kept only on full hours.
QFont TimeCellFont(const QFont& headerFont, const QString& time);
// Hungarian full day name shown in the header of a day column.
QString DayName(int col, int startOfWeek);
// Abbreviated Hungarian month name followed directly by the day number ("jan.15").
QString MonthDayText(const QDate& date);
// The title of a day column: the month and day over the day's name ("dec.17" / "csütörtök").
QString DayTitle(const QDate& date, int col, int startOfWeek);

}  // namespace weekcaldynamic

class TWeekCalDynamic : public QTableWidget {
  Q_OBJECT
  Q_PROPERTY(QString StartTime READ StartTime WRITE SetStartTime)
  Q_PROPERTY(QString EndTime READ EndTime WRITE SetEndTime)
  Q_PROPERTY(int TimeInterval READ TimeInterval WRITE SetTimeInterval)
  Q_PROPERTY(QColor ColorDefault READ ColorDefault WRITE SetColorDefault)
  Q_PROPERTY(QColor ColorHeader READ ColorHeader WRITE SetColorHeader)
  Q_PROPERTY(QColor ColorWeekend READ ColorWeekend WRITE SetColorWeekend)
  Q_PROPERTY(QColor ColorToday READ ColorToday WRITE SetColorToday)
  Q_PROPERTY(int Day READ Day WRITE SetDay STORED false)
  Q_PROPERTY(int Month READ Month WRITE SetMonth STORED false)
  Q_PROPERTY(int Year READ Year WRITE SetYear STORED false)
  Q_PROPERTY(int FixedColWidth READ FixedColWidth WRITE SetFixedColWidth)
  Q_PROPERTY(int FixedRowHeight READ FixedRowHeight WRITE SetFixedRowHeight)
  Q_PROPERTY(int StyleSpecCell READ StyleSpecCell WRITE SetStyleSpecCell)
  Q_PROPERTY(QFont FontSpecCell READ FontSpecCell WRITE SetFontSpecCell)
  Q_PROPERTY(QFont FontDefault READ FontDefault WRITE SetFontDefault)
  Q_PROPERTY(QFont FontHeader READ FontHeader WRITE SetFontHeader)
  Q_PROPERTY(QFont FontWeekend READ FontWeekend WRITE SetFontWeekend)
  Q_PROPERTY(QFont FontToday READ FontToday WRITE SetFontToday)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
  Q_PROPERTY(int StartOfWeek READ StartOfWeek WRITE SetStartOfWeek)
  Q_PROPERTY(bool UseCurrentDate READ UseCurrentDate WRITE SetUseCurrentDate)

 public:
  explicit TWeekCalDynamic(QWidget* parent = nullptr);

  // The shown date, its parts, and the slot of the last clicked day cell.
  QDate CalendarDate() const { return FDate; }
  void SetCalendarDate(const QDate& date);
  int Year() const { return FDate.year(); }
  void SetYear(int year);
  int Month() const { return FDate.month(); }
  void SetMonth(int month);
  int Day() const { return FDate.day(); }
  void SetDay(int day);
  QDate CellDate() const { return Cell_Date; }
  QString CellTime() const { return Cell_Time; }
  QDate Col1Date() const { return col1Date_; }

  QString StartTime() const { return FStartTime.toString(QStringLiteral("hh:mm")); }
  void SetStartTime(const QString& text);
  QString EndTime() const { return FEndTime.toString(QStringLiteral("hh:mm")); }
  void SetEndTime(const QString& text);
  int TimeInterval() const { return FTimeInterval; }
  void SetTimeInterval(int minutes);

  QColor ColorDefault() const { return FColorDefault; }
  void SetColorDefault(const QColor& color);
  QColor ColorHeader() const { return FColorHeader; }
  void SetColorHeader(const QColor& color);
  QColor ColorWeekend() const { return FColorWeekend; }
  void SetColorWeekend(const QColor& color);
  QColor ColorToday() const { return FColorToday; }
  void SetColorToday(const QColor& color);
  int StyleSpecCell() const { return FSpecStyleForBrushStyle; }
  void SetStyleSpecCell(int style);
  QFont FontSpecCell() const { return FFontSpecCell; }
  void SetFontSpecCell(const QFont& font);
  QFont FontDefault() const { return FFontDefault; }
  void SetFontDefault(const QFont& font);
  QFont FontHeader() const { return FFontHeader; }
  void SetFontHeader(const QFont& font);
  QFont FontWeekend() const { return FFontWeekend; }
  void SetFontWeekend(const QFont& font);
  QFont FontToday() const { return FFontToday; }
  void SetFontToday(const QFont& font);

  int FixedColWidth() const { return FFixedColWidth; }
  // Widens the fixed column when a time would not fit in it whole ("08:0"); never narrows it.
  void FitFixedColToTimes();
  // Raises the fixed row when the two lines of a day's title would not each have a row of their
  // own in it (in the font the title row is drawn in); never lowers it.
  void FitFixedRowToTitles();
  void SetFixedColWidth(int width);
  int FixedRowHeight() const { return FHeaderHeight; }
  void SetFixedRowHeight(int height);
  int GridLineWidth() const { return gridLineWidth_; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
  int StartOfWeek() const { return FStartOfWeek; }
  void SetStartOfWeek(int day);
  bool UseCurrentDate() const { return FUseCurrentDate; }
  void SetUseCurrentDate(bool use);

  // Grid addressing with the time column 0 and the header row 0.
  int RowCount() const { return rowCount() + 1; }
  int ColCount() const { return columnCount() + 1; }
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int ColWidths(int col) const;
  int DefaultRowHeight() const { return defaultRowHeight_; }
  int Col() const { return currentColumn() + 1; }
  int Row() const { return currentRow() + 1; }
  // Moves the cell cursor to a day cell (refused like a click when SelectCell refuses).
  void SetCurrentCell(int col, int row);

  void PrevMonth() { StepMonth(-1); }
  void NextMonth() { StepMonth(1); }
  void PrevYear();
  void NextYear();
  virtual int DaysInMonth(int year, int month) const;
  virtual int DaysInCurrentMonth() const;
  virtual bool IsLeapYear(int year) const;
  virtual void UpdateCalendar();

  void SpecCellsClear();
  bool SpecCellsAddForText(int col, int row);
  bool SpecCellsAddForFill(int col, int row);
  bool SpecCellsAddForBrushStyle(int col, int row);

  // Whether the cell may become the current one.
  virtual bool SelectCell(int col, int row);
  // Paints one cell of the grid, fixed cells included.
  virtual void DrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected);

 signals:
  void OnChange();
  void OnClick();
  void OnDblClick();
  // A day cell's text was edited by the user.
  void OnSetEditText(int col, int row, const QString& text);

 protected:
  virtual void Click();
  virtual void Change();
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class WeekCalDelegate;
  void BuildTimeRows();
  // The day titles of the shown week as the title row's texts, which the row draws.
  void ShowDayTitles();
  void StepMonth(int n);
  void Repaint();
  bool SpecAdd(std::array<std::bitset<weekcaldynamic::kMaxSlots + 1>, 8>& table, int col, int row);
  QFont DayCellFont(int col, int row, bool today) const;
  // Raises the row to the height of the cell's wrapped text in a cell of the given width.
  void GrowRowToText(int col, int row, int cellWidth);

  QDate FDate;
  QDate col1Date_;
  QDate Cell_Date;
  QString Cell_Time;
  QString MDstring;
  QTime FStartTime{8, 0};
  QTime FEndTime{16, 0};
  int FTimeInterval = 30;
  std::array<QString, weekcaldynamic::kMaxSlots + 1> IdoPont;
  std::array<std::bitset<weekcaldynamic::kMaxSlots + 1>, 8> FSpecCellsForText;
  std::array<std::bitset<weekcaldynamic::kMaxSlots + 1>, 8> FSpecCellsForFill;
  std::array<std::bitset<weekcaldynamic::kMaxSlots + 1>, 8> FSpecCellsForBrushStyle;
  QColor FSpecColorForFill{255, 255, 159};
  int FSpecStyleForBrushStyle = Qt::SolidPattern;
  bool FReadOnly = false;
  int FStartOfWeek = 0;
  bool FUpdating = false;
  bool FUseCurrentDate = true;
  QColor FColorDefault;
  QColor FColorHeader;
  QColor FColorWeekend{0, 255, 255};
  QColor FColorToday{0, 255, 0};
  QFont FFontSpecCell, FFontDefault, FFontHeader, FFontWeekend, FFontToday;
  int FHeaderHeight = 30;
  int FFixedColWidth = 35;
  int gridLineWidth_ = 1;
  int defaultRowHeight_ = 24;
  bool inMousePress_ = false;
  QWidget* corner_ = nullptr;
};
