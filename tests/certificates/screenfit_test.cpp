// The certificate dialogs laid out on the screens a practice has: 1280 x 1024 for all of them.
// A frame off the screen or a caption wider than its control fails. A dialog that lands later is
// added to the table.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <functional>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/disability/frmkorabbisf.h"
#include "certificates/disability/frmsulyosfogy.h"
#include "certificates/driving/elvegzettjogsikdlg.h"
#include "certificates/driving/jogsidlg.h"
#include "certificates/driving/jogsikdlg.h"
#include "certificates/driving/lejartjogsidlg.h"
#include "certificates/expert/frmkorabbiorszi.h"
#include "certificates/expert/frmooszi.h"
#include "certificates/institutions/intkeresdlg.h"
#include "certificates/firearms/frmlofegyver.h"
#include "certificates/firearms/frmosszeslofegyver.h"
#include "certificates/fiveyear/oteveslapdlg.h"
#include "certificates/referral/beutalodlg.h"
#include "certificates/templates/beutsablondlg.h"
#include "certificates/templates/igazolsablondlg.h"
#include "certificates/templates/korabbiigazolasdlg.h"
#include "certificates/transport/betegszalldlg.h"
#include "certificates/transport/mentesifilldlg.h"
#include "support/child.h"
#include "support/formscreens.h"
#include "support/messagescript.h"
#include "support/screenfit.h"
#include "support/visitcontext.h"

namespace certificates_screenfit_test {

using testsupport::FormCase;
using testsupport::S;

// The referral dialog on one of its pages, in one of the letter's sizes.
std::function<std::unique_ptr<QWidget>()> Referral(int page, int size) {
  // Page and size are captured by value, so each case builds its own dialog when the factory runs
  // rather than when the table is built.
  return [page, size] {
    // Both globals are set before the dialog is constructed and shown, so the dialog starts in
    // this letter size.
    merkunit::DefaultReferralSize = size;
    merkunit::DefaultReferralDevice = 5;  // the voucher number shown too
    auto form = std::make_unique<TBeutaloDlg>();
    form->FormShow();
    form->show();
    // The tab is switched after show, so the layout checked is that of the chosen page; Child
    // finds the tab widget by its object name.
    testsupport::Child<QTabWidget>(form, "PageControl1")->setCurrentIndex(page);
    // FormCase factories hand back a plain QWidget, so ownership moves into a base-class pointer.
    return std::unique_ptr<QWidget>(std::move(form));
  };
}

// A form as its entry routine shows it.
template <typename Form, typename... Args>
std::function<std::unique_ptr<QWidget>()> Shown(Args... args) {
  // The arguments are captured by copy, so the factory can be called again for every screen it is
  // checked on.
  return [args...] {
    auto form = std::make_unique<Form>(args...);
    form->FormShow();
    form->show();
    return std::unique_ptr<QWidget>(std::move(form));
  };
}

// A form of the current patient's id as its entry routine shows it.
template <typename Form>
std::function<std::unique_ptr<QWidget>()> OfCurrentPatient() {
  return [] {
    // The patient id is read when the factory runs, that is after SetUp has added the current
    // patient, and not when the table is built.
    auto form = std::make_unique<Form>(currentpatient::Get().CurrentPatientId);
    form->FormShow();
    form->show();
    return std::unique_ptr<QWidget>(std::move(form));
  };
}

// The static vector is built once on the first call; INSTANTIATE_TEST_SUITE_P calls this at
// registration, and each name becomes a test name, so the names must be unique and hold only
// letters, digits and underscores.
const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"BeutaloDlg_Referral", false, Referral(0, 0)},
      {"BeutaloDlg_ReferralLarge", false, Referral(0, 1)},
      {"BeutaloDlg_LabRequest", false, Referral(1, 0)},
      {"BeutaloDlg_Certificate", false, Referral(2, 0)},
      {"JogsikDlg", false, Shown<TJogsikDlg>()},
      {"JogsiDlg_Licence", false, Shown<TJogsiDlg>(drivingrules::ExamKind::Licence)},
      {"JogsiDlg_Boat", false, Shown<TJogsiDlg>(drivingrules::ExamKind::Boat)},
      {"LejartJogsiDlg", false, Shown<TLejartJogsiDlg>()},
      {"ElvegzettJogsikDlg", false, Shown<TElvegzettJogsikDlg>()},
      {"IntkeresDlg_Referral", false, Shown<TIntkeresDlg>(intkeresdlg::Mode::Referral)},
      {"IntkeresDlg_Laboratory", false, Shown<TIntkeresDlg>(intkeresdlg::Mode::Laboratory)},
      {"BeutSablonDlg", false, Shown<TBeutSablonDlg>()},
      {"IgazolSablonDlg", false, Shown<TIgazolSablonDlg>()},
      {"KorabbiIgazolasDlg_Certificates", false, Shown<TKorabbiIgazolasDlg>(QDate())},
      {"KorabbiIgazolasDlg_Day", false, Shown<TKorabbiIgazolasDlg>(QDate(2024, 3, 5))},
      {"BetegszallDlg", false, Shown<TBetegszallDlg>()},
      {"MentesiFillDlg", false, Shown<TMentesiFillDlg>()},
      {"frmOsszesLofegyver", false, Shown<TfrmOsszesLofegyver>()},
      {"frmLofegyver", false, Shown<TfrmLofegyver>(LofegyverMode::New, QStringLiteral("Pécs"))},
      {"frmSulyosFogy", false, OfCurrentPatient<TfrmSulyosFogy>()},
      {"frmKorabbiSF", false, OfCurrentPatient<TfrmKorabbiSF>()},
      {"OteveslapDlg", false, OfCurrentPatient<TOteveslapDlg>()},
      {"frmOOSZI", false, Shown<TfrmOOSZI>()},
      {"frmKorabbiORSZI", false, Shown<TfrmKorabbiORSZI>()},
  };
  return cases;
}

// The certificate fixture supplies the database, and the parameter supplies one dialog case per
// test instance.
class CertificateScreenFit : public certtest::CertificateFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    // Long accented names are added so that any caption showing them is measured with long text.
    AddCurrentPatient(S("Szentgyörgyi-Nagy Bertalan Ödön"), S("Hajdúszoboszlói-Kiss Erzsébet Margit"));
  }
  void TearDown() override {
    // The work area is cleared before the fixture's own teardown, so a screen size set during the
    // check does not carry over into later tests.
    merkunit::SetWorkArea({});
    CertificateFixture::TearDown();
  }
  // The open visit with one diagnosis lasts as long as the fixture, so dialogs that read the visit
  // find one on every screen.
  testsupport::OpenVisitContext visit_{testsupport::VisitValues{
      .diagnoses = {{"I10H0", S("Esszenciális (elsődleges) magas vérnyomás"), {}, 0}}}};
  // Captures message boxes so none blocks the run; the test below requires that none was raised.
  testsupport::MessageScript messages_;
};

TEST_P(CertificateScreenFit, FitsTheScreenWithWholeCaptions) {
  // Each entry names one frame off the screen or one caption wider than its control.
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  // gtest evaluates the streamed text only when the expectation fails, so Last() is read only when
  // at least one message exists.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

// Each instance is named after its case name, so a failure points at the dialog and page.
INSTANTIATE_TEST_SUITE_P(Forms, CertificateScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace certificates_screenfit_test
