// The statutory report and statistics dialogs laid out on the screens a practice has: 1280 x 1024
// for all of them, 1366 x 768 as well for the main ones. A frame off the screen or a caption
// wider than its control fails. A dialog that lands later is added to the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "reports/monthly/frmcdirasprogress.h"
#include "reports/monthly/havijelentdlg.h"
#include "reports/osap/formosap1021.h"
#include "reports/statistics/bet_statdlg.h"
#include "reports/statistics/rendstatdlg.h"
#include "reports/statistics/rendstatlistadlg.h"
#include "reports/statistics/statforgdlg.h"
#include "reports/reportsfixture.h"
#include "support/formscreens.h"
#include "support/messagescript.h"
#include "support/screenfit.h"

namespace reports_screenfit_test {

using testsupport::FormCase;

const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"HavijelentDlg", false,
       [] {
         auto form = std::make_unique<THavijelentDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"frmCdirasProgress", false,
       [] {
         auto form = std::make_unique<TfrmCdirasProgress>(QStringLiteral("/nincs"));
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"StatforgDlg", false,
       [] {
         auto form = std::make_unique<TStatforgDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"RendStatDlg", false,
       [] {
         merkunit::EditionCode = QStringLiteral("GY");  // the longer lists
         auto form = std::make_unique<TRendStatDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"RendStatlistaDlg", false,
       [] {
         auto form = std::make_unique<TRendStatlistaDlg>(consultationstats::Listing());
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"FormOSAP1021", false,
       [] {
         // Unfilled: the filled form greets its first activation with a message.
         auto form = std::make_unique<TFormOSAP1021>();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"bet_statDlg", false,
       [] {
         auto form = std::make_unique<Tbet_statDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
  return cases;
}

class ReportsScreenFit : public reportstest::ReportsFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  testsupport::MessageScript messages_;
};

TEST_P(ReportsScreenFit, FitsTheScreenWithWholeCaptions) {
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, ReportsScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace reports_screenfit_test
