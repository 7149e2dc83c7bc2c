// Correcting a logged case against a real database: each outcome with the rows it leaves, the
// checks that keep the dialog open, and the states a correction must not lose.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <stdexcept>

#include "sickpay/log/casecorrection.h"
#include "sickpay/log/sickpaylog.h"
#include "sickpay/log/tpmodositdlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/workstation.h"

namespace tpmodositdlg_test {

using namespace sickpaytest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::Child;
using testsupport::S;

// Fixture for the correction dialog, with helpers to open it on a logged case and read back the
// table.
class TpmodositDlgTest : public SickPayFixture {
 protected:
  // Finds the case among the rows the log lists, so the dialog opens on the same record the log
  // would give it. Returns an empty record if the ID is not listed.
  QSqlRecord LogRow(int id) {
    for (const QSqlRecord& r : sickpaylog::LogRows(Db(), {}, sickpaylog::Order::LogNumber))
      if (r.value(QStringLiteral("ID")).toInt() == id) return r;
    return {};
  }
  // Every row of the table as "log number:flag", by ID.
  QStringList Rows() {
    // Ordering by ID puts a deletion copy, inserted later, after the row it came from, e.g.
    // {"6:u", "5:t"}.
    QSqlQuery q = Exec(Db(), QStringLiteral("SELECT TNAPLOSZAM, FLAG FROM tappenz ORDER BY ID"));
    QStringList rows;
    while (q.next()) rows << q.value(0).toString() + ":" + q.value(1).toString();
    return rows;
  }
  // The column name is formatted into the statement, and only the ID is bound as a parameter.
  QVariant Column(int id, const char* column) {
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM tappenz WHERE ID=?").arg(QString::fromLatin1(column)), {id});
  }
  template <class W>
  static W* Get(TTpmodositDlg& form, const char* name) {
    return Child<W>(form, QString::fromLatin1(name));
  }

  // Case dates are built relative to the run day rather than as fixed dates.
  const QDate today_ = QDate::currentDate();
  // Records each message box shown and gives the answers scripted with Yes and No.
  testsupport::MessageScript messages_;
};

// One correction scenario: the case's starting state, the edit made in the dialog, and the rows
// and message it must leave.
struct Outcome {
  std::string name;
  // f and m go to AddCase as fJelentve and mJelentve, and flag is the stored letter before the
  // edit.
  bool f, m;
  const char* flag;
  std::function<void(TTpmodositDlg&)> edit;
  QStringList rows;          // "log number:flag" by ID afterwards
  const char* notice;        // the correction message, empty for none
};

class CorrectionOutcome : public TpmodositDlgTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CorrectionOutcome, LeavesItsRows) {
  const Outcome& o = GetParam();
  // The case is admitted 9 days ago and closed 2 days ago with KIIRMODJA 'K', so both admission
  // and closing fields are filled in.
  const int id = AddCase(Db(), AddPatient(Db()),
                         {.tnaploszam = 5, .tvdatum = today_.addDays(-9), .tkidatum = today_.addDays(-2),
                          .flag = QString::fromLatin1(o.flag), .tdg = QStringLiteral("J0690"), .fJelentve = o.f,
                          .mJelentve = o.m, .kiirmodja = QStringLiteral("K")});
  TTpmodositDlg form(LogRow(id));
  form.FormShow();
  o.edit(form);
  // RogzitBtnClick returns true when the correction is stored; on failure the last message is
  // printed to show why.
  ASSERT_TRUE(form.RogzitBtnClick()) << messages_.Last().text.toStdString();
  EXPECT_EQ(Rows(), o.rows);
  // An empty notice means no message box may appear at all.
  if (*o.notice) {
    ASSERT_FALSE(messages_.Messages().empty());
    EXPECT_EQ(messages_.Last().text, QString::fromUtf8(o.notice));
    EXPECT_EQ(messages_.Last().caption, S("Korrekció"));
  } else {
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  }
}

// Changes only the name, which sets no Change field, so a pending flag must stay as it was.
void Rename(TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("NevEdit"))->setText(S("Más Név")); }
void Diagnosis(TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("BNOEdit"))->setText(QStringLiteral("J0600")); }
// Changes the log number from 5 to 6; for a reported case this makes a deletion copy.
void LogNumber(TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("NaploszamEdit"))->setText(QStringLiteral("6")); }

// The \r inside the expected text is part of the message as shown.
const char* const kCorrection = "A módosításról korrekciós rekordot fogok\rküldeni a következő jelentéssel.";
const char* const kDeletion = "A módosításhoz törlési rekordot is fogok\rküldeni a következő jelentéssel.";

// In LogNumberOfAReportedCase the corrected row keeps its ID with number 6 and 'u', and the
// deletion copy with the old number 5 and 't' comes after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectionOutcome,
    ::testing::Values(Outcome{"UnreportedDiagnosis", false, false, "", Diagnosis, {"5:"}, ""},
                      Outcome{"NameOnlyKeepsAPendingCorrection", true, false, "K", Rename, {"5:K"}, ""},
                      Outcome{"NameOnlyKeepsAPendingResend", true, true, "U", Rename, {"5:U"}, ""},
                      Outcome{"DiagnosisOfAReportedAdmission", true, false, "", Diagnosis, {"5:K"}, kCorrection},
                      Outcome{"DiagnosisWhenOnlyTheClosingIsReported", false, true, "", Diagnosis, {"5:"}, ""},
                      Outcome{"LogNumberOfAReportedCase", true, false, "", LogNumber, {"6:u", "5:t"}, kDeletion}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return info.param.name; });

// The log-number fields are emptied, clicked in their middle and then typed into. The digits must
// arrive whole, so TNAPLOSZAM is stored as 7 and ENAPLOSZAM as 12.
TEST_F(TpmodositDlgTest, DigitsTypedAfterAClickIntoAnEmptyLogNumberAreKeptAndStored) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9)});
  TTpmodositDlg form(LogRow(id));
  form.FormShow();
  // show() is needed besides FormShow so the simulated mouse click reaches a visible widget.
  form.show();
  // A click anywhere in an empty field starts the typing at its first position.
  for (const auto& [field, digits] : {std::pair{"NaploszamEdit", "7"}, std::pair{"EnaploszamEdit", "12"}}) {
    auto* edit = Get<QLineEdit>(form, field);
    edit->clear();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClicks(edit, QString::fromLatin1(digits));
    // The comparison trims the text, so only the typed digits are checked, not surrounding spaces.
    EXPECT_EQ(edit->text().trimmed(), QString::fromLatin1(digits)) << field;
  }
  ASSERT_TRUE(form.RogzitBtnClick()) << messages_.Last().text.toStdString();
  EXPECT_EQ(Column(id, "TNAPLOSZAM").toInt(), 7);
  EXPECT_EQ(Column(id, "ENAPLOSZAM").toInt(), 12);
}

TEST_F(TpmodositDlgTest, TheDeletionCopyHoldsTheEarlierVersionWhole) {
  const int p = AddPatient(Db());
  const int id = AddCase(Db(), p, {.tnaploszam = 5, .tvdatum = today_.addDays(-9), .fJelentve = true,
                                   .tptaj = QStringLiteral("111111110")});
  TTpmodositDlg form(LogRow(id));
  form.FormShow();
  // The TAJ is typed with spaces but is stored without them, as "222222220".
  Get<QLineEdit>(form, "TajEdit")->setText(QStringLiteral("222 222 220"));
  ASSERT_TRUE(form.RogzitBtnClick());
  // The copy is the newest row, so MAX(ID) finds it; ASSERT_NE checks that a copy was made at all.
  const int copy = Scalar(Db(), QStringLiteral("SELECT MAX(ID) FROM tappenz")).toInt();
  ASSERT_NE(copy, id);
  // The copy keeps the old TAJ, the patient and F_JELENTVE, so it names the version that was
  // reported.
  EXPECT_EQ(Column(copy, "TPTAJ").toString(), "111111110");
  EXPECT_EQ(Column(copy, "FLAG").toString(), "t");
  EXPECT_EQ(Column(copy, "betegID").toInt(), p);
  EXPECT_TRUE(Column(copy, "F_JELENTVE").toBool());
  EXPECT_EQ(Column(id, "TPTAJ").toString(), "222222220");
  // The original ID now holds the new TAJ as the corrected version 'u'.
  EXPECT_EQ(Column(id, "FLAG").toString(), "u");
}

// Two workstations correct one reported case. The later save, judged against the row as it was
// before the other's TAJ correction, is refused naming the TAJ: written, it would put the old
// TAJ back, and the next report would delete and send anew a case that both carry it. The
// typed diagnosis stays, and a reload shows the case as stored.
TEST_F(TpmodositDlgTest, ACorrectionStoredElsewhereMeanwhileIsNotOverwritten) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9), .fJelentve = true,
                                                  .tptaj = QStringLiteral("111111110")});
  const QSqlRecord row = LogRow(id);
  TTpmodositDlg form(row);
  form.FormShow();
  // The other workstation stores a TAJ correction from the same row first, leaving the 'u' row
  // with the new TAJ and a 't' copy with the old one.
  testsupport::OtherWorkstation<casecorrection::Outcome> other(
      QStringLiteral("tpmodosit_other"), QString::fromLatin1(testsupport::kPracticeDb), [&](const QSqlDatabase& db) {
        const casecorrection::Values before = casecorrection::FromRow(row);
        casecorrection::Values after = before;
        after.row.tptaj = QStringLiteral("222222220");
        return casecorrection::StoreCorrection(db, casecorrection::ShownCopy(row), after,
                                               casecorrection::ChangeOf(before, after))
            .outcome;
      });
  // Result waits for the other save to finish, so the dialog's save comes strictly after it.
  ASSERT_EQ(other.Result(), casecorrection::Outcome::Stored);
  const QStringList stored = {"5|222222220|J0690|u", "5|111111110|J0690|t"};
  const QString sql = QStringLiteral("SELECT TNAPLOSZAM, TPTAJ, TDG, FLAG FROM tappenz ORDER BY ID");
  ASSERT_EQ(testsupport::RowTexts(Db(), sql), stored);

  // The dialog still holds the values it read before the other save, and only the diagnosis is
  // edited.
  Diagnosis(form);
  // The first answer is No, which keeps the typed values instead of reloading.
  messages_.No();
  Get<QPushButton>(form, "RogzitBtn")->click();
  EXPECT_EQ(testsupport::RowTexts(Db(), sql), stored);
  // Exactly one message appears: the conflict naming the TAJ field, followed by the reload
  // question.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text,
            platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {S("TAJ szám")}) +
                S("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)"));
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(Get<QLineEdit>(form, "BNOEdit")->text(), "J0600");

  // Yes reloads from the table, which drops J0600 and shows the stored TAJ. Neither answer writes
  // anything.
  messages_.Yes();
  Get<QPushButton>(form, "RogzitBtn")->click();
  EXPECT_EQ(Get<QLineEdit>(form, "BNOEdit")->text(), "J0690");
  EXPECT_EQ(Get<QLineEdit>(form, "TajEdit")->text().remove(u' '), "222222220");
  EXPECT_EQ(testsupport::RowTexts(Db(), sql), stored);
}

// With admission and closing both reported, unchecking KkepesCheck clears the closing date, TNAPOK
// and KIIRMODJA, and FLAG stays empty, so no correction is owed.
TEST_F(TpmodositDlgTest, RemovingAReportedClosingEmptiesItWithoutAnyDuty) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9), .tkidatum = today_,
                                                  .fJelentve = true, .mJelentve = true, .kiirmodja = QStringLiteral("K")});
  TTpmodositDlg form(LogRow(id));
  form.FormShow();
  EXPECT_TRUE(Get<QCheckBox>(form, "KkepesCheck")->isChecked());
  Get<QCheckBox>(form, "KkepesCheck")->setChecked(false);
  ASSERT_TRUE(form.RogzitBtnClick());
  EXPECT_TRUE(Column(id, "TKIDATUM").isNull());
  EXPECT_EQ(Column(id, "TNAPOK").toInt(), 0);
  EXPECT_EQ(Column(id, "KIIRMODJA").toString().trimmed(), "");
  EXPECT_EQ(Column(id, "FLAG").toString(), "");
}

// Each row first makes a valid diagnosis change and then one invalid edit. The save must fail with
// that row's message and leave TDG and FLAG untouched.
TEST_F(TpmodositDlgTest, TheChecksKeepTheDialogOpenAndWriteNothing) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9), .fJelentve = true});
  const QVariant before = Column(id, "TDG");
  struct Row {
    std::function<void(TTpmodositDlg&)> edit;
    const char* message;
  };
  const std::vector<Row> rows = {
      {[](TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("NaploszamEdit"))->setText(QString()); },
       "A naplószám csak egész szám lehet!"},
      {[](TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("NemEdit"))->setText(QStringLiteral("3")); },
       "A nem értéke 1 vagy 2 lehet!"},
      {[](TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("KoraEdit"))->setText(QStringLiteral("x")); },
       "A megadott kor nem egész szám!"},
      // A sign would reach the weekly record in the age's place.
      {[](TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("KoraEdit"))->setText(QStringLiteral("-5")); },
       "A kor csak egy vagy két számjegy lehet, előjel nélkül!"},
      {[](TTpmodositDlg& f) { Child<QLineEdit>(f, QStringLiteral("KoraEdit"))->setText(QStringLiteral("+5")); },
       "A kor csak egy vagy két számjegy lehet, előjel nélkül!"},
      {[](TTpmodositDlg& f) {
         // Index 0 together with a code beginning with O is refused as not matching the kind.
         Child<QComboBox>(f, QStringLiteral("JellegeCombo"))->setCurrentIndex(0);
         Child<QLineEdit>(f, QStringLiteral("BNOEdit"))->setText(QStringLiteral("O3000"));
       },
       "A BNO kód nem felel meg a táppénz jellegének!"},
      {[](TTpmodositDlg& f) {
         Child<QCheckBox>(f, QStringLiteral("KkepesCheck"))->setChecked(true);
         // A closing date equal to the admission date is refused as well as an earlier one.
         Child<QDateEdit>(f, QStringLiteral("KkepesDatum"))->setDate(Child<QDateEdit>(f, QStringLiteral("TpreDatum"))->date());
       },
       "A keresőképesség dátuma nem lehet a táppénzre vételnél korábbi sem azzal megegyező!"},
  };
  for (const Row& r : rows) {
    // A fresh dialog for each row keeps one row's edits from carrying into the next.
    TTpmodositDlg form(LogRow(id));
    form.FormShow();
    Get<QLineEdit>(form, "BNOEdit")->setText(QStringLiteral("J0600"));
    r.edit(form);
    EXPECT_FALSE(form.RogzitBtnClick()) << r.message;
    EXPECT_EQ(messages_.Last().text, QString::fromUtf8(r.message));
    EXPECT_EQ(Column(id, "TDG"), before) << r.message;
    EXPECT_EQ(Column(id, "FLAG").toString(), "") << r.message;
  }
  // At-risk pregnancy with another code asks first; No keeps everything.
  TTpmodositDlg form(LogRow(id));
  form.FormShow();
  Get<QComboBox>(form, "JellegeCombo")->setCurrentIndex(8);
  messages_.No();
  // No aborts the save, so TPJELLEGE stays "8" rather than the "9" that index 8 stores in the next
  // test.
  EXPECT_FALSE(form.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, S("Biztosan ezt a BNO-t szeretné rögzíteni veszélyeztetett terhességhez?"));
  EXPECT_EQ(Column(id, "TPJELLEGE").toString(), "8");
}

TEST_F(TpmodositDlgTest, AnAgeOfOneDigitIsStoredWithItsLeadingZero) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9)});
  TTpmodositDlg form(LogRow(id));
  form.FormShow();
  Get<QLineEdit>(form, "KoraEdit")->setText(QStringLiteral("7"));
  // Kind 9 with a pregnancy code is stored without a question.
  Get<QComboBox>(form, "JellegeCombo")->setCurrentIndex(8);
  Get<QLineEdit>(form, "BNOEdit")->setText(QStringLiteral("O3000"));
  ASSERT_TRUE(form.RogzitBtnClick());
  EXPECT_TRUE(messages_.Messages().empty());
  // The single digit 7 is stored as "07".
  EXPECT_EQ(Column(id, "BETEGKORA").toString(), "07");
  EXPECT_EQ(Column(id, "TPJELLEGE").toString(), "9");
}

// StoreCorrection itself rejects these ages with std::invalid_argument, without the dialog's
// checks. "123" fails for having three digits, the other two for their sign.
TEST_F(TpmodositDlgTest, TheStoreRefusesAnAgeThatIsNotDigitsEvenWithoutTheChecks) {
  const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9)});
  const casecorrection::Values before = casecorrection::FromRow(LogRow(id));
  for (const char* age : {"-5", "+5", "123"}) {
    casecorrection::Values after = before;
    // The name changes too, so the store has something to write; the rejection must come before
    // any of it is written.
    after.row.tnev = S("Más Név");
    after.age = QString::fromLatin1(age);
    EXPECT_THROW(casecorrection::StoreCorrection(Db(), casecorrection::ShownCopy(LogRow(id)), after, casecorrection::ChangeOf(before, after)),
                 std::invalid_argument)
        << age;
    EXPECT_EQ(Column(id, "TNEV").toString(), S("Kovács Anna")) << age;
    EXPECT_EQ(Column(id, "BETEGKORA").toString(), before.row.betegkora) << age;
  }
}

// Both deleted flags, owed ('t') and reported ('T'), refuse a name change with kDeletedCase and
// leave the row as it was.
TEST_F(TpmodositDlgTest, ADeletedCaseStaysDeleted) {
  for (const char* flag : {"t", "T"}) {
    const int id = AddCase(Db(), AddPatient(Db()), {.tnaploszam = 5, .tvdatum = today_.addDays(-9),
                                                    .flag = QString::fromLatin1(flag), .fJelentve = true});
    TTpmodositDlg form(LogRow(id));
    form.FormShow();
    Get<QLineEdit>(form, "NevEdit")->setText(S("Más Név"));
    EXPECT_FALSE(form.RogzitBtnClick());
    EXPECT_EQ(messages_.Last().text, casecorrection::kDeletedCase);
    EXPECT_EQ(Column(id, "FLAG").toString(), QString::fromLatin1(flag));
    EXPECT_EQ(Column(id, "TNEV").toString(), S("Kovács Anna"));
  }
}

}  // namespace tpmodositdlg_test
