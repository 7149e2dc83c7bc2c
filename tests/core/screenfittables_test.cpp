// The screen-fit check on tables: a column title or a cell text the view would draw cut
// ("J0…", "Szül.dát…", "08:0") fails and names the grid; a table sized by Qt's own
// resize-to-contents passes, one pixel less fails.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "support/screenfit.h"
#include "support/text.h"

namespace {

using testsupport::S;

struct Grid {
  QWidget form;
  QStandardItemModel model;
  QTableView* table;

  explicit Grid(const QStringList& titles) : model(0, int(titles.size())) {
    form.setObjectName(QStringLiteral("ListDlg"));
    model.setHorizontalHeaderLabels(titles);
    table = new QTableView(&form);
    table->setObjectName(QStringLiteral("ListGrid"));
    table->setModel(&model);
    table->verticalHeader()->hide();
    table->setWordWrap(false);  // one line a row unless a test wraps
    // Qt's resize-to-contents gives a short column no less than this.
    table->horizontalHeader()->setMinimumSectionSize(1);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(table);
    form.resize(900, 300);
    form.show();  // sizes to contents against the polished fonts
  }
  void Row(const QStringList& texts) {
    QList<QStandardItem*> items;
    for (const QString& t : texts) items << new QStandardItem(t);
    model.appendRow(items);
  }
  QStringList Problems() {
    return testsupport::CheckFitsScreen(&form, {1280, 1024});
  }
};

// Columns Qt sized to their contents are whole; one pixel less cuts the title or the text.
TEST(ScreenFitTables, WholeAtTheContentsWidthCutOnePixelLess) {
  struct Case {
    const char* title;
    const char* text;
    const char* cut;  // what the message quotes
  };
  const Case cases[] = {
      {"BNO", "J0690", "\"J0690\""},                       // a code wider than its title
      {"Születési dátum", "1958.03.14", "title"},            // a title wider than its texts
      {"Diagnózis", "Heveny felső légúti fertőzés", "\"Heveny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Grid g({S("Név"), S(c.title)});
    g.Row({S("Kovács János"), S(c.text)});
    g.table->resizeColumnsToContents();
    EXPECT_EQ(g.Problems(), QStringList());
    g.table->setColumnWidth(1, g.table->columnWidth(1) - 1);
    const QStringList problems = g.Problems();
    ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(S("QTableView ListGrid column \"") + S(c.title))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(S(c.cut))) << problems[0].toStdString();
  }
}

// A check box or an icon takes room from the text beside it.
TEST(ScreenFitTables, ACheckBoxTakesRoomFromItsText) {
  Grid g({S("Kód")});
  g.Row({S("I10H0")});
  g.table->resizeColumnsToContents();
  const int plain = g.table->columnWidth(0);
  g.model.item(0, 0)->setCheckable(true);
  g.model.item(0, 0)->setCheckState(Qt::Checked);
  g.table->setColumnWidth(0, plain);
  const QStringList problems = g.Problems();
  ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems[0].contains(S("\"I10H0\"")));
  g.table->resizeColumnsToContents();
  EXPECT_EQ(g.Problems(), QStringList());
}

// A heading joined across the columns has their room; alone in its first column it is cut.
TEST(ScreenFitTables, AJoinedCellHasTheJoinedRoom) {
  Grid g({S("Kérem"), S("Vizsgálat")});
  g.Row({S("Kémia-immunkémia"), QString()});
  g.table->setColumnWidth(0, 52);
  g.table->setColumnWidth(1, 400);
  EXPECT_TRUE(g.Problems().join(u'\n').contains(S("\"Kémia-immunkémia\""))) << g.Problems().join(u'\n').toStdString();
  g.table->setSpan(0, 0, 1, 2);
  EXPECT_EQ(g.Problems(), QStringList());
}

// Wrapped text is whole when the row is high enough for its lines; a code that would break
// inside itself is cut.
TEST(ScreenFitTables, WrappedTextNeedsTheRowsHeight) {
  Grid g({S("Panasz"), S("Kód")});
  g.table->setWordWrap(true);
  g.Row({S("Két napja lázas, torokfájás, köhögés"), S("J0690")});
  g.table->resizeColumnsToContents();
  g.table->setColumnWidth(0, g.table->columnWidth(0) / 2);
  g.table->setRowHeight(0, g.table->fontMetrics().height());
  QStringList problems = g.Problems();
  ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems[0].contains(S("\"Két napja")));
  g.table->setRowHeight(0, 4 * g.table->fontMetrics().height());
  EXPECT_EQ(g.Problems(), QStringList());
  g.table->setColumnWidth(1, g.table->columnWidth(1) / 2);
  EXPECT_TRUE(g.Problems().join(u'\n').contains(S("column \"Kód\": \"J0690\""))) << g.Problems().join(u'\n').toStdString();
}

// A list whose last column fills the view shows every column: one that starts beyond the
// view's edge fails, and so does a row title (a calendar's time) wider than the row header.
TEST(ScreenFitTables, AListShowsEveryColumnAndWholeRowTitles) {
  Grid g({S("Beteg neve"), S("Szül.dátum"), S("TAJ"), S("Lakcím")});
  g.table->horizontalHeader()->setStretchLastSection(true);
  g.Row({S("Kovács János"), S("1958.03.14"), S("052-601-811"), S("1118 Budapest, Bartók Béla út 12.")});
  g.table->setColumnWidth(0, 240);
  g.table->setColumnWidth(1, 100);
  g.table->setColumnWidth(2, 110);
  g.form.resize(340, 300);
  QStringList problems = g.Problems();
  ASSERT_FALSE(problems.isEmpty());
  EXPECT_TRUE(problems.join(u'\n').contains(S("column \"TAJ\": ends at"))) << problems.join(u'\n').toStdString();
  g.form.resize(900, 300);
  EXPECT_EQ(g.Problems(), QStringList());

  g.table->verticalHeader()->show();
  g.model.setVerticalHeaderLabels({S("08:00")});
  g.table->verticalHeader()->setFixedWidth(g.table->verticalHeader()->fontMetrics().horizontalAdvance(S("08:0")));
  problems = g.Problems();
  ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems[0].contains(S("row \"08:00\"")));
}

// A long name may be elided only by a view that elides it and with the whole name in the
// cell's tooltip; a name cut without it fails, and so does a short value cut whatever the
// tooltip ("I1…" reads as another code).
TEST(ScreenFitTables, OnlyFreeTextMayBeElidedWithItsWholeTooltip) {
  const QString name = S("Pajzsmirigy és vérkép, évente ismétlendő");
  struct Case {
    QString text;
    Qt::TextElideMode elide;
    QString tooltip;
    bool whole;
  };
  const Case cases[] = {
      {name, Qt::ElideRight, name, true},
      {name, Qt::ElideMiddle, name, true},
      {name, Qt::ElideNone, name, false},          // clipped, with no "…" to say so
      {name, Qt::ElideRight, QString(), false},
      {name, Qt::ElideRight, name.left(20), false},  // the tooltip does not hold it all
      // Short values, each with its whole tooltip.
      {S("I10H0"), Qt::ElideRight, S("I10H0"), false},
      {S("2024.03.05 10:00"), Qt::ElideRight, S("2024.03.05 10:00"), false},
      {S("123 456 788"), Qt::ElideRight, S("123 456 788"), false},
      {S("12 345 Ft"), Qt::ElideRight, S("12 345 Ft"), false},
      {S("9F3A6C21-7B4E-4D0A-A1C2-5E8F90B3D7E6"), Qt::ElideRight, S("9F3A6C21-7B4E-4D0A-A1C2-5E8F90B3D7E6"), false},
      {S("Kis Éva"), Qt::ElideRight, S("Kis Éva"), false},  // a few letters
      // A long name of one word is free text all the same.
      {S("Szentgyörgyvölgyi-Kisbalaskó"), Qt::ElideRight, S("Szentgyörgyvölgyi-Kisbalaskó"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " / " + c.tooltip.toStdString() + " elide " + std::to_string(int(c.elide)));
    Grid g({S("Sablon név")});
    g.Row({c.text});
    g.model.item(0, 0)->setToolTip(c.tooltip);
    g.table->setTextElideMode(c.elide);
    g.table->horizontalHeader()->hide();  // the title is measured elsewhere
    g.table->setColumnWidth(0, g.table->fontMetrics().horizontalAdvance(c.text) / 2);
    const QStringList problems = g.Problems();
    if (c.whole) {
      EXPECT_EQ(problems, QStringList());
    } else {
      ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
      EXPECT_TRUE(problems[0].contains(S("column \"Sablon név\": \"") + c.text + u'"')) << problems[0].toStdString();
    }
  }
}

// A grid without a name of its own is told by the named form around it.
TEST(ScreenFitTables, AnUnnamedGridIsToldByItsForm) {
  Grid g({S("Kód")});
  g.table->setObjectName(QString());
  g.Row({S("J0690")});
  g.table->setColumnWidth(0, 20);
  const QStringList problems = g.Problems();
  ASSERT_FALSE(problems.isEmpty());
  for (const QString& p : problems)
    EXPECT_TRUE(p.startsWith(S("QTableView ? in ListDlg column \"Kód\""))) << p.toStdString();
}

}  // namespace
