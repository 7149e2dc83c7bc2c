// The five-year child sheet: a first sheet prefilled from the status examination on show and
// the anamnesis (and only then), every column stored and shown again, the "egyéb" text kept but
// hidden once its tick is off, a failed store that keeps the dialog and prints nothing, two
// workstations storing a first sheet at once, a sheet stored elsewhere since it was read, the BNO buttons, the printed pages and the wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "certificates/certfixture.h"
#include "certificates/fiveyear/fiveyearsheet.h"
#include "certificates/fiveyear/fiveyearstore.h"
#include "certificates/fiveyear/oteveslapdlg.h"
#include "core/bno/frmbno.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/workstation.h"

namespace fiveyeartest {
namespace {

using fiveyearsheet::Sheet;
using testsupport::Child;
using testsupport::S;

// Every test starts from an empty oteveslap and anamn table and a fresh current patient. Row
// counts and prefill checks therefore see only what the test itself writes.
class FiveYearSheet : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    Exec("DELETE FROM oteveslap");
    Exec("DELETE FROM anamn");
    id_ = AddCurrentPatient(S("Kis Bence"), S("Nagy Ilona"));
    // The birth place and date are written before the patient is made current.
    Exec("UPDATE beteg SET SZULHELY='Szeged', SZULDATUM='2021-03-09' WHERE betegID=?", {id_});
    testsupport::MakePatientCurrent(Db(), id_);
    // The printer index is reset for every test, so a value left by an earlier test cannot carry
    // over.
    merkunit::ListPrinterIndex = 0;
  }
  // The examination the status dialog shows: no weight and no head circumference measured.
  void ShowExamination() {
    // A zero SULY and a zero FK are the unmeasured values that the first test expects to see as
    // empty fields. Each finding has its own string, so a test can tell which column fills which
    // edit. For example, TOROK lands in edOrr and NYCS lands in edNyirok.
    shown_.row = {{"SULY", 0.0},       {"HOSSZ", 110.5},       {"FK", 0},
                          {"MK", 52},          {"BOR", S("ép bőr")},   {"NYH", "nyh"},
                          {"SZIV", "sziv"},    {"TUDO", "tudo"},       {"HAS", "has"},
                          {"MAJ", "maj"},      {"LEP", "lep"},         {"NYCS", "nycs"},
                          {"CSONT", "csont"},  {"IZOM", "izom"},       {"HUGYIVAR", "hugy"},
                          {"IDEG", "ideg"},    {"TOROK", "torok"},     {"FEJLREND", "fejlrend"}};
    // The percentiles are shown exactly as given, in edSulyPerc and edMagassagPer.
    shown_.weightPercentile = QStringLiteral("25-50");
    shown_.heightPercentile = QStringLiteral("50-75");
  }
  static QString Edit(TOteveslapDlg& d, const char* name) { return Child<QLineEdit>(d, name)->text(); }
  // checkedId is -1 when no button of the group is checked. The tests rely on this to assert that
  // no choice was made.
  static int Chosen(TOteveslapDlg& d, const char* group) { return Child<QButtonGroup>(d, group)->checkedId(); }

  int id_ = 0;
  fiveyearstore::Examination shown_;  // the status dialog's examination on show
  // Messages are recorded here instead of shown. No() and Yes() script the answer to the next
  // question.
  testsupport::MessageScript messages_;
  // Print jobs are captured here instead of printed. LastJob exposes the report's named items.
  testsupport::ReportCapture printed_;
};

TEST_F(FiveYearSheet, AFirstSheetTakesTheShownExaminationAndTheAnamnesisButNotTheUnmeasured) {
  ShowExamination();
  // SZHOSSZ is stored as '0', and edSzulHossz is expected to stay empty, in the same way as an
  // unmeasured examination value.
  Exec("INSERT INTO anamn (betegID, GESTHET, SZSULY, SZHOSSZ, SZFEJ, APGAR1, APGAR2) VALUES (?, '39', '3400', '0', "
       "'34', '9', '10')",
       {id_});
  {
    // The scope destroys this dialog before the second one reads the stored sheet.
    TOteveslapDlg d(id_, shown_);
    d.FormShow();
    EXPECT_EQ(Child<QLabel>(d, "lblGyermek")->text(), S("Kis Bence"));
    EXPECT_TRUE(Edit(d, "edSuly").isEmpty());
    EXPECT_TRUE(Edit(d, "edFejkor").isEmpty());
    // The height is shown in the current locale, so 110.5 appears as "110,5" where the decimal
    // mark is a comma.
    EXPECT_EQ(Edit(d, "edMagassag"), QLocale().toString(110.5));
    EXPECT_EQ(Edit(d, "edMellkor"), "52");
    EXPECT_EQ(Edit(d, "edBor"), S("ép bőr"));
    EXPECT_EQ(Edit(d, "edOrr"), "torok");
    EXPECT_EQ(Edit(d, "edNyirok"), "nycs");
    EXPECT_EQ(Edit(d, "edTudo"), "tudo");
    EXPECT_EQ(Edit(d, "edFejlRendText"), "fejlrend");
    EXPECT_EQ(Edit(d, "edSulyPerc"), "25-50");
    EXPECT_EQ(Edit(d, "edMagassagPer"), "50-75");
    EXPECT_EQ(Edit(d, "edGeszt"), "39");
    EXPECT_EQ(Edit(d, "edSzulSuly"), "3400");
    EXPECT_TRUE(Edit(d, "edSzulHossz").isEmpty());
    EXPECT_EQ(Edit(d, "edFejkorf"), "34");
    EXPECT_EQ(Edit(d, "edApgar5"), "10");
    // The defaults of the choices.
    EXPECT_EQ(Chosen(d, "raAnyagcsere"), 1);
    EXPECT_EQ(Chosen(d, "raKezesseg"), -1);
    EXPECT_TRUE(Child<QRadioButton>(d, "raNFejveg")->isChecked());
    // A weight is typed so that the stored row differs from the examination, where the weight is
    // 0.
    Child<QLineEdit>(d, "edSuly")->setText(QStringLiteral("19"));
    // btnPrintClick returns true only after the sheet has been stored and printed.
    ASSERT_TRUE(d.btnPrintClick());
  }
  // Once stored, the sheet shows what it holds, whatever examination is on show.
  shown_.row[QStringLiteral("BOR")] = QStringLiteral("más");
  TOteveslapDlg again(id_, shown_);
  again.FormShow();
  EXPECT_EQ(Edit(again, "edSuly"), "19");
  EXPECT_EQ(Edit(again, "edBor"), S("ép bőr"));
  // Opening the dialog again stores nothing, so the row written by the first print stays the only
  // one.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM oteveslap"), QStringList({"1"}));
}

TEST_F(FiveYearSheet, WithoutAnAnamnesisRowTheNewbornMeasuresStayEmpty) {
  ShowExamination();
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  // SetUp deleted every anamn row, so no newborn measure has a source.
  for (const char* e : {"edGeszt", "edSzulSuly", "edSzulHossz", "edFejkorf", "edApgar1", "edApgar5"})
    EXPECT_TRUE(Edit(d, e).isEmpty()) << e;
  // The examination prefill still applies without an anamnesis.
  EXPECT_EQ(Edit(d, "edBor"), S("ép bőr"));
}

TEST_F(FiveYearSheet, MeasurementFieldsTakeNumbersOnly) {
  ShowExamination();
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  // Each character is sent as a key press that carries only text, with key code 0. This makes the
  // edit filter the input the same way typing would. The edit is cleared first, so each call
  // starts empty.
  const auto typed = [&d](const char* name, const char* keys) {
    auto* edit = Child<QLineEdit>(d, name);
    edit->clear();
    for (const QChar key : QString::fromUtf8(keys)) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
      QApplication::sendEvent(edit, &press);
    }
    return edit->text();
  };
  for (const char* e : {"edGeszt", "edSzulSuly", "edApgar1", "edApgar5", "edSzulHossz", "edFejkorf", "edFejkor", "edMellkor"}) {
    // Letters are dropped from the whole-number fields: "ab1" keeps only "1".
    EXPECT_EQ(typed(e, "ab1"), "1") << e;
    // These fields take no decimal comma either: "1,2" becomes "12".
    EXPECT_EQ(typed(e, "1,2"), "12") << e;
  }
  // Weight and height keep one decimal comma: "x18,5kg" leaves "18,5".
  for (const char* e : {"edSuly", "edMagassag"}) EXPECT_EQ(typed(e, "x18,5kg"), "18,5") << e;
  EXPECT_EQ(typed("edBor", "ép bőr"), S("ép bőr"));  // a finding stays free text
}

// Every column written and shown again as it was: texts, ticks, choices (none included), the
// birth mode stored as its digit.
TEST_F(FiveYearSheet, EveryColumnMakesTheRoundTrip) {
  // This holds the sheet as read back from the widgets just before storing. The reopened dialog is
  // compared against it.
  Sheet typed;
  {
    TOteveslapDlg d(id_, shown_);
    d.FormShow();
    int n = 0;
    for (const auto& f : fiveyearsheet::TextFields()) {
      // Each text field gets its own two-digit number ("01", "02", ...), cut to the field's
      // maximum length. For example, a one-character field gets "0".
      const QString value = QString::number(++n).rightJustified(2, u'0');
      // A maxLength of 0 marks the multi-line field in this list. It gets two lines, so the line
      // break is checked as well.
      if (f.maxLength == 0)
        Child<QPlainTextEdit>(d, f.control)->setPlainText(S("összefoglaló\nmásodik sor"));
      else
        Child<QLineEdit>(d, f.control)->setText(value.left(f.maxLength));
    }
    int i = 0;
    // Odd-numbered ticks are set and even-numbered ones are cleared. Egyeb is always set, because
    // its text is only kept on show while it is ticked.
    for (const auto& t : fiveyearsheet::TickFields()) Child<QCheckBox>(d, t.control)->setChecked(++i % 2 == 1 || QLatin1String(t.column) == QLatin1String("Egyeb"));
    for (const auto& c : fiveyearsheet::Choices()) {
      auto* group = Child<QButtonGroup>(d, c.control);
      // Each group gets its last button, id items.size()-1. For example, the stored Ovoda value of
      // 3 means that group has four items.
      group->button(int(c.items.size()) - 1)->setChecked(true);
    }
    // An exclusive group cannot have its checked button cleared. Exclusivity is lifted for the
    // uncheck and then restored, which leaves raKezesseg with no choice.
    Child<QButtonGroup>(d, "raKezesseg")->setExclusive(false);
    Child<QButtonGroup>(d, "raKezesseg")->checkedButton()->setChecked(false);
    Child<QButtonGroup>(d, "raKezesseg")->setExclusive(true);
    Child<QRadioButton>(d, "raVakum")->setChecked(true);
    // Entered reads every text, tick and choice from the widgets without storing anything.
    typed = d.Entered();
    ASSERT_TRUE(d.btnPrintClick());
  }
  // The row reads as follows. raVakum is stored as the digit 5. The empty Kezesseg choice is
  // stored as -1. Ovoda and Anyagcserev hold their last ids, 3 and 2. Egyeb is 1 because it is
  // ticked.
  EXPECT_EQ(Rows("SELECT SzulMod, Kezesseg, Ovoda, Anyagcserev, Egyeb FROM oteveslap"),
            QStringList({QStringLiteral("5|-1|3|2|1")}));
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  EXPECT_TRUE(Child<QRadioButton>(d, "raVakum")->isChecked());
  EXPECT_EQ(Chosen(d, "raKezesseg"), -1);
  // The sheet read from the reopened dialog must equal the one typed, column group by column
  // group.
  const Sheet shown = d.Entered();
  EXPECT_EQ(shown.texts, typed.texts);
  EXPECT_EQ(shown.ticks, typed.ticks);
  EXPECT_EQ(shown.choices, typed.choices);
  EXPECT_EQ(shown.szulMod, 5);
}

TEST_F(FiveYearSheet, AnUntickedOtherKeepsItsTextInTheRowButNeitherShowsNorPrintsIt) {
  {
    TOteveslapDlg d(id_, shown_);
    d.FormShow();
    // While chkEgyeb is ticked, its text is printed in the Ujszegyeb item.
    Child<QCheckBox>(d, "chkEgyeb")->setChecked(true);
    Child<QLineEdit>(d, "edUjszEgyeb")->setText(S("Down-kór"));
    ASSERT_TRUE(d.btnPrintClick());
    EXPECT_EQ(printed_.LastJob().report.FindName(0, "Ujszegyeb")->text, S("Down-kór"));
  }
  {
    TOteveslapDlg d(id_, shown_);
    d.FormShow();
    // The text comes back because the stored tick was on.
    EXPECT_EQ(Edit(d, "edUjszEgyeb"), S("Down-kór"));
    // Unticking chkEgyeb blanks the printed text and leaves meUjszEgyeb without underline, even
    // though the edit still holds the text.
    Child<QCheckBox>(d, "chkEgyeb")->setChecked(false);
    ASSERT_TRUE(d.btnPrintClick());
    EXPECT_TRUE(printed_.LastJob().report.FindName(0, "Ujszegyeb")->text.isEmpty());
    EXPECT_FALSE(printed_.LastJob().report.FindName(0, "meUjszEgyeb")->font.underline());
  }
  // The row keeps the text next to an Egyeb of 0.
  EXPECT_EQ(Rows("SELECT Egyeb, Egyebtext FROM oteveslap"), QStringList({S("0|Down-kór")}));
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  EXPECT_FALSE(Child<QCheckBox>(d, "chkEgyeb")->isChecked());
  // Reopened with the tick off, the stored text is not shown.
  EXPECT_TRUE(Edit(d, "edUjszEgyeb").isEmpty());
}

TEST_F(FiveYearSheet, AFailedStoreKeepsTheDialogWithWhatWasTypedAndPrintsNothing) {
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  Child<QLineEdit>(d, "edBor")->setText(S("száraz"));
  // Renaming the table makes the store's SQL fail. The table is renamed back before the
  // assertions, so the later click can store.
  Exec("RENAME TABLE oteveslap TO oteveslap_el");
  // The button is clicked instead of calling btnPrintClick, so the dialog's own handling of the
  // failure runs.
  Child<QPushButton>(d, "btnPrint")->click();
  Exec("RENAME TABLE oteveslap_el TO oteveslap");
  EXPECT_NE(d.result(), QDialog::Accepted);
  // Exactly one message is shown, and it is an error. Nothing is printed and no row is written.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(printed_.Jobs().empty());
  EXPECT_EQ(Edit(d, "edBor"), S("száraz"));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM oteveslap"), QStringList({"0"}));
  // Stored now, it prints and closes.
  Child<QPushButton>(d, "btnPrint")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(printed_.Jobs().size(), 1u);
}

// Two workstations store the child's first sheet at once: A's first sheet is not committed yet
// when B stores. B waits for it (seen by the server) and then finds the sheet A stored: B writes
// nothing and is told, and the child keeps one sheet, A's.
TEST_F(FiveYearSheet, TwoWorkstationsStoringAFirstSheetAtOnceLeaveOneRowTheFirst) {
  // B's sheet carries "B" in bor, so the surviving row shows which workstation wrote it.
  Sheet second = fiveyearsheet::Defaults();
  second.texts.insert(QStringLiteral("bor"), QStringLiteral("B"));
  // B reads before A inserts. B therefore holds a read with no row and takes its store for a first
  // sheet.
  const platform::sql::ReadCopy readB = fiveyearstore::OpenSheet(Db(), id_).read;
  ASSERT_FALSE(readB.Exists());
  QSqlDatabase a = testsupport::Connect("oteveslap_a", testsupport::kPracticeDb);
  {
    // A's insert stays uncommitted inside this transaction until Commit.
    platform::sql::Transaction tx(a);
    platform::sql::Exec(a, "INSERT INTO oteveslap (idBeteg, bor) VALUES (?, 'A')", {id_});
    // B stores on its own connection. It returns "stored", or the WriteConflict message when its
    // read no longer matches the database.
    testsupport::OtherWorkstation<QString> b("oteveslap_b", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      try {
        fiveyearstore::StoreSheet(db, id_, second, readB);
        return QStringLiteral("stored");
      } catch (const platform::sql::WriteConflict& e) {
        return e.Message();
      }
    });
    // B must be blocked on A's uncommitted row before A commits. Otherwise the test would not
    // exercise the race.
    ASSERT_TRUE(b.WaitUntilBlocked());
    tx.Commit();
    const QString told = b.Result();
    EXPECT_TRUE(told.startsWith(S("Ezt a rekordot időközben egy másik munkaállomáson már rögzítették.")))
        << told.toStdString();
  }
  // Exactly one row remains, and it is A's.
  EXPECT_EQ(Rows("SELECT idBeteg, bor FROM oteveslap"), QStringList({QString::number(id_) + "|A"}));
}

// The sheet stored elsewhere after this dialog read it (first, or changed later): printing stores
// nothing and prints nothing, keeps what was typed and offers the stored sheet; taken, the stored
// sheet is shown and the next store writes over it.
TEST_F(FiveYearSheet, ASheetStoredElsewhereMeanwhileKeepsWhatWasTypedAndOffersTheStoredOne) {
  struct Case {
    bool storedBefore;  // the dialog opened a stored sheet
    const char* message;
  };
  // A dialog that read no sheet gets the first message, and one that read a stored sheet gets the
  // second. The rest of the text is the same in both cases.
  const Case cases[] = {
      {false, "Ezt a rekordot időközben egy másik munkaállomáson már rögzítették."},
      {true, "A rekordot időközben egy másik munkaállomáson módosították (ötéves lap)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedBefore);
    // Every case starts with no sheet and no recorded messages.
    Exec("DELETE FROM oteveslap");
    messages_.Clear();
    // printed_ collects jobs across both cases, so the count is taken relative to this case's
    // start.
    const std::size_t printedBefore = printed_.Jobs().size();
    // A default sheet is stored first, so the dialog opens on a stored sheet.
    if (c.storedBefore)
      fiveyearstore::StoreSheet(Db(), id_, fiveyearsheet::Defaults(), fiveyearstore::OpenSheet(Db(), id_).read);
    TOteveslapDlg d(id_, shown_);
    d.FormShow();
    Sheet elsewhere = fiveyearsheet::Defaults();
    elsewhere.texts.insert(QStringLiteral("bor"), S("máshol"));
    // The store uses a fresh read, so it succeeds and changes the row after the dialog read it.
    fiveyearstore::StoreSheet(Db(), id_, elsewhere, fiveyearstore::OpenSheet(Db(), id_).read);
    Child<QLineEdit>(d, "edBor")->setText(S("itt"));

    // The first answer declines the stored sheet. The typed text must stay, and nothing may be
    // stored or printed.
    messages_.No();
    Child<QPushButton>(d, "btnPrint")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
    EXPECT_TRUE(messages_.Last().text.startsWith(S(c.message))) << messages_.Last().text.toStdString();
    EXPECT_TRUE(messages_.Last().text.endsWith(S("Betölti a tárolt adatokat? (A beírt adatok elvesznek.)")));
    EXPECT_EQ(Edit(d, "edBor"), S("itt"));
    EXPECT_EQ(printed_.Jobs().size(), printedBefore);
    EXPECT_EQ(Rows("SELECT bor FROM oteveslap"), QStringList({S("máshol")}));

    // With Yes, the click loads the stored sheet into the dialog instead of storing.
    messages_.Yes();
    Child<QPushButton>(d, "btnPrint")->click();
    EXPECT_EQ(Edit(d, "edBor"), S("máshol"));
    // A change after loading is stored over the loaded row. Only one row remains, with both its
    // bor and the new szsuly.
    Child<QLineEdit>(d, "edSzulSuly")->setText("3100");
    Child<QPushButton>(d, "btnPrint")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(printed_.Jobs().size(), printedBefore + 1);
    EXPECT_EQ(Rows("SELECT bor, szsuly FROM oteveslap"), QStringList({S("máshol|3100")}));
  }
}

TEST_F(FiveYearSheet, ABnoButtonTakesTheChosenCodeAndACancelledSearchChangesNothing) {
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  Child<QLineEdit>(d, "edIdegBno")->setText(QStringLiteral("G40"));
  // The BNO dialog runs modally. The zero timer fires inside its event loop and cancels it, which
  // must leave the edit as it was.
  QTimer::singleShot(0, [] { frmBNO->MegsemBtnClick(); });
  Child<QPushButton>(d, "btnIdegBno")->click();
  EXPECT_EQ(Edit(d, "edIdegBno"), "G40");
  // The second search picks a code and accepts it. Only the field of the clicked button takes the
  // code.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(frmBNO->SelectCode("E1090"));
    frmBNO->OKBtnClick();
  });
  Child<QPushButton>(d, "btnEszmBno")->click();
  EXPECT_EQ(Edit(d, "edEszmBno"), "E1090");
  EXPECT_EQ(Edit(d, "edIdegBno"), "G40");
}

TEST_F(FiveYearSheet, ThePagesUnderlineTheChoicesAndPrintTicksAsSigns) {
  Sheet s = fiveyearsheet::Defaults();
  // Each of these choice and tick values is checked below through its underlined or signed item on
  // the printed pages.
  s.choices[QStringLiteral("TerhesLef")] = 2;
  s.choices[QStringLiteral("Anyagcserev")] = 2;
  s.choices[QStringLiteral("Ovoda")] = 1;
  s.szulMod = 5;
  s.ticks[QStringLiteral("mentalis")] = true;
  s.ticks[QStringLiteral("Sargasag")] = true;
  s.ticks[QStringLiteral("idegspec")] = true;
  s.ticks[QStringLiteral("beszedutal")] = true;
  s.texts[QStringLiteral("idegbno")] = QStringLiteral("G40");
  // A code made only of blanks prints as "-", the same as a code never entered (Kronikusbno).
  s.texts[QStringLiteral("eszmbno")] = QStringLiteral("  ");
  s.texts[QStringLiteral("szfejkorf")] = QStringLiteral("34");
  s.texts[QStringLiteral("fejkor")] = QStringLiteral("50");
  s.texts[QStringLiteral("tudo")] = QStringLiteral("tüdő-lelet");
  const fiveyearsheet::Child child{S("Kis Bence"), "2021.03.09", "Szeged", S("Nagy Ilona"), "6720",
                                   S("Szeged, Kárász u. 1."), "123456788"};
  // The print date is passed in, so Datum is fixed at "2026.05.07".
  const auto r = fiveyearsheet::PrepareOtevesLap(s, child, QDate(2026, 5, 7));
  ASSERT_EQ(r.pages.size(), 2u);
  // Items are looked up on both pages. A missing name records a failure and returns the Gyermek
  // item, so later dereferences do not crash.
  const auto page = [&r](const char* name) {
    for (int p = 0; p < 2; ++p)
      if (const auto* item = r.FindName(p, QString::fromLatin1(name))) return item;
    ADD_FAILURE() << name;
    return r.FindName(0, QStringLiteral("Gyermek"));
  };
  const auto underlined = [&page](const char* name) { return page(name)->font.underline(); };
  // Each chosen item's label is underlined: the fourth TerhesLef item, the third Anyagcserev item,
  // the first Ovoda item, the vacuum birth mode and the ticked signs. The labels in the next list
  // stay plain.
  for (const char* on : {"meSzovod", "meAcsereKoros", "meOvi1", "meVakum", "meSarga", "meSznemt", "meKorosElv"})
    EXPECT_TRUE(underlined(on)) << on;
  for (const char* off : {"meNormalis", "meVeszely", "meAcsereNorm", "meOvi2", "meNormFejveg", "meHypo", "meKezjobb",
                          "meKezbal", "meKetkezes"})
    EXPECT_FALSE(underlined(off)) << off;
  // A set tick prints "+" and a cleared one prints "-".
  EXPECT_EQ(page("Mentalis")->text, "+");
  EXPECT_EQ(page("Idegelmeb")->text, "-");
  EXPECT_EQ(page("Idegspec")->text, "+");
  EXPECT_EQ(page("Eszmspec")->text, "-");
  EXPECT_EQ(page("Beszedutal")->text, "+");
  EXPECT_EQ(page("Beszedelt")->text, "-");
  EXPECT_EQ(page("Idegbno")->text, "G40");
  EXPECT_EQ(page("Eszmbno")->text, "-");
  EXPECT_EQ(page("Kronikusbno")->text, "-");
  EXPECT_EQ(page("Fejkorf")->text, "34");
  EXPECT_EQ(page("Fejkor")->text, "50");
  // The lung finding is stored on the sheet but appears on neither page.
  EXPECT_EQ(r.FindText(QStringLiteral("tüdő-lelet")), nullptr);
  // The birth date "2021.03.09" is split into year, month and day items.
  EXPECT_EQ(page("Szev")->text, "2021");
  EXPECT_EQ(page("Szho")->text, "03");
  EXPECT_EQ(page("Sznap")->text, "09");
  EXPECT_EQ(page("Taj")->text, "123456788");
  EXPECT_EQ(page("Datum")->text, "2026.05.07");
  // The date is printed on the second page as well.
  EXPECT_NE(r.FindName(1, QStringLiteral("Datum")), nullptr);
}

TEST_F(FiveYearSheet, AWheelTurnMovesTheScrollBoxBy40Pixels) {
  TOteveslapDlg d(id_, shown_);
  d.FormShow();
  // A height of 400 makes the content overflow, so the scroll box has a range to move in.
  d.resize(900, 400);
  d.show();
  QScrollBar* bar = Child<QScrollArea>(d, "ScrollBox1")->verticalScrollBar();
  // A maximum above 100 ensures that two 40-pixel steps are not clipped.
  ASSERT_GT(bar->maximum(), 100);
  // A delta of -120 is one notch down, and each notch moves the bar 40 pixels: two notches reach
  // 80, and one notch up returns to 40.
  d.ApplicationEvents1Message(-120);
  d.ApplicationEvents1Message(-120);
  EXPECT_EQ(bar->value(), 80);
  d.ApplicationEvents1Message(120);
  EXPECT_EQ(bar->value(), 40);
}

}  // namespace
}  // namespace fiveyeartest
