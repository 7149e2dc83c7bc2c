#pragma once
// The data grid every list of the program uses: rows read from a query, columns named by field
// with their titles, titles that can be coloured (the sort column, a badge), cell colours
// decided per cell by the list's own rule, check-box and editable columns, type-to-search in
// two flavours (re-query through the list, or locate in the loaded rows and beep on a miss),
// and column layouts kept per user.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

class QSqlQuery;

namespace platform::ui {

struct GridColumn {
  QString field;        // column of the rows (any case)
  QString title;
  int width = 80;
  bool check = false;   // shown as a check box; true when the value is non-zero / "I" / "T"
  bool editable = false;
  // A free text longer than the column (a name, an address) is cut with "…" on its one line
  // and read whole in the cell's tooltip.
  bool elide = false;
  // The most characters an editable column's editor takes (0: no limit): the length of the column
  // the value is stored in, as a dialog's own edits have theirs.
  int maxLength = 0;
};

// A table's delegate whose text editors take no more characters than `limit(column)` gives (0: no
// limit): the shared grid gives its columns' lengths, a table of another kind its own.
class LimitedTextDelegate : public QStyledItemDelegate {
 public:
  using LimitOf = std::function<int(int column)>;
  LimitedTextDelegate(LimitOf limit, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  int Limit(int column) const { return limit_(column); }

 private:
  LimitOf limit_;
};

// A table's delegate whose editor, in the cells `itemsOf` gives items for, is an editable pick
// list: an item is picked or any other text typed, no longer than `limit(column)` gives; other
// cells get LimitedTextDelegate's editor. The list opens on the cell's item, the one spelled
// exactly as the cell (a text the list does not hold opens as it is, on no item). As a plain text
// editor, the pick list opens with the cell's text selected, so that typing over the cell (or into
// the editor a grid opens as its cursor arrives) replaces it; F2 and a double-click open it with
// the cursor at the text's end.
class PickListDelegate : public LimitedTextDelegate {
 public:
  using ItemsOf = std::function<QStringList(const QModelIndex& index)>;
  PickListDelegate(LimitOf limit, ItemsOf itemsOf, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  ItemsOf itemsOf_;
  bool keepTextOnOpen_ = false;  // F2 or a double-click in the event being handled
};

// The text of a date or date-time cell: the program's date format "yyyy.MM.dd", a time after it
// ("yyyy.MM.dd HH:mm") unless it is exactly midnight. Other values are shown as they are.
QVariant GridDisplayValue(const QVariant& value);

// The width a table's column needs to show each of the texts whole on one line in the view's font
// and style, and its title: a column sized once for the widest text it can hold keeps its width
// as rows come and go.
int ColumnWidthFor(const QTableView* view, int column, const QStringList& texts);

// Colours of one cell; an invalid colour leaves the view's own.
struct CellStyle {
  QColor background;
  QColor foreground;
  bool bold = false;
};

// The cell's row, its column index and whether it is the focused cell.
using CellStyler = std::function<CellStyle(const QSqlRecord& row, int column, bool focused)>;

class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(QObject* parent = nullptr);

  void SetColumns(QVector<GridColumn> columns);
  const QVector<GridColumn>& Columns() const { return columns_; }
  // Gives every editable column without a limit the length `lengths` holds for its field (keyed in
  // lower case, as platform::sql::TextColumnLengths gives them).
  void LimitLengths(const QHash<QString, int>& lengths);
  // Each column's field and title: a value the database refuses is named by the title the user
  // sees (platform::sql::FieldCaptions).
  QList<std::pair<QString, QString>> Captions() const;
  // Points a column at another field (and title, when given), keeping the rows.
  void SetColumnField(int column, const QString& field, const QString& title = {});
  // The first column showing `field` (any case); -1 when none does.
  int ColumnOf(const QString& field) const;
  // Replaces the rows by every row of the executed query.
  void Load(QSqlQuery& query);
  void SetRows(QVector<QSqlRecord> rows);
  void Clear();
  // Rows read a page at a time: the first page now, the next ones when the view scrolls to the
  // end (or a search needs them), each as large as the rows already read (at most ten first pages). `read` gets the
  // offset and the number of rows wanted.
  using PageReader = std::function<QVector<QSqlRecord>(int offset, int rows)>;
  void SetPagedSource(PageReader read, int pageRows);
  bool canFetchMore(const QModelIndex& parent = {}) const override;
  void fetchMore(const QModelIndex& parent = {}) override;
  // Reads the remaining pages.
  void FetchAll();

  const QSqlRecord& Record(int row) const { return rows_[row]; }
  // The rows loaded so far, in the order shown.
  const QVector<QSqlRecord>& Records() const { return rows_; }
  QVariant Value(int row, const QString& field) const;
  // Changes a value of the loaded rows only (the database is not written).
  void SetValue(int row, const QString& field, const QVariant& value);
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // First row whose field equals the value exactly; -1 when none. FindFetching reads further
  // pages until it is found or the list ends.
  int Find(const QString& field, const QVariant& value) const;
  int FindFetching(const QString& field, const QVariant& value);
  // First row whose field starts with the text, ignoring case; -1 when none.
  int Locate(const QString& field, const QString& text) const;

  // Title fills: every title's background to `color` (invalid: the style's own), or one title's.
  // A title filled so dark that black text would not read on it is written in white.
  void ResetTitleColors(const QColor& color = {});
  void SetTitleColor(int column, const QColor& color);
  QColor TitleColor(int column) const;
  // Title texts: every title's text colour (invalid: the style's own) in the plain weight, or one
  // title's colour and weight (the sort column's title in bold blue).
  void ResetTitleTexts(const QColor& color = {});
  void SetTitleText(int column, const QColor& color, bool bold = false);
  QColor TitleTextColor(int column) const;
  bool TitleBold(int column) const;
  // The font the titles are drawn in; a bold title is this font made bold.
  void SetTitleFont(const QFont& font) { titleFont_ = font; }

  void SetCellStyler(CellStyler styler) { styler_ = std::move(styler); }
  // The focused cell, which the styler is told about.
  void SetFocusedCell(const QModelIndex& index);
  CellStyle Style(int row, int column) const;

  // Sorts the loaded rows by a column (stable, ascending); the sort column's title gets `color`.
  void SortBy(int column, const QColor& titleColor);
  // Called after an edit of a check-box or editable column.
  std::function<void(int row, int column)> onEdited;
  // The rows whose check boxes can be ticked (every row when unset); the others show none.
  std::function<bool(int row)> checkable;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  static bool IsTicked(const QVariant& value);

 private:
  QVector<GridColumn> columns_;
  QVector<QSqlRecord> rows_;
  PageReader pager_;
  int pageRows_ = 0;
  bool more_ = false;
  QVector<QColor> titleColors_;
  QVector<QColor> titleTextColors_;
  QVector<bool> titleBold_;
  QFont titleFont_;
  CellStyler styler_;
  QPersistentModelIndex focused_;
};

// The search text a grid collects from key presses. Backspace (u'\b') removes the last
// character of a non-empty text; another key is appended when `accept` says so. True when the
// text changed.
bool ApplySearchKey(QString& text, QChar key, bool accept = true);

// Locate-and-beep: the key is applied, then the first row whose field starts with the text is
// the answer; when none does, the key is dropped again and `beep` is set. An empty text goes to
// the first row.
struct LocateResult {
  int row = -1;
  bool beep = false;
};
LocateResult LocateKey(QString& text, QChar key, const GridModel& model, const QString& field);

// The system beep of a search miss; tests replace it.
inline std::function<void()> GridBeep;
void Beep();

class DataGrid : public QTableView {
 public:
  explicit DataGrid(QWidget* parent = nullptr);

  GridModel* Model() const { return model_; }
  // Applies the model's column widths; a grid with an eliding column shows its rows on one line.
  void ApplyColumnWidths();
  int CurrentRow() const;
  void SetCurrentRow(int row);

  // A typed character (u'\b' for Backspace) while the grid has the focus; when set, typing does
  // not move the cursor the way the view would.
  std::function<void(QChar key)> onTypeSearch;
  // Any other key press (Ctrl shortcuts and the like); true when it was handled.
  std::function<bool(QKeyEvent* event)> onKeyDown;
  std::function<void(int column)> onTitleClick;
  std::function<void(int row)> onRowChanged;

  // Column widths and order, kept per user under a section name.
  void SaveLayout(const QString& section) const;
  void RestoreLayout(const QString& section);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  GridModel* model_;
};

// The file that keeps the users' grid layouts (in the user's configuration folder); tests point
// it elsewhere.
QString GridLayoutFile();
void SetGridLayoutFile(const QString& path);

}  // namespace platform::ui
