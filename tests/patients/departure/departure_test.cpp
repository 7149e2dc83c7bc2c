// De-registration and the departed-patients browser against a real register: what each kind of
// departure writes, what stops it, and how the browser lists, searches and hands over the
// chosen person.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/departure/departedchoice.h"
#include "patients/departure/departure.h"
#include "patients/departure/kijelentdlg.h"
#include "patients/departure/kijelentkezettekdlg.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/patientfixture.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

namespace departuretest {

// Fixture for the de-registration tests. Each test starts with empty jelent and gondozas tables,
// with BrowsingDepartedPatients off and with no registered service handlers. messages_ records
// every message box shown while the fixture lives.
class DepartureTest : public DatabaseFixture {
 protected:
  // The base set-up runs first so that Db() is open before the tables are cleared. The flag and
  // the handler registry are process-wide, so they are reset here and again in TearDown, and no
  // test inherits another's state.
  void SetUp() override {
    DatabaseFixture::SetUp();
    // With jelent emptied, JelentRows() counts only rows this test wrote. Emptying gondozas
    // removes any care programme that would make the departure refuse.
    Exec(Db(), "DELETE FROM jelent");
    Exec(Db(), "DELETE FROM gondozas");
    merkunit::BrowsingDepartedPatients = false;
    services::Handlers().clear();
  }
  // Global state is cleared before the base tear-down, mirroring SetUp.
  void TearDown() override {
    services::Handlers().clear();
    merkunit::BrowsingDepartedPatients = false;
    DatabaseFixture::TearDown();
  }

  // Adds a non-ambulant patient with card 4711 and TAJ 111222333, then sets BEDATUM by SQL.
  // BEDATUM is the enrolment date the departure date is checked against; the refusal test uses
  // 2020-01-10.
  int Enrolled(const QString& name, QDate enrolled = QDate(2015, 3, 1)) {
    Patient p{name, QDate(1960, 5, 6), QStringLiteral("111222333")};
    p.karton = 4711;
    const int id = int(AddPatient(Db(), p));
    Exec(Db(), "UPDATE beteg SET BEDATUM=? WHERE betegID=?", {enrolled, id});
    return id;
  }
  // The fourth Patient value "A" is what the dialog treats as ambulant in the tests below; the
  // card is 55.
  int Ambulant(const QString& name) {
    Patient p{name, QDate(1990, 1, 2), QStringLiteral("999888777"), QStringLiteral("A")};
    p.karton = 55;
    return int(AddPatient(Db(), p));
  }
  // The column name is spliced into the SQL text and only the id is bound, so callers pass literal
  // column names.
  QVariant Col(const char* column, int id) {
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM beteg WHERE betegID=?").arg(QString::fromLatin1(column)), {id});
  }
  // Counts every jelent row. The count is meaningful only because SetUp empties the table.
  int JelentRows() { return Scalar(Db(), "SELECT COUNT(*) FROM jelent").toInt(); }

  testsupport::MessageScript messages_;
};

// A departure with a date and a reason writes three beteg columns and exactly one jelent row, then
// clears the current patient.
TEST_F(DepartureTest, AnEnrolledPatientDepartsWithDateReasonAndRegisterRow) {
  const int id = Enrolled(S("Kelemen Ákos"));
  testsupport::MakePatientCurrent(Db(), id);
  TKijelentDlg dlg;
  // FormShow reads the current patient. For an enrolled patient the reason combo is visible and
  // the TAJ label shows the number grouped in threes.
  dlg.FormShow();
  EXPECT_TRUE(testsupport::Child<QComboBox>(dlg, "OkaCombo")->isVisibleTo(&dlg));
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "OkaLabel")->text(), S("Kijelentkezés oka:"));
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "TAJLabel")->text(), "111 222 333");
  // The picker opens on today, so the test sets a fixed date to make KIDATUM and JDATUM
  // predictable.
  EXPECT_EQ(testsupport::Child<QDateEdit>(dlg, "DatumPicker")->date(), QDate::currentDate());
  testsupport::Child<QDateEdit>(dlg, "DatumPicker")->setDate(QDate(2024, 6, 30));
  testsupport::Child<QComboBox>(dlg, "OkaCombo")->setCurrentIndex(2);  // "Meghalt"
  // Written is the only outcome after which the checks below hold; ASSERT stops the test
  // otherwise.
  ASSERT_EQ(dlg.KijelentBtnClick(), TKijelentDlg::Outcome::Written);

  EXPECT_EQ(Col("TAVOZOTT", id).toInt(), 1);
  EXPECT_EQ(Col("KIDATUM", id).toDate(), QDate(2024, 6, 30));
  // Combo index 2 is stored as "3", both here and in jelent.VALT_OK.
  EXPECT_EQ(Col("TAVOKA", id).toString(), "3");
  // The register row copies the card number, departure date, name and unformatted TAJ, with change
  // type "K". A second next() must fail, so exactly one row exists.
  QSqlQuery j = Exec(Db(), "SELECT Karton, JDATUM, JVALT, JNEV, JTAJ, VALT_OK FROM jelent");
  ASSERT_TRUE(j.next());
  EXPECT_EQ(j.value(0).toInt(), 4711);
  EXPECT_EQ(j.value(1).toDate(), QDate(2024, 6, 30));
  EXPECT_EQ(j.value(2).toString(), "K");
  EXPECT_EQ(j.value(3).toString(), S("Kelemen Ákos"));
  EXPECT_EQ(j.value(4).toString(), "111222333");
  EXPECT_EQ(j.value(5).toString(), "3");
  EXPECT_FALSE(j.next());
  // A successful departure leaves no current patient: id 0 and an empty name. No message was
  // shown.
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
  EXPECT_TRUE(currentpatient::Get().CurrentPatientName.isEmpty());
  EXPECT_TRUE(messages_.Messages().empty());
}

// An ambulant patient only gets TAVOZOTT=1. KIDATUM and TAVOKA stay NULL, no register row is
// written, and the reason combo is hidden behind the substitute label.
TEST_F(DepartureTest, DeletingAnAmbulantPatientSetsOnlyTheDepartedFlag) {
  const int id = Ambulant(S("Vándor Éva"));
  testsupport::MakePatientCurrent(Db(), id);
  TKijelentDlg dlg;
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "OkaLabel")->text(), S("(Ambuláns beteg törlése)"));
  EXPECT_FALSE(testsupport::Child<QComboBox>(dlg, "OkaCombo")->isVisibleTo(&dlg));
  ASSERT_EQ(dlg.KijelentBtnClick(), TKijelentDlg::Outcome::Written);
  EXPECT_EQ(Col("TAVOZOTT", id).toInt(), 1);
  EXPECT_TRUE(Col("KIDATUM", id).isNull());
  EXPECT_TRUE(Col("TAVOKA", id).isNull());
  EXPECT_EQ(JelentRows(), 0);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
}

// Two refusals, each leaving the patient unchanged and still current: an open care programme, then
// a date before enrolment.
TEST_F(DepartureTest, AnOpenCareProgrammeOrADateBeforeEnrolmentWritesNothing) {
  const int id = Enrolled(S("Gondos Gábor"), QDate(2020, 1, 10));
  testsupport::MakePatientCurrent(Db(), id);
  // A finished programme does not count; one without an end does.
  Exec(Db(), "INSERT INTO gondozas (betegID, bno, vege) VALUES (?, 'I10', '2019-01-01')", {id});
  // HasOpenCareProgramme is queried directly so the effect of the next insert, a programme with
  // NULL vege, can then be seen through the dialog.
  EXPECT_FALSE(departure::HasOpenCareProgramme(Db(), id));
  Exec(Db(), "INSERT INTO gondozas (betegID, bno, vege) VALUES (?, 'E11', NULL)", {id});
  {
    TKijelentDlg dlg;
    dlg.FormShow();
    // A refusal for the open programme is NotWritten, with the kCareProgrammeOpen text shown as a
    // warning.
    EXPECT_EQ(dlg.KijelentBtnClick(), TKijelentDlg::Outcome::NotWritten);
    EXPECT_EQ(messages_.Last().text, QString::fromUtf8(departure::kCareProgrammeOpen));
    EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
    EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  }
  // With the programme gone, the date is the only reason left to refuse.
  Exec(Db(), "DELETE FROM gondozas");
  {
    TKijelentDlg dlg;
    dlg.FormShow();
    // 2020-01-09 is one day before the enrolment date 2020-01-10. The outcome is CorrectTheDate,
    // not NotWritten, and the message quotes the enrolment date as yyyy.MM.dd.
    testsupport::Child<QDateEdit>(dlg, "DatumPicker")->setDate(QDate(2020, 1, 9));
    EXPECT_EQ(dlg.KijelentBtnClick(), TKijelentDlg::Outcome::CorrectTheDate);
    EXPECT_TRUE(messages_.Last().text.contains("2020.01.10"));
  }
  // The enrolment day itself is a valid departure date.
  const departure::Patient patient = departure::ReadPatient(Db(), id);
  // Refusal returns empty text when the departure may proceed and non-empty text when it may not;
  // it is checked here without the dialog.
  EXPECT_EQ(departure::Refusal(Db(), patient, QDate(2020, 1, 10)), "");
  EXPECT_NE(departure::Refusal(Db(), patient, QDate(2020, 1, 9)), "");
  // After both refusals nothing was written and the patient is still current.
  EXPECT_EQ(Col("TAVOZOTT", id).toInt(), 0);
  EXPECT_TRUE(Col("KIDATUM", id).isNull());
  EXPECT_EQ(JelentRows(), 0);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, id);
}

// The jelent insert is forced to fail. The beteg flag must not remain set either, so both writes
// succeed or neither does.
TEST_F(DepartureTest, AFailedWriteLeavesNeitherTheFlagNorTheRegisterRow) {
  const int id = Enrolled(S("Hibás Hedvig"));
  testsupport::MakePatientCurrent(Db(), id);
  // A MySQL-style BEFORE INSERT trigger that raises SQLSTATE 45000 aborts every insert into
  // jelent.
  Exec(Db(), "CREATE TRIGGER jelent_hiba BEFORE INSERT ON jelent FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='tele a lemez'");
  TKijelentDlg dlg;
  dlg.FormShow();
  const auto outcome = dlg.KijelentBtnClick();
  // The trigger is dropped before any expectation is checked, so a failing check can never leave
  // it behind for later tests.
  Exec(Db(), "DROP TRIGGER jelent_hiba");
  EXPECT_EQ(outcome, TKijelentDlg::Outcome::NotWritten);
  // Shown searches every recorded message for the kSaveFailed text, not only the last one.
  EXPECT_TRUE(messages_.Shown(QString::fromUtf8(departure::kSaveFailed)));
  EXPECT_EQ(Col("TAVOZOTT", id).toInt(), 0);
  EXPECT_EQ(JelentRows(), 0);
  // Unlike a successful departure, a failed write keeps the patient current.
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, id);
}

// The browser over a small set of departed persons.
class DepartedBrowserTest : public DepartureTest {
 protected:
  // Three departed persons and one present person. Ács Anna and Kovács Zoltán share a birth date
  // and differ by one day in departure; Bodnár Béla is ambulant with no date or reason; Jelen Levő
  // never departed and must not be listed.
  void SetUp() override {
    DepartureTest::SetUp();
    // Creates a departed patient and sets KIDATUM and TAVOKA by SQL. A null reason pointer becomes
    // SQL NULL, and a null amb pointer becomes an empty QString.
    auto add = [&](const char* name, QDate birth, const char* taj, const char* amb, QVariant karton, QDate left,
                   const char* reason) {
      Patient p{S(name), birth, QString::fromLatin1(taj), amb ? QString::fromLatin1(amb) : QString()};
      p.tavozott = true;
      p.karton = karton;
      const int id = int(AddPatient(Db(), p));
      Exec(Db(), "UPDATE beteg SET KIDATUM=?, TAVOKA=? WHERE betegID=?",
           {left, reason ? QVariant(QString::fromLatin1(reason)) : QVariant(), id});
      return id;
    };
    // Counting leap days 2000–2016, 6940 days after 2000-01-01 is 2019-01-01, the 19th birthday;
    // 6939 days is 2018-12-31. The two persons therefore leave on either side of that birthday.
    const QDate birth(2000, 1, 1);
    kovacs_ = add("Kovács Zoltán", birth, "200000001", nullptr, 30, birth.addDays(6940), "2");
    add("Ács Anna", birth, "300000002", nullptr, 10, birth.addDays(6939), "3");
    // Bodnár has card 99 stored, yet the browser is expected to show his card cell blank.
    ambulant_ = add("Bodnár Béla", QDate(1970, 2, 3), "100000003", "A", 99, QDate(), nullptr);
    // Not departed, so the browser must leave this person out.
    Patient present{S("Jelen Levő"), QDate(1980, 1, 1), QStringLiteral("400000004")};
    AddPatient(Db(), present);
    // The grid's beep hook is replaced with a counter so misses can be checked; TearDown restores
    // nullptr.
    platform::ui::GridBeep = [this] { ++beeps_; };
  }
  void TearDown() override {
    platform::ui::GridBeep = nullptr;
    DepartureTest::TearDown();
  }
  // Returns the model's names in display order, so comparing lists checks both the filter and the
  // sort.
  static QStringList Names(const TKijelentkezettekDlg& d) {
    QStringList names;
    for (const auto& r : d.Model().Rows()) names << r.nev;
    return names;
  }
  // Sends each character through GridKey, as keystrokes in the grid.
  static void Type(TKijelentkezettekDlg& d, const QString& text) {
    for (QChar c : text) d.GridKey(c);
  }
  int kovacs_ = 0;
  int ambulant_ = 0;
  int beeps_ = 0;
};

// The list holds departed persons only, ambulant rows hide the card, and edition "GY" drops the
// died colouring and its label.
TEST_F(DepartedBrowserTest, ListsOnlyDepartedPersonsAndHidesTheCardOfAmbulantRows) {
  TKijelentkezettekDlg d;
  d.FormShow();
  // The default order is by name, and the present patient is absent.
  EXPECT_EQ(Names(d), QStringList({S("Ács Anna"), S("Bodnár Béla"), S("Kovács Zoltán")}));
  const auto& model = d.Model();
  // Row 1 is Bodnár (ambulant): the card cell is empty although 99 is stored. Row 2 is Kovács,
  // whose card 30 is shown.
  EXPECT_EQ(model.data(model.index(1, kijelentkezettekdlg::ColKarton), Qt::DisplayRole).toString(), "");
  EXPECT_EQ(model.data(model.index(2, kijelentkezettekdlg::ColKarton), Qt::DisplayRole).toString(), "30");
  // The died patient's row is coloured in the general practice only.
  EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), kijelentkezettekdlg::kDiedColour);
  // Row 2 (reason "2") has no background, while row 0 (Ács, reason "3") got kDiedColour.
  EXPECT_FALSE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid());
  EXPECT_TRUE(testsupport::Child<QLabel>(d, "MeghaltLabel")->isVisibleTo(&d));
  // EditionCode is read by a newly shown dialog, so a second browser is opened to see the "GY"
  // edition.
  merkunit::EditionCode = QStringLiteral("GY");
  TKijelentkezettekDlg child;
  child.FormShow();
  EXPECT_FALSE(child.Model().data(child.Model().index(0, 0), Qt::BackgroundRole).isValid());
  EXPECT_FALSE(testsupport::Child<QLabel>(child, "MeghaltLabel")->isVisibleTo(&child));
}

// Typing searches the sort column case-insensitively, beeps and drops a key that finds nothing,
// and backspace shortens the search.
TEST_F(DepartedBrowserTest, TypingSearchesTheSortColumnIgnoringCaseAndBeepsOnAMiss) {
  TKijelentkezettekDlg d;
  d.FormShow();
  // Lower-case "kov" finds Kovács Zoltán in row 2, and the typed text is echoed in KeresEdit.
  Type(d, S("kov"));
  EXPECT_EQ(d.CurrentRow(), 2);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "KeresEdit")->text(), "kov");
  // "kovx" matches nothing: one beep, the x is not kept, and the current row stays on 2.
  Type(d, "x");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "KeresEdit")->text(), "kov");
  EXPECT_EQ(d.CurrentRow(), 2);
  // Three backspaces empty the search, and the empty search moves to row 0.
  for (int i = 0; i < 3; ++i) d.GridKey(u'\b');
  EXPECT_EQ(d.CurrentRow(), 0);

  // Another title sorts by its column, empties the search and searches there.
  d.TitleClick(kijelentkezettekdlg::ColTaj);
  // Clicking the TAJ title relabels the search field, clears it and re-sorts by TAJ: 100…, 200…,
  // then 300….
  EXPECT_EQ(testsupport::Child<QLabel>(d, "KeresLabel")->text(), S("Keresés TAJ szerint:"));
  EXPECT_TRUE(testsupport::Child<QLineEdit>(d, "KeresEdit")->text().isEmpty());
  EXPECT_EQ(Names(d), QStringList({S("Bodnár Béla"), S("Kovács Zoltán"), S("Ács Anna")}));
  // The current cell is moved into the TAJ column before typing the TAJ search.
  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(d.Model().index(0, kijelentkezettekdlg::ColTaj));
  // Only 300000002 (Ács, row 2) contains "30". Kovács's card number 30 is not found, which shows
  // that only the TAJ column is searched.
  Type(d, "30");
  EXPECT_EQ(d.CurrentRow(), 2);
  // The address column is not searched and its title sorts nothing.
  d.TitleClick(kijelentkezettekdlg::ColCim);
  // The search label still names TAJ after the address title was clicked.
  EXPECT_EQ(testsupport::Child<QLabel>(d, "KeresLabel")->text(), S("Keresés TAJ szerint:"));
  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(d.Model().index(0, kijelentkezettekdlg::ColCim));
  // In the address column a key is not handled, and GridKey reports false.
  EXPECT_FALSE(d.GridKey(u'B'));
}

// The chosen row becomes the current patient. Its departure age picks the button text: Status for
// Ács, who left at 18.998 years, and Szűrés for Kovács, who left on his 19th birthday.
TEST_F(DepartedBrowserTest, TheChosenRowIsTheCurrentPatientAndDecidesStatusOrScreening) {
  // An empty kScreening handler is registered so the Szűrés button can be enabled; nothing is
  // registered for Status.
  services::Register(servicekeys::action::kScreening, [] {});
  TKijelentkezettekDlg d;
  d.FormShow();
  // Ács Anna left 6939 days after birth (18.998 years): the child status examination.
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Ács Anna"));
  EXPECT_EQ(testsupport::Child<QPushButton>(d, "StatusBtn")->text(), "Status");
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "StatusBtn")->isEnabled());  // no child status dialog registered
  // Selecting row 2 makes Kovács current with his birth date and TAJ, and switches the button to
  // Szűrés, which is enabled because kScreening exists.
  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(d.Model().index(2, 0));
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, kovacs_);
  EXPECT_EQ(currentpatient::Get().BirthDateText(), "2000.01.01");
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, "200000001");
  EXPECT_EQ(testsupport::Child<QPushButton>(d, "StatusBtn")->text(), S("Szűrés"));
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "StatusBtn")->isEnabled());
  // departedchoice::DepartureDate carries the chosen row's KIDATUM, here 2019-01-01.
  EXPECT_EQ(departedchoice::DepartureDate(), QDate(2000, 1, 1).addDays(6940));
  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(d.Model().index(1, 0));
  // Row 1 (Bodnár) marks the current patient as ambulant.
  EXPECT_TRUE(currentpatient::Get().CurrentPatientAmbulant);
}

// Buttons call their registered services with the chosen person current. For an ambulant person
// the master-data button opens the ambulant dialog without its save button.
TEST_F(DepartedBrowserTest, ButtonsOpenTheirDialogsForTheChosenPersonReadOnly) {
  int opened = 0;
  // The handler also checks that it runs while Kovács is the current patient.
  services::Register(servicekeys::action::kPreviousVisits, [&] {
    ++opened;
    EXPECT_EQ(currentpatient::Get().CurrentPatientId, kovacs_);
  });
  {
    TKijelentkezettekDlg d;
    d.FormShow();
    // Only kPreviousVisits is registered. AnamnBtn is disabled while ElozoBtn is enabled.
    EXPECT_FALSE(testsupport::Child<QPushButton>(d, "AnamnBtn")->isEnabled());
    ASSERT_TRUE(testsupport::Child<QPushButton>(d, "ElozoBtn")->isEnabled());
    testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(d.Model().index(2, 0));
    testsupport::Child<QPushButton>(d, "ElozoBtn")->click();
    EXPECT_EQ(opened, 1);

    // The ambulant person's master data open in the ambulant dialog without its save button.
    merkunit::BrowsingDepartedPatients = true;
    testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(d.Model().index(1, 0));
    bool saveHidden = false;
    // click() does not return while the opened dialog runs. The check is therefore queued with
    // singleShot(0), runs inside that dialog's event loop through the global AmbfelvDlg, and
    // reject() ends the dialog so click() returns.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(AmbfelvDlg, nullptr);
      saveHidden = !testsupport::Child<QPushButton>(AmbfelvDlg, "RogzitBtn")->isVisible();
      AmbfelvDlg->reject();
    });
    testsupport::Child<QPushButton>(d, "TorzsadatBtn")->click();
    EXPECT_TRUE(saveHidden);
  }
  // Closing the browser leaves no current patient.
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
  EXPECT_FALSE(departedchoice::DepartureDate().isValid());
}

}  // namespace departuretest
