// The case dialog opened from a real visit sheet: it takes the sheet's date and chosen
// diagnosis, and a new admission makes the unsaved sheet refuse to close.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/services.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/rendelesdlg.h"
#include "sickpay/register.h"
#include "sickpay/sickcase/tappenzdlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/child.h"
#include "support/messagescript.h"

namespace {

using testsupport::Child;
using testsupport::S;

class SheetAdmissionTest : public sickpaytest::SickPayFixture {
 protected:
  // Empties the visit-sheet tables and sets the sheet's settings, so a new sheet starts with no
  // earlier visit, prescription or status rows.
  void SetUp() override {
    SickPayFixture::SetUp();
    for (const char* t : {"rendel", "sorsz", "bno_has_rendel", "recept", "szures", "status"})
      platform::sql::Exec(Db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    merkunit::JournalVolume = QStringLiteral("1");
    merkunit::AddCareBnosToVisit = false;
    merkunit::PickerAction = merkunit::paVisit;
    // Cleared and then filled again, so only the sick-pay handlers answer the sheet's requests;
    // TearDown clears them once more.
    services::Handlers().clear();
    RegisterSickPayServices();
  }
  void TearDown() override {
    // The sheet is destroyed before the handlers and the base fixture go, while everything it uses
    // still exists.
    sheet_.reset();
    services::Handlers().clear();
    SickPayFixture::TearDown();
  }
  std::unique_ptr<TRendelesDlg> sheet_;
};

TEST_F(SheetAdmissionTest, ANewAdmissionMakesTheUnsavedSheetRefuseToClose) {
  testsupport::MessageScript script;
  const int patient = CurrentPatient();
  sheet_ = std::make_unique<TRendelesDlg>(QString());
  ASSERT_TRUE(sheet_->OpenSheet());
  sheet_->FormShow();
  // Two diagnoses are added; the later one, M5450, is what the case dialog is expected to take.
  for (const char* code : {"J0690", "M5450"}) {
    Child<QLineEdit>(sheet_, "BNOEdit")->setText(QString::fromLatin1(code));
    sheet_->HozzaadBtnClick();
  }
  auto* button = Child<QPushButton>(sheet_, "TappenzBtn");
  ASSERT_TRUE(button->isEnabled());

  QString bno;
  // Queued with a zero delay, so it runs inside the event loop the button's click starts while the
  // case dialog is open; it reads the diagnosis, answers Yes to the store's question and stores.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(TappenzDlg, nullptr);
    bno = Child<QLineEdit>(TappenzDlg, "BNOEdit")->text();
    script.Yes();
    Child<QPushButton>(TappenzDlg, "RogzitBtn")->click();
  });
  button->click();
  EXPECT_EQ(bno, "M5450");  // the diagnosis the sheet's list stands on: the one just added
  EXPECT_EQ(platform::sql::Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM tappenz WHERE betegID=? AND Rdatum=?"),
                                  {patient, QDate::currentDate()})
                .toInt(),
            1);

  // Cleared so that only the message from closing the sheet is counted.
  script.Clear();
  sheet_->MegsemBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Táppénzre vétel történt, ezért a rendelési lapot kötelező rögzíteni!"));
  EXPECT_EQ(script.Last().caption, S("Figyelem!"));
  // The sheet's lock is still held, which shows that closing was refused.
  EXPECT_TRUE(sheet_->Lock()->Held());  // still open
}

}  // namespace
