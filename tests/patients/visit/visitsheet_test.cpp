// The visit sheet against a real database: what it shows, its diagnosis list, saving, the
// refusals to close and the closing steps.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "core/adatok.h"
#include "core/controls/extlabel.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/sheetquestions.h"
#include "patients/visit/visitdeclaration.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/database.h"
#include "support/datamodule.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/sheetdiagnoses.h"
#include "support/text.h"
#include "support/workcontext.h"
#include "support/workstation.h"

using platform::sql::Exec;
using platform::sql::Scalar;

namespace {

// Schema name for this suite; the data module and the extra connections opened by the tests are
// all pointed at it.
const char* const kSheetDb = "visitsheet_test";
using testsupport::Child;
using testsupport::S;
using testsupport::SheetDiagnoses;

// One bno_has_rendel row as Stored reads it back: the code, the activity code and ell_ok. The
// defaulted equality lets whole vectors of these be compared.
struct StoredDiagnosis {
  QString bno;
  int tevkod;
  QString ellOk;
  bool operator==(const StoredDiagnosis&) const = default;
};

}  // namespace

// Gives a clean visit database, fixed program settings and one current adult patient. Tests open
// sheets through Open and check the database through db_, which is a separate connection from the
// sheet's own lock connection.
class VisitSheetTest : public ::testing::Test {
 protected:
  // Recreates the databases once and makes sure master data knows Z0240 and Z2500, whose names the
  // sheet shows; INSERT IGNORE leaves any existing rows alone.
  static void SetUpTestSuite() {
    testsupport::FreshAllDatabases(kSheetDb);
    QSqlDatabase torzs = testsupport::Connect("visitsheet_torzs", "Torzsek");
    Exec(torzs, "INSERT IGNORE INTO BNO (BnoID, Nev) VALUES ('Z0240', ?), ('Z2500', ?)",
         {S("Járművezetői alkalmassági vizsgálat"), S("Influenza elleni védőoltás szükségessége")});
  }

  void SetUp() override {
    // Points the sheet's data module at this suite's schema.
    testsupport::PointDataModuleAtTestServer(kSheetDb);
    db_ = testsupport::Connect("visitsheet_admin", kSheetDb);
    for (const char* t : {"rendel", "sorsz", "bno_has_rendel", "adatkezeles", "beteg", "recept", "szures", "status",
                          "tappenz", "gondozas", "torzskarton"})
      Exec(db_, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    // Drops the triggers that failure tests create, so a test that stopped partway cannot make
    // later saves fail.
    Exec(db_, "DROP TRIGGER IF EXISTS hibas_bno");
    Exec(db_, "DROP TRIGGER IF EXISTS hibas_beteg");
    Exec(db_, "DROP TRIGGER IF EXISTS hibas_adatkezeles");
    // Program-wide settings the sheet reads are reset for each test, because some tests change the
    // edition, the picker action or the care-code flag.
    merkunit::JournalVolume = "1";
    merkunit::EditionCode = "PR";
    merkunit::CurrentDoctorStamp = "12345";
    merkunit::AddCareBnosToVisit = false;
    merkunit::PickerAction = merkunit::paVisit;
    patient_ = NewPatient(S("Kovács Anna"), QDate(1970, 3, 4), "");
    // The sheet opens for the current patient, so the new patient has to be current before any
    // Open.
    testsupport::MakePatientCurrent(db_, patient_);
  }

  void TearDown() override {
    // The sheet is destroyed before the global data module is deleted and set to null.
    sheet_.reset();
    delete adatok;
    adatok = nullptr;
  }

  // amb is set only when it is given, otherwise the column keeps its default; the default TAJ is
  // not one the substitute rule accepts.
  int NewPatient(const QString& name, const QDate& birth, const QString& amb, const QString& taj = "111111110") {
    platform::sql::RowWriter w(db_, "beteg");
    w.Set("NEV", name).Set("SZULDATUM", birth).Set("TAJ", taj).Set("memo", "");
    if (!amb.isEmpty()) w.Set("AMB", amb);
    return int(w.Insert());
  }

  // Opens a sheet as the entry does, up to the moment it would be shown, then runs the show event.
  TRendelesDlg& Open(const QString& eligibility = {}) {
    // Assigning to sheet_ destroys any earlier sheet first, so the fixture holds at most one sheet
    // at a time.
    sheet_ = std::make_unique<TRendelesDlg>(eligibility);
    // If OpenSheet fails, the failure is recorded but the sheet is still returned, so the test
    // goes on and reports later failures as well.
    EXPECT_TRUE(sheet_->OpenSheet());
    sheet_->FormShow();
    return *sheet_;
  }

  // Puts a code in the new-code field and presses the add button, the way a user enters a
  // diagnosis.
  void Type(TRendelesDlg& sheet, const QString& code) {
    Child<QLineEdit>(sheet, "BNOEdit")->setText(code);
    sheet.HozzaadBtnClick();
  }

  // The day's visit saved once ("első", J0690), as a later save finds it; returns its row.
  int SaveFirstVisit() {
    TRendelesDlg& first = Open();
    Child<QPlainTextEdit>(first, "PanaszEdit")->setPlainText(QStringLiteral("első"));
    Type(first, "J0690");
    // Saving closes the sheet, but openvisit::Current still holds the visit's row id, which is
    // what gets returned.
    first.RogzitBtnClick();
    return openvisit::Current().rendelId;
  }

  std::vector<StoredDiagnosis> Stored(int rendelId) {
    std::vector<StoredDiagnosis> out;
    // ORDER BY id keeps the diagnoses in the order they were written.
    QSqlQuery q = Exec(db_, "SELECT bno, tevkod, ell_ok FROM bno_has_rendel WHERE rendelid=? ORDER BY id", {rendelId});
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()});
    return out;
  }

  // The column name is spliced into the SQL text, while the id is bound as a parameter.
  QVariant Column(const char* column, int id) {
    return Scalar(db_, QStringLiteral("SELECT %1 FROM rendel WHERE id=?").arg(QString::fromLatin1(column)), {id});
  }

  // Kept for the fixture's whole life, so every sheet opened in a test sees the same temporary
  // program directory.
  testsupport::TempProgramDir dir_;
  QSqlDatabase db_;
  int patient_ = 0;
  std::unique_ptr<TRendelesDlg> sheet_;
};

// ---- Saving and reopening ------------------------------------------------------------------------

TEST_F(VisitSheetTest, VisitSavedWithThreeDiagnosesIsShownTheSameWhenReopened) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  Child<QTimeEdit>(sheet, "TimeEdit")->setTime(QTime(9, 45));
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("Köhög, lázas"));
  Child<QPlainTextEdit>(sheet, "StatuszEdit")->setPlainText(S("Torok belövellt"));
  Child<QPlainTextEdit>(sheet, "TerapiaEdit")->setPlainText(S("Pihenés, sok folyadék"));
  Child<QLineEdit>(sheet, "MegjEdit")->setText(S("Őrző Űrsula kísérte"));
  Child<QLineEdit>(sheet, "RRSystEdit")->setText("130");
  // A lone blank in the diastolic field is stored as NULL and read back as an empty field.
  Child<QLineEdit>(sheet, "RRdiastEdit")->setText(" ");
  Child<QLineEdit>(sheet, "PulzusEdit")->setText("72");
  // Index 7 is the entry whose text starts with 0A; it is stored as terkat "0A".
  Child<QComboBox>(sheet, "TerkatkodCombo")->setCurrentIndex(7);  // "0A- ..."
  // Typed in lower case, stored in upper case, as the first stored diagnosis shows.
  Type(sheet, "j0690");
  Type(sheet, "Z0240");
  Type(sheet, "Z2500");
  // The first one becomes a chronic disease through the activity drop-down.
  Child<QTableView>(sheet, "BNOGrid")->setCurrentIndex(SheetDiagnoses(sheet)->index(0, 0));
  EXPECT_TRUE(Child<QComboBox>(sheet, "TevCombo")->isVisibleTo(&sheet));
  // Activity 10 makes the row a chronic-disease diagnosis; its care reason "1" is what ell_ok
  // stores.
  sheet.TevComboChange(10);
  // Id and journal number are taken before saving, to show that the save writes into the row the
  // sheet opened with.
  const int id = openvisit::Current().rendelId;
  const QString naploszam = openvisit::Current().naploszam;
  const std::vector<visitdiagnoses::Diagnosis> shown = SheetDiagnoses(sheet)->Rows();

  // A successful save accepts the dialog and releases the lock without showing a single message.
  sheet.RogzitBtnClick();
  EXPECT_TRUE(openvisit::Current().saved);
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();

  EXPECT_EQ(Column("naploszam", id).toString(), naploszam);
  EXPECT_EQ(Column("rorvos", id).toString(), "12345");
  EXPECT_EQ(Column("rerk", id).toTime(), QTime(9, 45));
  EXPECT_EQ(Column("panasz", id).toString(), S("Köhög, lázas"));
  EXPECT_EQ(Column("rmegj", id).toString(), S("Őrző Űrsula kísérte"));
  // These columns are filled by the save itself, not typed in. For this adult they are ell_form 1
  // and eu_adatlap 2, while the ambulant child test expects 2 and 1.
  EXPECT_EQ(Column("ell_form", id).toString(), "1");
  EXPECT_EQ(Column("ell_hely", id).toString(), "1");
  EXPECT_EQ(Column("terkat", id).toString(), "0A");
  EXPECT_EQ(Column("elljogcim", id).toString(), "T");
  EXPECT_EQ(Column("eu_adatlap", id).toString(), "2");
  EXPECT_EQ(Column("vdij", id).toString(), "05");
  EXPECT_EQ(Column("vdijmod", id).toString(), "99");
  EXPECT_EQ(Column("rrsyst", id).toInt(), 130);
  EXPECT_TRUE(Column("rrdiast", id).isNull());
  EXPECT_EQ(Column("pulzus", id).toInt(), 72);
  EXPECT_TRUE(Column("kvazitaj", id).isNull());
  EXPECT_EQ(Column("mentve", id).toInt(), 1);
  // Typed at a visit, Z0240 gets activity 6 with reason D and Z2500 gets 14 with E, as the
  // activity rules give.
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 10, "1"}, {"Z0240", 6, "D"}, {"Z2500", 14, "E"}}));

  // Reopening on the same day finds the saved row instead of making a new one.
  TRendelesDlg& again = Open();
  EXPECT_TRUE(openvisit::Current().rowExisted);
  EXPECT_EQ(openvisit::Current().rendelId, id);
  EXPECT_EQ(SheetDiagnoses(again)->Rows(), shown);
  EXPECT_EQ(SheetDiagnoses(again)->Rows()[0].TEV, S("Krónikus betegség ellátása"));
  EXPECT_EQ(SheetDiagnoses(again)->Rows()[1].BNoSzoveg, S("Járművezetői alkalmassági vizsgálat"));
  EXPECT_EQ(Child<QPlainTextEdit>(again, "PanaszEdit")->toPlainText(), S("Köhög, lázas"));
  EXPECT_EQ(Child<QTimeEdit>(again, "TimeEdit")->time(), QTime(9, 45));
  EXPECT_EQ(Child<QLineEdit>(again, "RRdiastEdit")->text(), "");
  EXPECT_EQ(Child<QComboBox>(again, "TerkatkodCombo")->currentText().left(2), "0A");
  // Leaving the saved sheet without saving keeps it as saved.
  script.Yes();
  // The Yes answers the question about leaving without saving; the visit stays as it was stored.
  again.MegsemBtnClick();
  EXPECT_EQ(Column("panasz", id).toString(), S("Köhög, lázas"));
  EXPECT_EQ(Stored(id).size(), 3u);
  // A second save on the same day keeps one row and replaces the diagnoses.
  TRendelesDlg& third = Open();
  // Row 1 is Z0240. Deleting it and saving leaves the other two diagnoses, still with one visit
  // row for the day.
  Child<QTableView>(third, "BNOGrid")->setCurrentIndex(SheetDiagnoses(third)->index(1, 1));
  third.TorolBtnClick();
  third.RogzitBtnClick();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel").toInt(), 1);
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 10, "1"}, {"Z2500", 14, "E"}}));
}

TEST_F(VisitSheetTest, EachRefusalToCloseInTurnThenTheQuestion) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  const QDate today = QDate::currentDate();
  // Checks each refusal alone: it clears the script, then exactly one warning with the given text
  // must appear, and the sheet must still hold its lock.
  auto refusedWith = [&](const char* text) {
    script.Clear();
    sheet.MegsemBtnClick();
    ASSERT_EQ(script.Messages().size(), 1u) << text;
    EXPECT_EQ(script.Last().text, S(text));
    EXPECT_EQ(script.Last().caption, "Figyelem!");
    EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
    EXPECT_TRUE(sheet.Lock()->Held());  // still open
  };
  // Today's prescription is the first reason the sheet must be saved; it is removed again before
  // the next reason is set up.
  Exec(db_, "INSERT INTO recept (betegID, rpdatum, gysznev) VALUES (?, ?, 'Algopyrin')", {patient_, today});
  refusedWith("Ma történt vényírás ennek a betegnek, ezért a rendelési lapot kötelező rögzíteni!");
  // The close attempt read the day's prescription into the open visit's flag.
  EXPECT_TRUE(openvisit::Current().prescriptionWritten);
  Exec(db_, "DELETE FROM recept");
  // Sick pay and referral are flags on the open visit rather than rows; each is set for its own
  // check and cleared again.
  openvisit::MarkSickPayStarted();
  refusedWith("Táppénzre vétel történt, ezért a rendelési lapot kötelező rögzíteni!");
  openvisit::MarkSickPayStarted(false);
  openvisit::MarkReferralMade();
  refusedWith("Beutalás történt, ezért a rendelési lapot kötelező rögzíteni!");
  openvisit::MarkReferralMade(false);
  Exec(db_, "INSERT INTO szures (betegid, datum) VALUES (?, ?)", {patient_, today});
  refusedWith("Szűrést rögzített, ezért a rendelési lapot kötelező rögzíteni!");
  Exec(db_, "DELETE FROM szures");
  // The status-exam refusal is checked under edition code GY; the screening row above was checked
  // under the default code.
  merkunit::EditionCode = "GY";
  Exec(db_, "INSERT INTO status (betegID, STDATUM) VALUES (?, ?)", {patient_, today});
  refusedWith("Státuszvizsgálatot rögzített, ezért a rendelési lapot kötelező rögzíteni!");
  Exec(db_, "DELETE FROM status");

  // With no reason left, the close asks the question; No keeps the sheet open and the lock held.
  script.Clear();
  script.No();
  sheet.MegsemBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().text, S("Rögzítés nélkül kilép?"));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Question);
  EXPECT_EQ(script.Last().buttons, platform::ui::Buttons::YesNo);
  EXPECT_TRUE(sheet.Lock()->Held());

  script.Yes();
  sheet.MegsemBtnClick();
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  // Closing without saving deletes the new row; its serial stays used.
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE id=?", {id}).toInt(), 0);
  // The serial counter stays at 1 even though the row was deleted, so the next sheet gets serial
  // 2.
  EXPECT_EQ(Scalar(db_, "SELECT SORSZAM FROM sorsz").toInt(), 1);
  TRendelesDlg& next = Open();
  EXPECT_EQ(Child<QLineEdit>(next, "SorszamEdit")->text(), "2");
  script.Yes();
  next.MegsemBtnClick();
}

TEST_F(VisitSheetTest, AFailureMidSaveLeavesTheSavedVisitAsItWas) {
  testsupport::MessageScript script;
  // The day's visit is saved once first, so the failed save below works on a row that already
  // exists.
  const int id = SaveFirstVisit();
  const QString naploszam = openvisit::Current().naploszam;

  // Storing this code fails on the server, after the row and the first diagnosis were written.
  QSqlQuery create(db_);
  // The trigger raises an error only for F3290, so the row update and I10H0 are written before the
  // failure.
  ASSERT_TRUE(create.exec("CREATE TRIGGER hibas_bno BEFORE INSERT ON bno_has_rendel FOR EACH ROW "
                          "BEGIN IF NEW.bno = 'F3290' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt hiba'; "
                          "END IF; END"));
  TRendelesDlg& second = Open();
  Child<QPlainTextEdit>(second, "PanaszEdit")->setPlainText(S("második"));
  Type(second, "I10H0");
  Type(second, "F3290");
  script.Clear();
  second.RogzitBtnClick();
  // One error message that carries the trigger's text, and the visit is not marked as saved.
  ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(script.Last().text.contains("teszt hiba"));
  EXPECT_FALSE(openvisit::Current().saved);
  EXPECT_TRUE(second.Lock()->Held());  // open on what was typed
  script.Yes();  // "Rögzítés nélkül kilép?"
  second.MegsemBtnClick();
  EXPECT_FALSE(second.Lock()->Held());

  // The stored visit is still the first save's: its text, its journal number and J0690 with
  // activity 0.
  EXPECT_EQ(Column("panasz", id).toString(), S("első"));
  EXPECT_EQ(Column("naploszam", id).toString(), naploszam);
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 0, "0"}}));

  // On a new row the failed save leaves nothing behind.
  testsupport::MakePatientCurrent(db_, NewPatient(S("Új Ödön"), QDate(1980, 1, 1), ""));
  // A new patient's sheet makes a new row on opening; the failed save followed by the close must
  // leave neither that row nor its diagnoses behind.
  TRendelesDlg& fresh = Open();
  const int freshId = openvisit::Current().rendelId;
  Type(fresh, "F3290");
  script.Clear();
  fresh.RogzitBtnClick();
  script.Yes();
  fresh.MegsemBtnClick();
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE id=?", {freshId}).toInt(), 0);
  EXPECT_EQ(Stored(freshId).size(), 0u);
}

// A save the store refuses is only a refusal: the user asked to save, not to close, so none of
// the closing rules (here the day's prescription) speak, and the sheet stays open on what was
// typed until the text is mended and saved.
TEST_F(VisitSheetTest, ARefusedSaveShowsOnlyTheRefusalAndKeepsTheSheetOpen) {
  testsupport::MessageScript script;
  // Today's prescription would refuse a close; the test shows that saving does not bring it up.
  Exec(db_, "INSERT INTO recept (betegID, rpdatum, gysznev) VALUES (?, ?, 'Algopyrin')", {patient_, QDate::currentDate()});
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("gyógyszer 5 € volt"));
  Type(sheet, "J0690");

  sheet.RogzitBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Last().text, S("A(z) „Panasz” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                                  "Cserélje le vagy törölje, majd rögzítsen újra!"));
  EXPECT_TRUE(sheet.Lock()->Held());
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  EXPECT_FALSE(openvisit::Current().saved);
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(), S("gyógyszer 5 € volt"));
  EXPECT_EQ(SheetDiagnoses(sheet)->Count(), 1);
  // The sheet's own connection sees its uncommitted writes, so zero counts there mean nothing was
  // written, not even inside the open transaction.
  const QSqlDatabase own = sheet.Lock()->Connection();
  EXPECT_EQ(Scalar(own, "SELECT COUNT(*) FROM rendel WHERE id=? AND mentve", {id}).toInt(), 0);
  EXPECT_EQ(Scalar(own, "SELECT COUNT(*) FROM bno_has_rendel WHERE rendelid=?", {id}).toInt(), 0);

  script.Clear();
  // Once the text is mended, the same sheet saves at once with no other message.
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("gyógyszer 5 euró volt"));
  sheet.RogzitBtnClick();
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(Column("panasz", id).toString(), S("gyógyszer 5 euró volt"));
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 0, "0"}}));
}

// The server can end the open visit's transaction behind the sheet's back (a deadlock, a
// lock-wait timeout answered with a rollback): the new row is gone with it, and a save must not
// go on writing outside any transaction.
TEST_F(VisitSheetTest, ASaveAfterTheServerEndedTheTransactionStoresNothingAndClosesTheSheet) {
  testsupport::MessageScript script;
  Exec(db_, "UPDATE beteg SET memo='' WHERE betegID=?", {patient_});
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("fejfájás"));
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("allergiás a penicillinre"));
  Type(sheet, "J0690");
  Type(sheet, "I10H0");
  // A ROLLBACK on the sheet's lock connection ends its transaction, which takes with it the row
  // made when the sheet opened.
  QSqlQuery end(sheet.Lock()->Connection());
  ASSERT_TRUE(end.exec("ROLLBACK"));

  sheet.RogzitBtnClick();
  // Two messages: first an error, then the lock-lost text.
  ASSERT_EQ(script.Messages().size(), 2u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Messages()[0].icon, platform::ui::Icon::Error);
  EXPECT_EQ(script.Last().text, S(rendelesdlg::kLockLost));
  EXPECT_FALSE(openvisit::Current().saved);
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel").toInt(), 0);
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM bno_has_rendel").toInt(), 0);
  EXPECT_EQ(Stored(id).size(), 0u);
  // The patient memo is still kept.
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("allergiás a penicillinre"));
}

// A close that fails part of the way (here the patient row cannot be written) keeps the sheet on
// its row as it was: the new row is not left deleted under a sheet that can still be saved.
TEST_F(VisitSheetTest, AFailedCloseKeepsTheRowSoALaterSaveStoresTheVisit) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("hasi fájdalom"));
  Type(sheet, "J0690");
  // The trigger fails the write of this one memo text.
  QSqlQuery create(db_);
  // Fails any update that sets the memo to this one text, so only the memo write made on closing
  // fails.
  ASSERT_TRUE(create.exec("CREATE TRIGGER hibas_beteg BEFORE UPDATE ON beteg FOR EACH ROW "
                          "BEGIN IF NEW.memo = 'hibás' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'beteg hiba'; "
                          "END IF; END"));
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("hibás"));
  script.Yes();  // "Rögzítés nélkül kilép?"
  // The close asks its question, then fails on the memo: two messages, and the sheet stays open on
  // its row.
  sheet.MegsemBtnClick();
  // Set only after the failed close, so the save below writes a memo the trigger lets through.
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("új memo"));
  ASSERT_EQ(script.Messages().size(), 2u) << script.Texts().join("|").toStdString();
  EXPECT_TRUE(script.Last().text.contains("beteg hiba"));
  EXPECT_TRUE(sheet.Lock()->Held());  // still open

  script.Clear();
  // The same sheet still saves its visit into the row it opened with, memo included.
  sheet.RogzitBtnClick();
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();
  EXPECT_TRUE(openvisit::Current().saved);
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_EQ(Column("panasz", id).toString(), S("hasi fájdalom"));
  EXPECT_EQ(Column("naploszam", id).toString(), openvisit::Current().naploszam);
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 0, "0"}}));
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("új memo"));
}

// Another workstation stores the patient memo while the sheet is open with a memo typed. Saving
// the visit is refused as a whole (memo, visit row, diagnoses, declaration), the typed values
// stay, the patient row is not left locked, and once the stored memo is read again the visit is
// saved with it.
TEST_F(VisitSheetTest, AMemoStoredElsewhereMeanwhileRefusesTheWholeSaveAndKeepsTheTypedVisit) {
  testsupport::MessageScript script;
  // The memo the sheet reads when it opens; the other workstation changes it afterwards.
  Exec(db_, "UPDATE beteg SET memo=? WHERE betegID=?", {S("régi memo"), patient_});
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("fejfájás"));
  Type(sheet, "J0690");
  // Index 1 of the consent drop-down, so the save would also store a declaration.
  Child<QComboBox>(sheet, "AdatkezelesCombo")->setCurrentIndex(1);
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("a rendelőben írva"));
  // A second connection that writes the memo while the sheet is open.
  QSqlDatabase other = testsupport::OpenConnection("visitsheet_other", kSheetDb, 1);
  Exec(other, "UPDATE beteg SET memo=? WHERE betegID=?", {S("a recepción írva"), patient_});

  // No to reloading the stored memo keeps the typed values in the sheet.
  script.No();  // the stored memo is not read again
  sheet.RogzitBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Last().text,
            platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {"Memo"}) +
                S("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)"));
  EXPECT_FALSE(openvisit::Current().saved);
  EXPECT_TRUE(sheet.Lock()->Held());
  // Nothing of the save is left even in the sheet's own open transaction.
  const QSqlDatabase own = sheet.Lock()->Connection();
  EXPECT_EQ(Scalar(own, "SELECT COUNT(*) FROM rendel WHERE id=? AND mentve", {id}).toInt(), 0);
  EXPECT_EQ(Scalar(own, "SELECT COUNT(*) FROM bno_has_rendel WHERE rendelid=?", {id}).toInt(), 0);
  // Checked from the admin connection: no declaration row was committed.
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM adatkezeles").toInt(), 0);
  // Even the sheet's own transaction sees the other workstation's memo, so the sheet's own memo
  // write was taken back.
  EXPECT_EQ(Scalar(own, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("a recepción írva"));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("a rendelőben írva"));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(), S("fejfájás"));
  EXPECT_EQ(SheetDiagnoses(sheet)->Count(), 1);
  // The other workstation can go on writing the patient row.
  Exec(other, "UPDATE beteg SET TEL='123' WHERE betegID=?", {patient_});

  script.Clear();
  // Yes reloads the stored memo into the memo box but keeps the typed complaint; the sheet stays
  // open and nothing is saved yet.
  script.Yes();  // read the stored memo again
  sheet.RogzitBtnClick();
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("a recepción írva"));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "PanaszEdit")->toPlainText(), S("fejfájás"));
  EXPECT_TRUE(sheet.Lock()->Held());
  script.Clear();
  // The next save goes through; No answers the question whether to print the declaration now.
  script.No();  // no declaration printed now
  sheet.RogzitBtnClick();
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_TRUE(openvisit::Current().saved);
  EXPECT_EQ(Column("panasz", id).toString(), S("fejfájás"));
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 0, "0"}}));
  // One declaration row, and the memo stays as the other workstation stored it.
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM adatkezeles").toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("a recepción írva"));
  testsupport::CloseConnection("visitsheet_other");
}

// A vital sign that is no number, however it reached the save, refuses the whole save by the
// field's name: nothing of the visit is written and the sheet stays open with what was typed.
TEST_F(VisitSheetTest, AVitalSignThatIsNoNumberRefusesTheSave) {
  testsupport::MessageScript script;
  // Each field name paired with the caption the refusal names it by.
  const std::pair<const char*, const char*> fields[] = {
      {"RRSystEdit", "RR (szisztolés)"}, {"RRdiastEdit", "RR (diasztolés)"}, {"PulzusEdit", "Pulzus"}};
  for (const auto& [name, caption] : fields) {
    SCOPED_TRACE(name);
    script.Clear();
    // Each pass opens a new sheet; the rollback at the end of the pass ends the previous sheet's
    // transaction before the next Open replaces it.
    TRendelesDlg& sheet = Open();
    const int id = openvisit::Current().rendelId;
    Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("fejfájás"));
    Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("új memo"));
    // A value that mixes digits and a letter must be refused.
    Child<QLineEdit>(sheet, name)->setText("1x5");
    sheet.RogzitBtnClick();
    ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
    EXPECT_EQ(script.Last().text, S("A(z) „%1” mezőbe csak egész számot lehet írni.").arg(S(caption)));
    EXPECT_EQ(script.Last().caption, S("Figyelem!"));
    EXPECT_EQ(sheet.result(), 0);
    EXPECT_FALSE(openvisit::Current().saved);
    ASSERT_TRUE(sheet.Lock()->Held());
    const QSqlDatabase own = sheet.Lock()->Connection();
    EXPECT_EQ(Scalar(own, "SELECT COUNT(*) FROM rendel WHERE id=? AND mentve", {id}).toInt(), 0);
    // The memo is still the one the patient was created with, so the typed memo was not written
    // either.
    EXPECT_EQ(Scalar(own, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), "");
    EXPECT_EQ(Child<QLineEdit>(sheet, name)->text(), "1x5");
    sheet.Lock()->Rollback();
  }
}

// Closing without saving writes a typed memo too: over a memo stored elsewhere meanwhile it is
// refused, the sheet stays open on its row, and after reading the stored memo it closes.
TEST_F(VisitSheetTest, ClosingWithoutSavingKeepsAMemoStoredElsewhereMeanwhile) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("a rendelőben írva"));
  // Another connection stores a different memo while the sheet is open.
  QSqlDatabase other = testsupport::OpenConnection("visitsheet_other", kSheetDb);
  Exec(other, "UPDATE beteg SET memo=? WHERE betegID=?", {S("a recepción írva"), patient_});

  // Yes to leaving without saving, then No to reloading the stored memo.
  script.Yes().No();  // "Rögzítés nélkül kilép?", then the stored memo is not read again
  sheet.MegsemBtnClick();
  ASSERT_EQ(script.Messages().size(), 2u) << script.Texts().join("|").toStdString();
  EXPECT_TRUE(script.Last().text.contains(S("módosították (Memo)"))) << script.Last().text.toStdString();
  EXPECT_TRUE(sheet.Lock()->Held());
  // The new row still exists in the sheet's own transaction, so the sheet can still be saved.
  EXPECT_EQ(Scalar(sheet.Lock()->Connection(), "SELECT COUNT(*) FROM rendel WHERE id=?", {id}).toInt(), 1);
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("a rendelőben írva"));
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("a recepción írva"));

  script.Clear();
  // Leave, then reload: the sheet does not close, but the memo box now shows the stored memo.
  script.Yes().Yes();  // leave without saving, read the stored memo
  sheet.MegsemBtnClick();
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("a recepción írva"));
  script.Clear();
  script.Yes();
  // With the stored memo in the box, the close goes through and deletes the new row.
  sheet.MegsemBtnClick();
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE id=?", {id}).toInt(), 0);
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("a recepción írva"));
  testsupport::CloseConnection("visitsheet_other");
}

// A memo the database cannot hold, met on closing, is the user's to mend: a warning naming the
// memo, and the sheet stays open with it, also once its visit's lock is gone.
TEST_F(VisitSheetTest, AMemoTheDatabaseCannotHoldKeepsTheClosingSheetOpen) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  bool closed = false;
  // finished is emitted when the dialog ends, so closed tells whether any close went through.
  QObject::connect(&sheet, &QDialog::finished, [&] { closed = true; });
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("5 € tartozás"));
  script.Yes();  // "Rögzítés nélkül kilép?"
  // The question first, then the warning that names the memo field.
  sheet.MegsemBtnClick();
  ASSERT_EQ(script.Messages().size(), 2u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Last().text, S("A(z) „Memo” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                                  "Cserélje le vagy törölje, majd rögzítsen újra!"));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(sheet.Lock()->Held());

  // The lock connection drops: the memo is all that is stored, and it is still refused.
  const QVariant thread = Scalar(sheet.Lock()->Connection(), "SELECT CONNECTION_ID()");
  // KILL from the admin connection drops the sheet's lock connection.
  Exec(db_, QStringLiteral("KILL %1").arg(thread.toLongLong()));
  script.Clear();
  script.Yes();
  sheet.MegsemBtnClick();
  ASSERT_FALSE(script.Messages().empty());
  EXPECT_EQ(script.Last().text, S("A(z) „Memo” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                                  "Cserélje le vagy törölje, majd rögzítsen újra!"))
      << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  EXPECT_FALSE(closed);
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("5 € tartozás"));
  // The memo was not stored by any connection.
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), "");

  // Mended, the memo is stored and the sheet closes.
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("5 euró tartozás"));
  script.Clear();
  // The mended memo is stored and the sheet closes.
  sheet.MegsemBtnClick();
  EXPECT_TRUE(closed);
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("5 euró tartozás"));
}

// A dropped lock connection must not leave a sheet that refuses every attempt to close it.
TEST_F(VisitSheetTest, ClosingAfterTheLockConnectionDroppedEndsTheSheet) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  const int id = openvisit::Current().rendelId;
  // The lock connection's id, so the admin connection can kill it.
  const QVariant thread = Scalar(sheet.Lock()->Connection(), "SELECT CONNECTION_ID()");
  Exec(db_, QStringLiteral("KILL %1").arg(thread.toLongLong()));
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("új memo"));

  script.Yes();  // "Rögzítés nélkül kilép?"
  sheet.MegsemBtnClick();
  // The question, an error, then the lock-lost text.
  ASSERT_EQ(script.Messages().size(), 3u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Messages()[0].text, S("Rögzítés nélkül kilép?"));
  EXPECT_EQ(script.Messages()[1].icon, platform::ui::Icon::Error);
  EXPECT_EQ(script.Last().text, S(rendelesdlg::kLockLost));
  EXPECT_FALSE(sheet.Lock()->Held());
  // The server took the never-committed new row back with the connection.
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM rendel WHERE id=?", {id}).toInt(), 0);
  // The typed memo is still stored after the lock connection is gone.
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString(), S("új memo"));
  // Closed: a further close asks nothing.
  script.Clear();
  // The sheet has ended, so another close shows nothing.
  sheet.MegsemBtnClick();
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();
}

// A saved sheet whose close failed stays open on its transaction; once the server ended that
// transaction, a close that cannot store the memo either shows the error and still closes: every
// later close would fail the same way.
TEST_F(VisitSheetTest, ASavedSheetClosesAfterTheErrorOfItsLastWriteOnceItsTransactionIsGone) {
  testsupport::MessageScript script;
  const QDate today = QDate::currentDate();
  const int child = NewPatient(S("Kis Péter"), today.addYears(-5), "");
  Exec(db_, "UPDATE beteg SET OJOTEDAT=?, OJOTERES='I' WHERE betegID=?", {today, child});
  testsupport::MakePatientCurrent(db_, child);
  merkunit::PickerAction = merkunit::paHomeVisit;
  TRendelesDlg& sheet = Open();
  QSignalSpy closed(&sheet, &QDialog::finished);
  // The close's eligibility correction fails, and so does storing this one memo text.
  QSqlQuery create(db_);
  // Fails both the clearing of the eligibility result and the storing of this one memo text.
  ASSERT_TRUE(create.exec("CREATE TRIGGER hibas_beteg BEFORE UPDATE ON beteg FOR EACH ROW "
                          "BEGIN IF NEW.OJOTERES = '' OR NEW.memo = 'hibás' THEN "
                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'beteg hiba'; END IF; END"));
  Type(sheet, "J0690");
  // The visit is saved, but the correction that follows fails: one error, the sheet stays open,
  // and finished is not emitted.
  sheet.RogzitBtnClick();
  ASSERT_TRUE(openvisit::Current().saved);
  ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
  EXPECT_TRUE(script.Last().text.contains("beteg hiba"));
  ASSERT_TRUE(sheet.Lock()->Held());
  EXPECT_EQ(closed.count(), 0);

  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("hibás"));
  // The lock connection is killed while the sheet is open on the saved visit.
  Exec(db_, QStringLiteral("KILL %1").arg(Scalar(sheet.Lock()->Connection(), "SELECT CONNECTION_ID()").toLongLong()));
  script.Clear();
  sheet.MegsemBtnClick();
  // Error, lock lost, then the memo error; the sheet still finishes exactly once.
  ASSERT_EQ(script.Messages().size(), 3u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Messages()[0].icon, platform::ui::Icon::Error);
  EXPECT_EQ(script.Messages()[1].text, S(rendelesdlg::kLockLost));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(script.Last().text.contains("beteg hiba"));
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(sheet.Lock()->Held());
}

TEST_F(VisitSheetTest, ClosingCompletesWithoutWaitingOnItsOwnLock) {
  testsupport::MessageScript script;
  const QDate today = QDate::currentDate();
  const int child = NewPatient(S("Kis Péter"), today.addYears(-5), "");
  // The same due correction as above, plus an old memo that the close replaces.
  Exec(db_, "UPDATE beteg SET OJOTEDAT=?, OJOTERES='I', memo='régi memo' WHERE betegID=?", {today, child});
  testsupport::MakePatientCurrent(db_, child);
  merkunit::PickerAction = merkunit::paHomeVisit;
  // A wait on a lock would end in an error after a second instead of passing unnoticed.
  Exec(adatok->Adat(), "SET SESSION innodb_lock_wait_timeout = 1");
  TRendelesDlg& sheet = Open();
  EXPECT_TRUE(Child<QPlainTextEdit>(sheet, "MemoBox")->isVisibleTo(&sheet));
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("új memo"));
  // Another dialog writes the patient row while the sheet is open.
  Exec(adatok->Adat(), "UPDATE beteg SET TEL='123' WHERE betegID=?", {child});
  script.Yes();
  sheet.MegsemBtnClick();
  EXPECT_FALSE(sheet.Lock()->Held());
  // Only the leave question is shown, with no lock-wait error.
  ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
  // The close cleared the eligibility result, stored the memo and kept the telephone number
  // written meanwhile.
  EXPECT_EQ(Scalar(db_, "SELECT OJOTERES FROM beteg WHERE betegID=?", {child}).toString(), "");
  EXPECT_EQ(Scalar(db_, "SELECT memo FROM beteg WHERE betegID=?", {child}).toString(), S("új memo"));
  EXPECT_EQ(Scalar(db_, "SELECT TEL FROM beteg WHERE betegID=?", {child}).toString(), "123");
  Exec(adatok->Adat(), "UPDATE beteg SET TEL='456' WHERE betegID=?", {child});  // nothing left locked
}

TEST_F(VisitSheetTest, ConsentIsAppendedThenChangedTheSameDayAndPrinted) {
  testsupport::MessageScript script;
  // Catches print jobs instead of printing them, so the printed form can be inspected.
  testsupport::ReportCapture capture;
  TRendelesDlg& sheet = Open();
  // With no declaration yet, the drop-down shows the third item.
  ASSERT_EQ(Child<QComboBox>(sheet, "AdatkezelesCombo")->currentText(), "Nyilatkozat nincs");
  Child<QComboBox>(sheet, "AdatkezelesCombo")->setCurrentIndex(1);  // Megtiltotta
  // No to printing: the declaration is stored but nothing is printed.
  script.No();
  sheet.RogzitBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Last().caption, S("Adatkezelési nyilatkozat"));
  EXPECT_EQ(script.Last().text,
            S("Írasson alá egy előre nyomtatott nyilatkozatot vagy nyomtathat\rmost is egyet. Nyomtassunk most nyilatkozatot?"));
  EXPECT_TRUE(capture.Jobs().empty());
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM adatkezeles WHERE betegID=?", {patient_}).toInt(), 1);
  // Index 1 is stored as code 2; index 0 below is stored as 1.
  EXPECT_EQ(Scalar(db_, "SELECT NYILATK FROM adatkezeles WHERE betegID=?", {patient_}).toInt(), 2);

  TRendelesDlg& again = Open();
  EXPECT_EQ(Child<QComboBox>(again, "AdatkezelesCombo")->currentText(), "Megtiltotta");
  Child<QComboBox>(again, "AdatkezelesCombo")->setCurrentIndex(0);
  script.Clear();
  script.Yes();
  again.RogzitBtnClick();
  // A change on the same day overwrites that day's row instead of adding a new one.
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM adatkezeles WHERE betegID=?", {patient_}).toInt(), 1);
  EXPECT_EQ(Scalar(db_, "SELECT NYILATK FROM adatkezeles WHERE betegID=?", {patient_}).toInt(), 1);
  ASSERT_EQ(capture.Jobs().size(), 1u);
  const platform::report::PreparedReport& printed = capture.LastJob().report;
  EXPECT_NE(printed.FindText(S("Kovács Anna")), nullptr);
  EXPECT_NE(printed.FindText("111111110"), nullptr);
  EXPECT_NE(printed.FindText("NYILATKOZAT"), nullptr);
  // The printed date is today's, in the date format the program uses.
  EXPECT_NE(printed.FindText(S("Dátum: ") + merkunit::FormatDateHu(QDate::currentDate())), nullptr);
  ASSERT_NE(printed.FindName(0, "Engedi"), nullptr);
  EXPECT_TRUE(printed.FindName(0, "Engedi")->checked);
  EXPECT_FALSE(printed.FindName(0, "Tiltja")->checked);
}

TEST_F(VisitSheetTest, SubstituteTajIsStoredWithTheVisit) {
  testsupport::MessageScript script;
  // A TAJ starting with 8, which the substitute rule accepts.
  const int substitute = NewPatient(S("Külföldi Kata"), QDate(1990, 1, 1), "", "812345678");
  testsupport::MakePatientCurrent(db_, substitute);
  // Saving copies it into the visit's kvazitaj column.
  Open().RogzitBtnClick();
  EXPECT_EQ(Scalar(db_, "SELECT kvazitaj FROM rendel WHERE betegid=?", {substitute}).toString(), "812345678");
  testsupport::MakePatientCurrent(db_, patient_);
  // An already saved visit of today with its own kvazitaj; this patient's TAJ is not a substitute
  // one, and saving must keep the stored value.
  Exec(db_, "INSERT INTO rendel (betegid, rdatum, rsorszam, naploszam, kvazitaj, mentve) VALUES (?, CURDATE(), 5, 'x', 'marad', 1)",
       {patient_});
  Open().RogzitBtnClick();
  EXPECT_EQ(Scalar(db_, "SELECT kvazitaj FROM rendel WHERE betegid=?", {patient_}).toString(), "marad");
}

// ---- What the sheet shows ----------------------------------------------------------------------

TEST_F(VisitSheetTest, HeaderMarkersAndLayoutOfTheGeneralPractice) {
  const QDate today = QDate::currentDate();
  // Licence valid until yesterday, danger level 2, a card validity that ended 3 days ago, and
  // address, allergy and TAJ for the labels below.
  Exec(db_, "UPDATE beteg SET JOGSIERV=?, VESZELY=2, KGYERV=?, ALLERGIA='Penicillin', ANYALANYN='Nagy Ilona', "
            "Irszam='1011', CIM='Fő utca 1.', TAJ='123456788' WHERE betegID=?",
       {today.addDays(-1), today.addDays(-3), patient_});
  // An open sick-pay case started 6 days ago, shown with days "6".
  Exec(db_, "INSERT INTO tappenz (betegID, tnaploszam, TVDATUM, TKIDATUM, TDG, FLAG) VALUES (?, 41, ?, NULL, 'J0690', '')",
       {patient_, today.addDays(-6)});
  // Two open care programmes and one that ended 100 days ago, which must not appear.
  Exec(db_, "INSERT INTO gondozas (betegID, bno, vege) VALUES (?, 'I10H0', NULL), (?, 'E1190', NULL), (?, 'F3290', ?)",
       {patient_, patient_, patient_, today.addDays(-100)});
  // Makes a new sheet start with the care-programme codes as diagnoses.
  merkunit::AddCareBnosToVisit = true;
  TRendelesDlg& sheet = Open();
  EXPECT_TRUE(Child<QFrame>(sheet, "RRPanel")->isVisibleTo(&sheet));
  EXPECT_FALSE(Child<QPushButton>(sheet, "TablazatBtn")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QPushButton>(sheet, "btnLofegyver")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QPushButton>(sheet, "ApolasBtn")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QLabel>(sheet, "Tpkep")->isVisibleTo(&sheet));
  EXPECT_EQ(openvisit::Current().sickPay.naploszam, "41");
  EXPECT_EQ(openvisit::Current().sickPay.days, "6");
  EXPECT_EQ(openvisit::Current().sickPay.bno, "J0690");
  EXPECT_TRUE(Child<QLabel>(sheet, "GondozottLabel")->isVisibleTo(&sheet));
  // The names of the two open programmes joined with \r in insertion order, with E1190 as the last
  // code.
  EXPECT_EQ(openvisit::Current().careBnoNames,
            S("Esszenciális (elsődleges) magas vérnyomás\rNem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
  EXPECT_EQ(openvisit::Current().lastCareBno, "E1190");
  EXPECT_TRUE(Child<QLabel>(sheet, "TorzskarLabel")->isVisibleTo(&sheet));  // no master card at 56
  EXPECT_TRUE(Child<QLabel>(sheet, "JogsiLabel")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QLabel>(sheet, "VeszelyLabel")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QLabel>(sheet, "SzuresLabel")->isVisibleTo(&sheet));  // never screened
  EXPECT_TRUE(openvisit::Current().screeningDue);
  EXPECT_EQ(Child<QPushButton>(sheet, "StatusBtn")->text(), S("Szűrés"));
  EXPECT_EQ(Child<QLabel>(sheet, "KgyLbl")->text(), S("Kgy. érv.: ") + merkunit::FormatDateHu(today.addDays(-3)));
  EXPECT_TRUE(Child<QLabel>(sheet, "KgyLbl")->styleSheet().contains("red"));
  // The TAJ is shown in groups of three digits.
  EXPECT_EQ(Child<QLabel>(sheet, "TAJLabel")->text(), "123 456 788");
  EXPECT_EQ(Child<QLabel>(sheet, "CimLabel")->text(), S("1011 Fő utca 1."));
  EXPECT_EQ(Child<QLabel>(sheet, "AllergiaLabel")->text(), "Penicillin");
  EXPECT_EQ(Child<TCustomExtLabel>(sheet, "NevLabel")->Caption(), S("Kovács Anna"));
  EXPECT_FALSE(Child<QLabel>(sheet, "AmbulansLabel")->isVisibleTo(&sheet));
  EXPECT_FALSE(Child<QLabel>(sheet, "Lamp_z")->isVisibleTo(&sheet));
  // A new sheet starts with the open sick-pay diagnosis and the care-programme codes.
  ASSERT_EQ(SheetDiagnoses(sheet)->Count(), 3);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].Bno, "J0690");
  // The sick-pay code comes first with activity 0, and the care codes follow with activity 7.
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].TEVkod, 0);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[1].Bno, "I10H0");
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[1].TEVkod, 7);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[2].Bno, "E1190");
  // The sheet is left unsaved; rolling back its lock ends its transaction before the next test.
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetTest, PaediatricLayoutAndAnAmbulantChild) {
  merkunit::EditionCode = "GY";
  const int child = NewPatient(S("Kis Ambrus"), QDate::currentDate().addYears(-3), "A");
  testsupport::MakePatientCurrent(db_, child);
  // The eligibility argument K lights the Lamp_k marker.
  TRendelesDlg& sheet = Open("K");
  EXPECT_FALSE(Child<QFrame>(sheet, "RRPanel")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QPushButton>(sheet, "TablazatBtn")->isVisibleTo(&sheet));
  EXPECT_FALSE(Child<QPushButton>(sheet, "btnLofegyver")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QLabel>(sheet, "AmbulansLabel")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QComboBox>(sheet, "EulapCombo")->isVisibleTo(&sheet));
  EXPECT_TRUE(Child<QComboBox>(sheet, "TerkatCombo")->isVisibleTo(&sheet));
  EXPECT_FALSE(Child<QLabel>(sheet, "TorzskarLabel")->isVisibleTo(&sheet));
  EXPECT_FALSE(Child<QLabel>(sheet, "SzuresLabel")->isVisibleTo(&sheet));
  EXPECT_EQ(Child<QPushButton>(sheet, "StatusBtn")->text(), "Status");
  EXPECT_TRUE(Child<QLabel>(sheet, "Lamp_k")->isVisibleTo(&sheet));
  EXPECT_FALSE(Child<QLabel>(sheet, "Lamp_z")->isVisibleTo(&sheet));
  // For an ambulant patient the master card and care programme buttons are off, as in the ambulant
  // button test.
  EXPECT_FALSE(Child<QPushButton>(sheet, "TorzskartonBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "GondozBtn")->isEnabled());
  // An identity document of another state: the sheet reminds of the EU form and records it filled.
  Exec(db_, "UPDATE beteg SET SZEM_AZON='3' WHERE betegID=?", {child});
  // Runs the show event again after the identity document type changed, so the save below goes by
  // type 3.
  sheet.FormShow();
  testsupport::MessageScript script;
  patienttest::AmbulantSheetQuestions questions;
  sheet.RogzitBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u);
  // Type 3 on an ambulant patient makes the E-form check due, as in EFormCheckDue.
  EXPECT_EQ(script.Last().text, S("Ellenőrizze, hogy az E-adatlap ki van-e töltve!"));
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Warning);
  // The ambulant child's save stores ell_form 2 and eu_adatlap 1, against 1 and 2 for the adult in
  // the first test.
  EXPECT_EQ(Scalar(db_, "SELECT ell_form FROM rendel WHERE betegid=?", {child}).toString(), "2");
  EXPECT_EQ(Scalar(db_, "SELECT eu_adatlap FROM rendel WHERE betegid=?", {child}).toString(), "1");
}

// ---- The diagnosis list --------------------------------------------------------------------------

// The BNO book: a care-programme code is recorded as care, a book code without the typed-code
// rule for Z0240, and OK on an empty search list records nothing.
TEST_F(VisitSheetTest, DiagnosesFromTheBnoBook) {
  testsupport::MessageScript script;
  Exec(db_, "INSERT INTO gondozas (betegID, bno) VALUES (?, 'I10H0')", {patient_});
  TRendelesDlg& sheet = Open();
  // The steps to take in the book are queued on a zero-delay timer before the button is clicked.
  // They act on frmBNO once an event loop turns inside BNOKonyvBtnClick, and they always end with
  // OK.
  auto choose = [&sheet](std::function<void()> inBook) {
    QTimer::singleShot(0, [inBook] {
      inBook();
      frmBNO->OKBtnClick();
    });
    sheet.BNOKonyvBtnClick();
  };
  choose([] {
    // Typing in the code column searches for z0240; lower case is found.
    frmBNO->SetFocusedColumn(bnosearch::Column::Code);
    for (QChar c : QStringLiteral("z0240")) frmBNO->DBGrid1KeyPress(c, false);
  });
  // With only care programmes shown, OK takes I10H0, the patient's programme.
  choose([] { frmBNO->SetFilter(bnosearch::Filter::CarePrograms); });
  choose([] {
    // A name that nothing matches leaves the list empty, and OK records nothing.
    for (QChar c : QStringLiteral("nincs ilyen név")) frmBNO->DBGrid1KeyPress(c, false);
  });
  ASSERT_EQ(SheetDiagnoses(sheet)->Count(), 2);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].Bno, "Z0240");
  // Taken from the book, Z0240 gets activity 0 rather than the 6 it gets when typed.
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].TEVkod, 0);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[1].Bno, "I10H0");
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[1].TEVkod, 7);
  EXPECT_TRUE(script.Messages().empty()) << script.Texts().join("|").toStdString();
}

TEST_F(VisitSheetTest, EarlierDiagnosesNewestFirstAndTakenOverOnce) {
  testsupport::MessageScript script;
  // Writes a saved visit of the patient on the given day with its code and activity pairs.
  auto visit = [&](const QDate& day, std::vector<std::pair<const char*, int>> dgs) {
    const int id = int(platform::sql::RowWriter(db_, "rendel")
                           .Set("betegid", patient_).Set("rdatum", day).Set("naploszam", "x").Set("mentve", 1)
                           .Insert());
    for (const auto& [bno, tev] : dgs)
      Exec(db_, "INSERT INTO bno_has_rendel (rendelid, bno, tevkod) VALUES (?, ?, ?)", {id, bno, tev});
  };
  const QDate today = QDate::currentDate();
  visit(today.addDays(-300), {{"J0690", 0}, {"I10H0", 10}});
  visit(today.addDays(-200), {{"E1190", 5}});
  visit(today.addDays(-10), {{"F3290", 1}});
  visit(today.addDays(-5), {{"J0690", 0}});  // the same pair again, later
  TRendelesDlg& sheet = Open();
  QStringList items;
  auto* earlier = Child<QComboBox>(sheet, "KorabbiBNOk");
  for (int i = 0; i < earlier->count(); ++i) items << earlier->itemText(i).left(5);
  // Newest first: J0690 (day -5), F3290 (-10), E1190 (-200), I10H0 (-300); the J0690 pair from day
  // -300 is merged into the day -5 entry.
  EXPECT_EQ(items, QStringList({"J0690", "F3290", "E1190", "I10H0"}));
  EXPECT_EQ(earlier->currentText(), "");

  earlier->setCurrentIndex(2);  // "Egészséges látogatás" earlier
  sheet.KorabbiBNOkCloseUp();
  ASSERT_EQ(SheetDiagnoses(sheet)->Count(), 1);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].Bno, "E1190");
  // Activity 5 is not taken over from an earlier visit, so it becomes 0.
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].TEVkod, 0);
  earlier->setCurrentIndex(3);
  sheet.KorabbiBNOkCloseUp();
  // I10H0 keeps activity 10.
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[1].TEVkod, 10);
  Type(sheet, "E1190");  // typing may repeat a code; the earlier list may not
  earlier->setCurrentIndex(2);
  earlier->setCurrentIndex(0);
  sheet.KorabbiBNOkCloseUp();
  earlier->setCurrentIndex(2);
  sheet.KorabbiBNOkCloseUp();
  EXPECT_EQ(SheetDiagnoses(sheet)->Count(), 4);  // J0690 added, E1190 not again

  // An unknown typed code is refused with the look-up's warning.
  script.Clear();
  Type(sheet, "X9999");
  EXPECT_EQ(SheetDiagnoses(sheet)->Count(), 4);
  EXPECT_EQ(script.Last().text, S("Hibás BNO kód!"));
  // The refused code stays in the field.
  EXPECT_EQ(Child<QLineEdit>(sheet, "BNOEdit")->text(), "X9999");
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetTest, ActivitiesRaiseThePlaceOfCare) {
  testsupport::MessageScript script;
  TRendelesDlg& sheet = Open();
  Type(sheet, "J0690");
  Child<QTableView>(sheet, "BNOGrid")->setCurrentIndex(SheetDiagnoses(sheet)->index(0, 0));
  // Activity 12 raises the place from surgery to counselling.
  sheet.TevComboChange(12);  // Tanácsadás
  EXPECT_EQ(Child<QComboBox>(sheet, "EllhelyCombo")->currentText(), S("tanácsadóban"));
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[0].TEV, S("Tanácsadás"));
  // Index 3 is the elsewhere place, which a counselling activity leaves unchanged.
  Child<QComboBox>(sheet, "EllhelyCombo")->setCurrentIndex(3);  // egyéb helyen
  Type(sheet, "I10H0");
  Child<QTableView>(sheet, "BNOGrid")->setCurrentIndex(SheetDiagnoses(sheet)->index(1, 0));
  sheet.TevComboChange(12);
  EXPECT_EQ(Child<QComboBox>(sheet, "EllhelyCombo")->currentText(), S("egyéb helyen"));
  // Leaving the activity column hides the drop-down.
  Child<QTableView>(sheet, "BNOGrid")->setCurrentIndex(SheetDiagnoses(sheet)->index(1, 1));
  EXPECT_FALSE(Child<QComboBox>(sheet, "TevCombo")->isVisibleTo(&sheet));

  // Home visit: typed codes become home calls, and the place follows.
  sheet.Lock()->Rollback();
  // The unsaved sheet was rolled back before a home-visit sheet replaces it.
  merkunit::PickerAction = merkunit::paHomeVisit;
  TRendelesDlg& home = Open();
  // The place is set to index 0, so any rise to the patient's home comes from the typed code.
  Child<QComboBox>(home, "EllhelyCombo")->setCurrentIndex(0);
  // Typed on a home visit, Z0240 gets activity 4, whose lowest place is the home.
  Type(home, "Z0240");
  EXPECT_EQ(SheetDiagnoses(home)->Rows()[0].TEV, S("Beteghívás"));
  EXPECT_EQ(Child<QComboBox>(home, "EllhelyCombo")->currentText(), S("beteg lakásán"));

  // A vital sign that is not a number.
  script.Clear();
  Child<QLineEdit>(home, "PulzusEdit")->setText("sok");
  // VitalExit returns false with a warning for text that is not a number, and true once it is one.
  EXPECT_FALSE(home.VitalExit(Child<QLineEdit>(home, "PulzusEdit")));
  EXPECT_EQ(script.Last().text, S("Ez nem számérték!"));
  EXPECT_EQ(script.Last().caption, "Figyelem");
  Child<QLineEdit>(home, "PulzusEdit")->setText("80");
  EXPECT_TRUE(home.VitalExit(Child<QLineEdit>(home, "PulzusEdit")));
  home.Lock()->Rollback();
}

TEST_F(VisitSheetTest, OpeningClearsThePrescriptionFlagsOfTheLastVisit) {
  // Both flags are set before the sheet opens; opening must clear them.
  openvisit::MarkPrescriptionWritten();
  merkunit::BlankPrescription = true;
  TRendelesDlg& sheet = Open();
  EXPECT_FALSE(openvisit::Current().prescriptionWritten);
  EXPECT_FALSE(merkunit::BlankPrescription);
  sheet.Lock()->Rollback();
}

// ---- The button bar ------------------------------------------------------------------------------

namespace visitbuttons {

// What a dialog saw when the sheet opened it.
struct Opened {
  // The key the dialog was opened under, the current patient, the open visit's date, and whether
  // the main-menu flag was set.
  QString key;
  int patient = 0;
  QDate visitDate;
  bool fromMenu = false;
  bool operator==(const Opened&) const = default;
};

}  // namespace visitbuttons

// The service registry starts and ends each test empty; the tests register their fake dialogs in
// it.
class VisitSheetButtonsTest : public VisitSheetTest {
 protected:
  void SetUp() override {
    VisitSheetTest::SetUp();
    services::Handlers().clear();
  }
  void TearDown() override {
    services::Handlers().clear();
    // The recall note is global state that the calendar test sets, so it is cleared here.
    merkunit::RecallAppointmentText.clear();
    VisitSheetTest::TearDown();
  }
  // A fake dialog under each key that notes the patient and the visit it was opened for.
  void Fake(const QStringList& keys) {
    // Each handler records what the sheet had made current at the moment it was called.
    for (const QString& key : keys)
      services::Register(key, [this, key] {
        opened_.push_back(
            {key, currentpatient::Get().CurrentPatientId, openvisit::Current().date, merkunit::OpenedFromMainMenu});
      });
  }
  static QStringList AllKeys() {
    using namespace servicekeys;
    // The bar's own keys plus the other dialogs and form menus the sheet can reach.
    return action::VisitSheet() + QStringList{action::kPreviousVisits,   action::kAnamnesis,      action::kMasterData,
                                              action::kMasterDataAmbulant, action::kMasterCard,     action::kFindings,
                                              action::kVaccinations,     action::kPrescribedDrugs, action::kPermanentMedications,
                                              menu::NaptarMenu,          menu::MentesiMenu,        menu::BetegszallMenu,
                                              menu::LatleletMenu,        menu::KabszerertMenu};
  }
  std::vector<visitbuttons::Opened> opened_;
};

TEST_F(VisitSheetButtonsTest, EachButtonOpensItsDialogForTheVisitsPatientInTheBarsOrder) {
  Fake(AllKeys());
  TRendelesDlg& sheet = Open();
  const QDate day = openvisit::Current().date;
  ASSERT_EQ(day, QDate::currentDate());
  // Buttons in bar order; each must be enabled because every key has a handler.
  for (const char* name : {"ElozoBtn", "AnamnBtn", "TorzsadatBtn", "TorzskartonBtn", "LeletBtn", "StatusBtn", "OltasBtn",
                           "IrtGyogyszBtn", "ReceptBtn", "KuldBtn", "NaptarBtn", "GondozBtn", "JogsiBtn", "AllGyogyszBtn",
                           "TappenzBtn", "btnLofegyver", "ApolasBtn", "PanaszBtn", "StatuszBtn", "TerapiaBtn"}) {
    QPushButton* b = Child<QPushButton>(sheet, name);
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    b->click();
  }
  // The four form-menu actions, triggered after the buttons.
  for (const char* item : {"Mentesi", "Szallitasi", "Latlelet", "Kabszerert"}) {
    QAction* action = sheet.findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
  }
  using namespace servicekeys;
  // Kovács Anna is an enrolled adult of the general practice.
  const QStringList expected = {
      action::kPreviousVisits,  action::kAnamnesis,   action::kMasterData,      action::kMasterCard,
      action::kFindings,        action::kScreening,   action::kVaccinations,    action::kPrescribedDrugs,
      action::kPrescription,    action::kReferral,    menu::NaptarMenu,         action::kCarePrograms,
      action::kDrivingFitness,  action::kPermanentMedications, action::kSickPay, action::kFirearmsFitness,
      action::kNursedPatients,  action::kComplaintTemplates, action::kStatusTemplates, action::kTherapyTemplates,
      menu::MentesiMenu,        menu::BetegszallMenu, menu::LatleletMenu,       menu::KabszerertMenu};
  // One dialog per click, in click order; this adult gets the screening and plain master-data
  // keys, not the child-status or ambulant ones.
  ASSERT_EQ(opened_.size(), std::size_t(expected.size()));
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(opened_[i], (visitbuttons::Opened{expected[i], patient_, day, false})) << expected[i].toStdString();
  sheet.Lock()->Rollback();
}

// Tab runs through the fields that take typing, in reading order; the template buttons beside
// them are off that road (a blank typed on one opened the picker over the sheet) and answer
// their Alt letters.
TEST_F(VisitSheetButtonsTest, TabWalksTheTypingFieldsAndTheTemplateButtonsAnswerTheirAltLetters) {
  using namespace servicekeys;
  // Only the three template keys are registered, and the tab walk must open none of them.
  Fake({action::kComplaintTemplates, action::kStatusTemplates, action::kTherapyTemplates});
  sheet_ = std::make_unique<TRendelesDlg>(QString());
  TRendelesDlg& sheet = *sheet_;
  ASSERT_TRUE(sheet.OpenSheet());
  // Real keyboard focus needs a shown, active window; the other tests only run FormShow.
  sheet.show();
  sheet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Child<QPlainTextEdit>(sheet, "PanaszEdit"));
  // The expected Tab order, starting from the complaint field.
  QWidget* const road[] = {Child<QLineEdit>(sheet, "RRSystEdit"),  Child<QLineEdit>(sheet, "RRdiastEdit"),
                           Child<QLineEdit>(sheet, "PulzusEdit"),  Child<QPlainTextEdit>(sheet, "StatuszEdit"),
                           Child<QPlainTextEdit>(sheet, "TerapiaEdit"), Child<QLineEdit>(sheet, "BNOEdit")};
  for (QWidget* next : road) {
    QWidget* from = QApplication::focusWidget();
    QTest::keyClick(from, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next)
        << "Tab from " << from->objectName().toStdString() << " went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
  }
  // Tab never landed on a template button that would have opened its dialog.
  EXPECT_TRUE(opened_.empty());
  const std::pair<Qt::Key, QString> letters[] = {
      {Qt::Key_P, action::kComplaintTemplates}, {Qt::Key_S, action::kStatusTemplates}, {Qt::Key_I, action::kTherapyTemplates}};
  for (const auto& [key, opens] : letters) {
    opened_.clear();
    // Alt and the letter go to whichever field has focus; qWaitFor gives the dialog up to 2 s to
    // open.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened_.empty(); }, 2000)) << opens.toStdString();
    ASSERT_EQ(opened_.size(), 1u) << opens.toStdString();
    EXPECT_EQ(opened_[0].key, opens);
  }
}

TEST_F(VisitSheetButtonsTest, EnterInTheNewCodeFieldAddsTheCodeAndOpensNothing) {
  testsupport::MessageScript script;
  Fake(AllKeys());
  TRendelesDlg& sheet = Open();
  sheet.show();
  // Both Return and Enter must add the code, without pressing any button or closing the dialog.
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    Child<QLineEdit>(sheet, "BNOEdit")->setFocus();
    Child<QLineEdit>(sheet, "BNOEdit")->setText("j0690");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(Child<QLineEdit>(sheet, "BNOEdit"), &press);
  }
  // Two rows, both J0690, one for each key.
  ASSERT_EQ(SheetDiagnoses(sheet)->Count(), 2);
  EXPECT_EQ(SheetDiagnoses(sheet)->Rows()[1].Bno, "J0690");
  EXPECT_TRUE(opened_.empty()) << opened_.front().key.toStdString();
  EXPECT_TRUE(sheet.isVisible());
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetButtonsTest, AButtonWhoseDialogIsMissingIsDisabled) {
  // Only two keys have handlers, and a button whose key has none is disabled.
  Fake({servicekeys::menu::LatleletMenu, servicekeys::action::kFindings});
  TRendelesDlg& sheet = Open();
  EXPECT_TRUE(Child<QPushButton>(sheet, "LeletBtn")->isEnabled());
  for (const char* name : {"ElozoBtn", "ReceptBtn", "KuldBtn", "GondozBtn", "TorzsadatBtn", "StatusBtn", "NaptarBtn"})
    EXPECT_FALSE(Child<QPushButton>(sheet, name)->isEnabled()) << name;
  // The forms menu opens while one of its forms is there; the others stay disabled in it.
  EXPECT_TRUE(Child<QPushButton>(sheet, "NyomtatvanyBtn")->isEnabled());
  EXPECT_TRUE(sheet.findChild<QAction*>("Latlelet")->isEnabled());
  EXPECT_FALSE(sheet.findChild<QAction*>("Mentesi")->isEnabled());
  EXPECT_FALSE(sheet.findChild<QAction*>("Szallitasi")->isEnabled());
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetButtonsTest, AnAmbulantPatientHasNoMasterCardOrCareProgrammeButRecordsMasterDataAsAmbulant) {
  Fake(AllKeys());
  Exec(db_, "UPDATE beteg SET AMB='A' WHERE betegID=?", {patient_});
  // Made current again, so the sheet reads the patient with the changed AMB value.
  testsupport::MakePatientCurrent(db_, patient_);
  TRendelesDlg& sheet = Open();
  EXPECT_FALSE(Child<QPushButton>(sheet, "TorzskartonBtn")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(sheet, "GondozBtn")->isEnabled());
  Child<QPushButton>(sheet, "TorzsadatBtn")->click();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].key, servicekeys::action::kMasterDataAmbulant);
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetButtonsTest, TheCalendarAddsTheRecallNoteAndLeavesTheVisitsPatientCurrent) {
  const int other = NewPatient(S("Másik Márta"), QDate(1980, 1, 1), "", "222222220");
  bool bookThisPatient = true;
  // The fake calendar checks that the note was cleared before it ran, makes another patient
  // current, and books a recall only while bookThisPatient is set.
  services::Register(servicekeys::menu::NaptarMenu, [&] {
    EXPECT_TRUE(merkunit::RecallAppointmentText.isEmpty());
    // The calendar's patient search makes another patient current.
    testsupport::MakePatientCurrent(db_, other);
    if (bookThisPatient) merkunit::RecallAppointmentText = S("Visszarendelés: 2026.12.21 10:30");
  });
  TRendelesDlg& sheet = Open();
  Child<QLineEdit>(sheet, "MegjEdit")->setText(S("Kontroll"));
  // A stale note is set before the click; the handler's check shows the sheet clears it first.
  merkunit::RecallAppointmentText = S("régi szöveg");
  Child<QPushButton>(sheet, "NaptarBtn")->click();
  // The note is appended to the remark after a blank.
  EXPECT_EQ(Child<QLineEdit>(sheet, "MegjEdit")->text(), S("Kontroll Visszarendelés: 2026.12.21 10:30"));
  // After the calendar the visit's patient is current again, with its name and birth date.
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, patient_);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, S("Kovács Anna"));
  EXPECT_EQ(currentpatient::Get().BirthDateText(), "1970.03.04");
  bookThisPatient = false;
  Child<QPushButton>(sheet, "NaptarBtn")->click();
  // Without a booking the remark stays as it was.
  EXPECT_EQ(Child<QLineEdit>(sheet, "MegjEdit")->text(), S("Kontroll Visszarendelés: 2026.12.21 10:30"));
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, patient_);
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetButtonsTest, APrescriptionLocksTheDateOfANewSheetButNotOfASavedOne) {
  testsupport::MessageScript script;
  // The fake prescription dialog only marks a prescription as written.
  services::Register(servicekeys::action::kPrescription, [] { openvisit::MarkPrescriptionWritten(); });
  {
    TRendelesDlg& sheet = Open();
    Child<QPushButton>(sheet, "ReceptBtn")->click();
    // On a new sheet the date can no longer be changed once a prescription is written.
    EXPECT_FALSE(Child<QDateEdit>(sheet, "DatumPicker")->isEnabled());
    sheet.Lock()->Rollback();
  }
  sheet_.reset();
  {
    TRendelesDlg& sheet = Open();
    Type(sheet, "Z0240");
    sheet.RogzitBtnClick();
    ASSERT_TRUE(openvisit::Current().saved);
  }
  sheet_.reset();
  TRendelesDlg& again = Open();
  Child<QPushButton>(again, "ReceptBtn")->click();
  EXPECT_TRUE(openvisit::Current().prescriptionWritten);
  // On a reopened saved visit the date stays editable even after a prescription.
  EXPECT_TRUE(Child<QDateEdit>(again, "DatumPicker")->isEnabled());
  again.Lock()->Rollback();
}

TEST_F(VisitSheetButtonsTest, ASavedVisitWithAPrescriptionOffersThePatientDeclarationByTheMode) {
  struct Case {
    const char* mode;
    bool prescription;
    bool asked;
  };
  // The question comes only in mode 0 with a prescription; modes 1 and 2, or no prescription, save
  // without asking.
  for (const Case c : {Case{"0", true, true}, Case{"1", true, false}, Case{"2", true, false}, Case{"0", false, false}}) {
    SCOPED_TRACE(std::string(c.mode) + (c.prescription ? " with" : " without") + " prescription");
    testsupport::MessageScript script;
    // No is scripted only where the question is expected, and PendingAnswers 0 shows it was used.
    if (c.asked) script.No();
    merkunit::PatientDeclarationMode = QString::fromLatin1(c.mode);
    TRendelesDlg& sheet = Open();
    openvisit::MarkPrescriptionWritten(c.prescription);
    Type(sheet, "Z0240");
    sheet.RogzitBtnClick();
    EXPECT_TRUE(openvisit::Current().saved);
    const bool asked = script.Shown(visitdeclaration::kQuestion);
    EXPECT_EQ(asked, c.asked);
    if (asked) { EXPECT_EQ(script.Last().caption, visitdeclaration::kCaption); }
    EXPECT_EQ(script.PendingAnswers(), 0u);
    sheet_.reset();
  }
  // Reset so the mode set here does not carry over into later tests.
  merkunit::PatientDeclarationMode.clear();
}

TEST_F(VisitSheetButtonsTest, MasterDataEditedMeanwhileRefreshesTheHeaderAndKeepsATypedMemo) {
  // A fake master-data dialog that changes the address, allergy, danger level and memo behind the
  // sheet.
  services::Register(servicekeys::action::kMasterData, [this] {
    Exec(db_, "UPDATE beteg SET CIM=?, ALLERGIA=?, VESZELY=2, memo=? WHERE betegID=?",
         {S("Szeged, Új utca 5."), S("penicillin"), S("a törzsadatban írva"), patient_});
  });
  TRendelesDlg& sheet = Open();
  Child<QPushButton>(sheet, "TorzsadatBtn")->click();
  EXPECT_TRUE(Child<QLabel>(sheet, "CimLabel")->text().contains(S("Szeged, Új utca 5.")));
  EXPECT_EQ(Child<QLabel>(sheet, "AllergiaLabel")->text(), "penicillin");
  EXPECT_TRUE(Child<QLabel>(sheet, "VeszelyLabel")->isVisibleTo(&sheet));
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("a törzsadatban írva"));
  // A memo typed on the sheet before is the one that counts.
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("a lapon írva"));
  Child<QPushButton>(sheet, "TorzsadatBtn")->click();
  // The memo typed on the sheet is not overwritten by the one read again from the database.
  EXPECT_EQ(Child<QPlainTextEdit>(sheet, "MemoBox")->toPlainText(), S("a lapon írva"));
  sheet.Lock()->Rollback();
}

TEST_F(VisitSheetButtonsTest, StatusCaptionAndTheDialogItOpensAreDecidedSeparately) {
  Fake({servicekeys::action::kScreening, servicekeys::action::kChildStatus});
  const QDate today = QDate::currentDate();
  // 19 years of 365.25 days is 6939.75 days, so 6939 days gives Status (18.998) and 6940 gives
  // Szűrés (19.0007). Birth plus 228 months lands around the same days, so the range covers both
  // turning points.
  for (int days = 6936; days <= 6943; ++days) {
    const QDate birth = today.addDays(-days);
    Exec(db_, "UPDATE beteg SET SZULDATUM=? WHERE betegID=?", {birth, patient_});
    testsupport::MakePatientCurrent(db_, patient_);
    opened_.clear();
    TRendelesDlg& sheet = Open();
    // The caption counts years of 365.25 days; the dialog the 228 months since birth.
    EXPECT_EQ(Child<QPushButton>(sheet, "StatusBtn")->text(), days / 365.25 > 19 ? S("Szűrés") : S("Status")) << days;
    Child<QPushButton>(sheet, "StatusBtn")->click();
    ASSERT_EQ(opened_.size(), 1u);
    // The dialog is chosen by calendar months, separately from the caption's day count.
    EXPECT_EQ(opened_[0].key, today > birth.addMonths(228) ? servicekeys::action::kScreening
                                                           : servicekeys::action::kChildStatus)
        << days;
    sheet.Lock()->Rollback();
    sheet_.reset();
  }
}

// The declaration is part of the save: when it cannot be stored, nothing of the visit is either,
// not even by a close without saving afterwards (the day's row was saved before).
TEST_F(VisitSheetTest, AFailedDeclarationStoreTakesTheWholeSaveBack) {
  testsupport::MessageScript script;
  // A saved first visit with J0690, so the failing save works on an existing row.
  const int id = SaveFirstVisit();
  Exec(db_, "UPDATE beteg SET memo=? WHERE betegID=?", {S("régi memo"), patient_});
  QSqlQuery create(db_);
  // Fails every declaration insert.
  ASSERT_TRUE(create.exec("CREATE TRIGGER hibas_adatkezeles BEFORE INSERT ON adatkezeles FOR EACH ROW "
                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nyilatkozat hiba'"));

  TRendelesDlg& sheet = Open();
  Child<QPlainTextEdit>(sheet, "PanaszEdit")->setPlainText(S("második"));
  Child<QPlainTextEdit>(sheet, "MemoBox")->setPlainText(S("új memo"));
  Type(sheet, "I10H0");
  // Index 1 makes the save store a declaration, which the trigger then fails.
  Child<QComboBox>(sheet, "AdatkezelesCombo")->setCurrentIndex(1);
  script.Clear();
  sheet.RogzitBtnClick();
  ASSERT_EQ(script.Messages().size(), 1u) << script.Texts().join("|").toStdString();
  EXPECT_EQ(script.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(script.Last().text.contains("nyilatkozat hiba")) << script.Last().text.toStdString();
  EXPECT_FALSE(openvisit::Current().saved);
  ASSERT_TRUE(sheet.Lock()->Held());
  const QSqlDatabase own = sheet.Lock()->Connection();
  // In the sheet's own transaction the visit text, the diagnoses and the memo are as they were
  // before the save.
  EXPECT_EQ(Scalar(own, "SELECT panasz FROM rendel WHERE id=?", {id}).toString().toStdString(), "első");
  EXPECT_EQ(Scalar(own, "SELECT COUNT(*) FROM bno_has_rendel WHERE rendelid=? AND bno='I10H0'", {id}).toInt(), 0);
  EXPECT_EQ(Scalar(own, "SELECT memo FROM beteg WHERE betegID=?", {patient_}).toString().toStdString(), "régi memo");

  script.Clear();
  script.Yes();  // "Rögzítés nélkül kilép?"
  // Leaving without saving afterwards stores no part of the failed save either.
  sheet.MegsemBtnClick();
  EXPECT_FALSE(sheet.Lock()->Held());
  EXPECT_EQ(Column("panasz", id).toString().toStdString(), "első");
  EXPECT_EQ(Stored(id), (std::vector<StoredDiagnosis>{{"J0690", 0, "0"}}));
  EXPECT_EQ(Scalar(db_, "SELECT COUNT(*) FROM adatkezeles").toInt(), 0);
}
