// The vaccination dialogs laid out on the screens a practice has: 1280 x 1024 for all of them.
// A frame off the screen or a caption wider than its control fails. A dialog that lands later
// is added to the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "support/formscreens.h"
#include "support/longestrows.h"
#include "support/messagescript.h"
#include "support/screenfit.h"
#include "support/visitcontext.h"
#include "vaccination/vaccfixture.h"
#include "vaccination/agegroups/korcsopdlg.h"
#include "vaccination/card/oltasdlg.h"
#include "vaccination/card/oltasokdlg.h"
#include "vaccination/influenza/influjelentdlg.h"
#include "vaccination/notices/oltasprintdlg.h"
#include "vaccination/nursery/bolcsodesdlg.h"
#include "vaccination/rabies/frmlyssaallatorvos.h"
#include "vaccination/rabies/frmlyssaoltasjel.h"
#include "vaccination/rabies/lyssajegyzodlg.h"
#include "vaccination/recall/oltandokdlg.h"
#include "vaccination/request/olt_igeny2dlg.h"
#include "vaccination/request/olt_igenydlg.h"
#include "vaccination/screening/szuresdlg.h"
#include "vaccination/usage/influlistdlg.h"
#include "vaccination/usage/oltasosszdlg.h"

namespace vaccination_screenfit_test {

using testsupport::FormCase;

// A form of a patient with a long name, shown as the program shows it.
template <typename Form>
std::unique_ptr<QWidget> ShownForLongName() {
  currentpatient::Set({.CurrentPatientId = 1,
                       .CurrentPatientName = QStringLiteral("Oltott Olivér Benedek Kristóf"),
                       .CurrentPatientBirthDate = QDate::currentDate().addYears(-2),
                       .CurrentPatientAddress = QString::fromUtf8("7622 Pécs, Rákóczi út 5.")});
  auto form = std::make_unique<Form>();
  form->FormShow();
  form->show();
  return form;
}

// A dose the current doctor gave the patient today: a mandatory one of an age group, or an
// optional one.
void AddDose(int patient, bool mandatory, const char* vaccine) {
  platform::sql::RowWriter(adatok->Adat(), QStringLiteral("oltasok"))
      .Set(QStringLiteral("betegID"), patient)
      .Set(QStringLiteral("kotelezo"), mandatory ? 1 : 0)
      .Set(QStringLiteral("eletkorkod"), mandatory ? QVariant(14) : QVariant())
      .Set(QStringLiteral("datum"), QDate::currentDate())
      .Set(QStringLiteral("oltoanyag"), QString::fromUtf8(vaccine))
      .Set(QStringLiteral("gyariszam"), testsupport::longest::kBatchNumber)
      .Set(QStringLiteral("oltoorvos"), merkunit::CurrentDoctorStamp)
      .Insert();
}

const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"OltasDlg", false,
       [] {
         // An optional dose with every control in sight, the longest indication chosen.
         auto form = std::make_unique<TOltasDlg>(false, 0, merkunit::fromFomenu);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OltasDlgMandatory", false,
       [] {
         auto form = std::make_unique<TOltasDlg>(true, 0, merkunit::fromFomenu);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OltasokDlg", true,
       [] {
         // Doses of both panels with their batch numbers and the longest vaccine names.
         AddDose(1, true, "Infanrix hexa");
         AddDose(1, false, "Vaxigrip Tetra");
         currentpatient::Set({.CurrentPatientId = 1,
                              .CurrentPatientName = QStringLiteral("Oltott Olivér Benedek Kristóf"),
                              .CurrentPatientBirthDate = QDate::currentDate().addYears(-3)});
         auto form = std::make_unique<TOltasokDlg>(merkunit::fromFomenu);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"BolcsodesDlg", false, [] { return ShownForLongName<TBolcsodesDlg>(); }},
      {"LyssaJegyzoDlg", false, [] { return ShownForLongName<TLyssaJegyzoDlg>(); }},
      {"frmLyssaAllatorvos", false, [] { return ShownForLongName<TfrmLyssaAllatorvos>(); }},
      {"frmLyssaOltasJel", false, [] { return ShownForLongName<TfrmLyssaOltasJel>(); }},
      {"SzuresDlg", false,
       [] {
         // The new screening's tab, which an open visit brings.
         testsupport::OpenVisitContext visit;
         return ShownForLongName<TSzuresDlg>();
       }},
      {"KorcsopDlg", false, [] { return ShownForLongName<TKorcsopDlg>(); }},
      {"InflujelentDlg", false, [] { return ShownForLongName<TInflujelentDlg>(); }},
      {"OltasprintDlg", false, [] { return ShownForLongName<TOltasprintDlg>(); }},
      {"OltasosszDlg", false,
       [] {
         // The last month's doses summed by vaccine and batch number.
         AddDose(1, false, "Vaxigrip Tetra");
         AddDose(1, true, "Infanrix hexa");
         std::unique_ptr<QWidget> form = ShownForLongName<TOltasosszDlg>();
         static_cast<TOltasosszDlg*>(form.get())->OsszesitBtnClick();
         return form;
       }},
      {"InflulistDlg", false,
       [] {
         // Two free doses of the period given to patients of the longest names and TAJ numbers.
         for (const QDate& day : {QDate(2026, 10, 5), QDate(2026, 10, 30)})
           platform::sql::RowWriter(adatok->Adat(), QStringLiteral("oltasok"))
               .Set(QStringLiteral("betegID"), testsupport::longest::AddPatient(adatok->Adat()))
               .Set(QStringLiteral("datum"), day)
               .Set(QStringLiteral("oltoanyag"), QStringLiteral("3Fluart"))
               .Set(QStringLiteral("gyariszam"), testsupport::longest::kBatchNumber)
               .Set(QStringLiteral("Ingyenes"), 1)
               .Insert();
         auto form = std::make_unique<TInflulistDlg>(QDate(2026, 10, 1), QDate(2026, 10, 31));
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OltandokDlg", false,
       [] {
         // Children due for a dose of each label width, with the longest name and address.
         for (int months : {2, 12, 72})
           platform::sql::RowWriter(adatok->Adat(), QStringLiteral("beteg"))
               .Set(QStringLiteral("NEV"), testsupport::longest::PatientName())
               .Set(QStringLiteral("SZULDATUM"), QDate::currentDate().addMonths(-months))
               .Set(QStringLiteral("Irszam"), QStringLiteral("7622"))
               .Set(QStringLiteral("CIM"), testsupport::longest::Address().mid(5))  // the postcode apart
               .Insert();
         return ShownForLongName<TOltandokDlg>();
       }},
      {"Olt_igenyDlg", false, [] { return ShownForLongName<TOlt_igenyDlg>(); }},
      {"Olt_igeny2Dlg", false,
       [] {
         // The worksheet's four rows with every count column in sight.
         vaccinerequest::Worksheet sheet{};
         for (int r = 0; r < vaccinerequest::kWorksheetRows; ++r) {
           sheet[r].key = r + 1;
           sheet[r].oltoanyag = QStringLiteral("Pentaxim");
           sheet[r].counts.fill(12);
           sheet[r].szukseglet = 144;
         }
         // Children due in the quarter, with the longest month, vaccine, name and TAJ.
         std::vector<vaccinerequest::ListEntry> due;
         for (const char* vaccine : {"Pentaxim + Prevenar", "MMR"})
           due.push_back({QStringLiteral("március"), 3, QStringLiteral("15hó"), QString::fromUtf8(vaccine),
                          testsupport::longest::PatientName(), testsupport::longest::kTaj, QDate(2025, 12, 1),
                          testsupport::longest::Address()});
         auto form = std::make_unique<TOlt_igeny2Dlg>(vaccinerequest::Quarter{2027, 1}, sheet, due);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
  return cases;
}

class VaccinationScreenFit : public vacctest::VaccinationFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  void TearDown() override {
    merkunit::SetWorkArea({});
    VaccinationFixture::TearDown();
  }
  testsupport::MessageScript messages_;
};

TEST_P(VaccinationScreenFit, FitsTheScreenWithWholeCaptions) {
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, VaccinationScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace vaccination_screenfit_test
