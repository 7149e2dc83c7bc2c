// The missing and due master-card lists: both rules as tables of cases around each age band,
// the window of -120/+180 days and 29 February; the candidates the register gives, the window
// with its captions, the master-card button and the printout.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "patients/cardlists/cardrules.h"
#include "patients/cardlists/torzskarhianydlg.h"
#include "patients/mastercard/torzskarvaldlg.h"
#include "patients/patientfixture.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"

namespace cardliststest {

using namespace patienttest;
using cardrules::Kind;
using platform::sql::Exec;
using testsupport::S;

const QDate kToday(2025, 3, 10);

TEST(CardRulesTest, AgeBandsGiveTheInterval) {
  const struct {
    QDate birth;
    int age;
    int interval;
  } cases[] = {
      {kToday.addYears(-15).addDays(1), 14, 1},  // a day short of 15
      {kToday.addYears(-15), 15, 3},
      {kToday.addYears(-35).addDays(1), 34, 3},
      {kToday.addYears(-35), 35, 2},
      {kToday.addYears(-4), 4, 1},
      {kToday.addYears(-80), 80, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cardrules::AgeYears(c.birth, kToday), c.age) << c.birth.toString().toStdString();
    EXPECT_EQ(cardrules::IntervalYears(c.age), c.interval) << c.age;
  }
}

TEST(CardRulesTest, MissingAroundEachAgeBand) {
  // The last card counted back from this year's birthday B; limit I * 365 + 182 days.
  const struct {
    const char* what;
    QDate birth;
    int daysBeforeBirthday;  // -1: no card at all
    bool missing;
  } cases[] = {
      {"no card at 4", kToday.addYears(-4), -1, true},
      {"no card at 60", kToday.addYears(-60), -1, true},
      {"14: 548 days", kToday.addYears(-15).addDays(1), 548, true},
      {"14: 547 days", kToday.addYears(-15).addDays(1), 547, false},
      {"15: 1000 days", kToday.addYears(-15), 1000, false},
      {"15: 1278 days", kToday.addYears(-15), 1278, true},
      {"15: 1277 days", kToday.addYears(-15), 1277, false},
      {"34: 1000 days", kToday.addYears(-35).addDays(1), 1000, false},
      {"35: 1000 days", kToday.addYears(-35), 1000, true},
      {"35: 913 days", kToday.addYears(-35), 913, true},
      {"35: 912 days", kToday.addYears(-35), 912, false},
  };
  for (const auto& c : cases) {
    const QDate birthday = cardrules::BirthdayIn(c.birth, kToday.year());
    const QDate last = c.daysBeforeBirthday < 0 ? QDate() : birthday.addDays(-c.daysBeforeBirthday);
    EXPECT_EQ(cardrules::IsMissing(c.birth, last, kToday), c.missing) << c.what;
  }
  // A 40-year-old: 2 years and 7 months before this year's birthday is missing, 2 years and 5 not.
  const QDate forty(1985, 5, 10);
  const QDate birthday(2025, 5, 10);
  EXPECT_TRUE(cardrules::IsMissing(forty, birthday.addYears(-2).addMonths(-7), kToday));
  EXPECT_FALSE(cardrules::IsMissing(forty, birthday.addYears(-2).addMonths(-5), kToday));
}

TEST(CardRulesTest, DueWithinTheWindowAroundTheBirthday) {
  // Birthdays counted from today; the card counted back from that birthday. Limit (I - 1) *
  // 365 + 182 days: 182 up to 14, 912 from 15 to 34, 547 from 35. Mid-year, so both sides of
  // the window lie within the year.
  const QDate mid(2025, 7, 10);
  auto born = [&](int years, int birthdayIn) { return mid.addDays(birthdayIn).addYears(-years); };
  const struct {
    const char* what;
    QDate birth;
    int birthdayIn;          // days from today to the (coming or past) birthday
    int daysBeforeBirthday;  // -1: no card
    bool due;
  } cases[] = {
      {"40, +150, 548 back", born(40, 150), 150, 548, true},
      {"40, +150, 547 back", born(40, 150), 150, 547, false},
      {"40, +150, no card", born(40, 150), 150, -1, true},
      {"40, +179, no card", born(40, 179), 179, -1, true},
      {"40, +180, no card", born(40, 180), 180, -1, false},
      {"40, +200, no card", born(40, 200), 200, -1, false},  // beyond the window, the last one long past
      {"40, -119, no card", born(40, -119), -119, -1, true},
      {"40, -120, no card", born(40, -120), -120, -1, false},
      {"10, +30, 183 back", born(10, 30), 30, 183, true},
      {"10, +30, 182 back", born(10, 30), 30, 182, false},
      {"20, +30, 913 back", born(20, 30), 30, 913, true},
      {"20, +30, 912 back", born(20, 30), 30, 912, false},
  };
  for (const auto& c : cases) {
    const QDate birthday = mid.addDays(c.birthdayIn);
    const QDate last = c.daysBeforeBirthday < 0 ? QDate() : birthday.addDays(-c.daysBeforeBirthday);
    EXPECT_EQ(cardrules::IsDue(c.birth, last, mid), c.due) << c.what;
  }
  // In December next year's birthday counts: a February birthday 43 days ahead is due.
  const QDate december(2025, 12, 20);
  EXPECT_TRUE(cardrules::IsDue(QDate(1980, 2, 1), QDate(), december));
  EXPECT_TRUE(cardrules::IsDue(QDate(1980, 2, 1), QDate(2024, 1, 1), december));
  EXPECT_FALSE(cardrules::IsDue(QDate(1980, 2, 1), QDate(2025, 1, 1), december));
}

TEST(CardRulesTest, LeapDayBirthdayIsTheTwentyEighth) {
  const QDate birth(2000, 2, 29);
  EXPECT_EQ(cardrules::BirthdayIn(birth, 2024), QDate(2024, 2, 28));
  EXPECT_EQ(cardrules::BirthdayIn(birth, 2025), QDate(2025, 2, 28));
  // 25 years old: interval 3, limit 1277 days back from 28 February.
  EXPECT_TRUE(cardrules::IsMissing(birth, QDate(2025, 2, 28).addDays(-1278), kToday));
  EXPECT_FALSE(cardrules::IsMissing(birth, QDate(2025, 2, 28).addDays(-1277), kToday));
  // Due: 28 February 2024 lies 120 days before a day of late June, so that one is out.
  EXPECT_TRUE(cardrules::IsDue(birth, QDate(), QDate(2024, 6, 26)));
  EXPECT_FALSE(cardrules::IsDue(birth, QDate(), QDate(2024, 6, 27)));
}

TEST(CardRulesTest, Captions) {
  EXPECT_EQ(cardrules::Caption(Kind::Missing, 3), S("Hiányzó törzskartonok (összesen: 3)"));
  EXPECT_EQ(cardrules::Caption(Kind::Due, 0), S("Törzskarton kitöltés esedékes   (összesen: 0)"));
}

class CardListTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Exec(Db(), "DELETE FROM torzskarton");
    const QDate today = QDate::currentDate();
    // Born 40 years ago, birthday 100 days ahead: a card 300 days ago is neither missing nor
    // older than one and a half years before the birthday.
    recent_ = Add(S("Ábrahám Ödön"), today.addDays(100).addYears(-40), {});
    AddCard(recent_, today.addDays(-300));
    AddCard(recent_, today.addDays(-2000));
    // A card five years old: missing, and due with the birthday 100 days ahead.
    old_ = Add(S("Bárány Éva"), today.addDays(100).addYears(-40), {});
    AddCard(old_, today.addYears(-5));
    // No card, birthday 200 days ahead: missing, not due.
    none_ = Add(S("Cseh Őrs"), today.addDays(200).addYears(-50), {});
    Add(S("Kicsi Kata"), today.addYears(-3).addDays(1), {});               // not yet three
    Add(S("Ambuláns Aladár"), today.addYears(-30), S("A"));                // ambulant
    const int gone = Add(S("Távozott Tamás"), today.addYears(-30), {});    // departed
    Exec(Db(), "UPDATE beteg SET TAVOZOTT=1 WHERE betegID=?", {gone});
    Exec(Db(), "UPDATE beteg SET FLAG=1");
  }
  int Add(const QString& name, const QDate& birth, const QString& amb) {
    Patient p{name, birth, QStringLiteral("123456788"), amb};
    p.cim = S("Pécs, Ág utca 4.");
    p.irszam = QStringLiteral("7621");
    p.nem = QStringLiteral("2");
    return int(AddPatient(Db(), p));
  }
  void AddCard(int id, const QDate& date) {
    Exec(Db(), "INSERT INTO torzskarton (betegID, DATUM) VALUES (?, ?)", {id, date});
  }
  static QStringList Names(const std::vector<cardrules::Row>& rows) {
    QStringList names;
    for (const auto& r : rows) names << r.nev;
    return names;
  }
  int recent_ = 0, old_ = 0, none_ = 0;
  testsupport::MessageScript messages_;
};

TEST_F(CardListTest, CandidatesAreEnrolledOverThreeWithTheirLatestCard) {
  const QDate today = QDate::currentDate();
  const auto rows = cardrules::ReadCandidates(Db(), today);
  EXPECT_EQ(Names(rows), (QStringList{S("Ábrahám Ödön"), S("Bárány Éva"), S("Cseh Őrs")}));
  EXPECT_EQ(rows[0].lastCard, today.addDays(-300));
  EXPECT_FALSE(rows[2].lastCard.isValid());
  EXPECT_EQ(Names(cardrules::Select(rows, Kind::Missing, today)), (QStringList{S("Bárány Éva"), S("Cseh Őrs")}));
  EXPECT_EQ(Names(cardrules::Select(rows, Kind::Due, today)), (QStringList{S("Bárány Éva")}));
}

TEST_F(CardListTest, WindowListsBothChoicesWithoutWritingThePatientTable) {
  TTorzskarhianyDlg form;
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), S("Hiányzó törzskartonok (összesen: 2)"));
  EXPECT_EQ(testsupport::Child<QTableView>(form, "DBGrid1")->model()->index(1, 0).data().toString(), S("Cseh Őrs"));
  EXPECT_EQ(testsupport::Child<QTableView>(form, "DBGrid1")->model()->index(1, 2).data().toString(), S("Pécs, Ág utca 4."));
  testsupport::Child<QComboBox>(form, "Valasztas")->setCurrentIndex(int(Kind::Due));
  EXPECT_EQ(form.windowTitle(), S("Törzskarton kitöltés esedékes   (összesen: 1)"));
  ASSERT_EQ(form.Rows().size(), 1u);
  EXPECT_EQ(form.Rows()[0].betegId, old_);
  // Two workstations can list at once: nobody's scratch flag was touched.
  EXPECT_EQ(platform::sql::Scalar(Db(), "SELECT COUNT(*) FROM beteg WHERE FLAG<>1").toInt(), 0);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(CardListTest, MasterCardButtonSetsTheWholeCurrentPatient) {
  currentpatient::Set({.CurrentPatientEligibility = QStringLiteral("Z")});
  TTorzskarhianyDlg form;
  form.FormShow();
  QTableView* grid = testsupport::Child<QTableView>(form, "DBGrid1");
  grid->setCurrentIndex(grid->model()->index(1, 0));  // Cseh Őrs
  bool opened = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(TorzskarvalDlg, nullptr);
    opened = true;
    TorzskarvalDlg->reject();
  });
  form.TorzskartonBtnClick();
  EXPECT_TRUE(opened);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, none_);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Cseh Őrs"));
  EXPECT_EQ(currentpatient::Get().BirthDateText(),
            merkunit::FormatDateHu(QDate::currentDate().addDays(200).addYears(-50)));
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, QStringLiteral("123456788"));
  EXPECT_EQ(currentpatient::Get().CurrentPatientAddress, S("7621 Pécs, Ág utca 4."));
  EXPECT_EQ(currentpatient::Get().CurrentPatientSex, 2);
  EXPECT_FALSE(currentpatient::Get().CurrentPatientAmbulant);
}

TEST_F(CardListTest, PrintoutCarriesTheCaptionAndOneLineAPatient) {
  testsupport::ReportCapture capture;
  merkunit::ListPrinterIndex = 1;
  TTorzskarhianyDlg form;
  form.FormShow();
  form.NyomtatBtnClick();
  merkunit::ListPrinterIndex = -1;
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().job.printerName, QStringLiteral("Recept"));
  const QStringList texts = capture.LastJob().report.Texts(0);
  EXPECT_TRUE(texts.contains(S("Hiányzó törzskartonok (összesen: 2)")));
  EXPECT_TRUE(texts.contains(S("Készült: ") + merkunit::FormatDateHu(QDate::currentDate())));
  EXPECT_TRUE(texts.contains(S("Bárány Éva")));
  EXPECT_TRUE(texts.contains(S("Cseh Őrs")));
  EXPECT_FALSE(texts.contains(S("Ábrahám Ödön")));
}

}  // namespace cardliststest

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/register.h"

namespace cardliststest {

TEST(CardListServices, TheThreeMenuItemsAreRegistered) {
  services::Handlers().clear();
  RegisterPatientServices();
  EXPECT_TRUE(services::Has(servicekeys::menu::TorzskarhianyMneu));
  EXPECT_TRUE(services::Has(servicekeys::menu::TajkeresesMenu));
  EXPECT_TRUE(services::Has(servicekeys::menu::IktatoMenu));
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
}

}  // namespace cardliststest
