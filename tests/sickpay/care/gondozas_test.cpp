// A care programme started and ended on the open visit: the stored row on both sides of the
// 216-month line, the end mode's choices taken from the row, the disease-onset text kept
// however the dialog closes, an ending another workstation made first, the patient's list with
// a code the master data lacks, and the visit sheet's marker after a start and an end.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "carefixture.h"
#include "core/controls/extlabel.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/visit/rendelesdlg.h"
#include "sickpay/care/careservices.h"
#include "sickpay/care/carestore.h"
#include "sickpay/care/gondozasdlg.h"
#include "sickpay/care/gondozasokdlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"

namespace caretest {
namespace {

using testsupport::Child;

// The journal number the open visit carries. Both NAPLOSZAM and VEGENAPLO are expected to equal
// it.
const QString kVisitNaplo = QStringLiteral("1211A004");

class GondozasTest : public CareFixture {
 protected:
  // Three days back, so the stored start and end dates can only have come from the visit and not
  // from the clock.
  QDate VisitDay() const { return QDate::currentDate().addDays(-3); }
  testsupport::VisitValues Visit() const { return {.date = VisitDay(), .serial = 4, .naploszam = kVisitNaplo}; }
  // The patient's open programme as the patient's list hands it to the dialog.
  QSqlRecord Listed(int patient, int id) {
    for (const QSqlRecord& r : carestore::OpenProgrammes(Db(), patient))
      if (r.value("id").toInt() == id) return r;
    ADD_FAILURE() << "programme " << id << " is not listed";
    return {};
  }
};

// Both 18-year cases are still 17 on the visit day three days earlier. Their split into 02A and
// 02B therefore shows the class is judged on today's date.
TEST_F(GondozasTest, StartStoresTheVisitAndTheGroupCodeOfTheAgeClass) {
  const QDate today = QDate::currentDate();
  const struct {
    QDate birth;
    int item;
    const char* gondkod;
  } cases[] = {
      {today.addYears(-18), 1, "02A"},              // 18 today: still a child
      {today.addYears(-18).addDays(-1), 1, "02B"},  // 18 since yesterday
      {today.addYears(-18), 7, "000"},
      {today.addYears(-60), 7, "000"},
      {today.addYears(-60), 0, "01B"},
  };
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  // Each case adds a new patient and makes it current, so every start writes a new row and LastId
  // finds that row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gondkod);
    const int patient = AddPatient(S("Gondos Győző"), c.birth);
    testsupport::MakePatientCurrent(Db(), patient);
    TGondozasDlg form(gondozasdlg::Mode::Start, {});
    form.FormShow();
    // Start mode shows the visit day as the start date and eight spaces where the end date goes.
    EXPECT_EQ(Child<QLabel>(form, "GondVetelDatum")->text(), merkunit::FormatDateHu(VisitDay()));
    EXPECT_EQ(Child<QLabel>(form, "GondvegedatumLabel")->text(), "        ");
    // Start mode enables only the start panel and disables ending. End mode reverses this.
    EXPECT_TRUE(Child<QFrame>(form, "Panel1")->isEnabled());
    EXPECT_FALSE(Child<QFrame>(form, "Panel2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(form, "GondvegeBtn")->isEnabled());
    EXPECT_EQ(Child<TExtLabel>(form, "NevLabel")->Caption(), S("Gondos Győző"));
    Child<QLineEdit>(form, "BNOEdit")->setText("I2510");
    // The name appears as soon as the BNO is typed, without pressing the start button.
    EXPECT_EQ(Child<QLabel>(form, "BNOText1")->text(), S("Atherosclerotikus szívbetegség"));
    Child<QComboBox>(form, "GondokaCombo")->setCurrentIndex(c.item);
    // Way index 1 is stored as KEZD_OKA "S", as the expected row shows.
    Child<QComboBox>(form, "ModjaCombo")->setCurrentIndex(1);
    Child<QLineEdit>(form, "MiotaEdit")->setText(S("2019 őszétől"));
    Child<QPushButton>(form, "GondvetelBtn")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // TAJ is copied from the patient, ORVKOD from the doctor stamp, KEZDETE and NAPLOSZAM from the
    // visit, and VEGE, VEGOKA and VEGENAPLO stay NULL.
    EXPECT_EQ(Row("betegID, TAJ, ORVKOD, Miota, KEZDETE, NAPLOSZAM, BNO, GONDKOD, KEZD_OKA, VEGE, VEGOKA, VEGENAPLO",
                  LastId()),
              QStringLiteral("%1|123456788|54321|%2|%3|%4|I2510|%5|S|<NULL>|<NULL>|<NULL>")
                  .arg(patient)
                  .arg(S("2019 őszétől"), VisitDay().toString(Qt::ISODate), kVisitNaplo, c.gondkod));
  }
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(GondozasTest, StartWithoutACodeWarnsAndStoresNothing) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  testsupport::MakePatientCurrent(Db(), AddPatient(S("Kód Nélküli"), QDate(1960, 1, 1)));
  TGondozasDlg form(gondozasdlg::Mode::Start, {});
  bool closed = false;
  QObject::connect(&form, &QDialog::finished, [&] { closed = true; });
  form.FormShow();
  // A BNO of only spaces counts as missing.
  Child<QLineEdit>(form, "BNOEdit")->setText("   ");
  Child<QPushButton>(form, "GondvetelBtn")->click();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Nincs megadva BNO kód!"));
  EXPECT_EQ(script.Last().caption, "Figyelem!");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_FALSE(closed);
  // LastId of 0 proves that no gondozas row was written.
  EXPECT_EQ(LastId(), 0);
  // Closing a start without a programme writes nothing either.
  Child<QPushButton>(form, "KilepBtn")->click();
  EXPECT_TRUE(closed);
  EXPECT_EQ(LastId(), 0);
}

// A character the database cannot hold, typed into a field: a warning naming the field and the
// character, no row, and the dialog stays open to mend it.
TEST_F(GondozasTest, ACharacterTheDatabaseCannotHoldIsNamedAndNothingStored) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  testsupport::MakePatientCurrent(Db(), AddPatient(S("Euró Ernő"), QDate(1960, 1, 1)));
  TGondozasDlg form(gondozasdlg::Mode::Start, {});
  bool closed = false;
  QObject::connect(&form, &QDialog::finished, [&] { closed = true; });
  form.FormShow();
  Child<QLineEdit>(form, "BNOEdit")->setText("I2510");
  Child<QComboBox>(form, "GondokaCombo")->setCurrentIndex(1);
  // The € sign is the character the warning names, together with the field "Betegség kezdete" and
  // its code point.
  Child<QLineEdit>(form, "MiotaEdit")->setText(S("2019 óta, 5 € önrész"));
  Child<QPushButton>(form, "GondvetelBtn")->click();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(script.Last().text, S("A(z) „Betegség kezdete” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                                  "Cserélje le vagy törölje, majd rögzítsen újra!"));
  EXPECT_FALSE(closed);
  EXPECT_EQ(LastId(), 0);
}

// The book lacks the code: the look-up warns and names it "-", the programme is started all the
// same and the patient's list shows it, so that it can be ended.
TEST_F(GondozasTest, ACodeTheBookLacksIsWarnedOfYetStartedAndListed) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  const int patient = AddPatient(S("Ritka Rozália"), QDate(1966, 6, 6));
  testsupport::MakePatientCurrent(Db(), patient);
  TGondozasDlg form(gondozasdlg::Mode::Start, {});
  form.FormShow();
  // A four-character code triggers no look-up: no name and no message. The fifth character
  // triggers the look-up, which finds nothing, shows "-" and warns once.
  Child<QLineEdit>(form, "BNOEdit")->setText("X999");
  EXPECT_TRUE(Child<QLabel>(form, "BNOText1")->text().isEmpty());
  EXPECT_TRUE(script.Messages().empty());
  Child<QLineEdit>(form, "BNOEdit")->setText("X9999");
  EXPECT_EQ(Child<QLabel>(form, "BNOText1")->text(), "-");
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Hibás BNO kód!"));
  // The unknown code does not block the start, and the patient's list later gives it the name "-".
  Child<QPushButton>(form, "GondvetelBtn")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const QSqlRecord listed = Listed(patient, LastId());
  EXPECT_EQ(listed.value("BNO").toString(), "X9999");
  EXPECT_EQ(listed.value("bnonev").toString(), "-");
}

TEST_F(GondozasTest, EndModeShowsTheRowsChoicesAndEndsItOnTheVisit) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  const int patient = AddPatient(S("Szív Szilárd"), QDate(1955, 6, 7));
  testsupport::MakePatientCurrent(Db(), patient);
  const int id =
      AddProgramme({.betegID = patient, .bno = "I2510", .gondkod = "02B", .kezdOka = "S", .miota = S("2019 óta")});
  TGondozasDlg form(gondozasdlg::Mode::End, Listed(patient, id));
  form.FormShow();
  EXPECT_EQ(Child<QLabel>(form, "GondVetelDatum")->text(), "2024.03.05");
  EXPECT_EQ(Child<QComboBox>(form, "ModjaCombo")->currentText(), S("Szakellátásból küldve"));
  // 02B for a patient born in 1955 is named with the class-B wording.
  EXPECT_EQ(Child<QComboBox>(form, "GondokaCombo")->currentText(), S("Ischaemiás szívbetegség"));
  EXPECT_EQ(Child<QLineEdit>(form, "BNOEdit")->text(), "I2510");
  EXPECT_EQ(Child<QLabel>(form, "BNOText1")->text(), S("Atherosclerotikus szívbetegség"));
  EXPECT_EQ(Child<QLabel>(form, "GondvegedatumLabel")->text(), merkunit::FormatDateHu(VisitDay()));
  // The end date is the visit day, and the end reason starts at "Átadva".
  EXPECT_EQ(Child<QComboBox>(form, "GondvegokaCombo")->currentText(), S("Átadva"));
  EXPECT_EQ(Child<QLineEdit>(form, "MiotaEdit")->text(), S("2019 óta"));
  EXPECT_FALSE(Child<QFrame>(form, "Panel1")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(form, "GondvetelBtn")->isEnabled());
  EXPECT_TRUE(Child<QFrame>(form, "Panel2")->isEnabled());

  Child<QComboBox>(form, "GondvegokaCombo")->setCurrentIndex(2);  // "Gyógyult"
  Child<QLineEdit>(form, "MiotaEdit")->setText(S("2018 tavaszától"));
  Child<QPushButton>(form, "GondvegeBtn")->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Ending writes VEGE from the visit, VEGOKA "G" for item 2, VEGENAPLO and the edited onset text.
  // GONDKOD and KEZD_OKA stay as they were.
  EXPECT_EQ(
      Row("VEGE, VEGOKA, VEGENAPLO, Miota, GONDKOD, KEZD_OKA", id),
      QStringLiteral("%1|G|%2|%3|02B|S").arg(VisitDay().toString(Qt::ISODate), kVisitNaplo, S("2018 tavaszától")));
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(GondozasTest, EndModeSelectsTheGroupOfTheStoredCodeNamedForTheAgeClass) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  const QDate today = QDate::currentDate();
  const struct {
    QDate birth;
    const char* gondkod;
    const char* kezdOka;
    const char* group;
    const char* way;
  } cases[] = {
      {today.addYears(-18), "02A", "H", "Szív-érrendszeri", "Háziorvos által kiszűrt"},
      {today.addYears(-18).addDays(-1), "01B", "G", "Hypertonia", "Gondozó intézetből küldve"},
      {today.addYears(-7), "04A", "S", "Asthma, allergia", "Szakellátásból küldve"},
      {today.addYears(-70), "000", "H", "Egyéb", "Háziorvos által kiszűrt"},
  };
  for (const auto& c : cases) {
    const int patient = AddPatient(S("Vegyes Vilma"), c.birth);
    testsupport::MakePatientCurrent(Db(), patient);
    const int id = AddProgramme({.betegID = patient, .bno = "J4590", .gondkod = c.gondkod, .kezdOka = c.kezdOka});
    TGondozasDlg form(gondozasdlg::Mode::End, Listed(patient, id));
    form.FormShow();
    EXPECT_EQ(Child<QComboBox>(form, "GondokaCombo")->currentText(), S(c.group)) << c.gondkod;
    EXPECT_EQ(Child<QComboBox>(form, "ModjaCombo")->currentText(), S(c.way)) << c.gondkod;
  }
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(GondozasTest, TheOnsetTextEditedInEndModeIsKeptByKilep) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  const int patient = AddPatient(S("Kilépő Kálmán"), QDate(1950, 1, 2));
  testsupport::MakePatientCurrent(Db(), patient);
  const int id = AddProgramme({.betegID = patient, .bno = "E1190", .gondkod = "03B", .miota = S("régóta")});
  {
    TGondozasDlg form(gondozasdlg::Mode::End, Listed(patient, id));
    form.FormShow();
    Child<QLineEdit>(form, "MiotaEdit")->setText(S("2015 nyarától"));
    Child<QPushButton>(form, "KilepBtn")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  // Leaving through Kilep stores only the onset text. VEGE and VEGOKA stay NULL, so the programme
  // stays open.
  EXPECT_EQ(Row("Miota, VEGE, VEGOKA", id), S("2015 nyarától|<NULL>|<NULL>"));
  // Closed in any other way (Esc, the title bar), the text is kept too.
  {
    TGondozasDlg form(gondozasdlg::Mode::End, Listed(patient, id));
    form.FormShow();
    Child<QLineEdit>(form, "MiotaEdit")->setText(S("2014 óta"));
    // reject() is the path that Esc and the title bar also take.
    form.reject();
  }
  EXPECT_EQ(Row("Miota", id), S("2014 óta"));
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(GondozasTest, AnEndingAnotherWorkstationMadeFirstStaysAsItWasMade) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  const int patient = AddPatient(S("Kettős Kornél"), QDate(1948, 4, 4));
  testsupport::MakePatientCurrent(Db(), patient);
  const int id = AddProgramme({.betegID = patient, .bno = "I10H0", .gondkod = "01B"});
  TGondozasDlg form(gondozasdlg::Mode::End, Listed(patient, id));
  form.FormShow();
  // The other workstation ends the same programme while this dialog is open.
  QSqlDatabase other = testsupport::Connect("care_other_workstation", kCareDb);
  platform::sql::Run(other, "UPDATE gondozas SET VEGE=?, VEGOKA='E', VEGENAPLO='1210A001' WHERE id=?",
                     {QDate(2026, 1, 2), id});
  Child<QComboBox>(form, "GondvegokaCombo")->setCurrentIndex(2);
  Child<QPushButton>(form, "GondvegeBtn")->click();
  ASSERT_EQ(script.Messages().size(), 1u);
  // The dialog notices the ending made elsewhere, warns with its constant text and closes as
  // rejected, without writing its own end.
  EXPECT_EQ(script.Last().text, QString::fromUtf8(gondozasdlg::kEndedMeanwhile));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // The row keeps the other workstation's end date, reason and journal number.
  EXPECT_EQ(Row("VEGE, VEGOKA, VEGENAPLO", id), "2026-01-02|E|1210A001");
}

// Another workstation changes the onset text while this dialog shows it: closing does not write
// over it; the typed text stays until the user reads the stored one again.
TEST_F(GondozasTest, AnOnsetTextChangedElsewhereMeanwhileIsNotOverwritten) {
  testsupport::MessageScript script;
  testsupport::OpenVisitContext visit(Visit());
  const int patient = AddPatient(S("Kettős Kornél"), QDate(1948, 4, 4));
  testsupport::MakePatientCurrent(Db(), patient);
  const int id = AddProgramme({.betegID = patient, .bno = "I10H0", .gondkod = "01B", .miota = S("régóta")});
  TGondozasDlg form(gondozasdlg::Mode::End, Listed(patient, id));
  form.FormShow();
  QSqlDatabase other = testsupport::Connect("care_other_workstation", kCareDb);
  // The stored onset text changes to "2010 óta" after the dialog has read "régóta".
  platform::sql::Run(other, "UPDATE gondozas SET Miota=? WHERE id=?", {S("2010 óta"), id});
  Child<QLineEdit>(form, "MiotaEdit")->setText(S("2015 nyarától"));
  // Answers the next question with No: the stored text is kept and the typed text stays in the
  // field.
  script.No();
  Child<QPushButton>(form, "KilepBtn")->click();
  EXPECT_EQ(Row("Miota", id), S("2010 óta"));
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_TRUE(script.Last().text.startsWith(
      S("A rekordot időközben egy másik munkaállomáson módosították (Betegség kezdete).")));
  EXPECT_EQ(Child<QLineEdit>(form, "MiotaEdit")->text(), S("2015 nyarától"));
  // A Yes answer reloads the stored text into the field, and the row still holds "2010 óta".
  script.Yes();
  Child<QPushButton>(form, "KilepBtn")->click();
  EXPECT_EQ(Child<QLineEdit>(form, "MiotaEdit")->text(), S("2010 óta"));
  EXPECT_EQ(Row("Miota", id), S("2010 óta"));
}

TEST_F(GondozasTest, ThePatientsListShowsOpenProgrammesAlsoOfACodeTheBookLacks) {
  testsupport::MessageScript script;
  const int patient = AddPatient(S("Lista Lenke"), QDate(1962, 2, 3));
  const int other = AddPatient(S("Más Márta"), QDate(1970, 1, 1));
  testsupport::MakePatientCurrent(Db(), patient);
  AddProgramme({.betegID = patient,
                .bno = "I2510",
                .gondkod = "02B",
                .kezdete = QDate(2023, 5, 6),
                .miota = S("infarktus után")});
  AddProgramme({.betegID = patient, .bno = "X9999", .gondkod = "000", .kezdete = QDate(2024, 1, 2)});
  // The ended E1190 programme and the other patient's J4590 must both be left out of the list.
  AddProgramme({.betegID = patient, .bno = "E1190", .gondkod = "03B", .vege = QDate(2024, 6, 1)});
  AddProgramme({.betegID = other, .bno = "J4590", .gondkod = "04B"});

  {
    // Without an open visit there is no day to start or end a programme on.
    TGondozasokDlg form;
    EXPECT_FALSE(form.FormShow());
    EXPECT_EQ(script.Last().text, QString::fromUtf8(gondozasokdlg::kNoOpenVisit));
  }
  // Cleared so that the later check sees only messages from after the visit was opened.
  script.Clear();
  testsupport::OpenVisitContext visit(Visit());
  TGondozasokDlg form;
  ASSERT_TRUE(form.FormShow());
  auto* grid = Child<platform::ui::DataGrid>(form, "GondGrid");
  // Columns are the start date, BNO, BNO name, group name and onset text. X9999 gets "-" and
  // "egyéb", and its onset text is empty.
  EXPECT_EQ(GridTexts(grid),
            QStringList({S("2023.05.06|I2510|Atherosclerotikus szívbetegség|Ischaemiás szívbetegség|infarktus után"),
                         S("2024.01.02|X9999|-|egyéb|")}));
  EXPECT_TRUE(Child<QPushButton>(form, "ValasztBtn")->isEnabled());
  EXPECT_TRUE(script.Messages().empty());

  testsupport::MakePatientCurrent(Db(), AddPatient(S("Gondozatlan Gábor"), QDate(1980, 1, 1)));
  // After Refresh the list follows the newly current patient, who has no programme. The grid
  // empties and selection is disabled.
  form.Refresh();
  EXPECT_EQ(grid->Model()->RowCount(), 0);
  EXPECT_FALSE(Child<QPushButton>(form, "ValasztBtn")->isEnabled());
}

// The visit sheet's "Gondozás" runs the list; the marker follows a start and an end.
class CareFromTheVisitSheet : public CareFixture {
 protected:
  // Empties the visit tables and fixes the globals the sheet reads. Registering the care services
  // lets the sheet's button open the list.
  void SetUp() override {
    CareFixture::SetUp();
    for (const char* t : {"rendel", "sorsz", "bno_has_rendel"})
      platform::sql::Exec(Db(), QStringLiteral("DELETE FROM %1").arg(t));
    merkunit::JournalVolume = "1";
    merkunit::EditionCode = "PR";
    merkunit::AddCareBnosToVisit = false;
    merkunit::PickerAction = merkunit::paVisit;
    RegisterCareServices();
  }
  void TearDown() override {
    // Both registrations are removed before the base teardown, so later tests do not find them.
    services::Unregister(servicekeys::action::kCarePrograms);
    services::Unregister(servicekeys::menu::GondlistMenu);
    CareFixture::TearDown();
  }
};

TEST_F(CareFromTheVisitSheet, TheMarkerFollowsAStartAndAnEnd) {
  testsupport::MessageScript script;
  const int patient = AddPatient(S("Jelölt Jenő"), QDate(1958, 8, 9));
  testsupport::MakePatientCurrent(Db(), patient);
  // OpenSheet opens today's visit, so the dates stored later are today's, and the journal number
  // is read back from openvisit::Current().
  TRendelesDlg sheet{QString()};
  ASSERT_TRUE(sheet.OpenSheet());
  sheet.FormShow();
  auto* marker = Child<QLabel>(sheet, "GondozottLabel");
  auto* button = Child<QPushButton>(sheet, "GondozBtn");
  ASSERT_TRUE(button->isEnabled());
  EXPECT_FALSE(marker->isVisibleTo(&sheet));

  // Each step runs inside the modal loop of the dialog before it.
  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] {
      Child<QLineEdit>(GondozasDlg, "BNOEdit")->setText("I10H0");
      Child<QPushButton>(GondozasDlg, "GondvetelBtn")->click();
    });
    Child<QPushButton>(GondozasokDlg, "UjBtn")->click();
    GondozasokDlg->reject();
  });
  // The click blocks until both dialogs have closed.
  button->click();
  EXPECT_TRUE(marker->isVisibleTo(&sheet));
  const int id = LastId();
  // The group combo is never touched, so item 0 for a patient born in 1958, who is class B, stores
  // "01B".
  EXPECT_EQ(Row("KEZDETE, NAPLOSZAM, GONDKOD, VEGE", id),
            QStringLiteral("%1|%2|01B|<NULL>")
                .arg(QDate::currentDate().toString(Qt::ISODate), openvisit::Current().naploszam));

  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] {
      // End reason index 3 is stored as VEGOKA "E".
      Child<QComboBox>(GondozasDlg, "GondvegokaCombo")->setCurrentIndex(3);
      Child<QPushButton>(GondozasDlg, "GondvegeBtn")->click();
    });
    // The started programme is the only one listed, so ValasztBtn opens end mode on it.
    Child<QPushButton>(GondozasokDlg, "ValasztBtn")->click();
    GondozasokDlg->reject();
  });
  button->click();
  EXPECT_FALSE(marker->isVisibleTo(&sheet));
  EXPECT_EQ(Row("VEGE, VEGOKA, VEGENAPLO", id),
            QStringLiteral("%1|E|%2").arg(QDate::currentDate().toString(Qt::ISODate), openvisit::Current().naploszam));
  EXPECT_TRUE(script.Messages().empty());
  // Rolls back the sheet's lock before the test ends.
  sheet.Lock()->Rollback();
}

}  // namespace
}  // namespace caretest
