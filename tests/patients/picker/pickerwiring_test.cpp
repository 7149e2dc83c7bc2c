/*
 * Tests that the patient picker is wired correctly to its grid, its buttons and the main menu,
 * against a test database holding one register and one known patient. The picker mode, the sort
 * column, the service handlers and the beep hook are all process-wide, so the fixture resets them
 * around each test. The last test drives the picker from a polling timer that acts on whichever
 * picker is showing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTimer>

#include "core/currentpatient.h"
#include "core/mainwindow/mainmenu.h"
#include "core/services.h"
#include "patients/patientfixture.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/register.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"

using namespace patienttest;

namespace {

class PickerWiringTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // The patient is added after the register; its id is kept as an int because the picker rows
    // report betegId as int.
    AddRegister(Db(), 40);
    kovacs_ = int(AddPatient(Db(), {QStringLiteral("Kovács Anna"), {1975, 3, 14}, QStringLiteral("123456788")}));
    // Clears any remembered sort column, so that the title click in one test does not change the
    // starting order of another.
    betegvaldlg::ForgetSortColumn();
    // Counts grid beeps; the first test expects none, showing that every key it types is accepted.
    platform::ui::GridBeep = [this] { ++beeps_; };
  }
  void TearDown() override {
    // Clears the hook that captures this fixture, so a later beep cannot touch a destroyed
    // fixture.
    platform::ui::GridBeep = nullptr;
    services::Handlers().clear();
    services::ShowBetegvalDlg = nullptr;
    DatabaseFixture::TearDown();
  }
  // The picker's list of patients.
  static const betegvaldlg::BetegvalModel& List(const TBetegvalDlg* d) {
    // The model is found by its object name and dereferenced without a check, so the dialog must
    // already exist.
    return *testsupport::Child<betegvaldlg::BetegvalModel>(d, "qBeteg");
  }
  static QPushButton* Mode(merkunit::TPickerAction action) {
    return testsupport::Child<QPushButton>(BetegvalDlg, TBetegvalDlg::ModeButtonName(action));
  }
  static void Key(QWidget* w, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
  }
  int kovacs_ = 0;
  int beeps_ = 0;
};

TEST_F(PickerWiringTest, KeysTypedIntoTheGridSearchAndTitleClicksSort) {
  // The mode is a global read by the dialog, so it must be set before the dialog is constructed.
  merkunit::PickerAction = merkunit::paPickOnly;
  TBetegvalDlg d;
  d.FormShow();
  Key(testsupport::Child<QTableView>(d, "BetegGrid"), Qt::Key_K, "K");
  Key(testsupport::Child<QTableView>(d, "BetegGrid"), Qt::Key_O, "o");
  // Typing "Ko" into the grid searches by name, so the cursor lands on Kovács.
  EXPECT_EQ(List(&d).Row(d.CurrentRow()).betegId, kovacs_);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QStringLiteral("Ko"));
  Key(testsupport::Child<QTableView>(d, "BetegGrid"), Qt::Key_Backspace, "\b");
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QStringLiteral("K"));
  // Arrow keys still move the cursor and are not typed.
  const int row = d.CurrentRow();
  Key(testsupport::Child<QTableView>(d, "BetegGrid"), Qt::Key_Down, QString());
  EXPECT_EQ(d.CurrentRow(), row + 1);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QStringLiteral("K"));

  // The signal is emitted directly, with no mouse click. Sorting by TAJ also moves the grid's
  // current column to TAJ and clears the search text.
  emit testsupport::Child<QTableView>(d, "BetegGrid")->horizontalHeader()->sectionClicked(betegvaldlg::colTaj);
  EXPECT_EQ(List(&d).SortColumn(), betegvaldlg::colTaj);
  EXPECT_EQ(testsupport::Child<QTableView>(d, "BetegGrid")->currentIndex().column(), betegvaldlg::colTaj);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QString());
  Key(testsupport::Child<QTableView>(d, "BetegGrid"), Qt::Key_1, "1");
  EXPECT_EQ(List(&d).Row(d.CurrentRow()).betegId, kovacs_);  // "123456788" is the lowest TAJ
  EXPECT_EQ(beeps_, 0);
}

TEST_F(PickerWiringTest, DoubleClickConfirmsTheRow) {
  merkunit::PickerAction = merkunit::paPickOnly;
  TBetegvalDlg d;
  d.FormShow();
  const int row = List(&d).RowOfPatient(kovacs_);
  d.SetCurrentRow(row);
  // Column 0 of the chosen row stands in for a double click anywhere on that row.
  emit testsupport::Child<QTableView>(d, "BetegGrid")->doubleClicked(List(&d).index(row, 0));
  EXPECT_TRUE(d.Confirmed());
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, kovacs_);
}

// The main menu's consultation loop with the real picker: choose a patient and an action,
// the action's dialog opens for that patient, the picker comes back, cancel ends the loop.
TEST_F(PickerWiringTest, ConsultationLoopWithThePicker) {
  RegisterPatientServices();
  QList<int> anamnesisFor;
  // Records who the current patient is each time the anamnesis action runs.
  services::Register(servicekeys::action::kAnamnesis, [&] { anamnesisFor << currentpatient::Get().CurrentPatientId; });
  int shown = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    // Ticks with no visible picker are skipped, so shown counts only the ticks that find it open.
    if (!BetegvalDlg || !BetegvalDlg->isVisible()) return;
    ++shown;
    if (shown == 1) {
      EXPECT_TRUE(TBetegvalDlg::IsHighlighted(Mode(merkunit::paVisit)));
      EXPECT_TRUE(Mode(merkunit::paAnamnesis)->isEnabled());
      EXPECT_TRUE(Mode(merkunit::paFindings)->isEnabled());
      EXPECT_FALSE(Mode(merkunit::paVaccinations)->isEnabled());
      BetegvalDlg->SetCurrentRow(List(BetegvalDlg).RowOfPatient(kovacs_));
      Mode(merkunit::paAnamnesis)->click();
      testsupport::Child<QPushButton>(BetegvalDlg, "OKBtn")->click();
    } else {
      // Opened again in visit mode, on the patient just seen.
      EXPECT_EQ(merkunit::PickerAction, merkunit::paVisit);
      EXPECT_EQ(List(BetegvalDlg).Row(BetegvalDlg->CurrentRow()).betegId, kovacs_);
      testsupport::Child<QPushButton>(BetegvalDlg, "MegsemBtn")->click();
    }
  });
  // The timer can fire only while an event loop runs, which in this test happens only inside
  // RendelesMenuClick.
  driver.start(5);
  QMainWindow window;
  TMainMenu menu(&window);
  EXPECT_TRUE(menu.Item("RendelesMenu")->isEnabled());
  menu.RendelesMenuClick();
  driver.stop();
  EXPECT_EQ(shown, 2);
  // Anamnesis ran exactly once, for Kovács. The second pass cancelled without running any action.
  EXPECT_EQ(anamnesisFor, QList<int>{kovacs_});
}

}  // namespace
