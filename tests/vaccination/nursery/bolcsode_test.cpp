// The nursery status sheet: the first sheet prefilled from the anamnesis and the latest status
// examination, one stored sheet per child shown again and changed in place, two workstations
// storing it, the unanswered choices refused in order, the teeth chart and the printed page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/workstation.h"
#include "vaccination/vaccfixture.h"
#include "vaccination/nursery/bolcsodesdlg.h"
#include "vaccination/nursery/nurserysheet.h"
#include "vaccination/nursery/nurserystore.h"
#include "vaccination/rabies/lyssajegyzodlg.h"

namespace bolcsodetest {

using testsupport::Child;
using testsupport::S;

// Each test starts with no nursery sheets, status examinations or anamneses. Kis Panna, with her
// mother given, is the current patient, and sheets print on list printer 0.
class NurserySheet : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    for (const char* table : {"Bolcsode", "status", "anamn"}) Run(QStringLiteral("DELETE FROM %1").arg(table));
    id_ = AddCurrentPatient(S("Kis Panna"), QDate(2025, 3, 1), S("Nagy Ilona"));
    merkunit::ListPrinterIndex = 0;
  }
  static QSqlDatabase Db() { return Adat(); }
  static void Run(const QString& sql, const QVariantList& values = {}) { platform::sql::Run(Db(), sql, values); }
  static void Run(const char* sql, const QVariantList& values = {}) { Run(QString::fromUtf8(sql), values); }
  // Each row comes back as its fields joined by '|', with a NULL written as <NULL>, as the
  // expectations below show.
  QStringList Rows(const char* sql) { return testsupport::RowTexts(Db(), QString::fromUtf8(sql)); }
  // Adds a status examination of the given kind and date for the current patient. The findings not
  // passed in get fixed words such as 'nycs' and 'hugy', so each prefilled field can be traced to
  // its column.
  void AddStatus(const QDate& day, const char* kind, double weight, double height, int chest, const char* skin) {
    Run("INSERT INTO status (betegID, STKOD, STDATUM, SULY, HOSSZ, MK, BOR, NYH, TOROK, SZIV, TUDO, HAS, MAJ, LEP, "
        "NYCS, CSONT, IZOM, HUGYIVAR, IDEG, MOZGAS) VALUES (?, ?, ?, ?, ?, ?, ?, 'nyh', 'torok', 'sziv', 'tudo', "
        "'has', 'maj', 'lep', 'nycs', 'csont', 'izom', 'hugy', 'ideg', 'mozgas')",
        {id_, kind, day, weight, height, chest, S(skin)});
  }
  // Every choice answered with its first word.
  static void AnswerAll(TBolcsodesDlg& d) {
    // Button 0 of each group is its first word, so a sheet answered this way can be stored without
    // any refusal.
    for (const auto& c : nurserysheet::Choices()) Child<QButtonGroup>(d, c.control)->button(0)->click();
  }
  static QString Edit(TBolcsodesDlg& d, const char* name) { return Child<QLineEdit>(d, name)->text(); }

  testsupport::MessageScript messages_;
  int id_ = 0;
};

// The first sheet opens in New mode with today's date and the birth weight from the anamnesis. Its
// measures come from the 2026-03-02 examination, the latest by date though added first. The weight
// 11.25 shows as '11,25' with a decimal comma, and no choice is checked.
TEST_F(NurserySheet, AFirstSheetTakesTheBirthWeightAndTheLatestStatusByDate) {
  Run("INSERT INTO anamn (betegID, SZSULY) VALUES (?, '3150')", {id_});
  // Stored out of date order: the latest examination is not the last row added.
  AddStatus(QDate(2026, 3, 2), "5", 11.25, 84.5, 47, "ép, tiszta");
  // This examination is older and added later, so its 7400 must not reach the sheet.
  AddStatus(QDate(2025, 9, 1), "3", 7400, 67, 42, "régi");
  TBolcsodesDlg d;
  d.FormShow();
  EXPECT_EQ(d.Mode(), bolcsodesdlg::Mode::New);
  EXPECT_EQ(Child<QLabel>(d, "lblNev")->text(), S("Kis Panna"));
  EXPECT_EQ(Child<QLabel>(d, "lblAnyja")->text(), S("Nagy Ilona"));
  EXPECT_EQ(Child<QLabel>(d, "lblLakcim")->text(), S("7622 Pécs, Rákóczi út 5."));
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate::currentDate());
  EXPECT_EQ(Edit(d, "edSzulSuly"), "3150");
  EXPECT_EQ(Edit(d, "edJelSuly"), "11,25");
  EXPECT_EQ(Edit(d, "edHossz"), "84,5");
  EXPECT_EQ(Edit(d, "edMellkor"), "47");
  EXPECT_EQ(Edit(d, "edBor"), S("ép, tiszta"));
  EXPECT_EQ(Edit(d, "edNyirok"), "nycs");
  EXPECT_EQ(Edit(d, "edHugy"), "hugy");
  EXPECT_EQ(Edit(d, "edMozgasFejl"), "mozgas");
  EXPECT_EQ(Edit(d, "edErzeksz"), "");
  for (const auto& c : nurserysheet::Choices()) EXPECT_EQ(Child<QButtonGroup>(d, c.control)->checkedId(), -1) << c.column;
}

// A stored birth weight of '0' leaves the field empty. With no status examination, every measure
// and finding stays empty too.
TEST_F(NurserySheet, NoBirthWeightOfZeroNoMeasuresWithoutStatusAndAGramWeightInKilograms) {
  Run("INSERT INTO anamn (betegID, SZSULY) VALUES (?, '0')", {id_});
  {
    const nurserysheet::Sheet sheet = nurserystore::NewSheet(Db(), id_, QDate(2026, 5, 4));
    EXPECT_EQ(sheet.datum, QDate(2026, 5, 4));
    for (const char* column : {"SzulSuly", "JelSuly", "Hossz", "Mellkor", "bor", "mozgasfejl"})
      EXPECT_EQ(sheet.Text(column), "") << column;
  }
  // The six-month examination holds its weight in grams.
  AddStatus(QDate(2025, 9, 1), "3", 7400, 67, 42, "");
  // 7400 grams divided by 1000 gives 7.4, written with a comma.
  EXPECT_EQ(nurserystore::NewSheet(Db(), id_, QDate(2026, 5, 4)).Text("JelSuly"), "7,4");
}

// Each press of print is refused with the warning of the first unanswered choice, in the order of
// Choices. Answering that choice with its last word lets the next one be reported. After all
// seven, nothing has been printed or stored, and the eighth press prints.
TEST_F(NurserySheet, ChoicesAreRefusedOneByOneInOrderAndNothingIsStoredMeanwhile) {
  testsupport::ReportCapture printed;
  TBolcsodesDlg d;
  d.FormShow();
  for (const auto& c : nurserysheet::Choices()) {
    EXPECT_FALSE(d.btnPrintClick());
    EXPECT_EQ(messages_.Last().text, QString::fromUtf8(c.unanswered));
    EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
    EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
    Child<QButtonGroup>(d, c.control)->button(c.words.size() - 1)->click();
  }
  EXPECT_EQ(messages_.Texts(), QStringList({S("Nincs megjelölve a védőoltás!"), S("Nincs megjelölve az Anaemia!"),
                                            S("Nincs megjelölve az D vitamin!"), S("Nincs megjelölve a kezesség!"),
                                            S("Nincs megjelölve a szobatiszta mező!"),
                                            S("Nincs megjelölve a beszédfejlődés!"),
                                            S("Nincs megjelölve a gyermekgondozási segély!")}));
  EXPECT_TRUE(printed.Jobs().empty());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Bolcsode"), QStringList({"0"}));
  EXPECT_TRUE(d.btnPrintClick());
  EXPECT_EQ(printed.Jobs().size(), 1u);
}

// The first print stores the date, the typed texts, kezesseg 2, Vedooltas 0 from AnswerAll, and
// the teeth, with F2 left NULL. Reopened in Existing mode, the dialog shows the stored weight
// 11,25, not the newer 12,5. Clearing F1 and choosing the second kezesseg word then changes that
// one row.
TEST_F(NurserySheet, OneSheetPerChildShownAgainAndChangedInPlace) {
  testsupport::ReportCapture printed;
  AddStatus(QDate(2026, 3, 2), "5", 11.25, 84.5, 47, "ép");
  {
    TBolcsodesDlg d;
    d.FormShow();
    Child<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2026, 4, 1));
    Child<QLineEdit>(d, "edPercentil1")->setText("P50");
    Child<QLineEdit>(d, "edBor")->setText(S("ekcémás"));
    Child<QLineEdit>(d, "edKiallFertozo")->setText("2");
    Child<QPlainTextEdit>(d, "memEpikrizis")->setPlainText(S("Közösségbe mehet."));
    AnswerAll(d);
    Child<QButtonGroup>(d, "raKezesseg")->button(2)->click();
    // Row 0 of the teeth grid maps to the F columns and row 1 to the A columns, with column c
    // giving number c + 1. So (0, 0) is F1 and (1, 9) is A10.
    d.smFogakCellClick(0, 0);
    d.smFogakCellClick(1, 9);
    ASSERT_TRUE(d.btnPrintClick());
  }
  EXPECT_EQ(Rows("SELECT Datum, Percentil1, bor, kiallfertozo, Epikrizis, kezesseg, Vedooltas, F1, F2, A10 FROM Bolcsode"),
            QStringList({S("2026-04-01|P50|ekcémás|2|Közösségbe mehet.|2|0|I|<NULL>|I")}));

  // A later examination does not reach the stored sheet; the second storing changes the row.
  AddStatus(QDate(2026, 4, 20), "5", 12.5, 86, 48, "új lelet");
  TBolcsodesDlg d;
  d.FormShow();
  EXPECT_EQ(d.Mode(), bolcsodesdlg::Mode::Existing);
  EXPECT_EQ(Child<QDateEdit>(d, "DateTimePicker1")->date(), QDate(2026, 4, 1));
  EXPECT_EQ(Edit(d, "edBor"), S("ekcémás"));
  EXPECT_EQ(Edit(d, "edJelSuly"), "11,25");
  EXPECT_EQ(Child<QButtonGroup>(d, "raKezesseg")->checkedId(), 2);
  auto* teeth = Child<QTableWidget>(d, "smFogak");
  EXPECT_EQ(teeth->item(0, 0)->text(), "I");
  EXPECT_EQ(teeth->item(1, 9)->text(), "I");
  EXPECT_EQ(teeth->item(0, 9)->text(), "");
  Child<QButtonGroup>(d, "raKezesseg")->button(1)->click();
  d.smFogakCellClick(0, 0);
  ASSERT_TRUE(d.btnPrintClick());
  // There is still one row for the patient, now with F1 back to NULL.
  EXPECT_EQ(Rows("SELECT Betegid, kezesseg, F1, A10 FROM Bolcsode"), QStringList({QString::number(id_) + "|1|<NULL>|I"}));
}

// Two workstations print the child's first sheet at once: B stores while A's first sheet is not
// yet committed. A waits for it (seen by the server) and then finds the sheet B stored: A writes
// nothing and is told, and the child keeps one sheet, B's.
TEST_F(NurserySheet, TwoWorkstationsStoringAFirstSheetAtOnceLeaveOneRowTheFirst) {
  // A's sheet and its read copy are made while no sheet is stored, so A stores as a first sheet.
  nurserysheet::Sheet second = nurserystore::NewSheet(Db(), id_, QDate(2026, 4, 1));
  second.texts.insert("bor", "A");
  const platform::sql::ReadCopy readA = nurserystore::OpenSheet(Db(), id_).read;
  ASSERT_FALSE(readA.Exists());
  // B uses its own connection, so its transaction is separate from A's and from the test's.
  QSqlDatabase b = testsupport::Connect("bolcsode_b", testsupport::kPracticeDb);
  {
    // B's insert stays uncommitted, so A's store has to wait for B's transaction. Once B commits,
    // A finds the stored row and hits a write conflict.
    platform::sql::Transaction tx(b);
    platform::sql::Run(b, "INSERT INTO Bolcsode (Betegid, bor) VALUES (?, 'B')", {id_});
    testsupport::OtherWorkstation<QString> a("bolcsode_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
      try {
        nurserystore::StoreSheet(db, id_, second, readA);
        return QStringLiteral("stored");
      } catch (const platform::sql::WriteConflict& e) {
        // The conflict's message becomes A's result, so this thread can check it.
        return e.Message();
      }
    });
    ASSERT_TRUE(a.WaitUntilBlocked());
    tx.Commit();
    const QString told = a.Result();
    EXPECT_TRUE(told.startsWith(S("Ezt a rekordot időközben egy másik munkaállomáson már rögzítették.")))
        << told.toStdString();
  }
  EXPECT_EQ(Rows("SELECT Betegid, bor FROM Bolcsode"), QStringList({QString::number(id_) + "|B"}));
}

// The sheet stored elsewhere after this dialog read it (first, or changed later): printing stores
// and prints nothing, keeps what was typed and offers the stored sheet; taken, it is shown and
// the next print stores over it.
TEST_F(NurserySheet, ASheetStoredElsewhereMeanwhileKeepsWhatWasTypedAndOffersTheStoredOne) {
  struct Case {
    bool storedBefore;  // the dialog opened a stored sheet
    const char* message;
  };
  const Case cases[] = {
      {false, "Ezt a rekordot időközben egy másik munkaállomáson már rögzítették."},
      {true, "A rekordot időközben egy másik munkaállomáson módosították (bölcsődei státuszlap)."},
  };
  // Each case starts with no sheet, no recorded message and its own capture of print jobs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedBefore);
    Run("DELETE FROM Bolcsode");
    messages_.Clear();
    testsupport::ReportCapture printed;
    const nurserysheet::Sheet sheet = nurserystore::NewSheet(Db(), id_, QDate(2026, 4, 1));
    if (c.storedBefore) nurserystore::StoreSheet(Db(), id_, sheet, nurserystore::OpenSheet(Db(), id_).read);
    TBolcsodesDlg d;
    d.FormShow();
    nurserysheet::Sheet elsewhere = sheet;
    elsewhere.texts.insert("bor", S("máshol"));
    // This store uses a fresh read, so the read the dialog took when it opened is now out of date.
    nurserystore::StoreSheet(Db(), id_, elsewhere, nurserystore::OpenSheet(Db(), id_).read);
    AnswerAll(d);
    Child<QLineEdit>(d, "edBor")->setText(S("itt"));

    // Declining the offer keeps the typed 'itt', prints nothing and leaves the other workstation's
    // 'máshol' stored.
    messages_.No();
    EXPECT_FALSE(d.btnPrintClick());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
    EXPECT_TRUE(messages_.Last().text.startsWith(S(c.message))) << messages_.Last().text.toStdString();
    EXPECT_TRUE(messages_.Last().text.endsWith(S("Betölti a tárolt adatokat? (A beírt adatok elvesznek.)")));
    EXPECT_EQ(Edit(d, "edBor"), S("itt"));
    EXPECT_TRUE(printed.Jobs().empty());
    EXPECT_EQ(Rows("SELECT bor FROM Bolcsode"), QStringList({S("máshol")}));

    // Accepting loads the stored sheet instead of printing, so this press also returns false. The
    // dialog is then in Existing mode, and the next print stores over the loaded sheet.
    messages_.Yes();
    EXPECT_FALSE(d.btnPrintClick());
    EXPECT_EQ(d.Mode(), bolcsodesdlg::Mode::Existing);
    EXPECT_EQ(Edit(d, "edBor"), S("máshol"));
    AnswerAll(d);
    Child<QLineEdit>(d, "edHossz")->setText("86");
    EXPECT_TRUE(d.btnPrintClick());
    EXPECT_EQ(printed.Jobs().size(), 1u);
    EXPECT_EQ(Rows("SELECT bor, Hossz FROM Bolcsode"), QStringList({S("máshol|86")}));
  }
}

// The grid is 2 by 10. A click writes 'I' into an empty cell and empties a marked one, touching
// only the clicked row.
TEST_F(NurserySheet, ATeethCellClickedTwiceIsEmptyAndTheRowsAreIndependent) {
  TBolcsodesDlg d;
  d.FormShow();
  auto* teeth = Child<QTableWidget>(d, "smFogak");
  ASSERT_EQ(teeth->rowCount(), 2);
  ASSERT_EQ(teeth->columnCount(), 10);
  d.smFogakCellClick(0, 3);
  EXPECT_EQ(teeth->item(0, 3)->text(), "I");
  EXPECT_EQ(teeth->item(1, 3)->text(), "");
  d.smFogakCellClick(1, 3);
  d.smFogakCellClick(0, 3);
  EXPECT_EQ(teeth->item(0, 3)->text(), "");
  EXPECT_EQ(teeth->item(1, 3)->text(), "I");
}

// Each choice's chosen word is underlined and its other words are not; for example, Vedooltas 1
// underlines memElmaradt and kezesseg 2 underlines memKetkezes. The three typed texts print
// because their choices hold the word that carries a text. The date prints as 2026.04.01, and the
// marked teeth print as F1, F5 and A10.
TEST_F(NurserySheet, TheReportUnderlinesTheChosenWordsAndPrintsATextOnlyAfterItsWord) {
  nurserysheet::Sheet sheet;
  sheet.datum = QDate(2026, 4, 1);
  sheet.texts = {{"VedooltasText", "MMR"}, {"BeszedfejlText", S("pösze")}, {"GyeGondText", "2026.08.31"},
                 {"JelSuly", "11,25"}, {"Percentil2", "P75"}, {"kiallfertozo", "2"}, {"chronikus", "1"},
                 {"erzek", S("ép")}, {"Epikrizis", S("Közösségbe mehet.")}};
  sheet.choices = {{"Vedooltas", 1}, {"Anaemia", 1}, {"Dvitamin", 0}, {"kezesseg", 2},
                   {"szobatiszta", 1}, {"Beszedfejl", 2}, {"GyeGond", 1}};
  sheet.teeth[0][0] = sheet.teeth[0][4] = sheet.teeth[1][9] = true;
  // The second argument gives the name, mother and address printed on the page.
  const auto report = nurserysheet::PrepareBolcsode(sheet, {S("Kis Panna"), S("Nagy Ilona"), S("7621 Pécs")});
  ASSERT_EQ(report.pages.size(), 1u);
  auto underlined = [&](const char* name) { return report.FindName(0, QString::fromLatin1(name))->font.underline(); };
  auto text = [&](const char* name) { return report.FindName(0, QString::fromLatin1(name))->text; };
  for (const char* on : {"memElmaradt", "memAnanincs", "memRendsz", "memKetkezes", "memSzobaNem", "memBeszHibas", "memGyeIgen"})
    EXPECT_TRUE(underlined(on)) << on;
  for (const char* off : {"memMegkapta", "memAnavan", "memRendsztelen", "memJobb", "memBal", "memSzobaIgen",
                          "memFolyBesz", "memBeszNemOssze", "memGyeNem"})
    EXPECT_FALSE(underlined(off)) << off;
  EXPECT_EQ(text("Vedooltastext"), "MMR");
  EXPECT_EQ(text("Beszedhibas"), S("pösze"));
  EXPECT_EQ(text("Gyegondig"), "2026.08.31");
  EXPECT_EQ(text("Datum"), "2026.04.01");
  EXPECT_EQ(text("Gyerekneve"), S("Kis Panna"));
  EXPECT_EQ(text("Jelsuly"), "11,25");
  EXPECT_EQ(text("Per2"), "P75");
  EXPECT_EQ(text("Fertozobet"), "2");
  EXPECT_EQ(text("Chronik"), "1");
  EXPECT_EQ(text("Erzeksz"), S("ép"));
  EXPECT_EQ(text("Epikrizis"), S("Közösségbe mehet."));
  QStringList upper, lower;
  for (int i = 1; i <= 10; ++i) {
    upper << text(QStringLiteral("F%1").arg(i).toLatin1().constData());
    lower << text(QStringLiteral("A%1").arg(i).toLatin1().constData());
  }
  EXPECT_EQ(upper, QStringList({"I", "", "", "", "I", "", "", "", "", ""}));
  EXPECT_EQ(lower, QStringList({"", "", "", "", "", "", "", "", "", "I"}));

  // The other words of the three choices with a text print none, whatever was typed.
  sheet.choices = {{"Vedooltas", 0}, {"Anaemia", 0}, {"Dvitamin", 0}, {"kezesseg", 0},
                   {"szobatiszta", 0}, {"Beszedfejl", 1}, {"GyeGond", 0}};
  // No patient data is given here; only the choices and the typed texts are checked.
  const auto other = nurserysheet::PrepareBolcsode(sheet, {});
  EXPECT_TRUE(other.FindName(0, "memMegkapta")->font.underline());
  EXPECT_FALSE(other.FindName(0, "memElmaradt")->font.underline());
  for (const char* name : {"Vedooltastext", "Beszedhibas", "Gyegondig"}) EXPECT_EQ(other.FindName(0, name)->text, "") << name;
}

// With Ctrl held, the printer dialog is shown; if it is cancelled the press returns false, though
// the sheet is already stored. With Ctrl released, the job goes to list printer 1 with no dialog.
// Vedooltas answered with its first word prints no Vedooltastext, and the tooth at (1, 0) prints
// as A1.
TEST_F(NurserySheet, PrintingGoesToTheListPrinterWithItsDialogOnlyWhileCtrlIsHeld) {
  testsupport::ReportCapture printed;
  merkunit::ListPrinterIndex = 1;
  TBolcsodesDlg d;
  d.FormShow();
  AnswerAll(d);
  Child<QLineEdit>(d, "edVedooltasText")->setText(S("nem számít"));
  d.smFogakCellClick(1, 0);
  // With Ctrl held the printer dialog is offered; cancelled, the form stays with the sheet stored.
  messages_.SetCtrlHeld(true);
  printed.CancelDialog();
  EXPECT_FALSE(d.btnPrintClick());
  EXPECT_EQ(printed.DialogsShown(), 1);
  EXPECT_TRUE(printed.Jobs().empty());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Bolcsode"), QStringList({"1"}));
  messages_.SetCtrlHeld(false);
  ASSERT_TRUE(d.btnPrintClick());
  EXPECT_EQ(printed.DialogsShown(), 1);
  const auto& job = printed.LastJob();
  EXPECT_EQ(job.job.printerIndex, 1);
  EXPECT_FALSE(job.job.dialogShown);
  EXPECT_EQ(job.report.FindName(0, "Gyerekneve")->text, S("Kis Panna"));
  EXPECT_EQ(job.report.FindName(0, "Anyja")->text, S("Nagy Ilona"));
  EXPECT_TRUE(job.report.FindName(0, "memMegkapta")->font.underline());
  EXPECT_EQ(job.report.FindName(0, "Vedooltastext")->text, "");
  EXPECT_EQ(job.report.FindName(0, "A1")->text, "I");
  // The typed text is kept with the sheet even where it does not print.
  EXPECT_EQ(Rows("SELECT VedooltasText FROM Bolcsode"), QStringList({S("nem számít")}));
}

// Both long forms (the sheet and the rabies protocol) move their scroll box as a whole.
TEST_F(NurserySheet, AWheelTurnMovesTheLongFormsBy40Pixels) {
  // Two turns of -120 move the bar down to 80, and one turn of 120 brings it back to 40. So each
  // 120 of angle moves 40 pixels, and a negative angle scrolls down.
  TBolcsodesDlg sheet;
  sheet.FormShow();
  TLyssaJegyzoDlg protocol;
  protocol.FormShow();
  const std::pair<QDialog*, std::function<void(int)>> forms[] = {
      {&sheet, [&](int angle) { sheet.ApplicationEvents1Message(angle); }},
      {&protocol, [&](int angle) { protocol.ApplicationEvents1Message(angle); }},
  };
  for (const auto& [form, turn] : forms) {
    // At 900 by 400 the content does not fit, so the bar needs more than 100 pixels of range for
    // these moves to show.
    form->resize(900, 400);
    form->show();
    QScrollBar* bar = Child<QScrollArea>(form, "ScrollBox1")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100) << form->objectName().toStdString();
    turn(-120);
    turn(-120);
    EXPECT_EQ(bar->value(), 80) << form->objectName().toStdString();
    turn(120);
    EXPECT_EQ(bar->value(), 40) << form->objectName().toStdString();
  }
}

}  // namespace bolcsodetest
