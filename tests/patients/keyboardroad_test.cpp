// The main road by keys alone, offscreen: the login takes the password and Enter, the picker
// finds the patient by typing and opens the visit sheet on Enter, the sheet takes the complaint,
// the BNO book is reached and searched by keys, Tab reaches "Rögzít" and the visit is saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/login/connlist.h"
#include "core/login/jelszodlg.h"
#include "core/mainwindow/mainmenu.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "patients/picker/betegvaldlg.h"
#include "patients/register.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/visitservices.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/sheetdiagnoses.h"
#include "support/text.h"

using platform::sql::Scalar;
using testsupport::S;

namespace {

const char* const kRoadDb = "keyboardroad_test";

QWidget* Focus() { return QApplication::focusWidget(); }

// A key to whatever has the keyboard, after the driver's turn: a key that opens a modal dialog
// runs its loop outside the driver.
void Later(std::function<void()> keys) { QTimer::singleShot(0, std::move(keys)); }

// Tab until the widget has the keyboard; false when it is not reached within one round.
bool TabTo(QWidget* target, int limit = 80) {
  for (int i = 0; i < limit && Focus() != target; ++i) QTest::keyClick(Focus(), Qt::Key_Tab);
  return Focus() == target;
}

}  // namespace

TEST(KeyboardRoad, LoginPickerSheetBookAndSaveByKeys) {
  testsupport::FreshAllDatabases(kRoadDb);
  testsupport::TempProgramDir dir;
  testsupport::MessageScript script;
  if (!adatok) adatok = new Tadatok;
  connlist::WriteConnectionFile(dir.File("DBconns.dat"), {{S("Minta praxis"), kRoadDb, "127.0.0.1",
                                                           QString::number(testsupport::Server().port), {}, {}}});
  QSqlDatabase db = testsupport::Connect("keyboardroad_admin", kRoadDb);
  const int patient = int(platform::sql::RowWriter(db, "beteg")
                              .Set("NEV", S("Vadász Vilma")).Set("SZULDATUM", QDate(1975, 3, 14))
                              .Set("TAJ", "123456788").Set("karton", 1001).Insert());
  platform::sql::RowWriter(db, "beteg").Set("NEV", S("Szabó Béla")).Set("SZULDATUM", QDate(1960, 1, 2)).Insert();
  merkunit::EditionCode = "PR";
  RegisterPatientServices();
  RegisterVisitServices();

  enum Step { Login, Picker, Sheet, Book, Save, PickerAgain, Done };
  int step = Login;
  QStringList failures;
  QString blocked;  // where the keyboard could not go on
  auto fail = [&](const QString& what) { failures << what; };
  auto giveUp = [&](const QString& where) {
    // Leaves by Escape (the sheet asks whether to leave unsaved), then the picker's Escape ends the loop.
    blocked = where;
    script.Yes();
    step = PickerAgain;
    Later([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  };
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Keys go to the active window only: wait until the dialog has the keyboard.
    // A window manager gives the keyboard back to the sheet when the book closes; offscreen
    // there is none.
    if (modal && !modal->isActiveWindow()) modal->activateWindow();
    if (!modal || !modal->isActiveWindow() || !Focus()) return;
    switch (step) {
      case Login:
        if (!JelszoDlg || modal != JelszoDlg) return;
        if (Focus() != testsupport::Child<QLineEdit>(JelszoDlg, "Edit1")) fail("the login does not start in the password field");
        step = Picker;
        Later([] {
          QTest::keyClicks(Focus(), "demo");
          QTest::keyClick(Focus(), Qt::Key_Return);
        });
        return;
      case Picker:
        if (!BetegvalDlg || modal != BetegvalDlg || !BetegvalDlg->isVisible()) return;
        if (Focus() != testsupport::Child<QTableView>(BetegvalDlg, "BetegGrid")) fail("the picker does not start in its list");
        step = Sheet;
        Later([&] {
          QTest::keyClicks(Focus(), "Vad");
          const auto* list = testsupport::Child<betegvaldlg::BetegvalModel>(BetegvalDlg, "qBeteg");
          if (list->Row(BetegvalDlg->CurrentRow()).betegId != patient) fail("typing did not find the patient");
          QTest::keyClick(Focus(), Qt::Key_Return);
        });
        return;
      case Sheet:
        if (!RendelesDlg || modal != RendelesDlg || !RendelesDlg->isVisible()) return;
        if (!TabTo(testsupport::Child<QPlainTextEdit>(RendelesDlg, "PanaszEdit"))) return giveUp("the complaint field");
        QTest::keyClicks(Focus(), "Torokfajas");
        if (!TabTo(testsupport::Child<QPushButton>(RendelesDlg, "BNOKonyvBtn"))) return giveUp(S("\"BNO könyv\""));
        step = Book;
        Later([] { QTest::keyClick(Focus(), Qt::Key_Space); });
        return;
      case Book:
        if (!frmBNO || modal != frmBNO) return;
        if (Focus() != testsupport::Child<QTableView>(*frmBNO, "DBGrid1") ||
            frmBNO->FocusedColumn() != bnosearch::Column::Name)
          fail("the book does not start in its grid's name column");
        step = Save;
        Later([] {
          QTest::keyClicks(Focus(), "heveny fels");
          QTest::keyClick(Focus(), Qt::Key_Return);
        });
        return;
      case Save:
        if (!RendelesDlg || modal != RendelesDlg) return;
        if (testsupport::SheetDiagnoses(RendelesDlg)->Count() != 1) fail("the diagnosis from the book was not added");
        if (!TabTo(testsupport::Child<QPushButton>(RendelesDlg, "RogzitBtn"))) return giveUp(S("\"Rögzít\""));
        step = PickerAgain;
        Later([] { QTest::keyClick(Focus(), Qt::Key_Space); });
        return;
      case PickerAgain:
        if (!BetegvalDlg || modal != BetegvalDlg || !BetegvalDlg->isVisible()) return;
        step = Done;
        Later([] { QTest::keyClick(Focus(), Qt::Key_Escape); });
        return;
      default:
        return;
    }
  });
  driver.start(5);
  const bool loggedIn = ShowJelszoDlg();
  QMainWindow window;
  TMainMenu menu(&window);
  if (loggedIn) menu.RendelesMenuClick();
  driver.stop();
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;

  EXPECT_TRUE(loggedIn) << script.Texts().join('|').toStdString();
  EXPECT_EQ(step, Done);
  EXPECT_EQ(failures, QStringList());
  EXPECT_TRUE(blocked.isEmpty()) << "Tab does not reach " << blocked.toStdString() << " on the visit sheet";
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM rendel WHERE betegid=?", {patient}).toInt(), 1);
  EXPECT_EQ(Scalar(db, "SELECT bno FROM bno_has_rendel").toString(), "J0690");
  EXPECT_EQ(Scalar(db, "SELECT panasz FROM rendel WHERE betegid=?", {patient}).toString(), "Torokfajas");
  delete adatok;
  adatok = nullptr;
}
