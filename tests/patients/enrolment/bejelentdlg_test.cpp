// The enrolment dialog against a real database: new enrolments, re-enrolment of each earlier
// state, the refusals, the temporary TAJ's replacement and editing, with the beteg and jelent
// rows each writes; and card numbers taken by two workstations at once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <future>
#include <thread>

#include "core/controls/maskeddatum.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "patients/enrolment/bejelentdlg.h"
#include "patients/enrolment/enrolmentrules.h"
#include "patients/enrolment/kikeroprinttdlg.h"
#include "patients/patientfixture.h"
#include "platform/ui/desktop.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/screenfit.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;
using testsupport::Child;

namespace {

// One jelent row in the column order of the SELECT in Jelent(). The defaulted equality lets a test
// compare a whole expected register, field by field, with a single EXPECT_EQ on vectors.
struct JelentRow {
  int karton;
  QDate jdatum;
  QString jvalt, jnev, jtaj, valtOk, elOrvos, elKarton;
  bool operator==(const JelentRow&) const = default;
};

// Each test gets the DatabaseFixture database with the jelent table emptied, the PR edition, a
// current patient flagged as ambulant, and URL opening captured in opened_ so that nothing reaches
// the desktop.
class BejelentTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // Several tests assert the exact list of jelent rows, so any row left from earlier would break
    // those comparisons.
    Exec(Db(), "DELETE FROM jelent");
    merkunit::EditionCode = "PR";
    // Starting from true gives the first test's check, that CurrentPatientAmbulant is false after
    // the save, something to prove.
    currentpatient::Set({.CurrentPatientAmbulant = true});  // a save must set it back
    // The hook records each URL and reports success. The e-mail button test reads opened_ instead
    // of opening a mail client.
    platform::desktop::OpenUrl = [this](const QUrl& url) { opened_ << url; return true; };
  }

  // The mode flag is set before the dialog is built and shown. True opens the new-patient form;
  // false edits the current patient. A false FormShow fails the test, but the dialog is still
  // returned.
  std::unique_ptr<TBejelentDlg> Open(bool newMode) {
    merkunit::NewPatientEntry = newMode;
    auto d = std::make_unique<TBejelentDlg>();
    EXPECT_TRUE(d->FormShow());
    return d;
  }

  // Types a patient as the user would: TAJ (left), name (left), sex guessed, birth date.
  static void Type(TBejelentDlg& d, const QString& taj, const QString& name, const QString& birth) {
    Child<QLineEdit>(d, "TAJEdit")->setText(taj);
    // Leaving the TAJ field runs the look-up. For an already enrolled patient, or when the
    // re-enrol question is answered No, the look-up closes the dialog.
    d.TAJEditExitNew();
    // A non-zero result means the dialog is already closed, so the name and birth date must not be
    // typed into it.
    if (d.result() != 0) return;  // closed by the look-up
    Child<QLineEdit>(d, "NevEdit")->setText(name);
    // Leaving the name tidies its spacing and case, guesses the sex, and fills the birth name. For
    // example, "  kovácsné  NAGY anna " becomes "Kovácsné Nagy Anna" with birth name "Nagy Anna".
    d.NevEditExit();
    Child<TMaskedDatum>(d, "SzulDatumEdit")->setText(birth);
    // Leaving the birth date picks the change type from the age. A baby ten days old gets the
    // first-doctor entry, while a 1980 birth gets the transfer entry.
    d.SzulDatumEditExit();
  }

  // Rows come back ordered by id, so a vector comparison checks the order of the register entries
  // as well as their contents.
  std::vector<JelentRow> Jelent() {
    std::vector<JelentRow> out;
    QSqlQuery q = Exec(Db(), "SELECT Karton, JDATUM, JVALT, JNEV, JTAJ, VALT_OK, EL_ORVOS, EL_KARTON FROM jelent ORDER BY id");
    while (q.next())
      out.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    return out;
  }

  // A column name cannot be a bound parameter, so it is spliced into the SQL text, while the id
  // stays bound. The QVariant stays null for a NULL column, which the isNull checks rely on.
  QVariant Col(const char* column, int id) {
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM beteg WHERE betegID=?").arg(QString::fromLatin1(column)), {id});
  }

  // Adds a beteg row with a fixed name and birth date and the given TAJ, AMB, TAVOZOTT and karton
  // values. KIDATUM is written by a separate UPDATE only for a valid date; an invalid date leaves
  // it as AddPatient wrote it.
  int AddDeparted(const QString& taj, const QString& amb, bool departed, const QVariant& karton, const QDate& kidatum) {
    Patient p{S("Régi Ödön"), {1950, 2, 3}, taj, amb, departed, karton};
    const int id = int(AddPatient(Db(), p));
    if (kidatum.isValid()) Exec(Db(), "UPDATE beteg SET KIDATUM=? WHERE betegID=?", {kidatum, id});
    return id;
  }

  // Every message box the dialog raises is recorded here. Yes() or No(), called before an action,
  // answers the question that the action asks. Last(), Texts() and Messages() read back what was
  // shown.
  testsupport::MessageScript script_;
  QList<QUrl> opened_;
};

// The first doctor for a baby: a new beteg row, one jelent row with change code 5, no printout,
// and the current patient switched to the new row.
TEST_F(BejelentTest, NewPatientFirstDoctorWritesBetegAndJelentAndSetsTheCurrentPatient) {
  // The only existing card is 41, so the next card number is one above it: 42.
  AddPatient(Db(), {S("Már Ott"), {1960, 1, 1}, "111111110", "", false, 41});
  auto d = Open(true);
  EXPECT_EQ(d->windowTitle(), S("Új beteg felvétele a praxisba"));
  // The e-mail button stays hidden in new mode.
  EXPECT_FALSE(Child<QPushButton>(d, "EmailBtn")->isVisibleTo(d.get()));
  EXPECT_EQ(Child<QComboBox>(d, "AllampCombo")->currentData().toString(), "HUN");
  // A birth ten days ago falls under the 30-day limit, which selects the first-doctor change type.
  const QDate birth = QDate::currentDate().addDays(-10);
  Type(*d, "123456788", S("  kovácsné  NAGY anna "), merkunit::FormatDateHu(birth));
  EXPECT_EQ(Child<QLineEdit>(d, "NevEdit")->text(), S("Kovácsné Nagy Anna"));
  EXPECT_EQ(Child<QComboBox>(d, "NemCombo")->currentText(), S("Nő"));
  EXPECT_EQ(Child<QLineEdit>(d, "SzulnevEdit")->text(), S("Nagy Anna"));
  EXPECT_EQ(Child<QComboBox>(d, "BeokaCombo")->currentText(), S("Első orvoshoz"));  // under 30 days
  // Four digits that are on record fill the address with the town followed by ", ".
  Child<QLineEdit>(d, "IrszamEdit")->setText("7622");
  EXPECT_EQ(Child<QLineEdit>(d, "CimEdit")->text(), S("Pécs, "));
  Child<QLineEdit>(d, "CimEdit")->setText(S("Pécs, Rákóczi út 5."));
  // Collects any print job the save starts. A first doctor needs no records request, so the list
  // stays empty.
  testsupport::ReportCapture capture;
  d->RogzitBtnClick();
  // On failure, the joined message texts show which check stopped the save.
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_TRUE(capture.Jobs().empty());  // no records request for a first doctor

  const int id = currentpatient::Get().CurrentPatientId;
  EXPECT_EQ(Col("NEV", id).toString(), S("Kovácsné Nagy Anna"));
  EXPECT_EQ(Col("TAJ", id).toString(), "123456788");
  // NEM "2" is the female sex guessed from the first name.
  EXPECT_EQ(Col("SZEM_AZON", id).toString(), "1");
  EXPECT_EQ(Col("NEM", id).toString(), "2");
  EXPECT_EQ(Col("SZULDATUM", id).toDate(), birth);
  EXPECT_EQ(Col("karton", id).toInt(), 42);
  // Beoka 5 is the first-doctor change. It is stored in the beteg row and, as "5", in VALT_OK of
  // the jelent row.
  EXPECT_EQ(Col("Beoka", id).toInt(), 5);
  EXPECT_EQ(Col("BEDATUM", id).toDate(), QDate::currentDate());
  EXPECT_EQ(Col("AllampolgarsagID", id).toString(), "HUN");
  EXPECT_EQ(Col("Irszam", id).toString(), "7622");
  EXPECT_EQ(Col("CIM", id).toString(), S("Pécs, Rákóczi út 5."));
  EXPECT_EQ(Col("AMB", id).toString(), "");
  EXPECT_FALSE(Col("TAVOZOTT", id).toBool());
  EXPECT_TRUE(Col("KIDATUM", id).isNull());
  // The expected jelent row holds the card, today's date, code "B", the name, the TAJ, "5", and
  // "00000" in both EL_ columns.
  EXPECT_EQ(Jelent(), (std::vector<JelentRow>{{42, QDate::currentDate(), "B", S("Kovácsné Nagy Anna"), "123456788", "5",
                                                "00000", "00000"}}));
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Kovácsné Nagy Anna"));
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, "123456788");
  EXPECT_EQ(currentpatient::Get().BirthDateText(), merkunit::FormatDateHu(birth));
  EXPECT_FALSE(currentpatient::Get().CurrentPatientAmbulant);
}

// A patient born in 1980 is a transfer. The save opens the records-request dialog, writes an "Á"
// row with change 6, and takes card 1 from the empty register.
TEST_F(BejelentTest, TransferAsksForTheRecordsRequestAndWritesAnAJelentRow) {
  auto d = Open(true);
  Type(*d, "222222220", S("szabó péter"), "1980.05.06");
  EXPECT_EQ(Child<QComboBox>(d, "BeokaCombo")->currentText(), S("Átjelentkezés"));
  EXPECT_EQ(Child<QLineEdit>(d, "SzulnevEdit")->text(), S("Szabó Péter"));
  bool asked = false;
  // With no event loop running, this zero timer can only fire inside a loop the save starts, which
  // is the modal records-request dialog. The timer notes that the global KikeroprinttDlg is set
  // and closes it with its No button, so the save can go on.
  QTimer::singleShot(0, [&] {
    asked = KikeroprinttDlg != nullptr;
    if (KikeroprinttDlg) testsupport::Child<QPushButton>(KikeroprinttDlg, "NemBtn")->click();
  });
  d->RogzitBtnClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_TRUE(asked);
  const auto rows = Jelent();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].jvalt, S("Á"));
  EXPECT_EQ(rows[0].valtOk, "6");
  EXPECT_EQ(rows[0].karton, 1);  // the first card of an empty register
  // The transfer code 6 is stored in the beteg row too.
  EXPECT_EQ(Col("Beoka", currentpatient::Get().CurrentPatientId).toInt(), 6);
}

// Each press of the save button meets the first check still failing. In order: TAJ, name, birth
// date, sex, and then the validity of the date. Nothing is written while any check fails.
TEST_F(BejelentTest, SaveChecksRefuseInOrderAndWriteNothing) {
  auto d = Open(true);
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("A beteg TAJ száma mindenképpen beírandó!"));
  EXPECT_EQ(script_.Last().caption, S("Figyelem!"));
  Child<QLineEdit>(d, "TAJEdit")->setText("123456788");
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("A beteg neve mindenképpen beírandó!"));
  Child<QLineEdit>(d, "NevEdit")->setText(S("Xyz Qwe"));
  d->NevEditExit();  // an unknown first name: no sex chosen
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("A beteg születési dátuma mindenképpen beírandó!"));
  // "1970.02.30" fills the birth-date field, so that check passes. Because no such day exists, it
  // is refused later, and only after the sex check.
  Child<TMaskedDatum>(d, "SzulDatumEdit")->setText("1970.02.30");
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("Adja meg a beteg nemét!"));
  // Choosing item 0 for the sex moves the refusal on to the date format, which carries the caption
  // "Hiba!" instead of "Figyelem!".
  Child<QComboBox>(d, "NemCombo")->setCurrentIndex(0);
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("Nem megfelelő dátum formátum!"));
  EXPECT_EQ(script_.Last().caption, S("Hiba!"));
  // The dialog is still open, and neither table gained a row.
  EXPECT_EQ(d->result(), 0);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM beteg").toInt(), 0);
  EXPECT_TRUE(Jelent().empty());
}

// Every earlier state of a person comes back enrolled, keeping the row (and its departure
// date) and taking a card number only when the row has none.
TEST_F(BejelentTest, ReEnrolsEachEarlierState) {
  // One earlier state: its AMB and TAVOZOTT values, its stored card, the question expected at the
  // look-up, and the card the row must carry after the save.
  struct Case {
    const char* what;
    const char* amb;
    bool departed;
    QVariant karton;
    const char* question;
    int expectedKarton;
  };
  // Card 0 counts as no card, like a missing one: both get 501, one above the other patient's 500.
  // The departed patient keeps 77.
  const Case cases[] = {
      {"ambulant", "A", false, 0, "Ez a beteg ambulánsként szerepel az adatbázisban.\rMost bejelentkezik a praxisba?", 501},
      {"departed", "", true, 77, "Ez egy régebben praxisbeli, de kijelentkezett beteg.\rMost ismét bejelentkezik a praxisba?", 77},
      {"deleted", "A", true, QVariant(), "Ez egy régebbi ambuláns beteg.\rMost bejelentkezik a praxisba?", 501},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The loop reuses one fixture, so each case clears both tables first.
    Exec(Db(), "DELETE FROM beteg");
    Exec(Db(), "DELETE FROM jelent");
    // This patient's card 500 fixes the next free number at 501 in every case.
    AddPatient(Db(), {S("Más Valaki"), {1960, 1, 1}, "111111110", "", false, 500});
    // A departure a year ago keeps the case clear of the same-month refusal.
    const QDate leftLastYear = QDate::currentDate().addYears(-1);
    const int id = AddDeparted("300000009", S(c.amb), c.departed, c.karton, leftLastYear);
    // KGYERV and NEM are set so the test can see that the found row fills the fields and that
    // KGYERV survives the save.
    Exec(Db(), "UPDATE beteg SET KGYERV=?, NEM='1' WHERE betegID=?", {QDate(2030, 1, 31), id});
    auto d = Open(true);
    // Answers Yes to the re-enrol question that the look-up asks.
    script_.Yes();
    Child<QLineEdit>(d, "TAJEdit")->setText("300000009");
    d->TAJEditExitNew();
    EXPECT_EQ(script_.Last().text, S(c.question));
    EXPECT_EQ(script_.Last().buttons, platform::ui::Buttons::YesNo);
    EXPECT_TRUE(d->ExistingRowFound());
    // The found row fills the fields.
    EXPECT_EQ(Child<QLineEdit>(d, "NevEdit")->text(), S("Régi Ödön"));
    EXPECT_EQ(Child<QComboBox>(d, "NemCombo")->currentIndex(), 0);
    EXPECT_EQ(Child<TMaskedDatum>(d, "SzulDatumEdit")->text(), "1950.02.03");
    EXPECT_EQ(Child<TMaskedDatum>(d, "KgyervEdit")->text(), "2030.01.31");
    // Picks the second change type explicitly instead of relying on the one chosen from the age.
    Child<QComboBox>(d, "BeokaCombo")->setCurrentIndex(1);
    d->RogzitBtnClick();
    ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
    // The count is the other patient plus the re-enrolled row: the save updated the found row in
    // place.
    EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM beteg").toInt(), 2);  // the same row, no new one
    EXPECT_EQ(currentpatient::Get().CurrentPatientId, id);
    EXPECT_EQ(Col("AMB", id).toString(), "");
    EXPECT_FALSE(Col("TAVOZOTT", id).toBool());
    EXPECT_TRUE(Col("KIDATUM", id).isNull());
    EXPECT_EQ(Col("karton", id).toInt(), c.expectedKarton);
    EXPECT_EQ(Col("KGYERV", id).toDate(), QDate(2030, 1, 31));
    const auto rows = Jelent();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].karton, c.expectedKarton);
    EXPECT_EQ(rows[0].jtaj, "300000009");
  }
}

// An already enrolled TAJ closes the dialog with a warning, and so does a No to the re-enrol
// question. Neither case writes anything.
TEST_F(BejelentTest, EnrolledPatientAndNoAnswerCloseWithoutSaving) {
  AddPatient(Db(), {S("Bent Van"), {1960, 1, 1}, "111111110", "", false, 5});
  // An ambulant row with no departure date, used for the No answer.
  const int ambulant = AddDeparted("300000009", "A", false, 0, {});
  {
    auto d = Open(true);
    Child<QLineEdit>(d, "TAJEdit")->setText("111111110");
    d->TAJEditExitNew();
    EXPECT_EQ(script_.Last().text, S("Ez a beteg már bejelentkezett a praxisba!"));
    EXPECT_EQ(d->result(), QDialog::Rejected);
  }
  {
    auto d = Open(true);
    script_.No();
    Child<QLineEdit>(d, "TAJEdit")->setText("300000009");
    d->TAJEditExitNew();
    EXPECT_EQ(d->result(), QDialog::Rejected);
  }
  // After the No answer, the ambulant row still has its "A".
  EXPECT_EQ(Col("AMB", ambulant).toString(), "A");
  EXPECT_TRUE(Jelent().empty());
}

// A patient who departed in the current month passes the look-up on Yes, but the save refuses and
// closes the dialog, leaving the row departed with its date and writing no jelent row.
TEST_F(BejelentTest, DepartedThisMonthIsRefusedAtSave) {
  const int id = AddDeparted("300000009", "", true, 77, QDate::currentDate());
  auto d = Open(true);
  script_.Yes();
  Child<QLineEdit>(d, "TAJEdit")->setText("300000009");
  d->TAJEditExitNew();
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text,
            S("A beteg ebben a hónapban jelentkezett ki a praxisból.\rUgyanazon hónapban nem lehet ki és bejelenteni!"));
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_TRUE(Col("TAVOZOTT", id).toBool());
  EXPECT_EQ(Col("KIDATUM", id).toDate(), QDate::currentDate());
  EXPECT_TRUE(Jelent().empty());
}

// A patient with a temporary TAJ starting with 7. Only a save replaces it. The replacement is a
// new-enrolment change with code 5 that keeps card 9 and clears OJOTEDAT and OJOTERES.
TEST_F(BejelentTest, TemporaryTajReplacedWithTheSaveOnly) {
  Patient p{S("Kvázi Kata"), {2024, 1, 2}, "712345678", "", false, 9};
  p.nem = "2";
  p.ojoteres = "I";
  p.ojotedat = {2024, 2, 1};
  const int id = int(AddPatient(Db(), p));
  // Open(false) edits the current patient, so this row must be current first.
  testsupport::MakePatientCurrent(Db(), id);
  {
    // Answered Yes, then cancelled: nothing written.
    auto d = Open(false);
    script_.Yes();
    Child<QLineEdit>(d, "TAJEdit")->setText("123456788");
    // The replacement is asked when the field is left, but Yes alone changes only the dialog.
    // Closing it with reject leaves the stored TAJ and the register unchanged.
    d->TAJEditExitEdit();
    EXPECT_EQ(script_.Last().text, S("Az eddigi kvázi TAJ helyett rögzítjük\ra végleges TAJ-t. Ezt szeretné?"));
    EXPECT_EQ(script_.Last().caption, S("TAJ megadása!"));
    d->reject();
  }
  EXPECT_TRUE(Jelent().empty());
  EXPECT_EQ(Col("TAJ", id).toString(), "712345678");
  {
    // No: the former TAJ comes back.
    auto d = Open(false);
    script_.No();
    Child<QLineEdit>(d, "TAJEdit")->setText("123456788");
    d->TAJEditExitEdit();
    // After No, the field shows the stored temporary TAJ again.
    EXPECT_EQ(Child<QLineEdit>(d, "TAJEdit")->text(), "712345678");
  }
  {
    // Yes with an invalid number: refused, the former TAJ back.
    auto d = Open(false);
    script_.Yes();
    // This number differs from the valid one in its last digit, and the dialog refuses it as
    // invalid even after Yes.
    Child<QLineEdit>(d, "TAJEdit")->setText("123456789");
    d->TAJEditExitEdit();
    EXPECT_EQ(script_.Last().text, S("Érvénytelen TAJ szám!"));
    EXPECT_EQ(Child<QLineEdit>(d, "TAJEdit")->text(), "712345678");
  }
  auto d = Open(false);
  script_.Yes();
  Child<QLineEdit>(d, "TAJEdit")->setText("123456788");
  d->TAJEditExitEdit();
  // Accepting the replacement moves the enrolment date to today. The save stores that date.
  EXPECT_EQ(Child<QDateEdit>(d, "BedatumEdit")->date(), QDate::currentDate());
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_EQ(Col("TAJ", id).toString(), "123456788");
  EXPECT_EQ(Col("Beoka", id).toInt(), 5);
  EXPECT_EQ(Col("BEDATUM", id).toDate(), QDate::currentDate());
  // Both of these columns are cleared by the replacement, one to NULL and the other to an empty
  // string.
  EXPECT_TRUE(Col("OJOTEDAT", id).isNull());
  EXPECT_EQ(Col("OJOTERES", id).toString(), "");
  EXPECT_EQ(Jelent(),
            (std::vector<JelentRow>{{9, QDate::currentDate(), "B", S("Kvázi Kata"), "123456788", "5", "00000", "00000"}}));
}

// Edit mode: it shows the stored data with the enrolment date and change type locked, opens a
// mailto link, refuses another patient's TAJ, and saves changes without touching the register.
TEST_F(BejelentTest, EditSavesChangesAndRefusesAnotherPatientsTaj) {
  const int other = int(AddPatient(Db(), {S("Másik Beteg"), {1960, 1, 1}, "111111110", "", false, 3}));
  Patient p{S("Szerkesztett Éva"), {1970, 3, 4}, "123456788", "", false, 4};
  p.nem = "2";
  const int id = int(AddPatient(Db(), p));
  // These stored values check that edit mode shows them, keeps them, and maps Foglalkozas to the
  // community field in the PR edition.
  Exec(Db(), "UPDATE beteg SET BEDATUM=?, Beoka=6, EMAIL='eva@example.hu', Foglalkozas='tanár' WHERE betegID=?",
       {QDate(2001, 2, 3), id});
  testsupport::MakePatientCurrent(Db(), id);
  auto d = Open(false);
  EXPECT_EQ(d->windowTitle(), S("Beteg törzsadatok"));
  EXPECT_EQ(Child<QLineEdit>(d, "TAJEdit")->text(), "123456788");
  EXPECT_EQ(Child<QComboBox>(d, "NemCombo")->currentText(), S("Nő"));
  EXPECT_EQ(Child<TMaskedDatum>(d, "SzulDatumEdit")->text(), "1970.03.04");
  // The enrolment date is shown but cannot be changed when editing.
  EXPECT_FALSE(Child<QDateEdit>(d, "BedatumEdit")->isEnabled());
  EXPECT_EQ(Child<QDateEdit>(d, "BedatumEdit")->date(), QDate(2001, 2, 3));
  EXPECT_FALSE(Child<QComboBox>(d, "BeokaCombo")->isVisibleTo(d.get()));
  EXPECT_EQ(Child<QLineEdit>(d, "KozossegEdit")->text(), S("tanár"));
  EXPECT_EQ(Child<QLineEdit>(d, "AnyaSzulevEdit")->text(), "");  // NULL in the row, not "0"
  EXPECT_TRUE(Child<QPushButton>(d, "EmailBtn")->isVisibleTo(d.get()));
  d->EmailBtnClick();
  // The button builds a mailto URL from the stored e-mail and passes it to the desktop hook.
  EXPECT_EQ(opened_, QList<QUrl>{QUrl("mailto:eva@example.hu")});

  // Another patient's TAJ is refused when left and at save.
  Child<QLineEdit>(d, "TAJEdit")->setText("111111110");
  // The duplicate is reported when the field is left, and the save refuses as well, so neither
  // row's TAJ changes.
  d->TAJEditExitEdit();
  EXPECT_EQ(script_.Last().text, S("Ez a TAJ szám már egy másik betegé az adatbázisban!"));
  d->RogzitBtnClick();
  EXPECT_EQ(d->result(), 0);
  EXPECT_EQ(Col("TAJ", other).toString(), "111111110");
  EXPECT_EQ(Col("TAJ", id).toString(), "123456788");

  // Restores the patient's own TAJ so the next save can pass.
  Child<QLineEdit>(d, "TAJEdit")->setText("123456788");
  Child<QLineEdit>(d, "TelEdit")->setText("+36 1 234 5678");
  Child<QLineEdit>(d, "CimEdit")->setText(S("Budapest, Fő utca 9."));
  // The distance field reads 0 here, and that value must pass the number check at save.
  EXPECT_EQ(Child<QLineEdit>(d, "TavolsagEdit")->text(), "0");
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_EQ(Col("TEL", id).toString(), "+36 1 234 5678");
  // Locked fields keep their stored values. The empty mother's-year field is saved as NULL, not 0.
  EXPECT_EQ(Col("BEDATUM", id).toDate(), QDate(2001, 2, 3));
  EXPECT_EQ(Col("Beoka", id).toInt(), 6);
  EXPECT_EQ(Col("karton", id).toInt(), 4);
  EXPECT_TRUE(Col("Anyaszulev", id).isNull());
  EXPECT_TRUE(Jelent().empty());  // editing writes no register change
}

// A number field takes only digits from the keyboard, and a text that is no number however it
// got there is refused at save by the field's caption: nothing is written, the dialog stays open
// with what was typed.
TEST_F(BejelentTest, NumberFieldsRefuseATextThatIsNoNumber) {
  // The GY edition shows the father's fields, which the third case needs.
  merkunit::EditionCode = "GY";  // the father's fields too
  struct Case {
    const char* edit;
    const char* caption;
    const char* column;
  };
  // Each entry names a number field, the caption its refusal message quotes, and the column that
  // must stay unchanged.
  const Case cases[] = {{"TavolsagEdit", "Távolság", "Tavolsag"},
                        {"AnyaSzulevEdit", "Anyja szül. éve", "Anyaszulev"},
                        {"ApaSzulevEdit", "Apja szül. éve", "Apaszulev"}};
  const int id = int(AddPatient(Db(), {S("Számos Péter"), {2015, 3, 4}, "123456788", "", false, 4}));
  // These stored values prove afterwards that no refused save overwrote them.
  Exec(Db(), "UPDATE beteg SET Tavolsag=12, Anyaszulev=1985, Apaszulev=1983 WHERE betegID=?", {id});
  testsupport::MakePatientCurrent(Db(), id);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // Clearing makes Last() belong to this case.
    script_.Clear();
    auto d = Open(false);
    QLineEdit* edit = Child<QLineEdit>(d, c.edit);
    edit->clear();
    // Typed keys pass through the field's input check: the letter is dropped and "1x5" becomes
    // "15".
    QTest::keyClicks(edit, "1x5");
    EXPECT_EQ(edit->text(), "15");
    // setText skips the keyboard check. Letters and a decimal comma are both refused at save.
    for (const char* text : {"1x5", "12,5"}) {
      edit->setText(text);  // a value put there without the keyboard
      d->RogzitBtnClick();
      EXPECT_EQ(d->result(), 0);
      EXPECT_EQ(script_.Last().text, S("A(z) „%1” mezőbe csak egész számot lehet írni.").arg(S(c.caption)))
          << script_.Texts().join("|").toStdString();
      EXPECT_EQ(script_.Last().caption, S("Figyelem!"));
      EXPECT_EQ(edit->text(), text);
    }
  }
  EXPECT_EQ(Col("Tavolsag", id).toInt(), 12);
  EXPECT_EQ(Col("Anyaszulev", id).toInt(), 1985);
  EXPECT_EQ(Col("Apaszulev", id).toInt(), 1983);
}

// A text the database cannot hold is the user's to mend like a number that is none: one warning
// naming the field, the dialog open with what was typed, nothing written.
TEST_F(BejelentTest, ATextTheDatabaseCannotHoldIsAWarningNamingTheField) {
  // A character the database cannot store gets exactly one warning message, naming the field and
  // the character. The typed text stays and the column stays NULL.
  const int id = int(AddPatient(Db(), {S("Szöveges Éva"), {1970, 3, 4}, "123456788", "", false, 4}));
  testsupport::MakePatientCurrent(Db(), id);
  auto d = Open(false);
  Child<QLineEdit>(d, "MegjegyzesEdit")->setText(S("fizet €-ban"));
  d->RogzitBtnClick();
  EXPECT_EQ(d->result(), 0);
  ASSERT_EQ(script_.Messages().size(), 1u) << script_.Texts().join("|").toStdString();
  EXPECT_TRUE(script_.Last().text.startsWith(S("A(z) „Megjegyzés” mezőben álló „€” karakter")))
      << script_.Last().text.toStdString();
  EXPECT_EQ(script_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(Child<QLineEdit>(d, "MegjegyzesEdit")->text(), S("fizet €-ban"));
  EXPECT_TRUE(Col("Megjegyzes", id).isNull());
}

// An incomplete postcode is silent. A letter, or four digits not on record, is an error. A known
// code fills the town.
TEST_F(BejelentTest, PostcodeLookUp) {
  auto d = Open(true);
  Child<QLineEdit>(d, "IrszamEdit")->setText("762");
  EXPECT_TRUE(script_.Messages().empty());
  // A letter is refused at once, before the code is complete.
  Child<QLineEdit>(d, "IrszamEdit")->setText("76a2");
  EXPECT_EQ(script_.Last().text, S("Hibás irányítószám"));
  EXPECT_EQ(script_.Last().caption, S("Hiba!"));
  script_.Clear();
  Child<QLineEdit>(d, "IrszamEdit")->setText("9999");  // four digits, not on record
  EXPECT_EQ(script_.Last().text, S("Hibás irányítószám"));
  Child<QLineEdit>(d, "IrszamEdit")->setText("9021");
  EXPECT_EQ(Child<QLineEdit>(d, "CimEdit")->text(), S("Győr, "));
}

// Both layouts fit a 1280 x 1024 screen with every field at its full size.
// The demo's patients and its sample postcodes agree: each can be opened and saved unchanged.
TEST_F(BejelentTest, EveryDemoPatientSavesWithItsPostcode) {
  // Loads the demo practice data, then opens and saves each non-ambulant patient unchanged. Every
  // save must pass without a single message.
  QFile demo(testsupport::SourceDir() + "/db/demo/practice.sql");
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  QStringList statement;
  // Lines beginning with "--" are dropped, and the rest runs as one exec call.
  for (const QString& line : QString::fromUtf8(demo.readAll()).split('\n'))
    if (!line.startsWith("--")) statement << line;
  QSqlQuery load(Db());
  ASSERT_TRUE(load.exec(statement.join('\n'))) << load.lastError().text().toStdString();
  // Only rows whose AMB is NULL are taken.
  QSqlQuery ids = Exec(Db(), "SELECT betegID, NEV FROM beteg WHERE AMB IS NULL ORDER BY betegID");
  int patients = 0;
  while (ids.next()) {
    SCOPED_TRACE(ids.value(1).toString().toStdString());
    ++patients;
    testsupport::MakePatientCurrent(Db(), ids.value(0).toInt());
    auto d = Open(false);
    d->RogzitBtnClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(script_.Messages().empty()) << script_.Texts().join("|").toStdString();
    script_.Clear();
  }
  // Fails if the selection found no patients, which would otherwise pass without checking
  // anything.
  EXPECT_GT(patients, 0);
}

TEST_F(BejelentTest, FitsTheScreenInBothEditions) {
  for (const char* edition : {"PR", "GY"}) {
    merkunit::EditionCode = edition;
    auto d = Open(true);
    // The natural layout size must fit 1280 wide and 1024 high, less 40 pixels for the title bar.
    const QSize size = d->layout()->sizeHint();
    EXPECT_LE(size.width(), 1280) << edition;
    EXPECT_LE(size.height(), 1024 - 40) << edition;  // the title bar
    // After scaling to the screen rectangle, CheckFitsScreen lists each problem it finds. An empty
    // list means every field fits.
    merkunit::ScaleFormToRect(d.get(), -1, -1, QRect(0, 0, 1280, 1024));
    d->show();
    EXPECT_EQ(testsupport::CheckFitsScreen(d.get(), {1280, 1024}), QStringList());
    d->hide();
  }
}

// The GY edition changes the sex labels, shows the father and health-visitor groups, hides the
// birth name and the JogsiEdit date, relabels the community field, and saves it to KOZOSSEG.
TEST_F(BejelentTest, PaediatricLayout) {
  merkunit::EditionCode = "GY";
  auto d = Open(true);
  EXPECT_EQ(Child<QComboBox>(d, "NemCombo")->itemText(0), S("Fiú"));
  EXPECT_TRUE(Child<QGroupBox>(d, "ApaGroup")->isVisibleTo(d.get()));
  EXPECT_TRUE(Child<QGroupBox>(d, "VedonoGroup")->isVisibleTo(d.get()));
  EXPECT_FALSE(Child<QLineEdit>(d, "SzulnevEdit")->isVisibleTo(d.get()));
  EXPECT_FALSE(Child<TMaskedDatum>(d, "JogsiEdit")->isVisibleTo(d.get()));
  EXPECT_EQ(Child<QLabel>(d, "KozossegLabel")->text(), S("Gyermekközösség"));
  Type(*d, "400000002", S("kis péter"), merkunit::FormatDateHu(QDate::currentDate().addDays(-3)));
  Child<QLineEdit>(d, "KozossegEdit")->setText(S("Napsugár bölcsőde"));
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_EQ(Col("KOZOSSEG", currentpatient::Get().CurrentPatientId).toString(), S("Napsugár bölcsőde"));
  // In this edition the community field goes to KOZOSSEG, so Foglalkozas stays NULL.
  EXPECT_TRUE(Col("Foglalkozas", currentpatient::Get().CurrentPatientId).isNull());
}

// Two workstations enrolling at once: the second waits for the first's commit and takes the
// next number, so no card number is shared.
TEST_F(BejelentTest, TwoWorkstationsNeverShareACardNumber) {
  // Card 10 is the highest, so the numbering continues with 11 and then 12.
  AddPatient(Db(), {S("Utolsó Kartonos"), {1960, 1, 1}, "111111110", "", false, 10});
  // A second connection plays the first workstation beside the fixture's own.
  QSqlDatabase first = testsupport::Connect("enrol_ws1", testsupport::kPracticeDb);
  // Saves a new first-doctor enrolment straight through SaveEnrolment, without the dialog. Card 0
  // asks for the next number. The call returns the new row's id.
  auto save = [](const QSqlDatabase& db, const QString& taj) {
    enrolmentdata::EnrolmentSave s;
    s.newMode = true;
    s.row = {{"NEV", S("Egyidejű Beteg")}, {"TAJ", taj}, {"karton", 0}};
    s.change = enrolment::EnrolmentChange(enrolment::kFirstDoctor, QDate::currentDate());
    return enrolmentdata::SaveEnrolment(db, s);
  };
  // Workstation 1 holds the numbering while workstation 2 starts its own save; the server shows
  // workstation 2 waiting for it.
  std::optional<betegsql::CardNumberLock> hold(std::in_place, first);
  // Runs the save on its own named connection. WaitUntilBlocked reports once the server shows that
  // save waiting, and Result() waits for its value.
  testsupport::OtherWorkstation<int> secondStation("enrol_ws2", testsupport::kPracticeDb,
                                                   [&](const QSqlDatabase& db) { return save(db, "200000006"); });
  ASSERT_TRUE(secondStation.WaitUntilBlocked());
  int firstId = 0;
  {
    platform::sql::Transaction tx(first);
    // Still holding the lock, the first workstation takes 11 and commits before releasing the
    // lock.
    const int karton = betegsql::NextCardNumber(first);
    firstId = int(platform::sql::RowWriter(first, "beteg").Set("NEV", "Első").Set("karton", karton).Insert());
    tx.Commit();
  }
  // Releasing the lock lets the waiting save go on. It then sees 11 as taken and stores 12.
  hold.reset();
  const int second = secondStation.Result();
  EXPECT_EQ(Col("karton", firstId).toInt(), 11);
  EXPECT_EQ(Col("karton", second).toInt(), 12);
  // The only jelent row is the second workstation's, because the first inserted its beteg row
  // directly.
  EXPECT_EQ(Scalar(Db(), "SELECT Karton FROM jelent").toInt(), 12);

  // Without the lock held, saves in a row keep counting.
  const int third = save(first, "300000009");
  EXPECT_EQ(Col("karton", third).toInt(), 13);
}

// Two workstations enrolling the same new TAJ: both dialogs found it free. The first one's save
// holds the numbering; the second waits for it (seen by the server), looks again inside its own
// transaction, and is refused: one row carries the TAJ.
TEST_F(BejelentTest, TheSameTajEnrolledOnTwoWorkstationsIsStoredOnce) {
  QSqlDatabase first = testsupport::Connect("enrol_taj1", testsupport::kPracticeDb);
  std::optional<betegsql::CardNumberLock> hold(std::in_place, first);
  // The row with the TAJ stays uncommitted inside this transaction while the lock is held.
  std::optional<platform::sql::Transaction> tx(std::in_place, first);
  platform::sql::RowWriter(first, "beteg").Set("NEV", S("Első Ágnes")).Set("TAJ", "200000006").Set("karton", 1).Insert();
  // Maps the outcome to a word: refused because the identifier is taken, refused for another
  // reason, or saved.
  testsupport::OtherWorkstation<QString> second("enrol_taj2", testsupport::kPracticeDb, [](const QSqlDatabase& db) {
    enrolmentdata::EnrolmentSave s;
    s.newMode = true;
    s.row = {{"NEV", S("Második Ágnes")}, {"TAJ", "200000006"}, {"karton", 0}};
    s.change = enrolment::EnrolmentChange(enrolment::kFirstDoctor, QDate::currentDate());
    try {
      enrolmentdata::SaveEnrolment(db, s);
    } catch (const enrolmentdata::SaveRefused& r) {
      return r.reason == enrolmentdata::SaveRefused::IdentifierTaken ? QStringLiteral("foglalt") : QStringLiteral("más");
    }
    return QStringLiteral("rögzítve");
  });
  ASSERT_TRUE(second.WaitUntilBlocked());
  // The commit comes before the lock is released, so the waiting save finds the TAJ taken when it
  // looks again.
  tx->Commit();
  tx.reset();
  hold.reset();
  EXPECT_EQ(second.Result(), S("foglalt"));
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM beteg WHERE TAJ='200000006'").toInt(), 1);
  EXPECT_TRUE(Jelent().empty());  // the refused save left no register change either
}

// Two workstations open the same patient. B saves a phone number while A's save of the address
// waits for B's row (seen by the server): A writes only the address, and B's phone stays. When
// both changed the same field, A is refused with B's value named, keeps what was typed, and a
// second save stores A's value knowingly.
TEST_F(BejelentTest, TwoWorkstationsEditingOnePatientLoseNoChange) {
  const int id = int(AddPatient(Db(), {S("Közös Kata"), {1970, 3, 4}, "123456788", "", false, 4}));
  Exec(Db(), "UPDATE beteg SET TEL='06-1-111-1111' WHERE betegID=?", {id});
  // A's snapshot is taken before B changes the phone.
  const enrolmentdata::Row readByA = enrolmentdata::ReadPatient(Db(), id);
  {
    QSqlDatabase b = testsupport::Connect("master_b", testsupport::kPracticeDb);
    // B's open transaction holds the row, so A's save has to wait for it.
    platform::sql::Transaction tx(b);
    Exec(b, "UPDATE beteg SET TEL='06-30-222-2222' WHERE betegID=?", {id});
    testsupport::OtherWorkstation<bool> a("master_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      enrolmentdata::EnrolmentSave s;
      // read is what A saw and row is what A wants. Only CIM differs between them, so only CIM is
      // written.
      s.read = readByA;
      s.row = readByA;
      s.row["CIM"] = S("Pécs, Új utca 2.");
      enrolmentdata::SaveEnrolment(db, s);
      return true;
    });
    ASSERT_TRUE(a.WaitUntilBlocked());
    tx.Commit();
    // The save succeeds once B commits.
    EXPECT_TRUE(a.Result());
  }
  EXPECT_EQ(Col("TEL", id).toString(), "06-30-222-2222");
  EXPECT_EQ(Col("CIM", id).toString(), S("Pécs, Új utca 2."));

  // The dialog: a phone stored elsewhere after it opened stays when its address is saved.
  testsupport::MakePatientCurrent(Db(), id);
  auto d = Open(false);
  // The phone is changed behind the open dialog. Because the dialog did not touch the phone, its
  // save must keep the new value.
  Exec(Db(), "UPDATE beteg SET TEL='06-20-333-3333' WHERE betegID=?", {id});
  Child<QLineEdit>(d, "CimEdit")->setText(S("Pécs, Új utca 2/A."));
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_EQ(Col("TEL", id).toString(), "06-20-333-3333");
  EXPECT_EQ(Col("CIM", id).toString(), S("Pécs, Új utca 2/A."));

  // Both change the phone: the later save is refused, says what is stored and keeps what was
  // typed; saved again, it stores the typed phone knowingly.
  auto c = Open(false);
  // This phone change happens after c opened. Both sides have now changed the same field.
  Exec(Db(), "UPDATE beteg SET TEL='06-20-444-4444' WHERE betegID=?", {id});
  Child<QLineEdit>(c, "TelEdit")->setText("06-70-555-5555");
  c->RogzitBtnClick();
  EXPECT_EQ(c->result(), 0);
  EXPECT_EQ(script_.Last().text,
            S("A beteg adatait közben egy másik munkahelyen is módosították, ezért semmit nem mentettünk. Ott ezt "
              "rögzítették:\rTelefon: 06-20-444-4444\rAz Ön által beírt adatok megmaradtak; ha mégis ezeket kéri, "
              "rögzítse újra."));
  EXPECT_EQ(Col("TEL", id).toString(), "06-20-444-4444");
  EXPECT_EQ(Child<QLineEdit>(c, "TelEdit")->text(), "06-70-555-5555");
  // The second press, with the conflict already shown, stores the typed phone, and the address
  // saved earlier stays.
  c->RogzitBtnClick();
  ASSERT_EQ(c->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_EQ(Col("TEL", id).toString(), "06-70-555-5555");
  EXPECT_EQ(Col("CIM", id).toString(), S("Pécs, Új utca 2/A."));
}

}  // namespace
