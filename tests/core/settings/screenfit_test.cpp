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

namespace {

void ExpectFits(QDialog& dlg) {
  const QRect screen(0, 0, 1280, 1024);
  merkunit::ScaleFormToRect(&dlg, -1, -1, screen);
  merkunit::CenterFormInRect(&dlg, screen);
  dlg.show();
  QApplication::processEvents();
  EXPECT_TRUE(screen.contains(dlg.frameGeometry())) << dlg.windowTitle().toStdString();
  for (QLabel* l : dlg.findChildren<QLabel*>())
    if (l->isVisible()) EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>())
    if (b->isVisible()) EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
  for (QGroupBox* g : dlg.findChildren<QGroupBox*>())
    EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 8) << g->title().toStdString();
  dlg.hide();
}

TEST(SettingsDialogs, FitTheScreenWithWholeCaptions) {
  testsupport::FreshAllDatabases("settings_fit");
  testsupport::PointDataModuleAtTestServer("settings_fit");
  testsupport::TempProgramDir dir;
  testsupport::ReportCapture capture({"Hosszú nevű hálózati nyomtató a folyosón", "Recept"}, "Recept");

  TAlapbeallDlg basic;
  basic.ReadSettings();
  ExpectFits(basic);
  TBeallitPrintDlg print;
  print.ReadSettings();
  ExpectFits(print);
}

}  // namespace
