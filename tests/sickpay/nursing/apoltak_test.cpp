// The register of nursed patients: numbering from the table (also when two workstations add at
// once), the picker's patient registered, the visit sheet's patient kept as the current one,
// and the search by name as one types.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <set>

#include "core/services.h"
#include "nursingfixture.h"
#include "sickpay/nursing/apoltakdlg.h"
#include "sickpay/nursing/nursingstore.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"
#include "support/workstation.h"

namespace nursingtest {
namespace {

using testsupport::Child;

class ApoltakTest : public NursingFixture {
 protected:
  void SetUp() override {
    NursingFixture::SetUp();
    services::ShowBetegvalDlg = [this](merkunit::TPickerAction action) {
      EXPECT_EQ(action, merkunit::paPickOnly);
      if (picks_.empty()) return false;
      testsupport::MakePatientCurrent(Db(), picks_.front());
      picks_.erase(picks_.begin());
      return true;
    };
  }
  void TearDown() override {
    services::ShowBetegvalDlg = nullptr;
    NursingFixture::TearDown();
  }
  static QStringList Listed(const TApoltakDlg& f) { return GridTexts(Child<platform::ui::DataGrid>(f, "SMDBGrid1")); }
  std::vector<int> picks_;  // the patients the picker confirms, in turn
  testsupport::MessageScript script_;
};

TEST_F(ApoltakTest, NewNursedPatientsAreNumberedFromTheTableWithTheirNameAndTaj) {
  const int anna = AddPatient(S("Őri Anna"), "111111110");
  const int bela = AddPatient(S("Kiss Béla"), "222222220");
  TApoltakDlg form;
  form.FormShow();
  EXPECT_TRUE(Listed(form).isEmpty());
  EXPECT_FALSE(Child<QPushButton>(form, "AplapBtn")->isEnabled());
  picks_ = {anna, bela};
  form.UjBtnClick();
  form.UjBtnClick();
  EXPECT_EQ(Rows("SELECT APID, betegID, NEV, TAJ FROM apoltak ORDER BY APID"),
            QStringList({QStringLiteral("1|%1|").arg(anna) + S("Őri Anna|111111110"),
                         QStringLiteral("2|%1|").arg(bela) + S("Kiss Béla|222222220")}));
  EXPECT_EQ(Listed(form), QStringList({S("Őri Anna|"), S("Kiss Béla|")}));
  EXPECT_EQ(Child<platform::ui::DataGrid>(form, "SMDBGrid1")->CurrentRow(), 1);
  // Cancelling the picker adds nobody.
  form.UjBtnClick();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM apoltak"), QStringList({"2"}));
  // The number follows the highest one stored, whatever order the rows come in.
  AddNursed(7, S("Régi Rozál"), "333333330");
  picks_ = {anna};
  form.UjBtnClick();
  EXPECT_EQ(Rows("SELECT MAX(APID) FROM apoltak"), QStringList({"8"}));
  EXPECT_TRUE(script_.Messages().empty());
}

TEST_F(ApoltakTest, FromTheVisitSheetTheSheetsPatientStaysCurrentAfterANewNursedPatient) {
  const int sheetPatient = AddPatient(S("Szabó Sára"), "444444440");
  const int nursed = AddPatient(S("Tóth Tamás"), "555555550");
  testsupport::MakePatientCurrent(Db(), sheetPatient);
  {
    testsupport::OpenVisitContext sheet;
    TApoltakDlg form;
    form.FormShow();
    picks_ = {nursed};
    form.UjBtnClick();
    EXPECT_EQ(currentpatient::Get().CurrentPatientId, sheetPatient);
    EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Szabó Sára"));
  }
  EXPECT_EQ(Rows("SELECT betegID, NEV FROM apoltak"), QStringList({QString::number(nursed) + S("|Tóth Tamás")}));
  // From the main menu the picker's patient is the current one, as everywhere else.
  TApoltakDlg form;
  form.FormShow();
  picks_ = {nursed};
  form.UjBtnClick();
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, nursed);
}

TEST_F(ApoltakTest, TypingInTheListNarrowsItByTheStartOfTheNameAndBackspaceWidensIt) {
  AddNursed(1, S("Kovács Anna"), "1");
  AddNursed(2, S("Kocsis Ödön"), "2");
  AddNursed(3, S("Kolompár Ida"), "3");
  AddNursed(4, S("Nagy Kovács Éva"), "4");
  TApoltakDlg form;
  form.FormShow();
  auto* keresomezo = Child<QLabel>(form, "Keresomezo");
  auto* grid = Child<platform::ui::DataGrid>(form, "SMDBGrid1");
  EXPECT_EQ(grid->CurrentRow(), 3);  // the list stands on its last row
  const struct {
    QChar key;
    const char* text;
    QStringList names;
  } steps[] = {
      {u'k', "k", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|")}},
      {u'o', "ko", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|")}},
      {u'v', "kov", {S("Kovács Anna|")}},
      {u'\b', "ko", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|")}},
      {u'\b', "k", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|")}},
      {u'\b', "", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|"), S("Nagy Kovács Éva|")}},
      {u'\b', "", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|"), S("Nagy Kovács Éva|")}},
      // The text is a value of the query: its wildcards and quotes are taken literally.
      {u'%', "%", {}},
      {u'\b', "", {S("Kovács Anna|"), S("Kocsis Ödön|"), S("Kolompár Ida|"), S("Nagy Kovács Éva|")}},
      {u'\'', "'", {}},
  };
  for (const auto& s : steps) {
    form.GridKeyPress(s.key);
    EXPECT_EQ(keresomezo->text(), S(s.text));
    EXPECT_EQ(Listed(form), s.names) << s.text;
    EXPECT_EQ(grid->CurrentRow(), s.names.size() - 1) << s.text;
  }
  EXPECT_TRUE(script_.Messages().empty());
}

TEST_F(ApoltakTest, TwoWorkstationsAddingAtOnceGetTwoNumbers) {
  const int patient = AddPatient(S("Kiss Béla"), "222222220");
  std::vector<std::unique_ptr<testsupport::OtherWorkstation<int>>> stations;
  {
    // Both are held at the numbering until the server shows each waiting there.
    platform::sql::NamedLock hold(testsupport::OpenConnection(QStringLiteral("apoltak_holder"), kNursingDb), QStringLiteral("halvenor.apoltak"), 5, QStringLiteral("foglalt"));
    for (int i = 0; i < 2; ++i)
      stations.push_back(std::make_unique<testsupport::OtherWorkstation<int>>(
          QStringLiteral("apoltak_ws%1").arg(i), QString::fromLatin1(kNursingDb), [patient](const QSqlDatabase& db) {
            return nursingstore::AddNursedPatient(db, patient, QStringLiteral("Kiss"), QStringLiteral("222222220"));
          }));
    for (auto& s : stations) ASSERT_TRUE(s->WaitUntilBlocked());
  }
  std::set<int> numbers;
  for (auto& s : stations) numbers.insert(s->Result());
  stations.clear();
  testsupport::CloseConnection(QStringLiteral("apoltak_holder"));
  EXPECT_EQ(numbers, (std::set<int>{1, 2}));
  EXPECT_EQ(Rows("SELECT APID FROM apoltak ORDER BY APID"), QStringList({"1", "2"}));
}

}  // namespace
}  // namespace nursingtest
