// The TAJ look-up on a small register: enrolled, ambulant and departed persons, the texts of a
// find, a second find that leaves nothing behind, a miss and a TAJ typed with blanks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "patients/lookup/tajkeresesdlg.h"
#include "patients/lookup/tajlookup.h"
#include "patients/patientfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"

namespace tajkeresestest {

using namespace patienttest;
using platform::sql::Exec;
using testsupport::S;

class TajLookupTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // A departed ambulant person, never enrolled.
    Patient amb{S("Őz Ödön"), {1960, 4, 2}, QStringLiteral("111111110"), S("A"), true};
    amb.cim = S("Győr, Híd utca 2.");
    ambulant_ = int(AddPatient(Db(), amb));
    Exec(Db(), "UPDATE beteg SET KIDATUM=? WHERE betegID=?", {QDate(2023, 5, 6), ambulant_});
    // An enrolled patient with an enrolment date.
    Patient enrolled{S("Kovács Anna"), {1975, 3, 14}, QStringLiteral("123456788")};
    const int id = int(AddPatient(Db(), enrolled));
    Exec(Db(), "UPDATE beteg SET BEDATUM=? WHERE betegID=?", {QDate(2001, 9, 1), id});
    // An enrolled patient without one.
    AddPatient(Db(), {S("Tóth Béla"), {1980, 1, 2}, QStringLiteral("222222220")});
    currentpatient::Set({.CurrentPatientId = 77});
  }
  int ambulant_ = 0;
  testsupport::MessageScript messages_;
};

TEST_F(TajLookupTest, FindsAnyPersonByTheTajAsTyped) {
  const auto amb = tajlookup::Find(Db(), QStringLiteral("111111110"));
  ASSERT_TRUE(amb);
  const tajlookup::Texts t = tajlookup::TextsOf(amb);
  EXPECT_EQ(t.nev, S("Őz Ödön"));
  EXPECT_EQ(t.szuldatum, QStringLiteral("1960.04.02"));
  EXPECT_EQ(t.cim, S("Győr, Híd utca 2."));
  EXPECT_EQ(t.bejelentkezett, S("     AMBULÁNS"));  // no enrolment date, the mark alone
  EXPECT_EQ(t.kijelentkezett, QStringLiteral("2023.05.06"));
  // Exactly as typed: grouped, padded or partial numbers find nobody.
  for (const char* typed : {"111 111 110", "111111110 ", "11111111", ""})
    EXPECT_FALSE(tajlookup::Find(Db(), QString::fromLatin1(typed))) << typed;
  EXPECT_EQ(tajlookup::TextsOf(std::nullopt), tajlookup::Texts{});
}

TEST_F(TajLookupTest, WindowShowsAFindClearsTheNextAndWarnsOnAMiss) {
  TTajkeresesDlg form;
  auto taj = [&] { return testsupport::Child<QLineEdit>(form, "TajEdit"); };
  auto label = [&](const char* name) { return testsupport::Child<QLabel>(form, name)->text(); };
  form.FormShow();
  taj()->setText(QStringLiteral("123456788"));
  form.KeresesBtnClick();
  EXPECT_EQ(label("NevLabel"), S("Kovács Anna"));
  EXPECT_EQ(label("BeLabel"), QStringLiteral("2001.09.01"));
  EXPECT_EQ(label("KiLabel"), QString());
  EXPECT_EQ(taj()->selectedText(), QStringLiteral("123456788"));
  // The next person has no enrolment date: the previous one's does not linger.
  taj()->setText(QStringLiteral("222222220"));
  form.KeresesBtnClick();
  EXPECT_EQ(label("NevLabel"), S("Tóth Béla"));
  EXPECT_EQ(label("BeLabel"), QString());
  EXPECT_TRUE(messages_.Messages().empty());

  taj()->setText(QStringLiteral("999999999"));
  form.KeresesBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Ilyen TAJ számú beteget nem találtam."));
  EXPECT_EQ(messages_.Last().caption, QString());
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  for (const char* name : {"NevLabel", "SzulLabel", "CimLabel", "BeLabel", "KiLabel"})
    EXPECT_TRUE(label(name).isEmpty()) << name;
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 77);  // the look-up never changes the current patient
}

}  // namespace tajkeresestest
