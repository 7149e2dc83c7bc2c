// The visit journal: full and ambulant journals of a period, the detail of a row, corrections
// of today's visits, a row held open by a visit sheet elsewhere, the printout.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/patientfixture.h"
#include "patients/previous/naplodlg.h"
#include "patients/previous/previousservices.h"
#include "patients/previous/visitjournal.h"
#include "platform/sql/storablenumber.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

namespace naplotest {

class VisitJournalTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    for (const char* table : {"bno_has_rendel", "beutalo"})
      Exec(Db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    merkunit::OperatorName = S("Dr. Példa Praxis Bt.");
    merkunit::OperatorAddress = S("1011 Budapest, Fő utca 2.");
    merkunit::ListPrinterIndex = 0;
    enrolled_ = Add({S("Nagy Ödön"), QDate(1960, 4, 1), "111111110", ""});
    ambulant_ = Add({S("Vándor Éva"), QDate(1990, 7, 8), "222222220", "A"});
    foreign_ = Add({S("Müller Hans"), QDate(1975, 2, 3), "", "A"});
  }
  void TearDown() override {
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  int Add(const Patient& p) { return static_cast<int>(AddPatient(Db(), p)); }
  int Visit(int patient, const QDate& day, const QTime& time, const char* ellForm, const char* jogcim,
            const QString& panasz = {}) {
    platform::sql::RowWriter w(Db(), "rendel");
    w.Set("betegid", patient).Set("rdatum", day).Set("rerk", time).Set("naploszam", QString::number(day.day() * 100 + time.hour()))
        .Set("ell_form", QString::fromLatin1(ellForm)).Set("elljogcim", QString::fromLatin1(jogcim))
        .Set("panasz", panasz).Set("statusz", S("Státusz ") + panasz).Set("rrsyst", 120).Set("rrdiast", 80)
        .Set("mentve", 1);
    return static_cast<int>(w.Insert());
  }
  void Period(const QDate& from, const QDate& to) { period_ = {from, to}; }
  static QStringList Listed(const std::vector<visitjournal::Row>& rows) {
    QStringList l;
    for (const auto& r : rows) l << r.rdatum.toString("MM.dd") + u' ' + r.rerk.toString("HH:mm") + u' ' + r.nev + u'|' + r.amb;
    return l;
  }
  QString StoredPanasz(int id) { return Scalar(Db(), "SELECT panasz FROM rendel WHERE id=?", {id}).toString(); }
  int enrolled_ = 0, ambulant_ = 0, foreign_ = 0;
  pickers::Period period_;  // the days the period dialog gave
};

TEST_F(VisitJournalTest, FullAndAmbulantJournalsOfAPeriod) {
  Visit(enrolled_, {2024, 3, 4}, {9, 0}, "1", "T");
  Visit(ambulant_, {2024, 3, 4}, {8, 15}, "2", "T");
  Visit(foreign_, {2024, 3, 5}, {10, 30}, "2", "N");
  Visit(enrolled_, {2024, 3, 5}, {7, 45}, "1", "T");
  Visit(ambulant_, {2024, 3, 1}, {8, 0}, "2", "T");   // before the period
  Visit(foreign_, {2024, 3, 6}, {8, 0}, "2", "N");    // after it

  EXPECT_EQ(Listed(visitjournal::ReadJournal(Db(), visitjournal::Kind::Full, {2024, 3, 2}, {2024, 3, 5})),
            QStringList({S("03.04 08:15 Vándor Éva|A"), S("03.04 09:00 Nagy Ödön|"), S("03.05 07:45 Nagy Ödön|"),
                         S("03.05 10:30 Müller Hans|A")}));
  EXPECT_EQ(Listed(visitjournal::ReadJournal(Db(), visitjournal::Kind::Ambulant, {2024, 3, 2}, {2024, 3, 5})),
            QStringList({S("03.04 08:15 Vándor Éva|TB"), S("03.05 10:30 Müller Hans|")}));
  EXPECT_EQ(visitjournal::KindOf("teljes"), visitjournal::Kind::Full);
  EXPECT_EQ(visitjournal::KindOf("amb"), visitjournal::Kind::Ambulant);

  testsupport::MessageScript script;
  Period({2024, 3, 2}, {2024, 3, 5});
  TNaploDlg dlg(visitjournal::Kind::Ambulant, period_);
  ASSERT_TRUE(dlg.FormCreate());
  dlg.FormShow();
  EXPECT_EQ(dlg.windowTitle(), S("Ambuláns napló  2024.03.02 - 2024.03.05  (össz: 2)"));
  EXPECT_TRUE(testsupport::Child<QLabel>(dlg, "TBLabel")->isVisibleTo(&dlg));
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "NaploGrid")->item(0, 3)->text(), "TB");
  EXPECT_EQ(testsupport::Child<QTableWidget>(dlg, "NaploGrid")->item(1, 2)->text(), "1975.02.03");
  EXPECT_TRUE(testsupport::Child<QWidget>(dlg, "VitalPanel")->isVisibleTo(&dlg));
  merkunit::EditionCode = "GY";
  TNaploDlg full(visitjournal::Kind::Full, period_);
  ASSERT_TRUE(full.FormCreate());
  full.FormShow();
  EXPECT_EQ(full.windowTitle(), S("Forgalmi napló  2024.03.02 - 2024.03.05  (össz: 4)"));
  EXPECT_FALSE(testsupport::Child<QLabel>(full, "TBLabel")->isVisibleTo(&full));
  EXPECT_FALSE(testsupport::Child<QWidget>(full, "VitalPanel")->isVisibleTo(&full));
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(VisitJournalTest, APeriodWithoutVisitsShowsOnlyTheWarning) {
  testsupport::MessageScript script;
  Visit(enrolled_, {2024, 3, 4}, {9, 0}, "1", "T");
  Period({2024, 4, 1}, {2024, 4, 30});
  RegisterPreviousServices();
  EXPECT_TRUE(services::RunWith(servicekeys::menu::ForgnaploMenu, period_));
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("A megadott időszakban nem volt betege."));
  EXPECT_EQ(script.Last().caption, "Figyelem");
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(NaploDlg, nullptr);
  // The ambulant journal of a period with only enrolled patients' visits.
  Period({2024, 3, 1}, {2024, 3, 31});
  EXPECT_TRUE(services::RunWith(servicekeys::menu::AmbnaploMenu, period_));
  EXPECT_EQ(script.Messages().size(), 2u);
}

TEST_F(VisitJournalTest, TheDetailShowsDiagnosesAndReferralsButNotCertificates) {
  testsupport::MessageScript script;
  const int id = Visit(enrolled_, {2024, 3, 4}, {9, 5}, "1", "T", S("Fejfájás"));
  Exec(Db(), "INSERT INTO bno_has_rendel (rendelid, bno, tevkod) VALUES (?, 'I10H0', 0), (?, 'XXXXX', 0)", {id, id});
  Exec(Db(), "INSERT INTO beutalo (RendelID, Tipus, Cel, betegid, datum) VALUES (?, 0, ?, ?, ?), (?, 1, ?, ?, ?), "
             "(?, 2, ?, ?, ?)",
       {id, S("Neurológia"), enrolled_, QDate(2024, 3, 4), id, S("Labor"), enrolled_, QDate(2024, 3, 4), id,
        S("Igazolás"), enrolled_, QDate(2024, 3, 4)});
  Period({2024, 3, 4}, {2024, 3, 4});
  TNaploDlg dlg(visitjournal::Kind::Full, period_);
  ASSERT_TRUE(dlg.FormCreate());
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "DgMemo")->toPlainText(), S("I10H0  Esszenciális (elsődleges) magas vérnyomás\nXXXXX  -"));
  EXPECT_TRUE(script.Shown(S("Hibás BNO kód!")));
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "TovabbMemo")->toPlainText(), S("Neurológia\nLabor"));
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "IdoLabel")->text(), "09:05");
  EXPECT_EQ(testsupport::Child<QLabel>(dlg, "NaploLabel")->text(), S("Naplószám: 409"));
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->toPlainText(), S("Fejfájás"));
  EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "RRSystEdit")->text(), "120");
  // A visit of an earlier day cannot be corrected.
  EXPECT_TRUE(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->isReadOnly());
  EXPECT_TRUE(testsupport::Child<QLineEdit>(dlg, "RRSystEdit")->isReadOnly());
}

TEST_F(VisitJournalTest, ACorrectionOfTodaysVisitIsStored) {
  testsupport::MessageScript script;
  const QDate today = QDate::currentDate();
  const int older = Visit(ambulant_, today.addDays(-1), {9, 0}, "2", "T", S("Tegnapi"));
  const int first = Visit(enrolled_, today, {8, 0}, "1", "T", S("Reggeli"));
  const int second = Visit(foreign_, today, {9, 0}, "2", "N", S("Délelőtti"));
  Period(today.addDays(-1), today);
  TNaploDlg dlg(visitjournal::Kind::Full, period_);
  ASSERT_TRUE(dlg.FormCreate());
  EXPECT_TRUE(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->isReadOnly());  // yesterday's first
  testsupport::Child<QTableWidget>(dlg, "NaploGrid")->setCurrentCell(1, 0);
  ASSERT_FALSE(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->isReadOnly());
  testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->setPlainText(S("Reggeli láz, Őszi hűlés"));
  testsupport::Child<QLineEdit>(dlg, "PulzusEdit")->setText("88");
  testsupport::Child<QLineEdit>(dlg, "RRSystEdit")->clear();
  testsupport::Child<QTableWidget>(dlg, "NaploGrid")->setCurrentCell(2, 0);
  // Saved on leaving the row: only the changed fields.
  EXPECT_EQ(StoredPanasz(first), S("Reggeli láz, Őszi hűlés"));
  EXPECT_EQ(Scalar(Db(), "SELECT pulzus FROM rendel WHERE id=?", {first}).toInt(), 88);
  EXPECT_TRUE(Scalar(Db(), "SELECT rrsyst FROM rendel WHERE id=?", {first}).isNull());
  EXPECT_EQ(Scalar(Db(), "SELECT rrdiast FROM rendel WHERE id=?", {first}).toInt(), 80);
  EXPECT_EQ(Scalar(Db(), "SELECT statusz FROM rendel WHERE id=?", {first}).toString(), S("Státusz Reggeli"));
  // The last edit is stored when the journal closes.
  testsupport::Child<QPlainTextEdit>(dlg, "TerapiaEdit")->setPlainText(S("Pihenés"));
  dlg.reject();
  EXPECT_EQ(Scalar(Db(), "SELECT terapia FROM rendel WHERE id=?", {second}).toString(), S("Pihenés"));
  EXPECT_EQ(StoredPanasz(older), S("Tegnapi"));
  EXPECT_TRUE(script.Messages().empty());
}

// A vital sign that is no whole number (a group separator in it, as a locale writes one) is
// refused naming its field before anything of the correction is written, never stored as none.
TEST_F(VisitJournalTest, AVitalSignThatIsNoWholeNumberRefusesTheCorrection) {
  const QDate today = QDate::currentDate();
  const int visit = Visit(enrolled_, today, {8, 0}, "1", "T", S("Reggeli"));
  const visitjournal::VisitTexts read{.panasz = S("Reggeli"), .statusz = S("Státusz Reggeli"), .rrsyst = "120",
                                      .rrdiast = "80"};
  const std::pair<QString visitjournal::VisitTexts::*, const char*> fields[] = {
      {&visitjournal::VisitTexts::rrsyst, "RR szisztolés"},
      {&visitjournal::VisitTexts::rrdiast, "RR diasztolés"},
      {&visitjournal::VisitTexts::pulzus, "Pulzus"}};
  for (const auto& [field, caption] : fields)
    for (const char* text : {"1 5", "12 0", "1 000", "1,000"}) {
      SCOPED_TRACE(std::string(caption) + " \"" + text + '"');
      Exec(Db(), "UPDATE rendel SET panasz=?, rrsyst=120, rrdiast=80, pulzus=NULL WHERE id=?", {S("Reggeli"), visit});
      visitjournal::VisitTexts typed = read;
      typed.panasz = S("Javított");
      typed.*field = QString::fromUtf8(text);
      try {
        visitjournal::SaveVisitTexts(Db(), visit, today, read, typed);
        ADD_FAILURE() << "stored without a word";
      } catch (const platform::sql::NotANumber& refusal) {
        EXPECT_EQ(refusal.Message(), platform::sql::NotANumberText(S(caption), platform::sql::NotANumber::Kind::Whole));
      }
      EXPECT_EQ(testsupport::RowTexts(Db(), "SELECT panasz, rrsyst, rrdiast, pulzus FROM rendel WHERE id=" +
                                                QString::number(visit))
                    .join(u';')
                    .toStdString(),
                "Reggeli|120|80|<NULL>");
    }
}

// A row whose correction the table refuses is named with its field while the journal is open;
// the other rows' corrections are stored at close all the same, and the journal stays open on
// the refused text until it is mended.
TEST_F(VisitJournalTest, ARefusedRowStopsNoOtherRowAndKeepsTheJournalOpen) {
  testsupport::MessageScript script;
  const QDate today = QDate::currentDate();
  const int first = Visit(enrolled_, today, {8, 0}, "1", "T", S("Reggeli"));
  const int second = Visit(ambulant_, today, {9, 0}, "2", "T", S("Délelőtti"));
  Period(today, today);
  TNaploDlg dlg(visitjournal::Kind::Full, period_);
  ASSERT_TRUE(dlg.FormCreate());
  dlg.show();
  auto* grid = testsupport::Child<QTableWidget>(dlg, "NaploGrid");
  auto* panasz = testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit");
  panasz->setPlainText(S("Szent € János"));
  grid->setCurrentCell(1, 0);  // leaving the row tries it at once
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_TRUE(script.Last().text.startsWith(S("Nem sikerült menteni: Nagy Ödön"))) << script.Last().text.toStdString();
  EXPECT_TRUE(script.Last().text.contains(S("„Panasz” mezőben álló „€”"))) << script.Last().text.toStdString();
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  panasz->setPlainText(S("Szent János"));
  dlg.reject();
  EXPECT_EQ(StoredPanasz(second), S("Szent János"));
  EXPECT_EQ(StoredPanasz(first), S("Reggeli"));
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_TRUE(script.Last().text.startsWith(S("Nem sikerült menteni: Nagy Ödön"))) << script.Last().text.toStdString();
  EXPECT_TRUE(script.Last().text.contains(S("„Panasz”"))) << script.Last().text.toStdString();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Pending(), std::set<int>({0}));
  grid->setCurrentCell(0, 0);
  EXPECT_EQ(panasz->toPlainText(), S("Szent € János"));
  // Mended, the journal closes with it stored.
  panasz->setPlainText(S("Szent E János"));
  dlg.reject();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(StoredPanasz(first), S("Szent E János"));
  EXPECT_EQ(script.Messages().size(), 2u);
}

TEST_F(VisitJournalTest, ARowHeldByAnOpenVisitSheetIsReportedAndItsTextKept) {
  testsupport::MessageScript script;
  const QDate today = QDate::currentDate();
  const int held = Visit(enrolled_, today, {8, 0}, "1", "T", S("Reggeli"));
  Visit(ambulant_, today, {9, 0}, "2", "T", S("Délelőtti"));
  // Another workstation's visit sheet holds the row, as it does while it is open.
  QSqlDatabase sheet = testsupport::Connect("naplo_other_workstation", QString::fromLatin1(testsupport::kPracticeDb));
  ASSERT_TRUE(sheet.transaction());
  Exec(sheet, "SELECT id FROM rendel WHERE id=? FOR UPDATE", {held});

  // Without waiting for the lock.
  EXPECT_EQ(visitjournal::SaveVisitTexts(Db(), held, today, {S("Reggeli")}, {S("Más")}), visitjournal::SaveResult::Locked);

  Period(today, today);
  TNaploDlg dlg(visitjournal::Kind::Full, period_);
  ASSERT_TRUE(dlg.FormCreate());
  dlg.show();
  testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->setPlainText(S("Javított panasz"));
  testsupport::Child<QTableWidget>(dlg, "NaploGrid")->setCurrentCell(1, 0);
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_TRUE(script.Last().text.contains(S("Nagy Ödön ") + today.toString("yyyy.MM.dd") + " 08:00"))
      << script.Last().text.toStdString();
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(StoredPanasz(held), S("Reggeli"));
  EXPECT_EQ(dlg.Pending(), std::set<int>({0}));
  testsupport::Child<QTableWidget>(dlg, "NaploGrid")->setCurrentCell(0, 0);
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->toPlainText(), S("Javított panasz"));

  // Closing while the row is still held asks; "Nem" keeps the journal open with the text.
  script.No();
  dlg.reject();
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Last().buttons, platform::ui::Buttons::YesNo);
  EXPECT_TRUE(script.Last().text.contains(S("Nagy Ödön")));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Pending().size(), 1u);

  // Once the sheet elsewhere is closed the correction goes in.
  sheet.rollback();
  dlg.reject();
  EXPECT_EQ(StoredPanasz(held), S("Javított panasz"));
  EXPECT_TRUE(dlg.Pending().empty());
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(script.Messages().size(), 2u);
  sheet = QSqlDatabase();
  platform::sql::Close("naplo_other_workstation");
}

// The journal read the visit; then the visit sheet on another workstation held the row, saved a
// longer text and let it go. The journal's correction of the older text is refused: the
// sheet's text stays, the journal shows it, and the message carries what the user typed.
TEST_F(VisitJournalTest, ACorrectionOfAVisitSavedMeanwhileElsewhereWritesNothing) {
  testsupport::MessageScript script;
  const QDate today = QDate::currentDate();
  const int visit = Visit(enrolled_, today, {8, 0}, "1", "T", S("Fejfájás"));
  Period(today, today);
  TNaploDlg dlg(visitjournal::Kind::Full, period_);
  ASSERT_TRUE(dlg.FormCreate());
  dlg.show();

  QSqlDatabase sheet = testsupport::Connect("naplo_sheet", QString::fromLatin1(testsupport::kPracticeDb));
  {
    platform::sql::Transaction tx(sheet);
    Exec(sheet, "SELECT id FROM rendel WHERE id=? FOR UPDATE", {visit});
    Exec(sheet, "UPDATE rendel SET panasz=?, pulzus=96 WHERE id=?", {S("Fejfájás, hányinger, láz 39 fok"), visit});
    // While the sheet holds the row the journal neither waits nor writes.
    const visitjournal::VisitTexts read = dlg.Rows()[0].texts;
    visitjournal::VisitTexts typed = read;
    typed.panasz = S("Fejfájás (javítva)");
    EXPECT_EQ(visitjournal::SaveVisitTexts(Db(), visit, today, read, typed), visitjournal::SaveResult::Locked);
    tx.Commit();
  }
  testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->setPlainText(S("Fejfájás (javítva)"));
  dlg.reject();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Nem sikerült menteni: Nagy Ödön ") + today.toString("yyyy.MM.dd") +
                                    S(" 08:00\rA rendelési lapot közben egy másik munkahelyen módosították, ezért a "
                                      "javítás nem került mentésre. A lap most a mentett szöveget mutatja.\r"
                                      "Az Ön javítása:\rPanasz: Fejfájás (javítva)"));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(StoredPanasz(visit), S("Fejfájás, hányinger, láz 39 fok"));
  EXPECT_EQ(Scalar(Db(), "SELECT pulzus FROM rendel WHERE id=?", {visit}).toInt(), 96);
  EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->toPlainText(), S("Fejfájás, hányinger, láz 39 fok"));
  EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "PulzusEdit")->text(), "96");
  EXPECT_TRUE(dlg.Pending().empty());
  EXPECT_TRUE(dlg.isVisible());

  // A correction typed over the text now shown goes in.
  testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->setPlainText(S("Fejfájás, hányinger, láz 39,2 fok"));
  dlg.reject();
  EXPECT_EQ(StoredPanasz(visit), S("Fejfájás, hányinger, láz 39,2 fok"));
  EXPECT_EQ(script.Messages().size(), 1u);
  EXPECT_FALSE(dlg.isVisible());
  sheet = QSqlDatabase();
  platform::sql::Close("naplo_sheet");
}

TEST_F(VisitJournalTest, PrintsTheListWithItsTitle) {
  testsupport::MessageScript script;
  testsupport::ReportCapture capture;
  Visit(ambulant_, {2024, 3, 4}, {8, 15}, "2", "T");
  Visit(foreign_, {2024, 3, 5}, {10, 30}, "2", "N");
  Exec(Db(), "UPDATE beteg SET CIM=? WHERE betegID=?", {S("München, Hauptstraße 1."), foreign_});
  Period({2024, 3, 1}, {2024, 3, 31});
  merkunit::ListPrinterIndex = 2;
  TNaploDlg dlg(visitjournal::Kind::Ambulant, period_);
  ASSERT_TRUE(dlg.FormCreate());
  testsupport::Child<QPushButton>(dlg, "NyomtatBtn")->click();
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().job.printerIndex, 2);
  EXPECT_FALSE(capture.LastJob().job.dialogShown);
  const auto& r = capture.LastJob().report;
  ASSERT_EQ(r.pages.size(), 1u);
  const QStringList texts = r.Texts(0);
  EXPECT_EQ(r.FindName(0, "Cim")->text, S("Ambuláns napló"));
  EXPECT_EQ(r.FindName(0, "Idoszak")->text, "2024.03.01 - 2024.03.31");
  EXPECT_EQ(r.FindName(0, "PraxisNev")->text, S("Dr. Példa Praxis Bt."));
  for (const char* expected : {"2024.03.04", "Vándor Éva", "1990.07.08", "TB", "222222220", "2024.03.05", "Müller Hans",
                               "München, Hauptstraße 1."})
    EXPECT_TRUE(texts.contains(S(expected))) << expected;
  EXPECT_EQ(visitjournal::PrepareNaplo(dlg.Rows(), visitjournal::Kind::Full, {2024, 3, 1}, {2024, 3, 31})
                .FindName(0, "Cim")
                ->text,
            S("Forgalmi napló"));
}

}  // namespace naplotest
