// The main road, offscreen: log in to the practice, then through the consultation loop with the
// real picker and the real visit sheet shown modally: pick a patient, open the visit, add a
// diagnosis, save, close; pick the patient again and find the saved visit reopened.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QKeyEvent>


#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/login/connlist.h"
#include "core/login/jelszodlg.h"
#include "core/mainwindow/mainmenu.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/register.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/visitservices.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/sheetdiagnoses.h"
#include "support/text.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace {
// Both tests recreate this database with FreshAllDatabases at their start, so neither sees the
// other's rows.
const char* const kFlowDb = "visitflow_test";

using testsupport::S;
}  // namespace

TEST(VisitFlow, LogInPickOpenAddSaveCloseReopen) {
  testsupport::FreshAllDatabases(kFlowDb);
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  // adatok is a global; it is deleted and nulled at the end of each test so that the next test
  // starts without one.
  if (!adatok) adatok = new Tadatok;
  // A single practice entry, pointing at the test server's port, for the login dialog to connect
  // through.
  connlist::WriteConnectionFile(dir.File("DBconns.dat"),
                                {{S("Minta praxis"), kFlowDb, "127.0.0.1", QString::number(testsupport::Server().port), {}, {}}});
  {
    // The demo practice's password.
    TJelszoDlg login;
    ASSERT_TRUE(login.FormShow());
    testsupport::Child<QLineEdit>(login, "Edit1")->setText("demo");
    login.BitBtn1Click();
    // On a refused login, the scripted message texts are printed to show why.
    ASSERT_EQ(login.Outcome(), TJelszoDlg::TOutcome::Accepted) << script.Texts().join("|").toStdString();
  }
  EXPECT_EQ(merkunit::CurrentDoctorStamp, "12345");
  // Login messages are dropped here, so the check on the script's texts at the end sees only those
  // from the consultation loop.
  script.Clear();
  QSqlDatabase db = testsupport::Connect("visitflow_admin", kFlowDb);
  const int patient = int(platform::sql::RowWriter(db, "beteg")
                              .Set("NEV", S("Kovács Anna")).Set("SZULDATUM", QDate(1975, 3, 14))
                              .Set("TAJ", "123456788").Set("karton", 1001).Insert());
  // A second patient, so that RowOfPatient has to find the first one among several rows rather
  // than take the only one.
  platform::sql::RowWriter(db, "beteg").Set("NEV", S("Szabó Béla")).Set("SZULDATUM", QDate(1960, 1, 2)).Insert();
  merkunit::EditionCode = "PR";
  // The services are registered before the menu click, because the menu reaches the picker and the
  // sheet through them.
  RegisterPatientServices();
  RegisterVisitServices();

  // step drives a small state machine: 0 pick, 1 fill and save, 2 pick again, 3 check and leave, 4
  // cancel the picker, 5 done. The timer keeps firing inside the modal dialogs' own event loops.
  int step = 0;
  QString failure;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    // The dialog globals are null while no dialog exists, so each one is tested before isVisible.
    const bool pickerUp = BetegvalDlg && BetegvalDlg->isVisible();
    const bool sheetUp = RendelesDlg && RendelesDlg->isVisible();
    switch (step) {
      case 0:
      case 2:
        if (!pickerUp) return;
        // The row is chosen by the patient's id, not by its position in the list.
        BetegvalDlg->SetCurrentRow(testsupport::Child<betegvaldlg::BetegvalModel>(BetegvalDlg, "qBeteg")->RowOfPatient(patient));
        testsupport::Child<QPushButton>(BetegvalDlg, "OKBtn")->click();
        ++step;
        return;
      case 1:
        if (!sheetUp) return;
        testsupport::Child<QPlainTextEdit>(RendelesDlg, "PanaszEdit")->setPlainText(S("Torokfájás"));
        testsupport::Child<QLineEdit>(RendelesDlg, "BNOEdit")->setText("j0690");
        {
          // Return in the BNO field is what adds the diagnosis, so the count is checked right
          // after it.
          QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(testsupport::Child<QLineEdit>(RendelesDlg, "BNOEdit"), &enter);
        }
        // A failure is kept as text and checked after the loop ends, since the lambda runs inside
        // modal loops.
        if (testsupport::SheetDiagnoses(RendelesDlg)->Count() != 1) failure = "the diagnosis was not added";
        // step moves on before the click, so that ticks during the save wait for the picker
        // instead of re-entering this case.
        ++step;
        testsupport::Child<QPushButton>(RendelesDlg, "RogzitBtn")->click();
        return;
      case 3:
        if (!sheetUp) return;
        if (!openvisit::Current().rowExisted) failure = "the saved row was not reopened";
        // The code was typed as "j0690" and is expected back upper-cased.
        if (const auto* shown = testsupport::SheetDiagnoses(RendelesDlg); shown->Count() != 1 || shown->Rows()[0].Bno != "J0690")
          failure = "the diagnosis was not shown again";
        if (testsupport::Child<QPlainTextEdit>(RendelesDlg, "PanaszEdit")->toPlainText() != S("Torokfájás"))
          failure = "the complaint was not shown again";
        ++step;
        // The answer is queued before the click, because the click asks whether to leave without
        // saving.
        script.Yes();  // "Rögzítés nélkül kilép?"
        testsupport::Child<QPushButton>(RendelesDlg, "MegsemBtn")->click();
        return;
      case 4:
        if (!pickerUp) return;
        ++step;
        testsupport::Child<QPushButton>(BetegvalDlg, "MegsemBtn")->click();
        return;
      default:
        return;
    }
  });
  // Started before RendelesMenuClick, which blocks until the picker is cancelled at step 4.
  driver.start(5);
  QMainWindow window;
  TMainMenu menu(&window);
  menu.RendelesMenuClick();
  driver.stop();

  EXPECT_EQ(step, 5);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(RendelesDlg, nullptr);
  // Reopening at step 3 must not have added a second row for the patient.
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM rendel WHERE betegid=?", {patient}).toInt(), 1);
  EXPECT_EQ(Scalar(db, "SELECT naploszam FROM rendel WHERE betegid=?", {patient}).toString(),
            merkunit::JournalNumber(1, QDate::currentDate()));
  EXPECT_EQ(Scalar(db, "SELECT bno FROM bno_has_rendel").toString(), "J0690");
  EXPECT_EQ(script.Texts(), QStringList({S("Rögzítés nélkül kilép?")}));
  // Global registrations are cleared so that later tests start with none.
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
  delete adatok;
  adatok = nullptr;
}

// The calendar opened from the picker picks a patient with a picker of its own ("Beteg
// előjegyzés"); back in the first picker, Esc ends the loop there and then.
TEST(VisitFlow, APickerOpenedFromThePickersCalendarLeavesTheFirstAsItWas) {
  testsupport::FreshAllDatabases(kFlowDb);
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  testsupport::PointDataModuleAtTestServer(kFlowDb);
  QSqlDatabase db = testsupport::Connect("visitflow_admin", kFlowDb);
  const int patient = int(platform::sql::RowWriter(db, "beteg")
                              .Set("NEV", S("Kovács Anna")).Set("SZULDATUM", QDate(1975, 3, 14))
                              .Set("TAJ", "123456788").Set("karton", 1001).Insert());
  merkunit::EditionCode = "PR";
  RegisterPatientServices();
  // The calendar's "Beteg előjegyzés" as the calendar runs it.
  services::Register(servicekeys::menu::NaptarMenu, [] { services::ShowBetegvalDlg(merkunit::paPickOnly); });

  int pickers = 0;
  // A QPointer turns null when its dialog is destroyed, so a later picker is never taken for one
  // already counted.
  QPointer<TBetegvalDlg> seen;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    // Each picker is handled once, on the first tick after it becomes visible.
    if (!BetegvalDlg || !BetegvalDlg->isVisible() || BetegvalDlg == seen) return;
    seen = BetegvalDlg;
    ++pickers;
    if (pickers == 1) {
      TBetegvalDlg* first = BetegvalDlg;
      // The click is queued outside the tick because NaptarBtn blocks until the calendar closes,
      // while the driver keeps ticking inside it and handles the second picker.
      QTimer::singleShot(0, first, [first] {
        testsupport::Child<QPushButton>(first, "NaptarBtn")->click();  // returns when the calendar is done
        QCoreApplication::postEvent(first, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      });
    } else if (pickers == 2) {
      BetegvalDlg->SetCurrentRow(testsupport::Child<betegvaldlg::BetegvalModel>(BetegvalDlg, "qBeteg")->RowOfPatient(patient));
      testsupport::Child<QPushButton>(BetegvalDlg, "OKBtn")->click();
    } else {
      // A third picker is cancelled so the loop cannot hang; the count check below then fails.
      testsupport::Child<QPushButton>(BetegvalDlg, "MegsemBtn")->click();  // one too many
    }
  });
  driver.start(5);
  QMainWindow window;
  TMainMenu menu(&window);
  menu.RendelesMenuClick();
  driver.stop();

  EXPECT_EQ(pickers, 2);  // the first and the calendar's; Esc in the first opens no further one
  EXPECT_EQ(BetegvalDlg, nullptr);
  // The calendar's picker is the one that chose the patient, so it is now current.
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, patient);
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
  delete adatok;
  adatok = nullptr;
}
