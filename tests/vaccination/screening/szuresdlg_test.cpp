// The adult screening dialog on the database: the proposals from the anamnesis, the tab it
// opens on and the once-a-year refusal, a new row with the visit's day and serial, corrections
// of earlier rows written on closing, the departed patient's read-only view, and two
// workstations recording for one patient at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <vector>

#include "core/adatok.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"
#include "support/visitcontext.h"
#include "support/workstation.h"
#include "vaccination/screening/screeningstore.h"
#include "vaccination/screening/szuresdlg.h"
#include "vaccination/vaccfixture.h"

namespace szuresdlgtest {

using testsupport::Child;
using testsupport::S;

// Each test starts with no screenings and no anamnesis rows. The current patient is 45 years and
// 10 days old, which falls into the case of a first screening at 45 with no risk.
class ScreeningDialog : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    // Without this, rows left by an earlier test would break the COUNT(*) checks and the tab the
    // dialog opens on.
    for (const char* table : {"szures", "anamnf"}) Run(QStringLiteral("DELETE FROM %1").arg(table));
    today_ = QDate::currentDate();
    id_ = AddCurrentPatient(S("Szűrt Szilvia"), today_.addYears(-45).addDays(-10));
  }
  static void Run(const QString& sql, const QVariantList& values = {}) { platform::sql::Run(Adat(), sql, values); }
  QStringList Rows(const char* sql) { return testsupport::RowTexts(Adat(), QString::fromUtf8(sql)); }
  // Writes an earlier screening with weight 80, height 180, BNO I10H0 and status 'régi'. The
  // correction tests compare against these values.
  void AddScreening(int daysAgo, const QString& codes = {}) {
    Run(QStringLiteral("INSERT INTO szures (betegid, datum, SULY, MAGASSAG, BNO, STATUS, SZURKODOK) "
                       "VALUES (?, ?, 80, 180, 'I10H0', 'régi', ?)"),
        {id_, today_.addDays(-daysAgo), codes});
  }
  // Returns the captions of the checked proposals in list order, so they can be compared with
  // CodeText lists.
  static QStringList Checked(TSzuresDlg& d) {
    QStringList texts;
    auto* list = Child<QListWidget>(d, "SzurListBox");
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) texts << list->item(i)->text();
    return texts;
  }
  // Reads the caption of a code from the master database, so the expectations hold whatever
  // wording the code table has.
  static QString CodeText(const char* code) {
    return screeningstore::TextOf(screeningstore::ReadCodes(adatok->Torzs()), QString::fromLatin1(code));
  }
  static bool OnNewTab(TSzuresDlg& d) {
    auto* tabs = Child<QTabWidget>(d, "PageControl1");
    return tabs->currentWidget() == Child<QWidget>(d, "UjSheet");
  }

  testsupport::MessageScript messages_;
  QDate today_;
  int id_ = 0;
};

TEST_F(ScreeningDialog, AFirstScreeningProposesFromTheAnamnesisAndStoresTheVisitsRow) {
  // CVriziko = 1 marks a cardiovascular risk, which adds 217 to the four proposals of a first
  // screening at 45.
  Run(QStringLiteral("INSERT INTO anamnf (betegID, CVriziko, Diabriziko, Veseriziko) VALUES (?, 1, 0, 0)"), {id_});
  // The visit is dated yesterday with serial 7. The stored datum and RSORSZAM, and the DatumText
  // label, come from the visit and not from today.
  testsupport::OpenVisitContext visit({.date = today_.addDays(-1), .serial = 7});
  TSzuresDlg d;
  d.FormShow();
  EXPECT_TRUE(OnNewTab(d));
  EXPECT_EQ(Checked(d), QStringList({CodeText("211"), CodeText("212"), CodeText("213"), CodeText("217"),
                                     CodeText("260")}));
  // At 45 the baseline status is not proposed, because only 21 and 22 propose it.
  EXPECT_FALSE(Child<QCheckBox>(d, "Alapstatus")->isChecked());
  EXPECT_EQ(Child<QLabel>(d, "DatumText")->text(), merkunit::FormatDateHu(today_.addDays(-1)));
  EXPECT_EQ(Child<QPlainTextEdit>(d, "StatusEdit")->toPlainText(), "Neg. status.");

  Child<QLineEdit>(d, "SulyEdit")->setText("80");
  Child<QLineEdit>(d, "HosszEdit")->setText("180");
  // The BMI label is refreshed when height editing finishes: 80 kg at 180 cm shows 24.7.
  emit Child<QLineEdit>(d, "HosszEdit")->editingFinished();
  EXPECT_EQ(Child<QLabel>(d, "BMIertekLbl")->text(), QString("24") + QLocale::system().decimalPoint() + "7");
  Child<QLineEdit>(d, "RRsyst")->setText("135");
  // A text that is no number (put there without the keyboard, which takes digits only) refuses
  // the store by the field's caption and is kept.
  Child<QLineEdit>(d, "RRdiast")->setText("8x");
  // The button is clicked rather than calling RogzitBtnClick, so the refusal is seen only through
  // the message and the unchanged row count.
  Child<QPushButton>(d, "RogzitBtn")->click();
  EXPECT_EQ(messages_.Last().text, S("A(z) „RR (diasztolés)” mezőbe csak egész számot lehet írni."));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM szures"), QStringList({"0"}));
  EXPECT_EQ(Child<QLineEdit>(d, "RRdiast")->text(), "8x");
  Child<QLineEdit>(d, "RRdiast")->clear();
  // Once the faulty field is emptied, the store succeeds, and the empty diastolic value is stored
  // as NULL.
  ASSERT_TRUE(d.RogzitBtnClick());
  // ST21EV is 0 because the baseline is unchecked, the empty waist is NULL, the blank BNO becomes
  // U9990, and SZURKODOK joins the five checked codes without separators.
  EXPECT_EQ(Rows("SELECT datum, ST21EV, RSORSZAM, SULY, MAGASSAG, HASKORF, RR_SYST, RR_DIAST, BNO, STATUS, "
                 "SZURKODOK FROM szures"),
            QStringList({today_.addDays(-1).toString(Qt::ISODate) +
                         "|0|7|80|180|<NULL>|135|<NULL>|U9990|Neg. status.|211212213217260"}));
  // The new row shows among the earlier ones with its whole-number BMI; the entries are cleared.
  EXPECT_FALSE(OnNewTab(d));
  // The stored row shows its BMI rounded to a whole number: 24.69 becomes 25. Szurbox lists its
  // five codes in stored order, so item 3 is 217.
  EXPECT_EQ(Child<QLabel>(d, "BMItext")->text(), "25");
  EXPECT_EQ(Child<QListWidget>(d, "Szurbox")->count(), 5);
  EXPECT_EQ(Child<QListWidget>(d, "Szurbox")->item(3)->text(), CodeText("217"));
  EXPECT_EQ(Child<QLineEdit>(d, "SulyEdit")->text(), "");
  // A second one in the same showing is refused.
  EXPECT_FALSE(d.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().caption, S("Nem szükséges szűrni"));
  EXPECT_EQ(messages_.Last().text, S("Nem kell szűrést rögzíteni, mert\r az előző szűrés 1 éven belül történt"));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM szures"), QStringList({"1"}));
}

// At 200 days the dialog opens on the earlier screenings and at 300 days on the new tab, but both
// are within 365 days, so the store is refused either way.
TEST_F(ScreeningDialog, AScreeningWithinTheYearIsRefusedWhicheverTabItOpensOn) {
  testsupport::OpenVisitContext visit;
  for (const auto& [daysAgo, onNew] : {std::pair{200, false}, std::pair{300, true}}) {
    Run(QStringLiteral("DELETE FROM szures"));
    AddScreening(daysAgo);
    // Cleared so that Texts holds only this round's refusal.
    messages_.Clear();
    TSzuresDlg d;
    d.FormShow();
    EXPECT_EQ(OnNewTab(d), onNew) << daysAgo;
    EXPECT_FALSE(d.RogzitBtnClick());
    EXPECT_EQ(messages_.Texts(), QStringList({S("Nem kell szűrést rögzíteni, mert\r az előző szűrés 1 éven belül történt")}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM szures"), QStringList({"1"}));
  }
}

// The 800-day row carries two codes and the 400-day row none. The grid starts on row 1, and moving
// to row 0 loads the older row's codes into Szurbox.
TEST_F(ScreeningDialog, CorrectionsOfEarlierScreeningsAreWrittenWhenTheDialogCloses) {
  AddScreening(800, QStringLiteral("211260"));
  AddScreening(400);
  testsupport::OpenVisitContext visit;
  TSzuresDlg d;
  d.FormShow();
  auto* grid = Child<platform::ui::DataGrid>(d, "SzuresGrid");
  EXPECT_EQ(grid->CurrentRow(), 1);
  grid->SetCurrentRow(0);
  EXPECT_EQ(Child<QListWidget>(d, "Szurbox")->count(), 2);
  Child<QLineEdit>(d, "GSulyEdit")->setText("75");
  // setText does not emit textEdited, so the signal is sent by hand to make the dialog take the
  // weight and recompute the BMI: 75 / 1.8² = 23.1 gives 23.
  emit Child<QLineEdit>(d, "GSulyEdit")->textEdited("75");
  EXPECT_EQ(Child<QLabel>(d, "BMItext")->text(), "23");
  Child<QPlainTextEdit>(d, "GStatusEdit")->setPlainText(S("javított"));
  // Nothing is written before closing.
  EXPECT_EQ(Rows("SELECT SULY, STATUS FROM szures ORDER BY datum"), QStringList({S("80|régi"), S("80|régi")}));
  // Closing writes the edited row and leaves its BNO as stored.
  d.done(QDialog::Rejected);
  EXPECT_EQ(Rows("SELECT SULY, STATUS, BNO FROM szures ORDER BY datum"),
            QStringList({S("75|javított|I10H0"), S("80|régi|I10H0")}));
}

// Two earlier screenings corrected, the first with a character the database cannot hold: closing
// writes the second, names the first and its field while the dialog stays open on it, and keeps
// its correction shown with nothing of it stored.
TEST_F(ScreeningDialog, ARefusedCorrectionStopsNoOtherScreeningAndKeepsTheDialogOpen) {
  // No visit is opened here, and show() is called so that isVisible can tell whether reject closed
  // the dialog.
  AddScreening(800);
  AddScreening(400);
  TSzuresDlg d;
  d.FormShow();
  d.show();
  auto* grid = Child<platform::ui::DataGrid>(d, "SzuresGrid");
  // Moves the grid to a row and edits its weight and status as a user would, with textEdited sent
  // by hand as above.
  const auto correct = [&](int row, const char* weight, const char* status) {
    grid->SetCurrentRow(row);
    Child<QLineEdit>(d, "GSulyEdit")->setText(QString::fromLatin1(weight));
    emit Child<QLineEdit>(d, "GSulyEdit")->textEdited(QString::fromLatin1(weight));
    Child<QPlainTextEdit>(d, "GStatusEdit")->setPlainText(S(status));
  };
  // The euro sign is a character the database cannot hold, so this row's correction is refused,
  // while row 1's correction is still written.
  correct(0, "75", "javított €");
  correct(1, "82", "javított");
  // The failed row keeps the dialog open. The message names that row by its date, and the field by
  // its caption.
  d.reject();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(messages_.Texts().join("|").toStdString(),
            (S("A(z) „%1” sor módosítása nem lett rögzítve.\r").arg(merkunit::FormatDateHu(today_.addDays(-800))) +
             S("A(z) „Status” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. Cserélje le vagy "
               "törölje, majd rögzítsen újra!"))
                .toStdString());
  // Only the second row changed, so a refused row does not stop the other rows from being written.
  EXPECT_EQ(Rows("SELECT SULY, STATUS FROM szures ORDER BY datum").join(" / ").toStdString(), "80|régi / 82|javított");
  // The grid returns to the refused row with its unsaved edits still in the fields.
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_EQ(Child<QPlainTextEdit>(d, "GStatusEdit")->toPlainText().toStdString(), "javított €");
  EXPECT_EQ(Child<QLineEdit>(d, "GSulyEdit")->text(), "75");
  // Mended, it is written and the dialog closes.
  messages_.Clear();
  Child<QPlainTextEdit>(d, "GStatusEdit")->setPlainText(S("javított"));
  d.reject();
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Texts().join("|").toStdString();
  EXPECT_EQ(Rows("SELECT SULY, STATUS FROM szures ORDER BY datum").join(" / ").toStdString(),
            "75|javított / 82|javított");
}

// With BrowsingDepartedPatients set, the new-screening tab is hidden and the age label is empty,
// while the name is still shown.
TEST_F(ScreeningDialog, ADepartedPatientShowsOnlyTheEarlierScreeningsWithoutAnAge) {
  AddScreening(800);
  merkunit::BrowsingDepartedPatients = true;
  TSzuresDlg d;
  d.FormShow();
  auto* tabs = Child<QTabWidget>(d, "PageControl1");
  EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(Child<QWidget>(d, "UjSheet"))));
  EXPECT_FALSE(OnNewTab(d));
  EXPECT_EQ(Child<QLabel>(d, "KorLabel")->text(), "");
  EXPECT_EQ(Child<QLabel>(d, "NevLabel")->text(), S("Szűrt Szilvia"));
}

TEST_F(ScreeningDialog, AnAdultOf21HasTheBaselineAndTheYouthExaminationsProposed) {
  // 21 × 365 days gives a RuleAge of exactly 21. MakePatientCurrent reloads the patient, so the
  // dialog sees the new birth date.
  Run(QStringLiteral("UPDATE beteg SET SZULDATUM=? WHERE betegID=?"), {today_.addDays(-21 * 365), id_});
  testsupport::MakePatientCurrent(Adat(), id_);
  testsupport::OpenVisitContext visit;
  TSzuresDlg d;
  d.FormShow();
  // At 21 the baseline is checked, and the youth codes 230 and 240 are proposed along with the
  // first-screening ones.
  EXPECT_TRUE(Child<QCheckBox>(d, "Alapstatus")->isChecked());
  EXPECT_EQ(Checked(d), QStringList({CodeText("211"), CodeText("212"), CodeText("213"), CodeText("230"),
                                     CodeText("240"), CodeText("260")}));
}

// Two workstations record a screening of one patient at once: the second waits for the first
// and then finds it, so only one row is stored.
TEST_F(ScreeningDialog, TwoWorkstationsStoringAtOnceStoreOneScreening) {
  // The screening that the second workstation tries to append for the same patient and day.
  screeningstore::Screening s;
  s.patientId = id_;
  s.date = today_;
  s.serial = 1;
  s.bno = QStringLiteral("U9990");
  // The first connection locks the patient row with FOR UPDATE and inserts today's screening
  // without committing. This makes the other workstation's AppendScreening block on that lock.
  platform::sql::Transaction first(Adat());
  platform::sql::Exec(Adat(), QStringLiteral("SELECT betegID FROM beteg WHERE betegID=? FOR UPDATE"), {id_});
  platform::sql::Exec(Adat(), QStringLiteral("INSERT INTO szures (betegid, datum) VALUES (?, ?)"), {id_, today_});
  testsupport::OtherWorkstation<bool> other(
      QStringLiteral("screening_second"), QString::fromLatin1(testsupport::kPracticeDb),
      [s, this](const QSqlDatabase& db) { return screeningstore::AppendScreening(db, s, today_).has_value(); });
  ASSERT_TRUE(other.WaitUntilBlocked());
  // After the commit, the blocked append sees today's row and returns no value, so only the first
  // row remains.
  first.Commit();
  EXPECT_FALSE(other.Result());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM szures"), QStringList({"1"}));
}

// Two workstations correct one earlier screening: the later, made from the screening as read
// before the other's, is refused naming what the other changed; the other's value stays.
TEST_F(ScreeningDialog, ACorrectionStoredElsewhereMeanwhileIsNotOverwritten) {
  platform::sql::Exec(Adat(), QStringLiteral("INSERT INTO szures (betegid, datum, SULY) VALUES (?, ?, 80)"),
                      {id_, today_.addYears(-2)});
  // Read here before the other workstation changes the row; this stale copy is what gets written
  // later.
  std::vector<screeningstore::Screening> here = screeningstore::ReadScreenings(Adat(), id_);
  testsupport::OtherWorkstation<bool> other(
      QStringLiteral("screening_other"), QString::fromLatin1(testsupport::kPracticeDb), [this](const QSqlDatabase& db) {
        std::vector<screeningstore::Screening> there = screeningstore::ReadScreenings(db, id_);
        // The other workstation changes the weight to 78 and stores it first.
        there[0].weight = 78;
        screeningstore::UpdateScreenings(db, there);
        return true;
      });
  ASSERT_TRUE(other.Result());
  // Only the BNO is changed here, but the row no longer matches what was read, so UpdateScreenings
  // throws WriteConflict and names the weight field by its caption.
  here[0].bno = QStringLiteral("E6600");
  try {
    screeningstore::UpdateScreenings(Adat(), here);
    ADD_FAILURE() << "stored over the other workstation's weight";
  } catch (const platform::sql::WriteConflict& e) {
    EXPECT_EQ(e.Fields(), QStringList{QStringLiteral("Súly")});
  }
  // The other workstation's weight stays, and BNO stays NULL because the insert set none.
  EXPECT_EQ(Rows("SELECT SULY, BNO FROM szures"), QStringList({"78|<NULL>"}));
}

}  // namespace szuresdlgtest
