// Everyone under care: the counts per group over every open programme, the group and the BNO
// filters (the BNO text reaching the query as a value), and the printout of the listed rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "carefixture.h"
#include "sickpay/care/gondlistdlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace caretest {
namespace {

using testsupport::Child;

// Four patients with seven programmes. Six are open, and Bea's single programme is ended.
class GondlistTest : public CareFixture {
 protected:
  void SetUp() override {
    CareFixture::SetUp();
    // Patients and programmes are added against the order of the names, so only the order by
    // name lists them as expected.
    const int ors = AddPatient(S("Őri Ödön"), QDate(1944, 5, 6));
    const int cecil = AddPatient(S("Cecil Csaba"), QDate(2015, 3, 4));
    const int bea = AddPatient(S("Bea Boglárka"), QDate(1990, 7, 8));
    const int abel = AddPatient(S("Ábel Árpád"), QDate(1950, 1, 2));
    // Őri's codes "000" and "09X" are both shown as "egyéb", but only "000" is counted under
    // Egyéb.
    AddProgramme({.betegID = ors, .bno = "I10H0", .gondkod = "000", .kezdete = QDate(2019, 4, 4)});
    AddProgramme({.betegID = ors, .bno = "F3290", .gondkod = "09X", .kezdete = QDate(2018, 1, 1)});
    AddProgramme({.betegID = cecil, .bno = "I48H0", .gondkod = "02A", .kezdete = QDate(2023, 9, 1)});
    AddProgramme({.betegID = cecil, .bno = "E6690", .gondkod = "01A", .kezdete = QDate(2023, 9, 1)});
    AddProgramme({.betegID = abel, .bno = "I2510", .gondkod = "02B", .kezdete = QDate(2021, 1, 5)});
    AddProgramme({.betegID = abel, .bno = "I10H0", .gondkod = "01B", .kezdete = QDate(2020, 2, 3)});
    AddProgramme({.betegID = bea,
                  .bno = "J4590",
                  .gondkod = "04B",
                  .kezdete = QDate(2022, 6, 6),
                  .vege = QDate(2024, 1, 1)});  // ended: listed nowhere
  }
  // Finds the dialog's grid by object name and returns its rows as shown.
  QStringList Listed(const TGondlistDlg& form) {
    return GridTexts(Child<platform::ui::DataGrid>(form, "GondlistGrid"));
  }
  // Collects the message boxes. Each test expects none, except where it says otherwise.
  testsupport::MessageScript script_;
};

TEST_F(GondlistTest, EveryOpenProgrammeIsListedByNameAndCountedByGroup) {
  TGondlistDlg form;
  form.FormShow();
  // Patients come in name order, and within a patient the later start comes first, e.g. Ábel's
  // 2021 row before his 2020 one.
  EXPECT_EQ(Listed(form), QStringList({S("Ábel Árpád|1950.01.02|2021.01.05|I2510|Szív-érrendszeri"),
                                       S("Ábel Árpád|1950.01.02|2020.02.03|I10H0|Felnőtt hypertonia"),
                                       S("Cecil Csaba|2015.03.04|2023.09.01|I48H0|Szív-érrendszeri"),
                                       S("Cecil Csaba|2015.03.04|2023.09.01|E6690|Obesitas, hypertonia"),
                                       S("Őri Ödön|1944.05.06|2019.04.04|I10H0|egyéb"),
                                       S("Őri Ödön|1944.05.06|2018.01.01|F3290|egyéb")}));
  // Six is every open row. Bea's ended programme is not counted, and Őri's "09X" row adds nothing
  // to Egyéb.
  EXPECT_EQ(Child<QLabel>(form, "OsszesenLabel")->text(), S("Összesen: 6"));
  const std::pair<const char*, const char*> labels[] = {
      {"ObesitasLabel", "Obesitas, hypertonia:   1"}, {"FelnottHypertoniaLabel", "Felnőtt hypertonia:   1"},
      {"SzivLabel", "Szív-érrendszeri:   2"},         {"DiabetesLabel", "Diabetes mellitus:   0"},
      {"AsthmaLabel", "Asthma, allergia:   0"},       {"EgyebLabel", "Egyéb:   1"},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(Child<QLabel>(form, name)->text(), S(text)) << name;
  // The group filter starts on "mind", so nothing is filtered out.
  EXPECT_EQ(Child<QComboBox>(form, "OkaCombo")->currentText(), "mind");
  EXPECT_TRUE(script_.Messages().empty());
}

// The combo items are worded differently from the group names: "Obezitás és hypertonia" selects
// the 01A row.
TEST_F(GondlistTest, GroupAndBnoFiltersEachNarrowTheListAlone) {
  TGondlistDlg form;
  form.FormShow();
  auto* oka = Child<QComboBox>(form, "OkaCombo");
  auto* bno = Child<QLineEdit>(form, "Bnomezo");
  auto names = [&] {
    QStringList n;
    for (const QString& row : Listed(form)) n << row.section(u'|', 0, 0) + u' ' + row.section(u'|', 3, 3);
    return n;
  };
  const struct {
    const char* item;
    QStringList expected;
  } groups[] = {
      {"Szív-érrendszeri betegség", {S("Ábel Árpád I2510"), S("Cecil Csaba I48H0")}},
      {"Felnőtt hypertonia", {S("Ábel Árpád I10H0")}},
      {"Obezitás és hypertonia", {S("Cecil Csaba E6690")}},
      {"Egyéb", {S("Őri Ödön I10H0")}},
      {"Asthma, allergia", {}},
  };
  for (const auto& g : groups) {
    // "I1" is set before each group change to show that choosing a group clears the BNO text and
    // ignores it.
    bno->setText("I1");
    oka->setCurrentText(S(g.item));
    form.OkaComboChange();
    EXPECT_EQ(names(), g.expected) << g.item;
    EXPECT_TRUE(bno->text().isEmpty());
  }
  // The BNO filter ignores the group and lists the codes that start with the text.
  bno->setText("i10");
  Child<QPushButton>(form, "BnoSzukitBtn")->click();
  EXPECT_EQ(names(), QStringList({S("Ábel Árpád I10H0"), S("Őri Ödön I10H0")}));
  EXPECT_EQ(oka->currentText(), "mind");
  // The text is a value of the query, its wildcards and quotes taken literally.
  for (const char* text : {"%", "_1", "' OR 'x'='x"}) {
    bno->setText(text);
    Child<QPushButton>(form, "BnoSzukitBtn")->click();
    EXPECT_TRUE(Listed(form).isEmpty()) << text;
  }
  // The counts stay those of every programme.
  EXPECT_EQ(Child<QLabel>(form, "OsszesenLabel")->text(), S("Összesen: 6"));
  EXPECT_TRUE(script_.Messages().empty());
}

TEST_F(GondlistTest, ThePrintoutCarriesTheRowsAsFiltered) {
  testsupport::ReportCapture capture;
  TGondlistDlg form;
  form.FormShow();
  auto* oka = Child<QComboBox>(form, "OkaCombo");
  oka->setCurrentText(S("Szív-érrendszeri betegség"));
  form.OkaComboChange();
  Child<QPushButton>(form, "PrintBt")->click();
  // Without Ctrl, printing sends exactly one job and shows no printer dialog.
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.DialogsShown(), 0);
  const platform::report::PreparedReport& report = capture.LastJob().report;
  ASSERT_EQ(report.pages.size(), 1u);
  const QStringList texts = report.Texts(0);
  // Page texts in order: the title and today's date at 0 and 1, five headers at 2 to 6, then five
  // cells per row from 7. The two filtered rows give 10 texts.
  EXPECT_EQ(texts.mid(0, 2), QStringList({"Gondozottak", merkunit::FormatDateHu(QDate::currentDate())}));
  EXPECT_EQ(texts.mid(2, 5), QStringList({S("Név"), S("Szül.dátum"), S("Gond.vétel"), "BNO", "Gond. csoport"}));
  EXPECT_EQ(texts.mid(7, 10),
            QStringList({S("Ábel Árpád"), "1950.01.02", "2021.01.05", "I2510", S("Szív-érrendszeri"), S("Cecil Csaba"),
                         "2015.03.04", "2023.09.01", "I48H0", S("Szív-érrendszeri")}));
  // Őri has no cardiac row, so his name is not on the filtered printout.
  EXPECT_EQ(report.FindText(S("Őri Ödön")), nullptr);

  // Holding Ctrl shows the printer dialog first.
  script_.SetCtrlHeld(true);
  Child<QPushButton>(form, "PrintBt")->click();
  // Only the second click shows the dialog, and it still adds a job, which makes two.
  EXPECT_EQ(capture.DialogsShown(), 1);
  EXPECT_EQ(capture.Jobs().size(), 2u);
}

}  // namespace
}  // namespace caretest
