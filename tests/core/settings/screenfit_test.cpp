// Both settings dialogs fit a 1280 x 1024 screen with every caption whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/settings/alapbealldlg.h"
#include "core/settings/beallitprintdlg.h"
#include "support/datamodule.h"
#include "support/database.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/screenfit.h"

namespace {

// Scales the dialog into the given rectangle, shows it and runs pending events so the layouts
// settle before anything is measured. CheckFitsScreen returns one line per problem, so an empty
// list means the dialog fits with every caption whole. The window title names the failing dialog
// in the test output.
void ExpectFits(QDialog& dlg) {
  const QRect screen(0, 0, 1280, 1024);
  merkunit::ScaleFormToRect(&dlg, -1, -1, screen);
  dlg.show();
  QApplication::processEvents();
  EXPECT_EQ(testsupport::CheckFitsScreen(&dlg, screen.size()), QStringList()) << dlg.windowTitle().toStdString();
  dlg.hide();
}

TEST(SettingsDialogs, FitTheScreenWithWholeCaptions) {
  testsupport::FreshAllDatabases("settings_fit");
  testsupport::PointDataModuleAtTestServer("settings_fit");
  testsupport::TempProgramDir dir;
  testsupport::ReportCapture capture({"Hosszú nevű hálózati nyomtató a folyosón", "Recept"}, "Recept");

  // ReadSettings fills each dialog from the stored settings before it is measured, so the captions
  // under test hold the values they would show.
  TAlapbeallDlg basic;
  basic.ReadSettings();
  ExpectFits(basic);
  TBeallitPrintDlg print;
  print.ReadSettings();
  ExpectFits(print);
}

}  // namespace
