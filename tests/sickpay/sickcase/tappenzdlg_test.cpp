// The sick-pay case dialog against a real database: its four states, what a new and an open case
// store, the numbering when the admission date moves, the limit with its picture and the
// child-care allowance.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "patients/visit/openvisit.h"
#include "platform/programdir.h"
#include "sickpay/sickcase/frmkepmegj.h"
#include "sickpay/sickcase/caserow.h"
#include "sickpay/sickcase/sickcaserules.h"
#include "sickpay/sickcase/sickcasestore.h"
#include "sickpay/sickcase/tablepictures.h"
#include "sickpay/sickcase/tappenzdlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"
#include "support/workstation.h"

namespace {

using namespace sickpaytest;
using platform::sql::Scalar;
using tappenzdlg::CaseState;
using testsupport::Child;
using testsupport::S;

// Fixture for the dialog tests. Each test sets the current patient and the open visit, opens the
// dialog and then checks widgets found by object name and rows read back from the tappenz table.
// messages_ holds the scripted answers to the questions the dialog asks, and it records every
// message the dialog shows.
class TappenzDlgTest : public SickPayFixture {
 protected:
  // FormShow loads the patient, the cases and the visit. CurrentPatient and OpenVisitContext must
  // therefore come before Open, and each test calls them in that order.
  std::unique_ptr<TTappenzDlg> Open() {
    auto form = std::make_unique<TTappenzDlg>();
    form->FormShow();
    return form;
  }
  template <class W>
  static W* Get(const std::unique_ptr<TTappenzDlg>& form, const char* name) {
    // The object name is read as Latin-1, so the names given must be plain ASCII. They are the
    // dialog's own widget names.
    return Child<W>(form, QString::fromLatin1(name));
  }
  static QString Text(const std::unique_ptr<TTappenzDlg>& form, const char* name) {
    // Works only for widgets that are line edits. For a widget of another type, Get yields the
    // wrong type and the text cannot be read.
    return Get<QLineEdit>(form, name)->text();
  }
  QVariant Column(int id, const char* column) {
    // The column name is pasted into the SQL text and only the ID is bound. Callers pass fixed
    // column names of the tappenz table.
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM tappenz WHERE ID=?").arg(QString::fromLatin1(column)), {id});
  }
  int CaseCount() { return Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz")).toInt(); }
  // Taken as the newest case, because each store in these tests adds the row with the highest ID.
  int LastId() { return Scalar(Db(), QStringLiteral("SELECT MAX(ID) FROM tappenz")).toInt(); }

  // Read once when the fixture is built. Every date in the tests, and every date the dialog
  // derives, is counted from this value, so the expectations agree with each other.
  const QDate today_ = QDate::currentDate();
  // Answers are used up in the order they are queued. For example, Yes().No() answers the first
  // question Yes and the second No.
  testsupport::MessageScript messages_;
};

TEST_F(TappenzDlgTest, ANewCaseOfAnAdultIsNumberedAfterTheYearsHighestAndStoredWhole) {
  Patient p;
  // The patient is 101 years and ten days old. The stored BETEGKORA then shows "01", which shows
  // that the column keeps only two digits.
  p.szuldatum = today_.addYears(-101).addDays(-10);
  const int patient = CurrentPatient(p);
  // LogYear gives the year the log numbers run in. For a date at the turn of the year this is the
  // week's year, as the visit-dated test further down shows.
  const int year = sickcaserules::LogYear(today_);
  // Numbers run per year across all patients. Another patient's 41 in this log year makes the
  // offered number 42.
  AddCase(Db(), AddPatient(Db()), {.ev = year, .tnaploszam = 41, .tvdatum = today_.addDays(-40), .tkidatum = today_.addDays(-30)});
  // The patient's own case from last year, numbered 90, does not raise this year's number. It is
  // still listed in the grid as the earlier case.
  AddCase(Db(), patient, {.ev = year - 1, .tnaploszam = 90, .tvdatum = today_.addYears(-1), .tkidatum = today_.addYears(-1).addDays(4)});
  // The visit's first diagnosis fills BNOEdit. Without it, storing is refused, as the test about
  // failed checks shows.
  testsupport::OpenVisitContext visit({.diagnoses = {{QStringLiteral("J0690"), QString(), QString(), 0}}});

  auto form = Open();
  EXPECT_EQ(form->State(), CaseState::New);
  EXPECT_EQ(form->windowTitle(), S("Táppénz"));
  EXPECT_EQ(Text(form, "NaploszamEdit"), "42");
  EXPECT_EQ(Text(form, "NevEdit"), p.nev);
  EXPECT_EQ(Get<QComboBox>(form, "RokonCombo")->currentText(), S("önmaga"));
  EXPECT_EQ(Get<QComboBox>(form, "JellegeCombo")->currentText(), S("Egyéb"));
  EXPECT_EQ(Text(form, "BNOEdit"), "J0690");
  EXPECT_EQ(Get<QDateEdit>(form, "KkepesDatum")->date(), today_.addDays(1));
  EXPECT_FALSE(Get<QCheckBox>(form, "KkepesCheck")->isChecked());
  EXPECT_EQ(Get<QTableWidget>(form, "TappenzGrid")->rowCount(), 1);  // the patient's earlier case
  EXPECT_TRUE(Get<QStatusBar>(form, "StatusBar1")->currentMessage().isEmpty());

  // The Yes answers the question whether to start sick pay, which is asked before anything is
  // written.
  messages_.Yes();
  ASSERT_TRUE(form->RogzitBtnClick());
  EXPECT_EQ(messages_.Texts(), QStringList{S("Valóban táppénzre szeretné venni?")});
  const int id = LastId();
  // Columns are joined with "|" and NULL shows as <NULL>. A new case stores ENAPLOSZAM 0, Rdatum
  // and TVDATUM both today, no closing date, no day count, no closing mode, and both report flags
  // 0.
  EXPECT_EQ(testsupport::RowTexts(Db(), QStringLiteral("SELECT betegID, Ev, TNAPLOSZAM, ENAPLOSZAM, Rdatum, TORVOS, "
                                                       "TNEV, TKIO, TVDATUM, TDG, GYEREKTAJ, BETEGNEME, TPTAJ, FELVMODJA, "
                                                       "TPJELLEGE, BETEGKORA, TKIDATUM, TNAPOK, KIIRMODJA, F_JELENTVE, "
                                                       "M_JELENTVE FROM tappenz WHERE ID=%1")
                                            .arg(id)),
            QStringList{QStringLiteral("%1|%2|42|0|%3|54321|%4|3|%3|J0690|000000000|2|111111110|I|8|01|<NULL>|<NULL>|<NULL>|0|0")
                            .arg(patient)
                            .arg(year)
                            .arg(today_.toString(Qt::ISODate), p.nev)});
  // Nothing more is owed for it than its dates: the empty text, not NULL.
  EXPECT_FALSE(Column(id, "FLAG").isNull());
  EXPECT_EQ(Column(id, "FLAG").toString(), "");
  // Storing a new case marks the open visit. The later tests that only edit or refuse a case
  // expect this mark to stay false.
  EXPECT_TRUE(openvisit::Current().sickPayStarted);
}

TEST_F(TappenzDlgTest, DigitsTypedAfterAClickIntoAnEmptyLogNumberAreKeptAndStored) {
  CurrentPatient(Patient{});
  testsupport::OpenVisitContext visit({.diagnoses = {{QStringLiteral("J0690"), QString(), QString(), 0}}});
  auto form = Open();
  form->show();
  // Index 1 is the admission from hospital. It needs the earlier case's number, so EnaploszamEdit
  // takes input too.
  Get<QComboBox>(form, "FelvmodCombo")->setCurrentIndex(1);  // from hospital: an earlier case is named
  // A click anywhere in an empty field starts the typing at its first position.
  for (const auto& [field, digits] : {std::pair{"NaploszamEdit", "43"}, std::pair{"EnaploszamEdit", "12"}}) {
    auto* edit = Get<QLineEdit>(form, field);
    // The field is emptied first, so the click lands in an empty field. The typed digits must then
    // appear from its first position.
    edit->clear();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClicks(edit, QString::fromLatin1(digits));
    // Compared after trimming, so blanks the field may keep around the digits do not count.
    EXPECT_EQ(edit->text().trimmed(), QString::fromLatin1(digits)) << field;
  }
  messages_.Yes();
  // If storing fails, the last message shown is printed to explain why.
  ASSERT_TRUE(form->RogzitBtnClick()) << messages_.Last().text.toStdString();
  EXPECT_EQ(Column(LastId(), "TNAPLOSZAM").toInt(), 43);
  EXPECT_EQ(Column(LastId(), "ENAPLOSZAM").toInt(), 12);
}

// Two case dialogs, for two patients, offered the same number; the one stored second gets the
// year's next number, shows it and says so.
TEST_F(TappenzDlgTest, AnOfferedNumberStoredElsewhereMeanwhileGivesTheNextAndSaysSo) {
  CurrentPatient();
  const int year = sickcaserules::LogYear(today_);
  AddCase(Db(), AddPatient(Db()), {.ev = year, .tnaploszam = 41, .tvdatum = today_.addDays(-40), .tkidatum = today_.addDays(-30)});
  testsupport::OpenVisitContext visit({.diagnoses = {{QStringLiteral("J0690"), QString(), QString(), 0}}});
  // Both dialogs are opened before either one stores, so each is offered 42 from the same table.
  auto first = Open();
  // A new current patient makes the second dialog belong to another patient.
  CurrentPatient();
  auto second = Open();
  EXPECT_EQ(Text(second, "NaploszamEdit"), "42");
  messages_.Yes();
  ASSERT_TRUE(first->RogzitBtnClick());
  // Clearing drops the first dialog's messages. Texts then lists only the second dialog's.
  messages_.Clear();
  messages_.Yes();
  ASSERT_TRUE(second->RogzitBtnClick());
  // The second store finds 42 taken. It takes the year's next number and reports both numbers in
  // one message after the usual question.
  EXPECT_EQ(messages_.Texts(), QStringList({S("Valóban táppénzre szeretné venni?"),
                                            S("A felajánlott 42. naplószámot időközben egy másik munkaállomáson "
                                              "kiadták, ezért a táppénz a(z) 43. naplószámot kapta.")}));
  EXPECT_EQ(Text(second, "NaploszamEdit"), "43");
  // In ID order, the other patient's 41 comes first, then the first dialog's 42, then the
  // renumbered 43.
  EXPECT_EQ(testsupport::RowTexts(Db(), QStringLiteral("SELECT TNAPLOSZAM FROM tappenz ORDER BY ID")),
            QStringList({"41", "42", "43"}));
}

// Two workstations admit one patient: this dialog opened on no open case, and the other stored
// its admission first. Storing here is refused as stored first, nothing is written and the typed
// name stays; the reload shows the case the other stored, which a store then continues.
TEST_F(TappenzDlgTest, AnAdmissionStoredElsewhereMeanwhileIsNotStoredTwiceAndTheReloadShowsIt) {
  const int patient = CurrentPatient();
  const int year = sickcaserules::LogYear(today_);
  testsupport::OpenVisitContext visit({.diagnoses = {{QStringLiteral("J0690"), QString(), QString(), 0}}});
  auto form = Open();
  ASSERT_EQ(form->State(), CaseState::New);
  // Runs the lambda on its own connection to the practice database. This stands in for a second
  // workstation storing while this dialog is open.
  testsupport::OtherWorkstation<int> other(
      QStringLiteral("tappenz_other"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        caserow::CaseRow row;
        row.betegId = patient;
        row.tnev = S("Kovács Anna");
        row.tptaj = QStringLiteral("111111110");
        row.ev = year;
        row.tnaploszam = 1;
        row.tvdatum = today_.addDays(-1);
        row.tdg = QStringLiteral("M5450");
        // Stores an admission with no closing, so it is the patient's open case once the dialog
        // reloads.
        return sickcasestore::StoreNew(db, row).id;
      });
  // The ID of the row the other connection stored. It is later expected as the dialog's open case.
  const int stored = other.Result();
  const QString cases = QStringLiteral("SELECT ID, TNEV, TDG FROM tappenz ORDER BY ID");
  // A snapshot of all cases, used to prove that the refused store and the reload write nothing.
  const QStringList before = testsupport::RowTexts(Db(), cases);

  Get<QLineEdit>(form, "NevEdit")->setText(S("Kiss Éva"));
  // The first Yes answers the new-case question. The No declines the reload offered after the
  // conflict, so the typed fields stay.
  messages_.Yes().No();  // the new-case question, then the reload
  // Clicked through the button instead of RogzitBtnClick, so the path a user takes is the one
  // checked.
  Get<QPushButton>(form, "RogzitBtn")->click();
  ASSERT_EQ(messages_.Messages().size(), 2u);
  // The conflict text and the reload question arrive in a single message, separated by two
  // carriage returns.
  EXPECT_EQ(messages_.Last().text,
            platform::sql::ConflictText(platform::sql::WriteConflict::Kind::StoredFirst, {}) +
                S("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)"));
  EXPECT_EQ(testsupport::RowTexts(Db(), cases), before);
  // A refused store leaves the dialog open and not accepted.
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(Text(form, "NevEdit"), S("Kiss Éva"));
  EXPECT_FALSE(openvisit::Current().sickPayStarted);

  messages_.Clear();
  // Yes to the new-case question again, and this time Yes to the reload.
  messages_.Yes().Yes();
  Get<QPushButton>(form, "RogzitBtn")->click();
  // After the reload, the case the other workstation stored is this dialog's open case. Its name
  // and diagnosis replace the typed ones.
  EXPECT_EQ(form->State(), CaseState::Open);
  EXPECT_EQ(form->OpenCaseId(), stored);
  EXPECT_EQ(Text(form, "NevEdit"), S("Kovács Anna"));
  EXPECT_EQ(Text(form, "BNOEdit"), "M5450");
  // Reloading only reads, so the table is still as in the snapshot.
  EXPECT_EQ(testsupport::RowTexts(Db(), cases), before);

  messages_.Clear();
  Get<QLineEdit>(form, "BNOEdit")->setText(QStringLiteral("M5460"));
  // Now that the case is open, storing asks nothing. It rewrites that row instead of adding a
  // second one.
  ASSERT_TRUE(form->RogzitBtnClick()) << messages_.Last().text.toStdString();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(CaseCount(), 1);
  EXPECT_EQ(Column(stored, "TDG").toString(), "M5460");
}

TEST_F(TappenzDlgTest, AChildOfSevenTakesItsMothersDefaultsAndAParentStoresTheChildsTaj) {
  Patient child;
  // The child was born seven years and three days ago. Its last birthday is three days back, and
  // the next one is a year after that.
  child.szuldatum = today_.addYears(-7).addDays(-3);
  child.taj = QStringLiteral("123456788");
  CurrentPatient(child);
  testsupport::OpenVisitContext visit;

  auto form = Open();
  // A child's case starts with the mother as the relative who takes the leave. Her name and TAJ
  // are filled in, and the kind is set to child care.
  EXPECT_EQ(Text(form, "NevEdit"), child.anyanev);
  EXPECT_EQ(Text(form, "TajEdit"), child.anyataj);
  EXPECT_EQ(Get<QComboBox>(form, "RokonCombo")->currentText(), "anya");
  EXPECT_EQ(Get<QComboBox>(form, "JellegeCombo")->currentText(), S("Gyermekápolás"));
  // The status bar starts with the next birthday, here three days less than a year away, as in
  // ChildCareAllowance.StatusBarText.
  EXPECT_TRUE(Get<QStatusBar>(form, "StatusBar1")
                  ->currentMessage()
                  .startsWith(S("A beteg következő születésnapjáig (") +
                              today_.addDays(-3).addYears(1).toString(QStringLiteral("yyyy.MM.dd"))));
  // The father takes over.
  Get<QComboBox>(form, "RokonCombo")->setCurrentIndex(int(sickcaserules::Relative::Father));
  // RokonComboChange refills the name and TAJ from the newly chosen relative.
  form->RokonComboChange();
  EXPECT_EQ(Text(form, "NevEdit"), child.apanev);
  EXPECT_EQ(Text(form, "TajEdit"), child.apataj);
  Get<QLineEdit>(form, "BNOEdit")->setText(QStringLiteral("J0290"));

  messages_.Yes();
  ASSERT_TRUE(form->RogzitBtnClick());
  const int id = LastId();
  // The stored values match the earlier adult case except where this case differs. The age is two
  // digits, "07". TKIO is 2 where the adult's was 3. The child's TAJ goes to GYEREKTAJ and the
  // father's to TPTAJ. Child care is stored as 5 where the adult's other kind was 8.
  EXPECT_EQ(Column(id, "BETEGKORA").toString(), "07");
  EXPECT_EQ(Column(id, "TKIO").toString(), "2");
  EXPECT_EQ(Column(id, "GYEREKTAJ").toString(), "123456788");
  EXPECT_EQ(Column(id, "TPTAJ").toString(), child.apataj);
  EXPECT_EQ(Column(id, "TPJELLEGE").toString(), "5");
}

TEST_F(TappenzDlgTest, DeletedCasesDoNotUseUpTheChildCareAllowance) {
  Patient child;
  // The last birthday was 40 days ago, so all three cases fall in the current year of age.
  child.szuldatum = today_.addYears(-4).addDays(-40);
  const int patient = CurrentPatient(child);
  // Ten days that count, and twenty of a case deleted after it was reported, either way.
  AddCase(Db(), patient, {.tvdatum = today_.addDays(-30), .tkidatum = today_.addDays(-20)});
  // These eleven days are flagged "t", and they do not reduce the allowance.
  AddCase(Db(), patient, {.tvdatum = today_.addDays(-19), .tkidatum = today_.addDays(-9), .flag = QStringLiteral("t")});
  // These seven days are flagged "T", and they do not reduce the allowance either.
  AddCase(Db(), patient, {.tvdatum = today_.addDays(-8), .tkidatum = today_.addDays(-1), .flag = QStringLiteral("T")});
  testsupport::OpenVisitContext visit;
  auto form = Open();
  const QString status = Get<QStatusBar>(form, "StatusBar1")->currentMessage();
  // Only the ten unflagged days count at age four: 42 - 10 = 32, and 84 - 10 = 74 for a single
  // parent.
  EXPECT_TRUE(status.endsWith(S("GYÁP:  32 nap, egyedülálló szülőnek 74 nap"))) << status.toStdString();
  // The grid shows them all, the deleted ones in red (owed) and grey (reported).
  auto* grid = Get<QTableWidget>(form, "TappenzGrid");
  ASSERT_EQ(grid->rowCount(), 3);
  // Only the flagged rows are checked for colour: the second row in red and the third in grey.
  EXPECT_EQ(grid->item(1, 4)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(grid->item(2, 0)->foreground().color(), QColor(Qt::gray));
  // Every case here has a closing date in the past, so none is live and the dialog offers a new
  // case.
  EXPECT_EQ(form->State(), CaseState::New);  // none of them is open
}

TEST_F(TappenzDlgTest, TheOpenCaseIsTheEarliestLiveOneAndItsFieldsAreShown) {
  const int patient = CurrentPatient();
  // A case closing today already counts as closed, so it is not the open one.
  AddCase(Db(), patient, {.tnaploszam = 3, .tvdatum = today_.addDays(-30), .tkidatum = today_});  // closed today
  // This case is live but was admitted later than number 7. The earliest live admission wins.
  AddCase(Db(), patient, {.tnaploszam = 9, .tvdatum = today_.addDays(-2), .tdg = QStringLiteral("J0290")});
  const int open = AddCase(Db(), patient,
                           {.tnaploszam = 7, .tvdatum = today_.addDays(-6), .tkidatum = today_.addDays(4),
                            .kiirmodja = QStringLiteral("H")});
  testsupport::OpenVisitContext visit;
  auto form = Open();
  EXPECT_EQ(form->State(), CaseState::Open);
  EXPECT_EQ(form->OpenCaseId(), open);
  EXPECT_EQ(form->windowTitle(), S("Táppénz  -  Táppénzen lévő beteg!"));
  EXPECT_EQ(Text(form, "NaploszamEdit"), "7");
  EXPECT_EQ(Text(form, "EnaploszamEdit"), "");
  // Days run from the admission six days back to today, giving 6.
  EXPECT_EQ(Get<QLabel>(form, "Napokszama")->text(), "6");
  // A stored closing date ticks the box and sets the date field. The closing mode H selects its
  // entry in the closing-mode combo.
  EXPECT_TRUE(Get<QCheckBox>(form, "KkepesCheck")->isChecked());
  EXPECT_EQ(Get<QDateEdit>(form, "KkepesDatum")->date(), today_.addDays(4));
  EXPECT_EQ(Get<QComboBox>(form, "KiirmodComboBox")->currentText(), S("H- Kórházba"));
  EXPECT_EQ(Get<QComboBox>(form, "JellegeCombo")->currentText(), S("Egyéb"));
  EXPECT_TRUE(Get<QLineEdit>(form, "NevEdit")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>(form, "RogzitBtn")->isEnabled());

  // Unticked, the closing stored earlier stays; the admission is rewritten from the fields.
  Get<QCheckBox>(form, "KkepesCheck")->setChecked(false);
  Get<QLineEdit>(form, "NevEdit")->setText(S("Kovács Anna Mária"));
  ASSERT_TRUE(form->RogzitBtnClick());
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(Column(open, "TNEV").toString(), S("Kovács Anna Mária"));
  EXPECT_EQ(Column(open, "TKIDATUM").toDate(), today_.addDays(4));
  EXPECT_EQ(Column(open, "KIIRMODJA").toString(), "H");
  // Editing the open case adds no row: there are still the three cases set up above.
  EXPECT_EQ(CaseCount(), 3);
  EXPECT_FALSE(openvisit::Current().sickPayStarted);  // no new case
}

TEST_F(TappenzDlgTest, AReportedAdmissionLeavesOnlyTheClosingToStore) {
  const int patient = CurrentPatient();
  // A reported admission puts the dialog in the state where only the closing is editable.
  const int id = AddCase(Db(), patient, {.tnaploszam = 7, .tvdatum = today_.addDays(-6), .fJelentve = true});
  testsupport::OpenVisitContext visit;
  auto form = Open();
  EXPECT_EQ(form->State(), CaseState::AdmissionReported);
  for (const char* name : {"NevEdit", "TajEdit", "BNOEdit", "NaploszamEdit", "EnaploszamEdit"})
    EXPECT_FALSE(Get<QLineEdit>(form, name)->isEnabled()) << name;
  for (const char* name : {"RokonCombo", "JellegeCombo", "FelvmodCombo"})
    EXPECT_FALSE(Get<QComboBox>(form, name)->isEnabled()) << name;
  EXPECT_FALSE(Get<QDateEdit>(form, "TpreDatum")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>(form, "RogzitBtn")->isEnabled());

  // Whatever the fields hold, only the closing goes in, counted from the stored admission.
  Get<QLineEdit>(form, "NevEdit")->setText(QStringLiteral("Valaki Más"));
  // Moving the admission date here must not change TVDATUM or the day count. Both come from the
  // stored row.
  Get<QDateEdit>(form, "TpreDatum")->setDate(today_.addDays(-10));
  Get<QCheckBox>(form, "KkepesCheck")->setChecked(true);
  Get<QDateEdit>(form, "KkepesDatum")->setDate(today_);
  Get<QComboBox>(form, "KiirmodComboBox")->setCurrentIndex(sickcaserules::ClosingModeIndex("B"));
  messages_.Yes();
  ASSERT_TRUE(form->RogzitBtnClick());
  EXPECT_EQ(Column(id, "TNEV").toString(), S("Kovács Anna"));
  EXPECT_EQ(Column(id, "TVDATUM").toDate(), today_.addDays(-6));
  EXPECT_EQ(Column(id, "TKIDATUM").toDate(), today_);
  // Six days: from the stored admission six days back to the closing today, not from the moved
  // date ten days back.
  EXPECT_EQ(Column(id, "TNAPOK").toInt(), 6);
  EXPECT_EQ(Column(id, "KIIRMODJA").toString(), "B");
  // The admission's report flag stays set, and FLAG ends as the empty text.
  EXPECT_EQ(Column(id, "F_JELENTVE").toInt(), 1);
  EXPECT_EQ(Column(id, "FLAG").toString(), "");
}

TEST_F(TappenzDlgTest, AReportedClosingCannotBeStored) {
  const int patient = CurrentPatient();
  AddCase(Db(), patient,
          {.tvdatum = today_.addDays(-6), .tkidatum = today_.addDays(2), .fJelentve = true, .mJelentve = true});
  testsupport::OpenVisitContext visit;
  auto form = Open();
  EXPECT_EQ(form->State(), CaseState::ClosingReported);
  EXPECT_FALSE(Get<QPushButton>(form, "RogzitBtn")->isEnabled());
  EXPECT_FALSE(Get<QCheckBox>(form, "KkepesCheck")->isEnabled());
  EXPECT_FALSE(Get<QDateEdit>(form, "KkepesDatum")->isEnabled());
  EXPECT_FALSE(Get<QComboBox>(form, "KiirmodComboBox")->isEnabled());
}

TEST_F(TappenzDlgTest, MovingTheAdmissionToAnotherYearAndBackShowsTheStoredNumber) {
  const int patient = CurrentPatient();
  // Another patient's highest number in 2021 is 7, so a case moved into 2021 is offered 8.
  AddCase(Db(), AddPatient(Db()), {.ev = 2021, .tnaploszam = 7, .tvdatum = QDate(2021, 3, 1), .tkidatum = QDate(2021, 3, 5)});
  // 2020's highest is 41. The case's own stored 5 is shown anyway when the date returns to 2020.
  AddCase(Db(), AddPatient(Db()), {.ev = 2020, .tnaploszam = 41, .tvdatum = QDate(2020, 11, 1), .tkidatum = QDate(2020, 11, 5)});
  const int id = AddCase(Db(), patient, {.ev = 2020, .tnaploszam = 5, .tvdatum = QDate(2020, 12, 30)});
  testsupport::OpenVisitContext visit;
  auto form = Open();
  ASSERT_EQ(form->OpenCaseId(), id);
  auto* date = Get<QDateEdit>(form, "TpreDatum");
  // 2021-01-04 is the Monday of ISO week 1 of 2021. The log year changes, and the number becomes
  // 2021's next one.
  date->setDate(QDate(2021, 1, 4));  // week 1 of 2021
  EXPECT_EQ(Text(form, "NaploszamEdit"), "8");
  // 2021-01-01 falls in ISO week 53 of 2020. The case is back in its stored year, so its own
  // number returns instead of 42.
  date->setDate(QDate(2021, 1, 1));  // week 53 of 2020: the case's own year again
  EXPECT_EQ(Text(form, "NaploszamEdit"), "5");
  ASSERT_TRUE(form->RogzitBtnClick());
  // The year and the number stay as stored, while TVDATUM takes the moved date.
  EXPECT_EQ(Column(id, "Ev").toInt(), 2020);
  EXPECT_EQ(Column(id, "TNAPLOSZAM").toInt(), 5);
  EXPECT_EQ(Column(id, "TVDATUM").toDate(), QDate(2021, 1, 1));
}

TEST_F(TappenzDlgTest, ANewCaseDatedByTheVisitIsNumberedInItsWeekYear) {
  CurrentPatient();
  AddCase(Db(), AddPatient(Db()), {.ev = 2020, .tnaploszam = 41, .tvdatum = QDate(2020, 11, 1), .tkidatum = QDate(2020, 11, 5)});
  AddCase(Db(), AddPatient(Db()), {.ev = 2019, .tnaploszam = 99, .tvdatum = QDate(2019, 11, 1), .tkidatum = QDate(2019, 11, 5)});
  // 2019-12-30 is the Monday of ISO week 1 of 2020. The log year is 2020, so the offer is 42 after
  // 41, and 2019's 99 has no effect.
  testsupport::OpenVisitContext visit({.date = QDate(2019, 12, 30), .diagnoses = {{QStringLiteral("J0690"), {}, {}, 0}}});
  auto form = Open();
  EXPECT_EQ(Text(form, "NaploszamEdit"), "42");
  messages_.Yes();
  ASSERT_TRUE(form->RogzitBtnClick());
  EXPECT_EQ(Column(LastId(), "Ev").toInt(), 2020);
  // Rdatum takes the visit's date, not today's.
  EXPECT_EQ(Column(LastId(), "Rdatum").toDate(), QDate(2019, 12, 30));
}

TEST_F(TappenzDlgTest, ALogNumberThatIsNotWholeIsRefusedWithEverythingKept) {
  CurrentPatient();
  testsupport::OpenVisitContext visit({.diagnoses = {{QStringLiteral("J0690"), {}, {}, 0}}});
  auto form = Open();
  // An empty field is not a whole number, so the check refuses it before anything is written.
  Get<QLineEdit>(form, "NaploszamEdit")->setText(QString());
  Get<QLineEdit>(form, "NevEdit")->setText(S("Kiss Éva"));
  messages_.Yes();
  EXPECT_FALSE(form->RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, S("A naplószám csak egész szám lehet!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  // A refusal keeps what was typed, so the user can correct the field and store again.
  EXPECT_EQ(Text(form, "NevEdit"), S("Kiss Éva"));
  EXPECT_EQ(CaseCount(), 0);
  EXPECT_FALSE(openvisit::Current().sickPayStarted);
}

TEST_F(TappenzDlgTest, AFailedCheckStoresNothingAndAQuestionAnsweredNoStops) {
  CurrentPatient();
  testsupport::OpenVisitContext visit;
  auto form = Open();
  // The new-case question comes before the checks. Answering No stops the store with no further
  // message.
  messages_.No();
  EXPECT_FALSE(form->RogzitBtnClick());  // the new-case question
  messages_.Yes();
  // The default visit has no diagnosis, so this check refuses the store.
  EXPECT_FALSE(form->RogzitBtnClick());  // no diagnosis on the sheet
  EXPECT_EQ(messages_.Last().text, S("A diagnózis (BNO) mindenképpen beírandó!"));
  EXPECT_EQ(CaseCount(), 0);
}

TEST_F(TappenzDlgTest, ChildCareForAnOlderPatientIsAskedAndAnInvalidTajIsSaid) {
  CurrentPatient();
  testsupport::OpenVisitContext visit;
  auto form = Open();
  auto* kind = Get<QComboBox>(form, "JellegeCombo");
  kind->setCurrentIndex(sickcaserules::kChildCareKind);
  messages_.No();
  // JellegeComboChange asks before child care is allowed for a patient over twelve. Answering No
  // puts the kind back to Egyéb.
  form->JellegeComboChange();
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_TRUE(messages_.Last().text.startsWith(S("12 évesnél idősebb gyermekhez")));
  EXPECT_EQ(kind->currentText(), S("Egyéb"));
  kind->setCurrentIndex(sickcaserules::kChildCareKind);
  messages_.Yes();
  form->JellegeComboChange();
  EXPECT_EQ(kind->currentText(), S("Gyermekápolás"));

  messages_.Clear();
  Get<QLineEdit>(form, "TajEdit")->setText(QStringLiteral("123456789"));
  // TajEditExit checks the TAJ number when the field is left and says so if it is invalid.
  form->TajEditExit();
  EXPECT_EQ(messages_.Texts(), QStringList{S("Érvénytelen TAJ szám!")});
  Get<QLineEdit>(form, "TajEdit")->setText(QStringLiteral("123456788"));
  form->TajEditExit();
  // Only the first number's message was added, so 123456788 passes the check silently.
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// ---- The limit and its picture ------------------------------------------------------------------

class OnePicture : public tablepictures::Source {
 public:
  // Answers every name with a found white image, 300 by 900 pixels, which is tall enough to
  // scroll. It records each name asked for.
  tablepictures::Picture Load(const QString& name) override {
    asked << name;
    QImage image(300, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    return {tablepictures::Status::Found, image};
  }
  // The names requested, in order, so the test can see which picture the limit row names.
  QStringList asked;
};

TEST_F(TappenzDlgTest, TheShortestPrefixsLimitIsShownAndInfoShowsItsPicture) {
  CurrentPatient();
  testsupport::OpenVisitContext visit({.diagnoses = {{QStringLiteral("J0690"), {}, {}, 0}}});
  auto form = Open();
  // The dialog looks up J0690 in the sample's limit rows. J06 is the shortest prefix with a row,
  // so its limit shows.
  EXPECT_EQ(Get<QLabel>(form, "lblTPLimit")->text(), "Limit: 7");  // the sample's "J06" row
  EXPECT_FALSE(Get<QFrame>(form, "pTPlimit")->isHidden());

  auto source = std::make_unique<OnePicture>();
  OnePicture* pictures = source.get();
  // SetSource returns the source it replaces. That source is put back before the rest of the test.
  auto previous = tablepictures::SetSource(std::move(source));
  bool shown = false;
  // InfoBtnClick blocks in the picture window's own event loop. This zero-delay timer runs inside
  // that loop, reads the open window and rejects it so the click returns.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(frmKepmegj, nullptr);
    shown = frmKepmegj->HasPicture() && frmKepmegj->windowTitle() == S("OEP táblázat");
    frmKepmegj->reject();
  });
  form->InfoBtnClick();
  EXPECT_TRUE(shown);
  // The picture name comes from the matched limit row and is loaded only once.
  EXPECT_EQ(pictures->asked, QStringList{"TMINTA01"});
  // A wheel message scrolls the picture by 40 pixels.
  TfrmKepmegj window(QStringLiteral("TMINTA01"));
  window.show();
  auto* bar = Child<QScrollArea>(window, QStringLiteral("sbKep"))->verticalScrollBar();
  // Two wheel steps down and one up leave the bar at 40. Each step of 120 moves it by 40 pixels.
  window.ApplicationEvents1Message(-120);
  window.ApplicationEvents1Message(-120);
  window.ApplicationEvents1Message(120);
  EXPECT_EQ(bar->value(), 40);
  tablepictures::SetSource(std::move(previous));

  // A code without a row hides the panel.
  Get<QLineEdit>(form, "BNOEdit")->setText(QStringLiteral("J0290"));
  // BNOEditExit looks the limit up again. J0290 has no row, so the panel hides without any
  // message.
  form->BNOEditExit();
  EXPECT_TRUE(Get<QFrame>(form, "pTPlimit")->isHidden());
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(TappenzDlgTest, ThePictureFolderReportsAMissingFolderOrPicture) {
  tablepictures::FolderSource folder;
  // Without the picture folder under the program directory, the status is NoCollection.
  EXPECT_EQ(folder.Load("TMINTA01").status, tablepictures::Status::NoCollection);
  ASSERT_TRUE(QDir(platform::ProgramDir()).mkdir(QString::fromLatin1(tablepictures::kFolderName)));
  // The folder exists but holds no file for the name, so the status is NoPicture.
  EXPECT_EQ(folder.Load("TMINTA01").status, tablepictures::Status::NoPicture);
  QImage image(20, 30, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(platform::ProgramFile(QStringLiteral("Kepek/TMINTA01.jpg")), "JPEG"));
  const tablepictures::Picture found = folder.Load("TMINTA01");
  EXPECT_EQ(found.status, tablepictures::Status::Found);
  EXPECT_EQ(found.image.size(), QSize(20, 30));
  // A name that climbs out of the folder with "../" is not found, even though the file it points
  // to exists.
  EXPECT_EQ(folder.Load("../Kepek/TMINTA01").status, tablepictures::Status::NoPicture);

  // The window says so and opens empty.
  TfrmKepmegj missing(QStringLiteral("TMINTA02"));
  // A window opened on a missing picture shows an error message and opens with no picture.
  EXPECT_FALSE(missing.HasPicture());
  EXPECT_EQ(messages_.Last().text, S("Nem találom a képet!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  QDir(platform::ProgramFile(QStringLiteral("Kepek"))).removeRecursively();
  // With the folder removed, the window reports the missing collection with a warning caption
  // instead.
  TfrmKepmegj noFolder(QStringLiteral("TMINTA01"));
  EXPECT_EQ(messages_.Last().text, S("Nincs meg a Kepek.dll fájl!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
}

}  // namespace
