// The visit sheet with the enrolment family's master data and dialogs in place: the payment
// category follows the patient's citizenship, and saving the visit of a patient insured
// abroad opens the real ambulant dialog for the E-form data.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include "core/adatok.h"
#include "core/controls/maskeddatum.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/register.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/sheetquestions.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/text.h"
#include "support/workcontext.h"

using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;
using testsupport::Child;

namespace {

// SetUpTestSuite recreates all databases once under this name. Each SetUp then points the data
// module at it and connects to it.
const char* const kEnrolVisitDb = "enrolvisit_test";

class EnrolmentVisitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::FreshAllDatabases(kEnrolVisitDb); }

  // Each test starts from empty visit and patient tables and from fixed merkunit globals. The
  // patient services are then registered, which makes the ambulant master-data action available,
  // as the E-form test asserts.
  void SetUp() override {
    testsupport::PointDataModuleAtTestServer(kEnrolVisitDb);
    db_ = testsupport::Connect("enrolvisit_admin", kEnrolVisitDb);
    for (const char* t : {"rendel", "sorsz", "bno_has_rendel", "beteg", "betegidegen"})
      Exec(db_, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    merkunit::JournalVolume = "1";
    merkunit::EditionCode = "PR";
    merkunit::CurrentDoctorStamp = "12345";
    merkunit::PickerAction = merkunit::paVisit;
    merkunit::BrowsingDepartedPatients = false;
    RegisterPatientServices();
  }

  // The sheet is destroyed first, then the global adatok. Resetting adatok to nullptr means no
  // later test finds a freed pointer.
  void TearDown() override {
    sheet_.reset();
    delete adatok;
    adatok = nullptr;
  }

  // Writes one beteg row with a fixed name, birth date and sex "2", plus the given citizenship,
  // identifier type and TAJ. AMB is set only when it is non-empty. The row is then made current,
  // so the sheet opens this patient. The function returns the id for later queries.
  int Patient(const QString& citizenship, const QString& amb, const QString& szemAzon, const QString& taj) {
    platform::sql::RowWriter w(db_, "beteg");
    w.Set("NEV", S("Külföldi Kati")).Set("SZULDATUM", QDate(1980, 2, 3)).Set("TAJ", taj).Set("NEM", "2")
        .Set("AllampolgarsagID", citizenship).Set("SZEM_AZON", szemAzon).Set("memo", "");
    if (!amb.isEmpty()) w.Set("AMB", amb);
    const int id = int(w.Insert());
    testsupport::MakePatientCurrent(db_, id);
    return id;
  }

  // Replaces any previous sheet. OpenSheet is expected to succeed before FormShow runs.
  TRendelesDlg& Open() {
    sheet_ = std::make_unique<TRendelesDlg>();
    EXPECT_TRUE(sheet_->OpenSheet());
    sheet_->FormShow();
    return *sheet_;
  }

  testsupport::TempProgramDir dir_;
  QSqlDatabase db_;
  std::unique_ptr<TRendelesDlg> sheet_;
};

TEST_F(EnrolmentVisitTest, PaymentCategoryFollowsTheCitizenship) {
  const std::pair<const char*, const char*> cases[] = {
      {"AUT", "0E"},  // an EU state: settlement under an international agreement
      {"UKR", "0H"},
      {"HUN", "01"},  // no category of its own: the sheet's default stays
  };
  // Each round clears both tables, so the new row is the only patient. The combo text must start
  // with the code and a hyphen, for example "0E-". On failure, the actual text is printed.
  for (const auto& [citizenship, code] : cases) {
    SCOPED_TRACE(citizenship);
    Exec(db_, "DELETE FROM rendel");
    Exec(db_, "DELETE FROM beteg");
    Patient(citizenship, "", "1", "123456788");
    TRendelesDlg& sheet = Open();
    EXPECT_TRUE(Child<QComboBox>(sheet, "TerkatkodCombo")->currentText().startsWith(QString::fromLatin1(code) + "-"))
        << Child<QComboBox>(sheet, "TerkatkodCombo")->currentText().toStdString();
    sheet_.reset();
  }
}

TEST_F(EnrolmentVisitTest, SavingAForeignPatientsVisitOpensTheAmbulantDialogForTheEForm) {
  testsupport::MessageScript script;
  const int id = Patient("DEU", "A", "8", "80276000011112222333");
  ASSERT_TRUE(services::Has(servicekeys::action::kMasterDataAmbulant));
  // After the save an ambulant patient is asked about the ambulant sheet.
  patienttest::AmbulantSheetQuestions sheetQuestions;
  TRendelesDlg& sheet = Open();
  bool dialogSeen = false;
  // RogzitBtnClick blocks in the ambulant dialog's event loop, so this timer fires every 5 ms from
  // inside that loop. Once the dialog is visible, the timer stops itself so that it acts only
  // once. It then fills the insurance fields and clicks RogzitBtn.
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    // AmbfelvDlg may be null, or not yet shown, on the early ticks. Until it is visible, the
    // lambda does nothing.
    if (!AmbfelvDlg || !AmbfelvDlg->isVisible()) return;
    driver.stop();
    dialogSeen = true;
    EXPECT_TRUE(Child<QWidget>(AmbfelvDlg, "IdegenPanel")->isVisible());
    EXPECT_EQ(Child<QLineEdit>(AmbfelvDlg, "AzonEdit")->text(), "80276000011112222333");
    Child<QLineEdit>(AmbfelvDlg, "BiztAzonEdit")->setText("DE-4711");
    Child<QLineEdit>(AmbfelvDlg, "KbiztNevEdit")->setText("AOK Bayern");
    Child<QLineEdit>(AmbfelvDlg, "KbiztOrszagEdit")->setText("DE");
    Child<TMaskedDatum>(AmbfelvDlg, "NyomtTolDatEdit")->setText("2024.01.01");
    Child<TMaskedDatum>(AmbfelvDlg, "NyomtIgDatEdit")->setText("2026.12.31");
    Child<QPushButton>(AmbfelvDlg, "RogzitBtn")->click();
  });
  driver.start(5);
  sheet.RogzitBtnClick();
  driver.stop();
  EXPECT_TRUE(dialogSeen);
  // One ambulant-sheet question was asked and the E-form reminder was shown. betegidegen holds the
  // typed card number and end date, with NyomtAzon set to "EUCARD". The visit row has eu_adatlap 1
  // and category "0E".
  EXPECT_EQ(sheetQuestions.Count(), 1);
  EXPECT_TRUE(script.Shown(S("Ellenőrizze, hogy az E-adatlap ki van-e töltve!")));
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(Scalar(db_, "SELECT KartyaAzon FROM betegidegen WHERE BetegID=?", {id}).toString(), "80276000011112222333");
  EXPECT_EQ(Scalar(db_, "SELECT NyomtAzon FROM betegidegen WHERE BetegID=?", {id}).toString(), "EUCARD");
  EXPECT_EQ(Scalar(db_, "SELECT NyomtIgDat FROM betegidegen WHERE BetegID=?", {id}).toDate(), QDate(2026, 12, 31));
  EXPECT_EQ(Scalar(db_, "SELECT eu_adatlap FROM rendel WHERE betegid=?", {id}).toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT terkat FROM rendel WHERE betegid=?", {id}).toString(), "0E");
}

TEST_F(EnrolmentVisitTest, OnlyAnAmbulantPatientIsAskedAboutTheAmbulantSheet) {
  testsupport::MessageScript script;
  // With identifier type 1, the ambulant-sheet question is the only one that varies. It is asked
  // once for AMB "A" and never otherwise. Creating sheetQuestions inside the loop starts each
  // round's count at zero.
  for (bool ambulant : {false, true}) {
    SCOPED_TRACE(ambulant);
    Exec(db_, "DELETE FROM rendel");
    Exec(db_, "DELETE FROM beteg");
    patienttest::AmbulantSheetQuestions sheetQuestions;
    // Identifier type 1: no E-form question on the way.
    Patient("HUN", ambulant ? "A" : "", "1", "123456788");
    TRendelesDlg& sheet = Open();
    sheet.RogzitBtnClick();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheetQuestions.Count(), ambulant ? 1 : 0);
    sheet_.reset();
  }
}

}  // namespace
