// The percentile chart window: the preselected sex, the picture of each chart and sex, and a
// missing picture reported without losing the one on show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QTimer>

#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/percentiles/chartpictures.h"
#include "patients/percentiles/percentileservices.h"
#include "patients/percentiles/tablazatdlg.h"
#include "support/child.h"
#include "support/messagescript.h"

namespace tablazattest {

// Indices run from -1 up to the last entry of ChartNames(), and each is loaded for sex 1 and 2, so
// a chart added without both pictures fails here.
TEST(ChartPictures, EveryChartAndSexHasItsPicture) {
  for (int chart = -1; chart < chartpictures::ChartNames().size(); ++chart)
    for (int sex : {1, 2}) {
      const QString name = chartpictures::PictureName(chart, sex);
      EXPECT_FALSE(chartpictures::LoadPicture(name).isNull()) << name.toStdString();
    }
  EXPECT_EQ(chartpictures::PictureName(0, 1), "suly_0_2_fiu");
  EXPECT_EQ(chartpictures::PictureName(3, 2), "magassag_2_18_lany");
  EXPECT_EQ(chartpictures::PictureName(8, 0), "RR_lany");  // any other value is a girl
  EXPECT_EQ(chartpictures::PictureName(11, 1), "eges");
  EXPECT_EQ(chartpictures::PictureName(12, 2), "PEF");
  EXPECT_EQ(chartpictures::PictureName(-1, 1), "ures");
  // The same unknown name is passed to Showkep below to raise the missing-picture message.
  EXPECT_TRUE(chartpictures::LoadPicture("nincs_ilyen").isNull());
}

// The form's chart items ("TablazatGroup") or sex items ("NemGroup").
QButtonGroup* Group(const QObject* form, const char* name) { return testsupport::Child<QButtonGroup>(form, name); }

TEST(TablazatDlg, OpensWithTheSexGivenAndSwitchesPictures) {
  testsupport::MessageScript messages;
  // The constructor takes the sex as 1 or 2, while the sex buttons are numbered from 0, so sex 2
  // checks button id 1. No chart is checked yet, so nothing is shown.
  TTablazatDlg d(2);
  d.FormShow();
  EXPECT_EQ(Group(&d, "NemGroup")->checkedId(), 1);
  EXPECT_EQ(Group(&d, "TablazatGroup")->checkedId(), -1);
  EXPECT_TRUE(d.ShownPicture().isEmpty());
  Group(&d, "TablazatGroup")->button(1)->click();
  EXPECT_EQ(d.ShownPicture(), "suly_2_18_lany");
  EXPECT_FALSE(testsupport::Child<QLabel>(d, "Image1")->pixmap().isNull());
  // Button 0 is sex 1, and the chart on show is reloaded in its _fiu variant.
  Group(&d, "NemGroup")->button(0)->click();
  EXPECT_EQ(d.Sex(), 1);
  EXPECT_EQ(d.ShownPicture(), "suly_2_18_fiu");
  Group(&d, "TablazatGroup")->button(11)->click();
  EXPECT_EQ(d.ShownPicture(), "eges");
  // Chart 11 has one picture for both sexes, so the name does not change.
  Group(&d, "NemGroup")->button(1)->click();
  EXPECT_EQ(d.ShownPicture(), "eges");
  // A missing picture raises the error box, and ShownPicture still names the chart shown before.
  d.Showkep("nincs_ilyen");
  EXPECT_EQ(messages.Last().text, QString::fromUtf8(chartpictures::kPictureMissing));
  EXPECT_EQ(messages.Last().caption, "Figyelem!");
  EXPECT_EQ(messages.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(d.ShownPicture(), "eges");
  TTablazatDlg fromMenu(1);
  fromMenu.FormShow();
  EXPECT_EQ(Group(&fromMenu, "NemGroup")->checkedId(), 0);
}

// The chart items are made after the form's own widgets; the window still opens on the first.
TEST(TablazatDlg, OpensWithTheKeyboardOnTheFirstChart) {
  TTablazatDlg d(1);
  d.FormShow();
  d.show();
  // Processing the queued show events lets the window settle its focus before it is read.
  QApplication::processEvents();
  EXPECT_EQ(d.focusWidget(), Group(&d, "TablazatGroup")->button(0));
}

TEST(TablazatDlg, TheMenuOpensTheBoysChartsAndTheSheetThePatientsSex) {
  RegisterPercentileServices();
  int seenSex = 0;
  // Fires inside the modal loop that services::Run enters. It records the preselected sex as
  // button id plus one (-1 when no dialog is open) and accepts the dialog so Run returns.
  QTimer::singleShot(0, [&] {
    seenSex = TablazatDlg ? Group(TablazatDlg, "NemGroup")->checkedId() + 1 : -1;
    if (TablazatDlg) TablazatDlg->accept();
  });
  currentpatient::Set({.CurrentPatientSex = 2});
  EXPECT_TRUE(services::Run(servicekeys::action::kPercentileCharts));
  EXPECT_EQ(seenSex, 2);
  QTimer::singleShot(0, [&] {
    seenSex = TablazatDlg ? Group(TablazatDlg, "NemGroup")->checkedId() + 1 : -1;
    if (TablazatDlg) TablazatDlg->accept();
  });
  // The menu entry opens on sex 1 whatever the patient's sex.
  EXPECT_TRUE(services::Run(servicekeys::menu::TablazatMenu));
  EXPECT_EQ(seenSex, 1);
  // Clearing the handlers keeps these registrations out of later tests.
  services::Handlers().clear();
}

}  // namespace tablazattest
