// The free-vaccination lists window: what each product shows on which page, each button's
// printout or CSV file with its message, an empty period, and the menu item that asks the
// period first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "core/mainwindow/mainmenu.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "platform/codepage.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "vaccination/usage/freevaccfixture.h"
#include "vaccination/usage/influlistdlg.h"
#include "vaccination/usage/usageservices.h"

namespace influlisttest {

using freevacctest::kFrom;
using freevacctest::kTo;
using testsupport::Child;
using testsupport::S;

// Fixture on top of FreeVaccinations: each test starts with three patients and six free doses
// inside the kFrom..kTo period, and with the list printer and operator address set for the
// printouts.
class InflulistDlgTest : public freevacctest::FreeVaccinations {
 protected:
  void SetUp() override {
    FreeVaccinations::SetUp();
    // The print test expects printerIndex 1 on every captured job, so the list printer index has
    // to be set here.
    merkunit::ListPrinterIndex = 1;
    // The age-group summary printout shows this address after "Oltóorvos telephelye, címe:".
    merkunit::OperatorAddress = S("Pécs, Fő utca 1.");
    const int kis = Patient("Kis Anna", QDate(1950, 3, 2));
    const int nagy = Patient("Nagy Béla", QDate(1980, 7, 9));
    const int baba = Patient("Baba Bence", QDate(2025, 1, 1));
    // Nagy Béla's dose is added before Kis Anna's but lands five days later, so the list shows it
    // second: rows come out in date order, not in insert order.
    Dose(nagy, kFrom.addDays(5), "3Fluart", "9010", true, "F2");
    // "3FLUART" and "3Fluart" differ only in case, yet both doses show on the first product's
    // list.
    Dose(kis, kFrom, "3FLUART", "902", true, "F1");
    Dose(kis, kFrom.addDays(2), "Fluval AB", "903", true, "A1");
    // Baba Bence gets two Vaxigrip Junior doses, 29 days apart and both inside the period, so that
    // list repeats his name and the dose summary counts 2.
    Dose(baba, kFrom.addDays(1), "Vaxigrip Junior", "904", true, "V1");
    Dose(baba, kFrom.addDays(29), "Vaxigrip Junior", "904", true, "V2");
    // The Prevenar dose has an empty fourth argument and is still listed under radio 4.
    Dose(kis, kFrom.addDays(3), "Prevenar 13", "", true, "P1");
  }
  // The grid's rows, its columns' values joined by "|".
  static QStringList GridRows(const TInflulistDlg& d, const char* grid) {
    // Reads the model, not the painted cells, and turns each column's field value into a string,
    // so empty cells leave adjacent separators, as in "Krónikus beteg|1||||1".
    const platform::ui::GridModel* m = Child<platform::ui::DataGrid>(d, QString::fromLatin1(grid))->Model();
    QStringList out;
    for (int r = 0; r < m->RowCount(); ++r) {
      QStringList cells;
      for (const auto& c : m->Columns()) cells << m->Value(r, c.field).toString();
      out << cells.join(u'|');
    }
    return out;
  }
  // A page counts as shown when the tab holding that page widget is visible, whether or not it is
  // the current one.
  static bool PageShown(const TInflulistDlg& d, const char* page) {
    auto* tabs = Child<QTabWidget>(d, "PageControl1");
    return tabs->isTabVisible(tabs->indexOf(Child<QWidget>(d, QString::fromLatin1(page))));
  }
  static void Choose(const TInflulistDlg& d, int item) {
    // click() sends the same signals as a user's click, so the dialog refilters its grids and
    // shows or hides pages just as it would on screen.
    Child<QRadioButton>(d, QStringLiteral("FluRadio%1").arg(item))->click();
  }
  static QStringList Texts(const platform::report::PreparedReport& report) {
    QStringList texts;
    // Only the first page's text items are collected, which is enough for these short reports.
    for (const auto& item : report.pages.at(0).items) texts << item.text;
    return texts;
  }
  // Records every message box shown and fakes the Ctrl key state that the print buttons read.
  testsupport::MessageScript messages_;
};

TEST_F(InflulistDlgTest, EachProductShowsItsListAndOnlyTheSummaryPageItHas) {
  TInflulistDlg d(kFrom, kTo);
  d.FormShow();
  // The period appears after five blanks, in yyyy.MM.dd form.
  EXPECT_EQ(d.windowTitle(), S("Ingyenes oltások     2026.10.01-2026.10.31"));
  EXPECT_TRUE(Child<QRadioButton>(d, "FluRadio0")->isChecked());
  auto* tabs = Child<QTabWidget>(d, "PageControl1");
  EXPECT_EQ(tabs->currentWidget(), Child<QWidget>(d, "ListaLap"));
  // Columns are date, name, birth date and TAJ; both rows are product 0's doses.
  EXPECT_EQ(GridRows(d, "SMDBGrid1"), QStringList({S("2026.10.01|Kis Anna|1950.03.02|123-456-789"),
                                                   S("2026.10.06|Nagy Béla|1980.07.09|123-456-789")}));
  // Each of the two product-0 doses is counted in one group, and the last column is the row total,
  // so the total row has 1 + 1 = 2.
  EXPECT_EQ(GridRows(d, "OsszABgrid"),
            QStringList({S("Krónikus beteg|1||||1"), S("Idős személy|||1||1"), S("Összesen|||||2")}));
  // Only the total row is silver.
  const platform::ui::GridModel* ab = Child<platform::ui::DataGrid>(d, "OsszABgrid")->Model();
  // Row 2 is the total row; row 0 keeps an invalid colour, meaning no background of its own.
  EXPECT_EQ(ab->Style(2, 0).background, QColor(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(ab->Style(0, 0).background.isValid());

  // One radio choice: the names expected in the list, in order, and whether the age-group page and
  // the dose summary page are visible.
  struct Case {
    int item;
    QStringList names;
    bool ageGroups, doses;
  };
  const std::vector<Case> cases{
      {1, {S("Kis Anna")}, true, false},
      {3, {S("Baba Bence"), S("Baba Bence")}, false, true},
      {2, {}, false, false},
      {4, {S("Kis Anna")}, false, false},
  };
  // Starting on the age-group page lets the loop check what happens when the current page is
  // hidden.
  tabs->setCurrentWidget(Child<QWidget>(d, "OsszABLap"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Choose(d, c.item);
    QStringList names;
    // Section 1 of a row is the name column.
    for (const QString& row : GridRows(d, "SMDBGrid1")) names << row.section(u'|', 1, 1);
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(PageShown(d, "ListaLap"));
    EXPECT_EQ(PageShown(d, "OsszABLap"), c.ageGroups);
    EXPECT_EQ(PageShown(d, "VaxiOsszLap"), c.doses);
    // Whatever is hidden, the current tab must stay a visible one.
    EXPECT_TRUE(tabs->isTabVisible(tabs->currentIndex()));
  }
  EXPECT_EQ(tabs->currentWidget(), Child<QWidget>(d, "ListaLap"));  // the hidden summary page was left
  Choose(d, 1);
  // Radio 1's age-group table has its own rows: its single dose falls in "Terhes", while "Krónikus
  // beteg" shows a zero total.
  EXPECT_EQ(GridRows(d, "OsszABgrid"), QStringList({S("Krónikus beteg|||||0"), S("Terhes|1||||1"), S("Összesen|||||1")}));
  Choose(d, 3);
  // Both of Baba Bence's doses count under "Koraszülött", one in each dose column, giving a row
  // total of 2.
  EXPECT_EQ(GridRows(d, "SMDBGrid2"), QStringList({S("Koraszülött|1|1|2"), S("Krónikus beteg gyermek|||0"),
                                                   S("Összesen|||2")}));
}

TEST_F(InflulistDlgTest, ListAndSummariesPrintOnTheListPrinterWithTheDialogOnlyForTheListWithCtrl) {
  testsupport::ReportCapture capture;
  TInflulistDlg d(kFrom, kTo);
  d.FormShow();
  // With Ctrl held, only the list's print button opens the printer dialog.
  messages_.SetCtrlHeld(true);
  ASSERT_TRUE(d.PrintBtnClick());
  EXPECT_EQ(capture.DialogsShown(), 1);
  ASSERT_TRUE(d.OsszPrintBtnClick());
  EXPECT_EQ(capture.DialogsShown(), 1);  // the summaries never ask
  Choose(d, 3);
  // The dose summary exists only for radio 3, so it is chosen first.
  ASSERT_TRUE(d.VaxiOsszPrintBtnClick());
  messages_.SetCtrlHeld(false);
  ASSERT_TRUE(d.XlsBtnClick());
  ASSERT_TRUE(d.PrintBtnClick());  // the export's missing title is back
  // Ctrl is released before the last list print, so the dialog count stays at one.
  EXPECT_EQ(capture.DialogsShown(), 1);
  // The export makes no print job, so there are four jobs in order: list, age groups, doses, and
  // the list again.
  ASSERT_EQ(capture.Jobs().size(), 4u);
  for (const auto& job : capture.Jobs()) EXPECT_EQ(job.job.printerIndex, 1);

  const QStringList list = Texts(capture.Jobs()[0].report);
  EXPECT_TRUE(list.contains(S("Ingyenes 3Fluart oltások")));
  EXPECT_TRUE(list.contains(S("2026.10.01-2026.10.31")));
  EXPECT_TRUE(list.contains(S("Nagy Béla")));
  const QStringList ages = Texts(capture.Jobs()[1].report);
  EXPECT_TRUE(ages.contains(S("Idős személy")));
  // The doctor's name comes from CurrentDoctorName in the base fixture.
  EXPECT_TRUE(ages.contains(S("Oltóorvos neve: Dr. Oltó Olga")));
  EXPECT_TRUE(ages.contains(S("Oltóorvos telephelye, címe: Pécs, Fő utca 1.")));
  const QStringList doses = Texts(capture.Jobs()[2].report);
  EXPECT_TRUE(doses.contains(S("Koraszülött")));
  EXPECT_TRUE(doses.contains(S("Elszámolási időszak: 2026.10.01-2026.10.31")));
  const QStringList again = Texts(capture.Jobs()[3].report);
  // Radio 3 is still chosen, so the last list is for Vaxigrip Junior and holds both of its doses.
  EXPECT_TRUE(again.contains(S("Ingyenes Vaxigrip Junior oltások")));
  EXPECT_EQ(again.filter(S("Baba Bence")).size(), 2);
}

TEST_F(InflulistDlgTest, ExcelExportWritesTheProductsFileAndSaysWhere) {
  TInflulistDlg d(kFrom, kTo);
  d.FormShow();
  Choose(d, 1);
  ASSERT_TRUE(d.XlsBtnClick());
  // Each product writes to its own file name under jelentes in the temporary program folder.
  const QString path = programDir_->File(QStringLiteral("jelentes/influenza.csv"));
  // The message puts a "\r" before the path and shows the path with native separators.
  EXPECT_EQ(messages_.Last().text, S("A fájl elkészült, megtalálja itt:\r") + QDir::toNativeSeparators(path));
  EXPECT_EQ(messages_.Last().caption, S("Excel export kész"));
  Choose(d, 0);  // the other influenza product overwrites the same file
  ASSERT_TRUE(d.XlsBtnClick());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is CP1250 text with ";" fields and CRLF line ends: a header row, then one row per
  // dose, with the patient's address and the dose's last Dose argument in the final column.
  EXPECT_EQ(file.readAll(), platform::ToCp1250(S("Dátum;Név;Szül.;TAJ;Lakcím;Gyárt. szám\r\n"
                                                 "2026.10.01;Kis Anna;1950.03.02;123-456-789;Pécs, Rákóczi út 5.;F1\r\n"
                                                 "2026.10.06;Nagy Béla;1980.07.09;123-456-789;Pécs, Rákóczi út 5.;F2\r\n")));
  // Exactly one message per export: overwriting the file raises no question.
  EXPECT_EQ(messages_.Messages().size(), 2u);
}

TEST_F(InflulistDlgTest, AFileThatCannotBeWrittenIsSaidAsAnError) {
  // With a folder at the file's path, opening the CSV for writing fails.
  ASSERT_TRUE(QDir().mkpath(programDir_->File(QStringLiteral("jelentes/prevenar.csv"))));  // a folder in its way
  TInflulistDlg d(kFrom, kTo);
  d.FormShow();
  Choose(d, 4);
  // A failed write makes the click return false.
  EXPECT_FALSE(d.XlsBtnClick());
  EXPECT_EQ(messages_.Last().text, S("A fájlt nem sikerült létrehozni:\r") +
                                       QDir::toNativeSeparators(programDir_->File(QStringLiteral("jelentes/prevenar.csv"))));
  EXPECT_EQ(messages_.Last().caption, S("Hiba!"));
}

TEST_F(InflulistDlgTest, AnEmptyPeriodShowsNoRowsZeroTotalsAndExportsNoFile) {
  // No seeded dose falls in January 2027.
  const QDate from(2027, 1, 1), to(2027, 1, 31);
  testsupport::ReportCapture capture;
  TInflulistDlg d(from, to);
  d.FormShow();
  EXPECT_TRUE(GridRows(d, "SMDBGrid1").isEmpty());
  EXPECT_EQ(GridRows(d, "OsszABgrid"),
            QStringList({S("Krónikus beteg|||||0"), S("Idős személy|||||0"), S("Összesen|||||0")}));
  Choose(d, 3);
  EXPECT_EQ(GridRows(d, "SMDBGrid2"),
            QStringList({S("Koraszülött|||0"), S("Krónikus beteg gyermek|||0"), S("Összesen|||0")}));
  // The dose summary still prints when it holds no doses, and it carries the period.
  ASSERT_TRUE(d.VaxiOsszPrintBtnClick());
  EXPECT_TRUE(Texts(capture.LastJob().report).contains(S("Elszámolási időszak: 2027.01.01-2027.01.31")));
  // An empty list is refused before any file is opened, so no file appears and a message says why.
  EXPECT_FALSE(d.XlsBtnClick());
  EXPECT_FALSE(QFileInfo::exists(programDir_->File(QStringLiteral("jelentes/vaxigrip.csv"))));
  EXPECT_EQ(messages_.Last().text, S("A lista üres, nincs mit exportálni; fájl nem készült."));
}

TEST_F(InflulistDlgTest, TheMenuItemAsksThePeriodAndOpensTheListsForIt) {
  // The handler registry is cleared and only the usage services are registered, so the menu item's
  // enabled state depends on them alone.
  services::Handlers().clear();
  RegisterUsageServices();
  QMainWindow window;
  TMainMenu menu(&window);
  menu.RefreshEnabled();
  EXPECT_TRUE(menu.Item(servicekeys::menu::IngyenfluMenu)->isEnabled());
  // Replaces the period prompt with a fixed kFrom..kTo answer, so no picker appears.
  mainmenu::PeriodChooser = [] { return std::optional<pickers::Period>(pickers::Period{kFrom, kTo}); };
  QString title;
  int rows = -1;
  // The zero timer fires once an event loop runs, which the test expects to be while the dialog
  // opened by the click is showing; reject() then closes the dialog so Click can return.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(InflulistDlg, nullptr);
    title = InflulistDlg->windowTitle();
    rows = Child<platform::ui::DataGrid>(InflulistDlg, "SMDBGrid1")->Model()->RowCount();
    InflulistDlg->reject();
  });
  menu.Click(servicekeys::menu::IngyenfluMenu);
  // Restores the globals so later tests see neither the stub nor these handlers.
  mainmenu::PeriodChooser = nullptr;
  services::Handlers().clear();
  EXPECT_EQ(title, S("Ingyenes oltások     2026.10.01-2026.10.31"));
  EXPECT_EQ(rows, 2);
  // The global dialog pointer is cleared again once the dialog has closed.
  EXPECT_EQ(InflulistDlg, nullptr);
}

}  // namespace influlisttest
