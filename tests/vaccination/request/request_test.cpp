// The quarterly vaccine request: the default quarter, the counts per slot and month of the
// quarter (a 29 February slot day, a dose already given), the worksheet addressed by its keys
// and refused without its four rows, the per-child list and its CSV file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QLabel>

#include "core/adatok.h"
#include "platform/codepage.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "vaccination/request/olt_igeny2dlg.h"
#include "vaccination/request/olt_igenydlg.h"
#include "vaccination/request/vaccinerequest.h"
#include "vaccination/vaccfixture.h"

namespace requesttest {

using testsupport::S;

TEST(VaccineRequest, TheDefaultIsTheQuarterAfterTodays) {
  EXPECT_EQ(vaccinerequest::DefaultQuarter(QDate(2026, 11, 15)).year, 2027);
  EXPECT_EQ(vaccinerequest::DefaultQuarter(QDate(2026, 11, 15)).quarter, 1);
  EXPECT_EQ(vaccinerequest::DefaultQuarter(QDate(2026, 3, 15)).year, 2026);
  EXPECT_EQ(vaccinerequest::DefaultQuarter(QDate(2026, 3, 15)).quarter, 2);
  const auto months = vaccinerequest::Months({2028, 1});
  EXPECT_EQ(months[1].first, QDate(2028, 2, 1));
  EXPECT_EQ(months[1].last, QDate(2028, 2, 29));
  EXPECT_EQ(months[2].last, QDate(2028, 3, 31));
}

class VaccineRequestData : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    CaptureOpenedFiles();
    // Quarter 1 of 2028, a leap year.
    leap_ = Add("Szökő Napos", QDate(2027, 12, 29));    // 2 months on 29 February
    january_ = Add("Január Elek", QDate(2027, 11, 10));  // 2 months on 10 January, 3 months on 10 February
    Add("Március Mária", QDate(2026, 12, 5));            // 15 months on 5 March
    Add("Elment Emil", QDate(2027, 11, 12), 1);          // departed: never counted
    // The 3-month dose was given early: no 3-month count even though its day is in February.
    // In March fall Szökő's 3 months and Január's 4 months.
    Dose(january_, 4, QDate(2028, 1, 20));
  }
  static int Add(const char* name, const QDate& birth, int departed = 0) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set(QStringLiteral("NEV"), S(name))
        .Set(QStringLiteral("SZULDATUM"), birth)
        .Set(QStringLiteral("TAJ"), QStringLiteral("123456788"))
        .Set(QStringLiteral("Irszam"), QStringLiteral("7622"))
        .Set(QStringLiteral("CIM"), S("Pécs, Fő u. 1."))
        .Set(QStringLiteral("tavozott"), departed);
    return static_cast<int>(w.Insert());
  }
  static void Dose(int patient, int code, const QDate& day) {
    platform::sql::Run(Adat(),
                       QStringLiteral("INSERT INTO oltasok (betegID, kotelezo, eletkorkod, datum) VALUES (?, 1, ?, ?)"),
                       {patient, code, day});
  }
  static QStringList Sheet() {
    return testsupport::RowTexts(adatok->Torzs(),
                                 QStringLiteral("SELECT sorszam, HO2_I, HO2_II, HO3_II, HO4_III, HO15_III, EV6_I, "
                                                "SZUKSEGLET FROM oltigeny ORDER BY sorszam"));
  }
  int leap_ = 0, january_ = 0;
};

TEST_F(VaccineRequestData, TheQuarterIsCountedIntoTheWorksheetRowsOfEachSlotsVaccines) {
  testsupport::MessageScript messages;
  // Born before Március Mária but added after her, with a later name: 15 months on 1 March.
  Add("Zárai Zita", QDate(2026, 12, 1));
  // Values of an earlier computation are emptied first.
  platform::sql::Run(adatok->Torzs(), QStringLiteral("UPDATE oltigeny SET HO2_I=9, EV6_I=9, SZUKSEGLET=9"));
  TOlt_igenyDlg d;
  d.FormShow();
  testsupport::Child<QSpinBox>(d, "EvEdit")->setValue(2028);
  testsupport::Child<QSpinBox>(d, "NegyedevEdit")->setValue(1);
  ASSERT_TRUE(d.OsszesitBtnClick());
  // Row 1 Pentaxim (2, 3, 4, 18 months), row 2 MMR (15), row 3 Tetraxim (6 years), row 4
  // Prevenar (2, 4, 12): the 2-month children count in rows 1 and 4, row 2 keeps HO2 empty.
  EXPECT_EQ(Sheet(), QStringList({"1|1|1|0|1|<NULL>|<NULL>|4", "2|<NULL>|<NULL>|<NULL>|<NULL>|2|<NULL>|2",
                                  "3|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|0|0", "4|1|1|<NULL>|1|<NULL>|<NULL>|3"}));
  // The children behind it, by month, slot and birth date.
  QStringList list;
  for (const auto& e : d.Result().list) list << e.honap + u'|' + e.oltaskor + u'|' + e.nev;
  EXPECT_EQ(list, QStringList({S("január| 2hó|Január Elek"), S("február| 2hó|Szökő Napos"),
                               S("március| 3hó|Szökő Napos"), S("március| 4hó|Január Elek"),
                               S("március|15hó|Zárai Zita"), S("március|15hó|Március Mária")}));
}

TEST_F(VaccineRequestData, AWorksheetWithoutItsFourRowsIsRefusedAndNothingIsWritten) {
  platform::sql::Run(adatok->Torzs(), QStringLiteral("UPDATE oltigeny SET HO2_I=NULL"));
  platform::sql::Run(adatok->Torzs(), QStringLiteral("DELETE FROM oltigeny WHERE sorszam=3"));
  testsupport::MessageScript messages;
  TOlt_igenyDlg d;
  d.FormShow();
  testsupport::Child<QSpinBox>(d, "EvEdit")->setValue(2028);
  testsupport::Child<QSpinBox>(d, "NegyedevEdit")->setValue(1);
  EXPECT_FALSE(d.OsszesitBtnClick());
  EXPECT_EQ(messages.Texts(), QStringList({S(vaccinerequest::kNoWorksheet)}));
  EXPECT_EQ(testsupport::RowTexts(adatok->Torzs(), QStringLiteral("SELECT COUNT(*) FROM oltigeny WHERE HO2_I IS NOT NULL")),
            QStringList({"0"}));
  platform::sql::Run(adatok->Torzs(), QStringLiteral("INSERT INTO oltigeny (sorszam, OLTOANYAG) VALUES (3, 'Tetraxim')"));
}

TEST_F(VaccineRequestData, TheListsCsvFileHoldsOneLinePerChildAndIsOverwritten) {
  testsupport::MessageScript messages;
  const auto computed = vaccinerequest::Compute(schedule::ReadRegisteredPatients(Adat()),
                                                schedule::Doses::Read(Adat()), {2028, 1});
  const auto sheet = vaccinerequest::Fill(*vaccinerequest::ReadWorksheet(adatok->Torzs()), computed);
  TOlt_igeny2Dlg d({2028, 1}, sheet, computed.list);
  d.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(d, "Label1")->text(), S("2028.  1. negyedév"));
  const QString path = platform::ProgramDir() + "jelentes/oltoanyag_igeny.csv";
  ASSERT_TRUE(d.XlsBtnClick());
  ASSERT_TRUE(d.XlsBtnClick());
  EXPECT_EQ(opened_, QStringList({path, path}));
  // Said with its full path, as a desktop without a program for CSV files opens nothing.
  const QString said = S("A fájl elkészült, megtalálja itt:\r") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  EXPECT_EQ(messages.Texts(), QStringList({said, said}));
  EXPECT_EQ(messages.Last().caption, S("Excel export kész"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            platform::ToCp1250(S("január;Pentaxim + Prevenar;Január Elek;2027.11.10;123456788;7622 Pécs, Fő u. 1.\r\n"
                                 "február;Pentaxim + Prevenar;Szökő Napos;2027.12.29;123456788;7622 Pécs, Fő u. 1.\r\n"
                                 "március;Pentaxim;Szökő Napos;2027.12.29;123456788;7622 Pécs, Fő u. 1.\r\n"
                                 "március;Pentaxim + Prevenar;Január Elek;2027.11.10;123456788;7622 Pécs, Fő u. 1.\r\n"
                                 "március;MMR;Március Mária;2026.12.05;123456788;7622 Pécs, Fő u. 1.\r\n")));
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST_F(VaccineRequestData, AQuarterWithoutChildrenExportsNoFileAndSaysSo) {
  testsupport::MessageScript messages;
  const auto computed = vaccinerequest::Compute(schedule::ReadRegisteredPatients(Adat()),
                                                schedule::Doses::Read(Adat()), {2035, 1});
  ASSERT_TRUE(computed.list.empty());
  const auto sheet = vaccinerequest::Fill(*vaccinerequest::ReadWorksheet(adatok->Torzs()), computed);
  TOlt_igeny2Dlg d({2035, 1}, sheet, computed.list);
  d.FormShow();
  EXPECT_FALSE(d.XlsBtnClick());
  EXPECT_FALSE(QFileInfo::exists(platform::ProgramDir() + "jelentes/oltoanyag_igeny.csv"));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(messages.Texts(), QStringList({S("A lista üres, nincs mit exportálni; fájl nem készült.")}));
}

}  // namespace requesttest
