// The referral form: its prefill, the BNO buttons, the date check, saving (a refused date, a
// failing database), printing, and the earlier-referrals window's two ways of copying.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "certificates/expert/expertfixture.h"
#include "certificates/expert/frmkorabbiorszi.h"
#include "certificates/expert/frmooszi.h"
#include "core/bno/frmbno.h"
#include "core/controls/maskeddatum.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace experttest {
namespace {

using testsupport::Child;

// Fixture that adds the form under test, a recorder of shown messages and a recorder of print jobs
// to ExpertFixture. Each test adds its patients and sick-pay cases before calling Open, so the
// prefill sees them.
class ExpertForm : public ExpertFixture {
 protected:
  // Assigning to form_ destroys any form an earlier Open made, so a reference returned before
  // (such as `f` in the save-and-print test) must not be used after the next Open. FormShow runs
  // the prefill that the tests then read.
  TfrmOOSZI& Open() {
    form_ = std::make_unique<TfrmOOSZI>();
    form_->FormShow();
    return *form_;
  }
  // Edit, Date and LabelText look children up by object name on the current form_, so they always
  // see the form from the latest Open.
  QLineEdit* Edit(const char* name) { return Child<QLineEdit>(form_, name); }
  TMaskedDatum* Date(const char* name) { return Child<TMaskedDatum>(form_, name); }
  QString LabelText(const char* name) { return Child<QLabel>(form_, name)->text(); }
  // Runs `step` on the window of earlier referrals once it is shown.
  static void InKorabbi(std::function<void(TfrmKorabbiORSZI&)> step) {
    // singleShot with 0 queues the step until control returns to the event loop, so it must be
    // queued just before the call that opens the window. The global frmKorabbiORSZI is read when
    // the step runs, not when it is queued.
    QTimer::singleShot(0, [step] { step(*frmKorabbiORSZI); });
  }

  // Records each message box the form shows and lets a test script the answers and whether Ctrl is
  // held.
  testsupport::MessageScript messages_;
  // Records each print job with its report and can be told to make printing fail.
  testsupport::ReportCapture printed_;
  // Declared after messages_ and printed_, so it is destroyed before them, since members are
  // destroyed in reverse order.
  std::unique_ptr<TfrmOOSZI> form_;
};

TEST_F(ExpertForm, TheUnderlyingDiseaseRowIsLaidOutLikeTheComplicationRowsBelowIt) {
  AddPatient(QStringLiteral("1"));
  TfrmOOSZI& f = Open();
  f.show();
  // Name box wide, code box narrow, each where the complication rows have theirs.
  const auto across = [&f](const char* name) {
    QWidget* w = Child<QWidget>(f, name);
    return std::pair{w->mapTo(&f, QPoint(0, 0)).x(), w->width()};
  };
  EXPECT_EQ(across("edAlapbeteg"), across("edSzov1"));
  EXPECT_EQ(across("BNOBtn1"), across("Button1"));
  EXPECT_EQ(across("edBNO"), across("edBnosz1"));
  EXPECT_GT(Edit("edAlapbeteg")->width(), 2 * Edit("edBNO")->width());
}

TEST_F(ExpertForm, ShowsThePatientTheDoctorAndTheSickPayCases) {
  const int id = AddPatient(QStringLiteral("2"));
  // Only the four latest cases are shown: of 700, 600, 500, 400, 300 and 30 days ago, the first
  // two drop out. Row 1 is the case from 500 days ago, ending 9 days later at 491, and row 4 is
  // the one from 30 days ago.
  for (int daysAgo : {700, 600, 500, 400, 300}) AddSickPay(id, daysAgo, 9, "E1190");
  // A length of -1 leaves the case open, and this code is expected to show "-" as its diagnosis in
  // row 4.
  AddSickPay(id, 30, -1, "X9999");
  TfrmOOSZI& f = Open();
  EXPECT_EQ(f.windowTitle(), S("ORSZI beutaló"));
  EXPECT_EQ(f.ContinuedOrsziId(), 0);
  EXPECT_EQ(LabelText("lblBetegneve"), S("Szabó Erzsébet"));
  EXPECT_EQ(LabelText("lblSzulido"), "1968.11.03");
  EXPECT_EQ(LabelText("lblSzulhely"), S("Győr"));
  EXPECT_EQ(LabelText("lblTaj"), "123 456 788");
  EXPECT_EQ(LabelText("lblLakcim"), S("9021 Győr, Baross út 4."));
  EXPECT_EQ(LabelText("lblKiOrvosNeve"), S("Dr. Példa Péter"));
  EXPECT_EQ(LabelText("lblMneve"), S("Példa Háziorvosi Bt."));
  EXPECT_EQ(LabelText("lblMcime"), S("7621 Pécs, Király utca 1."));
  EXPECT_EQ(LabelText("lblMtel"), "72/123-456");
  EXPECT_EQ(LabelText("lblPecsetszam"), "54321");
  EXPECT_EQ(Edit("edElozoneve")->text(), "");
  EXPECT_EQ(Edit("edLeanykori")->text(), S("Kiss Erzsébet"));
  EXPECT_EQ(Edit("edAnyja")->text(), S("Tóth Ilona"));
  // The four latest cases, oldest first; the open one without its end.
  EXPECT_EQ(Date("edkerktol1")->Text(), merkunit::FormatDateHu(DaysAgo(500)));
  EXPECT_EQ(Date("edkerkig1")->Text(), merkunit::FormatDateHu(DaysAgo(491)));
  EXPECT_EQ(Edit("edkerkBno1")->text(), "E1190");
  EXPECT_EQ(Edit("edkerkDg1")->text(), S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
  EXPECT_EQ(Date("edkerktol4")->Text(), merkunit::FormatDateHu(DaysAgo(30)));
  // kClearText is what an emptied masked date shows, here both for the open case's end and for an
  // untouched date.
  EXPECT_EQ(Date("edkerkig4")->Text(), TMaskedDatum::kClearText);
  EXPECT_EQ(Edit("edkerkDg4")->text(), "-");
  EXPECT_EQ(Date("edKtol1")->Text(), TMaskedDatum::kClearText);
  // The radio groups' starting items.
  for (const auto& [group, item] : {std::pair{"raOrehab", 1}, {"raFrehab", 1}, {"raMasrehab", 1}, {"raNyil", 1},
                                    {"raVizsghely", 0}, {"raFov", -1}})
    EXPECT_EQ(Child<QButtonGroup>(form_, group)->checkedId(), item) << group;
  EXPECT_TRUE(messages_.Messages().empty());
  // The wheel moves the whole page by 40 pixels a turn.
  f.show();
  QScrollBar* bar = Child<QScrollArea>(form_, "ScrollBox1")->verticalScrollBar();
  EXPECT_EQ(bar->value(), 0);
  // A negative delta scrolls down. Two turns down and one up leave one turn down, which is 40
  // pixels.
  f.ApplicationEvents1Message(-120);
  f.ApplicationEvents1Message(-120);
  f.ApplicationEvents1Message(120);
  EXPECT_EQ(bar->value(), 40);
}

TEST_F(ExpertForm, ABnoButtonFillsItsRowAndACancelledSearchLeavesIt) {
  AddPatient(QStringLiteral("1"));
  TfrmOOSZI& f = Open();
  EXPECT_EQ(Edit("edElozoneve")->text(), S("Kiss Erzsébet"));
  // Runs inside the BNO search window: it types "e1190" into the code column and confirms.
  QTimer::singleShot(0, [] {
    frmBNO->SetFocusedColumn(bnosearch::Column::Code);
    for (QChar c : QStringLiteral("e1190")) frmBNO->DBGrid1KeyPress(c, false);
    frmBNO->OKBtnClick();
  });
  // "Button12" fills row 2 of the sick-pay cases, so row 1 stays empty.
  f.BnoBtnClick("Button12");
  EXPECT_EQ(Edit("edkerkBno2")->text(), "E1190");
  EXPECT_EQ(Edit("edkerkDg2")->text(), S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
  EXPECT_EQ(Edit("edkerkBno1")->text(), "");

  // Cancelling the search leaves the code and diagnosis picked before.
  QTimer::singleShot(0, [] { frmBNO->MegsemBtnClick(); });
  f.BnoBtnClick("Button12");
  EXPECT_EQ(Edit("edkerkBno2")->text(), "E1190");
  EXPECT_EQ(Edit("edkerkDg2")->text(), S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
}

TEST_F(ExpertForm, ADateTypedInPartWarnsOnLeavingAndIsRefusedWhenSaving) {
  AddPatient(QStringLiteral("2"));
  TfrmOOSZI& f = Open();
  // Year and month are given but the day is blank, so leaving the field shows a single error.
  Date("edKig2")->SetText("2025.03.  ");
  EXPECT_FALSE(f.DateFieldExit(Date("edKig2")));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, S("Érvénytelen dátum!"));
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  messages_.Clear();

  // Saving checks the same date again and refuses before any row is written.
  EXPECT_FALSE(f.MentesBtnClick());
  EXPECT_EQ(messages_.Texts(), QStringList{S("Érvénytelen dátum!")});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"0"});

  Date("edKig2")->SetText("2025.03.21");
  EXPECT_TRUE(f.DateFieldExit(Date("edKig2")));
  EXPECT_TRUE(f.MentesBtnClick());
  // The filled Kig2 is stored as a date and the untouched Ktol2 as NULL.
  EXPECT_EQ(Rows("SELECT Kig2, Ktol2 FROM orszi"), QStringList{"2025-03-21|<NULL>"});
  // MentesBtnClick only saves; it prints nothing.
  EXPECT_TRUE(printed_.Jobs().empty());
}

TEST_F(ExpertForm, SaveAndPrintStoresThenPrintsOnTheListPrinterWithTheDialogWhenCtrlIsHeld) {
  AddPatient(QStringLiteral("2"));
  TfrmOOSZI& f = Open();
  Edit("edAlapbeteg")->setText(S("Lumbágó"));
  // PrintBtClick stores the referral and then prints once, a four-page report on printer index 1
  // with no dialog.
  EXPECT_TRUE(f.PrintBtClick());
  ASSERT_EQ(printed_.Jobs().size(), 1u);
  EXPECT_EQ(printed_.LastJob().job.printerIndex, 1);
  EXPECT_FALSE(printed_.LastJob().job.dialogShown);
  EXPECT_EQ(printed_.LastJob().report.pages.size(), 4u);
  EXPECT_EQ(Rows("SELECT Alapbetegseg FROM orszi"), QStringList{S("Lumbágó")});

  // With Ctrl held, printing shows the printer dialog.
  messages_.SetCtrlHeld(true);
  // This replaces form_, so `f` must not be used from here on.
  TfrmOOSZI& again = Open();
  EXPECT_TRUE(again.PrintBtClick());
  EXPECT_EQ(printed_.Jobs().size(), 2u);
  EXPECT_TRUE(printed_.LastJob().job.dialogShown);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"2"});

  // A printer that fails keeps the form open, and trying again writes the same row.
  messages_.SetCtrlHeld(false);
  printed_.FailPrinting();
  TfrmOOSZI& third = Open();
  // Two failed prints from the same form each return false and show one message. The count only
  // goes from 2 to 3, so the second try rewrites the row the first one stored.
  EXPECT_FALSE(third.PrintBtClick());
  EXPECT_FALSE(third.PrintBtClick());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"3"});
  EXPECT_EQ(messages_.Texts().size(), 2);
}

TEST_F(ExpertForm, AFailedSaveKeepsEverythingTypedAndPrintsNothing) {
  AddPatient(QStringLiteral("2"));
  TfrmOOSZI& f = Open();
  Edit("edAlapbeteg")->setText(S("Lumbágó"));
  Child<QPlainTextEdit>(form_, "memRstatusz")->setPlainText(S("Állapot"));
  // The trigger makes every insert into orszi fail with the text "refused", so the form's save
  // fails.
  Exec("CREATE TRIGGER orszi_refused BEFORE INSERT ON orszi FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  const bool printed = f.PrintBtClick();
  // Dropped right after the call, so an assertion that fails and returns early cannot leave the
  // trigger in place, and the retry at the end can insert.
  Exec("DROP TRIGGER orszi_refused");
  EXPECT_FALSE(printed);
  EXPECT_TRUE(printed_.Jobs().empty());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  // The message carries the database's own error text.
  EXPECT_TRUE(messages_.Last().text.contains("refused"));
  EXPECT_EQ(Edit("edAlapbeteg")->text(), S("Lumbágó"));
  EXPECT_EQ(Child<QPlainTextEdit>(form_, "memRstatusz")->toPlainText(), S("Állapot"));
  // Tried again once the database takes it: one row.
  EXPECT_TRUE(f.PrintBtClick());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"1"});
}

TEST_F(ExpertForm, ContinuingWritesTheSameRowAndFillingFromItAddsANewOne) {
  const int patient = AddPatient(QStringLiteral("2"));
  // Saved half-done yesterday by another doctor.
  Exec("INSERT INTO orszi (BetegId, Datum, Pecsetszam, Alapbetegseg, Ktol1, Fov, Orehab, Latasi) "
       "VALUES (?, DATE_SUB(CURDATE(), INTERVAL 1 DAY), '11111', 'Lumbago', '2025-01-10', 0, 0, 1)",
       {patient});
  // Rows returns one string per row, so value(0) is the only stored referral's id.
  const int stored = Rows("SELECT IDorszi FROM orszi").value(0).toInt();
  TfrmOOSZI& f = Open();
  AddSickPay(patient, 10, -1, "E1190");  // shown only after a new opening; the copy replaces the rows anyway
  // FolytatBtn is enabled because a stored referral exists; compare the last test, where none
  // does.
  InKorabbi([](TfrmKorabbiORSZI& k) {
    EXPECT_TRUE(Child<QPushButton>(k, "FolytatBtn")->isEnabled());
    EXPECT_TRUE(k.FolytatBtnClick());
    k.accept();
  });
  // After continuing, ContinuedOrsziId holds the stored id. The fields, including the other
  // doctor's stamp 11111, come from that row.
  f.btnKorabbiClick();
  EXPECT_EQ(f.ContinuedOrsziId(), stored);
  EXPECT_EQ(Edit("edAlapbeteg")->text(), "Lumbago");
  EXPECT_EQ(Date("edKtol1")->Text(), "2025.01.10");
  EXPECT_EQ(Child<QButtonGroup>(form_, "raFov")->checkedId(), 0);
  EXPECT_EQ(Child<QButtonGroup>(form_, "raOrehab")->checkedId(), 0);
  EXPECT_TRUE(Child<QCheckBox>(form_, "chkLatasi")->isChecked());
  EXPECT_EQ(LabelText("lblPecsetszam"), "11111");

  // A second opening of the window fills from it again, now as a new referral.
  Edit("edAlapbeteg")->setText("Lumbago, kisugarzassal");
  Date("edKtol1")->SetText(TMaskedDatum::kClearText);
  InKorabbi([](TfrmKorabbiORSZI& k) {
    EXPECT_TRUE(k.btnKitoltClick());
    k.accept();
  });
  f.btnKorabbiClick();
  EXPECT_EQ(f.ContinuedOrsziId(), 0);
  EXPECT_EQ(Edit("edAlapbeteg")->text(), "Lumbago");
  Edit("edAlapbeteg")->setText("Lumbago, kisugarzassal");
  EXPECT_TRUE(f.MentesBtnClick());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"2"});

  // Continuing it and saving: the same row, today, the current stamp, the emptied date kept.
  TfrmOOSZI& next = Open();
  InKorabbi([](TfrmKorabbiORSZI& k) {
    // The newest is selected; the older one is continued.
    k.findChild<platform::ui::DataGrid*>("dgKorabbi")->SetCurrentRow(0);
    EXPECT_TRUE(k.FolytatBtnClick());
    k.accept();
  });
  next.btnKorabbiClick();
  Edit("edAlapbeteg")->setText("Lumbago, folytatva");
  // Ktol1 is cleared here, yet the row is expected to keep 2025-01-10 while Datum becomes today
  // and the stamp becomes 54321.
  Date("edKtol1")->SetText(TMaskedDatum::kClearText);
  EXPECT_TRUE(next.MentesBtnClick());
  EXPECT_EQ(Rows(QStringLiteral("SELECT Datum = CURDATE(), Pecsetszam, Alapbetegseg, Ktol1 FROM orszi WHERE IDorszi=%1")
                     .arg(stored)
                     .toUtf8()
                     .constData()),
            QStringList{"1|54321|Lumbago, folytatva|2025-01-10"});
  // Still two rows, so continuing updates the stored row instead of inserting one.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM orszi"), QStringList{"2"});
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ExpertForm, WithoutEarlierReferralsOnlyKilepWorks) {
  AddPatient(QStringLiteral("2"));
  // Built on its own with no stored referral, so only the exit button is enabled.
  TfrmKorabbiORSZI k;
  k.FormShow();
  EXPECT_EQ(k.windowTitle(), S("Korábbi ORSZI beutalók"));
  for (const char* name : {"btnMegnez", "btnKitolt", "FolytatBtn"})
    EXPECT_FALSE(Child<QPushButton>(k, name)->isEnabled()) << name;
  EXPECT_TRUE(Child<QPushButton>(k, "btnKilep")->isEnabled());
}

}  // namespace
}  // namespace experttest
