// The shared data grid: check-box and editable columns, sorting with the title colour,
// locate-and-beep, rows read a page at a time, cell colours and layouts kept per user, and the
// pick list a column can offer.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>
#include <memory>
#include <QSqlField>
#include <QTemporaryDir>

#include "platform/ui/datagrid.h"
#include "support/realboxes.h"

namespace datagrid_test {

using namespace platform::ui;

QSqlRecord Row(const QString& name, int price, const QString& flag) {
  QSqlRecord r;
  QSqlField n("NAME", QMetaType(QMetaType::QString));
  n.setValue(name);
  QSqlField p("PRICE", QMetaType(QMetaType::Int));
  p.setValue(price);
  QSqlField f("FLAG", QMetaType(QMetaType::QString));
  f.setValue(flag);
  r.append(n);
  r.append(p);
  r.append(f);
  return r;
}

QVector<GridColumn> Columns() {
  GridColumn flag{"flag", "Jel", 30};
  flag.check = true;
  GridColumn price{"price", "Ár", 60};
  price.editable = true;
  return {{"name", "Név", 120}, price, flag};
}

// Dates are shown in the program's own format whatever the workstation's regional one is; a
// time after the date only when there is one; an empty date stays empty.
TEST(DataGrid, DatesAreShownInTheProgramsFormat) {
  struct Case {
    QVariant value;
    QString shown;
  };
  const Case cases[] = {
      {QDate(2026, 12, 15), "2026.12.15"},
      {QDate(1958, 3, 14), "1958.03.14"},
      {QDateTime(QDate(2026, 1, 2), QTime(8, 5)), "2026.01.02 08:05"},
      {QDateTime(QDate(2026, 1, 2), QTime(0, 0)), "2026.01.02"},
      {QVariant(QMetaType(QMetaType::QDate)), ""},
      {QStringLiteral("2026. 12. 15."), "2026. 12. 15."},  // a text is shown as it is
  };
  for (const Case& c : cases) {
    QSqlRecord r;
    QSqlField f("WHEN", c.value.metaType());
    f.setValue(c.value);
    r.append(f);
    GridModel m;
    m.SetColumns({{"when", "Dátum", 80}});
    m.SetRows({r});
    const QVariant shown = m.data(m.index(0, 0), Qt::DisplayRole);
    const QString text = shown.typeId() == QMetaType::QString || shown.isNull()
                             ? shown.toString()
                             : QStringLiteral("a %1 left to the view").arg(QString::fromLatin1(shown.typeName()));
    EXPECT_EQ(text.toStdString(), c.shown.toStdString());
    EXPECT_EQ(m.Value(0, "WHEN"), c.value);  // the row keeps its value
  }
}

// A title's fill and its text: a dark fill turns the text white so that it can be read, a title
// given a text colour keeps the header's fill, and a bold title is the header's font made bold.
TEST(DataGrid, TitlesCanBeReadOnTheirFill) {
  DataGrid grid;
  GridModel& m = *grid.Model();
  m.SetColumns(Columns());
  m.SetTitleColor(0, Qt::black);
  m.SetTitleColor(1, QColor(0, 255, 255));
  EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
  EXPECT_FALSE(m.headerData(1, Qt::Horizontal, Qt::ForegroundRole).isValid());

  m.ResetTitleColors();
  m.ResetTitleTexts(Qt::black);
  m.SetTitleText(2, Qt::blue, true);
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(m.headerData(c, Qt::Horizontal, Qt::BackgroundRole).isValid()) << c;
  EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
  EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
  QFont bold = grid.horizontalHeader()->font();
  bold.setBold(true);
  EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>(), bold);
}

TEST(DataGrid, ColumnsSortLocateAndEdit) {
  GridModel m;
  m.SetColumns(Columns());
  m.SetRows({Row("Ödön", 30, "I"), Row("anna", 200, "N"), Row("Béla", 5, "I")});
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Ár");
  EXPECT_EQ(m.data(m.index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(m.data(m.index(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(m.data(m.index(0, 2)).isValid());  // a check box shows no text
  EXPECT_TRUE(m.flags(m.index(0, 2)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
  int edits = 0;
  m.onEdited = [&](int, int) { ++edits; };
  EXPECT_TRUE(m.setData(m.index(1, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(m.setData(m.index(1, 1), 250));
  EXPECT_FALSE(m.setData(m.index(1, 0), "x"));
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(m.Value(1, "PRICE").toInt(), 250);

  const QColor aqua(0, 255, 255);
  m.SortBy(1, aqua);  // numbers as numbers
  EXPECT_EQ(m.Value(0, "NAME").toString(), "Béla");
  EXPECT_EQ(m.Value(2, "NAME").toString(), "anna");
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), aqua);
  m.SortBy(0, aqua);  // names in Hungarian order, any case
  EXPECT_EQ(m.Value(0, "NAME").toString(), "anna");
  EXPECT_EQ(m.Value(2, "NAME").toString(), "Ödön");
  EXPECT_FALSE(m.TitleColor(1).isValid());

  QString text;
  LocateResult r = LocateKey(text, u'b', m, "NAME");
  EXPECT_EQ(r.row, 1);
  r = LocateKey(text, u'x', m, "NAME");
  EXPECT_TRUE(r.beep);
  EXPECT_EQ(text, "b");
  r = LocateKey(text, u'\b', m, "NAME");
  EXPECT_EQ(text, "");
  EXPECT_EQ(r.row, 0);
  EXPECT_FALSE(ApplySearchKey(text, u'\b'));
  EXPECT_FALSE(ApplySearchKey(text, u'a', false));
}

// An editable text column's editor takes no more than the column holds: the limit is the stored
// column's length, given by the table's lengths unless the list set one itself.
TEST(DataGrid, AnEditableTextColumnsEditorTakesNoMoreThanItsColumnHolds) {
  DataGrid grid;
  QVector<GridColumn> columns = Columns();
  columns[0].editable = true;
  GridColumn flagText{"flag", "Jel szöveg", 40};
  flagText.editable = true;
  flagText.maxLength = 3;
  columns.append(flagText);
  grid.Model()->SetColumns(columns);
  grid.Model()->LimitLengths({{"name", 5}, {"flag", 20}});
  grid.Model()->SetRows({Row("Anna", 10, "I")});
  const struct {
    int column;
    int limit;
  } cases[] = {{0, 5}, {3, 3}};
  for (const auto& c : cases) {
    QWidget parent;
    std::unique_ptr<QWidget> editor(
        grid.itemDelegate()->createEditor(&parent, QStyleOptionViewItem(), grid.Model()->index(0, c.column)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr) << c.column;
    line->setText(QString(30, QChar(u'x')));
    EXPECT_EQ(line->text().size(), c.limit) << c.column;
  }
  const auto captions = grid.Model()->Captions();
  ASSERT_EQ(captions.size(), 4);
  EXPECT_EQ(captions[0], (std::pair<QString, QString>{"name", "Név"}));
}

// A pick list opens on the cell's own item, with the keyboard: the arrow keys step from it to its
// neighbours, the list F4 opens highlights it, and Enter keeps it. A text the list does not hold,
// the start of an item too, is kept as it is, and the arrows start from no item. The editor is
// then left by a click on another row, which hands over its text as it stands.
TEST(DataGrid, APickListOpensOnTheCellsItem) {
  using testsupport::OpenBy;
  const QStringList forms{"tabletta", "filmtabl.", QString::fromUtf8("kúp")};
  const struct {
    const char* held;
    OpenBy by;
    Qt::Key key;
    const char* stored;
    int listed = -1;  // after F4: the row the list highlights, -1 for none
  } cases[] = {
      {"filmtabl.", OpenBy::F2, Qt::Key_Up, "tabletta"},
      {"filmtabl.", OpenBy::DoubleClick, Qt::Key_Down, "kúp"},
      {"kúp", OpenBy::F2, Qt::Key_Down, "kúp"},  // the last item stays
      {"kúp 10", OpenBy::F2, Qt::Key_Down, "tabletta"},
      {"kú", OpenBy::F2, Qt::Key_Down, "tabletta"},  // the start of an item is no item
      {"filmtabl.", OpenBy::F2, Qt::Key_F4, "filmtabl.", 1},
      {"kúp 10", OpenBy::DoubleClick, Qt::Key_F4, "kúp 10", -1},
      // Opened with the text selected, as typing over it replaces it.
      {"filmtabl.", OpenBy::SecondClick, Qt::Key_Return, "filmtabl."},
      {"kúp 10", OpenBy::SecondClick, Qt::Key_Return, "kúp 10"},
      {"kú", OpenBy::SecondClick, Qt::Key_Return, "kú"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.held) + ", " + testsupport::OpenByName(c.by) + ", " +
                 QKeySequence(c.key).toString().toStdString());
    DataGrid grid;
    GridColumn form{"name", "Forma", 120};
    form.editable = true;
    grid.Model()->SetColumns({form});
    grid.Model()->SetRows({Row("Ramix", 0, ""), Row(QString::fromUtf8(c.held), 0, "")});
    grid.setItemDelegate(new PickListDelegate([](int) { return 20; }, [&forms](const QModelIndex&) { return forms; }, &grid));
    grid.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::SelectedClicked);
    ASSERT_TRUE(testsupport::ShowActive(&grid));
    auto* list = qobject_cast<QComboBox*>(testsupport::TypeIntoOpenCell(&grid, grid.Model()->index(1, 0), c.by, {}));
    ASSERT_NE(list, nullptr) << "the cell opens its pick list";
    EXPECT_EQ(list->currentText().toStdString(), c.held);
    QTest::keyClick(list, c.key);
    if (c.key == Qt::Key_F4) {
      ASSERT_TRUE(testsupport::ProcessUntil([list] { return list->view()->isVisible(); }));
      const QModelIndexList highlighted = list->view()->selectionModel()->selectedRows();
      EXPECT_EQ(highlighted.size() == 1 ? highlighted.front().row() : -1, c.listed);
      QTest::keyClick(list->view(), Qt::Key_Escape);
      ASSERT_TRUE(testsupport::ProcessUntil([list] { return !list->view()->isVisible(); }));
    }
    testsupport::ProcessPosted();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.Model()->index(0, 0)).center());
    testsupport::ProcessPosted();
    EXPECT_EQ(grid.Model()->Value(1, "NAME").toString().toStdString(), c.stored);
  }
}

TEST(DataGrid, AnElidingColumnShowsOneLineAndItsWholeTextInTheTooltip) {
  DataGrid grid;
  GridColumn name{"name", "Név", 120};
  name.elide = true;
  grid.Model()->SetColumns({name, {"price", "Ár", 60}});
  grid.ApplyColumnWidths();
  grid.Model()->SetRows({Row("Szentgyörgyi-Nagy Bertalan Ödön", 30, "I"), Row("", 5, "N")});
  const GridModel& m = *grid.Model();
  EXPECT_EQ(m.data(m.index(0, 0), Qt::ToolTipRole).toString(), QString::fromUtf8("Szentgyörgyi-Nagy Bertalan Ödön"));
  EXPECT_FALSE(m.data(m.index(1, 0), Qt::ToolTipRole).isValid());  // nothing to read
  EXPECT_FALSE(m.data(m.index(0, 1), Qt::ToolTipRole).isValid());  // a column shown whole
  EXPECT_FALSE(grid.wordWrap());
  EXPECT_NE(grid.textElideMode(), Qt::ElideNone);

  DataGrid whole;  // a grid without one keeps wrapping its texts
  whole.Model()->SetColumns(Columns());
  whole.ApplyColumnWidths();
  EXPECT_TRUE(whole.wordWrap());
}

TEST(DataGrid, RowsTheListMarksUncheckableShowNoCheckBoxAndRefuseATick) {
  GridModel m;
  m.SetColumns(Columns());
  m.SetRows({Row("Kémia", 0, "N"), Row("Kálium", 2, "N")});
  m.checkable = [&](int row) { return m.Value(row, "PRICE").toInt() != 0; };
  EXPECT_FALSE(m.flags(m.index(0, 2)) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(m.data(m.index(0, 2), Qt::CheckStateRole).isValid());
  EXPECT_FALSE(m.setData(m.index(0, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(m.Value(0, "FLAG").toString(), "N");
  EXPECT_TRUE(m.flags(m.index(1, 2)) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(m.setData(m.index(1, 2), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(m.data(m.index(1, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(DataGrid, CellStylerSeesTheFocusedCell) {
  DataGrid grid;
  grid.Model()->SetColumns(Columns());
  grid.Model()->SetRows({Row("a", 1, "I"), Row("b", 2, "N")});
  grid.Model()->SetCellStyler([](const QSqlRecord& r, int column, bool focused) {
    CellStyle s;
    if (focused) s.background = Qt::blue;
    if (column == 1 && r.value("PRICE").toInt() > 1) s.foreground = Qt::red;
    return s;
  });
  grid.SetCurrentRow(1);
  GridModel* m = grid.Model();
  EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
  EXPECT_EQ(m->data(m->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST(DataGrid, PagedRowsAreReadOnDemandInGrowingPages) {
  QVector<QSqlRecord> source;
  for (int i = 0; i < 1000; ++i) source << Row(QString::number(i), i, "N");
  QVector<QPair<int, int>> reads;
  GridModel m;
  m.SetColumns(Columns());
  m.SetPagedSource(
      [&](int offset, int rows) {
        reads << qMakePair(offset, rows);
        return source.mid(offset, rows);
      },
      100);
  EXPECT_EQ(m.RowCount(), 100);
  EXPECT_TRUE(m.canFetchMore());
  EXPECT_EQ(m.FindFetching("NAME", "650"), 650);
  m.FetchAll();
  EXPECT_EQ(m.RowCount(), 1000);
  EXPECT_FALSE(m.canFetchMore());
  EXPECT_EQ(m.FindFetching("NAME", "nincs"), -1);
  // 100, 100, 200, 400, then the rest.
  const QVector<QPair<int, int>> expected{{0, 100}, {100, 100}, {200, 200}, {400, 400}, {800, 800}};
  EXPECT_EQ(reads, expected);
}

TEST(DataGrid, LayoutIsKeptPerSectionAndAnOtherColumnSetIsIgnored) {
  QTemporaryDir dir;
  SetGridLayoutFile(dir.filePath("grids.ini"));
  {
    DataGrid grid;
    grid.Model()->SetColumns(Columns());
    grid.setColumnWidth(0, 211);
    grid.horizontalHeader()->moveSection(2, 0);
    grid.SaveLayout("Lista");
  }
  DataGrid again;
  again.Model()->SetColumns(Columns());
  again.RestoreLayout("Lista");
  EXPECT_EQ(again.columnWidth(0), 211);
  EXPECT_EQ(again.horizontalHeader()->visualIndex(2), 0);
  DataGrid other;
  other.Model()->SetColumns(Columns().mid(0, 2));
  other.ApplyColumnWidths();
  other.RestoreLayout("Lista");
  EXPECT_EQ(other.columnWidth(0), 120);
  SetGridLayoutFile({});
}

}  // namespace datagrid_test
