// The narcotics notice and register: the notice code, the serial across years and patients,
// the patient's earlier codes, each check in its order, the stored row and the two printed
// copies, taking the drug from a prescription or the drug list, and the register's grid and
// printout.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <set>

#include "medication/druglist/gylistadlg.h"
#include "medication/medfixture.h"
#include "medication/narcotics/kabszerertdlg.h"
#include "medication/narcotics/kabszernyilvdlg.h"
#include "medication/narcotics/narcoticnotice.h"
#include "medication/narcotics/narcoticregister.h"
#include "medication/selection/drugtabgrids.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workstation.h"

namespace kabszer_test {

using namespace kabszer_ert;
using drugtabgrids::PickerGrid;
using testsupport::Child;
using testsupport::S;

// The notice form's fields by their object names.
QLineEdit* Edit(TKabszerertDlg& f, const char* name) { return Child<QLineEdit>(f, QString::fromLatin1(name)); }
// The index is zero-based and the object names are one-based, so i = 0 finds Korabbi1Edit; the
// loops below run i from 0 to kEarlierCodes - 1.
QLineEdit* Earlier(TKabszerertDlg& f, int i) { return Child<QLineEdit>(f, QStringLiteral("Korabbi%1Edit").arg(i + 1)); }
// The group's button ids are the validity values, so button(Invalid) and button(ValidUntilExpiry)
// pick the two choices, and checkedId() is -1 while neither is chosen.
QButtonGroup* ValidityGroup(TKabszerertDlg& f, int i) {
  return Child<QButtonGroup>(f, QStringLiteral("RadioGroup%1").arg(i + 1));
}

// CardCode keeps the card number's last four digits, zero-padded: 12345 gives "2345", 7 gives
// "0007", and a null card gives "0000", as the cardless patient's dialog shows later. YearTextOf
// gives the year's last two digits, keeping a leading zero.
TEST(NarcoticNoticeCode, CardLetterYearAndTwoDigitSerial) {
  EXPECT_EQ(CardCode(12345), "2345");
  EXPECT_EQ(CardCode(7), "0007");
  EXPECT_EQ(CardCode(QVariant()), "0000");
  EXPECT_EQ(YearTextOf(QDate(2026, 1, 1)), "26");
  EXPECT_EQ(YearTextOf(QDate(2009, 12, 31)), "09");
  // NoticeCode joins the card, letter, year and serial with dashes and pads the serial to two
  // digits, so 7 becomes "07".
  EXPECT_EQ(NoticeCode("2345", "B", 26, 7), "2345-B-26-07");
  // The year as the number typed, the serial's last two digits only.
  EXPECT_EQ(NoticeCode("0000", "A", 9, 123), "0000-A-9-23");
  // EarlierLine puts the code and the text for its validity on one printed line, and an empty code
  // yields an empty line, so unused slots print nothing.
  EXPECT_EQ(EarlierLine("0001-A-25-03", ValidUntilExpiry), S("A korábbi értesítő kódszáma:  0001-A-25-03   A lejáratig érvényes"));
  EXPECT_EQ(EarlierLine("0001-A-25-03", Invalid), S("A korábbi értesítő kódszáma:  0001-A-25-03   Érvénytelen"));
  EXPECT_EQ(EarlierLine("", Invalid), "");
}

// Every field that Check requires is filled with valid values, so each case below fails only
// through the change it makes. The year "26" and the serial "3" are numeric.
Notice Complete() {
  Notice n;
  n.betegId = 1;
  n.cardCode = "0042";
  n.letter = "A";
  n.yearText = "26";
  n.serialText = "3";
  n.firstPrescription = QDate(2026, 2, 3);
  n.drug = "Morfix";
  n.dosage = "2x1";
  n.frequency = "14 nap";
  n.quantity = "1";
  n.pharmacy = "Aranyszarvas";
  return n;
}

TEST(NarcoticNoticeChecks, EachCheckInItsOrderWithItsMessage) {
  struct Case {
    std::function<void(Notice&)> change;
    Field field;
    const char* text;
    const char* caption;
  };
  // Where a case breaks two fields, the second belongs to a later check, so the expected field
  // shows which check runs first. For example, clearing both the letter and the drug must report
  // Letter, and a bad year with a bad serial must report Year.
  const Case cases[] = {
      {[](Notice& n) { n.letter.clear(); n.drug.clear(); }, Field::Letter, "Írja be az azonosító betűjelet!", "Hiányzó adat!"},
      {[](Notice& n) { n.yearText = "x6"; n.serialText = "y"; }, Field::Year, "Hibás évszám!", "Hibás adat!"},
      {[](Notice& n) { n.yearText.clear(); }, Field::Year, "Hibás évszám!", "Hibás adat!"},
      {[](Notice& n) { n.serialText = "1a"; n.drug.clear(); }, Field::Serial, "A sorszám nem számadat!", "Hibás adat!"},
      {[](Notice& n) { n.drug.clear(); n.dosage.clear(); }, Field::Drug, "Írja be a gyógyszer nevét!", "Hiányzó adat!"},
      {[](Notice& n) { n.dosage.clear(); }, Field::Dosage, "Írja be az adagolást!", "Hiányzó adat!"},
      {[](Notice& n) { n.frequency.clear(); }, Field::Frequency, "Írja be a kiadás gyakoriságát!", "Hiányzó adat!"},
      {[](Notice& n) { n.quantity.clear(); }, Field::Quantity, "Írja be a mennyiséget!", "Hiányzó adat!"},
      {[](Notice& n) { n.pharmacy.clear(); n.earlier[0] = "x"; }, Field::Pharmacy, "Írja be a gyógyszertár nevét!", "Hiányzó adat!"},
      {[](Notice& n) { n.earlier[4] = "0001-A-25-03"; }, Field::Earlier, "Jelölje be a korábbi értesítő érvényességét!", "Hiányzó adat!"},
  };
  // Each case starts from a fresh Complete() notice so that changes from earlier cases do not add
  // up.
  for (const Case& c : cases) {
    Notice n = Complete();
    c.change(n);
    const std::optional<CheckFailure> failure = Check(n);
    // ASSERT stops the case before failure-> is read from an empty optional, and the streamed text
    // names the case that failed.
    ASSERT_TRUE(failure.has_value()) << c.text;
    EXPECT_EQ(failure->field, c.field) << c.text;
    EXPECT_EQ(failure->text, S(c.text));
    EXPECT_EQ(failure->caption, S(c.caption));
  }
  // An earlier code passes once its validity is set. Together with the last case, this shows that
  // the Earlier check fails only for a code that has no validity chosen.
  Notice n = Complete();
  n.earlier[4] = "0001-A-25-03";
  n.validity[4] = Invalid;
  EXPECT_FALSE(Check(n).has_value());
  EXPECT_FALSE(Check(Complete()).has_value());
}

// Each test starts with no notices and no prescriptions. The master rows whose codes begin with
// 97, which the drug test inserts, are removed. The fixture has two patients: patient_ with card
// 12345, whose code is "2345", and other_ with no card, whose code is "0000".
class NarcoticsFixture : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    Exec(Adat(), "DELETE FROM kabszer");
    Exec(Adat(), "DELETE FROM recept");
    Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT LIKE '97%'");
    patient_ = AddPatient("Kábító Kálmán", 12345);
    other_ = AddPatient("Más Mária", QVariant());
    Exec(Adat(), "UPDATE beteg SET TAJ='123456788', SZULDATUM='1960-05-06', Irszam='7621', CIM=? WHERE betegID=?",
         {S("Pécs, Király u. 1."), patient_});
    // The dialog reads the current patient when it opens, so this makes patient_ the one shown.
    // Tests switch to other_ the same way.
    testsupport::MakePatientCurrent(Adat(), patient_);
    merkunit::OperatorName = S("Próba Praxis");
    merkunit::OperatorAddress = S("Pécs, Fő tér 2.");
    merkunit::OperatorPhone = "72/123-456";
    merkunit::ListPrinterIndex = 0;
    // The dialog offers the current year, so tests that depend on it use year_. Codes and EV
    // compare against year_.toInt() because the code carries the year as a number; "09" would
    // appear as 9.
    year_ = YearTextOf(QDate::currentDate());
  }
  void TearDown() override {
    form_.reset();
    platform::ui::SetGridLayoutFile({});
  }
  // Insert returns the new betegID, which the tests use as the patient key.
  static int AddPatient(const char* name, const QVariant& karton) {
    return int(platform::sql::RowWriter(Adat(), "beteg").Set("NEV", S(name)).Set("karton", karton).Insert());
  }
  // Only the year, serial and code are set. The "K-year-serial" code lets the earlier-code tests
  // see exactly which rows are returned, for example K-25-3.
  static void AddNotice(int patient, const QString& year, int serial) {
    platform::sql::RowWriter(Adat(), "kabszer")
        .Set("betegID", patient)
        .Set("EV", year)
        .Set("SORSZAM", serial)
        .Set("KODSZAM", QStringLiteral("K-%1-%2").arg(year).arg(serial))
        .Insert();
  }
  static int Count(const char* sql = "SELECT COUNT(*) FROM kabszer") { return Scalar(Adat(), sql).toInt(); }
  // Each call destroys the previous dialog, so a reference returned by an earlier Open() must not
  // be used after the next one.
  TKabszerertDlg& Open() {
    form_ = std::make_unique<TKabszerertDlg>();
    form_->FormShow();
    return *form_;
  }
  // Fill sets every field that Check requires apart from the letter, year and serial, which the
  // dialog fills in itself. The date 2026-03-04 is checked again in ELSODAT and on the printout as
  // "2026.03.04".
  void Fill(TKabszerertDlg& f) {
    Edit(f, "SzerneveEdit")->setText(S("Morfix 10 mg"));
    Edit(f, "AdagolasEdit")->setText(S("naponta 2x1"));
    Edit(f, "GyakorisagEdit")->setText(S("14 naponta"));
    Edit(f, "MennyEdit")->setText("2");
    Edit(f, "PatikaEdit")->setText(S("Aranyszarvas Patika"));
    Child<QDateEdit>(f, "ElsovenyDatum")->setDate(QDate(2026, 3, 4));
  }

  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  std::unique_ptr<TKabszerertDlg> form_;
  int patient_ = 0;
  int other_ = 0;
  QString year_;
};

TEST_F(NarcoticsFixture, TheSerialFollowsTheYearsHighestWhicheverPatientItBelongedTo) {
  testsupport::ReportCapture capture;
  // ReadNextSerial returns the highest serial of the given year across all patients, plus one;
  // with no rows it returns 1.
  EXPECT_EQ(ReadNextSerial(Adat(), "25"), 1);
  AddNotice(other_, "25", 7);
  AddNotice(patient_, "25", 3);
  AddNotice(patient_, "24", 40);
  // Year 25 holds 7 (other_) and 3 (patient_), giving 7 + 1 = 8. The 40 is in year 24, so it is
  // ignored, and year 26 has no rows, so it gives 1.
  EXPECT_EQ(ReadNextSerial(Adat(), "25"), 8);
  EXPECT_EQ(ReadNextSerial(Adat(), "26"), 1);

  // The dialog offers the current year's next serial, and the patient's card in the code.
  AddNotice(other_, year_, 4);
  // other_ holds serial 4 in the current year, so patient_'s dialog offers 5. This shows that the
  // numbering is shared between patients.
  TKabszerertDlg& f = Open();
  EXPECT_EQ(Child<QLabel>(f, "BetegnevLbl")->text(), S("Kábító Kálmán"));
  EXPECT_EQ(Edit(f, "BetegkodEdit")->text(), "2345");
  EXPECT_EQ(Edit(f, "BetujelEdit")->text(), "A");
  EXPECT_EQ(Edit(f, "EvEdit")->text(), year_);
  EXPECT_EQ(Edit(f, "SorszamEdit")->text(), "5");
  EXPECT_EQ(Child<QDateEdit>(f, "ElsovenyDatum")->date(), QDate::currentDate());

  // A patient without a card number.
  testsupport::MakePatientCurrent(Adat(), other_);
  EXPECT_EQ(Edit(Open(), "BetegkodEdit")->text(), "0000");

  // From 100 on the serial is offered and stored whole; the code keeps its last two digits.
  AddNotice(other_, year_, 99);
  // other_ now holds serials 4 and 99 in the current year. The offer is therefore 100, shown in
  // full, while the code keeps only "00".
  TKabszerertDlg& hundredth = Open();
  EXPECT_EQ(Edit(hundredth, "SorszamEdit")->text(), "100");
  Fill(hundredth);
  // The dialog pre-fills other_'s earlier codes, and Check refuses a code whose validity is not
  // chosen, so every filled slot is marked Invalid before printing.
  for (int i = 0; i < kEarlierCodes; ++i)
    if (!Earlier(hundredth, i)->text().isEmpty()) ValidityGroup(hundredth, i)->button(Invalid)->setChecked(true);
  ASSERT_TRUE(hundredth.PrintBtClick());
  EXPECT_EQ(Scalar(Adat(), "SELECT KODSZAM FROM kabszer WHERE SORSZAM=100").toString(),
            QStringLiteral("0000-A-%1-00").arg(year_.toInt()));
  // The stored serial is 100 in full, not 0, so the next offer is 101.
  EXPECT_EQ(ReadNextSerial(Adat(), year_), 101);
}

TEST_F(NarcoticsFixture, EarlierCodesAreThePatientsOwnSixAsTheQuerySelectsThem) {
  // Eight notices over two years, and one of another patient.
  for (int s = 1; s <= 3; ++s) AddNotice(patient_, "24", s);
  for (int s = 1; s <= 5; ++s) AddNotice(patient_, "25", s);
  AddNotice(other_, "23", 1);
  // All three of the earlier year, then the later year's highest serials; year and serial order.
  EXPECT_EQ(ReadEarlierCodes(Adat(), patient_),
            QStringList({"K-24-1", "K-24-2", "K-24-3", "K-25-3", "K-25-4", "K-25-5"}));
  // Of patient_'s eight notices only six come back, and the two lowest of year 25 drop out. The
  // other patient's notice appears only in its own list.
  EXPECT_EQ(ReadEarlierCodes(Adat(), other_), QStringList({"K-23-1"}));

  // With one earlier notice, only the first slot is filled. No validity is preselected in any
  // slot, so the user must choose for each code shown.
  testsupport::MakePatientCurrent(Adat(), other_);
  TKabszerertDlg& f = Open();
  EXPECT_EQ(Earlier(f, 0)->text(), "K-23-1");
  for (int i = 1; i < kEarlierCodes; ++i) EXPECT_TRUE(Earlier(f, i)->text().isEmpty());
  for (int i = 0; i < kEarlierCodes; ++i) EXPECT_EQ(ValidityGroup(f, i)->checkedId(), -1);
}

TEST_F(NarcoticsFixture, AFailedCheckShowsItsMessageAndStoresNothing) {
  testsupport::ReportCapture capture;
  TKabszerertDlg& f = Open();
  Fill(f);
  // "2x" fails the year check. Exactly one warning is shown, and PrintBtClick returns false.
  Edit(f, "EvEdit")->setText("2x");
  EXPECT_FALSE(f.PrintBtClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Hibás évszám!"));
  EXPECT_EQ(messages_.Last().caption, S("Hibás adat!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);

  Edit(f, "EvEdit")->setText(year_);
  // A code typed into an empty slot is checked like a loaded one, so without a validity the
  // Earlier check refuses it.
  Earlier(f, 2)->setText("K-25-1");  // typed without a decision
  EXPECT_FALSE(f.PrintBtClick());
  EXPECT_EQ(messages_.Last().text, S("Jelölje be a korábbi értesítő érvényességét!"));
  EXPECT_EQ(messages_.Last().caption, S("Hiányzó adat!"));
  // No row and no print job after two refusals shows that the checks run before anything is stored
  // or printed.
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(capture.Jobs().empty());
}

// patient_'s notices 9 and 10 fill the first two earlier slots in that order. The choices below
// are stored as ERVENY1 "1" for ValidUntilExpiry and ERVENY2 "0" for Invalid.
TEST_F(NarcoticsFixture, TheNoticeIsStoredOnceAndPrintedInTwoCopies) {
  AddNotice(patient_, "25", 9);
  AddNotice(patient_, "25", 10);
  testsupport::ReportCapture capture;
  TKabszerertDlg& f = Open();
  Fill(f);
  Edit(f, "BetujelEdit")->setText("C");
  // The hand-typed serial 7 is free, so it is stored as typed rather than the one the dialog
  // offered.
  Edit(f, "SorszamEdit")->setText("7");
  ValidityGroup(f, 0)->button(ValidUntilExpiry)->setChecked(true);
  ValidityGroup(f, 1)->button(Invalid)->setChecked(true);
  ASSERT_TRUE(f.PrintBtClick());
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();

  // The card "2345", letter C, the year as a number and the serial padded to "07" form the
  // expected code.
  const QString code = QStringLiteral("2345-C-%1-07").arg(year_.toInt());
  // Only this notice has GYAZON 'C', because rows made by AddNotice carry no letter.
  QSqlQuery q = platform::sql::Exec(Adat(), QStringLiteral("SELECT * FROM kabszer WHERE GYAZON='C'"));
  ASSERT_TRUE(q.next());
  const QSqlRecord r = q.record();
  EXPECT_EQ(r.value("betegID").toInt(), patient_);
  EXPECT_EQ(r.value("TAJ").toString(), "123456788");
  EXPECT_EQ(r.value("EV").toString(), QString::number(year_.toInt()));
  EXPECT_EQ(r.value("SORSZAM").toInt(), 7);
  EXPECT_EQ(r.value("KODSZAM").toString(), code);
  EXPECT_EQ(r.value("ELSODAT").toDate(), QDate(2026, 3, 4));
  EXPECT_EQ(r.value("GYOGYSZER").toString(), S("Morfix 10 mg"));
  EXPECT_EQ(r.value("ADAGOLAS").toString(), S("naponta 2x1"));
  EXPECT_EQ(r.value("GYAKORISAG").toString(), S("14 naponta"));
  EXPECT_EQ(r.value("RENDELTM").toString(), "2");
  EXPECT_EQ(r.value("GYOGYSZERT").toString(), S("Aranyszarvas Patika"));
  EXPECT_EQ(r.value("KORABBI1").toString(), "K-25-9");
  EXPECT_EQ(r.value("KORABBI2").toString(), "K-25-10");
  EXPECT_EQ(r.value("ERVENY1").toString(), "1");
  EXPECT_EQ(r.value("ERVENY2").toString(), "0");
  // The third slot was empty, so KORABBI3 and ERVENY3 are stored as NULL rather than as empty
  // text.
  EXPECT_TRUE(r.value("KORABBI3").isNull());
  EXPECT_TRUE(r.value("ERVENY3").isNull());
  EXPECT_FALSE(q.next());

  // Both copies come from one job on the list printer. No printer dialog appears here; the
  // cancelled-dialog test below holds Ctrl to get one.
  ASSERT_EQ(capture.Jobs().size(), 1u);
  const auto& job = capture.LastJob();
  EXPECT_EQ(job.job.copies, 2);
  EXPECT_EQ(job.job.printerName, "Lista");
  EXPECT_FALSE(job.job.dialogShown);
  ASSERT_EQ(job.report.pages.size(), 1u);
  const QStringList texts = job.report.Texts(0);
  for (const QString& expected :
       {S("Értesítő a gyógyszertár részére ellenőrzött szer rendeléséről"), code, S("Kábító Kálmán"),
        S("Próba Praxis"), S("Pécs, Fő tér 2.  Tel: 72/123-456"), S("Szül. dátum: 1960.05.06   TAJ: 123456788"),
        S("7621 Pécs, Király u. 1."), QStringLiteral("2026.03.04"), S("Aranyszarvas Patika"), S("14 naponta"),
        S("A korábbi értesítő kódszáma:  K-25-9   A lejáratig érvényes"),
        S("A korábbi értesítő kódszáma:  K-25-10   Érvénytelen"), QStringLiteral("P.H.")})
    EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n" << texts.join(" | ").toStdString();
  EXPECT_NE(job.report.FindText(S("11. Rendelkezés a korábbi")), nullptr);
  // The empty third slot leaves its printed line blank, as EarlierLine returns "" for an empty
  // code.
  EXPECT_TRUE(job.report.FindName(0, "Korabbi3")->text.isEmpty());

  // A serial typed by hand that the year already holds is refused, and what was typed stays.
  TKabszerertDlg& again = Open();
  // patient_ now has a third notice, the one just stored, which the reopened dialog shows in the
  // third earlier slot. All three slots are marked Invalid so that only the serial check can
  // refuse.
  Fill(again);
  Edit(again, "BetujelEdit")->setText("C");
  Edit(again, "SorszamEdit")->setText("7");
  ValidityGroup(again, 0)->button(Invalid)->setChecked(true);
  ValidityGroup(again, 1)->button(Invalid)->setChecked(true);
  ValidityGroup(again, 2)->button(Invalid)->setChecked(true);
  EXPECT_EQ(Earlier(again, 2)->text(), code);
  // Serial 7 is already taken this year, so the notice is refused. There is still one row with
  // serial 7 and one print job, and the typed fields keep their text.
  EXPECT_FALSE(again.PrintBtClick());
  EXPECT_EQ(messages_.Last().text, S("A(z) 7. sorszámú értesítő ebben az évben már elkészült! Adjon meg másik "
                                     "sorszámot, vagy írja vissza a felajánlottat."));
  EXPECT_EQ(messages_.Last().caption, S("Hibás adat!"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM kabszer WHERE SORSZAM=7"), 1);
  EXPECT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(Edit(again, "SzerneveEdit")->text(), S("Morfix 10 mg"));
  EXPECT_EQ(Edit(again, "SorszamEdit")->text(), "7");
  // A free serial typed by hand is stored as typed.
  Edit(again, "SorszamEdit")->setText("12");
  // Once 12 is typed, a free serial, the same form stores the notice and prints a second job.
  ASSERT_TRUE(again.PrintBtClick());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM kabszer WHERE GYAZON='C' AND SORSZAM=12"), 1);
  EXPECT_EQ(capture.Jobs().size(), 2u);
}

// The offered serial is only a forecast: two forms opened together both offer the same one, and
// each notice takes the next free serial as it is stored, printing the serial stored.
TEST_F(NarcoticsFixture, TwoFormsOfferingTheSameSerialStoreDistinctOnes) {
  // With serial 4 taken this year, both forms offer 5.
  AddNotice(other_, year_, 4);
  testsupport::ReportCapture capture;
  auto first = std::make_unique<TKabszerertDlg>();
  first->FormShow();
  auto second = std::make_unique<TKabszerertDlg>();
  second->FormShow();
  EXPECT_EQ(Edit(*first, "SorszamEdit")->text(), "5");
  EXPECT_EQ(Edit(*second, "SorszamEdit")->text(), "5");
  // Each form is filled, and every pre-filled earlier code gets a validity so that Check passes.
  for (TKabszerertDlg* f : {first.get(), second.get()}) {
    Fill(*f);
    for (int i = 0; i < kEarlierCodes; ++i)
      if (!Earlier(*f, i)->text().isEmpty()) ValidityGroup(*f, i)->button(Invalid)->setChecked(true);
  }
  ASSERT_TRUE(first->PrintBtClick());
  // The second form still holds the offered 5, which the first form has already stored. Unlike the
  // taken serial typed by hand above, it is not refused: it is renumbered to the next free one.
  ASSERT_TRUE(second->PrintBtClick());
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  EXPECT_EQ(testsupport::RowTexts(Adat(), "SELECT SORSZAM, KODSZAM FROM kabszer WHERE betegID=" +
                                              QString::number(patient_) + " ORDER BY SORSZAM"),
            QStringList({QStringLiteral("5|2345-A-%1-05").arg(year_.toInt()),
                         QStringLiteral("6|2345-A-%1-06").arg(year_.toInt())}));
  // The renumbered serial is written back into the form, and the second printout carries "-06".
  EXPECT_EQ(Edit(*second, "SorszamEdit")->text(), "6");
  ASSERT_EQ(capture.Jobs().size(), 2u);
  EXPECT_TRUE(capture.LastJob().report.Texts(0).contains(QStringLiteral("2345-A-%1-06").arg(year_.toInt())));
}

// Eight workstations storing at once: each waits for the numbering of the one before it, and
// every notice gets its own serial.
TEST_F(NarcoticsFixture, EightWorkstationsStoringAtOnceGetDistinctSerials) {
  constexpr int kStations = 8;
  // The lock is taken on a separate observer connection so that it belongs to a session other than
  // the eight stations.
  QSqlDatabase observer = testsupport::Connect("kabszer_observer", testsupport::kPracticeDb);
  std::vector<std::unique_ptr<testsupport::OtherWorkstation<int>>> stations;
  {
    // All eight are held at the numbering until every one of them is seen waiting there.
    platform::sql::NamedLock hold(observer, "halvenor.kabszer", 5, "foglalt");
    // Each station opens its own connection and stores a notice that was offered serial 1. It
    // returns the serial actually stored, -1 when StoreNotice refuses the notice, or -2 when the
    // key rejects a duplicate.
    for (int i = 0; i < kStations; ++i) {
      stations.push_back(std::make_unique<testsupport::OtherWorkstation<int>>(
          QStringLiteral("kabszer_ws%1").arg(i), testsupport::kPracticeDb, [this](const QSqlDatabase& db) {
            Notice n = Complete();
            n.betegId = patient_;
            n.yearText = year_;
            n.serialText = "1";
            n.offeredSerial = 1;  // every form opened on an empty year
            try {
              // StoreNotice writes the stored serial back into n.serialText, which the lambda
              // returns.
              if (!StoreNotice(db, n)) return -1;
            } catch (const platform::sql::SqlError& e) {
              if (e.NativeCode() != platform::sql::kDuplicateKey) throw;
              return -2;  // refused by the key: the serial was handed out twice
            }
            return n.serialText.toInt();
          }));
    }
    // A station that does not wait stores at once; the serials below then show what it stored.
    for (auto& s : stations) EXPECT_TRUE(s->WaitUntilBlocked());
  }
  // Once the lock is released at the end of the block above, the stations store one after another.
  // A -1 or -2 in the results would make the set differ from 1 to 8.
  std::set<int> serials;
  for (auto& s : stations) serials.insert(s->Result());
  EXPECT_EQ(serials, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Eight rows with eight distinct serials confirm in the table what the returned results show.
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT SORSZAM) FROM kabszer"), kStations);
  EXPECT_EQ(Count(), kStations);
}

TEST_F(NarcoticsFixture, APrinterDialogCancelledAfterStoringIsSaid) {
  testsupport::ReportCapture capture;
  // The captured print run cancels its printer dialog, and holding Ctrl makes the dialog appear,
  // so exactly one dialog is counted.
  capture.CancelDialog();
  messages_.SetCtrlHeld(true);
  TKabszerertDlg& f = Open();
  Fill(f);
  // PrintBtClick still returns true because the row was stored before printing, and one message
  // reports that it was stored but not printed.
  EXPECT_TRUE(f.PrintBtClick());
  EXPECT_EQ(capture.DialogsShown(), 1);
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Az értesítőt rögzítettük, de nem sikerült kinyomtatni!"));
}

TEST_F(NarcoticsFixture, TheDrugComesFromAPrescriptionOrFromTheDrugList) {
  // The master name keeps its two trailing spaces, which the dialog copies unchanged. The 97
  // prefix ties the row to the fixture's cleanup.
  Exec(Torzs(),
       "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG, ADAGOLAS) "
       "VALUES ('970000001', 'G', 'Aaamorfin 10 mg  ', '20x', 'x', 'naponta kétszer')");
  auto prescribe = [this](const char* ttt, const char* name, int packs) {
    platform::sql::RowWriter(Adat(), "recept")
        .Set("betegID", patient_).Set("ttt", ttt).Set("gysznev", S(name)).Set("gyszmenny", packs).Insert();
  };
  prescribe("970000001", "Aaamorfin 10 mg 20x", 3);
  // This code has no master row, so choosing it shows what happens with an unknown code.
  prescribe("979999999", "Nincs a törzsben", 1);
  TKabszerertDlg& f = Open();
  ASSERT_EQ(Child<platform::ui::DataGrid>(f, "ReceptGrid")->Model()->RowCount(), 2);
  // On opening, the grid selects the last prescription, row 1, which is the code missing from the
  // master.
  EXPECT_EQ(Child<platform::ui::DataGrid>(f, "ReceptGrid")->CurrentRow(), 1);  // the last prescription

  // A code missing from the master data changes nothing.
  Edit(f, "SzerneveEdit")->setText("kept");
  // The unknown code leaves both the name and the dosage as they were.
  f.ValasztBtnClick();
  EXPECT_EQ(Edit(f, "SzerneveEdit")->text(), "kept");
  EXPECT_TRUE(Edit(f, "AdagolasEdit")->text().isEmpty());

  Child<platform::ui::DataGrid>(f, "ReceptGrid")->SetCurrentRow(0);
  f.ValasztBtnClick();
  // Row 0's master row supplies the name, untrimmed, and the ADAGOLAS dosage. The quantity comes
  // from the prescription's 3 packs.
  EXPECT_EQ(Edit(f, "SzerneveEdit")->text(), S("Aaamorfin 10 mg  "));
  EXPECT_EQ(Edit(f, "AdagolasEdit")->text(), S("naponta kétszer"));
  EXPECT_EQ(Edit(f, "MennyEdit")->text(), "3");

  // The drug list: its name as the master writes it; cancelled, the edit stays.
  auto pick = [&f](bool choose) {
    // The zero-delay timer runs the script after GylistaBtnClick has opened the picker and its
    // event loop is running. GylistaDlg is the picker instance open at that moment.
    QTimer::singleShot(0, [choose] {
      ASSERT_NE(GylistaDlg, nullptr);
      EXPECT_EQ(GylistaDlg->CurrentMode(), gylista::Mode::Narcotic);
      EXPECT_EQ(GylistaDlg->ActivePage(), gylista::pgDrugs);
      if (!choose) {
        GylistaDlg->reject();
        return;
      }
      platform::ui::DataGrid* grid = PickerGrid(GylistaDlg, gylista::pgDrugs);
      // FindFetching locates the row with this code among the picker's rows, and that row becomes
      // current before OK.
      grid->SetCurrentRow(grid->Model()->FindFetching("OEP_TTT", QStringLiteral("970000001")));
      GylistaDlg->OKbtClick();
    });
    f.GylistaBtnClick();
  };
  Edit(f, "SzerneveEdit")->setText("typed");
  // When the picker is rejected, the typed name stays.
  pick(false);
  EXPECT_EQ(Edit(f, "SzerneveEdit")->text(), "typed");
  pick(true);
  EXPECT_EQ(Edit(f, "SzerneveEdit")->text(), S("Aaamorfin 10 mg  "));
  // No message appeared anywhere in this test, including for the unknown code.
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(NarcoticsFixture, TheRegisterListsAndPrintsEveryNotice) {
  // The two notices belong to different patients, and both appear, so the register is not limited
  // to the current patient.
  AddNotice(patient_, "25", 1);
  AddNotice(other_, "25", 2);
  // Only notice 2 gets a drug, TAJ and date, so those printed values can only come from its row.
  // The stored date '2025-04-05' prints as "2025.04.05".
  Exec(Adat(), "UPDATE kabszer SET GYOGYSZER='Morfix', TAJ='111222333', ELSODAT='2025-04-05' WHERE SORSZAM=2");
  testsupport::ReportCapture capture;
  TKabszernyilvDlg f;
  f.FormShow();
  EXPECT_EQ(f.windowTitle(), S("Ellenőrzött szerrel kezelt betegnyilvántartó karton"));
  auto* grid = Child<platform::ui::DataGrid>(f, "KabszerGrid");
  ASSERT_EQ(grid->Model()->RowCount(), 2);
  // The grid opens on its last row.
  EXPECT_EQ(grid->CurrentRow(), 1);
  QStringList titles;
  for (const auto& c : grid->Model()->Columns()) titles << c.title;
  EXPECT_EQ(titles, QStringList({S("Értesítő kódszáma"), "TAJ", S("Szer neve"), S("Adagolás"), S("Kezelés első napja"),
                                 S("Egy alkalommal rendelt menny."), S("Rendelés gyakorisága")}));

  ASSERT_TRUE(f.PrintBtnClick());
  const auto& job = capture.LastJob();
  EXPECT_EQ(job.job.printerName, "Lista");
  ASSERT_EQ(job.report.pages.size(), 1u);
  // The printout is a single landscape page on the list printer.
  EXPECT_TRUE(job.report.pages[0].landscape);
  const QStringList texts = job.report.Texts(0);
  for (const QString& expected : {S("Ellenőrzött szerrel kezelt betegnyilvántartó karton"), S("Próba Praxis"),
                                  S("Pécs, Fő tér 2.  Tel: 72/123-456"), QStringLiteral("K-25-1"),
                                  QStringLiteral("K-25-2"), QStringLiteral("Morfix"), QStringLiteral("111222333"),
                                  QStringLiteral("2025.04.05")})
    EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << "\n" << texts.join(" | ").toStdString();
}

}  // namespace kabszer_test
