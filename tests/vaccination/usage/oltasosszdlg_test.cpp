// The vaccine usage: mandatory vaccinations with a doctor's stamp, per product and batch,
// without BCG, within the period; and its printout.
#include <gtest/gtest.h>

#include <QDateEdit>

#include "core/adatok.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "vaccination/usage/oltasosszdlg.h"
#include "vaccination/usage/vaccineusage.h"
#include "vaccination/vaccfixture.h"

namespace oltasosszttest {

using testsupport::S;

// Uses the shared vaccination fixture, with one helper that writes raw dose rows for patient 1.
class VaccineUsage : public vacctest::VaccinationFixture {
 protected:
  // The stamp is a QVariant so that a null QVariant can write a NULL oltoorvos as well as an empty
  // string; mandatory is stored as 1 or 0 in kotelezo.
  static void Dose(bool mandatory, const QDate& day, const char* product, const char* batch, const QVariant& stamp) {
    platform::sql::Run(Adat(),
                       QStringLiteral("INSERT INTO oltasok (betegID, kotelezo, datum, oltoanyag, gyariszam, oltoorvos) "
                                      "VALUES (1, ?, ?, ?, ?, ?)"),
                       {mandatory ? 1 : 0, day, S(product), S(batch), stamp});
  }
};

TEST_F(VaccineUsage, CountsMandatoryStampedDosesPerProductAndBatchWithoutBcg) {
  const QDate day(2026, 5, 4);
  Dose(true, day, "Infanrix", "I7", "12345");
  Dose(true, day.addDays(3), "Infanrix", "I7", "23456");
  Dose(true, day, "Infanrix", "I8", "12345");
  Dose(true, day, "BCG", "B1", "12345");          // never counted
  Dose(true, day, "MMR", "M1", QVariant());       // no vaccinating doctor
  Dose(true, day, "MMR", "M1", "");               // an empty stamp
  Dose(true, day, "MMR", "M1", "09");             // sorts before "10"
  Dose(false, day, "Vaxigrip", "V1", "12345");    // optional
  Dose(true, day.addDays(-1), "MMR", "M1", "12345");  // before the period
  testsupport::MessageScript messages;
  testsupport::ReportCapture capture;
  // Printer index 0 is set so the list printout has a fixed printer.
  merkunit::ListPrinterIndex = 0;
  TOltasosszDlg d;
  d.FormShow();
  // The start date opens 30 days before today.
  EXPECT_EQ(testsupport::Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate::currentDate().addDays(-30));
  testsupport::Child<QDateEdit>(d, "DateTimePicker1")->setDate(day);
  // The period end is inclusive: the I7 dose three days later is counted, so I7 totals 2.
  testsupport::Child<QDateEdit>(d, "DateTimePicker2")->setDate(day.addDays(3));
  d.OsszesitBtnClick();
  auto* grid = testsupport::Child<platform::ui::DataGrid>(d, "SMDBGrid1");
  QStringList rows;
  for (int r = 0; r < grid->Model()->RowCount(); ++r)
    rows << grid->Model()->Value(r, "oltoanyag").toString() + u'|' + grid->Model()->Value(r, "gyariszam").toString() +
                u'|' + grid->Model()->Value(r, "ossz").toString();
  // Only the stamped mandatory Infanrix doses remain, grouped per product and batch and ordered by
  // batch.
  EXPECT_EQ(rows, QStringList({"Infanrix|I7|2", "Infanrix|I8|1"}));
  ASSERT_TRUE(d.ListaPrintClick());
  QStringList texts;
  for (const auto& item : capture.LastJob().report.pages.at(0).items) texts << item.text;
  // The printout shows the period as both dates with " - " between them.
  EXPECT_TRUE(texts.contains("2026.05.04 - 2026.05.07")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(S("Oltóanyag felhasználás")));
}

}  // namespace oltasosszttest
