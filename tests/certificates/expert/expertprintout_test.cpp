// The referral's printout: from the open form after saving, and previewed from a stored
// referral in the earlier-referrals window.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include "certificates/expert/expertfixture.h"
#include "certificates/expert/frmkorabbiorszi.h"
#include "certificates/expert/frmooszi.h"
#include "core/controls/maskeddatum.h"
#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace experttest {
namespace {

using platform::report::PreparedReport;
using testsupport::Child;

// Reads captured reports: object texts by page, and the ticked check boxes in page order.
class ExpertPrintout : public ExpertFixture {
 protected:
  // The text of the object of that name on its page (1 to 4).
  static QString Text(const PreparedReport& r, int page, const char* name) {
    // Pages are counted from 1 here and from 0 in FindName. A missing object fails the test with
    // its name, but an empty string is returned so the remaining checks still run.
    const platform::report::Item* item = r.FindName(page - 1, QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    return item ? item->text : QString();
  }
  // The names of the ticked check boxes, page by page.
  static QStringList Ticked(const PreparedReport& r) {
    // Walks every page and keeps only check-box items whose checked flag is set, so the list shows
    // both which boxes and in what order they were printed.
    QStringList names;
    for (int page = 0; page < static_cast<int>(r.pages.size()); ++page)
      for (const platform::report::Item* item : r.Items(page))
        if (item->kind == platform::report::ItemKind::CheckBox && item->checked) names << item->name;
    return names;
  }
  testsupport::MessageScript messages_;
  testsupport::ReportCapture printed_;
};

// The patient is sex "1", so the birth name lands in the previous-name cell and the maiden-name
// cell stays empty. The sick-pay case started 40 days ago and lasted 12 days.
TEST_F(ExpertPrintout, FromTheFormEveryValueAndBoxAsTypedWithEmptyDatesEmpty) {
  const int patient = AddPatient(QStringLiteral("1"));
  AddSickPay(patient, 40, 12, "E1190");
  TfrmOOSZI f;
  f.FormShow();
  Child<QLineEdit>(f, "edAlapbeteg")->setText(S("Lumbágó"));
  Child<QLineEdit>(f, "edKdg1")->setText(S("Műtét"));
  Child<TMaskedDatum>(f, "edTpjlejar")->SetText("2026.09.30");
  Child<QButtonGroup>(f, "raOrehab")->button(0)->click();
  Child<QButtonGroup>(f, "raVizsghely")->button(1)->click();
  Child<QCheckBox>(f, "chkLatasi")->setChecked(true);
  Child<QCheckBox>(f, "chkOltoz")->setChecked(true);
  ASSERT_TRUE(f.PrintBtClick());
  ASSERT_EQ(printed_.Jobs().size(), 1u);
  const PreparedReport& r = printed_.LastJob().report;
  // The referral always prints as four pages here.
  ASSERT_EQ(r.pages.size(), 4u);
  EXPECT_EQ(r.name, "frxOOSZI");

  EXPECT_EQ(Text(r, 1, "lblBetegneve"), S("Szabó Erzsébet"));
  EXPECT_EQ(Text(r, 1, "edElozoneve"), S("Kiss Erzsébet"));
  EXPECT_EQ(Text(r, 1, "edLeanykori"), "");
  EXPECT_EQ(Text(r, 1, "lblSzulido"), "1968.11.03");
  // The TAJ 123456788 prints in three groups of three.
  EXPECT_EQ(Text(r, 1, "lblTaj"), "123 456 788");
  EXPECT_EQ(Text(r, 1, "edAlapbeteg"), S("Lumbágó"));
  // Section II.4 left empty prints empty cells, not the blank mask.
  for (const char* cell : {"edKtol1", "edKig1", "edKtol4", "edKig4"}) EXPECT_EQ(Text(r, 1, cell), "") << cell;
  EXPECT_EQ(Text(r, 1, "edKdg1"), S("Műtét"));
  // Dates come from the server's CURDATE through DaysAgo: the start is 40 days ago and the end is
  // 40 − 12 = 28 days ago.
  EXPECT_EQ(Text(r, 3, "edkerktol1"), merkunit::FormatDateHu(DaysAgo(40)));
  EXPECT_EQ(Text(r, 3, "edkerkig1"), merkunit::FormatDateHu(DaysAgo(28)));
  EXPECT_EQ(Text(r, 3, "edkerkBno1"), "E1190");
  // Only one sick-pay case exists, so the second line stays empty.
  EXPECT_EQ(Text(r, 3, "edkerktol2"), "");
  EXPECT_EQ(Text(r, 3, "edTpjlejar"), "2026.09.30");
  EXPECT_EQ(Text(r, 3, "labelO"), S("az orvosszakértői szerv telephelyén indokolt"));
  EXPECT_EQ(Text(r, 4, "lblKiOrvosNeve"), S("Dr. Példa Péter"));
  EXPECT_EQ(Text(r, 4, "lblMtel"), "72/123-456");
  EXPECT_EQ(Text(r, 4, "lblPecsetszam"), "54321");
  EXPECT_EQ(Text(r, 4, "telepules"), "");
  // The signing date is the client's today in yyyy.MM.dd form.
  EXPECT_EQ(Text(r, 4, "Date"), QDate::currentDate().toString("yyyy.MM.dd"));
  // "Nem" for the two untouched yes/no lines, no reason chosen: neither box of III.4.
  EXPECT_EQ(Ticked(r), QStringList({"raOrehabi", "raFrehabn", "raMasrehabn", "raNyiln", "raVizsghelyOOSZI",
                                    "chkLatasi", "chkOltoz"}));
  // A fixed prompt of the form must be present in the printed text.
  ASSERT_NE(r.FindText(S("Kérjük, ismertesse a beteg/biztosított/igénylő jelenlegi részletes státuszát (kiemelve "
                         "anatómiai")),
            nullptr);
}

// The preview is built from the stored row rather than the open form, so it shows the patient's
// present TAJ and address with the row's own date and stamp. Opening a second preview must not
// carry over ticks from the first.
TEST_F(ExpertPrintout, AStoredReferralPrintsItsTextsTheCurrentTajAndItsStampAndEachPreviewTicksOnlyItsOwnBoxes) {
  const int patient = AddPatient(QStringLiteral("2"));
  Exec("INSERT INTO orszi (BetegId, Datum, Pecsetszam, Alapbetegseg, Ktol1, Kig1, Fov, Orehab, Frehab, Masrehab, Nyil, "
       "VizsgHely, Latasi) VALUES (?, '2025-06-02', '11111', 'Lumbago', '2025-01-10', NULL, 1, 1, 1, 1, 0, 0, 1)",
       {patient});
  Exec("INSERT INTO orszi (BetegId, Datum, Pecsetszam, Alapbetegseg, Fov, Orehab, Frehab, Masrehab, Nyil, VizsgHely, "
       "Latasi) VALUES (?, '2025-08-20', '22222', 'Coxarthrosis', -1, 1, 1, 1, 1, 5, 0)",
       {patient});
  // The TAJ was corrected since.
  Exec("UPDATE beteg SET TAJ=' 987654321 '");

  TfrmKorabbiORSZI k;
  k.FormShow();
  auto* grid = Child<platform::ui::DataGrid>(k, "dgKorabbi");
  // The 2025-08-20 row is newer, and it is the last row and the one chosen.
  ASSERT_EQ(grid->CurrentRow(), 1);  // the newest
  grid->SetCurrentRow(0);
  k.btnMegnezClick();
  grid->SetCurrentRow(1);
  k.btnMegnezClick();
  // Previewing only: nothing goes to a printer without the user.
  ASSERT_EQ(printed_.Previews().size(), 2u);
  EXPECT_TRUE(printed_.Jobs().empty());

  const auto& first = printed_.Previews()[0];
  // The preview offers its own print button, and printer index -1 is passed along with it.
  EXPECT_TRUE(first.request.printButton);
  EXPECT_EQ(first.request.printerIndex, -1);
  const PreparedReport& r = first.report;
  ASSERT_EQ(r.pages.size(), 4u);
  EXPECT_EQ(r.name, "frxKoOrszi");
  // The stored dates in the program's own date format, as the form prints them.
  EXPECT_EQ(Text(r, 1, "lblBetegneve"), S("Szabó Erzsébet"));
  // The corrected TAJ ' 987654321 ' is trimmed and grouped.
  EXPECT_EQ(Text(r, 1, "lblTaj"), "987 654 321");
  // Postcode and address are joined with a space.
  EXPECT_EQ(Text(r, 1, "lblLakcim"), S("9021 Győr, Baross út 4."));
  EXPECT_EQ(Text(r, 1, "lblSzulido"), "1968.11.03");
  EXPECT_EQ(Text(r, 1, "edAlapbeteg"), "Lumbago");
  EXPECT_EQ(Text(r, 1, "edKtol1"), "2025.01.10");
  EXPECT_EQ(Text(r, 1, "edKig1"), "");
  EXPECT_EQ(Text(r, 3, "labelO"), S("az OOSZI telephelyén indokolt"));
  // The stored Datum, 2025-06-02, is printed instead of today.
  EXPECT_EQ(Text(r, 4, "Date"), "2025.06.02");
  EXPECT_EQ(Text(r, 4, "lblPecsetszam"), "11111");
  EXPECT_EQ(Text(r, 4, "lblKiOrvosNeve"), S("Dr. Példa Péter"));
  // Stored values map to boxes: Orehab 1 ticks raOrehabn, Nyil 0 ticks raNyili, VizsgHely 0 ticks
  // raVizsghelyLak and Fov 1 ticks raFovKer.
  EXPECT_EQ(Ticked(r), QStringList({"raOrehabn", "raFrehabn", "raMasrehabn", "raNyili", "raVizsghelyLak", "raFovKer",
                                    "chkLatasi"}));
  // The second preview, in the same window, keeps none of the first one's ticks; an unknown
  // examination place and no reason tick nothing.
  EXPECT_EQ(Ticked(printed_.Previews()[1].report), QStringList({"raOrehabn", "raFrehabn", "raMasrehabn", "raNyiln"}));
  // The second preview carries its own stamp, 22222, not the first row's.
  EXPECT_EQ(Text(printed_.Previews()[1].report, 4, "lblPecsetszam"), "22222");
}

}  // namespace
}  // namespace experttest
