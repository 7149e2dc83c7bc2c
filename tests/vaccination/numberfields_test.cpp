// Fields that hold a number take digits (and a decimal comma where a measurement has one) and
// nothing else: letters typed into them are refused at the key, so none is stored as empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "core/currentpatient.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"
#include "vaccination/nursery/bolcsodesdlg.h"
#include "vaccination/rabies/frmlyssaoltasjel.h"
#include "vaccination/rabies/lyssajegyzodlg.h"
#include "vaccination/screening/szuresdlg.h"
#include "vaccination/vaccfixture.h"

namespace vaccination_numberfields_test {

struct Case {
  const char* form;
  std::function<std::unique_ptr<QWidget>()> make;
  std::vector<const char*> digits;    // whole numbers
  std::vector<const char*> decimals;  // measurements with a decimal comma
};

template <typename Form>
std::unique_ptr<QWidget> Shown() {
  auto form = std::make_unique<Form>();
  form->FormShow();
  return form;
}

class NumberFields : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    currentpatient::Set({.CurrentPatientId = 1, .CurrentPatientName = QStringLiteral("Kis Kata"),
                         .CurrentPatientBirthDate = QDate::currentDate().addYears(-2)});
  }
  testsupport::MessageScript messages_;
};

// What the field holds after the keys were typed into it, emptied first.
QString Typed(QLineEdit* edit, const char* keys) {
  edit->clear();
  for (const QChar key : QString::fromUtf8(keys)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(edit, &press);
  }
  return edit->text();
}

TEST_F(NumberFields, LettersAreRefusedDigitsAndADecimalCommaTaken) {
  testsupport::OpenVisitContext visit;  // the screening's new tab
  const std::vector<Case> cases = {
      {"SzuresDlg", Shown<TSzuresDlg>,
       {"SulyEdit", "HosszEdit", "HasEdit", "RRsyst", "RRdiast", "GSulyEdit", "GMagassagEdit", "GRRsyst",
        "GRRdiast", "GHasEdit"},
       {}},
      {"BolcsodesDlg", Shown<TBolcsodesDlg>,
       {"edSzulSuly", "edMellkor", "edFogak", "edSpats", "edOtitis", "edEnteritis", "edPneumonia", "edLazas",
        "edKiallFertozo", "edChronikus", "edLeguti", "edEmesztosz", "edKorhFertozo", "edEgyeb"},
       {"edJelSuly", "edHossz"}},
      {"frmLyssaOltasJel", Shown<TfrmLyssaOltasJel>, {"edAdag"}, {}},
      {"LyssaJegyzoDlg", Shown<TLyssaJegyzoDlg>, {"edAdag"}, {}},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<QWidget> form = c.make();
    for (const char* name : c.digits) {
      SCOPED_TRACE(std::string(c.form) + "." + name);
      auto* edit = testsupport::Child<QLineEdit>(form.get(), name);
      EXPECT_EQ(Typed(edit, "ab"), "");
      EXPECT_EQ(Typed(edit, "1x2"), "12");
      EXPECT_EQ(Typed(edit, "8,5"), "85");
    }
    for (const char* name : c.decimals) {
      SCOPED_TRACE(std::string(c.form) + "." + name);
      auto* edit = testsupport::Child<QLineEdit>(form.get(), name);
      EXPECT_EQ(Typed(edit, "xy"), "");
      EXPECT_EQ(Typed(edit, "12,5kg"), "12,5");
      EXPECT_EQ(Typed(edit, "3.2.1"), "3.21");
    }
  }
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace vaccination_numberfields_test
