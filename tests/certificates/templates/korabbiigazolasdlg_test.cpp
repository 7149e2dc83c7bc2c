// The earlier-certificates window: a visit's day lists every document of that day to read only;
// without a day the patient's certificates, one of which fills the referral dialog's
// certificate; and the previous-visits window reaching it through its service key.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/referral/beutalodlg.h"
#include "certificates/templates/korabbiigazolasdlg.h"
#include "certificates/templates/templatesservices.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"

namespace korabbiigazolasdlg_test {

using testsupport::Child;
using testsupport::S;

// The day shared by the inserted rows and the day-mode tests.
const QDate kDay(2024, 3, 5);

class EarlierCertificates : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    patient_ = AddCurrentPatient();
    // Three rows of kinds 0, 1 and 2 fall on kDay, an older row is a certificate, and the last row
    // belongs to another patient; so the day view must show three rows whatever their kind, and
    // the undated view only this patient's two certificates.
    const QVariantList rows[] = {
        {patient_, kDay, 0, S("Kérem betegem felvételét.")},
        {patient_, kDay, 1, "2,12"},
        {patient_, kDay, 2, S("Iskolába járhat.")},
        {patient_, QDate(2023, 1, 10), 2, S("Sportolhat.")},
        {patient_ + 1000, kDay, 2, S("Másik beteg igazolása.")},
    };
    for (const QVariantList& r : rows) Exec("INSERT INTO beutalo (betegid, datum, tipus, SZOVEG) VALUES (?, ?, ?, ?)", r);
  }
  void TearDown() override {
    // The dialog is destroyed before the fixture's own teardown runs.
    form_.reset();
    CertificateFixture::TearDown();
  }
  TKorabbiIgazolasDlg& Open(const QDate& day) {
    // Assigning form_ destroys any dialog opened earlier in the same test.
    form_ = std::make_unique<TKorabbiIgazolasDlg>(day);
    form_->FormShow();
    form_->show();
    return *form_;
  }
  platform::ui::DataGrid* Grid() { return Child<platform::ui::DataGrid>(form_, "SMDBGrid1"); }
  QStringList Dates() {
    QStringList dates;
    // Rows are read through the grid's model by the "datum" column, which shows dates as
    // yyyy.MM.dd.
    for (int row = 0; row < Grid()->Model()->RowCount(); ++row) dates << Grid()->Model()->Value(row, "datum").toString();
    return dates;
  }
  QString Memo() { return Child<QPlainTextEdit>(form_, "DBMemo1")->toPlainText(); }

  int patient_ = 0;
  testsupport::MessageScript messages_;
  std::unique_ptr<TKorabbiIgazolasDlg> form_;
};

TEST_F(EarlierCertificates, AVisitsDayListsEveryDocumentOfThatDayToReadOnly) {
  TKorabbiIgazolasDlg& f = Open(kDay);
  EXPECT_EQ(f.windowTitle(), S("Korábbi igazolások"));
  // All three kinds of that day are listed, and the other patient's row on the same day is not.
  EXPECT_EQ(Dates(), QStringList({"2024.03.05", "2024.03.05", "2024.03.05"}));
  EXPECT_EQ(Memo(), S("Kérem betegem felvételét."));
  // The memo follows the grid's current row, so moving to row 1 shows the lab request's text.
  Grid()->SetCurrentRow(1);
  EXPECT_EQ(Memo(), "2,12");  // a lab request shows its tests' ids
  EXPECT_TRUE(Child<QPlainTextEdit>(form_, "DBMemo1")->isReadOnly());
  EXPECT_TRUE(Child<QPushButton>(form_, "KitoltBtn")->isHidden());
  // In day mode the fill action is hidden and its handler returns false.
  EXPECT_FALSE(f.KitoltBtnClick());
}

TEST_F(EarlierCertificates, WithoutADayTheCertificatesFillTheReferralDialogsCertificate) {
  Open(QDate());
  // Only this patient's certificates are listed, the older one first; the other patient's row is
  // left out.
  EXPECT_EQ(Dates(), QStringList({"2023.01.10", "2024.03.05"}));
  EXPECT_FALSE(Child<QPushButton>(form_, "KitoltBtn")->isHidden());
  EXPECT_TRUE(Child<QPushButton>(form_, "KitoltBtn")->isEnabled());
  // Closed before the referral dialog opens, so that KorabbiIgazolasDlg below refers to the window
  // the referral dialog opens.
  form_.reset();

  testsupport::OpenVisitContext visit;
  TBeutaloDlg referral;
  referral.FormShow();
  EXPECT_TRUE(Child<QPushButton>(referral, "KorabbiBtn")->isEnabled());
  // The click below opens the window modally and blocks until it closes, so the choice is made
  // from a zero-delay timer that runs inside that window's event loop; row 1 is the certificate of
  // kDay.
  QTimer::singleShot(0, [] {
    Child<platform::ui::DataGrid>(KorabbiIgazolasDlg, "SMDBGrid1")->SetCurrentRow(1);
    Child<QPushButton>(KorabbiIgazolasDlg, "KitoltBtn")->click();
  });
  Child<QPushButton>(referral, "KorabbiBtn")->click();
  // The referral dialog's certificate memo now holds the text of the chosen row.
  EXPECT_EQ(Child<QPlainTextEdit>(referral, "IgMemo")->toPlainText(), S("Iskolába járhat."));
  // Closed without a choice, the certificate keeps its text.
  QTimer::singleShot(0, [] { Child<QPushButton>(KorabbiIgazolasDlg, "KilepBtn")->click(); });
  // This time the window is left through KilepBtn, without a choice.
  Child<QPushButton>(referral, "KorabbiBtn")->click();
  EXPECT_EQ(Child<QPlainTextEdit>(referral, "IgMemo")->toPlainText(), S("Iskolába járhat."));
  // Neither opening raised a message.
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(EarlierCertificates, APatientWithoutCertificatesGetsAnEmptyListAndNothingToFillWith) {
  // A new current patient with no rows, so the list comes up empty.
  AddCurrentPatient(S("Nagy Péter"));
  Open(QDate());
  EXPECT_TRUE(Dates().isEmpty());
  EXPECT_EQ(Memo(), "");
  // With nothing listed, fill stays visible but disabled.
  EXPECT_FALSE(Child<QPushButton>(form_, "KitoltBtn")->isEnabled());
}

TEST_F(EarlierCertificates, ThePreviousVisitsWindowOpensItForTheChosenVisitsDay) {
  // The service key is registered here, so it exists only after this call.
  RegisterTemplateServices();
  ASSERT_TRUE(services::Has(servicekeys::dialog::kEarlierCertificates));
  QStringList listed;
  // Starts true, so the check below passes only if the timer actually read the button.
  bool fillShown = true;
  // RunWith blocks while the window is open, so its list is read inside the timer and the window
  // is then rejected to return control.
  QTimer::singleShot(0, [&] {
    const platform::ui::GridModel* m = Child<platform::ui::DataGrid>(KorabbiIgazolasDlg, "SMDBGrid1")->Model();
    for (int row = 0; row < m->RowCount(); ++row) listed << m->Value(row, "datum").toString();
    fillShown = !Child<QPushButton>(KorabbiIgazolasDlg, "KitoltBtn")->isHidden();
    KorabbiIgazolasDlg->reject();
  });
  // Passing kDay opens the window in day mode: three rows and no fill button.
  services::RunWith(servicekeys::dialog::kEarlierCertificates, kDay);
  EXPECT_EQ(listed.size(), 3);
  EXPECT_FALSE(fillShown);
}

}  // namespace korabbiigazolasdlg_test
