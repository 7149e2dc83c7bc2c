// The sick-pay log against a real database: the search by TAJ and the two orders, the status
// texts, deleting a case that was or was not reported, sending one again, and the certificate
// periods of a logged case.
#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "sickpay/forms/tphetekdlg.h"
#include "sickpay/log/sickpaylog.h"
#include "sickpay/log/tpnaplodlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace tpnaplodlg_test {

using namespace sickpaytest;
using platform::sql::Scalar;
using testsupport::Child;
using testsupport::S;

// Fixture for the log dialog, with helpers to read the table and to move around its grid.
class TpnaploDlgTest : public SickPayFixture {
 protected:
  // Returns the raw FLAG value so tests can compare its text.
  QVariant Flag(int id) {
    return Scalar(Db(), QStringLiteral("SELECT FLAG FROM tappenz WHERE ID=?"), {id});
  }
  int Cases() { return Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz")).toInt(); }
  // Lists the TPTAJ of each grid row in display order.
  static QStringList Shown(TTpnaploDlg& form) {
    auto* grid = Child<platform::ui::DataGrid>(form, QStringLiteral("TPgrid"));
    QStringList taj;
    for (int r = 0; r < grid->Model()->RowCount(); ++r) taj << grid->Model()->Value(r, QStringLiteral("TPTAJ")).toString();
    return taj;
  }
  // Makes the case with the given ID the grid's current row; the status bar and the delete and
  // resend buttons act on that row.
  static void Stand(TTpnaploDlg& form, int id) {
    auto* grid = Child<platform::ui::DataGrid>(form, QStringLiteral("TPgrid"));
    grid->SetCurrentRow(grid->Model()->Find(QStringLiteral("ID"), id));
  }
  static QString Status(TTpnaploDlg& form) { return Child<QStatusBar>(form, QStringLiteral("TPStatusBar"))->currentMessage(); }

  const QDate today_ = QDate::currentDate();
  testsupport::MessageScript messages_;
};

TEST_F(TpnaploDlgTest, TypingNarrowsTheLogByTajAndASortShowsItAllAgain) {
  const int p = AddPatient(Db());
  AddCase(Db(), p, {.ev = 2026, .tnaploszam = 3, .tvdatum = QDate(2026, 2, 1), .tptaj = QStringLiteral("123000007")});
  AddCase(Db(), p, {.ev = 2026, .tnaploszam = 1, .tvdatum = QDate(2026, 3, 1), .tptaj = QStringLiteral("121000004")});
  AddCase(Db(), p, {.ev = 2025, .tnaploszam = 9, .tvdatum = QDate(2025, 5, 1), .tptaj = QStringLiteral("211000006")});
  TTpnaploDlg form;
  form.FormShow();
  // The default order is by year, then log number: (2025, 9), (2026, 1), (2026, 3). The current
  // case is the last one.
  EXPECT_EQ(Shown(form), (QStringList{"211000006", "121000004", "123000007"}));
  EXPECT_EQ(form.CurrentCase().value(QStringLiteral("TPTAJ")).toString(), "123000007");  // the newest

  // Each typed character extends the search shown in Keresomezo and narrows the grid. "12" keeps
  // 121000004 and 123000007 and drops 211000006.
  form.TypeSearch(u'1');
  form.TypeSearch(u'2');
  EXPECT_EQ(Child<QLabel>(form, QStringLiteral("Keresomezo"))->text(), "12");
  EXPECT_EQ(Shown(form), (QStringList{"121000004", "123000007"}));
  // A typed wildcard is only a character.
  form.TypeSearch(u'%');
  EXPECT_TRUE(Shown(form).isEmpty());
  // Four backspaces remove the three typed characters and one more on an empty search, which must
  // leave all three rows shown.
  for (int i = 0; i < 4; ++i) form.TypeSearch(u'\b');
  EXPECT_EQ(Shown(form).size(), 3);

  // The search is left non-empty so the title click can be seen to clear it.
  form.TypeSearch(u'2');
  auto* grid = Child<platform::ui::DataGrid>(form, QStringLiteral("TPgrid"));
  // Column 5 is the "Tp. kezdet" title. Sorting by it orders the start dates 2025-05-01,
  // 2026-02-01, 2026-03-01.
  grid->setCurrentIndex(grid->model()->index(0, 5));
  form.TitleClick();
  EXPECT_EQ(form.SearchText(), "");
  EXPECT_EQ(Shown(form), (QStringList{"211000006", "123000007", "121000004"}));
  // The chosen title's text bold and blue, the other one's plain black, on the header's own fill.
  const QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  EXPECT_TRUE(m->headerData(5, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
  // BackgroundRole is unset for every column, so the header keeps its own fill.
  for (int c = 0; c < m->columnCount(); ++c) EXPECT_FALSE(m->headerData(c, Qt::Horizontal, Qt::BackgroundRole).isValid()) << c;
  // Each column told by its own title.
  QStringList titles;
  for (int c = 0; c < m->columnCount(); ++c) titles << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titles, QStringList({S("Napló"), S("Táppénzes"), "Tp. TAJ", "Beteg neve", "BNO", "Tp. kezdet", "Jelleg",
                                 "Felv. jel.", S("K. képes"), S("Mód"), S("Kiír. jel.")}));
}

TEST_F(TpnaploDlgTest, DeletingRemovesAnUnreportedCaseAndLeavesAReportedOneOwingItsDeletion) {
  const int p = AddPatient(Db());
  const int unreported = AddCase(Db(), p, {.tnaploszam = 1});
  struct Row {
    QString flag;
    int id = 0;
  };
  // Reported cases with flags "", "K" and "U": deleting each must mark it 't' whatever it owed
  // before.
  std::vector<Row> reported = {{QStringLiteral("")}, {QStringLiteral("K")}, {QStringLiteral("U")}};
  int n = 2;
  for (Row& r : reported) r.id = AddCase(Db(), p, {.tnaploszam = n++, .flag = r.flag, .fJelentve = true});

  TTpnaploDlg form;
  form.FormShow();
  messages_.Yes();
  Stand(form, unreported);
  form.TorlesBtnClick();
  EXPECT_EQ(messages_.Last().text, S("A táppénz még nincs jelentve, így egyszerűen törölhető.\rTöröljük?"));
  EXPECT_EQ(messages_.Last().caption, S("Táppénz törlése"));
  // The unreported case gets the plain question and is removed, leaving 3 of the 4 cases.
  EXPECT_EQ(Cases(), 3);

  for (const Row& r : reported) {
    messages_.Yes();
    Stand(form, r.id);
    form.TorlesBtnClick();
    EXPECT_EQ(messages_.Last().text, S("Ezt a táppénzt már jelentettük, ezért törlése csak úgy lehetséges, \r"
                                       "hogy a legközelebbi jelentésben törlési sort küldünk.\rEzt szeretné tenni?"));
    EXPECT_EQ(Flag(r.id).toString(), "t") << r.flag.toStdString();
    // After marking, the same case stays current, and the status bar shows the deletion-owed text.
    EXPECT_EQ(form.CurrentCase().value(QStringLiteral("ID")).toInt(), r.id);
    EXPECT_EQ(Status(form), S(" Törölt táppénz, törlési rekord a következő jelentésben lesz elküldve"));
  }
  // No keeps the case as it is.
  const int kept = AddCase(Db(), p, {.tnaploszam = 9});
  // FormShow reloads the grid so Stand can find the newly added case.
  form.FormShow();
  Stand(form, kept);
  messages_.No();
  form.TorlesBtnClick();
  // No leaves 4 cases: the 3 left earlier plus the kept one.
  EXPECT_EQ(Cases(), 4);
}

TEST_F(TpnaploDlgTest, ResendingOwesTheCaseInFullAndTheStatusSaysSo) {
  const int p = AddPatient(Db());
  // 'T' is a deletion already reported; resending must turn it into 'U'.
  const int sent = AddCase(Db(), p, {.tnaploszam = 1, .flag = QStringLiteral("T"), .fJelentve = true});
  const int other = AddCase(Db(), p, {.tnaploszam = 2});
  TTpnaploDlg form;
  form.FormShow();
  Stand(form, sent);
  EXPECT_EQ(Status(form), S(" Törölt táppénz, törlési rekord jelentésben elküldve"));
  Stand(form, other);
  // A case with no flag shows an empty status.
  EXPECT_EQ(Status(form), "");
  Stand(form, sent);
  messages_.Yes();
  form.UjraBtnClick();
  EXPECT_EQ(messages_.Last().caption, S("Táppénzes rekord újra elküldése"));
  EXPECT_EQ(Flag(sent).toString(), "U");
  EXPECT_EQ(Status(form), S(" A táppénz a következő jelentésben ismét el lesz küldve"));
}

// The grid still shows the case as unreported while another connection marks it deleted. The
// resend must be refused, leave 't', and refresh the status to show the deletion.
TEST_F(TpnaploDlgTest, AResendOfACaseDeletedElsewhereMeanwhileIsRefusedAndTheLogShowsTheDeletion) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 1, .fJelentve = true});
  TTpnaploDlg form;
  form.FormShow();
  Stand(form, id);
  EXPECT_EQ(Status(form), "");
  QSqlDatabase other = testsupport::Connect(QStringLiteral("tpnaplo_other"), QString::fromLatin1(testsupport::kPracticeDb));
  // DeleteCase on a reported case returns MarkedDeleted and leaves FLAG 't'.
  ASSERT_EQ(sickpaylog::DeleteCase(other, id), sickpaylog::Outcome::MarkedDeleted);
  messages_.Yes();
  form.UjraBtnClick();
  EXPECT_EQ(messages_.Last().text, S(sickpaylog::kResendRefused));
  EXPECT_EQ(messages_.Last().caption, "Figyelem!");
  EXPECT_EQ(Flag(id).toString(), "t");
  EXPECT_EQ(Status(form), S(" Törölt táppénz, törlési rekord a következő jelentésben lesz elküldve"));
}

TEST_F(TpnaploDlgTest, TheLogPrintsModeDOnALargeFirstFormWithTheResidenceAddress) {
  testsupport::ReportCapture capture;
  const int p = AddPatient(Db());
  // The residence address (tartcim) differs from Cim, so the large form's cim field shows which
  // one is printed.
  platform::sql::Exec(Db(), QStringLiteral("UPDATE beteg SET Irszam='3300', Cim='Eger, Fő u. 1.', tartcim=? WHERE betegID=?"),
                      {S("Pécs, Rét u. 2."), p});
  const QDate a = today_.addDays(-10);
  AddCase(Db(), p, {.tnaploszam = 12, .tvdatum = a, .tkidatum = today_.addDays(-1), .kiirmodja = QStringLiteral("K"),
                    .felvmodja = QStringLiteral("D")});
  TTpnaploDlg form;
  form.FormShow();
  QStringList papers;
  // The queued callback runs while TPNyomtat2 has the period dialog open. It reads both paper
  // types, ticks the first row, prints and closes the dialog.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(TPhetekDlg, nullptr);
    for (int r = 0; r < 2; ++r) papers << Child<QTableWidget>(TPhetekDlg, QStringLiteral("TPhetekGridGrid"))->item(r, 2)->text();
    Child<QTableWidget>(TPhetekDlg, QStringLiteral("TPhetekGridGrid"))->item(0, 0)->setCheckState(Qt::Checked);
    TPhetekDlg->btnTPNyomtClick();
    TPhetekDlg->accept();
  });
  form.TPNyomtat2();
  EXPECT_EQ(papers, (QStringList{S("nagy alakú"), S("kis alakú")}));
  // Only the first row is ticked, yet two jobs are captured: the large first form and a second
  // report carrying the closing day.
  ASSERT_EQ(capture.Jobs().size(), 2u);
  const platform::report::PreparedReport& large = capture.Jobs()[0].report;
  EXPECT_EQ(large.FindName(0, QStringLiteral("cim"))->text, S("Pécs, Rét u. 2."));
  EXPECT_EQ(large.FindName(0, QStringLiteral("I1"))->text, " ");
  EXPECT_EQ(large.FindName(0, QStringLiteral("naploszam"))->text, "12");
  const platform::report::PreparedReport& last = capture.Jobs()[1].report;
  // The closing date is yesterday, printed as its day of the month with format "dd".
  EXPECT_EQ(last.FindName(0, QStringLiteral("kkepesnapbal"))->text, today_.addDays(-1).toString(QStringLiteral("dd")));
}

}  // namespace tpnaplodlg_test
