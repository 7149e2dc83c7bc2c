// The examination form: what it shows for the visit day in each mode, its refusal, storing with
// the paper question and the printed opinion, reopening a stored examination, and one another
// workstation corrected meanwhile.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "certificates/driving/drivingfixture.h"
#include "certificates/driving/drivingstore.h"
#include "certificates/driving/jogsidlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/visitcontext.h"

using drivingrules::ExamKind;
using testsupport::Child;
using testsupport::S;

namespace drivingtest {
namespace {

// The visit day every test opens the form on, unless a test opens its own visit context.
const QDate kVisitDay(2026, 5, 7);

// Members are built in declaration order before SetUp runs, so the visit context, the scripted
// message answers and the report capture are in place for every form a test makes.
class JogsiDlgTest : public DrivingFixture {
 protected:
  void SetUp() override {
    DrivingFixture::SetUp();
    // 45 years old on the visit day: the licence fee is the under-50 one, the boat's the next.
    id_ = AddCurrent({.szuldatum = QDate(1981, 1, 20)});
  }
  // Clicks the result button with that id and picks the restriction by its text; an empty
  // restriction, or one not in the list, leaves the combo with no selection (index -1).
  static void Choose(TJogsiDlg& d, int result, const QString& restriction = {}) {
    Child<QButtonGroup>(d, "Eredmeny")->button(result)->click();
    auto* combo = Child<QComboBox>(d, "KorlatCombo");
    combo->setCurrentIndex(restriction.isEmpty() ? -1 : combo->findText(restriction));
  }
  int id_ = 0;
  testsupport::OpenVisitContext visit_{{.date = kVisitDay}};
  testsupport::MessageScript messages_;
  testsupport::ReportCapture printed_;
};

// Worked: born 1981-01-20, the patient is 45 on 2026-05-07, so group 1 gets 10 years, 2036-05-07,
// and the under-50 fee, 8000; group 2 moves the date to 5 years on, 2031-05-07.
TEST_F(JogsiDlgTest, ALicenceExaminationShowsThePatientTheVisitDayThePeriodAndTheFee) {
  TJogsiDlg d(ExamKind::Licence);
  d.FormShow();
  EXPECT_EQ(d.windowTitle(), S("Gépjárművezetői alkalmassági vizsgálat"));
  EXPECT_EQ(Child<QLabel>(d, "NevText")->text(), S("Kormány Kálmán"));
  EXPECT_EQ(Child<QLabel>(d, "SzulText")->text(), "1981.01.20");
  EXPECT_EQ(Child<QLabel>(d, "Vizsgdatum")->text(), "2026.05.07");
  EXPECT_FALSE(Child<QLineEdit>(d, "Szig")->isHidden());
  EXPECT_FALSE(Child<QGroupBox>(d, "GroupBox1")->isHidden());
  EXPECT_TRUE(Child<QLabel>(d, "Hajokep")->isHidden());
  EXPECT_FALSE(d.Exists());
  EXPECT_EQ(Child<QButtonGroup>(d, "Eredmeny")->checkedId(), drivingrules::kFit);
  EXPECT_EQ(Child<QComboBox>(d, "KorlatCombo")->currentIndex(), -1);
  EXPECT_EQ(Child<QComboBox>(d, "KorlatCombo")->count(), 129);
  EXPECT_EQ(Child<QSpinBox>(d, "CsoportEdit")->value(), 1);
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate(2036, 5, 7));
  EXPECT_EQ(Child<QLabel>(d, "FizText")->text(), " 8000 ");
  Child<QSpinBox>(d, "CsoportEdit")->setValue(2);
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate(2031, 5, 7));
}

TEST_F(JogsiDlgTest, ASmallBoatExaminationHidesTheLicenceFieldsAndTakesTheBoatFee) {
  // At 45 the boat fee is already the 50-to-60 band, 6000, while the period stays 10 years.
  TJogsiDlg d(ExamKind::Boat);
  d.FormShow();
  EXPECT_EQ(d.windowTitle(), S("Belvizi kishajó vezető alkalmassági vizsgálat"));
  for (const char* name : {"Szig", "SzigLabel", "GroupBox1", "CsopLabel", "CsoportEdit"})
    EXPECT_TRUE(Child<QWidget>(d, name)->isHidden()) << name;
  EXPECT_FALSE(Child<QLabel>(d, "Hajokep")->isHidden());
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate(2036, 5, 7));
  EXPECT_EQ(Child<QLabel>(d, "FizText")->text(), " 6000 ");
}

TEST_F(JogsiDlgTest, AVisitOn29FebruaryGivesTheLastDayOfFebruary) {
  // This context, made later, is the one the form reads: 2028-02-29 plus 10 years has no 29
  // February, so the 28th is shown.
  testsupport::OpenVisitContext leapDay({.date = QDate(2028, 2, 29)});
  TJogsiDlg d(ExamKind::Licence);
  d.FormShow();
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate(2038, 2, 28));
}

TEST_F(JogsiDlgTest, ALicenceNeedsTheIdentityCardNumberABoatDoesNot) {
  TJogsiDlg licence(ExamKind::Licence);
  licence.FormShow();
  // Spaces alone count as no number: the store is refused with a warning and neither the
  // examination table nor the patient's JOGSIERV changes.
  Child<QLineEdit>(licence, "Szig")->setText("   ");
  EXPECT_FALSE(licence.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, S("A személyi ig. száma mindenképpen beírandó!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(Rows(id_), 0);
  EXPECT_FALSE(Jogsierv(id_).isValid());

  TJogsiDlg boat(ExamKind::Boat);
  boat.FormShow();
  // The answer is scripted before the click that asks the question.
  messages_.No();
  // A boat needs no identity card number and stores with the field empty; it leaves JOGSIERV
  // unset.
  EXPECT_TRUE(boat.RogzitBtnClick());
  EXPECT_EQ(Rows(id_), 1);
  EXPECT_TRUE(printed_.Jobs().empty());  // No to the paper question: stored, not printed
  EXPECT_FALSE(Jogsierv(id_).isValid());
}

TEST_F(JogsiDlgTest, StoresTheLicenceAndPrintsTwoOpinionsOnTheListPrinter) {
  TJogsiDlg d(ExamKind::Licence);
  d.FormShow();
  Child<QLineEdit>(d, "Szig")->setText("123456AB");
  Child<QLineEdit>(d, "Jogsiszama")->setText("PA'98765");
  Child<QLineEdit>(d, "Jogsikorlat")->setText(S("01. 01. szemüveg"));
  Child<QSpinBox>(d, "CsoportEdit")->setValue(2);
  // Group 2 at 45 gives 5 years, so the stored next examination and JOGSIERV are both 2031-05-07;
  // the restriction picked in the combo becomes FELTETEL, while Jogsikorlat's text is printed as
  // Elozofelt.
  Choose(d, drivingrules::kFitWithRestriction, S("180 Maximális sebesség 80 km/h"));
  messages_.Yes();
  ASSERT_TRUE(d.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, S("A nyomtatáshoz tegyen lapot a nyomtatóba."));
  EXPECT_EQ(messages_.Last().caption, S("Alkalmassági vélemény nyomtatása"));

  const auto stored = drivingstore::FindExamination(Db(), id_, kVisitDay, ExamKind::Licence);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->jogsiszama, "PA'98765");
  EXPECT_EQ(stored->szigsz, "123456AB");
  EXPECT_EQ(stored->csoport, 2);
  EXPECT_EQ(stored->kovvizsg, QDate(2031, 5, 7));
  EXPECT_EQ(stored->feltetel, S("180 Maximális sebesség 80 km/h"));
  EXPECT_EQ(stored->orvos, "12345");
  EXPECT_EQ(Jogsierv(id_), QDate(2031, 5, 7));

  ASSERT_EQ(printed_.Jobs().size(), 1u);
  const auto& job = printed_.LastJob();
  // The list printer set in the fixture is used without a print dialog.
  EXPECT_EQ(job.job.printerIndex, 1);
  EXPECT_FALSE(job.job.dialogShown);
  const auto& r = job.report;
  EXPECT_EQ(r.name, "frxJogsi");
  ASSERT_EQ(r.pages.size(), 1u);
  int copies = 0;
  for (const auto* item : r.Items(0)) copies += item->name == "Nev";
  // Two copies of the opinion sit on the one page, so the name item appears twice.
  EXPECT_EQ(copies, 2);
  // Lakcim joins Irszam and CIM with a space, and Alkalmassag joins the restricted result text and
  // the chosen restriction with a space.
  const std::pair<const char*, QString> expected[] = {
      {"Cegnev", S("Példa Háziorvosi Bt.")}, {"ANTSZkod", "1000000"},      {"Nev", S("Kormány Kálmán")},
      {"Szulhely", S("Pécs")},               {"Szuldatum", "1981.01.20"}, {"Lakcim", S("7621 Pécs, Fő utca 2.")},
      {"Szig", "123456AB"},                  {"Jogsiszam", "PA'98765"},   {"Elozofelt", S("01. 01. szemüveg")},
      {"Csoport", S("2. csoport")},          {"Kovvizsg", "2031.05.07"},  {"Datum", "2026.05.07"},
      {"Alkalmassag", S("ALKALMAS KORLÁTOZÁSSAL: 180 Maximális sebesség 80 km/h")},
  };
  for (const auto& [name, text] : expected) {
    // FindName gives null for a missing item, so the assert stops the test before its text is
    // read.
    const auto* item = r.FindName(0, QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->text, text) << name;
  }
}

TEST_F(JogsiDlgTest, TheBoatOpinionPrintsTheMothersNameAndNoLicenceFields) {
  TJogsiDlg d(ExamKind::Boat);
  d.FormShow();
  Choose(d, drivingrules::kFit, S("01. 01. szemüveg"));  // a restriction without the restricted result is not kept
  messages_.Yes();
  ASSERT_TRUE(d.RogzitBtnClick());
  const auto stored = drivingstore::FindExamination(Db(), id_, kVisitDay, ExamKind::Boat);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->feltetel, "");
  // A boat is stored with group 1 even though the form hides the group.
  EXPECT_EQ(stored->csoport, 1);
  const auto& r = printed_.LastJob().report;
  EXPECT_EQ(r.name, "frxHajo");
  EXPECT_EQ(r.FindName(0, "Anyanev")->text, S("Fekete Mária"));
  EXPECT_EQ(r.FindName(0, "Alkalmassag")->text, "ALKALMAS");
  EXPECT_EQ(r.FindName(0, "Kovvizsg")->text, "2036.05.07");
  // The boat report has no group or identity card items at all.
  EXPECT_EQ(r.FindName(0, "Csoport"), nullptr);
  EXPECT_EQ(r.FindName(0, "Szig"), nullptr);
}

TEST_F(JogsiDlgTest, ReopeningTheDaysExaminationShowsWhatWasStoredAndStoringKeepsIt) {
  {
    TJogsiDlg d(ExamKind::Licence);
    d.FormShow();
    Child<QLineEdit>(d, "Szig")->setText("123456AB");
    Child<QSpinBox>(d, "CsoportEdit")->setValue(2);
    Choose(d, drivingrules::kFitWithRestriction);  // restricted, with no restriction chosen
    messages_.No();
    ASSERT_TRUE(d.RogzitBtnClick());
  }
  EXPECT_EQ(drivingstore::FindExamination(Db(), id_, kVisitDay, ExamKind::Licence)->feltetel, "");
  // The doctor moved the next examination by hand before storing.
  platform::sql::Exec(Db(), "UPDATE jogsi SET KOVVIZSG=?, FELTETEL=? WHERE betegID=?",
                      {QDate(2030, 1, 31), S("01. 01. szemüveg"), id_});

  TJogsiDlg again(ExamKind::Licence);
  again.FormShow();
  // The form finds the day's row and shows what was stored rather than recomputing: 2030-01-31,
  // not the 2031-05-07 that group 2 would give, and FELTETEL as the combo's text.
  EXPECT_TRUE(again.Exists());
  EXPECT_EQ(Child<QLineEdit>(again, "Szig")->text(), "123456AB");
  EXPECT_EQ(Child<QSpinBox>(again, "CsoportEdit")->value(), 2);
  EXPECT_EQ(Child<QDateEdit>(again, "DateTimePicker1")->date(), QDate(2030, 1, 31));
  EXPECT_EQ(Child<QButtonGroup>(again, "Eredmeny")->checkedId(), drivingrules::kFitWithRestriction);
  EXPECT_EQ(Child<QComboBox>(again, "KorlatCombo")->currentText(), S("01. 01. szemüveg"));
  messages_.No();
  // Storing again corrects the same row, and JOGSIERV follows the stored date.
  ASSERT_TRUE(again.RogzitBtnClick());
  EXPECT_EQ(Rows(id_), 1);
  const auto stored = drivingstore::FindExamination(Db(), id_, kVisitDay, ExamKind::Licence);
  EXPECT_EQ(stored->csoport, 2);
  EXPECT_EQ(stored->kovvizsg, QDate(2030, 1, 31));
  EXPECT_EQ(Jogsierv(id_), QDate(2030, 1, 31));
}

// Another workstation corrected the day's examination after this form read it: the store button
// writes nothing, keeps the form open with what was typed and offers the stored examination;
// taking it shows the other workstation's values, and storing then goes through.
TEST_F(JogsiDlgTest, AnExaminationChangedElsewhereKeepsWhatWasTypedAndOffersTheStoredOne) {
  // Stored before the form opens, so the form reads this row; the update after FormShow is what
  // the store button then finds changed.
  drivingstore::Examination e;
  e.betegID = id_;
  e.datum = kVisitDay;
  e.szigsz = QStringLiteral("123456AB");
  e.kovvizsg = kVisitDay.addYears(10);
  Store(e);
  TJogsiDlg d(ExamKind::Licence);
  d.FormShow();
  platform::sql::Exec(Db(), "UPDATE jogsi SET JOGSISZAMA='MASHOL' WHERE betegID=?", {id_});
  Child<QLineEdit>(d, "Jogsiszama")->setText("ITT");

  messages_.No();
  // With No to the offer nothing is written or printed, the dialog stays open, and the typed
  // licence number survives.
  Child<QPushButton>(d, "RogzitBtn")->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_TRUE(messages_.Last().text.startsWith(
      S("A rekordot időközben egy másik munkaállomáson módosították (Jogosítvány száma).")))
      << messages_.Last().text.toStdString();
  EXPECT_TRUE(messages_.Last().text.endsWith(S("Betölti a tárolt adatokat? (A beírt adatok elvesznek.)")));
  EXPECT_EQ(Child<QLineEdit>(d, "Jogsiszama")->text(), "ITT");
  EXPECT_EQ(drivingstore::FindExamination(Db(), id_, kVisitDay, ExamKind::Licence)->jogsiszama, "MASHOL");
  EXPECT_TRUE(printed_.Jobs().empty());

  messages_.Yes();
  // Yes loads the stored values into the form, including the other workstation's licence number,
  // and the dialog is still not accepted.
  Child<QPushButton>(d, "RogzitBtn")->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(Child<QLineEdit>(d, "Jogsiszama")->text(), "MASHOL");
  Child<QLineEdit>(d, "Jogsikorlat")->setText("78");
  messages_.No();  // no paper question answered yes: nothing printed
  // After loading, the store goes through and the dialog is accepted, keeping the loaded licence
  // number and the newly typed Jogsikorlat.
  Child<QPushButton>(d, "RogzitBtn")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const auto stored = drivingstore::FindExamination(Db(), id_, kVisitDay, ExamKind::Licence);
  EXPECT_EQ(stored->jogsiszama, "MASHOL");
  EXPECT_EQ(stored->elozofelt, "78");
}

}  // namespace
}  // namespace drivingtest
