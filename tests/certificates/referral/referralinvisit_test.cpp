// The referral dialog inside a real visit sheet: a stored referral or lab request belongs to the
// sheet's visit row and makes saving the sheet compulsory; a certificate does not. The
// previous-visits view then names the referral's destination.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSqlField>
#include <QTabWidget>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/referral/beutalodlg.h"
#include "patients/previous/visithistory.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/visitday.h"
#include "support/child.h"
#include "support/messagescript.h"

namespace referralinvisit_test {

using testsupport::Child;
using testsupport::S;

class ReferralInVisit : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    for (const char* table : {"rendel", "sorsz", "bno_has_rendel"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)).toUtf8().constData());
    merkunit::JournalVolume = "1";
    merkunit::CurrentDoctorStamp = "12345";
    merkunit::PickerAction = merkunit::paVisit;
    patient_ = AddCurrentPatient();
    sheet_ = std::make_unique<TRendelesDlg>(QString());
    EXPECT_TRUE(sheet_->OpenSheet());
    sheet_->FormShow();
  }
  void TearDown() override {
    sheet_.reset();
    CertificateFixture::TearDown();
  }
  // Stores the page's document from a fresh dialog over the sheet.
  void Store(int page) {
    TBeutaloDlg form;
    form.FormShow();
    Child<QTabWidget>(form, "PageControl1")->setCurrentIndex(page);
    Child<QLineEdit>(form, "IntkodEditBeut")->setText("123415678");
    Child<QLineEdit>(form, "CelEdit")->setText(S("Sebészet"));
    Child<QComboBox>(form, "BnoEditBeut")->setEditText("I10H0");
    Child<QComboBox>(form, "EszkozComboBeut")->setCurrentIndex(0);
    ASSERT_TRUE(form.MentPrintBtnClick());
  }
  int patient_ = 0;
  testsupport::MessageScript script_;
  std::unique_ptr<TRendelesDlg> sheet_;
};

TEST_F(ReferralInVisit, AStoredReferralBindsTheSheetAndShowsAmongThePreviousVisits) {
  const int rendelId = openvisit::Current().rendelId;
  ASSERT_GT(rendelId, 0);
  Store(0);
  EXPECT_EQ(Rows("SELECT RendelID, DATUM FROM beutalo"),
            QStringList{QStringLiteral("%1|%2").arg(rendelId).arg(openvisit::Current().date.toString(Qt::ISODate))});
  sheet_->MegsemBtnClick();
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().text, S("Beutalás történt, ezért a rendelési lapot kötelező rögzíteni!"));
  EXPECT_TRUE(sheet_->Lock()->Held());

  // The sheet's row is still held in its lock; the view reads the visit by its id and day.
  QSqlRecord visit;
  visit.append(QSqlField("id", QMetaType(QMetaType::Int)));
  visit.append(QSqlField("rdatum", QMetaType(QMetaType::QDate)));
  visit.setValue("id", rendelId);
  visit.setValue("rdatum", openvisit::Current().date);
  const visithistory::VisitExtras extras = visithistory::ReadExtras(Db(), patient_, visit);
  EXPECT_EQ(extras.referrals, QStringList{S("Sebészet")});
  EXPECT_FALSE(extras.certificate);
}

TEST_F(ReferralInVisit, ACertificateLeavesTheSheetFreeToCloseUnsaved) {
  Store(2);
  script_.No();
  sheet_->MegsemBtnClick();
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().text, S("Rögzítés nélkül kilép?"));
  EXPECT_EQ(Rows("SELECT tipus, RendelID FROM beutalo"),
            QStringList{QStringLiteral("2|%1").arg(openvisit::Current().rendelId)});
}

}  // namespace referralinvisit_test
