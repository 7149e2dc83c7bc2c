// The patients' dialogs laid out on the screens a practice has: 1280 x 1024 for all of them,
// 1366 x 768 as well for the main ones. A frame off the screen or a caption wider than its
// control fails. A dialog that lands later is added to the table.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTabWidget>

#include "core/currentpatient.h"
#include "core/mainwindow/mainmenu.h"
#include "core/merkroutines.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/anamnesis/anamndlg.h"
#include "patients/calendar/datumvaldlg.h"
#include "patients/calendar/naptardlg.h"
#include "patients/calendar/naptarkeresdlg.h"
#include "patients/calendar/naptartorlesdlg.h"
#include "patients/cardlists/torzskarhianydlg.h"
#include "patients/departure/kijelentdlg.h"
#include "patients/departure/kijelentkezettekdlg.h"
#include "patients/eligibility/ojotecsoportosdlg.h"
#include "patients/eligibility/ojotenaplodlg.h"
#include "patients/enrolment/ambfelvdlg.h"
#include "patients/enrolment/bejelentdlg.h"
#include "patients/enrolment/kikeroprinttdlg.h"
#include "patients/findings/leletdlg.h"
#include "patients/findings/nagyleletdlg.h"
#include "patients/injury/latleletdlg.h"
#include "patients/lab/adatadlg.h"
#include "patients/lab/gpcimportdlg.h"
#include "patients/lab/laborbeviteldlg.h"
#include "patients/lists/beteglistadlg.h"
#include "patients/lists/blistaablak.h"
#include "patients/lists/ttajjeldlg.h"
#include "patients/lookup/tajkeresesdlg.h"
#include "patients/mastercard/torzskardlg.h"
#include "patients/mastercard/torzskarvaldlg.h"
#include "patients/patientfixture.h"
#include "patients/percentiles/tablazatdlg.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/postregister/iktatodlg.h"
#include "patients/previous/elozmenydlg.h"
#include "patients/previous/naplodlg.h"
#include "patients/score/frmscore.h"
#include "patients/templates/frmsablonval.h"
#include "patients/status/statusdlg.h"
#include "patients/trips/ujutdlg.h"
#include "patients/trips/utakdlg.h"
#include "patients/visit/rendelesdlg.h"
#include "support/child.h"
#include "patients/visit/amblapdlg.h"
#include "support/formscreens.h"
#include "support/longestrows.h"
#include "support/messagescript.h"
#include "support/screenfit.h"
#include "support/text.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTabWidget>

using namespace patienttest;

namespace {

using testsupport::S;

using testsupport::FormCase;

// A lab folder with one result of each laboratory for the checked patient (TAJ 123456788).
QString LabFolderWithResults() {
  // The folder is a function-local static, so it lives until the test program ends. Each case that
  // calls this function reuses the same folder and overwrites the same two files. That is why the
  // lab dialogs built after the return still find their input.
  static QTemporaryDir folder;
  QFile txp(folder.filePath("a.txp"));
  // If the file cannot be opened, the write is skipped without any error. The dialog would then be
  // laid out with fewer rows than intended, and the case would still run.
  if (txp.open(QIODevice::WriteOnly)) txp.write("ADATA\r\n001 123456788 2024.03.05\r\nGl\x81k\xA2z: 5,1\r\n");
  // Each line of this file begins with a two-digit record type. The 20 record carries the same TAJ
  // number as the .txp file, so both files hold results for the patient made current in SetUp.
  QFile lel(folder.filePath("a.lel"));
  if (lel.open(QIODevice::WriteOnly))
    lel.write("00                 CIMZ00001" "20240305\r\n20 123456788          Szentgyorgyi-Nagy Bertalan Odon\r\n"
              "40xxxxxLabor\r\n50CRP: 3\r\n70\r\n");
  // The import directory is a global that the lab dialogs read while they show. It is pointed at
  // this folder before either dialog is constructed.
  merkunit::LabImportDir = folder.path();
  return folder.path();
}

// An enrolment form opened for a new patient, laid out on the screen as the program does.
template <typename Form>
std::unique_ptr<QWidget> NewPatientEntryForm() {
  // NewPatientEntry is a global flag, and FormShow reads it. It is set only around that call. It
  // is cleared before the early return, so a form that refuses to show does not leave new-patient
  // mode switched on for the next case.
  merkunit::NewPatientEntry = true;
  auto form = std::make_unique<Form>();
  const bool shown = form->FormShow();
  merkunit::NewPatientEntry = false;
  // A form that refuses to show gives a null pointer instead of a hidden widget, so the case has
  // nothing laid out to measure.
  if (!shown) return nullptr;
  // The other dialogs are scaled by their show event (see BetegvalDlg and KikeroprinttDlg). These
  // enrolment forms are scaled here explicitly, before show, so they are measured at the size the
  // program gives them.
  merkunit::ScaleFormToScreen(form.get(), -1, -1);
  form->show();
  return form;
}

// The table is built once, on first call, as a function-local static. INSTANTIATE_TEST_SUITE_P
// reads it and keeps it for the whole run. Each entry holds a name, a flag and a factory. The
// factory runs inside the fixture after SetUp, so it can use the current patient and the database.
// The name becomes the gtest test name, so names must stay unique and contain only letters, digits
// or underscores.
const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"BetegvalDlg", true,
       [] {
         // PickerAction is global and is read when the picker loads. It is set before construction
         // so the picker opens in visit mode, one of the modes whose handlers SetUp registers.
         merkunit::PickerAction = merkunit::paVisit;
         auto form = std::make_unique<TBetegvalDlg>();
         form->show();  // the show event loads and scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KikeroprinttDlg", false,
       [] {
         auto form = std::make_unique<TKikeroprinttDlg>();
         form->show();  // the show event scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KijelentDlg", false,
       [] {
         auto form = std::make_unique<TKijelentDlg>();
         // FormShow loads the dialog's data before show(). Calling show() alone would lay out a
         // form whose fields and grids had never been filled.
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KijelentkezettekDlg", false,
       [] {
         auto form = std::make_unique<TKijelentkezettekDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"LatleletDlg", false,
       [] {
         auto form = std::make_unique<TLatleletDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"BeteglistaDlg", false,
       [] {
         merkunit::EditionCode = QStringLiteral("GY");  // the at-risk row shown too
         auto form = std::make_unique<TBeteglistaDlg>();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"Blistaablak", false,
       [] {
         auto form = std::make_unique<TBlistaablak>();
         // The list is opened with a query covering both kinds and an empty second argument. This
         // fills the grid before it is shown, so the columns are measured with rows in them.
         form->Open(patientlist::BuildQuery({.kind = patientlist::Kind::Both}), QString());
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TtajjelDlg", false,
       [] {
         auto form = std::make_unique<TTtajjelDlg>();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"NaptarDlg", true,
       [] {
         auto form = std::make_unique<TNaptarDlg>();
         // If the calendar refuses to show, an empty pointer is returned rather than a dialog that
         // was never loaded.
         if (!form->FormShow()) return std::unique_ptr<QWidget>();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"NaptarKeresDlg", false,
       [] {
         auto form = std::make_unique<TNaptarKeresDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"NaptarTorlesDlg", false,
       [] {
         auto form = std::make_unique<TNaptarTorlesDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"DatumvalDlg", false,
       [] {
         auto form = std::make_unique<TDatumvalDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TorzskarvalDlg", false,
       [] {
         auto form = std::make_unique<TTorzskarvalDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TorzskarDlg", false,
       [] {
         // An adult's new card (contraception and smoking shown) copied from a card with five
         // long-named chronic diseases.
         platform::sql::Exec(
             adatok->Adat(),
             "INSERT INTO torzskarton (betegID, DATUM, CHR_BNO1, CHR_BNO2, CHR_BNO3, CHR_BNO4, CHR_BNO5) "
             "VALUES (?, '2020-01-01', 'E1190', 'I10H0', 'J0690', 'E1190', 'I10H0')",
             {currentpatient::Get().CurrentPatientId});
         // The card is constructed after the insert. Its FormShow can then read the
         // chronic-disease codes just written for the current patient.
         auto form = std::make_unique<TTorzskarDlg>(torzskardlg::CardMode::New);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AnamnDlgAdult", false,
       [] {
         auto form = std::make_unique<TAnamnDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AnamnDlgChild", false,
       [] {
         // The birth date is computed from today, so the patient is five years old whatever day
         // the suite runs.
         const QDate birth = QDate::currentDate().addYears(-5);
         platform::sql::Exec(adatok->Adat(), "UPDATE beteg SET SZULDATUM=? WHERE betegID=?",
                             {birth, currentpatient::Get().CurrentPatientId});
         // The patient is made current again after the update. The dialog then reads the birth
         // date just written, not the one loaded in SetUp, and lays out the child's variant.
         testsupport::MakePatientCurrent(adatok->Adat(), currentpatient::Get().CurrentPatientId);
         auto form = std::make_unique<TAnamnDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"LeletDlg", false,
       [] {
         // This dialog takes the patient id explicitly. The id used is the one SetUp made current.
         auto form = std::make_unique<TLeletDlg>(currentpatient::Get().CurrentPatientId);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"LaborbevitelDlg", false,
       [] {
         auto form = std::make_unique<TLaborbevitelDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AdataDlg", false,
       [] {
         // The import folder is filled before construction, so FormShow finds both result files.
         LabFolderWithResults();
         auto form = std::make_unique<TAdataDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GPCImportDlg", false,
       [] {
         LabFolderWithResults();
         auto form = std::make_unique<TGPCImportDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"NagyleletDlg", false,
       [] {
         // The dialog is given a long text, so the text area is laid out holding content rather
         // than empty.
         auto form = std::make_unique<TNagyleletDlg>(S("Kórházi zárójelentés szövege"));
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"ElozmenyDlg", false,
       [] {
         // Two earlier visits with the codes a doctor types, so their dates and codes are measured.
         for (const QDate& day : {QDate(2024, 1, 10), QDate(2024, 3, 5)}) {
           // lastInsertId gives the id of the visit row just written. That id is used for the two
           // diagnosis rows, so each earlier visit is listed with two codes.
           const QVariant id = platform::sql::Exec(adatok->Adat(),
                                                   QStringLiteral("INSERT INTO rendel (betegid, rdatum, mentve) VALUES (?, ?, 1)"),
                                                   {currentpatient::Get().CurrentPatientId, day})
                                   .lastInsertId();
           platform::sql::Exec(adatok->Adat(),
                               QStringLiteral("INSERT INTO bno_has_rendel (rendelid, bno, tevkod) VALUES (?, 'J0690', 0), (?, 'I10H0', 0)"),
                               {id, id});
         }
         auto form = std::make_unique<TElozmenyDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"NaploDlg", false,
       [] {
         // INSERT IGNORE turns a refused insert, such as one hitting a duplicate key, into a no-op
         // instead of a failing statement. The dialog below is then still built.
         platform::sql::Exec(adatok->Adat(),
                             QStringLiteral("INSERT IGNORE INTO rendel (betegid, rdatum, ell_form) VALUES (?, ?, ?)"),
                             {currentpatient::Get().CurrentPatientId, QDate::currentDate(), QStringLiteral("2")});
         // The period runs from today to today, which matches the date of the visit row inserted
         // above.
         auto form = std::make_unique<TNaploDlg>(visitjournal::Kind::Ambulant,
                                                 pickers::Period{QDate::currentDate(), QDate::currentDate()});
         // FormCreate can refuse, and then there is no dialog to measure. FormShow runs only after
         // a successful create.
         if (!form->FormCreate()) return std::unique_ptr<QWidget>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OjotenaploDlg", false,
       [] {
         // The month's checks with full TAJ numbers and transaction codes.
         const QDate day = checklog::PreviousMonth(QDate::currentDate()).addDays(3);
         // One long code and one short code are written, so the transaction column holds its
         // widest value next to a short one.
         for (const char* code : {"9F3A6C21-7B4E-4D0A-A1C2-5E8F90B3D7E6", "TRX-0002"})
           platform::sql::Exec(adatok->Adat(), QStringLiteral("INSERT INTO ojote (DATUM, TAJ, TRANKOD) VALUES (?, ?, ?)"),
                               {day, testsupport::longest::kTaj, QString::fromLatin1(code)});
         auto form = std::make_unique<TOjotenaploDlg>();
         form->FormShow();
         // The listing is triggered before show, so the month's rows are in the grid when it is
         // measured.
         form->NezzukBtnClick();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OjoteCsoportosDlg", false,
       [] {
         auto form = std::make_unique<TOjoteCsoportosDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"UtakDlg", false,
       [] {
         auto form = std::make_unique<TUtakDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"UjutDlg", false,
       [] {
         auto form = std::make_unique<TUjutDlg>();
         form->FormShow(std::nullopt);
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"StatusDlg", false,
       [] {
         // A first-month examination on the list page: every optional row of the infants shown.
         platform::sql::Exec(adatok->Adat(),
                             "INSERT INTO status (betegID, STKOD, STDATUM, SULY, HOSSZ, KOLDOK, TAPLALAS) "
                             "VALUES (?, '1', '2020-01-01', 3450, 54, 'rendben', 'anyatej')",
                             {currentpatient::Get().CurrentPatientId});
         auto form = std::make_unique<TStatusDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"StatusDlgEntry", false,
       [] {
         auto form = std::make_unique<TStatusDlg>();
         form->FormShow();
         testsupport::Child<QTabWidget>(form, "PageControl1")->setTabVisible(1, true);  // no visit sheet here; its page is laid out all the same
         // The entry page is made current, so the dialog is measured while that page is the one
         // showing.
         testsupport::Child<QTabWidget>(form, "PageControl1")->setCurrentWidget(testsupport::Child<QWidget>(form, "UjSheet"));
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TablazatDlg", false,
       [] {
         auto form = std::make_unique<TTablazatDlg>(1);
         form->FormShow();
         // The button is clicked rather than just checked, so the handlers connected to the group
         // run as they would for a user's choice.
         testsupport::Child<QButtonGroup>(form, "TablazatGroup")->button(3)->click();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TorzskarhianyDlg", false,
       [] {
         auto form = std::make_unique<TTorzskarhianyDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TajkeresesDlg", false,
       [] {
         auto form = std::make_unique<TTajkeresesDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"IktatoDlg", false,
       [] {
         auto form = std::make_unique<TIktatoDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"BejelentDlg", false, [] { return NewPatientEntryForm<TBejelentDlg>(); }},
      {"frmScore", false,
       [] {
         auto form = std::make_unique<TfrmScore>(1, 65);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AmblapDlg", false,
       [] {
         auto form = std::make_unique<TAmblapDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AmbfelvDlg", false, [] { return NewPatientEntryForm<TAmbfelvDlg>(); }},
      {"frmSablonVal", false,
       [] {
         // The line edit is static because the template dialog keeps a pointer to it. A local
         // variable would be destroyed when the lambda returns, while the dialog lives on.
         static QLineEdit field;
         auto form = std::make_unique<TfrmSablonVal>(QStringLiteral("p"), &field);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"RendelesDlg", true,
       [] {
         auto form = std::make_unique<TRendelesDlg>(QString());
         // If the visit sheet cannot be opened, an empty pointer is returned.
         if (!form->OpenSheet()) return std::unique_ptr<QWidget>();
         form->FormShow();
         form->show();
         // Three diagnoses typed in once the sheet is shown, as the doctor does, so the grid's
         // codes (the widest first letter too) and wrapped names are measured.
         for (const char* code : {"I10H0", "J0690", "M5450"}) {
           testsupport::Child<QLineEdit>(form, "BNOEdit")->setText(QString::fromLatin1(code));
           // Each code is added through the same click handler the button uses. Each pass
           // therefore appends one diagnosis to the grid before the next code is typed.
           form->HozzaadBtnClick();
         }
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
  return cases;
}

// Each case runs on its own database with a register and a patient made current. Every dialog is
// built against the same data.
class PatientScreenFit : public DatabaseFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    AddRegister(Db(), 40);
    Patient checked{S("Szentgyörgyi-Nagy Bertalan Ödön"), {1951, 11, 30}, QStringLiteral("123456788")};
    checked.ojotedat = QDate(2024, 12, 31);
    checked.ojoteres = QStringLiteral("Z");
    // AddPatient's result is cast to int to make that patient current. The dialogs then read it
    // through currentpatient.
    testsupport::MakePatientCurrent(Db(), static_cast<int>(AddPatient(Db(), checked)));
    // Every mode button enabled, as in a program with all its dialogs.
    for (auto a : {merkunit::paVisit, merkunit::paHomeVisit, merkunit::paPreviousVisits, merkunit::paMasterData,
                   merkunit::paAnamnesis, merkunit::paMasterCards, merkunit::paFindings, merkunit::paVaccinations,
                   merkunit::paPermanentDrugs, merkunit::paPrescribedDrugs, merkunit::paCounselling})
      services::Register(mainmenu::ActionHandlerName(a, false), [] {});
  }
  // The services registered in SetUp are cleared, so the next case starts with none. The work area
  // is reset with an empty value, so a screen size set while this case was measured does not carry
  // into the next one.
  void TearDown() override {
    services::Handlers().clear();
    merkunit::SetWorkArea({});
    DatabaseFixture::TearDown();
  }
  // The script records every message box raised while the dialog is built and measured. The test
  // requires that none appear.
  testsupport::MessageScript messages_;
};

TEST_P(PatientScreenFit, FitsTheScreenWithWholeCaptions) {
  // A case passes only when the returned list of problems is empty. The list is joined line by
  // line into the failure message.
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  // Any message box fails the case, but only the last one is printed.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

// The test name is taken from the case's name field. A duplicate name or a character gtest refuses
// would stop the suite from instantiating.
INSTANTIATE_TEST_SUITE_P(Forms, PatientScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace
