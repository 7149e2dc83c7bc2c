// The visit journal: full and ambulant journals of a period, the detail of a row, corrections
// of today's visits, a row held open by a visit sheet elsewhere, the printout.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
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
#include "support/realboxes.h"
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
  // In place of every earlier visit, the first `count` of today's visits of the three patients
  // (8:00, 9:00, 10:00), with the period of today; their ids.
  std::vector<int> TodaysVisits(int count = 3) {
    const QDate today = QDate::currentDate();
    Exec(Db(), "DELETE FROM rendel");
    const struct {
      int patient, hour;
      const char *ellForm, *jogcim, *panasz;
    } visits[] = {{enrolled_, 8, "1", "T", "Reggeli"}, {ambulant_, 9, "2", "T", "Délelőtti"}, {foreign_, 10, "2", "N", "Déli"}};
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
      ids.push_back(Visit(visits[i].patient, today, {visits[i].hour, 0}, visits[i].ellForm, visits[i].jogcim,
                          S(visits[i].panasz)));
    Period(today, today);
    return ids;
  }
  // The journal read and shown as the active window, where the user's keys and clicks go.
  static bool OnScreen(TNaploDlg& dlg) {
    if (!dlg.FormCreate()) return false;
    dlg.FormShow();
    return testsupport::ShowActive(&dlg);
  }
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
  testsupport::ProcessPosted();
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
  grid->setCurrentCell(1, 0);  // leaving the row tries it once the row change is over
  testsupport::ProcessPosted();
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

namespace {
// The warning of a correction the table refused: the row, then the field and the character.
QString Refusal(const char* name, const char* time, const char* caption) {
  return S("Nem sikerült menteni: %1 %2 %3\rA(z) „%4” mezőben álló „€” karakter (U+20AC) nem tárolható az "
           "adatbázisban. Cserélje le vagy törölje, majd rögzítsen újra!")
      .arg(S(name), QDate::currentDate().toString("yyyy.MM.dd"), QString::fromLatin1(time), S(caption));
}

// The boxes shown so far are those wanted, in order; a failure shows both as lines to read.
testing::AssertionResult Told(const testsupport::RealBoxes& boxes, const QStringList& wanted) {
  if (boxes.Texts() == wanted) return testing::AssertionSuccess();
  const auto line = [](const QStringList& texts) { return texts.join(" | ").replace(u'\r', u'/').toStdString(); };
  return testing::AssertionFailure() << "shown:  [" << line(boxes.Texts()) << "]\nwanted: [" << line(wanted) << "]";
}

QPoint RowCenter(QTableWidget* grid, int row) { return grid->visualRect(grid->model()->index(row, 1)).center(); }

// A click on a row as a user gives it, the press and the release apart: what the press set off
// runs in between. The press itself shows no box.
void ClickRow(QTableWidget* grid, int row, const testsupport::RealBoxes& boxes) {
  const qsizetype before = boxes.Texts().size();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, RowCenter(grid, row));
  EXPECT_EQ(boxes.Texts().size(), before) << "a box inside the press on row " << row;
  testsupport::ProcessPosted();
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, RowCenter(grid, row));
  testsupport::ProcessPosted();
}

// An arrow key in the grid to the row next to the current one; the key's own handling shows no
// box.
void ArrowTo(QTableWidget* grid, int row, const testsupport::RealBoxes& boxes) {
  const Qt::Key key = row > grid->currentRow() ? Qt::Key_Down : Qt::Key_Up;
  const qsizetype before = boxes.Texts().size();
  QTest::keyPress(grid, key);
  EXPECT_EQ(boxes.Texts().size(), before) << "a box inside the key to row " << row;
  EXPECT_EQ(grid->currentRow(), row);
  QTest::keyRelease(grid, key);
  testsupport::ProcessPosted();
}

// Clicks into the field and types over what it holds. Nothing posted runs meanwhile.
void TypeInto(QWidget* field, const QString& text) {
  auto* area = qobject_cast<QAbstractScrollArea*>(field);
  QTest::mouseClick(area ? area->viewport() : field, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), field);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  testsupport::TypeText(field, text);
}
}  // namespace

// The user's road after a refusal, with real clicks, keys and boxes, leaving rows by a click or
// by an arrow key. A refused row is told once for each edit of it as it is left, never while the
// grid still handles the click or the key; the user goes back to it, leaves it unmended, edits
// other rows and tries "Kilép": the other rows are stored, the journal stays open. A refusal
// met after that close is told all the same. Mended, the rows are stored as they are left or as
// the journal closes.
TEST_F(VisitJournalTest, ARefusedRowIsToldOnceForEachEditAndMendedInPlace) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "arrow keys" : "clicks");
    const std::vector<int> visits = TodaysVisits();
    const int first = visits[0], second = visits[1], third = visits[2];
    testsupport::RealBoxes boxes;
    TNaploDlg dlg(visitjournal::Kind::Full, period_);
    ASSERT_TRUE(OnScreen(dlg));
    auto* grid = testsupport::Child<QTableWidget>(dlg, "NaploGrid");
    auto* panasz = testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit");
    auto* terapia = testsupport::Child<QPlainTextEdit>(dlg, "TerapiaEdit");
    auto* megj = testsupport::Child<QLineEdit>(dlg, "MegjEdit");
    auto* kilep = testsupport::Child<QPushButton>(dlg, "KilepBtn");
    // To the next or the previous row, from the grid.
    const auto go = [&](int row) {
      if (!byKey) return ClickRow(grid, row, boxes);
      ClickRow(grid, grid->currentRow(), boxes);
      ArrowTo(grid, row, boxes);
    };
    const QString firstRefused = Refusal("Nagy Ödön", "08:00", "Panasz");
    const QString thirdRefused = Refusal("Müller Hans", "10:00", "Megjegyzés");

    TypeInto(panasz, S("Szent € János"));
    go(1);
    EXPECT_TRUE(Told(boxes, {firstRefused}));
    ASSERT_FALSE(boxes.Messages().empty());
    EXPECT_EQ(boxes.Messages().front().icon, platform::ui::Icon::Warning);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(panasz->toPlainText(), S("Délelőtti"));
    EXPECT_EQ(StoredPanasz(first), S("Reggeli"));
    boxes.Clear();

    // Another row's edit is stored as it is left; the refused row, visited and left unmended,
    // is not told again.
    TypeInto(terapia, S("Pihenes"));
    go(0);
    EXPECT_EQ(Scalar(Db(), "SELECT terapia FROM rendel WHERE id=?", {second}).toString(), S("Pihenes"));
    EXPECT_EQ(panasz->toPlainText(), S("Szent € János"));
    go(1);
    EXPECT_TRUE(Told(boxes, {})) << "told again";

    testsupport::UserClick(kilep);
    EXPECT_TRUE(dlg.isVisible()) << "closed without the refused edit";
    EXPECT_TRUE(Told(boxes, {firstRefused}));
    EXPECT_EQ(dlg.Pending(), std::set<int>({0}));
    EXPECT_EQ(grid->currentRow(), 0);
    boxes.Clear();

    // After the refused close a refusal met as a row is left is told as before.
    go(1);
    go(2);
    TypeInto(megj, S("€ kontroll"));
    go(1);
    EXPECT_TRUE(Told(boxes, {thirdRefused}));
    boxes.Clear();

    // Mended in place: one row stored as it is left, the other as the journal closes.
    go(0);
    TypeInto(panasz, S("Szent E Janos"));
    go(1);
    EXPECT_EQ(StoredPanasz(first), S("Szent E Janos"));
    go(2);
    EXPECT_EQ(megj->text(), S("€ kontroll"));
    TypeInto(megj, S("kontroll"));
    testsupport::UserClick(kilep);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(Told(boxes, {}));
    EXPECT_EQ(Scalar(Db(), "SELECT rmegj FROM rendel WHERE id=?", {third}).toString(), S("kontroll"));
    EXPECT_EQ(Scalar(Db(), "SELECT terapia FROM rendel WHERE id=?", {second}).toString(), S("Pihenes"));
    EXPECT_TRUE(dlg.Pending().empty());
  }
}

// Rows left in quick succession, each before the save of the one before ran, then the journal
// closed by Esc at once or not: no edit is lost. Left to run, each row left is saved once in its
// turn, a refused one and one held elsewhere told once each. Closed at once, the close saves them
// and tells the refused one, the cursor on it; nothing is saved or told behind its back.
TEST_F(VisitJournalTest, RowsLeftInQuickSuccessionLoseNoEdit) {
  const QDate today = QDate::currentDate();
  const int fourth = Add({S("Kovács Anna"), QDate(1980, 5, 6), "", "A"});
  QSqlDatabase sheet = testsupport::Connect("naplo_quick_sheet", QString::fromLatin1(testsupport::kPracticeDb));
  for (const bool closeAtOnce : {false, true}) {
    SCOPED_TRACE(closeAtOnce ? "closed at once" : "left to run");
    const std::vector<int> visits = TodaysVisits();
    const int first = visits[0], second = visits[1], held = visits[2];
    Visit(fourth, today, {11, 0}, "2", "N", S("Kontroll"));
    ASSERT_TRUE(sheet.transaction());
    Exec(sheet, "SELECT id FROM rendel WHERE id=? FOR UPDATE", {held});
    testsupport::RealBoxes boxes;
    TNaploDlg dlg(visitjournal::Kind::Full, period_);
    ASSERT_TRUE(OnScreen(dlg));
    auto* grid = testsupport::Child<QTableWidget>(dlg, "NaploGrid");
    auto* panasz = testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit");

    const QString typed[] = {S("Szent € János"), S("Delelotti panasz"), S("Deli panasz")};
    for (int row = 0; row < 3; ++row) {
      TypeInto(panasz, typed[row]);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, RowCenter(grid, row + 1));
    }
    if (closeAtOnce) QTest::keyClick(grid, Qt::Key_Escape);
    testsupport::ProcessPosted();
    QStringList told{Refusal("Nagy Ödön", "08:00", "Panasz")};
    if (!closeAtOnce)
      told << S("Nem sikerült menteni: Müller Hans ") + today.toString("yyyy.MM.dd") +
                  S(" 10:00\rEz a rendelési lap egy másik munkahelyen szerkesztés alatt áll. A beírt szöveg "
                    "megmarad, kilépéskor újra mentem.");
    EXPECT_TRUE(Told(boxes, told));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(StoredPanasz(second), S("Delelotti panasz"));
    EXPECT_EQ(StoredPanasz(first), S("Reggeli"));
    EXPECT_EQ(dlg.Pending(), std::set<int>({0, 2}));
    EXPECT_EQ(grid->currentRow(), closeAtOnce ? 0 : 3);
    EXPECT_EQ(panasz->toPlainText(), closeAtOnce ? typed[0] : S("Kontroll"));
    boxes.Clear();

    // Mended, and the sheet elsewhere closed: the journal closes with both stored.
    ClickRow(grid, 0, boxes);
    EXPECT_EQ(panasz->toPlainText(), S("Szent € János"));
    TypeInto(panasz, S("Szent E Janos"));
    sheet.rollback();
    testsupport::UserClick(testsupport::Child<QPushButton>(dlg, "KilepBtn"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(Told(boxes, {}));
    EXPECT_EQ(StoredPanasz(first), S("Szent E Janos"));
    EXPECT_EQ(StoredPanasz(held), S("Deli panasz"));
  }
  sheet = QSqlDatabase();
  platform::sql::Close("naplo_quick_sheet");
}

// A row told of its refusal and edited again, to a value the table refuses again (in the same
// field or another one), is told again as it is left: the new edit is news, and the box names
// what it refused now. Left once more without an edit, it is not told.
TEST_F(VisitJournalTest, ARefusedRowEditedAgainIsToldAgainAsItIsLeft) {
  struct Typed {
    const char* field;
    const char* text;
  };
  struct Again {
    const char* name;
    std::vector<Typed> typed;
    const char* caption;  // the field the second box names
  };
  const Again cases[] = {
      {"another refused text", {{"PanaszEdit", "Szent € Pál"}}, "Panasz"},
      {"another field", {{"PanaszEdit", "Szent Pal"}, {"MegjEdit", "€ kontroll"}}, "Megjegyzés"},
  };
  for (const Again& again : cases) {
    SCOPED_TRACE(again.name);
    const int first = TodaysVisits(2)[0];
    testsupport::RealBoxes boxes;
    TNaploDlg dlg(visitjournal::Kind::Full, period_);
    ASSERT_TRUE(OnScreen(dlg));
    auto* grid = testsupport::Child<QTableWidget>(dlg, "NaploGrid");
    auto* panasz = testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit");

    TypeInto(panasz, S("Szent € János"));
    ClickRow(grid, 1, boxes);
    EXPECT_TRUE(Told(boxes, {Refusal("Nagy Ödön", "08:00", "Panasz")}));
    boxes.Clear();

    ClickRow(grid, 0, boxes);
    for (const Typed& t : again.typed) TypeInto(testsupport::Child<QWidget>(dlg, t.field), S(t.text));
    ClickRow(grid, 1, boxes);
    EXPECT_TRUE(Told(boxes, {Refusal("Nagy Ödön", "08:00", again.caption)})) << "the second edit not told";
    EXPECT_EQ(StoredPanasz(first).toStdString(), "Reggeli");
    boxes.Clear();

    ClickRow(grid, 0, boxes);
    ClickRow(grid, 1, boxes);
    EXPECT_TRUE(Told(boxes, {})) << "told again without an edit";
    EXPECT_EQ(dlg.Pending(), std::set<int>({0}));
  }
}

// "Kilép" refused for a row's value puts the cursor on that row with its typed text in the
// fields, to be mended at once, wherever the user was: on a row whose edit the close stores, or
// on a row held elsewhere, which stays pending; nothing more is told as the cursor leaves it.
TEST_F(VisitJournalTest, ARefusedCloseTakesTheCursorToTheRefusedRow) {
  QSqlDatabase sheet = testsupport::Connect("naplo_close_sheet", QString::fromLatin1(testsupport::kPracticeDb));
  // Closed however the test ends: a lock left held would stop the next tests.
  const auto closeSheet = qScopeGuard([&sheet] {
    sheet = QSqlDatabase();
    platform::sql::Close("naplo_close_sheet");
  });
  for (const int at : {1, 2}) {
    SCOPED_TRACE(at == 1 ? "on a row the close stores" : "on a row held elsewhere");
    const std::vector<int> visits = TodaysVisits();
    const QString stored[] = {S("Reggeli"), S("Délelőtti"), S("Déli")};
    const QString typed[] = {S("Szent € János"), S("Delelotti panasz"), S("Deli panasz")};
    ASSERT_TRUE(sheet.transaction());
    Exec(sheet, "SELECT id FROM rendel WHERE id=? FOR UPDATE", {visits[2]});
    testsupport::RealBoxes boxes;
    TNaploDlg dlg(visitjournal::Kind::Full, period_);
    ASSERT_TRUE(OnScreen(dlg));
    auto* grid = testsupport::Child<QTableWidget>(dlg, "NaploGrid");
    auto* panasz = testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit");
    auto* kilep = testsupport::Child<QPushButton>(dlg, "KilepBtn");
    const QString refused = Refusal("Nagy Ödön", "08:00", "Panasz");

    TypeInto(panasz, typed[0]);
    ClickRow(grid, at, boxes);
    EXPECT_TRUE(Told(boxes, {refused}));
    boxes.Clear();
    TypeInto(panasz, typed[at]);
    testsupport::UserClick(kilep);
    testsupport::ProcessPosted();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(Told(boxes, {refused})) << "told more than the close's warning";
    EXPECT_EQ(panasz->toPlainText().toStdString(), typed[0].toStdString());
    EXPECT_EQ(testsupport::Child<QLabel>(dlg, "IdoLabel")->text().toStdString(), "08:00");
    ASSERT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(StoredPanasz(visits[0]).toStdString(), stored[0].toStdString());
    EXPECT_EQ(StoredPanasz(visits[1]).toStdString(), (at == 1 ? typed[1] : stored[1]).toStdString());
    EXPECT_EQ(StoredPanasz(visits[2]).toStdString(), stored[2].toStdString());
    EXPECT_EQ(dlg.Pending(), at == 1 ? std::set<int>({0}) : std::set<int>({0, 2}));
    boxes.Clear();

    // Mended where the cursor is, and the sheet elsewhere closed: the journal closes with it all.
    TypeInto(panasz, S("Szent E Janos"));
    sheet.rollback();
    testsupport::UserClick(kilep);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(Told(boxes, {}));
    EXPECT_EQ(StoredPanasz(visits[0]).toStdString(), "Szent E Janos");
    EXPECT_EQ(StoredPanasz(visits[at]).toStdString(), typed[at].toStdString());
  }
}

// Two rows refused at "Kilép": the journal stays open on the first of them in the grid's order,
// its typed text in the fields, whichever row the user edited last or stood on; both rows keep
// their texts with nothing stored, and the close's one warning names both, in the grid's order.
TEST_F(VisitJournalTest, TwoRefusedRowsAtCloseTakeTheCursorToTheFirstOfThem) {
  struct Typed {
    int row;
    const char* field;
    const char* text;
  };
  const Typed panasz{0, "PanaszEdit", "Szent € János"}, megj{1, "MegjEdit", "€ kontroll"};
  const struct {
    const char* name;
    std::vector<Typed> typed;  // in the order typed
    int at;                    // the row the cursor is on at "Kilép"
  } cases[] = {{"on a third row", {panasz, megj}, 2},
               {"on the second refused row, its edit not yet left", {panasz, megj}, 1},
               {"the first row edited last", {megj, panasz}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> visits = TodaysVisits();
    testsupport::RealBoxes boxes;
    TNaploDlg dlg(visitjournal::Kind::Full, period_);
    ASSERT_TRUE(OnScreen(dlg));
    auto* grid = testsupport::Child<QTableWidget>(dlg, "NaploGrid");
    for (const Typed& t : c.typed) {
      if (grid->currentRow() != t.row) ClickRow(grid, t.row, boxes);
      TypeInto(testsupport::Child<QWidget>(dlg, t.field), S(t.text));
    }
    if (grid->currentRow() != c.at) ClickRow(grid, c.at, boxes);
    boxes.Clear();  // the refusals told as their rows were left
    testsupport::UserClick(testsupport::Child<QPushButton>(dlg, "KilepBtn"));
    testsupport::ProcessPosted();
    EXPECT_TRUE(dlg.isVisible()) << "closed without the refused edits";
    EXPECT_TRUE(Told(boxes, {Refusal("Nagy Ödön", "08:00", "Panasz") + S("\r\r") +
                             Refusal("Vándor Éva", "09:00", "Megjegyzés")}));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(testsupport::Child<QLabel>(dlg, "IdoLabel")->text().toStdString(), "08:00");
    EXPECT_EQ(testsupport::Child<QPlainTextEdit>(dlg, "PanaszEdit")->toPlainText().toStdString(), panasz.text);
    EXPECT_EQ(StoredPanasz(visits[0]).toStdString(), "Reggeli");
    EXPECT_EQ(Scalar(Db(), "SELECT COALESCE(rmegj, '') FROM rendel WHERE id=?", {visits[1]}).toString().toStdString(), "");
    EXPECT_EQ(dlg.Pending(), std::set<int>({0, 1}));
    // The second refused row keeps its typed text too.
    ClickRow(grid, 1, boxes);
    EXPECT_EQ(testsupport::Child<QLineEdit>(dlg, "MegjEdit")->text().toStdString(), megj.text);
  }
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
  testsupport::ProcessPosted();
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

// The page reads as a reader expects: the practice and the title, then the column titles
// directly above the rows; from page two on, the column titles head the page.
TEST_F(VisitJournalTest, ThePrintoutsColumnTitlesStandBelowItsTitleAndHeadEveryLaterPage) {
  std::vector<visitjournal::Row> rows;
  for (int i = 0; i < 70; ++i) {
    visitjournal::Row row;
    row.id = i + 1;
    row.rdatum = {2024, 3, 4};
    row.nev = S("Beteg %1").arg(i + 1);
    row.cim = S("Fő utca 1.");
    row.taj = "111111110";
    row.szuldatum = {1960, 4, 1};
    rows.push_back(row);
  }
  const auto r = visitjournal::PrepareNaplo(rows, visitjournal::Kind::Full, {2024, 3, 1}, {2024, 3, 31});
  ASSERT_EQ(r.pages.size(), 2u);
  const auto* dateTitle = r.FindText(S("Dátum"), 0);
  const auto* firstRow = r.FindText(S("Beteg 1"), 0);
  ASSERT_NE(dateTitle, nullptr);
  ASSERT_NE(firstRow, nullptr);
  for (const char* name : {"PraxisNev", "Cim", "PraxisCim", "Idoszak"}) {
    const auto* item = r.FindName(0, name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_LE(item->rect.bottom(), dateTitle->rect.top() + 1e-6) << name << " must stand above the column titles";
  }
  EXPECT_LE(dateTitle->rect.bottom(), firstRow->rect.top() + 1e-6);
  for (const char* column : {"Név", "Szül. dátum", "Amb", "TAJ", "Lakcím"})
    EXPECT_NEAR(r.FindText(S(column), 0)->rect.top(), dateTitle->rect.top(), 1e-6) << column;

  // Page two: the column titles at the top of the page, the rows below them, no title.
  const auto* dateTitle2 = r.FindText(S("Dátum"), 1);
  const auto* firstRow2 = r.FindText(S("Beteg"), 1);
  ASSERT_NE(dateTitle2, nullptr);
  ASSERT_NE(firstRow2, nullptr);
  EXPECT_NEAR(dateTitle2->rect.top(), 10, 1e-6);  // the page's top margin
  EXPECT_LE(dateTitle2->rect.bottom(), firstRow2->rect.top() + 1e-6);
  EXPECT_EQ(r.FindName(1, "PraxisNev"), nullptr);
  EXPECT_EQ(r.FindName(1, "Cim"), nullptr);
}

}  // namespace naplotest
