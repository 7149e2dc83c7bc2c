// The list of those on sick pay today and the yearly statistic, on fixture cases.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/ui/datagrid.h"
#include "sickpay/lists/sickpaylists.h"
#include "sickpay/lists/statkkeptelendlg.h"
#include "sickpay/lists/tappenzesekdlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace sickpaylists_test {

using namespace sickpaytest;
using testsupport::Child;
using testsupport::S;

class SickPayLists : public SickPayFixture {
 protected:
  // Returns one field of every row as text, by default the log number, so expected lists stay
  // short.
  QStringList Listed(const QVector<QSqlRecord>& rows, const char* field = "tnaploszam") {
    QStringList out;
    for (const QSqlRecord& r : rows) out << r.value(QString::fromLatin1(field)).toString();
    return out;
  }
  const QDate today_ = QDate::currentDate();
  testsupport::MessageScript messages_;
};

// Case 1 closes tomorrow and stays listed. Case 2 closes today and drops out. Case 3 has no
// closing and stays. Flag t or T removes a row, while a null flag or U does not.
TEST_F(SickPayLists, TheOpenCasesAreThoseNotClosedByTodayAndNotDeleted) {
  const int p = AddPatient(Db());
  AddCase(Db(), p, {.tnaploszam = 1, .tvdatum = today_.addDays(-3), .tkidatum = today_.addDays(1)});
  AddCase(Db(), p, {.tnaploszam = 2, .tvdatum = today_.addDays(-3), .tkidatum = today_});
  AddCase(Db(), p, {.tnaploszam = 3, .tvdatum = today_.addDays(-3)});
  AddCase(Db(), p, {.tnaploszam = 4, .tvdatum = today_.addDays(-3), .flag = QStringLiteral("t")});
  AddCase(Db(), p, {.tnaploszam = 5, .tvdatum = today_.addDays(-3), .flag = QStringLiteral("T")});
  AddCase(Db(), p, {.tnaploszam = 6, .tvdatum = today_.addDays(-3), .flag = QVariant()});
  AddCase(Db(), p, {.tnaploszam = 7, .tvdatum = today_.addDays(-3), .flag = QStringLiteral("U")});
  const QVector<QSqlRecord> rows = sickpaylists::OpenCases(Db(), today_);
  EXPECT_EQ(Listed(rows), (QStringList{"1", "3", "6", "7"}));
  EXPECT_EQ(rows[0].value(QStringLiteral("nev")).toString(), S("Kovács Anna"));
  // tnapokeddig counts days from admission to today: 3. Without an earlier case, enaplo and
  // ossznap are empty.
  EXPECT_EQ(rows[0].value(QStringLiteral("tnapokeddig")).toInt(), 3);
  EXPECT_EQ(rows[0].value(QStringLiteral("enaplo")).toString(), "");
  EXPECT_EQ(rows[0].value(QStringLiteral("ossznap")).toString(), "");
}

TEST_F(SickPayLists, AContinuationCountsFromItsEarlierCaseAndStaysInTheThirtyDayList) {
  const int p = AddPatient(Db());
  // Case 12 runs from day -40 to day -7. Case 20 continues it from -7 (enaploszam 12, mode D), so
  // its ossznap counts from -40: 40 days.
  AddCase(Db(), p, {.tnaploszam = 12, .tvdatum = today_.addDays(-40), .tkidatum = today_.addDays(-7)});
  AddCase(Db(), p, {.tnaploszam = 20, .tvdatum = today_.addDays(-7), .enaploszam = 12, .felvmodja = QStringLiteral("D")});
  AddCase(Db(), p, {.tnaploszam = 21, .tvdatum = today_.addDays(-31), .tptaj = QStringLiteral("222222220")});
  AddCase(Db(), p, {.tnaploszam = 22, .tvdatum = today_.addDays(-30), .tptaj = QStringLiteral("222222220")});
  // Another person's case of the same number is not the earlier one.
  AddCase(Db(), p, {.tnaploszam = 23, .tvdatum = today_.addDays(-2), .tptaj = QStringLiteral("333333330"), .enaploszam = 99});
  AddCase(Db(), p, {.tnaploszam = 99, .tvdatum = today_.addDays(-60), .tkidatum = today_.addDays(-50)});

  const QVector<QSqlRecord> rows = sickpaylists::OpenCases(Db(), today_);
  EXPECT_EQ(Listed(rows), (QStringList{"20", "21", "22", "23"}));
  EXPECT_EQ(Listed(rows, "enaplo"), (QStringList{"12", "", "", "99"}));
  EXPECT_EQ(Listed(rows, "ossznap"), (QStringList{"40", "", "", ""}));
  // Case 21 is 31 days old and case 22 is 30.
  EXPECT_EQ(Listed(rows, "tnapokeddig"), (QStringList{"7", "31", "30", "2"}));

  TTappenzesekDlg form;
  form.FormShow();
  // The title counts the rows shown: four.
  EXPECT_EQ(form.windowTitle(), S("Táppénzen lévők  (4 beteg)"));
  Child<QCheckBox>(form, QStringLiteral("RegiekChk"))->setChecked(true);
  // The tick keeps only cases past thirty days. Case 21 (31 days) stays, and case 20 stays through
  // its 40-day total. Case 22, at exactly 30, drops out, and so does case 23.
  form.RegiekChkClick();
  auto* grid = Child<platform::ui::DataGrid>(form, QStringLiteral("SMDBGrid1"));
  QStringList shown;
  for (int r = 0; r < grid->Model()->RowCount(); ++r) shown << grid->Model()->Value(r, QStringLiteral("tnaploszam")).toString();
  EXPECT_EQ(shown, (QStringList{"20", "21"}));
  EXPECT_EQ(form.windowTitle(), S("Táppénzen lévők  (2 beteg)"));

  // The printout holds the rows as shown.
  testsupport::ReportCapture capture;
  // The list prints without a printer dialog. The "40" total is on the page, and the filtered-out
  // case 22 is not.
  ASSERT_TRUE(form.MentPrintBtnClick());
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_FALSE(capture.LastJob().job.dialogShown);
  const QStringList texts = capture.LastJob().report.Texts(0);
  EXPECT_TRUE(texts.contains(QStringLiteral("40")));
  EXPECT_FALSE(texts.contains(QStringLiteral("22")));
}

TEST_F(SickPayLists, ThePreviousVisitsSeeTheRowsPatientAndTheOneInHandComesBack) {
  sickpaytest::Patient other;
  other.nev = S("Szabó Péter");
  other.nem = QStringLiteral("1");
  const int listed = AddPatient(Db(), other);
  AddCase(Db(), listed, {.tnaploszam = 1, .tvdatum = today_.addDays(-3)});
  const int inHand = CurrentPatient();
  int seen = 0;
  int seenSex = 0;
  // The action records which patient is current while it runs.
  services::Register(servicekeys::action::kPreviousVisits, [&] {
    seen = currentpatient::Get().CurrentPatientId;
    seenSex = currentpatient::Get().CurrentPatientSex;
  });
  TTappenzesekDlg form;
  form.FormShow();
  // Row 0 briefly becomes the current patient for the action. Afterwards the patient in hand is
  // restored with its name.
  form.PreviousVisits(0);
  services::Unregister(servicekeys::action::kPreviousVisits);
  EXPECT_EQ(seen, listed);
  EXPECT_EQ(seenSex, 1);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, inHand);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Kovács Anna"));
}

TEST_F(SickPayLists, TheYearCountsItsOwnCasesAndThoseCarriedOverFromTheFirstOfJanuary) {
  const int p = AddPatient(Db());
  // Year over: 2024, counted up to 31 December.
  AddCase(Db(), p, {.tnaploszam = 1, .tvdatum = QDate(2024, 3, 1), .tkidatum = QDate(2024, 3, 11)});   // 10
  AddCase(Db(), p, {.tnaploszam = 2, .tvdatum = QDate(2024, 12, 21), .tkidatum = QDate(2025, 1, 10)});  // 10 in 2024
  AddCase(Db(), p, {.tnaploszam = 3, .tvdatum = QDate(2023, 12, 1), .tkidatum = QDate(2024, 1, 6)});    // 5 in 2024
  AddCase(Db(), p, {.tnaploszam = 4, .tvdatum = QDate(2023, 12, 1), .tkidatum = QDate(2024, 1, 1)});    // not carried
  AddCase(Db(), p, {.tnaploszam = 5, .tvdatum = QDate(2024, 5, 1), .tkidatum = QDate(2024, 5, 9), .flag = QStringLiteral("t")});
  AddCase(Db(), p, {.tnaploszam = 6, .tvdatum = QDate(2024, 5, 1), .tkidatum = QDate(2024, 5, 9), .flag = QStringLiteral("T")});
  AddCase(Db(), p, {.tnaploszam = 7, .tvdatum = QDate(2024, 6, 1), .flag = QVariant()});                // to 31 Dec: 213
  const sickpaylists::YearCount y2024 = sickpaylists::CountYear(Db(), 2024, QDate(2026, 6, 1));
  // Four cases are counted: 1, 2, 3 and 7.
  EXPECT_EQ(y2024.cases, 4);
  EXPECT_EQ(y2024.days, 10 + 10 + 5 + 213);

  // Year not over: open cases count up to today; a case of the year before from 1 January.
  const QDate today(2026, 3, 11);
  AddCase(Db(), p, {.tnaploszam = 8, .tvdatum = QDate(2026, 3, 1)});                                    // 10
  // Case 9 counts from 1 January to 11 March: 31 + 28 + 10 = 69 days.
  AddCase(Db(), p, {.tnaploszam = 9, .tvdatum = QDate(2025, 12, 20)});                                  // 69 in 2026
  const sickpaylists::YearCount y2026 = sickpaylists::CountYear(Db(), 2026, today);
  // The 2024 cases end before 2026, so only cases 8 and 9 count.
  EXPECT_EQ(y2026.cases, 2);
  EXPECT_EQ(y2026.days, 10 + 69);
}

TEST_F(SickPayLists, TheStatisticOffersEveryYearUpToTheCurrentOne) {
  const int p = AddPatient(Db());
  AddCase(Db(), p, {.tnaploszam = 1, .tvdatum = today_.addDays(-3)});
  TStatKkeptelenDlg form;
  form.FormShow();
  auto* year = Child<QSpinBox>(form, QStringLiteral("Evszam"));
  // The year box starts at the current year and cannot go past it.
  EXPECT_EQ(year->value(), today_.year());
  EXPECT_EQ(year->maximum(), today_.year());
  EXPECT_EQ(year->minimum(), 1994);
  // The totals stay empty until the count button is pressed.
  EXPECT_EQ(Child<QLineEdit>(form, QStringLiteral("ossztp"))->text(), "");
  form.SzamlalBtnClick();
  // The dialog's figures must match CountYear for this year up to today, with at least the one
  // open case counted.
  const sickpaylists::YearCount expected = sickpaylists::CountYear(Db(), today_.year(), today_);
  EXPECT_EQ(Child<QLineEdit>(form, QStringLiteral("ossztp"))->text(), QString::number(expected.cases));
  EXPECT_EQ(Child<QLineEdit>(form, QStringLiteral("ossznap"))->text(), QString::number(expected.days));
  EXPECT_GE(expected.cases, 1);
}

}  // namespace sickpaylists_test
