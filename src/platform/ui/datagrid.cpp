/*
 * Shows SQL rows in a table grid. GridModel holds the column definitions, the rows and each
 * title's colours, and answers the view's roles from them, asking an optional styler for cell
 * colours and weight. DataGrid is the QTableView that owns one GridModel; it sets the grid's look
 * and passes clicks, keys and row changes on to optional callbacks. Rows come all at once (Load,
 * SetRows), or page by page through a reader that fetchMore calls as the view scrolls. The
 * delegates cap text editors at each column's length and turn a cell with choices into an editable
 * combo box; free functions support type-to-search and save or restore column widths and order in
 * an INI file.
 */
#include "platform/ui/datagrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <utility>

#include "platform/ui/gridleave.h"

namespace platform::ui {

namespace {

// A function-local static holds the path set through SetGridLayoutFile for the whole run; empty
// means the default file.
QString& LayoutFileOverride() {
  static QString path;
  return path;
}

}  // namespace

LimitedTextDelegate::LimitedTextDelegate(LimitOf limit, QObject* parent)
    : QStyledItemDelegate(parent), limit_(std::move(limit)) {}

QWidget* LimitedTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  // The base delegate builds the editor for the value's type; only a QLineEdit gets the limit, and
  // any other editor is returned as it was made.
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    const int limit = limit_(index.column());
    // A limit of 0, meaning no length is known, leaves the editor uncapped.
    if (limit > 0) line->setMaxLength(limit);
  }
  return editor;
}

namespace {
// Set on a pick list until it first gets the cell's text: whether that text is then selected.
constexpr char kSelectWhenFilled[] = "selectWhenFilled";
}  // namespace

PickListDelegate::PickListDelegate(LimitOf limit, ItemsOf itemsOf, QObject* parent)
    : LimitedTextDelegate(std::move(limit), parent), itemsOf_(std::move(itemsOf)) {}

QWidget* PickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  const QStringList items = itemsOf_(index);
  // A cell with no list is edited as plain, length-limited text.
  if (items.isEmpty()) return LimitedTextDelegate::createEditor(parent, option, index);
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  combo->addItems(items);
  // The combo's own line edit takes the column's limit, as a plain editor would.
  if (const int limit = Limit(index.column()); limit > 0) combo->lineEdit()->setMaxLength(limit);
  // When F2 or a double-click opens the editor (see editorEvent), the text is kept as it stands;
  // when a typed key opens it, the text is selected so that the key replaces it.
  combo->setProperty(kSelectWhenFilled, !keepTextOnOpen_);
  return combo;
}

void PickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo) {
    LimitedTextDelegate::setEditorData(editor, index);
    return;
  }
  // The list opens on the cell's item: the arrow keys and the opened list start from it, and Enter
  // on the selected text keeps it (the combo's inline completion would put the current item in).
  // The item is the one spelled exactly as the cell: the lists' items are stored as they spell
  // them (the direction upper-cased, a form as listed), so a text that differs, in case too, is
  // the user's own and opens as it is, on no item.
  const QString text = index.data(Qt::EditRole).toString();
  // findText gives -1 when no item is spelled the same, which leaves the list on no item.
  combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
  // This is written after setCurrentIndex, which changes the edit line's text, so the cell's own
  // spelling is what shows.
  combo->setEditText(text);
  // The view selects a plain text editor's text before a typed key reaches it, but not a pick
  // list's: without this the key would be added to the cell's text.
  if (combo->property(kSelectWhenFilled).toBool() && combo->lineEdit()) combo->lineEdit()->selectAll();
  // The flag is cleared after the first fill, so refilling the editor while it is open does not
  // select the text again.
  combo->setProperty(kSelectWhenFilled, false);
}

void PickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // currentText is whatever the edit line holds, typed or picked, not only a list item.
  if (auto* combo = qobject_cast<QComboBox*>(editor))
    model->setData(index, combo->currentText(), Qt::EditRole);
  else
    LimitedTextDelegate::setModelData(editor, model, index);
}

bool PickListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  // The view hands the key or click that opens an editor here first, in the same event; F2 and
  // a double-click ask to edit the text as it stands.
  const bool keep = event->type() == QEvent::MouseButtonDblClick ||
                    (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2);
  // createEditor reads keepTextOnOpen_ for the editor that this event opens; AfterThisEvent is
  // given the reset that clears it. The check avoids handing over a second reset.
  if (keep && !keepTextOnOpen_) {
    keepTextOnOpen_ = true;
    AfterThisEvent(this, [this] { keepTextOnOpen_ = false; });
  }
  return LimitedTextDelegate::editorEvent(event, model, option, index);
}

// ---- GridModel ---------------------------------------------------------------------------------

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::SetColumns(QVector<GridColumn> columns) {
  // The title colours, text colours and weights are resized to the new column count with their
  // defaults (invalid colours, not bold): headerData indexes them by section without a check, so
  // their sizes must match columns_.
  beginResetModel();
  columns_ = std::move(columns);
  titleColors_ = QVector<QColor>(columns_.size());
  titleTextColors_ = QVector<QColor>(columns_.size());
  titleBold_ = QVector<bool>(columns_.size(), false);
  endResetModel();
}

void GridModel::LimitLengths(const QHash<QString, int>& lengths) {
  // Only editable columns with no length of their own take one; the lengths are keyed by
  // lower-case field name, and a missing field keeps 0, no limit. No signal is sent, since the
  // editors read the limit when they open.
  for (GridColumn& c : columns_)
    if (c.editable && c.maxLength == 0) c.maxLength = lengths.value(c.field.toLower(), 0);
}

QList<std::pair<QString, QString>> GridModel::Captions() const {
  QList<std::pair<QString, QString>> captions;
  for (const GridColumn& c : columns_) captions.append({c.field, c.title});
  return captions;
}

void GridModel::SetColumnField(int column, const QString& field, const QString& title) {
  if (column < 0 || column >= columns_.size()) return;
  columns_[column].field = field;
  // An empty title keeps the old one; the header is repainted only when the title changes.
  if (!title.isEmpty()) {
    columns_[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
  }
  // Every row of the column now reads another field, so the whole column is repainted.
  if (!rows_.isEmpty()) emit dataChanged(index(0, column), index(RowCount() - 1, column));
}

void GridModel::Load(QSqlQuery& query) {
  // Every row is read at once; SetRows then drops any paged source set before.
  QVector<QSqlRecord> rows;
  while (query.next()) rows.push_back(query.record());
  SetRows(std::move(rows));
}

void GridModel::SetRows(QVector<QSqlRecord> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Rows set directly end any paging, and canFetchMore is false from here on.
  pager_ = nullptr;
  more_ = false;
  endResetModel();
}

void GridModel::SetPagedSource(PageReader read, int pageRows) {
  // The first page is read before the reset begins: if the reader throws, the model still holds
  // its old rows and reader.
  QVector<QSqlRecord> first = read(0, pageRows);
  beginResetModel();
  rows_ = std::move(first);
  pager_ = std::move(read);
  pageRows_ = pageRows;
  // A full first page means more rows may follow. With pageRows 100, 100 rows read leave more_
  // true and 37 set it false; a source of exactly 100 rows costs one more, empty read.
  more_ = rows_.size() >= pageRows;
  endResetModel();
}

// Only the table's root has rows, and only a paged source that has not yet returned a short page
// has more to give.
bool GridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && more_ && pager_; }

void GridModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  // Each page as large as what is already read, up to ten first pages: scrolling to the end of
  // a long list costs a few queries, not one per screenful, and no single one is long.
  const int want = std::clamp(RowCount(), pageRows_, 10 * pageRows_);
  // With pageRows 100: 100 rows held ask for 100 more, 200 ask for 200, 400 for 400, and from 1000
  // rows on each read asks for 1000. The offset is always the number of rows held.
  QVector<QSqlRecord> page = pager_(RowCount(), want);
  // A short page is the last one; an empty page ends the fetching without telling the view of new
  // rows.
  more_ = page.size() >= want;
  if (page.isEmpty()) return;
  beginInsertRows({}, RowCount(), RowCount() + static_cast<int>(page.size()) - 1);
  rows_ += page;
  endInsertRows();
}

// This fetches until a short page comes, so it reads the whole source.
void GridModel::FetchAll() {
  while (canFetchMore()) fetchMore();
}

// It searches the rows held, then fetches page after page, searching only each new page, until it
// finds a match or the source ends (-1). Values are compared as strings, and a null field never
// matches.
int GridModel::FindFetching(const QString& field, const QVariant& value) {
  int from = 0;
  for (;;) {
    const QString wanted = value.toString();
    for (int r = from; r < RowCount(); ++r)
      if (!rows_[r].isNull(field) && rows_[r].value(field).toString() == wanted) return r;
    if (!canFetchMore()) return -1;
    from = RowCount();
    fetchMore();
  }
}

void GridModel::Clear() { SetRows({}); }

int GridModel::ColumnOf(const QString& field) const {
  for (int c = 0; c < columns_.size(); ++c)
    if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

QVariant GridModel::Value(int row, const QString& field) const {
  // A row out of range gives an invalid QVariant.
  if (row < 0 || row >= RowCount()) return {};
  return rows_[row].value(field);
}

void GridModel::SetValue(int row, const QString& field, const QVariant& value) {
  if (row < 0 || row >= RowCount()) return;
  rows_[row].setValue(field, value);
  // A field may be shown in more than one column, so each column showing it is repainted.
  for (int c = 0; c < columns_.size(); ++c)
    if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0) emit dataChanged(index(row, c), index(row, c));
}

int GridModel::Find(const QString& field, const QVariant& value) const {
  // A row whose field is null is skipped, even when the wanted value's string is empty.
  const QString wanted = value.toString();
  for (int r = 0; r < RowCount(); ++r)
    if (!rows_[r].isNull(field) && rows_[r].value(field).toString() == wanted) return r;
  return -1;
}

// This is a case-insensitive prefix match over the loaded rows only, with no fetching; "as" finds
// the first row whose field starts with "As" or "as".
int GridModel::Locate(const QString& field, const QString& text) const {
  for (int r = 0; r < RowCount(); ++r)
    if (rows_[r].value(field).toString().startsWith(text, Qt::CaseInsensitive)) return r;
  return -1;
}

void GridModel::ResetTitleColors(const QColor& color) {
  // fill keeps the vector's size, which SetColumns made equal to the column count.
  titleColors_.fill(color);
  if (!columns_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columns_.size()) - 1);
}

void GridModel::SetTitleColor(int column, const QColor& color) {
  if (column < 0 || column >= titleColors_.size()) return;
  titleColors_[column] = color;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

QColor GridModel::TitleColor(int column) const {
  return column >= 0 && column < titleColors_.size() ? titleColors_[column] : QColor();
}

void GridModel::ResetTitleTexts(const QColor& color) {
  titleTextColors_.fill(color);
  titleBold_.fill(false);
  if (!columns_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columns_.size()) - 1);
}

void GridModel::SetTitleText(int column, const QColor& color, bool bold) {
  if (column < 0 || column >= titleTextColors_.size()) return;
  titleTextColors_[column] = color;
  titleBold_[column] = bold;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

QColor GridModel::TitleTextColor(int column) const {
  return column >= 0 && column < titleTextColors_.size() ? titleTextColors_[column] : QColor();
}

bool GridModel::TitleBold(int column) const {
  return column >= 0 && column < titleBold_.size() && titleBold_[column];
}

void GridModel::SetFocusedCell(const QModelIndex& index) {
  // The cell that loses the focus and the one that gains it are both repainted, since the styler
  // is told which cell is focused.
  const QModelIndex old = focused_;
  focused_ = index;
  if (old.isValid()) emit dataChanged(old, old);
  if (index.isValid()) emit dataChanged(index, index);
}

CellStyle GridModel::Style(int row, int column) const {
  // Without a styler, or for a row out of range, the default style is used.
  if (!styler_ || row < 0 || row >= RowCount()) return {};
  const bool focused = focused_.isValid() && focused_.row() == row && focused_.column() == column;
  return styler_(rows_[row], column, focused);
}

void GridModel::SortBy(int column, const QColor& titleColor) {
  if (column < 0 || column >= columns_.size()) return;
  const QString field = columns_[column].field;
  beginResetModel();
  // stable_sort keeps the loaded order among equal values.
  std::stable_sort(rows_.begin(), rows_.end(), [&field](const QSqlRecord& a, const QSqlRecord& b) {
    const QVariant va = a.value(field), vb = b.value(field);
    bool na = false, nb = false;
    const double da = va.toDouble(&na), db = vb.toDouble(&nb);
    // Two values that both read as numbers compare as numbers, so "9" comes before "10"; otherwise
    // they compare as text in the locale's order, as "9" and "abc" do.
    if (na && nb) return da < db;
    return QString::localeAwareCompare(va.toString(), vb.toString()) < 0;
  });
  // The rows are reordered in place, so the view is told of a reset rather than of moved rows.
  endResetModel();
  // Only the sorted column's title keeps a fill.
  ResetTitleColors();
  SetTitleColor(column, titleColor);
}

bool GridModel::IsTicked(const QVariant& value) {
  const QString t = value.toString().trimmed();
  // "1", " T ", "I", "true" and "2" count as ticked; "0", "", "F" and "false" do not, since their
  // toInt is 0.
  return t == QLatin1String("I") || t == QLatin1String("T") || t == QLatin1String("true") || t.toInt() != 0;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= RowCount() || index.column() >= columns_.size()) return {};
  const GridColumn& col = columns_[index.column()];
  const QVariant value = rows_[index.row()].value(col.field);
  switch (role) {
    case Qt::DisplayRole:
      // A check column shows only its box, with no text.
      if (col.check) return {};
      return GridDisplayValue(value);
    case Qt::EditRole:
      return value;
    case Qt::CheckStateRole:
      // A row that checkable refuses shows no box at all.
      if (!col.check || (checkable && !checkable(index.row()))) return {};
      return IsTicked(value) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
      const CellStyle s = Style(index.row(), index.column());
      return s.background.isValid() ? QVariant(s.background) : QVariant();
    }
    case Qt::ForegroundRole: {
      const CellStyle s = Style(index.row(), index.column());
      return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
    }
    case Qt::ToolTipRole: {
      // An elided column gives its full text as a tool tip, since the cell may cut it; empty text
      // gets no tip.
      if (!col.elide || col.check) return {};
      const QString text = value.toString();
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::FontRole: {
      // Without a styler the view's font is used; with one, the cell's font is bold or plain as
      // the style says.
      if (!styler_) return {};
      QFont f;
      f.setBold(Style(index.row(), index.column()).bold);
      return f;
    }
    default:
      return {};
  }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= RowCount()) return false;
  const GridColumn& col = columns_[index.column()];
  // A ticked box is stored as 1 and a cleared one as 0, which IsTicked reads back.
  if (col.check && role == Qt::CheckStateRole) {
    if (checkable && !checkable(index.row())) return false;
    rows_[index.row()].setValue(col.field, value.toInt() == Qt::Checked ? 1 : 0);
  } else if (col.editable && role == Qt::EditRole) {
    rows_[index.row()].setValue(col.field, value);
  } else {
    return false;
  }
  emit dataChanged(index, index);
  // onEdited runs after the view has been told of the change, with the new value already in the
  // row.
  if (onEdited) onEdited(index.row(), index.column());
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (!index.isValid() || index.column() >= columns_.size()) return f;
  // The box can be toggled only on rows that checkable allows.
  if (columns_[index.column()].check && (!checkable || checkable(index.row()))) f |= Qt::ItemIsUserCheckable;
  if (columns_[index.column()].editable) f |= Qt::ItemIsEditable;
  return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
  // titleColors_ has one entry per column (SetColumns), so the section can index it directly.
  const QColor fill = titleColors_[section];
  switch (role) {
    case Qt::DisplayRole:
      return columns_[section].title;
    case Qt::BackgroundRole:
      return fill.isValid() ? QVariant(fill) : QVariant();
    case Qt::ForegroundRole:
      // A text colour set for the title wins over one derived from the fill.
      if (titleTextColors_[section].isValid()) return titleTextColors_[section];
      // Black text would not read on a dark fill.
      if (fill.isValid() && 0.299 * fill.redF() + 0.587 * fill.greenF() + 0.114 * fill.blueF() < 0.5)
        return QColor(Qt::white);
      // Otherwise the default text colour is used. Sky blue (135, 206, 235) weighs about 0.16 +
      // 0.47 + 0.11 = 0.74, which is not below 0.5; (128, 0, 0) weighs about 0.15 and gets white
      // above.
      return {};
    case Qt::FontRole: {
      if (!titleBold_[section]) return {};
      // The header's font as given to SetTitleFont, made bold, so a bold title keeps the header's
      // face and size.
      QFont bold = titleFont_;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant GridDisplayValue(const QVariant& value) {
  // A null value stays null, so the cell shows nothing.
  if (value.isNull()) return value;
  switch (value.typeId()) {
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime: {
      const QDateTime at = value.toDateTime();
      // A date-time at midnight is shown as a date only; any other time adds hours and minutes.
      if (at.time() == QTime(0, 0)) return at.date().toString(QStringLiteral("yyyy.MM.dd"));
      return at.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    }
    default:
      return value;
  }
}

int ColumnWidthFor(const QTableView* view, int column, const QStringList& texts) {
  // As the view's delegate sizes a cell: the text and the style's margins around it.
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.font = view->font();
  option.fontMetrics = view->fontMetrics();
  option.widget = view;
  option.features = QStyleOptionViewItem::HasDisplay;
  int widest = 0;
  for (const QString& text : texts) {
    option.text = text;
    // The widest text, with the style's item margins, sets the width.
    widest = std::max(widest, view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width());
  }
  // The grid line is drawn inside the column.
  if (view->showGrid()) widest += 1;
  // The column is never narrower than the header asks for, so the title is not cut.
  return std::max(widest, view->horizontalHeader()->sectionSizeHint(column));
}

// ---- Type-to-search ----------------------------------------------------------------------------

bool ApplySearchKey(QString& text, QChar key, bool accept) {
  // Backspace removes the last character; with an empty text there is nothing to remove, and false
  // is returned.
  if (key == u'\b') {
    if (text.isEmpty()) return false;
    text.chop(1);
    return true;
  }
  // A key that is not accepted leaves the text as it was.
  if (!accept) return false;
  text += key;
  return true;
}

LocateResult LocateKey(QString& text, QChar key, const GridModel& model, const QString& field) {
  LocateResult result;
  const bool appended = key != u'\b';
  ApplySearchKey(text, key);
  // An empty search, with every typed character erased, goes back to the first row, or -1 when
  // there are no rows.
  if (text.isEmpty()) {
    result.row = model.RowCount() > 0 ? 0 : -1;
    return result;
  }
  result.row = model.Locate(field, text);
  // A typed character that matches no row is taken back and a beep is asked for: if no row starts
  // with "asx", typing "x" after "as" keeps "as", gives -1 and beeps. A backspace that matches
  // nothing gives -1 without a beep.
  if (result.row < 0 && appended) {
    text.chop(1);
    result.beep = true;
  }
  return result;
}

void Beep() {
  // GridBeep, when set, replaces the system beep.
  if (GridBeep)
    GridBeep();
  else
    QApplication::beep();
}

// ---- DataGrid ----------------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  setModel(model_);
  // Editors of editable text columns take no more characters than the column's limit.
  setItemDelegate(new LimitedTextDelegate(
      [model = model_](int column) {
        // The lambda reads the columns at each call, so lengths set later through LimitLengths
        // take effect; a column out of range gets 0, no limit.
        return column >= 0 && column < model->Columns().size() ? model->Columns()[column].maxLength : 0;
      },
      this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // The view's own triggers open no editor.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setFixedHeight(24);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSectionsMovable(true);
  // A title keeps its weight while its column holds the current cell: drawn bold it would no
  // longer fit a column sized for its texts.
  horizontalHeader()->setHighlightSections(false);
  // The model gets the same 13-pixel font, so a bold title (headerData's FontRole) keeps the
  // header's face and size.
  QFont titleFont(QStringLiteral("Arial"));
  titleFont.setPixelSize(13);
  horizontalHeader()->setFont(titleFont);
  model_->SetTitleFont(titleFont);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (onTitleClick) onTitleClick(column);
  });
  // A reset leaves the model's focused cell stale, so it is set again from the view's current
  // index, on which the styler's focused flag depends.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { model_->SetFocusedCell(currentIndex()); });
}

void DataGrid::ApplyColumnWidths() {
  const auto& columns = model_->Columns();
  // Widths are applied by logical column, whatever order the user has dragged the columns into.
  for (int c = 0; c < columns.size(); ++c) setColumnWidth(c, columns[c].width);
  // A wrapped text would be cut below the row's one line instead of elided at its end.
  if (std::any_of(columns.begin(), columns.end(), [](const GridColumn& c) { return c.elide; })) setWordWrap(false);
}

int DataGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void DataGrid::SetCurrentRow(int row) {
  if (row < 0 || row >= model_->RowCount()) return;
  // The current column is kept; with no current cell, column() is -1 and column 0 is used.
  const int column = std::max(currentIndex().column(), 0);
  setCurrentIndex(model_->index(row, column));
  scrollTo(currentIndex());
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  // onKeyDown sees every key first and takes it by returning true.
  if (onKeyDown && onKeyDown(event)) return;
  if (onTypeSearch && state() != QAbstractItemView::EditingState) {
    // Shift and the keypad do not count as modifiers here, so capital letters and keypad digits
    // are searched for; Ctrl and Alt combinations go on to the view.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Backspace goes to the search whatever modifiers are held.
    if (event->key() == Qt::Key_Backspace) {
      onTypeSearch(u'\b');
      return;
    }
    const QString text = event->text();
    if (mods == Qt::NoModifier && text.size() == 1 && text[0].isPrint()) {
      onTypeSearch(text[0]);
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  model_->SetFocusedCell(current);
  // Only a change of row is reported, not a move between columns of one row; an invalid current
  // index reports row -1.
  if (onRowChanged && current.row() != previous.row()) onRowChanged(current.row());
}

// Each grid saves to its own section of the one shared file.
void DataGrid::SaveLayout(const QString& section) const {
  QSettings settings(GridLayoutFile(), QSettings::IniFormat);
  settings.beginGroup(section);
  QStringList widths, order;
  // widths are listed by logical column, and order[c] is the visual position at which logical
  // column c is shown.
  for (int c = 0; c < model_->columnCount(); ++c) {
    widths << QString::number(columnWidth(c));
    order << QString::number(horizontalHeader()->visualIndex(c));
  }
  settings.setValue(QStringLiteral("fields"), [this] {
    QStringList fields;
    for (const GridColumn& c : model_->Columns()) fields << c.field;
    return fields.join(u',');
  }());
  settings.setValue(QStringLiteral("widths"), widths.join(u','));
  settings.setValue(QStringLiteral("order"), order.join(u','));
  settings.endGroup();
}

void DataGrid::RestoreLayout(const QString& section) {
  QSettings settings(GridLayoutFile(), QSettings::IniFormat);
  settings.beginGroup(section);
  const QStringList widths = settings.value(QStringLiteral("widths")).toString().split(u',', Qt::SkipEmptyParts);
  const QStringList order = settings.value(QStringLiteral("order")).toString().split(u',', Qt::SkipEmptyParts);
  settings.endGroup();
  const int n = model_->columnCount();
  // A layout of another column set (an older program) is ignored rather than half applied.
  if (widths.size() != n || order.size() != n) return;
  for (int c = 0; c < n; ++c) {
    const int w = widths[c].toInt();
    // A width that is not a positive number is skipped, and the column keeps its current width.
    if (w > 0) setColumnWidth(c, w);
  }
  // Visual positions are filled from the left: moving a column into position v shifts only the
  // sections from v on, so the ones already placed stay. With order "2,0,1", column 1 goes first,
  // column 2 second, and column 0 is left last.
  for (int visual = 0; visual < n; ++visual) {
    for (int c = 0; c < n; ++c) {
      if (order[c].toInt() == visual) {
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(c), visual);
        break;
      }
    }
  }
}

QString GridLayoutFile() {
  // A path set through SetGridLayoutFile wins; otherwise the file lies under the user's generic
  // configuration folder.
  if (!LayoutFileOverride().isEmpty()) return LayoutFileOverride();
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Halvenor/grids.ini");
}

// An empty path goes back to the default file.
void SetGridLayoutFile(const QString& path) { LayoutFileOverride() = path; }

}  // namespace platform::ui
