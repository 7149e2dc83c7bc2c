// The ambulant-patient dialog against a real database: recording, re-recording, refusals and
// the foreign insurance of a patient insured abroad, saved with the patient or not at all.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSqlQuery>

#include "core/controls/maskeddatum.h"
#include "core/currentpatient.h"
#include "core/routines/forms.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/patientfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/screenfit.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;
using testsupport::Child;

namespace {

// Fixture for the ambulant-patient dialog. It empties betegidegen, drops the error trigger before
// and after each test in case an earlier run left it, and turns off BrowsingDepartedPatients.
class AmbfelvTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Exec(Db(), "DELETE FROM betegidegen");
    Exec(Db(), "DROP TRIGGER IF EXISTS betegidegen_hiba");
    merkunit::BrowsingDepartedPatients = false;
  }
  void TearDown() override {
    Exec(Db(), "DROP TRIGGER IF EXISTS betegidegen_hiba");
    DatabaseFixture::TearDown();
  }

  // NewPatientEntry is global and read by the dialog, so it is set before construction: true
  // records a new patient, false edits the current one. FormShow must report success. The dialog
  // is heap-held so it outlives several steps.
  std::unique_ptr<TAmbfelvDlg> Open(bool newMode) {
    merkunit::NewPatientEntry = newMode;
    auto d = std::make_unique<TAmbfelvDlg>();
    EXPECT_TRUE(d->FormShow());
    return d;
  }

  // Selects the identifier type by its item data and then runs AzonTipComboSelect, so the panel,
  // labels and length limit follow the type.
  static void ChooseType(TAmbfelvDlg& d, const char* code) {
    Child<QComboBox>(d, "AzonTipCombo")->setCurrentIndex(Child<QComboBox>(d, "AzonTipCombo")->findData(QString::fromLatin1(code)));
    d.AzonTipComboSelect();
  }

  // NevEditExit runs after the name is set. In the first test it turns "tóth istván" into "Tóth
  // István" and picks the sex.
  static void Person(TAmbfelvDlg& d, const QString& name, const QString& birth) {
    Child<QLineEdit>(d, "NevEdit")->setText(name);
    d.NevEditExit();
    Child<TMaskedDatum>(d, "SzulDatumEdit")->setText(birth);
  }

  QVariant Col(const char* column, int id) {
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM beteg WHERE betegID=?").arg(QString::fromLatin1(column)), {id});
  }
  // Reads one column of the patient's betegidegen row; an invalid QVariant results when there is
  // no row.
  QVariant Foreign(const char* column, int id) {
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM betegidegen WHERE BetegID=?").arg(QString::fromLatin1(column)), {id});
  }
  int Count(const char* table) {
    return Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
  }

  testsupport::MessageScript script_;
};

// TAJ is type "1", limited to 9 characters. A TAJ that fails the check is refused on leaving the
// field; the next one passes.
TEST_F(AmbfelvTest, RecordsAnAmbulantPatientByTaj) {
  auto d = Open(true);
  EXPECT_EQ(d->windowTitle(), S("Ambuláns beteg rögzítése"));
  EXPECT_EQ(d->DocumentType(), "1");
  EXPECT_EQ(Child<QLineEdit>(d, "AzonEdit")->maxLength(), 9);
  EXPECT_FALSE(Child<QWidget>(d, "IdegenPanel")->isVisibleTo(d.get()));
  Child<QLineEdit>(d, "AzonEdit")->setText("123456789");
  d->AzonEditExit();
  EXPECT_EQ(script_.Last().text, S("Érvénytelen TAJ szám!"));
  Child<QLineEdit>(d, "AzonEdit")->setText("123456788");
  d->AzonEditExit();
  Person(*d, S("tóth istván"), "1955.06.07");
  EXPECT_EQ(Child<QComboBox>(d, "NemCombo")->currentText(), S("Férfi"));
  // Postcode 3300 puts a town prefix into CimEdit.
  Child<QLineEdit>(d, "IrszamEdit")->setText("3300");
  EXPECT_EQ(Child<QLineEdit>(d, "CimEdit")->text(), S("Eger, "));
  d->RogzitBtnClick();
  // On failure every shown message is printed, joined by "|".
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  const int id = currentpatient::Get().CurrentPatientId;
  // The patient is stored as ambulant (AMB "A") with type "1", sex "1" and a NULL karton. A TAJ
  // patient gets no betegidegen row.
  EXPECT_EQ(Col("NEV", id).toString(), S("Tóth István"));
  EXPECT_EQ(Col("TAJ", id).toString(), "123456788");
  EXPECT_EQ(Col("AMB", id).toString(), "A");
  EXPECT_EQ(Col("SZEM_AZON", id).toString(), "1");
  EXPECT_EQ(Col("NEM", id).toString(), "1");
  EXPECT_TRUE(Col("karton", id).isNull());
  EXPECT_TRUE(currentpatient::Get().CurrentPatientAmbulant);
  EXPECT_EQ(Count("betegidegen"), 0);
}

// Without an identifier, type 1 is refused and the dialog stays open (result 0). After switching
// to type "6" the same data save.
TEST_F(AmbfelvTest, IdentifierRequiredExceptForTypesSixAndSeven) {
  auto d = Open(true);
  Person(*d, S("Ismeretlen Nő"), "1990.01.01");
  Child<QComboBox>(d, "NemCombo")->setCurrentIndex(1);
  d->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("A beteg TAJ száma (vagy azonosítója) mindenképpen beírandó!"));
  EXPECT_EQ(d->result(), 0);
  ChooseType(*d, "6");
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_EQ(Col("SZEM_AZON", currentpatient::Get().CurrentPatientId).toString(), "6");
}

// The TAJ of an enrolled patient (karton 5) or of a stored ambulant is refused on leaving the
// field, and the dialog is rejected. The table still holds the two rows.
TEST_F(AmbfelvTest, EnrolledOrAlreadyAmbulantIsRefused) {
  AddPatient(Db(), {S("Bent Van"), {1960, 1, 1}, "111111110", "", false, 5});
  AddPatient(Db(), {S("Amb Ulans"), {1960, 1, 1}, "222222220", "A", false, 0});
  const std::pair<const char*, const char*> cases[] = {
      {"111111110", "Ez a beteg már bejelentkezett a praxisba!"},
      {"222222220", "Ez a beteg már ambulánsként rögzítve van."}};
  for (const auto& [taj, text] : cases) {
    auto d = Open(true);
    Child<QLineEdit>(d, "AzonEdit")->setText(taj);
    d->AzonEditExit();
    EXPECT_EQ(script_.Last().text, S(text));
    EXPECT_EQ(d->result(), QDialog::Rejected);
  }
  EXPECT_EQ(Count("beteg"), 2);
}

// A departed practice patient (empty AMB) and a deleted ambulant (AMB "A") are each asked about.
// After yes, the same row is reused: one row, AMB "A", TAVOZOTT cleared, karton 33 and KIDATUM
// kept.
TEST_F(AmbfelvTest, DepartedAndDeletedAreRecordedAgainKeepingTheirRow) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Ez egy régebben praxisbeli, de kijelentkezett beteg.\rMost ambulánsként rögzítjük?"},
      {"A", "Ez egy régebbi ambuláns, de törölt beteg.\rMost ismét rögzítjük ambulánsként?"}};
  for (const auto& [amb, question] : cases) {
    // The table is emptied on each pass so the loop's patient is the only row.
    Exec(Db(), "DELETE FROM beteg");
    Patient p{S("Visszatérő Anna"), {1944, 4, 4}, "300000009", S(amb), true, 33};
    p.nem = "2";
    const int id = int(AddPatient(Db(), p));
    Exec(Db(), "UPDATE beteg SET KIDATUM=? WHERE betegID=?", {QDate(2020, 1, 31), id});
    auto d = Open(true);
    // Queues a yes answer for the question raised by AzonEditExit.
    script_.Yes();
    Child<QLineEdit>(d, "AzonEdit")->setText("300000009");
    d->AzonEditExit();
    EXPECT_EQ(script_.Last().text, S(question));
    EXPECT_EQ(Child<QLineEdit>(d, "NevEdit")->text(), S("Visszatérő Anna"));
    // Stored sex "2" appears as combo index 1 when the old row is read back.
    EXPECT_EQ(Child<QComboBox>(d, "NemCombo")->currentIndex(), 1);
    d->RogzitBtnClick();
    ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
    EXPECT_EQ(Count("beteg"), 1);
    EXPECT_EQ(Col("AMB", id).toString(), "A");
    EXPECT_FALSE(Col("TAVOZOTT", id).toBool());
    EXPECT_EQ(Col("karton", id).toInt(), 33);
    EXPECT_EQ(Col("KIDATUM", id).toDate(), QDate(2020, 1, 31));
  }
}

// A patient insured abroad: recorded with a European card, edited, then an edit with a bad
// date is refused with nothing changed.
TEST_F(AmbfelvTest, InsuredAbroadRecordedEditedAndRefusedWithABadDate) {
  // Type "8" shows the foreign panel, relabels the identifier field, defaults the form to EUCARD
  // and allows 25 characters.
  auto d = Open(true);
  ChooseType(*d, "8");
  EXPECT_TRUE(Child<QWidget>(d, "IdegenPanel")->isVisibleTo(d.get()));
  EXPECT_EQ(Child<QLabel>(d, "AzonLabel")->text(), "Identification number of the card");
  EXPECT_EQ(Child<QComboBox>(d, "NyomtAzonCombo")->currentText(), "EUCARD");
  EXPECT_EQ(Child<QLineEdit>(d, "AzonEdit")->maxLength(), 25);
  Child<QLineEdit>(d, "AzonEdit")->setText("80040000012345678901");
  d->AzonEditExit();
  Person(*d, S("Müller Anna"), "1985.09.10");
  Child<QComboBox>(d, "AllampCombo")->setCurrentIndex(Child<QComboBox>(d, "AllampCombo")->findData("AUT"));
  Child<QLineEdit>(d, "BiztAzonEdit")->setText("AT-1234");
  Child<QLineEdit>(d, "KbiztAzonEdit")->setText("1000");
  Child<QLineEdit>(d, "KbiztNevEdit")->setText("ÖGK");
  Child<QLineEdit>(d, "KbiztCimEdit")->setText("Wien");
  // The leading space is typed on purpose; the stored KbiztOrszagID is "AT".
  Child<QLineEdit>(d, "KbiztOrszagEdit")->setText(" AT");
  Child<TMaskedDatum>(d, "KartyaDatEdit")->setText("2027.12.31");
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  const int id = currentpatient::Get().CurrentPatientId;
  EXPECT_EQ(Col("SZEM_AZON", id).toString(), "8");
  EXPECT_EQ(Col("AllampolgarsagID", id).toString(), "AUT");
  EXPECT_EQ(Foreign("KartyaAzon", id).toString(), "80040000012345678901");
  EXPECT_EQ(Foreign("BiztAzon", id).toString(), "AT-1234");
  EXPECT_EQ(Foreign("KbiztNev", id).toString(), S("ÖGK"));
  EXPECT_EQ(Foreign("KbiztOrszagID", id).toString(), "AT");
  EXPECT_EQ(Foreign("NyomtAzon", id).toString(), "EUCARD");
  EXPECT_EQ(Foreign("KartyaDat", id).toDate(), QDate(2027, 12, 31));
  // A date field left blank is stored as NULL.
  EXPECT_TRUE(Foreign("NyomtTolDat", id).isNull());

  // Edit: the panel comes back filled; a change is an update of the same row.
  testsupport::MakePatientCurrent(Db(), id);
  // Open(false) edits the current patient and fills the panel from the stored foreign row.
  auto e = Open(false);
  EXPECT_TRUE(Child<QWidget>(e, "IdegenPanel")->isVisibleTo(e.get()));
  EXPECT_EQ(Child<QLineEdit>(e, "AzonEdit")->text(), "80040000012345678901");
  EXPECT_EQ(Child<QLineEdit>(e, "BiztAzonEdit")->text(), "AT-1234");
  EXPECT_EQ(Child<TMaskedDatum>(e, "KartyaDatEdit")->text(), "2027.12.31");
  Child<TMaskedDatum>(e, "NyomtTolDatEdit")->setText("2024.01.01");
  Child<TMaskedDatum>(e, "NyomtIgDatEdit")->setText("2024.12.31");
  Child<QLineEdit>(e, "KbiztNevEdit")->setText(S("ÖGK Wien"));
  e->RogzitBtnClick();
  ASSERT_EQ(e->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  // Still one foreign row: the edit updated it and added none.
  EXPECT_EQ(Count("betegidegen"), 1);
  EXPECT_EQ(Foreign("KbiztNev", id).toString(), S("ÖGK Wien"));
  EXPECT_EQ(Foreign("NyomtTolDat", id).toDate(), QDate(2024, 1, 1));
  EXPECT_EQ(Foreign("NyomtIgDat", id).toDate(), QDate(2024, 12, 31));

  // A bad foreign date: refused when left and at save; neither row changes.
  auto f = Open(false);
  Child<QLineEdit>(f, "NevEdit")->setText(S("Müller-Kovács Anna"));
  // 30 February is not a real date. DateFieldExit warns with the "Hiba!" caption, and the script
  // is cleared so the save's warning is seen as a fresh message.
  Child<TMaskedDatum>(f, "NyomtIgDatEdit")->setText("2024.02.30");
  f->DateFieldExit(Child<TMaskedDatum>(f, "NyomtIgDatEdit"));
  EXPECT_EQ(script_.Last().text, S("Nem megfelelő dátum formátum!"));
  EXPECT_EQ(script_.Last().caption, S("Hiba!"));
  script_.Clear();
  f->RogzitBtnClick();
  EXPECT_EQ(script_.Last().text, S("Nem megfelelő dátum formátum!"));
  EXPECT_EQ(f->result(), 0);
  // The typed name change was not saved either, so the refusal stops the whole save.
  EXPECT_EQ(Col("NEV", id).toString(), S("Müller Anna"));
  EXPECT_EQ(Foreign("NyomtIgDat", id).toDate(), QDate(2024, 12, 31));
}

// Two workstations on one patient's foreign insurance: the other stores it between this dialog's
// reading and its save, over the row both read or as the first row of a patient who had none.
// Nothing of this save is written (the patient row neither), the typed values stay while the
// stored data are not read again, and read again the panel shows what is stored.
TEST_F(AmbfelvTest, ForeignInsuranceStoredElsewhereMeanwhileIsNotOverwritten) {
  // Type "3" patient with a foreign row read by the dialog, then changed through a second
  // connection before the save.
  const int id = int(AddPatient(Db(), {S("Schmidt Péter"), {1979, 11, 12}, "DE-998877", "A"}));
  Exec(Db(), "UPDATE beteg SET SZEM_AZON='3' WHERE betegID=?", {id});
  Exec(Db(), "INSERT INTO betegidegen (BetegID, KbiztNev, KbiztCim) VALUES (?, 'AOK', 'Berlin')", {id});
  testsupport::MakePatientCurrent(Db(), id);
  // A second connection to the same practice database acts as the other workstation; it is closed
  // at the end.
  QSqlDatabase other = testsupport::OpenConnection("ambfelv_other", testsupport::kPracticeDb);
  {
    auto d = Open(false);
    ASSERT_EQ(Child<QLineEdit>(d, "KbiztNevEdit")->text(), "AOK");
    // Changed after the dialog read "AOK", so the save sees different stored data.
    Exec(other, "UPDATE betegidegen SET KbiztNev='TK' WHERE BetegID=?", {id});
    Child<QLineEdit>(d, "NevEdit")->setText(S("Schmidt Péter Pál"));
    Child<QLineEdit>(d, "KbiztCimEdit")->setText("Hamburg");
    // No to the conflict question: nothing is written, and the fields keep what was typed,
    // including the stale "AOK".
    script_.No();
    d->RogzitBtnClick();
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(script_.Last().text.contains(S("módosították (biztosító neve)"))) << script_.Last().text.toStdString();
    EXPECT_EQ(Foreign("KbiztNev", id).toString(), "TK");
    EXPECT_EQ(Foreign("KbiztCim", id).toString(), "Berlin");
    EXPECT_EQ(Col("NEV", id).toString(), S("Schmidt Péter"));
    EXPECT_EQ(Child<QLineEdit>(d, "KbiztCimEdit")->text(), "Hamburg");
    EXPECT_EQ(Child<QLineEdit>(d, "KbiztNevEdit")->text(), "AOK");

    // Yes reloads the stored values, replacing the typed Hamburg and the stale AOK. Result stays
    // 0, so a new save is needed.
    script_.Yes();
    d->RogzitBtnClick();
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(Child<QLineEdit>(d, "KbiztNevEdit")->text(), "TK");
    EXPECT_EQ(Child<QLineEdit>(d, "KbiztCimEdit")->text(), "Berlin");
    // The dialog's read now matches what is stored, so the retyped address and the earlier name
    // change save.
    Child<QLineEdit>(d, "KbiztCimEdit")->setText("Hamburg");
    d->RogzitBtnClick();
    ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
    EXPECT_EQ(Foreign("KbiztNev", id).toString(), "TK");
    EXPECT_EQ(Foreign("KbiztCim", id).toString(), "Hamburg");
    EXPECT_EQ(Col("NEV", id).toString(), S("Schmidt Péter Pál"));
  }
  // A patient without foreign data: the other workstation stores the first row meanwhile.
  Exec(Db(), "DELETE FROM betegidegen");
  {
    auto d = Open(false);
    // The other connection inserts the first row before the save. The conflict message differs,
    // and a second row must not appear.
    Exec(other, "INSERT INTO betegidegen (BetegID, KbiztNev) VALUES (?, 'TK')", {id});
    Child<QLineEdit>(d, "KbiztNevEdit")->setText("AOK");
    script_.No();
    d->RogzitBtnClick();
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(script_.Last().text.contains(S("már rögzítették"))) << script_.Last().text.toStdString();
    EXPECT_EQ(Count("betegidegen"), 1);
    EXPECT_EQ(Foreign("KbiztNev", id).toString(), "TK");
    EXPECT_EQ(Child<QLineEdit>(d, "KbiztNevEdit")->text(), "AOK");
  }
  testsupport::CloseConnection("ambfelv_other");
}

// A value the database cannot hold is the user's to mend: one warning naming the field as the form
// does, the dialog open with what was typed, neither row written.
TEST_F(AmbfelvTest, AValueTheDatabaseCannotHoldIsAWarningNamingTheField) {
  const int id = int(AddPatient(Db(), {S("Schmidt Péter"), {1979, 11, 12}, "DE-998877", "A"}));
  Exec(Db(), "UPDATE beteg SET SZEM_AZON='3' WHERE betegID=?", {id});
  Exec(Db(), "INSERT INTO betegidegen (BetegID, KbiztNev) VALUES (?, 'AOK')", {id});
  testsupport::MakePatientCurrent(Db(), id);
  auto d = Open(false);
  Child<QLineEdit>(d, "NevEdit")->setText(S("Schmidt Péter Pál"));
  Child<QLineEdit>(d, "KbiztNevEdit")->setText(S("AOK €"));
  d->RogzitBtnClick();
  EXPECT_EQ(d->result(), 0);
  ASSERT_EQ(script_.Messages().size(), 1u) << script_.Texts().join("|").toStdString();
  EXPECT_TRUE(script_.Last().text.startsWith(S("A(z) „biztosító neve” mezőben álló „€” karakter")))
      << script_.Last().text.toStdString();
  EXPECT_EQ(script_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(Child<QLineEdit>(d, "KbiztNevEdit")->text(), S("AOK €"));
  EXPECT_EQ(Foreign("KbiztNev", id).toString(), "AOK");
  EXPECT_EQ(Col("NEV", id).toString(), S("Schmidt Péter"));
}

// The foreign panel makes the layout taller but still within 1280×1024, less 40 pixels. After
// ScaleFormToRect, CheckFitsScreen returns an empty list when everything fits.
TEST_F(AmbfelvTest, FitsTheScreenWithTheForeignPanel) {
  auto d = Open(true);
  const QSize without = d->layout()->sizeHint();
  ChooseType(*d, "8");
  const QSize with = d->layout()->sizeHint();
  EXPECT_GT(with.height(), without.height());
  EXPECT_LE(with.width(), 1280);
  EXPECT_LE(with.height(), 1024 - 40);  // the title bar
  merkunit::ScaleFormToRect(d.get(), -1, -1, QRect(0, 0, 1280, 1024));
  d->show();
  EXPECT_EQ(testsupport::CheckFitsScreen(d.get(), {1280, 1024}), QStringList());
  d->hide();
}

// Type "3" shows the panel with the "Azonosító" label and no preselected form. The typed
// identifier is not stored as KartyaAzon; the chosen form S2 is stored.
TEST_F(AmbfelvTest, TypeThreeHasThePanelButNoCardIdentifier) {
  auto d = Open(true);
  ChooseType(*d, "3");
  EXPECT_TRUE(Child<QWidget>(d, "IdegenPanel")->isVisibleTo(d.get()));
  EXPECT_EQ(Child<QLabel>(d, "AzonLabel")->text(), S("Azonosító"));
  EXPECT_EQ(Child<QComboBox>(d, "NyomtAzonCombo")->currentIndex(), -1);
  Child<QLineEdit>(d, "AzonEdit")->setText("DE-998877");
  Person(*d, S("Schmidt Péter"), "1979.11.12");
  Child<QComboBox>(d, "NyomtAzonCombo")->setCurrentIndex(Child<QComboBox>(d, "NyomtAzonCombo")->findText("S2"));
  d->RogzitBtnClick();
  ASSERT_EQ(d->result(), QDialog::Accepted) << script_.Texts().join("|").toStdString();
  EXPECT_TRUE(Foreign("KartyaAzon", currentpatient::Get().CurrentPatientId).isNull());
  EXPECT_EQ(Foreign("NyomtAzon", currentpatient::Get().CurrentPatientId).toString(), "S2");
}

// The foreign row failing on the server takes the patient row back with it.
TEST_F(AmbfelvTest, PatientAndForeignDataSavedTogetherOrNotAtAll) {
  Exec(Db(), "CREATE TRIGGER betegidegen_hiba BEFORE INSERT ON betegidegen FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'betegidegen hiba'");
  auto d = Open(true);
  ChooseType(*d, "3");
  Child<QLineEdit>(d, "AzonEdit")->setText("DE-998877");
  Person(*d, S("Schmidt Péter"), "1979.11.12");
  d->RogzitBtnClick();
  EXPECT_EQ(d->result(), 0);
  EXPECT_TRUE(script_.Shown(S("Nem sikerült az adatokat rögzíteni!")));
  EXPECT_EQ(Count("beteg"), 0);
  EXPECT_EQ(Count("betegidegen"), 0);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
}

// In edit mode another patient's TAJ is refused on leaving the field and again at save; the stored
// TAJ is unchanged.
TEST_F(AmbfelvTest, EditRefusesAnotherPatientsIdentifier) {
  AddPatient(Db(), {S("Másik Beteg"), {1960, 1, 1}, "111111110", "", false, 3});
  const int id = int(AddPatient(Db(), {S("Amb Ulans"), {1960, 1, 1}, "222222220", "A", false, 0}));
  Exec(Db(), "UPDATE beteg SET SZEM_AZON='1' WHERE betegID=?", {id});
  testsupport::MakePatientCurrent(Db(), id);
  auto d = Open(false);
  Child<QLineEdit>(d, "AzonEdit")->setText("111111110");
  d->AzonEditExit();
  EXPECT_EQ(script_.Last().text, S("Ez az azonosító már egy másik betegé az adatbázisban!"));
  d->RogzitBtnClick();
  EXPECT_EQ(d->result(), 0);
  EXPECT_EQ(Col("TAJ", id).toString(), "222222220");
}

// The save button is hidden even in new-entry mode. The flag is reset at once because it is
// process-wide.
TEST_F(AmbfelvTest, BrowsingDepartedPatientsHidesTheSaveButton) {
  merkunit::BrowsingDepartedPatients = true;
  auto d = Open(true);
  EXPECT_FALSE(Child<QPushButton>(d, "RogzitBtn")->isVisibleTo(d.get()));
  merkunit::BrowsingDepartedPatients = false;
}

}  // namespace
