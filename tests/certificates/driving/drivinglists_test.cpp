// The two practice-wide lists: expiring and expired licences with their colours, and every
// examination done with the patient's age today.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "certificates/driving/boatsign.h"
#include "certificates/driving/drivingfixture.h"
#include "certificates/driving/drivinglists.h"
#include "certificates/driving/drivingstore.h"
#include "certificates/driving/elvegzettjogsikdlg.h"
#include "certificates/driving/lejartjogsidlg.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"

using drivinglists::Expiry;
using testsupport::Child;
using testsupport::S;

namespace drivingtest {
namespace {

// Adds ways to read a list form's grid: a cell by field name, a cell as painted, and the model
// behind a named table view.
class DrivingListsTest : public DrivingFixture {
 protected:
  // A cell's text as the grid shows it.
  static QString Shown(const platform::ui::GridModel* m, int row, const char* field) {
    // Finds the column by field name regardless of case and takes the first match; an unknown
    // field fails the test without stopping it and yields an empty string.
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->Columns()[c].field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
        return m->index(row, c).data(Qt::DisplayRole).toString();
    ADD_FAILURE() << "no column " << field;
    return {};
  }
  // A cell as the grid's own delegate paints it on white, neither selected nor focused.
  static QImage Painted(const platform::ui::DataGrid* grid, int row, int column) {
    QStyleOptionViewItem option;
    option.initFrom(grid);
    // Without focus and selection the delegate paints no highlight, so the result can be compared
    // pixel for pixel with plain white images.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    option.rect = QRect(0, 0, grid->columnWidth(column), grid->rowHeight(row));
    option.widget = grid;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QModelIndex index = grid->model()->index(row, column);
    grid->itemDelegateForIndex(index)->paint(&painter, option, index);
    return image;
  }
  static platform::ui::GridModel* Model(QWidget& form, const char* grid) {
    // The cast yields null when the view's model is not a GridModel, which is why callers assert
    // on it.
    return dynamic_cast<platform::ui::GridModel*>(Child<QTableView>(form, grid)->model());
  }
};

TEST(DrivingExpiry, YellowWithin30DaysRedOncePassed) {
  // Today and 29 days ahead are expiring while 30 days ahead is not, so the yellow window is days
  // 0 to 29; yesterday is expired, and a missing date is neither and gets no colour.
  const QDate today(2026, 5, 7);
  EXPECT_EQ(drivinglists::ExpiryOf(today, today), Expiry::Expiring);
  EXPECT_EQ(drivinglists::ExpiryOf(today.addDays(29), today), Expiry::Expiring);
  EXPECT_EQ(drivinglists::ExpiryOf(today.addDays(30), today), Expiry::None);
  EXPECT_EQ(drivinglists::ExpiryOf(today.addDays(-1), today), Expiry::Expired);
  EXPECT_EQ(drivinglists::ExpiryOf(QDate(), today), Expiry::None);
  EXPECT_EQ(drivinglists::ExpiryColour(Expiry::Expiring), QColor(Qt::yellow));
  EXPECT_EQ(drivinglists::ExpiryColour(Expiry::Expired), QColor(Qt::red));
  EXPECT_FALSE(drivinglists::ExpiryColour(Expiry::None).isValid());
}

TEST_F(DrivingListsTest, ExpiringLicencesOfRegisteredPatientsColouredInTheValidityColumn) {
  const QDate today = QDate::currentDate();
  // Of these eight only A (0 days), B (29), D (-400) and H (5 days, empty AMB) are listed: C is
  // outside the window, E has no date, F has left and G is marked "A".
  AddPerson({.nev = "A ma", .jogsierv = today});
  AddPerson({.nev = "B huszonkilenc", .jogsierv = today.addDays(29)});
  AddPerson({.nev = "C harminc", .jogsierv = today.addDays(30)});
  AddPerson({.nev = "D lejart", .jogsierv = today.addDays(-400)});
  AddPerson({.nev = "E nincs"});
  AddPerson({.nev = "F tavozott", .tavozott = true, .jogsierv = today.addDays(-1)});
  AddPerson({.nev = "G ambulans", .amb = "A", .jogsierv = today.addDays(-1)});
  AddPerson({.nev = "H ures amb", .amb = "", .jogsierv = today.addDays(5)});

  TLejartJogsiDlg d;
  d.FormShow();
  platform::ui::GridModel* m = Model(d, "SMDBGrid1");
  ASSERT_NE(m, nullptr);
  QStringList names;
  for (int row = 0; row < m->RowCount(); ++row) names << m->Value(row, "NEV").toString();
  EXPECT_EQ(names, QStringList({"A ma", "B huszonkilenc", "D lejart", "H ures amb"}));
  const QColor expected[] = {Qt::yellow, Qt::yellow, Qt::red, Qt::yellow};
  for (int row = 0; row < m->RowCount(); ++row) {
    // Only column 4, whose header is checked below, carries the colour; the name column has no
    // background.
    EXPECT_EQ(m->data(m->index(row, 4), Qt::BackgroundRole).value<QColor>(), expected[row]) << row;
    EXPECT_FALSE(m->data(m->index(row, 0), Qt::BackgroundRole).isValid()) << row;
  }
  EXPECT_EQ(m->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), S("Érvényesség"));
}

TEST_F(DrivingListsTest, ExaminationsDoneOneLineEachByDateWithTheAgeToday) {
  const QDate today = QDate::currentDate();
  // One day short of forty years shows 39, so the age is cut down, not rounded; the patient with
  // no examination gives no row.
  const int forty = AddPerson({.nev = "Negyven", .szuldatum = today.addYears(-40)});
  const int almost = AddPerson({.nev = "Majdnem", .szuldatum = today.addYears(-40).addDays(1)});
  AddPerson({.nev = "Nincs vizsgalata"});
  auto store = [](int id, drivingrules::ExamKind kind, const QDate& day) {
    drivingstore::Examination e;
    e.betegID = id;
    e.kind = kind;
    e.datum = day;
    e.kovvizsg = day.addYears(2);
    Store(e);
  };
  store(forty, drivingrules::ExamKind::Licence, QDate(2020, 5, 1));
  store(almost, drivingrules::ExamKind::Licence, QDate(2021, 1, 1));
  store(forty, drivingrules::ExamKind::Boat, QDate(2022, 7, 1));

  TElvegzettJogsikDlg d;
  d.FormShow();
  auto* grid = dynamic_cast<platform::ui::DataGrid*>(Child<QTableView>(d, "JogsikGrid"));
  ASSERT_NE(grid, nullptr);
  platform::ui::GridModel* m = grid->Model();
  // One row per examination, in date order here: the first patient's licence in 2020, the other
  // licence in 2021, then the first patient's boat examination in 2022, on which the grid ends up
  // current.
  ASSERT_EQ(m->RowCount(), 3);
  EXPECT_EQ(m->Value(0, "nev").toString(), "Negyven");
  EXPECT_EQ(m->Value(0, "kor").toInt(), 40);
  EXPECT_EQ(m->Value(1, "nev").toString(), "Majdnem");
  EXPECT_EQ(m->Value(1, "kor").toInt(), 39);
  EXPECT_EQ(m->Value(2, "datum").toDate(), QDate(2022, 7, 1));
  EXPECT_FALSE(boatsign::IsBoatRow(*grid, 0));
  EXPECT_TRUE(boatsign::IsBoatRow(*grid, 2));
  EXPECT_EQ(grid->CurrentRow(), 2);
  // Dates are shown as year.month.day with zero padding.
  EXPECT_EQ(Shown(m, 2, "datum"), "2022.07.01");

  // The boat column shows the picture for a boat examination and nothing else, no "0" or "1".
  int boat = -1;
  // The boat column is the one whose delegate is a BoatSignDelegate; if several were, the last
  // would win.
  for (int c = 0; c < m->columnCount(); ++c)
    if (dynamic_cast<boatsign::BoatSignDelegate*>(grid->itemDelegateForColumn(c))) boat = c;
  ASSERT_GE(boat, 0);
  QImage blank(Painted(grid, 0, boat).size(), QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::white);
  QImage picture = blank;
  // The expected cell is the boat picture drawn 2 pixels in from the left on white; the licence
  // row must paint nothing at all.
  QPainter(&picture).drawImage(QPoint(2, 0), boatsign::BoatPicture());
  EXPECT_TRUE(Painted(grid, 0, boat) == blank);
  EXPECT_TRUE(Painted(grid, 2, boat) == picture);
}

}  // namespace
}  // namespace drivingtest
