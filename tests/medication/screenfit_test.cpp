// The medication dialogs laid out on the screens a practice has: 1280 x 1024 for all of them,
// 1366 x 768 as well for the main ones. A frame off the screen or a caption wider than its
// control fails. A dialog that lands later is added to the table.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <functional>
#include <memory>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "medfixture.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/gyogyunit.h"
#include "medication/history/irtgylistaablakdlg.h"
#include "medication/history/irtgyszdlg.h"
#include "medication/history/irtgyszlistadlg.h"
#include "medication/history/practicedruglist.h"
#include "medication/info/gyinfodlg.h"
#include "medication/info/gyseinfodlg.h"
#include "medication/info/kolcsonhatdlg.h"
#include "medication/kgy/kgydlg.h"
#include "medication/kgy/kgysokdlg.h"
#include "medication/narcotics/kabszerertdlg.h"
#include "medication/narcotics/kabszernyilvdlg.h"
#include "medication/narcotics/magidlg.h"
#include "medication/permanent/allgyogyszdlg.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/prescription/rxitem.h"
#include "medication/selection/gyogyvaldlg.h"
#include "support/child.h"
#include "support/formscreens.h"
#include "support/longestrows.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/screenfit.h"
#include "support/workcontext.h"

namespace medication_screenfit_test {

using testsupport::Child;

using testsupport::FormCase;
namespace longest = testsupport::longest;

// The patient of the longest name and codes, current, as the patient's own lists open for.
void LongestPatientCurrent() {
  // Adds the patient with the longest name and codes to the data connection and makes that patient
  // current; the patient's own lists open for the current patient.
  testsupport::MakePatientCurrent(adatok->Adat(), longest::AddPatient(adatok->Adat()));
}

// The longest patient, current, with a permanent drug of each code recommended by a specialist,
// as the permanent list and drug selection's permanent tab show them.
void LongestPatientWithPermanentDrugs() {
  LongestPatientCurrent();
  // Writes one permanent drug row per BNO code for the current patient, so the grid holds one row
  // per code with the longest value in each cell.
  for (const QString& bno : longest::kBnoCodes)
    platform::sql::RowWriter(adatok->Adat(), QStringLiteral("allgyogy"))
        .Set(QStringLiteral("betegID"), currentpatient::Get().CurrentPatientId)
        .Set(QStringLiteral("FAJTA"), 1)
        .Set(QStringLiteral("TTT"), QStringLiteral("210000007"))
        .Set(QStringLiteral("GYNEV"), longest::DrugName())
        .Set(QStringLiteral("BNO"), bno)
        .Set(QStringLiteral("SIGNAT"), testsupport::S("naponta 3x1 tabletta étkezés után"))
        .Set(QStringLiteral("adagegyseg"), QStringLiteral("tabletta"))
        .Set(QStringLiteral("hanyszor"), 3)
        .Set(QStringLiteral("mennyi"), 1)
        .Set(QStringLiteral("MENNY"), 2)
        .Set(QStringLiteral("EGYSEG"), QStringLiteral("Scat. orig. No."))
        .Set(QStringLiteral("HANYHAVI"), 3)
        .Set(QStringLiteral("JOGCIM"), testsupport::S("Eü100"))
        .Set(QStringLiteral("JAVKELT"), QDate(2026, 1, 15))
        .Set(QStringLiteral("JAVERV"), 12)
        .Set(QStringLiteral("JAVPECSET"), longest::kDoctorStamp)
        .Set(QStringLiteral("JAVDAT"), QDate(2027, 1, 15))
        .Set(QStringLiteral("Javnaplo"), QStringLiteral("2026/000123"))
        .Insert();
}

// Each case names a dialog and a builder that returns it ready to measure. The table is static, so
// the suite and its generated test names share one list. Builders run inside each test, after the
// fixture's set-up has created the data they read and write.
const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"GyogyvalDlg", false,
       [] {
         // These switches are turned on so that the parts they govern are laid out and measured
         // too.
         gyogyunit::MagistralEnabled = gyogyunit::MedicalAidsEnabled = gyogyunit::BathPrescriptionEnabled = true;
         // The permanent tab opens with the patient's drugs, so its cells are measured too.
         gyogyunit::PermanentDrugsEnabled = true;
         LongestPatientWithPermanentDrugs();
         auto form = std::make_unique<TGyogyvalDlg>();
         form->show();  // the show event loads and scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GylistaDlg", false,
       [] {
         auto form = std::make_unique<TGylistaDlg>();
         form->show();  // the show event loads and scales it
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GyinfoDlg", false,
       [] {
         // Opens on a product code from the test drug data, and FormShow fills the form before it
         // is measured.
         auto form = std::make_unique<TGyinfoDlg>(druginfo::ProductKind::Drug, QStringLiteral("210000011"));
         form->FormShow();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GyseinfoDlg", false,
       [] {
         // Takes the first aid row with this ISO code from the master data. If there is none, the
         // dialog gets an empty record and is measured empty.
         QSqlQuery q = platform::sql::Exec(adatok->Torzs(), QStringLiteral("SELECT * FROM GYSE WHERE OEP_ISO='043903'"));
         auto form = std::make_unique<TGyseinfoDlg>(q.next() ? q.record() : QSqlRecord());
         form->FormShow();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KolcsonhatDlg", false, [] { return std::unique_ptr<QWidget>(std::make_unique<TKolcsonhatDlg>(QStringList{})); }},
      {"MagiDlg", false,
       [] {
         auto form = std::make_unique<TMagiDlg>();
         form->FormShow();
         form->UjBtnClick();  // the name edit and both save buttons in sight
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KabszerertDlg", false,
       [] {
         auto form = std::make_unique<TKabszerertDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KabszernyilvDlg", false,
       [] {
         // Two notices with their full codes.
         for (int serial : {7, 12})
           platform::sql::RowWriter(adatok->Adat(), QStringLiteral("kabszer"))
               .Set(QStringLiteral("TAJ"), longest::kTaj)
               .Set(QStringLiteral("EV"), QStringLiteral("26"))
               .Set(QStringLiteral("SORSZAM"), serial)
               .Set(QStringLiteral("GYAZON"), QStringLiteral("M"))
               .Set(QStringLiteral("KODSZAM"), QStringLiteral("2345-M-26-%1").arg(serial, 2, 10, QLatin1Char('0')))
               .Set(QStringLiteral("ELSODAT"), QDate(2026, 3, 4))
               .Set(QStringLiteral("GYOGYSZER"), testsupport::S("Morphinum hydrochloricum 20 mg/ml injekció"))
               .Set(QStringLiteral("ADAGOLAS"), testsupport::S("naponta 3x1 ampulla"))
               .Set(QStringLiteral("RENDELTM"), QStringLiteral("10 ampulla"))
               .Set(QStringLiteral("GYAKORISAG"), testsupport::S("hetente"))
               .Insert();
         auto form = std::make_unique<TKabszernyilvDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"RpnyomtatDlg", true,
       [] {
         // A drug with every field of the blank in use: dose fields, EÜ support, recommendation.
         gyogyunit::InHand().RxItemKind = itemkind::ItemKind::Drug;
         // A filled prescription rather than a blank one, so the patient boxes are laid out with
         // text.
         gyogyunit::BlankPrescription = false;
         gyogyunit::GpPrescriber = true;
         rxitem::StartItem item;
         // Reads the master row for the same product code that the permanent drug and prescription
         // rows use.
         item.CurrentDrugRow = rxform::ReadMasterRow(Tgyogyadat::Query::qGyogy, QStringLiteral("210000007"));
         auto form = std::make_unique<TRpnyomtatDlg>();
         merkunit::ScaleFormToScreen(form.get(), -1, -1);  // once, as at start-up
         form->FormShow(item);
         // The check box is enabled and checked directly, then BoxMouseUp runs the handler for
         // rxform::bEurend, so the fields that box brings up are laid out before showing.
         Child<QCheckBox>(*form, "EurendCheck")->setEnabled(true);
         Child<QCheckBox>(*form, "EurendCheck")->setChecked(true);
         form->BoxMouseUp(rxform::bEurend);
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"IrtgyszDlg", false,
       [] {
         // A prescription of each code, with the longest entitlement texts.
         LongestPatientCurrent();
         // One entitlement code per prescription row.
         const char* jogcimek[] = {"012", "991", "011"};
         // Walks jogcimek in step with the BNO codes; each row is dated one day before the
         // previous.
         for (int i = 0; i < longest::kBnoCodes.size(); ++i)
           platform::sql::RowWriter(adatok->Adat(), QStringLiteral("recept"))
               .Set(QStringLiteral("betegID"), currentpatient::Get().CurrentPatientId)
               .Set(QStringLiteral("rpdatum"), QDate(2024, 12, 31).addDays(-i))
               .Set(QStringLiteral("ttt"), QStringLiteral("210000007"))
               .Set(QStringLiteral("gysznev"), longest::DrugName())
               .Set(QStringLiteral("gyszmenny"), 12)
               .Set(QStringLiteral("jogcim"), QString::fromLatin1(jogcimek[i]))
               .Set(QStringLiteral("gy_bno"), longest::kBnoCodes[i])
               .Set(QStringLiteral("rporvos"), longest::kDoctorStamp)
               .Insert();
         auto form = std::make_unique<TIrtgyszDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"IrtgyszlistaDlg", false,
       [] {
         auto form = std::make_unique<TIrtgyszlistaDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"IrtgylistaablakDlg", false,
       [] {
         irtgyszlista::Listing listing;
         listing.drugName = QStringLiteral("Abrodex 5 mg tabletta 28x");
         listing.condition = QStringLiteral("Abrodex 5 mg tabletta 28x,   2024.01.01 -- 2024.12.31");
         // Two rows, one for the longest patient and one for a short one, so the columns are
         // measured against both.
         listing.rows = {
             {QDate(2024, 12, 31), longest::PatientName(), longest::kBirthDate, longest::kDashedTaj, 120, {}},
             {QDate(2024, 11, 30), testsupport::S("Kis Éva"), QDate(1988, 8, 8), QStringLiteral("088-888-880"), 1, {}}};
         auto form = std::make_unique<TIrtgylistaablakDlg>(listing);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KgyDlg", false,
       [] {
         // A drug and an aid with their longest codes on the lists.
         LongestPatientCurrent();
         // Keeps the current patient's id but gives the header a name and birth date of its own.
         currentpatient::Set({.CurrentPatientId = currentpatient::Get().CurrentPatientId,
                              .CurrentPatientName = QStringLiteral("Közgyógyellátott Kornélia Erzsébet"),
                              .CurrentPatientBirthDate = QDate(1950, 3, 4)});
         // For each BNO code, writes one drug row and one aid row, so both lists show every code.
         for (const QString& bno : longest::kBnoCodes) {
           platform::sql::RowWriter(adatok->Adat(), QStringLiteral("kgy"))
               .Set(QStringLiteral("betegID"), currentpatient::Get().CurrentPatientId)
               .Set(QStringLiteral("BNO"), bno)
               .Set(QStringLiteral("ATC"), longest::kAtc)
               .Set(QStringLiteral("HATOANYAG"), QStringLiteral("ibuprofenum"))
               .Set(QStringLiteral("FORMA"), QStringLiteral("filmtabletta"))
               .Set(QStringLiteral("TTT"), QStringLiteral("210000007"))
               .Set(QStringLiteral("GYNEV"), longest::DrugName())
               .Set(QStringLiteral("JEL"), QStringLiteral("V"))
               .Set(QStringLiteral("MENNYISEG"), QStringLiteral("1200 mg"))
               .Set(QStringLiteral("NAPIADAG"), testsupport::S("3x1 tabletta étkezés után"))
               .Set(QStringLiteral("SZAKORVOS"), longest::kDoctorStamp)
               .Insert();
           platform::sql::RowWriter(adatok->Adat(), QStringLiteral("kgy_gyse"))
               .Set(QStringLiteral("betegID"), currentpatient::Get().CurrentPatientId)
               .Set(QStringLiteral("ISOKOD"), longest::kIsoCode)
               .Set(QStringLiteral("MEGNEVEZES"), testsupport::S("Vércukormérő tesztcsík"))
               .Set(QStringLiteral("BNO"), bno)
               .Set(QStringLiteral("MENNYISEG"), QStringLiteral("100 db"))
               .Set(QStringLiteral("SZAKORVOS"), longest::kDoctorStamp)
               .Insert();
         }
         auto form = std::make_unique<TKgyDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"KgysokDlg", false,
       [] {
         // The patient is added but not made current; the dialog's list is what shows it.
         longest::AddPatient(adatok->Adat());  // a card holder
         auto form = std::make_unique<TKgysokDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AllgyogyszDlg", false,
       [] {
         LongestPatientWithPermanentDrugs();
         auto form = std::make_unique<TAllgyogyszDlg>();
         form->FormShow();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
  return cases;
}

// Joins the medication fixture with a FormCase parameter; each instantiation builds and measures
// one dialog.
class MedicationScreenFit : public medtest::MedicationFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  // Creates the drug master data the builders read, and points grid layouts at a file in the
  // temporary program directory.
  void SetUp() override {
    CreateGyogyadat();
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
  }
  // Clears the work area and the grid layout file so that the next test starts with neither.
  void TearDown() override {
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
};

TEST_P(MedicationScreenFit, FitsTheScreenWithWholeCaptions) {
  // Builds the case's dialog and lists every frame off a screen and every caption wider than its
  // control; an empty list is a pass.
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  // A dialog that raises a message while being built fails too, and the last message is printed.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

// Test names come from each case's name, such as
// Forms/MedicationScreenFit.FitsTheScreenWithWholeCaptions/KgyDlg.
INSTANTIATE_TEST_SUITE_P(Forms, MedicationScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace medication_screenfit_test
