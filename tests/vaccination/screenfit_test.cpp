// The vaccination dialogs laid out on the screens a practice has: 1280 x 1024 for all of them.
// A frame off the screen or a caption wider than its control fails. A dialog that lands later
// is added to the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "support/formscreens.h"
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
      {"OltasosszDlg", false, [] { return ShownForLongName<TOltasosszDlg>(); }},
      {"InflulistDlg", false,
       [] {
         auto form = std::make_unique<TInflulistDlg>(QDate(2026, 10, 1), QDate(2026, 10, 31));
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"OltandokDlg", false, [] { return ShownForLongName<TOltandokDlg>(); }},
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
         auto form = std::make_unique<TOlt_igeny2Dlg>(vaccinerequest::Quarter{2027, 1}, sheet,
                                                      std::vector<vaccinerequest::ListEntry>{});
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
