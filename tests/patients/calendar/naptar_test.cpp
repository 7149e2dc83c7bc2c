// The appointment book: slot writes and their mended cases, the searches, the purge, the day's
// printout, and the calendar form driven through its buttons, its grid and its sub-dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "core/controls/weekcaldynamic.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/calendar/appointments.h"
#include "patients/calendar/datumvaldlg.h"
#include "patients/calendar/naptardlg.h"
#include "patients/calendar/naptarkeresdlg.h"
#include "patients/calendar/naptartorlesdlg.h"
#include "patients/patientfixture.h"
#include "patients/register.h"
#include "patients/visit/rendelesdlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using testsupport::S;

namespace naptartest {

using appointments::Entry;
using appointments::SaveResult;

class CalendarDb : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    platform::sql::Exec(Db(), "DELETE FROM naptar");
    platform::sql::Exec(Db(), "UPDATE praxadat SET NaptarStartTime='08:00:00', NaptarEndTime='12:00:00', NaptarInterval=30");
    merkunit::RecallAppointmentText.clear();
  }
  void TearDown() override {
    services::ShowBetegvalDlg = nullptr;
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  static void Book(const QDate& d, const char* time, const char* text, int patient = 0) {
    platform::sql::Exec(Db(), "INSERT INTO naptar (DATUM, IDO, BEJEGYZES, betegID) VALUES (?, ?, ?, ?)",
                        {d, QString::fromLatin1(time), S(text), patient});
  }
  static QList<Entry> All() {
    QList<Entry> all;
    QSqlQuery q = platform::sql::Exec(Db(), "SELECT DATUM, IDO, BEJEGYZES, betegID FROM naptar ORDER BY DATUM, IDO");
    while (q.next()) all << Entry{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
    return all;
  }
  // A patient made current as the picker leaves it.
  static int MakeCurrent(const char* name, const char* taj) {
    const int id = int(AddPatient(Db(), {S(name), {1970, 5, 6}, QString::fromLatin1(taj)}));
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  testsupport::MessageScript messages_;
};

// ---------------------------------------------------------------- rules and readers

TEST_F(CalendarDb, SlotWritesBookChangeAndClearOneRowPerSlot) {
  const QDate d(2026, 3, 2);
  const int kiss = 17;
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:15", "", S("Kiss Ödön"), kiss), SaveResult::Inserted);
  // Leaving the editor with the same text keeps the placed patient.
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:15", S("Kiss Ödön"), S("Kiss Ödön"), 0), SaveResult::Nothing);
  EXPECT_EQ(All(), (QList<Entry>{{d, "10:15", S("Kiss Ödön"), kiss}}));
  // A name typed over the booking is not the earlier patient any more.
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:15", S("Kiss Ödön"), S("Nagy Éva"), 0), SaveResult::Updated);
  EXPECT_EQ(All(), (QList<Entry>{{d, "10:15", S("Nagy Éva"), 0}}));
  // Placing a patient whose name is already the text stores the id.
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:15", S("Nagy Éva"), S("Nagy Éva"), 23), SaveResult::Updated);
  EXPECT_EQ(All(), (QList<Entry>{{d, "10:15", S("Nagy Éva"), 23}}));
  // Another slot and another day are rows of their own; blanks only clear.
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:30", "", "  telefon  ", 0), SaveResult::Inserted);
  EXPECT_EQ(appointments::SaveSlot(Db(), d.addDays(1), "10:15", "", "x", 0), SaveResult::Inserted);
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:15", S("Nagy Éva"), "   ", 0), SaveResult::Deleted);
  EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:15", "", "", 0), SaveResult::Nothing);
  EXPECT_EQ(All(), (QList<Entry>{{d, "10:30", "  telefon  ", 0}, {d.addDays(1), "10:15", "x", 0}}));
  // The table itself refuses a second row for a slot (two workstations at once).
  try {
    Book(d, "10:30", "masodik");
    ADD_FAILURE() << "a second row for one slot was stored";
  } catch (const platform::sql::SqlError& e) {
    EXPECT_EQ(e.NativeCode(), platform::sql::kDuplicateKey);
  }
}

// Workstation A's grid still shows what it read; B changes the slot meanwhile. A writes nothing,
// is told what the slot holds now, and B's booking stays. Each case in turn: booked while A
// showed it free, changed or freed while A showed a booking, and A clearing a slot B changed.
TEST_F(CalendarDb, ASlotChangedMeanwhileElsewhereIsNeverOverwritten) {
  const QDate d(2026, 3, 2);
  struct Case {
    const char* before;  // what both grids read ("" free)
    const char* byB;     // what B stored meanwhile ("" freed)
    const char* byA;     // what A typed
  } cases[] = {
      {"", "Nagy Béla", "Kis Anna"},
      {"Nagy Béla", "Nagy Béla (kontroll)", "Kis Anna"},
      {"Nagy Béla", "", "Kis Anna"},
      {"Nagy Béla", "nagy béla", "Kis Anna"},  // a change of letter case is a change
      {"Nagy Béla", "Nagy Béla (kontroll)", ""},
  };
  for (const Case& c : cases) {
    platform::sql::Exec(Db(), "DELETE FROM naptar");
    if (*c.byB) Book(d, "10:00", c.byB, 5);
    const QList<Entry> stored = All();
    QString current = "unchanged";
    EXPECT_EQ(appointments::SaveSlot(Db(), d, "10:00", S(c.before), S(c.byA), 0, &current),
              SaveResult::ChangedMeanwhile)
        << c.byB;
    EXPECT_EQ(current, S(c.byB));
    EXPECT_EQ(All(), stored) << c.byB;
  }
  EXPECT_EQ(appointments::ChangedMeanwhileText(d, "10:00", S("Nagy Béla"), S("Kis Anna")),
            S("Ezt az időpontot (2026.03.02 10:00) közben egy másik munkahelyen lefoglalták: Nagy Béla\r"
              "A beírt szöveget (Kis Anna) nem mentettük, más időpontra beírhatja.\r"
              "A naptár a mostani állapotot mutatja."));
  EXPECT_EQ(appointments::ChangedMeanwhileText(d, "10:00", "", ""),
            S("Ezt az időpontot (2026.03.02 10:00) közben egy másik munkahelyen felszabadították.\r"
              "A törlést nem mentettük.\rA naptár a mostani állapotot mutatja."));
}

// Both workstations book the free slot at once: B's booking is not yet committed when A stores;
// A waits for it (seen by the server) and then loses, with B's name, instead of overwriting.
TEST_F(CalendarDb, TwoWorkstationsBookingOneSlotAtOnceKeepTheFirst) {
  const QDate d(2026, 3, 2);
  QSqlDatabase b = testsupport::Connect("naptar_b", testsupport::kPracticeDb);
  QString current;
  {
    platform::sql::Transaction tx(b);
    EXPECT_EQ(appointments::SaveSlot(b, d, "10:00", "", S("Nagy Béla"), 5), SaveResult::Inserted);
    testsupport::OtherWorkstation<SaveResult> a("naptar_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      return appointments::SaveSlot(db, d, "10:00", "", S("Kis Anna"), 0, &current);
    });
    ASSERT_TRUE(a.WaitUntilBlocked());
    tx.Commit();
    EXPECT_EQ(a.Result(), SaveResult::ChangedMeanwhile);
  }
  EXPECT_EQ(current, S("Nagy Béla"));
  EXPECT_EQ(All(), (QList<Entry>{{d, "10:00", S("Nagy Béla"), 5}}));

  // A change over a booking another workstation holds in an open edit waits for it the same way.
  {
    platform::sql::Transaction tx(b);
    platform::sql::Run(b, "UPDATE naptar SET BEJEGYZES=? WHERE DATUM=? AND IDO='10:00'", {S("Nagy Béla (kontroll)"), d});
    testsupport::OtherWorkstation<SaveResult> a("naptar_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      return appointments::SaveSlot(db, d, "10:00", S("Nagy Béla"), S("Kis Anna"), 0, &current);
    });
    ASSERT_TRUE(a.WaitUntilBlocked());
    tx.Commit();
    EXPECT_EQ(a.Result(), SaveResult::ChangedMeanwhile);
  }
  EXPECT_EQ(current, S("Nagy Béla (kontroll)"));
  EXPECT_EQ(All(), (QList<Entry>{{d, "10:00", S("Nagy Béla (kontroll)"), 5}}));
}

TEST(CalendarRules, RecallNoteOnlyForANewBookingOfTheOpeningPatient) {
  const QDate d(2026, 3, 2);
  struct Case {
    SaveResult result;
    int placed, opening;
    const char* note;
  } cases[] = {
      {SaveResult::Inserted, 5, 5, "Visszarendelés: 2026.03.02 10:15"},
      {SaveResult::Updated, 5, 5, ""},   // changing a booking is no recall
      {SaveResult::Inserted, 6, 5, ""},  // another patient
      {SaveResult::Inserted, 0, 0, ""},  // typed text while no patient was current
      {SaveResult::Deleted, 5, 5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(appointments::RecallNote(c.result, c.placed, c.opening, d, "10:15"), S(c.note)) << c.placed;
}

TEST_F(CalendarDb, SearchesFindTheLastMatchingEntry) {
  Book({2026, 1, 5}, "09:00", "Kovács Anna", 4);
  Book({2026, 2, 9}, "08:30", "kovácsné Pál", 0);
  Book({2026, 2, 9}, "11:00", "Kovács Anna", 4);
  Book({2026, 2, 10}, "08:00", "Szabó 50% kedvezmény", 9);
  Book({2026, 3, 1}, "08:00", "Szabó Béla", 9);

  auto text = [](const char* t) { return appointments::LastEntryStartingWith(Db(), S(t)); };
  EXPECT_EQ(text("KOVÁCS"), (Entry{{2026, 2, 9}, "11:00", S("Kovács Anna"), 4}));  // case ignored, last by day and time
  EXPECT_EQ(text("  kovácsné "), (Entry{{2026, 2, 9}, "08:30", S("kovácsné Pál"), 0}));  // trimmed
  EXPECT_EQ(text("Szabó 50%")->date, QDate(2026, 2, 10));  // % is a character, not a wildcard
  EXPECT_FALSE(text("Szabó 5%Béla"));
  EXPECT_FALSE(text("Anna"));  // starts with, not contains

  EXPECT_EQ(appointments::LastEntryOfPatient(Db(), 9)->date, QDate(2026, 3, 1));
  EXPECT_EQ(appointments::LastEntryOfPatient(Db(), 4)->time, "11:00");
  EXPECT_FALSE(appointments::LastEntryOfPatient(Db(), 5));
  EXPECT_FALSE(appointments::LastEntryOfPatient(Db(), 0));  // typed entries belong to nobody
}

TEST_F(CalendarDb, PurgeKeepsThePresetDayAndLater) {
  EXPECT_EQ(appointments::PurgePresetDate({2026, 12, 14}), QDate(2025, 12, 14));
  EXPECT_EQ(appointments::PurgePresetDate({2024, 2, 29}), QDate(2023, 2, 28));
  Book({2025, 12, 13}, "08:00", "old");
  Book({2025, 12, 14}, "08:00", "that day");
  Book({2026, 12, 14}, "08:00", "today");
  EXPECT_EQ(appointments::PurgeBefore(Db(), appointments::PurgePresetDate({2026, 12, 14})), 1);
  EXPECT_EQ(All().size(), 2);
  EXPECT_EQ(All().first().text, "that day");
}

TEST_F(CalendarDb, AWeekReadsItsOwnSevenDays) {
  const QDate monday(2026, 3, 2);
  Book(monday.addDays(-1), "08:00", "előtte");
  Book(monday, "09:00", "hétfő");
  Book(monday.addDays(6), "10:00", "vasárnap");
  Book(monday.addDays(7), "08:00", "utána");
  EXPECT_EQ(appointments::ReadDays(Db(), monday, 7),
            (QList<Entry>{{monday, "09:00", S("hétfő"), 0}, {monday.addDays(6), "10:00", S("vasárnap"), 0}}));
  EXPECT_EQ(appointments::ReadDays(Db(), monday, 1), (QList<Entry>{{monday, "09:00", S("hétfő"), 0}}));
}

TEST_F(CalendarDb, SlotSettingsFromThePracticeRecord) {
  platform::sql::Exec(Db(), "UPDATE praxadat SET NaptarStartTime='07:30:00', NaptarEndTime='13:45:00', NaptarInterval=15");
  const appointments::SlotSettings s = appointments::ReadSlotSettings(Db());
  EXPECT_EQ(s.startTime, "07:30");
  EXPECT_EQ(s.endTime, "13:45");
  EXPECT_EQ(s.interval, 15);
  platform::sql::Exec(Db(), "UPDATE praxadat SET NaptarStartTime=NULL, NaptarEndTime=NULL, NaptarInterval=NULL");
  const appointments::SlotSettings d = appointments::ReadSlotSettings(Db());
  EXPECT_EQ(d.startTime, "08:00");
  EXPECT_EQ(d.endTime, "16:00");
  EXPECT_EQ(d.interval, 30);
}

TEST(CalendarRules, CursorOpensOnTheNextSlot) {
  const QStringList times{"08:00", "08:30", "09:00"};
  EXPECT_EQ(appointments::FirstRowAfter(times, {7, 0}), 1);
  EXPECT_EQ(appointments::FirstRowAfter(times, {8, 0}), 2);  // later than now, not equal
  EXPECT_EQ(appointments::FirstRowAfter(times, {8, 59}), 3);
  EXPECT_EQ(appointments::FirstRowAfter(times, {17, 0}), 3);  // none later: the last row
}

TEST(CalendarRules, DayPrintoutListsTimesAndEntries) {
  const auto r = appointments::PrepareNaptar(
      {2026, 3, 2}, {{{2026, 3, 2}, "08:00", S("Kiss Ödön"), 1}, {{2026, 3, 2}, "09:30", S("Őri Ürsula"), 2}});
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].Size(), QSizeF(210, 297));
  const QStringList texts = r.Texts(0);
  EXPECT_EQ(texts.mid(0, 2), QStringList({S("Előjegyzési naptár"), "2026.03.02"}));
  const int first = int(texts.indexOf("08:00"));
  ASSERT_GE(first, 0);
  EXPECT_EQ(texts.mid(first, 4), QStringList({"08:00", S("Kiss Ödön"), "09:30", S("Őri Ürsula")}));
}

// ---------------------------------------------------------------- the calendar form

class CalendarForm : public CalendarDb {
 protected:
  void SetUp() override {
    CalendarDb::SetUp();
    Open();
  }
  // Opens the calendar as its entry routine does, with the current patient as it is now.
  void Open() {
    NaptarDlg = nullptr;
    form_.reset();
    form_ = std::make_unique<TNaptarDlg>();
    NaptarDlg = form_.get();
    ASSERT_TRUE(form_->FormShow());
    form_->show();
    grid_ = testsupport::Child<TWeekCalDynamic>(form_, "Hetinaptar");
  }
  void TearDown() override {
    NaptarDlg = nullptr;
    form_.reset();
    CalendarDb::TearDown();
  }
  // Shows the week of the date.
  void GoTo(const QDate& d) {
    grid_->SetCalendarDate(d);
    form_->LoadWeek();
    form_->WriteHeader();
  }
  // Types into a day cell through the grid's own editor, as a user does.
  void Type(int col, int row, const QString& text) {
    grid_->SetCurrentCell(col, row);
    QTest::keyClick(grid_, Qt::Key_F2);
    auto* editor = grid_->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "F2 opened no cell editor";
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits and closes the editor queued
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid_->viewport()->findChild<QLineEdit*>(), nullptr) << "the editor stayed open";
  }
  std::unique_ptr<TNaptarDlg> form_;
  TWeekCalDynamic* grid_ = nullptr;
};

TEST_F(CalendarForm, OpensOnThisWeekWithThePracticeSlotsAndStoredEntries) {
  EXPECT_EQ(grid_->StartOfWeek(), 1);
  EXPECT_EQ(grid_->RowCount(), 10);  // header + 08:00 ... 12:00 every 30 minutes
  EXPECT_EQ(grid_->Cells(0, 1), "08:00");
  EXPECT_EQ(grid_->Cells(0, 9), "12:00");
  const QDate today = QDate::currentDate();
  EXPECT_EQ(form_->CalendarWeekStart(), today.addDays(1 - today.dayOfWeek()));
  EXPECT_EQ(grid_->Col(), today.dayOfWeek());
  EXPECT_EQ(form_->CalendarEntryPatientId(), 0);

  // A Sunday shows the week from the Monday before; entries land by day and slot; a slot time
  // the grid does not have is not shown.
  Book({2026, 3, 2}, "08:30", "Hétfő reggel");
  Book({2026, 3, 8}, "12:00", "Vasárnap");
  Book({2026, 3, 8}, "12:10", "Nincs ilyen sor");
  Book({2026, 3, 9}, "08:00", "Következő hét");
  GoTo({2026, 3, 8});
  EXPECT_EQ(form_->CalendarWeekStart(), QDate(2026, 3, 2));
  EXPECT_EQ(grid_->Cells(1, 2), S("Hétfő reggel"));
  EXPECT_EQ(grid_->Cells(7, 9), "Vasárnap");
  EXPECT_EQ(testsupport::Child<QLabel>(form_, "EvLabel")->text(), S("Év: 2026"));
  EXPECT_EQ(testsupport::Child<QLabel>(form_, "HonapLabel")->text(), S("Hónap: március"));
  EXPECT_EQ(testsupport::Child<QLabel>(form_, "HetLabel")->text(), S("Hét: 10"));
  // The next week empties the cells and shows its own.
  testsupport::Child<QPushButton>(form_, "KovHetBtn")->click();
  EXPECT_EQ(form_->CalendarWeekStart(), QDate(2026, 3, 9));
  EXPECT_EQ(grid_->Cells(1, 2), "");
  EXPECT_EQ(grid_->Cells(1, 1), S("Következő hét"));
  testsupport::Child<QPushButton>(form_, "ElozoEvBtn")->click();
  EXPECT_EQ(grid_->CalendarDate(), QDate(2025, 3, 15));
  EXPECT_EQ(testsupport::Child<QLabel>(form_, "EvLabel")->text(), S("Év: 2025"));
  testsupport::Child<QPushButton>(form_, "MaiBtn")->click();
  EXPECT_EQ(grid_->CalendarDate(), today);
  // 1 January of a year starting on Friday is in week 53.
  GoTo({2021, 1, 1});
  EXPECT_EQ(testsupport::Child<QLabel>(form_, "HetLabel")->text(), S("Hét: 53"));
}

TEST_F(CalendarForm, TypingAndDoubleClicksBookAndTheRecallNoteFollowsTheOpeningPatient) {
  // The calendar opened while Vadász Vilma was current.
  NaptarDlg = nullptr;
  form_.reset();  // the calendar of the set-up puts back no patient
  const int vilma = MakeCurrent("Vadász Vilma", "123456788");
  Open();
  GoTo({2026, 3, 2});
  Type(1, 2, S("Telefonos bejelentkezés"));
  EXPECT_EQ(All(), (QList<Entry>{{{2026, 3, 2}, "08:30", S("Telefonos bejelentkezés"), 0}}));
  EXPECT_TRUE(merkunit::RecallAppointmentText.isEmpty());

  // Placing the opening patient in a free slot (Monday 10:00) writes the recall note.
  grid_->SetCurrentCell(1, 5);
  form_->HetinaptarDblClick();
  EXPECT_EQ(grid_->Cells(1, 5), S("Vadász Vilma"));
  EXPECT_EQ(form_->CalendarEntryPatientId(), vilma);
  EXPECT_EQ(merkunit::RecallAppointmentText, S("Visszarendelés: 2026.03.02 10:00"));
  // Typing after the placement stores no patient (the placed one is not carried over).
  Type(2, 1, S("Kézzel írt"));
  EXPECT_EQ(All().last(), (Entry{{2026, 3, 3}, "08:00", S("Kézzel írt"), 0}));
  // Placing her over the typed slot changes a booking: no new note.
  merkunit::RecallAppointmentText.clear();
  grid_->SetCurrentCell(1, 2);
  form_->HetinaptarDblClick();
  EXPECT_EQ(All()[0], (Entry{{2026, 3, 2}, "08:30", S("Vadász Vilma"), vilma}));
  EXPECT_TRUE(merkunit::RecallAppointmentText.isEmpty());
  // Another patient chosen with "Beteg előjegyzés" is placed without a note.
  services::ShowBetegvalDlg = [](merkunit::TPickerAction action) {
    EXPECT_EQ(action, merkunit::paPickOnly);
    MakeCurrent("Takács Tibor", "987654325");
    return true;
  };
  form_->BetegBtnClick();
  const int tibor = currentpatient::Get().CurrentPatientId;
  grid_->SetCurrentCell(3, 3);
  form_->HetinaptarDblClick();
  EXPECT_EQ(All().last(), (Entry{{2026, 3, 4}, "09:00", S("Takács Tibor"), tibor}));
  EXPECT_TRUE(merkunit::RecallAppointmentText.isEmpty());
  // Clearing a booked slot deletes its row.
  Type(3, 3, "");
  EXPECT_EQ(All().size(), 3);
  // The time column and the header book nothing.
  const int before = int(All().size());
  grid_->setCurrentIndex({});
  form_->HetinaptarDblClick();
  EXPECT_EQ(int(All().size()), before);

  // Closing puts the current patient back as it was.
  form_.reset();
  NaptarDlg = nullptr;
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, vilma);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Vadász Vilma"));
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, "123456788");
}

// The grid shows a slot free; another workstation books it meanwhile. Typing into it writes
// nothing, says who holds it and what was not saved, and the week is read again.
TEST_F(CalendarForm, ASlotBookedMeanwhileIsShownNotOverwritten) {
  GoTo({2026, 3, 2});
  Book({2026, 3, 2}, "08:30", "Nagy Béla", 5);
  Type(1, 2, S("Kis Anna"));
  EXPECT_EQ(All(), (QList<Entry>{{{2026, 3, 2}, "08:30", S("Nagy Béla"), 5}}));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text,
            S("Ezt az időpontot (2026.03.02 08:30) közben egy másik munkahelyen lefoglalták: Nagy Béla\r"
              "A beírt szöveget (Kis Anna) nem mentettük, más időpontra beírhatja.\r"
              "A naptár a mostani állapotot mutatja."));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(grid_->Cells(1, 2), S("Nagy Béla"));
  // Now that the grid shows the booking, a change over it is the user's own and is stored.
  Type(1, 2, S("Nagy Béla (kontroll)"));
  EXPECT_EQ(All(), (QList<Entry>{{{2026, 3, 2}, "08:30", S("Nagy Béla (kontroll)"), 0}}));
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// A text the database cannot hold is the user's to mend: a warning, nothing stored, and the cell
// keeps what was typed; mended, it is stored.
TEST_F(CalendarForm, ATextTheDatabaseCannotHoldStaysInItsCellToBeMended) {
  GoTo({2026, 3, 2});
  Type(1, 2, S("Kis Anna €"));
  EXPECT_TRUE(All().isEmpty());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(messages_.Last().text.contains(S("álló „€” karakter (U+20AC) nem tárolható az adatbázisban")))
      << messages_.Last().text.toStdString();
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(grid_->Cells(1, 2), S("Kis Anna €"));
  Type(1, 2, S("Kis Anna"));
  EXPECT_EQ(All(), (QList<Entry>{{{2026, 3, 2}, "08:30", S("Kis Anna"), 0}}));
}

TEST_F(CalendarForm, TextStillInTheEditorIsWrittenToItsOwnDayBeforeTheWeekMoves) {
  GoTo({2026, 3, 2});
  grid_->SetCurrentCell(2, 1);
  QTest::keyClick(grid_, Qt::Key_F2);
  auto* editor = grid_->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(S("Félbehagyott"));
  testsupport::Child<QPushButton>(form_, "KovHetBtn")->click();  // as its Alt letter does: the editor keeps the keyboard
  QCoreApplication::processEvents();
  EXPECT_EQ(All(), (QList<Entry>{{{2026, 3, 3}, "08:00", S("Félbehagyott"), 0}}));
  EXPECT_EQ(form_->CalendarWeekStart(), QDate(2026, 3, 9));
  EXPECT_EQ(grid_->Cells(2, 1), "");
}

TEST_F(CalendarForm, SearchDialogMovesTheCalendarOrWarns) {
  Book({2026, 5, 20}, "11:00", "Papp Gizella");
  Book({2026, 5, 21}, "09:30", "Papp Gizella kontroll", 0);
  const int gizella = MakeCurrent("Papp Gizella", "111111110");
  Book({2026, 4, 1}, "10:30", "Papp G.", gizella);

  // Not found: the warning, and the dialog stays for another try.
  QTimer::singleShot(0, [] {
    ASSERT_NE(NaptarKeresDlg, nullptr);
    testsupport::Child<QLineEdit>(NaptarKeresDlg, "KeresEdit")->setText(S("Kovács"));
    testsupport::Child<QPushButton>(NaptarKeresDlg, "KeressBtn")->click();
    EXPECT_TRUE(NaptarKeresDlg->isVisible());
    testsupport::Child<QLineEdit>(NaptarKeresDlg, "KeresEdit")->setText(S("papp "));
    testsupport::Child<QPushButton>(NaptarKeresDlg, "KeressBtn")->click();
  });
  form_->KeresBtnClick();
  EXPECT_EQ(messages_.Texts(), QStringList({S("Ilyen naptárbejegyzést nem találtam.")}));
  EXPECT_EQ(messages_.Last().caption, "Figyelem");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(grid_->CalendarDate(), QDate(2026, 5, 21));
  EXPECT_EQ(grid_->Col(), 4);  // Thursday
  EXPECT_EQ(grid_->Cells(0, grid_->Row()), "09:30");
  EXPECT_EQ(grid_->Cells(3, 7), "Papp Gizella");

  // By patient: the picker's choice; a patient without entries is warned about.
  messages_.Clear();
  services::ShowBetegvalDlg = [&](merkunit::TPickerAction) {
    currentpatient::LoadFromRow(Db(), gizella);
    return true;
  };
  QTimer::singleShot(0, [] { testsupport::Child<QPushButton>(NaptarKeresDlg, "BetegKeresBtn")->click(); });
  form_->KeresBtnClick();
  EXPECT_EQ(grid_->CalendarDate(), QDate(2026, 4, 1));
  EXPECT_EQ(grid_->Cells(0, grid_->Row()), "10:30");
  services::ShowBetegvalDlg = [](merkunit::TPickerAction) {
    MakeCurrent("Új Beteg", "222222220");
    return true;
  };
  QTimer::singleShot(0, [] {
    testsupport::Child<QPushButton>(NaptarKeresDlg, "BetegKeresBtn")->click();
    testsupport::Child<QPushButton>(NaptarKeresDlg, "KilepBtn")->click();
  });
  form_->KeresBtnClick();
  EXPECT_EQ(messages_.Texts(), QStringList({S("A betegnek nem találtam naptárbejegyzést.")}));
  EXPECT_EQ(grid_->CalendarDate(), QDate(2026, 4, 1));  // left where it was
}

TEST_F(CalendarForm, PurgeDialogDeletesBeforeItsDateAndTheWeekReloads) {
  const QDate today = QDate::currentDate();
  Book(today.addYears(-1).addDays(-1), "08:00", "old");
  Book(today.addYears(-1), "08:00", "kept");
  Book(today, "08:00", "today");
  QTimer::singleShot(0, [] {
    ASSERT_NE(NaptarTorlesDlg, nullptr);
    EXPECT_EQ(testsupport::Child<QDateEdit>(NaptarTorlesDlg, "DatumEdit")->date(),
              QDate::currentDate().addYears(-1));
    testsupport::Child<QPushButton>(NaptarTorlesDlg, "TorlesBtn")->click();
  });
  form_->TorlesBtnClick();
  EXPECT_EQ(All().size(), 2);
  EXPECT_EQ(grid_->Cells(form_->ColumnOfDate(today), 1), "today");
  // Mégsem deletes nothing.
  QTimer::singleShot(0, [] {
    testsupport::Child<QDateEdit>(NaptarTorlesDlg, "DatumEdit")->setDate(QDate::currentDate().addDays(1));
    testsupport::Child<QPushButton>(NaptarTorlesDlg, "MegsemBtn")->click();
  });
  form_->TorlesBtnClick();
  EXPECT_EQ(All().size(), 2);
}

TEST_F(CalendarForm, PrintsTheChosenDayOnTheListPrinterOrWarnsOfAnEmptyDay) {
  testsupport::ReportCapture capture;
  merkunit::ListPrinterIndex = 0;
  Book({2026, 3, 2}, "09:00", "Második");
  Book({2026, 3, 2}, "08:00", "Első");
  auto choose = [](const QDate& d) {
    QTimer::singleShot(0, [d] {
      ASSERT_NE(DatumvalDlg, nullptr);
      EXPECT_EQ(testsupport::Child<QDateEdit>(DatumvalDlg, "DatumEdit")->date(), QDate::currentDate());
      testsupport::Child<QDateEdit>(DatumvalDlg, "DatumEdit")->setDate(d);
      testsupport::Child<QPushButton>(DatumvalDlg, "OKBtn")->click();
      EXPECT_EQ(DatumvalDlg->Chosen(), std::optional<QDate>(d));
    });
  };
  choose({2026, 3, 2});
  form_->NyomtatBtnClick();
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.LastJob().job.printerName, "Lista");
  EXPECT_FALSE(capture.LastJob().job.dialogShown);
  const QStringList texts = capture.LastJob().report.Texts(0);
  EXPECT_TRUE(texts.contains("2026.03.02"));
  EXPECT_LT(texts.indexOf(S("Első")), texts.indexOf(S("Második")));

  choose({2026, 3, 3});
  form_->NyomtatBtnClick();
  EXPECT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(messages_.Texts(), QStringList({S("Erre a napra nincs előjegyzés.")}));
  EXPECT_EQ(messages_.Last().caption, "Figyelem!");
  // Closing the picker prints nothing and says nothing.
  QTimer::singleShot(0, [] { DatumvalDlg->reject(); });
  form_->NyomtatBtnClick();
  EXPECT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

TEST_F(CalendarDb, MenuItemOpensTheCalendarAndLeavesTheCurrentPatientAsItWas) {
  RegisterPatientServices();
  ASSERT_TRUE(services::Has(servicekeys::menu::NaptarMenu));
  MakeCurrent("Vadász Vilma", "123456788");
  const currentpatient::Patient before = currentpatient::Get();
  services::ShowBetegvalDlg = [](merkunit::TPickerAction) {
    MakeCurrent("Takács Tibor", "987654325");
    return true;
  };
  QTimer::singleShot(0, [] {
    ASSERT_NE(NaptarDlg, nullptr);
    EXPECT_TRUE(NaptarDlg->isVisible());
    testsupport::Child<QPushButton>(NaptarDlg, "BetegBtn")->click();
    EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Takács Tibor"));
    testsupport::Child<QPushButton>(NaptarDlg, "KilepBtn")->click();
  });
  services::Run(servicekeys::menu::NaptarMenu);
  EXPECT_EQ(NaptarDlg, nullptr);
  EXPECT_EQ(currentpatient::Get(), before);
}

TEST_F(CalendarDb, VisitSheetButtonOpensTheCalendarAndABookingOfTheVisitsPatientJoinsTheRemark) {
  RegisterPatientServices();
  merkunit::JournalVolume = "1";
  merkunit::CurrentDoctorStamp = "12345";
  merkunit::PickerAction = merkunit::paVisit;
  const int vilma = MakeCurrent("Vadász Vilma", "123456788");
  TRendelesDlg sheet;
  ASSERT_TRUE(sheet.OpenSheet());
  sheet.FormShow();
  ASSERT_TRUE(testsupport::Child<QPushButton>(sheet, "NaptarBtn")->isEnabled());
  testsupport::Child<QLineEdit>(sheet, "MegjEdit")->setText(S("Kontroll"));
  QDate monday;
  QTimer::singleShot(0, [&] {
    ASSERT_NE(NaptarDlg, nullptr);
    TWeekCalDynamic* grid = testsupport::Child<TWeekCalDynamic>(NaptarDlg, "Hetinaptar");
    monday = NaptarDlg->CalendarWeekStart();
    // A double click with the mouse on Monday 09:00.
    const QRect cell = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    testsupport::Child<QPushButton>(NaptarDlg, "KilepBtn")->click();
  });
  testsupport::Child<QPushButton>(sheet, "NaptarBtn")->click();
  EXPECT_EQ(All(), (QList<Entry>{{monday, "09:00", S("Vadász Vilma"), vilma}}));
  EXPECT_EQ(testsupport::Child<QLineEdit>(sheet, "MegjEdit")->text(),
            S("Kontroll Visszarendelés: ") + monday.toString("yyyy.MM.dd") + " 09:00");
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, vilma);
  if (sheet.Lock()) sheet.Lock()->Rollback();
}

}  // namespace naptartest
