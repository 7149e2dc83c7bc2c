/*
 * Tests the update notes: the RTF-to-HTML conversion used to display them, the window that shows
 * the newest unread note on each start, and the list form with its drug database date panel. The
 * fixture gives every test fresh databases, points the data module at them and keeps an admin
 * connection for inserting and counting notes. The notes window is reached through the routine
 * registered by RegisterNotesServices, which is why TearDown clears the registered handlers and
 * the drug-date hook, so they do not carry into the next test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "core/adatok.h"
#include "core/notes/frmuzenetablak.h"
#include "core/notes/frmuzeneteklistaja.h"
#include "core/notes/notesreader.h"
#include "core/notes/notesservices.h"
#include "core/notes/rtftext.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace notestest {

using platform::sql::Exec;
using platform::sql::Scalar;

const char* const kNotesDb = "notes_test";

class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshAllDatabases(kNotesDb);
    testsupport::PointDataModuleAtTestServer(kNotesDb);
    db_ = testsupport::Connect("notes_admin", kNotesDb);
  }
  void TearDown() override {
    services::Handlers().clear();
    services::ReadDrugDataVersionDate = nullptr;
  }
  void AddNote(const char* date, const QString& text, bool read = false) {
    // Dates are written as "yyyy.MM.dd", and read notes are stored with Latta=1.
    Exec(db_, "INSERT INTO fruzenetek (Datum, Szoveg, Latta) VALUES (?, ?, ?)", {QDate::fromString(date, "yyyy.MM.dd"), text, read ? 1 : 0});
  }
  int Unread() { return Scalar(db_, "SELECT COUNT(*) FROM fruzenetek WHERE Latta=0").toInt(); }

  QSqlDatabase db_;
  testsupport::TempProgramDir dir_;
  testsupport::MessageScript messages_;
};

TEST(RtfTextTest, ConvertsTheTextOfANoteAndDropsTheWordProcessorTables) {
  struct Case {
    const char* rtf;
    const char* html;
  } cases[] = {
      {R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0 Els\'f5 sor\par M\'e1sodik})",
       "Első sor<br>Második"},
      {R"({\rtf1{\*\generator Msftedit;}\b Fontos\b0  hír\line v\u337?ge})", "<b>Fontos</b> hír<br>vőge"},
      {R"({\rtf1 a\{b\}c\\d <x> & \tab e})", "a{b}c\\d &lt;x&gt; &amp; &nbsp;&nbsp;&nbsp;&nbsp;e"},
      {R"({\rtf1{\info{\title Cím}}\i d\'ed\i0 lt})", "<i>dí</i>lt"},
  };
  for (const Case& c : cases) EXPECT_EQ(rtftext::RtfToHtml(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.html)) << c.rtf;
  // Notes that are not RTF are shown as they are, plain text escaped.
  EXPECT_EQ(rtftext::NoteHtml("<p>kész</p>"), "<p>kész</p>");
  EXPECT_EQ(rtftext::NoteHtml("a < b\nc"), "a &lt; b<br>c");
}

TEST_F(NotesTest, EachStartShowsTheLastUnreadNoteOnceThroughTheRegisteredRoutine) {
  AddNote("2024.01.10", "régi, már olvasott", true);
  AddNote("2024.02.01", R"({\rtf1 els\'f5})");
  AddNote("2024.03.01", R"({\rtf1 m\'e1sodik})");
  AddNote("2024.03.01", R"({\rtf1 harmadik})");
  RegisterNotesServices();

  QStringList shown;
  // Each start shows the newest unread note. Of the two dated 2024.03.01, the one inserted later
  // comes first. Closing marks the note read, so the unread count falls 2, 1, 0.
  for (int start = 0; start < 3; ++start) {
    QTimer::singleShot(0, [&shown] {
      ASSERT_NE(frmUzenetAblak, nullptr);
      shown << frmUzenetAblak->windowTitle() + "|" +
                   testsupport::Child<QTextEdit>(frmUzenetAblak, "DBRichEdit1")->toPlainText();
      testsupport::Child<QPushButton>(frmUzenetAblak, "KilepBtn")->click();
    });
    ASSERT_TRUE(services::Run(servicekeys::routine::ShowfrmUzenetAblak));
    EXPECT_EQ(Unread(), 2 - start);
  }
  EXPECT_EQ(shown, QStringList({"Új frissítési üzenet|harmadik", "Új frissítési üzenet|második",
                                "Új frissítési üzenet|első"}));
  // Closing the window clears the global pointer.
  EXPECT_EQ(frmUzenetAblak, nullptr);

  // Nothing unread: the window does not appear and nothing changes.
  TfrmUzenetAblak f;
  // With nothing unread, FormShow reports false, and all four notes stay read.
  EXPECT_FALSE(f.FormShow());
  f.FormClose();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM fruzenetek WHERE Latta=1").toInt(), 4);
}

TEST_F(NotesTest, ListShowsEveryNoteOldestFirstWithTheNewestChosenAndMarksNothing) {
  AddNote("2024.03.01", "márciusi");
  AddNote("2023.12.24", "decemberi", true);
  AddNote("2024.01.15", "januári");
  // The hook supplies the date shown in the panel.
  services::ReadDrugDataVersionDate = [] { return QDate(2024, 2, 29); };

  TfrmUzenetekListaja f;
  f.FormShow();
  auto* grid = testsupport::Child<QTableWidget>(f, "DBGrid1");
  auto* text = testsupport::Child<QTextEdit>(f, "DBRichEdit1");
  EXPECT_EQ(f.windowTitle(), "Frissítési információk");
  EXPECT_EQ(testsupport::Child<QLabel>(f, "Panel1")->text(), "Gyógyszeradatbázis dátuma: 2024.02.29");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Dátum");
  // Rows are ordered by date, not by insertion. The newest row is selected, and the text follows
  // the selection.
  EXPECT_EQ(grid->item(0, 0)->text(), "2023.12.24");
  EXPECT_EQ(grid->item(2, 0)->text(), "2024.03.01");
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_EQ(text->toPlainText(), "márciusi");
  grid->setCurrentCell(0, 0);
  EXPECT_EQ(text->toPlainText(), "decemberi");
  // Browsing the list marks no note read.
  EXPECT_EQ(Unread(), 2);
}

TEST_F(NotesTest, DrugDataDateIsDayZeroWhenUnknownOrNotProvided) {
  // A null date, and also an unset hook, show day zero, 1899.12.30.
  EXPECT_EQ(notesreader::DrugDataPanelText(QDate()), "Gyógyszeradatbázis dátuma: 1899.12.30");
  TfrmUzenetekListaja f;
  f.FormShow();  // no drug data unit in the program, no notes
  EXPECT_EQ(testsupport::Child<QLabel>(f, "Panel1")->text(), "Gyógyszeradatbázis dátuma: 1899.12.30");
  EXPECT_EQ(testsupport::Child<QTableWidget>(f, "DBGrid1")->rowCount(), 0);
  EXPECT_TRUE(testsupport::Child<QTextEdit>(f, "DBRichEdit1")->toPlainText().isEmpty());
}

}  // namespace notestest
