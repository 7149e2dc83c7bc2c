// The trip log: trips generated from a month's home visits, manual trips kept across the
// regeneration, distances from the lookup (or typed in) with halves rounded to the even number,
// the trip dialog, deleting, the printout, the visit of a trip, and edits and distances that
// another workstation's change of the same trip overtook.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <map>

#include "core/currentpatient.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/patientfixture.h"
#include "patients/previous/elozmenydlg.h"
#include "patients/trips/distance.h"
#include "patients/trips/triplog.h"
#include "patients/trips/tripsservices.h"
#include "patients/trips/ujutdlg.h"
#include "patients/trips/utakdlg.h"
#include "platform/sql/rowguard.h"
#include "platform/ui/inputquery.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/realboxes.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

namespace tripstest {

// Answers from a table of one-way distances; an address pair not in it fails.
class FakeDistance : public distance::Service {
 public:
  explicit FakeDistance(std::map<QString, double> byDestination) : table_(std::move(byDestination)) {}
  std::optional<double> OneWayKm(const QString& from, const QString& to) override {
    asked.push_back(from + QStringLiteral(" -> ") + to);
    const auto it = table_.find(to);
    if (it == table_.end()) return std::nullopt;
    return it->second;
  }
  QStringList asked;

 private:
  std::map<QString, double> table_;
};

// Answers the input boxes with the queued texts (an empty optional cancels) and records them.
class TypedAnswers {
 public:
  explicit TypedAnswers(std::vector<std::optional<QString>> answers) : answers_(std::move(answers)) {
    previous_ = platform::ui::inputquery::SetBackend([this](const platform::ui::inputquery::Request& r, QString& value) {
      prompts.push_back(r.prompt);
      if (next_ >= answers_.size()) {
        ADD_FAILURE() << "unexpected input box: " << r.prompt.toStdString();
        return false;
      }
      const std::optional<QString> answer = answers_[next_++];
      if (!answer) return false;
      value = *answer;
      return true;
    });
  }
  ~TypedAnswers() { platform::ui::inputquery::SetBackend(previous_); }
  QStringList prompts;

 private:
  std::vector<std::optional<QString>> answers_;
  size_t next_ = 0;
  platform::ui::inputquery::Backend previous_;
};

class TripLogTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Exec(Db(), "DELETE FROM utak");
    merkunit::OperatorName = S("Dr. Példa Praxis Bt.");
    merkunit::OperatorAddress = S("1011 Budapest, Fő utca 2.");
    merkunit::ListPrinterIndex = 0;
  }
  void TearDown() override {
    distance::SetService(nullptr);
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  FakeDistance* UseFake(std::map<QString, double> table) {
    auto fake = std::make_unique<FakeDistance>(std::move(table));
    FakeDistance* raw = fake.get();
    distance::SetService(std::move(fake));
    return raw;
  }
  int AddHomePatient(const char* name, const char* cim, const char* tartcim, int tavolsag) {
    Patient p{S(name), QDate(1950, 1, 1), "111111110", ""};
    p.cim = S(cim);
    const int id = static_cast<int>(AddPatient(Db(), p));
    Exec(Db(), "UPDATE beteg SET TARTCIM=?, Tavolsag=? WHERE betegID=?",
         {tartcim ? QVariant(S(tartcim)) : QVariant(), tavolsag, id});
    return id;
  }
  int Visit(int patient, const QDate& day, const char* place) {
    platform::sql::RowWriter w(Db(), "rendel");
    w.Set("betegid", patient).Set("rdatum", day).Set("ell_hely", QString::fromLatin1(place)).Set("naploszam", "1");
    return static_cast<int>(w.Insert());
  }
  int Tavolsag(int patient) { return Scalar(Db(), "SELECT Tavolsag FROM beteg WHERE betegID=?", {patient}).toInt(); }
  static QStringList Listed(const std::vector<triplog::Trip>& trips) {
    QStringList l;
    for (const auto& t : trips)
      l << t.datum.toString("MM.dd") + u'|' + t.honnan + u'|' + t.hova + u'|' +
               (t.km ? QString::number(*t.km) : QStringLiteral("-")) + u'|' + t.megjegyzes +
               (t.Generated() ? QStringLiteral("|gen") : QStringLiteral("|kézi"));
    return l;
  }
};

TEST(TripDistanceTest, HalvesRoundToTheEvenNumberBeforeDoubling) {
  struct Case {
    double oneWay;
    int roundTrip;
  } cases[] = {{2.5, 4}, {3.5, 8}, {2.4, 4}, {2.6, 6}, {0.5, 0}, {12.0, 24}, {-1.0, -2}};
  for (const Case& c : cases) EXPECT_EQ(distance::RoundTripKm(c.oneWay), c.roundTrip) << c.oneWay;
  EXPECT_EQ(distance::ParseKm("2,5"), 2.5);
  EXPECT_EQ(distance::ParseKm("2.5"), 2.5);
  EXPECT_EQ(distance::ParseKm(" 14 "), 14.0);
  EXPECT_FALSE(distance::ParseKm("").has_value());
  EXPECT_FALSE(distance::ParseKm("sok").has_value());
}

TEST_F(TripLogTest, AFailedLookupAsksForTheDistance) {
  FakeDistance* fake = UseFake({{S("Tó utca 1."), 3.5}, {S("Nincs út"), -1.0}});
  // Found: no question.
  distance::Result r = distance::QueryTripDistance(S("Fő utca 2."), S("Tó utca 1."));
  EXPECT_EQ(r.outcome, distance::Outcome::Km);
  EXPECT_EQ(r.km, 8);
  // A route that does not exist is an answer without a distance: no question either.
  EXPECT_EQ(distance::QueryTripDistance(S("Fő utca 2."), S("Nincs út")).outcome, distance::Outcome::NoDistance);
  {
    // No answer: the user types it; cancelling leaves no distance.
    TypedAnswers typed({S("7,5"), std::nullopt, S("kb. hét")});
    r = distance::QueryTripDistance(S("Fő utca 2."), S("Ismeretlen köz 3."));
    EXPECT_EQ(r.outcome, distance::Outcome::Km);
    EXPECT_EQ(r.km, 16);
    ASSERT_EQ(typed.prompts.size(), 1);
    EXPECT_TRUE(typed.prompts[0].contains(S("Ismeretlen köz 3."))) << typed.prompts[0].toStdString();
    EXPECT_EQ(distance::QueryTripDistance(S("Fő utca 2."), S("Ismeretlen köz 3.")).outcome, distance::Outcome::Failed);
    EXPECT_EQ(distance::QueryTripDistance(S("Fő utca 2."), S("Ismeretlen köz 3.")).outcome, distance::Outcome::Failed);
  }
  EXPECT_EQ(fake->asked.size(), 5);
}

TEST_F(TripLogTest, GeneratesTheMonthsHomeVisitsAndKeepsManualTrips) {
  const int anna = AddHomePatient("Kovács Anna", "Tó utca 1.", nullptr, 0);
  const int bela = AddHomePatient("Szűcs Béla", "Hegy út 5.", "Nyaraló sor 9.", 5);
  const int cili = AddHomePatient("Őri Cili", "Kert utca 2.", "  ", 3);
  Visit(anna, {2024, 3, 5}, "2");
  Visit(bela, {2024, 3, 10}, "2");
  Visit(cili, {2024, 3, 20}, "2");
  Visit(anna, {2024, 3, 12}, "1");   // at the surgery: no trip
  Visit(bela, {2024, 4, 2}, "2");    // next month
  triplog::InsertManualTrip(Db(), {2024, 3, 7}, S("Rendelő"), S("Patika"), 6, S("Gyógyszer"));
  triplog::InsertManualTrip(Db(), {2024, 4, 7}, S("Rendelő"), S("Posta"), std::nullopt, S(""));

  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  const QStringList expected = {
      S("03.05|1011 Budapest, Fő utca 2.|Tó utca 1.|0|Kovács Anna|gen"),
      S("03.07|Rendelő|Patika|6|Gyógyszer|kézi"),
      S("03.10|1011 Budapest, Fő utca 2.|Nyaraló sor 9.|10|Szűcs Béla|gen"),
      S("03.20|1011 Budapest, Fő utca 2.|Kert utca 2.|6|Őri Cili|gen"),
  };
  EXPECT_EQ(Listed(triplog::ReadMonth(Db(), 2024, 3)), expected);
  EXPECT_EQ(triplog::MonthTotal(Db(), 2024, 3), 22);

  // The missing distance is looked up once and becomes the patient's one-way distance.
  FakeDistance* fake = UseFake({{S("Tó utca 1."), 2.5}});
  EXPECT_EQ(triplog::FillMissingDistances(Db(), 2024, 3, &distance::QueryTripDistance), 1);
  EXPECT_EQ(fake->asked, QStringList({S("1011 Budapest, Fő utca 2. -> Tó utca 1.")}));
  EXPECT_EQ(Tavolsag(anna), 2);
  EXPECT_EQ(triplog::MonthTotal(Db(), 2024, 3), 26);

  // Showing the month again rebuilds the generated trips from the visits and the stored
  // distances; the manual trip stays, once.
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  QStringList again = expected;
  again[0] = S("03.05|1011 Budapest, Fő utca 2.|Tó utca 1.|4|Kovács Anna|gen");
  EXPECT_EQ(Listed(triplog::ReadMonth(Db(), 2024, 3)), again);
  // April was not touched.
  EXPECT_EQ(Listed(triplog::ReadMonth(Db(), 2024, 4)), QStringList({S("04.07|Rendelő|Posta|-||kézi")}));
}

TEST_F(TripLogTest, ARegenerationThatFailsHalfWayKeepsTheOldTrips) {
  const int anna = AddHomePatient("Kovács Anna", "Tó utca 1.", nullptr, 2);
  Visit(anna, {2024, 3, 5}, "2");
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  const QStringList before = Listed(triplog::ReadMonth(Db(), 2024, 3));
  ASSERT_EQ(before.size(), 1);
  Visit(anna, {2024, 3, 9}, "2");
  // The old trips are gone by the time the new ones are written; the write fails.
  Exec(Db(), "CREATE TRIGGER utak_hiba BEFORE INSERT ON utak FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='tele a lemez'");
  bool thrown = false;
  try {
    triplog::RegenerateMonth(Db(), 2024, 3, S("Máshonnan"));
  } catch (const platform::sql::SqlError&) {
    thrown = true;
  }
  Exec(Db(), "DROP TRIGGER utak_hiba");
  EXPECT_TRUE(thrown);
  EXPECT_EQ(Listed(triplog::ReadMonth(Db(), 2024, 3)), before);
}

TEST_F(TripLogTest, FillingAsksEachAddressOnceAndSkipsWhatItCannotFind) {
  const int anna = AddHomePatient("Kovács Anna", "Tó utca 1.", nullptr, 0);
  const int dora = AddHomePatient("Nagy Dóra", "Messze 1.", nullptr, 0);
  Visit(dora, {2024, 3, 4}, "2");  // the address without a route comes first
  Visit(anna, {2024, 3, 5}, "2");
  Visit(anna, {2024, 3, 6}, "2");
  Visit(dora, {2024, 3, 6}, "2");
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  FakeDistance* fake = UseFake({{S("Tó utca 1."), 3.5}, {S("Messze 1."), -1.0}});
  EXPECT_EQ(triplog::FillMissingDistances(Db(), 2024, 3, &distance::QueryTripDistance), 2);
  EXPECT_EQ(fake->asked.size(), 2);
  EXPECT_EQ(Tavolsag(anna), 4);
  EXPECT_EQ(Tavolsag(dora), 0);  // a failed route stores nothing
  EXPECT_EQ(triplog::MonthTotal(Db(), 2024, 3), 16);
}

TEST_F(TripLogTest, EditingAGeneratedTripWithoutDistanceKeepsIt) {
  const int bela = AddHomePatient("Szűcs Béla", "Hegy út 5.", nullptr, 5);
  Visit(bela, {2024, 3, 10}, "2");
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  const triplog::Trip trip = triplog::ReadMonth(Db(), 2024, 3).at(0);

  triplog::UpdateGeneratedTrip(Db(), trip, S("Sürgős"), triplog::KmFieldValue(""));
  EXPECT_EQ(Listed(triplog::ReadMonth(Db(), 2024, 3)).at(0),
            S("03.10|1011 Budapest, Fő utca 2.|Hegy út 5.|10|Sürgős|gen"));
  EXPECT_EQ(Tavolsag(bela), 5);

  triplog::UpdateGeneratedTrip(Db(), triplog::ReadMonth(Db(), 2024, 3).at(0), S("Sürgős"),
                               triplog::KmFieldValue("14"));
  EXPECT_EQ(Tavolsag(bela), 7);
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  EXPECT_EQ(triplog::ReadMonth(Db(), 2024, 3).at(0).km, 14);
  // An odd distance halves to the even number: 15 -> 7.5 -> 8, 13 -> 6.5 -> 6.
  triplog::UpdateGeneratedTrip(Db(), triplog::ReadMonth(Db(), 2024, 3).at(0), S("Sürgős"), 15);
  EXPECT_EQ(Tavolsag(bela), 8);
  triplog::UpdateGeneratedTrip(Db(), triplog::ReadMonth(Db(), 2024, 3).at(0), S("Sürgős"), 13);
  EXPECT_EQ(Tavolsag(bela), 6);

  // A generated trip cannot be deleted, a manual one can.
  EXPECT_FALSE(triplog::DeleteManualTrip(Db(), triplog::ReadMonth(Db(), 2024, 3).at(0).id));
  const int manual = static_cast<int>(triplog::InsertManualTrip(Db(), {2024, 3, 1}, "A", "B", 2, ""));
  EXPECT_TRUE(triplog::DeleteManualTrip(Db(), manual));
  EXPECT_EQ(triplog::ReadMonth(Db(), 2024, 3).size(), 1u);
}

TEST_F(TripLogTest, EmptyMonthShowsNothingAndDisablesTheRowButtons) {
  TUtakDlg dlg;
  dlg.FormShow();
  EXPECT_EQ(testsupport::Child<QSpinBox>(dlg, "EvEdit")->value(), QDate::currentDate().year());
  EXPECT_EQ(testsupport::Child<QComboBox>(dlg, "HonapCombo")->currentIndex(), QDate::currentDate().month() - 1);
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->rowCount(), 0);
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "OsszLabel")->text(), "0");
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "TorolBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "ModositBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(dlg, "LekerdezBtn")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "UjBtn")->isEnabled());
}

TEST_F(TripLogTest, TripWindowFillsDistancesDeletesAndPrints) {
  const int anna = AddHomePatient("Kovács Anna", "Tó utca 1.", nullptr, 0);
  Visit(anna, {2024, 3, 5}, "2");
  triplog::InsertManualTrip(Db(), {2024, 3, 7}, S("Rendelő"), S("Patika"), std::nullopt, S("Gyógyszer"));
  UseFake({{S("Tó utca 1."), 2.5}});
  testsupport::MessageScript script;
  TUtakDlg dlg;
  dlg.FormShow();
  testsupport::Child<QSpinBox>(dlg, "EvEdit")->setValue(2024);
  testsupport::Child<QComboBox>(dlg, "HonapCombo")->setCurrentIndex(2);
  ASSERT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->rowCount(), 2);
  EXPECT_FALSE(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->item(0, utakdlg::kVisitColumn)->icon().isNull());
  EXPECT_TRUE(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->item(1, utakdlg::kVisitColumn)->icon().isNull());
  EXPECT_TRUE(testsupport::Child<QPushButton>(dlg, "LekerdezBtn")->isEnabled());

  {
    // The manual trip's address is unknown to the lookup: the user is asked and cancels.
    TypedAnswers typed({std::nullopt});
    dlg.LekerdezBtnClick();
  }
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->item(0, 2)->text(), "4");
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->item(1, 2)->text(), "");
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "OsszLabel")->text(), "4");
  EXPECT_EQ(script.Last().text, S("Útvonal lekérdezés kész"));

  // Deleting: the generated trip is refused, the manual one asked about.
  testsupport::Child<QTableWidget>(dlg, "UtakGrid")->setCurrentCell(0, 0);
  dlg.TorolBtnClick();
  EXPECT_EQ(script.Last().text, S("Ez az út ellátáshoz társul, nem törölhető!"));
  EXPECT_EQ(script.Last().caption, S("Figyelem"));
  testsupport::Child<QTableWidget>(dlg, "UtakGrid")->setCurrentCell(1, 0);
  script.No();
  dlg.TorolBtnClick();
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->rowCount(), 2);

  testsupport::ReportCapture capture;
  dlg.NyomtatBtnClick();
  ASSERT_EQ(capture.Jobs().size(), 1u);
  const auto& report = capture.LastJob().report;
  EXPECT_EQ(report.FindName(0, "Idoszak")->text, S("2024. Március"));
  EXPECT_EQ(report.FindName(0, "Praxisnev")->text, S("Dr. Példa Praxis Bt."));
  EXPECT_EQ(report.FindName(0, "Osszkm")->text, "4");
  const QStringList texts = report.Texts(0);
  for (const char* expected : {"Útnyilvántartás", "2024.03.05", "Tó utca 1.", "Kovács Anna", "Patika", "Gyógyszer"})
    EXPECT_TRUE(texts.contains(S(expected))) << expected;

  script.Yes();
  dlg.TorolBtnClick();
  EXPECT_EQ(script.Last().text, S("Töröljük a kijelölt utat?"));
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->rowCount(), 1);
}

// Each distance the user types comes in a prompt of its own, one made just after the other closed,
// when no window is active for a moment: every prompt, and the box that ends the filling, belongs
// to the trip log and is centred on it.
TEST_F(TripLogTest, EveryDistancePromptAndTheClosingBoxBelongToTheTripLog) {
  triplog::InsertManualTrip(Db(), {2024, 3, 7}, S("Rendelő"), S("Patika"), std::nullopt, S("Gyógyszer"));
  triplog::InsertManualTrip(Db(), {2024, 3, 8}, S("Rendelő"), S("Posta"), std::nullopt, S("Levél"));
  UseFake({});
  testsupport::RealBoxes boxes;
  TUtakDlg dlg;
  dlg.FormShow();
  testsupport::Child<QSpinBox>(dlg, "EvEdit")->setValue(2024);
  testsupport::Child<QComboBox>(dlg, "HonapCombo")->setCurrentIndex(2);
  ASSERT_TRUE(testsupport::ShowActive(&dlg));
  {
    testsupport::RealPrompts prompts({S("3"), S("4,5")});
    testsupport::UserClick(testsupport::Child<QPushButton>(dlg, "LekerdezBtn"));
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_TRUE(prompts.Prompts()[1].contains(S("Posta"))) << prompts.Prompts()[1].toStdString();
    for (const testsupport::Placement& at : prompts.Placements()) EXPECT_EQ(at.owner, &dlg);
  }
  ASSERT_EQ(boxes.Texts(), QStringList{S("Útvonal lekérdezés kész")});
  EXPECT_EQ(boxes.Placements()[0].owner, &dlg);
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "OsszLabel")->text(), "14");
}

TEST_F(TripLogTest, TripDialogAddsAndEditsTrips) {
  const int bela = AddHomePatient("Szűcs Béla", "Hegy út 5.", nullptr, 5);
  Visit(bela, {2024, 3, 10}, "2");
  testsupport::MessageScript script;
  TUtakDlg trips;
  UtakDlg = &trips;  // as the entry routine makes it: the trip dialog edits its current row
  trips.FormShow();
  testsupport::Child<QSpinBox>(trips, "EvEdit")->setValue(2024);
  testsupport::Child<QComboBox>(trips, "HonapCombo")->setCurrentIndex(2);

  // The trip dialog's widgets, while it is open.
  auto edit = [](const char* name) { return testsupport::Child<QLineEdit>(UjutDlg, name); };
  auto date = [] { return testsupport::Child<QDateEdit>(UjutDlg, "DatumPicker"); };
  auto click = [](const char* name) { testsupport::Child<QPushButton>(UjutDlg, name)->click(); };

  // A new trip: today, from the practice; the distance asked from the lookup.
  UseFake({{S("Patika"), 3.5}});
  bool checked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(UjutDlg, nullptr);
    EXPECT_EQ(UjutDlg->windowTitle(), S("Új út bevitele"));
    EXPECT_EQ(date()->date(), QDate::currentDate());
    EXPECT_EQ(edit("HonnanEdit")->text(), merkunit::OperatorAddress);
    date()->setDate({2024, 3, 15});
    edit("HovaEdit")->setText(S("Patika"));
    click("LekerdezBtn");
    EXPECT_EQ(edit("KmEdit")->text(), "8");
    edit("MegjEdit")->setText(S("Gyógyszerért"));
    click("RogzitBtn");
    checked = true;
  });
  trips.UjBtnClick();
  ASSERT_TRUE(checked);
  ASSERT_EQ(testsupport::Child<QTableWidget>(trips, "UtakGrid")->rowCount(), 2);
  EXPECT_EQ(Listed(trips.Trips()).at(1), S("03.15|1011 Budapest, Fő utca 2.|Patika|8|Gyógyszerért|kézi"));
  EXPECT_EQ(testsupport::Child<QLabel>(trips, "OsszLabel")->text(), "18");
  EXPECT_EQ(Scalar(Db(), "SELECT kezi FROM utak WHERE hova=?", {S("Patika")}).toInt(), 1);

  // Editing the generated trip: date and destination stay; an emptied distance is kept.
  testsupport::Child<QTableWidget>(trips, "UtakGrid")->setCurrentCell(0, 0);
  checked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(UjutDlg, nullptr);
    EXPECT_EQ(UjutDlg->windowTitle(), S("Út módosítása"));
    EXPECT_FALSE(date()->isEnabled());
    EXPECT_FALSE(edit("HovaEdit")->isEnabled());
    EXPECT_FALSE(edit("HonnanEdit")->isEnabled());
    EXPECT_EQ(edit("KmEdit")->text(), "10");
    edit("KmEdit")->clear();
    edit("MegjEdit")->setText(S("Szűcs Béla, sürgős"));
    click("RogzitBtn");
    checked = true;
  });
  trips.ModositBtnClick();
  ASSERT_TRUE(checked);
  EXPECT_EQ(Listed(trips.Trips()).at(0), S("03.10|1011 Budapest, Fő utca 2.|Hegy út 5.|10|Szűcs Béla, sürgős|gen"));
  EXPECT_EQ(Tavolsag(bela), 5);

  // Editing the manual trip moves it; the lookup's failure shows "hiba".
  testsupport::Child<QTableWidget>(trips, "UtakGrid")->setCurrentCell(1, 0);
  UseFake({});
  checked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(UjutDlg, nullptr);
    EXPECT_TRUE(date()->isEnabled());
    edit("HovaEdit")->setText(S("Kórház"));
    {
      TypedAnswers typed({std::nullopt, S("0")});
      click("LekerdezBtn");
      EXPECT_EQ(edit("KmEdit")->text(), "hiba");
      click("LekerdezBtn");
      EXPECT_EQ(edit("KmEdit")->text(), "?");
    }
    date()->setDate({2024, 3, 2});
    click("RogzitBtn");  // no whole number in the km field: the distance stays
    checked = true;
  });
  trips.ModositBtnClick();
  ASSERT_TRUE(checked);
  EXPECT_EQ(Listed(trips.Trips()).at(0), S("03.02|1011 Budapest, Fő utca 2.|Kórház|8|Gyógyszerért|kézi"));
  EXPECT_TRUE(script.Messages().empty());
}

// Texts as gtest prints them readably.
std::string Str(const QString& text) { return text.toStdString(); }
std::string Str(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// Both workstations opened the same trip. While B's change of it is not yet committed, A's edit
// waits for it (seen by the server); then A is refused naming the field B changed (or saying the
// trip went), and the trip (and the patient's distance) keep what B left.
TEST_F(TripLogTest, ATripEditOvertakenByAnotherWorkstationIsRefused) {
  using Kind = platform::sql::WriteConflict::Kind;
  struct Case {
    const char* name;
    const char* otherWork;  // B's statement on the trip, ? its key
    bool generated;
    Kind kind;
    QStringList fields;
    const char* after;  // the trip as listed afterwards; empty: gone
  } cases[] = {
      {"manual, another field", "UPDATE utak SET hova='Posta' WHERE id=?", false, Kind::Changed, {S("Hová")},
       "03.07|Rendelő|Posta|6|Gyógyszer|kézi"},
      {"manual, the same field", "UPDATE utak SET megjegyzes='Recept' WHERE id=?", false, Kind::Changed,
       {S("Megjegyzés")}, "03.07|Rendelő|Patika|6|Recept|kézi"},
      {"manual, deleted", "DELETE FROM utak WHERE id=?", false, Kind::Gone, {}, ""},
      {"generated, distance", "UPDATE utak SET km=12 WHERE rendelID=?", true, Kind::Changed,
       {S("Megtett út oda-vissza (km)")}, "03.10|1011 Budapest, Fő utca 2.|Hegy út 5.|12|Szűcs Béla|gen"},
  };
  const int bela = AddHomePatient("Szűcs Béla", "Hegy út 5.", nullptr, 5);
  const int visit = Visit(bela, {2024, 3, 10}, "2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(Db(), "DELETE FROM utak");
    Exec(Db(), "UPDATE beteg SET Tavolsag=5 WHERE betegID=?", {bela});
    const int manual =
        int(triplog::InsertManualTrip(Db(), {2024, 3, 7}, S("Rendelő"), S("Patika"), 6, S("Gyógyszer")));
    triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
    triplog::Trip readByA;
    for (const triplog::Trip& t : triplog::ReadMonth(Db(), 2024, 3))
      if (t.Generated() == c.generated) readByA = t;
    QSqlDatabase b = testsupport::Connect("utak_b", testsupport::kPracticeDb);
    {
      platform::sql::Transaction tx(b);
      Exec(b, S(c.otherWork), {c.generated ? visit : manual});
      testsupport::OtherWorkstation<QString> a("utak_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
        try {
          if (c.generated)
            triplog::UpdateGeneratedTrip(db, readByA, S("Szűcs Béla, kontroll"), 14);
          else
            triplog::UpdateManualTrip(db, readByA, readByA.datum, readByA.honnan, readByA.hova, std::nullopt,
                                      S("Gyógyszerért"));
        } catch (const platform::sql::WriteConflict& conflict) {
          EXPECT_EQ(conflict.Fields(), c.fields);
          return conflict.Message();
        }
        return QStringLiteral("stored");
      });
      ASSERT_TRUE(a.WaitUntilBlocked());
      tx.Commit();
      EXPECT_EQ(Str(a.Result()), Str(platform::sql::ConflictText(c.kind, c.fields)));
    }
    QStringList after;
    for (const QString& line : Listed(triplog::ReadMonth(Db(), 2024, 3)))
      if (line.endsWith(c.generated ? QStringLiteral("|gen") : S("|kézi"))) after << line;
    EXPECT_EQ(Str(after), *c.after ? Str(S(c.after)) : std::string());
    EXPECT_EQ(Tavolsag(bela), 5);
  }
}

// A rebuild of the month on another workstation makes the generated trips again with new ids:
// an edit of a generated trip opened before it is written to the trip of the same visit.
TEST_F(TripLogTest, AGeneratedTripRebuiltElsewhereMeanwhileIsStillEdited) {
  const int bela = AddHomePatient("Szűcs Béla", "Hegy út 5.", nullptr, 5);
  Visit(bela, {2024, 3, 10}, "2");
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  const triplog::Trip readByA = triplog::ReadMonth(Db(), 2024, 3).at(0);
  triplog::RegenerateMonth(testsupport::Connect("utak_b", testsupport::kPracticeDb), 2024, 3,
                           merkunit::OperatorAddress);
  ASSERT_NE(triplog::ReadMonth(Db(), 2024, 3).at(0).id, readByA.id);
  triplog::UpdateGeneratedTrip(Db(), readByA, S("Szűcs Béla, kontroll"), 14);
  EXPECT_EQ(Str(Listed(triplog::ReadMonth(Db(), 2024, 3))),
            Str(S("03.10|1011 Budapest, Fő utca 2.|Hegy út 5.|14|Szűcs Béla, kontroll|gen")));
  EXPECT_EQ(Tavolsag(bela), 7);
}

// Only the note is edited: the distance left as read does not write the patient's distance back
// over the one another workstation stored meanwhile.
TEST_F(TripLogTest, ANoteEditKeepsAPatientDistanceStoredElsewhereMeanwhile) {
  const int bela = AddHomePatient("Szűcs Béla", "Hegy út 5.", nullptr, 5);
  Visit(bela, {2024, 3, 10}, "2");
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  const triplog::Trip read = triplog::ReadMonth(Db(), 2024, 3).at(0);
  Exec(testsupport::Connect("utak_b", testsupport::kPracticeDb), "UPDATE beteg SET Tavolsag=9 WHERE betegID=?", {bela});
  triplog::UpdateGeneratedTrip(Db(), read, S("Szűcs Béla, kontroll"), triplog::KmFieldValue("10"));
  EXPECT_EQ(Str(Listed(triplog::ReadMonth(Db(), 2024, 3))),
            Str(S("03.10|1011 Budapest, Fő utca 2.|Hegy út 5.|10|Szűcs Béla, kontroll|gen")));
  EXPECT_EQ(Tavolsag(bela), 9);
}

// While the distances are asked (a person may be answering), another workstation types a
// distance for one trip and moves another: the filling keeps both and fills only the trip that
// still misses its distance.
TEST_F(TripLogTest, FillingKeepsWhatAnotherWorkstationStoredWhileItAsked) {
  const int anna = AddHomePatient("Kovács Anna", "Tó utca 1.", nullptr, 0);
  Visit(anna, {2024, 3, 5}, "2");
  const int typed = int(triplog::InsertManualTrip(Db(), {2024, 3, 7}, S("Rendelő"), S("Patika"), std::nullopt, ""));
  const int moved = int(triplog::InsertManualTrip(Db(), {2024, 3, 8}, S("Rendelő"), S("Posta"), std::nullopt, ""));
  triplog::RegenerateMonth(Db(), 2024, 3, merkunit::OperatorAddress);
  QSqlDatabase b = testsupport::Connect("utak_b", testsupport::kPracticeDb);
  QStringList asked;
  auto query = [&](const QString& from, const QString& to) {
    asked << to;
    if (asked.size() == 1) {
      Exec(b, "UPDATE utak SET km=9 WHERE id=?", {typed});
      Exec(b, "UPDATE utak SET hova=? WHERE id=?", {S("Kórház"), moved});
    }
    (void)from;
    return distance::Result{distance::Outcome::Km, 20};
  };
  EXPECT_EQ(triplog::FillMissingDistances(Db(), 2024, 3, query), 1);
  EXPECT_EQ(Str(asked), Str({S("Tó utca 1."), S("Patika"), S("Posta")}));
  EXPECT_EQ(Str(Listed(triplog::ReadMonth(Db(), 2024, 3))),
            Str({S("03.05|1011 Budapest, Fő utca 2.|Tó utca 1.|20|Kovács Anna|gen"), S("03.07|Rendelő|Patika|9||kézi"),
                 S("03.08|Rendelő|Kórház|-||kézi")}));
  EXPECT_EQ(Tavolsag(anna), 10);
}

// The trip dialog refused: the typed values stay and reading the trip again is offered; "Igen"
// shows the trip as stored, a trip deleted elsewhere closes the dialog.
TEST_F(TripLogTest, TheTripDialogKeepsARefusedEditAndOffersToReadTheTripAgain) {
  testsupport::MessageScript script;
  const int id = int(triplog::InsertManualTrip(Db(), {2024, 3, 7}, S("Rendelő"), S("Patika"), 6, S("Gyógyszer")));
  TUjutDlg dlg;
  dlg.FormShow(triplog::ReadMonth(Db(), 2024, 3).at(0));
  dlg.show();
  auto edit = [&](const char* name) { return testsupport::Child<QLineEdit>(dlg, name); };
  Exec(Db(), "UPDATE utak SET hova='Posta', megjegyzes='Recept' WHERE id=?", {id});

  edit("MegjEdit")->setText(S("Gyógyszerért"));
  edit("KmEdit")->setText("8");
  script.No();
  testsupport::Child<QPushButton>(dlg, "RogzitBtn")->click();
  EXPECT_EQ(Str(script.Last().text),
            Str(platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {S("Hová"), S("Megjegyzés")}) +
                S("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)")));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(Str(edit("MegjEdit")->text()), "Gyógyszerért");
  EXPECT_EQ(Str(edit("KmEdit")->text()), "8");
  EXPECT_EQ(Str(edit("HovaEdit")->text()), "Patika");
  EXPECT_EQ(Str(Listed(triplog::ReadMonth(Db(), 2024, 3))), "03.07|Rendelő|Posta|6|Recept|kézi");

  script.Yes();
  testsupport::Child<QPushButton>(dlg, "RogzitBtn")->click();
  EXPECT_EQ(Str(edit("HovaEdit")->text()), "Posta");
  EXPECT_EQ(Str(edit("MegjEdit")->text()), "Recept");
  EXPECT_EQ(Str(edit("KmEdit")->text()), "6");
  edit("MegjEdit")->setText(S("Recept, sürgős"));
  testsupport::Child<QPushButton>(dlg, "RogzitBtn")->click();
  EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
  EXPECT_EQ(Str(Listed(triplog::ReadMonth(Db(), 2024, 3))), "03.07|Rendelő|Posta|6|Recept, sürgős|kézi");
  EXPECT_EQ(script.Messages().size(), 2u);

  TUjutDlg gone;
  gone.FormShow(triplog::ReadMonth(Db(), 2024, 3).at(0));
  gone.show();
  Exec(Db(), "DELETE FROM utak WHERE id=?", {id});
  script.Yes();
  testsupport::Child<QPushButton>(gone, "RogzitBtn")->click();
  EXPECT_EQ(Str(script.Last().text), Str(platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Gone, {}) +
                                            S("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)")));
  EXPECT_FALSE(gone.isVisible());
  EXPECT_EQ(gone.result(), int(QDialog::Rejected));
  EXPECT_TRUE(triplog::ReadMonth(Db(), 2024, 3).empty());
}

TEST_F(TripLogTest, TheVisitOfATripOpensForItsPatientAndTheCurrentPatientComesBack) {
  const int anna = AddHomePatient("Kovács Anna", "Tó utca 1.", nullptr, 2);
  Exec(Db(), "UPDATE beteg SET TAJ=? WHERE betegID=?", {"123456788", anna});
  Visit(anna, {2024, 3, 5}, "2");
  Visit(anna, {2024, 3, 9}, "1");
  // Someone without a row in this database.
  currentpatient::Set(
      {.CurrentPatientId = 999, .CurrentPatientName = S("Más Beteg"), .CurrentPatientTaj = "999999990"});
  TUtakDlg dlg;
  dlg.FormShow();
  testsupport::Child<QSpinBox>(dlg, "EvEdit")->setValue(2024);
  testsupport::Child<QComboBox>(dlg, "HonapCombo")->setCurrentIndex(2);
  ASSERT_EQ(testsupport::Child<QTableWidget>(dlg, "UtakGrid")->rowCount(), 1);

  dlg.UtakGridCellClick(0, 1);  // another column: nothing opens
  int visits = -1;
  QString taj;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(ElozmenyDlg, nullptr);
    visits = ElozmenyDlg->VisitCount();
    taj = currentpatient::Get().CurrentPatientTaj;
    EXPECT_EQ(currentpatient::Get().CurrentPatientId, anna);
    EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Kovács Anna"));
    ElozmenyDlg->reject();
  });
  dlg.UtakGridCellClick(0, utakdlg::kVisitColumn);
  EXPECT_EQ(visits, 1);  // only the day of the trip
  EXPECT_EQ(taj, "123456788");
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 999);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Más Beteg"));
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, "999999990");

  RegisterTripsServices();
  EXPECT_TRUE(services::Has(servicekeys::menu::UtakMenu));
}

}  // namespace tripstest
