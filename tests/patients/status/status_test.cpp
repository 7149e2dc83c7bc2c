// Child status examinations: the kinds offered by age, the growth percentiles (rules and the
// sample tables of the master data), and the dialog saving, handing over to a new master card,
// printing, editing and deleting.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/mastercard/torzskardlg.h"
#include "patients/patientfixture.h"
#include "patients/status/statuscurrent.h"
#include "patients/status/statusdlg.h"
#include "patients/status/statusrules.h"
#include "patients/status/statusstore.h"
#include "patients/visit/rendelesdlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using testsupport::S;
using statusrules::AgeKey;
using statusrules::Measure;

namespace statustest {

// Fractional years are turned into days at 365.25 days per year and rounded to the nearest day.
// For example, 1.9 years is 693.975 days, which rounds to 694, and 9.5 years is 3469.875 days,
// which rounds to 3470.
QDate DaysAfter(const QDate& birth, double years) { return birth.addDays(qint64(std::llround(years * 365.25))); }

// The cases trace the rule. An infant is keyed by a month row, moving to the next row once enough
// extra days pass: 1 month and 14 days keys as 1, while 1 month and 20 days keys as 2. Between 6
// and 8, 39 extra days keep 6 and 40 days move to 8. Past the infant rows, ages round to whole
// years under 10 (9.4 gives 9, 9.5 gives 10), and to half years from 10 (10.2 gives 10, 10.3 gives
// 10.5, 10.8 gives 11). Ages are capped at 18.
TEST(StatusAgeKey, InfantsByMonthCodeOthersByAgeStep) {
  const QDate birth(2010, 1, 10);
  struct Case {
    const char* what;
    QDate exam;
    AgeKey expected;
  };
  const Case cases[] = {
      {"1 month 14 days", birth.addMonths(1).addDays(14), {true, 1}},
      {"1 month 20 days", birth.addMonths(1).addDays(20), {true, 2}},
      {"6 months 39 days", birth.addMonths(6).addDays(39), {true, 6}},
      {"6 months 40 days", birth.addMonths(6).addDays(40), {true, 8}},
      {"21 months 49 days", birth.addMonths(21).addDays(49), {true, 21}},
      // Past the last infant row but under 1.9 years: the two-year row, not a missing month.
      {"21 months 55 days", birth.addMonths(21).addDays(55), {false, 2}},
      {"1.9 years", DaysAfter(birth, 1.9), {false, 2}},
      {"9.5 years", DaysAfter(birth, 9.5), {false, 10}},
      {"9.4 years", DaysAfter(birth, 9.4), {false, 9}},
      {"10.2 years", DaysAfter(birth, 10.2), {false, 10}},
      {"10.3 years", DaysAfter(birth, 10.3), {false, 10.5}},
      {"10.6 years", DaysAfter(birth, 10.6), {false, 10.5}},
      {"10.8 years", DaysAfter(birth, 10.8), {false, 11}},
      {"17.9 years", DaysAfter(birth, 17.9), {false, 18}},
      {"19 years", DaysAfter(birth, 19), {false, 18}},
  };
  for (const Case& c : cases) {
    const AgeKey k = statusrules::AgeKeyOf(c.exam, birth);
    EXPECT_EQ(k.byMonth, c.expected.byMonth) << c.what;
    EXPECT_DOUBLE_EQ(k.key, c.expected.key) << c.what;
  }
}

TEST(StatusPercentile, BandsByTheirMidPoints) {
  // The row holds seven ascending values. Because they are plain 3 to 9, each band edge is easy to
  // read off.
  const statusrules::Centiles row{3, 4, 5, 6, 7, 8, 9};
  struct Case {
    Measure m;
    double value;
    const char* expected;
  };
  // A value at or under the first entry is "<3", and one at or over the last is ">97". In between,
  // a value takes the band of the nearer entry, with a midpoint going up. So 3.49 stays "3", while
  // 3.5, the midpoint of 3 and 4, is "10". BMI names its bands differently: at 7.5 it gives "85"
  // where weight gives "90".
  const Case cases[] = {
      {Measure::Weight, 2.5, "<3"},  {Measure::Weight, 3, "<3"},    {Measure::Weight, 3.49, "3"},
      {Measure::Weight, 3.5, "10"},  {Measure::Weight, 4.4, "10"},  {Measure::Weight, 5.5, "50"},
      {Measure::Weight, 6, "50"},    {Measure::Weight, 6.4, "50"},  {Measure::Weight, 7.5, "90"},
      {Measure::Height, 8.4, "90"},  {Measure::Height, 8.5, "97"},  {Measure::Height, 9, ">97"},
      {Measure::Height, 12, ">97"},  {Measure::Bmi, 7.4, "75"},     {Measure::Bmi, 7.5, "85"},
      {Measure::Bmi, 8.6, "97"},     {Measure::Bmi, 9, ">97"},
  };
  for (const Case& c : cases) EXPECT_EQ(statusrules::Band(c.m, row, c.value), c.expected) << c.value;
}

// The weight is in kilograms and the height in centimetres. For 80 and 200, that is 80 divided by
// 2.0 squared, giving 20. For 3.4 and 50, it is 3.4 divided by 0.25, giving 13.6. A zero weight or
// a zero height gives 0 instead of a division.
TEST(StatusBmi, KilogramsOverTheSquareOfMetres) {
  EXPECT_DOUBLE_EQ(statusrules::Bmi(80, 200), 20);
  EXPECT_DOUBLE_EQ(statusrules::Bmi(18, 100), 18);
  EXPECT_NEAR(statusrules::Bmi(3.4, 50), 13.6, 1e-9);
  EXPECT_EQ(statusrules::Bmi(0, 100), 0);
  EXPECT_EQ(statusrules::Bmi(20, 0), 0);
}

TEST(StatusPercentile, GramsAreKilogramsAndMissingDataGivesNothing) {
  const QDate birth(2020, 3, 1);
  const QDate exam = birth.addMonths(1).addDays(5);
  QString asked;
  AgeKey key;
  // The fake table records the table name and age key it is asked for. It always answers with the
  // same row, so each call's band depends only on the value and the measure.
  auto table = [&](const QString& t, const AgeKey& k) -> std::optional<statusrules::Centiles> {
    asked = t;
    key = k;
    return statusrules::Centiles{3, 3.3, 3.4, 3.5, 3.8, 4, 4.5};
  };
  // 3450 is read as 3.45 kg. That is the midpoint of the row's 3.4 and 3.5, so it goes up to the
  // fourth entry's band, "P50". The exam, 1 month and 5 days after birth, keys as infant month 1.
  EXPECT_EQ(statusrules::Percentil(Measure::Weight, 2, 3450, exam, birth, table), "P50");
  EXPECT_EQ(asked, "sulyl");
  EXPECT_EQ(key, (AgeKey{true, 1}));
  // A height of 60 is above the row's last entry, 4.5, so it falls in the top band.
  EXPECT_EQ(statusrules::Percentil(Measure::Height, 1, 60, exam, birth, table), "P>97");
  EXPECT_EQ(asked, "magasf");
  // The second argument picks the table family: 2 asked for sulyl and 1 for magasf. The values 0
  // and 3 give an empty result, as do a zero measurement and a lookup that finds no row.
  EXPECT_EQ(statusrules::Percentil(Measure::Weight, 0, 3450, exam, birth, table), "");
  EXPECT_EQ(statusrules::Percentil(Measure::Weight, 3, 3450, exam, birth, table), "");
  EXPECT_EQ(statusrules::Percentil(Measure::Weight, 1, 0, exam, birth, table), "");
  auto none = [](const QString&, const AgeKey&) { return std::optional<statusrules::Centiles>(); };
  EXPECT_EQ(statusrules::Percentil(Measure::Weight, 1, 4, exam, birth, none), "");
}

TEST(StatusKinds, OfferedByAgeAndWhatIsRecorded) {
  const QDate today(2026, 6, 15);
  auto offered = [&](const QDate& birth, QStringList recorded = {}) {
    return statusrules::OfferedKinds(birth, today, recorded);
  };
  // At four months the 1-month kind is already outgrown and is left off. Fourteen kinds remain,
  // against fifteen for a newborn.
  const QStringList fourMonths = offered(today.addMonths(-4));
  EXPECT_FALSE(fourMonths.contains(S("1 hónapos status")));
  EXPECT_EQ(fourMonths.first(), S("3 hónapos status"));
  EXPECT_EQ(fourMonths.size(), 14);
  const QStringList tenMonths = offered(today.addMonths(-10));
  EXPECT_EQ(tenMonths.first(), S("1 éves status"));
  // Codes "4" and "5" are the 1-year and 2-year kinds (see the print and delete tests). Once both
  // are recorded, the first kind still offered is the 3-year one.
  EXPECT_EQ(offered(today.addMonths(-10), {"4", "5"}).first(), S("3 éves status"));
  // Past the first birthday the infant kinds stay outgrown; the one-year kind is still offered.
  EXPECT_EQ(offered(today.addMonths(-18)).first(), S("1 éves status"));
  EXPECT_EQ(offered(today.addYears(-5)).first(), S("5 éves status"));
  EXPECT_EQ(offered(today.addYears(-9)).first(), S("10 éves status"));
  // At 18 years and 10 days only the 18-year kind is left. At 19 nothing is offered.
  EXPECT_EQ(offered(today.addYears(-18).addDays(-10)), QStringList{S("18 éves status")});
  EXPECT_TRUE(offered(today.addYears(-19)).isEmpty());
  // A fresh newborn is offered every kind.
  EXPECT_EQ(offered(today.addDays(-10)).size(), 15);
}

TEST(StatusKinds, CodesNamesAndLayouts) {
  // StatusString and StatusKod convert between a stored code and the kind's displayed name. An
  // empty name gives an empty code.
  EXPECT_EQ(statusrules::StatusString("A"), S("8 éves status"));
  EXPECT_EQ(statusrules::StatusKod(S("18 éves status")), "F");
  EXPECT_EQ(statusrules::StatusKod(""), "");
  const statusrules::Layout first = statusrules::LayoutOf("1");
  // The layout of code "1" shows the navel and feeding rows and weighs in grams. Code "3" keeps
  // feeding and grams but drops the navel. Without a code, only the motor and speech row is on.
  // Code "8" carries the five-year sheet.
  EXPECT_TRUE(first.navel && first.feeding && !first.motorAndSpeech && first.grams());
  const statusrules::Layout third = statusrules::LayoutOf("3");
  EXPECT_TRUE(!third.navel && third.feeding && third.grams());
  const statusrules::Layout none = statusrules::LayoutOf("");
  EXPECT_TRUE(!none.navel && !none.feeding && none.motorAndSpeech && !none.grams() && !none.fiveYearSheet);
  EXPECT_TRUE(statusrules::LayoutOf("8").fiveYearSheet);
}

class StatusDbTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // Both tables are emptied, so StatusCount and the card lookups count only rows a test writes.
    platform::sql::Exec(Db(), "DELETE FROM status");
    platform::sql::Exec(Db(), "DELETE FROM torzskarton");
  }
  // This helper adds a patient with the given birth date and sex code in nem, makes that patient
  // current and returns the id. The dialogs read the patient only through currentpatient.
  int Child(const QDate& birth, int sex = 1) {
    Patient p{S("Kis Ödön"), birth, QStringLiteral("123456789")};
    p.nem = QString::number(sex);
    const int id = int(AddPatient(Db(), p));
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // Weight and length are passed as QVariant, so a test can store grams for infant rows and
  // kilograms for others. A null can also be stored. The fixed findings give the print and edit
  // tests known values to compare against.
  int AddStatus(int patient, const QString& code, const QDate& date, QVariant suly, QVariant hossz) {
    platform::sql::RowWriter w(Db(), "status");
    w.Set("betegID", patient).Set("STKOD", code).Set("STDATUM", date).Set("SULY", suly).Set("HOSSZ", hossz);
    w.Set("BOR", S("ép")).Set("MOZGAS", S("jó")).Set("KOLDOK", "").Set("GBNO", "U9990");
    return int(w.Insert());
  }
  QVariant Column(const char* column, int id) {
    // The column name is spliced into the SQL text, while the id is bound as a parameter. Callers
    // pass only literal column names.
    return platform::sql::Scalar(Db(), QStringLiteral("SELECT %1 FROM status WHERE id=?").arg(QString::fromLatin1(column)), {id});
  }
  int StatusCount() { return platform::sql::Scalar(Db(), "SELECT COUNT(*) FROM status").toInt(); }
};

TEST_F(StatusDbTest, TheSampleGrowthTablesHaveEveryRowTheLookUpAsksFor) {
  const QSqlDatabase torzs = adatok->Torzs();
  QStringList missing;
  // Every growth table is checked for every key AgeKeyOf can produce: the twelve infant month
  // rows, then years. The year step is 1 below 10 and 0.5 from 10 upward. That gives 2 to 10 (nine
  // rows), then 10.5 to 18 (sixteen rows).
  for (const char* table : {"sulyf", "sulyl", "magasf", "magasl", "bmif", "bmil"}) {
    for (int m : {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 21})
      if (!statusstore::ReadCentiles(torzs, table, {true, double(m)})) missing << QStringLiteral("%1 Korho %2").arg(table).arg(m);
    for (double y = 2; y <= 18; y += y < 10 ? 1 : 0.5)
      if (!statusstore::ReadCentiles(torzs, table, {false, y})) missing << QStringLiteral("%1 Korev %2").arg(table).arg(y);
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
  // The row read for bmil at 10.5 must be ordered: p3 below p50, and upper below p97.
  const auto row = statusstore::ReadCentiles(torzs, "bmil", {false, 10.5});
  ASSERT_TRUE(row);
  EXPECT_LT(row->p3, row->p50);
  EXPECT_LT(row->upper, row->p97);
  // A table that is not a growth table, and an infant month 0, both give no row rather than an
  // error.
  EXPECT_FALSE(statusstore::ReadCentiles(torzs, "beteg", {false, 10}));
  EXPECT_FALSE(statusstore::ReadCentiles(torzs, "sulyf", {true, 0}));
}

TEST_F(StatusDbTest, ListedRowsShowTheirPercentilesAndTheBmiOnlyInKilograms) {
  // The child is six years and twenty days old. The row written today therefore keys as year 6,
  // the same row whose height p97 is used below.
  const QDate birth = QDate::currentDate().addYears(-6).addDays(-20);
  const int child = Child(birth, 2);
  const QDate infantDay = birth.addMonths(1).addDays(3);
  const auto infant = statusstore::ReadCentiles(adatok->Torzs(), "sulyl", {true, 1});
  const auto sixYears = statusstore::ReadCentiles(adatok->Torzs(), "magasl", {false, 6});
  ASSERT_TRUE(infant && sixYears);
  // The infant row stores the table's median weight in grams. Once read back as kilograms it falls
  // in the P50 band.
  AddStatus(child, "1", infantDay, infant->p50 * 1000, 54);  // grams
  // A height exactly at p97 counts as at the last entry, so the label must read "P>97".
  const int six = AddStatus(child, "9", QDate::currentDate().addDays(-1), 20.0, sixYears->p97);
  TStatusDlg d;
  d.FormShow();
  ASSERT_EQ(testsupport::Child<QTableWidget>(d, "StatusGrid")->rowCount(), 2);
  // The grid lists rows oldest first and selects the last one. statuscurrent then holds that row's
  // id and percentile.
  EXPECT_EQ(testsupport::Child<QTableWidget>(d, "StatusGrid")->currentRow(), 1);
  EXPECT_EQ(testsupport::Child<QTableWidget>(d, "StatusGrid")->item(1, 1)->text(), S("6 éves status"));
  EXPECT_EQ(testsupport::Child<QLabel>(d, "HPlabel")->text(), "P>97");
  EXPECT_TRUE(testsupport::Child<QLabel>(d, "BMIertek")->isVisibleTo(&d));
  // BMI is shown with one decimal in the default locale, computed from the stored 20 kg and the
  // stored height.
  EXPECT_EQ(testsupport::Child<QLabel>(d, "BMIertek")->text(), QLocale().toString(statusrules::Bmi(20, sixYears->p97), 'f', 1));
  EXPECT_FALSE(testsupport::Child<QLabel>(d, "BMIPlabel")->text().isEmpty());
  EXPECT_EQ(statuscurrent::Get().row.value("ID").toInt(), six);
  EXPECT_EQ(statuscurrent::Get().heightPercentile, "P>97");
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "OtevesStatusBtn")->isHidden());
  // Selecting the infant row switches the units to grams and hides BMI. Only rows in kilograms
  // show it. The navel row appears and the motor row is hidden, by the layout of code "1".
  d.SelectRow(0);
  EXPECT_EQ(testsupport::Child<QLabel>(d, "SPlabel")->text(), "P50");
  EXPECT_EQ(testsupport::Child<QLabel>(d, "Sulyegys")->text(), "g ");
  EXPECT_FALSE(testsupport::Child<QLabel>(d, "BMIertek")->isVisibleTo(&d));
  EXPECT_TRUE(testsupport::Child<QLineEdit>(d, "RegiKOLDOK")->isVisibleTo(&d));
  EXPECT_FALSE(testsupport::Child<QLineEdit>(d, "RegiMOZGAS")->isVisibleTo(&d));
  // Departed patients are browsed: nothing can be added or deleted.
  merkunit::BrowsingDepartedPatients = true;
  TStatusDlg browsing;
  browsing.FormShow();
  merkunit::BrowsingDepartedPatients = false;
  EXPECT_FALSE(testsupport::Child<QTabWidget>(browsing, "PageControl1")->isTabVisible(1));
  EXPECT_TRUE(testsupport::Child<QPushButton>(browsing, "TorlesBtn")->isHidden());
  EXPECT_TRUE(testsupport::Child<QLabel>(browsing, "KorLabel")->text().isEmpty());
  EXPECT_TRUE(testsupport::Child<QLineEdit>(browsing, "RegiSULY")->isReadOnly());
}

class StatusDialogTest : public StatusDbTest {
 protected:
  void SetUp() override {
    StatusDbTest::SetUp();
    // A visit sheet is created and assigned to the global RendelesDlg. Saving takes its date and
    // its sequence number 7, which later appear as RSORSZAM. The operator's name and address feed
    // the printout.
    sheet_ = std::make_unique<TRendelesDlg>();
    testsupport::Child<QDateEdit>(sheet_, "DatumPicker")->setDate(QDate::currentDate());
    testsupport::Child<QLineEdit>(sheet_, "SorszamEdit")->setText("7");
    RendelesDlg = sheet_.get();
    merkunit::OperatorName = S("Próba Praxis");
    merkunit::OperatorAddress = S("Pécs, Fő tér 2.");
  }
  void TearDown() override {
    // The global pointer is cleared before the sheet is destroyed, so nothing left behind points
    // at a deleted sheet.
    RendelesDlg = nullptr;
    sheet_.reset();
    services::Handlers().clear();
    StatusDbTest::TearDown();
  }
  void Choose(TStatusDlg& d, const char* kind) {
    // If the kind is not offered, the ASSERT fails the test and returns only from this helper.
    const int i = testsupport::Child<QComboBox>(d, "StatusCombo")->findText(S(kind));
    ASSERT_GE(i, 0) << kind;
    testsupport::Child<QComboBox>(d, "StatusCombo")->setCurrentIndex(i);
  }
  std::unique_ptr<TRendelesDlg> sheet_;
  testsupport::MessageScript messages_;
};

TEST_F(StatusDialogTest, AFirstMonthExaminationStoresGramsTheNavelAndTheDefaultDiagnosis) {
  const int child = Child(QDate::currentDate().addDays(-35));
  TStatusDlg d;
  d.FormShow();
  EXPECT_EQ(testsupport::Child<QLabel>(d, "DatumText")->text(), QDate::currentDate().toString("yyyy.MM.dd"));
  // Saving before a kind is chosen is refused with a warning, and nothing is stored.
  EXPECT_FALSE(d.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text, QString::fromUtf8(statusrules::kChooseKind));
  EXPECT_EQ(messages_.Last().caption, "Figyelem");
  EXPECT_EQ(StatusCount(), 0);
  Choose(d, "1 hónapos status");
  // Choosing the 1-month kind switches the entry page to grams and shows the navel field.
  EXPECT_EQ(testsupport::Child<QLabel>(d, "Sulyegyseg")->text(), "g ");
  EXPECT_TRUE(testsupport::Child<QLineEdit>(d, "KOLDOKEdit")->isVisibleTo(testsupport::Child<QWidget>(d, "UjSheet")));
  testsupport::Child<QLineEdit>(d, "SulyEdit")->setText("3450");
  testsupport::Child<QLineEdit>(d, "HosszEdit")->setText("54");
  testsupport::Child<QLineEdit>(d, "FejEdit")->setText("36");
  testsupport::Child<QLineEdit>(d, "TAPLALASEdit")->setText(S("anyatej"));
  ASSERT_TRUE(d.RogzitBtnClick());
  const int id = platform::sql::Scalar(Db(), "SELECT id FROM status WHERE betegID=?", {child}).toInt();
  // The weight is stored as typed, in grams. MK stays null because it was never typed. GBNO,
  // KOLDOK and MOZGAS take their defaults even though MOZGAS is hidden for this kind.
  EXPECT_DOUBLE_EQ(Column("SULY", id).toDouble(), 3450);
  EXPECT_EQ(Column("FK", id).toInt(), 36);
  EXPECT_TRUE(Column("MK", id).isNull());
  EXPECT_EQ(Column("GBNO", id).toString(), "U9990");
  EXPECT_EQ(Column("KOLDOK", id).toString(), "rendben");
  EXPECT_EQ(Column("TAPLALAS", id).toString(), S("anyatej"));
  EXPECT_EQ(Column("MOZGAS", id).toString(), S("korának megfelelő"));  // hidden, stored all the same
  EXPECT_EQ(Column("ANAEMIA", id).toString(), "");
  EXPECT_EQ(Column("RSORSZAM", id).toInt(), 7);
  EXPECT_EQ(Column("STDATUM", id).toDate(), QDate::currentDate());
  // Back on the list with the new row, the entry page reset and the kind no longer offered.
  EXPECT_EQ(testsupport::Child<QTabWidget>(d, "PageControl1")->currentWidget(), testsupport::Child<QWidget>(d, "RegiSheet"));
  EXPECT_EQ(testsupport::Child<QTableWidget>(d, "StatusGrid")->rowCount(), 1);
  EXPECT_EQ(testsupport::Child<QComboBox>(d, "StatusCombo")->findText(S("1 hónapos status")), -1);
  EXPECT_EQ(testsupport::Child<QComboBox>(d, "StatusCombo")->currentIndex(), -1);
  EXPECT_TRUE(testsupport::Child<QLineEdit>(d, "SulyEdit")->text().isEmpty());
  EXPECT_EQ(testsupport::Child<QLabel>(d, "SPlabel")->text().left(1), "P");  // looked up as 3.45 kg
}

TEST_F(StatusDialogTest, OtherKindsStoreNoNavelOrFeedingAndNumbersAreChecked) {
  const int child = Child(QDate::currentDate().addYears(-3).addDays(-10));
  TStatusDlg d;
  d.FormShow();
  Choose(d, "3 éves status");
  // The navel field keeps its default text while hidden. Because the 3-year layout has no navel,
  // the save stores it empty.
  EXPECT_FALSE(testsupport::Child<QLineEdit>(d, "KOLDOKEdit")->isVisibleTo(testsupport::Child<QWidget>(d, "UjSheet")));
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "KOLDOKEdit")->text(), "rendben");
  testsupport::Child<QLineEdit>(d, "SulyEdit")->setText("14a");
  // Leaving the weight field with "14a" is refused. A save attempted afterwards is refused too, so
  // nothing reaches the table.
  EXPECT_FALSE(d.SulyEditExit());
  EXPECT_EQ(messages_.Last().text, QString::fromUtf8(statusrules::kNotANumber));
  EXPECT_FALSE(d.RogzitBtnClick());
  EXPECT_EQ(StatusCount(), 0);
  testsupport::Child<QLineEdit>(d, "SulyEdit")->setText("14.5");
  testsupport::Child<QLineEdit>(d, "FejEdit")->setText("4.5");
  // FK holds a whole number, so 4.5 is refused and 49 is accepted.
  EXPECT_FALSE(d.FejEditExit());
  testsupport::Child<QLineEdit>(d, "FejEdit")->setText("49");
  testsupport::Child<QLineEdit>(d, "BnoEdit")->setText("J0690");
  ASSERT_TRUE(d.RogzitBtnClick());
  const int id = platform::sql::Scalar(Db(), "SELECT id FROM status WHERE betegID=?", {child}).toInt();
  EXPECT_DOUBLE_EQ(Column("SULY", id).toDouble(), 14.5);
  EXPECT_EQ(Column("KOLDOK", id).toString(), "");
  EXPECT_EQ(Column("TAPLALAS", id).toString(), "");
  EXPECT_EQ(Column("GBNO", id).toString(), "J0690");
}

TEST_F(StatusDialogTest, AFailedInsertKeepsTheEntryPageAndStoresNothing) {
  Child(QDate::currentDate().addYears(-2).addDays(-10));
  // The sequence number is not a number, so the insert fails with an error. The entry page keeps
  // everything typed, and the chosen kind stays selected.
  testsupport::Child<QLineEdit>(sheet_, "SorszamEdit")->setText("x7");
  TStatusDlg d;
  d.FormShow();
  testsupport::Child<QTabWidget>(d, "PageControl1")->setCurrentWidget(testsupport::Child<QWidget>(d, "UjSheet"));
  Choose(d, "2 éves status");
  testsupport::Child<QLineEdit>(d, "SulyEdit")->setText("12");
  EXPECT_FALSE(d.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_EQ(StatusCount(), 0);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "SulyEdit")->text(), "12");
  EXPECT_EQ(testsupport::Child<QComboBox>(d, "StatusCombo")->currentText(), S("2 éves status"));
  EXPECT_EQ(testsupport::Child<QTabWidget>(d, "PageControl1")->currentWidget(), testsupport::Child<QWidget>(d, "UjSheet"));
}

// A finding the database cannot hold is named by the caption the entry page shows it under, and
// nothing is stored.
TEST_F(StatusDialogTest, AFindingTheDatabaseRefusesOnTheEntryPageIsNamedByItsCaption) {
  Child(QDate::currentDate().addYears(-3).addDays(-10));
  TStatusDlg d;
  d.FormShow();
  Choose(d, "3 éves status");
  testsupport::Child<QLineEdit>(d, "SulyEdit")->setText("14");
  // The database cannot store the euro sign. The message names the field by its caption and gives
  // the character's code point, with a warning icon rather than an error.
  testsupport::Child<QLineEdit>(d, "BOREdit")->setText(S("ép €"));
  EXPECT_FALSE(d.RogzitBtnClick());
  EXPECT_EQ(messages_.Last().text.toStdString(),
            S("A(z) „Bőr” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. Cserélje le vagy "
              "törölje, majd rögzítsen újra!").toStdString());
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(StatusCount(), 0);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "BOREdit")->text(), S("ép €"));
}

TEST_F(StatusDialogTest, ASavedExaminationIsHandedToANewMasterCardWhenOneIsDue) {
  const int child = Child(QDate::currentDate().addYears(-5).addDays(-30));
  TStatusDlg d;
  d.FormShow();
  Choose(d, "5 éves status");
  testsupport::Child<QLineEdit>(d, "SulyEdit")->setText("18");
  testsupport::Child<QLineEdit>(d, "HosszEdit")->setText("110");
  testsupport::Child<QLineEdit>(d, "BOREdit")->setText(S("ép bőr"));
  testsupport::Child<QLineEdit>(d, "IDEGEdit")->setText(S("ép idegrendszer"));
  messages_.Yes();
  bool cardOpened = false;
  // The timer fires only once an event loop runs, which the save starts when it opens the master
  // card. The lambda then saves that card, so the card dialog has closed by the time
  // RogzitBtnClick returns.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(TorzskarDlg, nullptr);
    cardOpened = true;
    TorzskarDlg->RogzitBtnClick();
  });
  ASSERT_TRUE(d.RogzitBtnClick());
  EXPECT_TRUE(cardOpened);
  EXPECT_TRUE(messages_.Shown(QString::fromUtf8(statusrules::kMasterCardDue)));
  // The saved values are copied into StatusDefaults, and the new card takes skin and weight from
  // them. The heart finding, never typed, keeps its default.
  EXPECT_EQ(merkunit::StatusDefaults.suly, "18");
  EXPECT_EQ(merkunit::StatusDefaults.hossz, "110");
  EXPECT_EQ(merkunit::StatusDefaults.bor, S("ép bőr"));
  EXPECT_EQ(merkunit::StatusDefaults.ideg, S("ép idegrendszer"));
  EXPECT_EQ(merkunit::StatusDefaults.sziv, S("ritm. tiszta szívhangok"));
  EXPECT_EQ(platform::sql::Scalar(Db(), "SELECT BOR FROM torzskarton WHERE betegID=?", {child}).toString(), S("ép bőr"));
  EXPECT_DOUBLE_EQ(platform::sql::Scalar(Db(), "SELECT SULY FROM torzskarton WHERE betegID=?", {child}).toDouble(), 18);
  // The five-year kind offers the five-year sheet, disabled until that dialog is registered.
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "OtevesStatusBtn")->isHidden());
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "OtevesStatusBtn")->isEnabled());
  services::Register(servicekeys::dialog::kFiveYearSheet, [] {});
  // Switching pages makes the dialog check the service registry again. The five-year button is
  // enabled only after the handler is registered.
  testsupport::Child<QTabWidget>(d, "PageControl1")->setCurrentWidget(testsupport::Child<QWidget>(d, "UjSheet"));
  testsupport::Child<QTabWidget>(d, "PageControl1")->setCurrentWidget(testsupport::Child<QWidget>(d, "RegiSheet"));
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "OtevesStatusBtn")->isEnabled());
}

TEST_F(StatusDialogTest, PrintsTheChosenRowWithTheOptionalRowsOfItsKind) {
  const int child = Child(QDate::currentDate().addYears(-1).addDays(-40));
  // Code "2" is the 3-month kind, so its weight is stored in grams. Code "4" is the 1-year kind.
  AddStatus(child, "2", QDate::currentDate().addMonths(-10), 6400.0, 61.5);
  const int year = AddStatus(child, "4", QDate::currentDate().addDays(-30), 9.6, 75.5);
  platform::sql::Exec(Db(), "UPDATE status SET STATUS=? WHERE id=?", {S("Jól fejlődik."), year});
  testsupport::ReportCapture printed;
  TStatusDlg d;
  d.FormShow();
  d.SelectRow(0);
  ASSERT_TRUE(d.PrintBtClick());
  const auto& r = printed.LastJob().report;
  // The report has one page. Fields are looked up by name on page 0, and a field left off for this
  // kind comes back null.
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.FindName(0, "Statusnev")->text, S("3 hónapos status"));
  EXPECT_EQ(r.FindName(0, "Sulyegyseg")->text, "g ");
  EXPECT_EQ(r.FindName(0, "Praxisnev")->text, S("Próba Praxis"));
  // The TAJ number is printed in groups of three digits.
  EXPECT_EQ(r.FindName(0, "Taj")->text, "123 456 789");
  // For the 3-month kind the feeding row is printed, while the motor and navel rows are left off.
  EXPECT_NE(r.FindName(0, "taplalmezo"), nullptr);
  EXPECT_EQ(r.FindName(0, "mozgasmezo"), nullptr);
  EXPECT_EQ(r.FindName(0, "koldokmezo"), nullptr);
  EXPECT_EQ(r.FindName(0, "Bor")->text, S("ép"));
  d.SelectRow(1);
  ASSERT_TRUE(d.PrintBtClick());
  const auto& second = printed.LastJob().report;
  EXPECT_EQ(second.FindName(0, "Statusnev")->text, S("1 éves status"));
  // The 1-year kind prints the motor row instead of feeding. The epicrisis is taken from the
  // STATUS column written above.
  EXPECT_EQ(second.FindName(0, "mozgasmezo")->text, S("jó"));
  EXPECT_EQ(second.FindName(0, "taplalmezo"), nullptr);
  EXPECT_NE(second.FindText(S("védőnő")), nullptr);
  EXPECT_EQ(second.FindName(0, "Epikrizis")->text, S("Jól fejlődik."));
}

TEST_F(StatusDialogTest, DeletingAsksAndOffersTheKindAgain) {
  const int child = Child(QDate::currentDate().addYears(-2).addDays(-10));
  const int kept = AddStatus(child, "4", QDate::currentDate().addYears(-1), 9.0, 75.0);
  AddStatus(child, "5", QDate::currentDate().addDays(-5), 12.0, 87.0);
  TStatusDlg d;
  d.FormShow();
  // A recorded kind is not offered, so the 2-year kind is missing before the delete.
  EXPECT_EQ(testsupport::Child<QComboBox>(d, "StatusCombo")->findText(S("2 éves status")), -1);
  messages_.No();
  // Answering No leaves both rows. Answering Yes deletes the selected row, the latest one with
  // code "5". The kind is then offered again, while the code "4" row is kept.
  d.TorlesBtnClick();
  EXPECT_EQ(messages_.Last().caption, S("Status törlése!"));
  EXPECT_EQ(StatusCount(), 2);
  messages_.Yes();
  d.TorlesBtnClick();
  EXPECT_EQ(StatusCount(), 1);
  EXPECT_EQ(Column("STKOD", kept).toString(), "4");
  EXPECT_EQ(testsupport::Child<QTableWidget>(d, "StatusGrid")->rowCount(), 1);
  EXPECT_GE(testsupport::Child<QComboBox>(d, "StatusCombo")->findText(S("2 éves status")), 0);
}

TEST_F(StatusDialogTest, EditsOnTheListPageAreWrittenAtClose) {
  const int child = Child(QDate::currentDate().addYears(-4).addDays(-10));
  const int id = AddStatus(child, "7", QDate::currentDate().addDays(-3), 16.0, 100.0);
  TStatusDlg d;
  d.FormShow();
  QLineEdit* weight = testsupport::Child<QLineEdit>(d, "RegiSULY");
  weight->setText("16.5");
  // setText does not emit textEdited, so the signal is emitted by hand. That is what marks the row
  // as edited, as typing would.
  emit weight->textEdited(weight->text());
  QLineEdit* skin = testsupport::Child<QLineEdit>(d, "RegiBOR");
  skin->setText(S("száraz"));
  emit skin->textEdited(skin->text());
  EXPECT_DOUBLE_EQ(Column("SULY", id).toDouble(), 16);  // nothing written before the close
  // Edits are written only when the dialog closes. Fields that were not edited, such as MOZGAS,
  // keep their stored values.
  EXPECT_TRUE(d.FormClose());
  EXPECT_DOUBLE_EQ(Column("SULY", id).toDouble(), 16.5);
  EXPECT_EQ(Column("BOR", id).toString(), S("száraz"));
  EXPECT_EQ(Column("MOZGAS", id).toString(), S("jó"));
}

// A measure on the list page typed into something that is no number is not stored as the last
// number it held: the close refuses it by the field's caption, writes no row and keeps the text.
TEST_F(StatusDialogTest, AListEditThatIsNoNumberRefusesTheClose) {
  const int child = Child(QDate::currentDate().addYears(-4).addDays(-10));
  const int id = AddStatus(child, "7", QDate::currentDate().addDays(-3), 16.0, 100.0);
  const std::pair<const char*, const char*> fields[] = {
      {"SULY", "Súly"}, {"HOSSZ", "Hossz"}, {"FK", "Fejkörfogat"}, {"MK", "Mellkörfogat"}};
  for (const auto& [column, caption] : fields) {
    SCOPED_TRACE(column);
    messages_.Clear();
    TStatusDlg d;
    d.FormShow();
    QLineEdit* skin = testsupport::Child<QLineEdit>(d, "RegiBOR");
    skin->setText(S("száraz"));
    emit skin->textEdited(skin->text());
    QLineEdit* edit = testsupport::Child<QLineEdit>(d, QStringLiteral("Regi") + column);
    // Typing "1" and then "1x" makes the field hold a number before it stops being one. The close
    // must refuse the final text rather than store the last number.
    for (const char* typed : {"1", "1x"}) {  // as typed, key by key
      edit->setText(typed);
      emit edit->textEdited(edit->text());
    }
    EXPECT_FALSE(d.FormClose());
    // The message names the row by its date and kind, then the field by its caption. The
    // two-letter columns FK and MK accept whole numbers only, while the others accept any number.
    EXPECT_EQ(messages_.Last().text,
              S("A(z) „%1 4 éves status” sor módosítása nem lett rögzítve.\r")
                      .arg(QDate::currentDate().addDays(-3).toString("yyyy.MM.dd")) +
                  S(std::string_view(column).size() == 2 ? "A(z) „%1” mezőbe csak egész számot lehet írni."
                                                         : "A(z) „%1” mezőbe csak számot lehet írni.")
                      .arg(S(caption)))
        << messages_.Texts().join("|").toStdString();
    EXPECT_EQ(edit->text(), "1x");
    // The skin edit made in the same dialog is not written either. The refused row keeps all its
    // stored values.
    EXPECT_EQ(Column("BOR", id).toString(), S("ép"));
    EXPECT_DOUBLE_EQ(Column("SULY", id).toDouble(), 16);
    EXPECT_DOUBLE_EQ(Column("HOSSZ", id).toDouble(), 100);
    EXPECT_TRUE(Column("FK", id).isNull());
    EXPECT_TRUE(Column("MK", id).isNull());
  }
}

// Two examinations edited on the list page, the first with a character the database cannot hold:
// the close writes the second, names the first and its field, and stays on it with its edit shown
// and nothing of it stored.
TEST_F(StatusDialogTest, ARefusedListEditStopsNoOtherExaminationAndKeepsTheDialogOpen) {
  const int child = Child(QDate::currentDate().addYears(-4).addDays(-10));
  const QDate first = QDate::currentDate().addYears(-1);
  const int refused = AddStatus(child, "6", first, 15.0, 95.0);
  const int valid = AddStatus(child, "7", QDate::currentDate().addDays(-3), 16.0, 100.0);
  TStatusDlg d;
  d.FormShow();
  // Each edit selects its row first, so it goes to that row's list fields.
  const auto type = [&d](int row, const char* column, const char* text) {
    d.SelectRow(row);
    QLineEdit* edit = testsupport::Child<QLineEdit>(d, QStringLiteral("Regi") + column);
    edit->setText(S(text));
    emit edit->textEdited(edit->text());
  };
  type(0, "SULY", "15.5");
  type(0, "BOR", "ép €");
  type(1, "BOR", "száraz");
  // The close writes the row that is accepted, refuses the other and returns false. Only one
  // message is shown, naming the refused row and its field.
  EXPECT_FALSE(d.FormClose());
  EXPECT_EQ(messages_.Texts().join("|").toStdString(),
            (S("A(z) „%1 3 éves status” sor módosítása nem lett rögzítve.\r").arg(first.toString("yyyy.MM.dd")) +
             S("A(z) „Bőr” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. Cserélje le vagy "
               "törölje, majd rögzítsen újra!"))
                .toStdString());
  EXPECT_EQ(Column("BOR", valid).toString().toStdString(), "száraz");
  EXPECT_EQ(Column("BOR", refused).toString().toStdString(), "ép");
  EXPECT_DOUBLE_EQ(Column("SULY", refused).toDouble(), 15);
  // The dialog stays on the refused row and still shows its typed weight and skin text.
  EXPECT_EQ(d.CurrentRow(), 0);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "RegiBOR")->text().toStdString(), "ép €");
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "RegiSULY")->text().toStdString(), QLocale().toString(15.5).toStdString());
  // Mended, it is written and the dialog closes.
  messages_.Clear();
  // Once the character is removed, the next close writes the remaining weight edit and raises no
  // message.
  type(0, "BOR", "ép");
  EXPECT_TRUE(d.FormClose());
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Texts().join("|").toStdString();
  EXPECT_DOUBLE_EQ(Column("SULY", refused).toDouble(), 15.5);
}

// Another workstation changes an edited row between the list's reading and the close: nothing
// is written, the close waits with the edits kept, and reading the list again lets it close.
TEST_F(StatusDialogTest, ListEditsAreNotWrittenOverAnotherWorkstationsChange) {
  const int child = Child(QDate::currentDate().addYears(-4).addDays(-10));
  const int id = AddStatus(child, "7", QDate::currentDate().addDays(-3), 16.0, 100.0);
  TStatusDlg d;
  d.FormShow();
  QLineEdit* skin = testsupport::Child<QLineEdit>(d, "RegiBOR");
  skin->setText(S("száraz"));
  emit skin->textEdited(skin->text());
  // The second connection changes the row after the dialog has read it, so the close sees a value
  // different from the one it listed.
  QSqlDatabase other = testsupport::OpenConnection("status_other", testsupport::kPracticeDb);
  platform::sql::Exec(other, "UPDATE status SET BOR=? WHERE id=?", {S("kipirult"), id});
  testsupport::CloseConnection("status_other");
  messages_.No();
  // The close names the changed field and, answered No, writes nothing and keeps the dialog open.
  EXPECT_FALSE(d.FormClose());
  EXPECT_TRUE(messages_.Last().text.contains(S("másik munkaállomáson módosították (Bőr)")))
      << messages_.Last().text.toStdString();
  EXPECT_EQ(Column("BOR", id).toString(), S("kipirult"));
  messages_.Yes();
  // Answered Yes, the close still writes nothing, and the other workstation's value stays. The
  // next close then succeeds.
  EXPECT_FALSE(d.FormClose());
  EXPECT_EQ(Column("BOR", id).toString(), S("kipirult"));
  EXPECT_TRUE(d.FormClose());
}

}  // namespace statustest
