// The public-healthcare application offscreen on the sample drug data: adding through the real
// drug selection and drug-list picker, taking over the permanent medications, deleting, saving
// edits, printing the certificate, and the card list around today.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

#include "core/bno/frmbno.h"
#include "core/merkunit.h"
#include "medication/druglist/gylistadlg.h"
#include "medication/gyogyunit.h"
#include "medication/kgy/kgydlg.h"
#include "medication/kgy/kgysokdlg.h"
#include "medication/medfixture.h"
#include "medication/selection/drugtabgrids.h"
#include "medication/selection/gyogyvaldlg.h"
#include "platform/sql/sql.h"
#include "platform/ui/inputquery.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/realboxes.h"
#include "support/reportcapture.h"
#include "support/workstation.h"

namespace kgydlg_test {

// Wraps every literal that carries accented letters, so patient names, messages and stored values
// are compared as text decoded from UTF-8 rather than depending on how a bare char pointer would
// be converted.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Answers the input boxes from a queue; std::nullopt cancels. An unexpected box fails.
class BirthplaceScript {
 public:
  // Installs itself as the input-box backend for its lifetime and keeps the backend it replaced;
  // the lambda captures this, so the object must outlive every box the code under test opens.
  BirthplaceScript() {
    previous_ = platform::ui::inputquery::SetBackend(
        [this](const platform::ui::inputquery::Request& r, QString& value) {
          // Each box is logged as caption and prompt joined by a bar, the form the print test
          // compares against a one-entry list.
          asked.push_back(r.caption + u'|' + r.prompt);
          // Runs before the answer is taken from the queue, so anything it does lands while the
          // box is still open and before the code under test receives the typed value.
          if (whileAsked) whileAsked();
          // An unexpected box is recorded as a failure but answered like a cancel, so the code
          // under test keeps running and the test reports instead of hanging.
          EXPECT_FALSE(answers_.empty()) << "unexpected input box " << r.prompt.toStdString();
          if (answers_.empty()) return false;
          const std::optional<QString> a = answers_.front();
          answers_.pop_front();
          // A queued nullopt answers as a cancel and leaves the value untouched; a queued string
          // is handed back as typed, blanks included, so any trimming is left to the code under
          // test.
          if (!a) return false;
          value = *a;
          return true;
        });
  }
  // Checks that every queued answer was used before restoring the previous backend; restoring also
  // drops the lambda that points at this object.
  ~BirthplaceScript() {
    EXPECT_TRUE(answers_.empty()) << "input box not asked";
    platform::ui::inputquery::SetBackend(std::move(previous_));
  }
  // Returns the script so several answers can be chained in the order the boxes will be asked.
  BirthplaceScript& Answer(std::optional<QString> a) {
    answers_.push_back(std::move(a));
    return *this;
  }
  // Every box opened, in order, whether it was answered or not.
  QStringList asked;
  std::function<void()> whileAsked;  // what happens elsewhere while the box is open

 private:
  // The front entry answers the next box, so answers are consumed in the order the boxes open.
  std::deque<std::optional<QString>> answers_;
  platform::ui::inputquery::Backend previous_;
};

// Each test runs against the sample drug data on a fresh patient list: SetUp empties the
// patient-side tables, so counts and row orders start from zero, and makes the first of two
// patients current; the second patient exists so each action can be shown to touch only the
// current patient's rows.
class KgyDialog : public medtest::MedicationFixture {
 protected:
  void SetUp() override {
    CreateGyogyadat();
    // The grids read their layout from the temporary program directory, and the fixed work area
    // gives the forms a known screen size; both are global and are reset in TearDown.
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    // With blank prescription off the drug selection runs in its public-healthcare pick mode,
    // which the first test checks; the three feature flags keep the formula, medical-aid and
    // permanent-drug paths enabled.
    gyogyunit::BlankPrescription = false;
    gyogyunit::MagistralEnabled = gyogyunit::MedicalAidsEnabled = gyogyunit::PermanentDrugsEnabled = true;
    // The master rows whose codes start with 99 are the ones the tests insert themselves, so
    // removing them lets each test insert them again without a duplicate code.
    for (const char* table : {"kgy", "kgy_gyse", "allgyogy", "beteg"}) Exec(Adat(), (std::string("DELETE FROM ") + table).c_str());
    Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT LIKE '99%'");
    Exec(Torzs(), "DELETE FROM GYSE WHERE OEP_TTT LIKE '99%'");
    // Both patients are added without card validity and with an empty birthplace, so the print
    // test starts with SZULHELY null and has to ask for it.
    id_ = AddPatient(S("Közgyógy Kornélia"), "", QDate(), "");
    otherId_ = AddPatient(S("Másik Márta"), "", QDate(), "");
    // Postcode, address and TAJ feed the certificate; the print test expects the TAJ '123456788'
    // grouped as "123 456 788".
    Exec(Adat(), "UPDATE beteg SET Irszam='7621', CIM=?, TAJ='123456788' WHERE betegID=?",
         {S("Pécs, Király utca 5."), id_});
    testsupport::MakePatientCurrent(Adat(), id_);
    // The doctor, provider and operator values appear on the second page of the printed
    // certificate, where the print test looks for each of them.
    merkunit::CurrentDoctorName = S("Dr. Orvos Olga");
    merkunit::CurrentDoctorStamp = QStringLiteral("54321");
    merkunit::ProviderCode = QStringLiteral("1234567");
    merkunit::OperatorAddress = S("Pécs, Fő tér 2.");
    merkunit::OperatorPhone = QStringLiteral("+36 72 555 0100");
    merkunit::ListPrinterIndex = 0;
  }
  // Undoes the global work area and grid layout file set in SetUp, which would otherwise stay in
  // force for later tests.
  void TearDown() override {
    merkunit::SetWorkArea({});
    platform::ui::SetGridLayoutFile({});
  }
  // Every patient gets the birth date 1950-03-04 and a card identifier of "K-" plus the first
  // three characters of the name, so "Bodnár Béla" gets "K-Bod"; departed sets TAVOZOTT to 1.
  // Returns the inserted row's id.
  static int AddPatient(const QString& name, const char* amb, const QDate& kgyerv, const char* szulhely,
                        bool departed = false) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set("NEV", name);
    w.Set("SZULDATUM", QDate(1950, 3, 4));
    w.Set("CIM", S("Pécs"));
    w.Set("AMB", QString::fromLatin1(amb));
    w.Set("TAVOZOTT", departed ? 1 : 0);
    w.Set("KGYIG", QStringLiteral("K-") + name.left(3));
    // An invalid date is written as a null typed as a date rather than as an untyped empty
    // variant, so patients without a card have KGYERV null.
    w.Set("KGYERV", kgyerv.isValid() ? QVariant(kgyerv) : QVariant(QMetaType(QMetaType::QDate)));
    // The print cases that expect SZULHELY null rely on an empty birthplace reaching the row as
    // null rather than as an empty string.
    w.Set("SZULHELY", platform::sql::NullIfEmpty(S(szulhely)));
    w.Set("Szulnev", S("Születési Kornélia"));
    w.Set("ANYALANYN", S("Anya Anna"));
    w.Set("TARTCIM", S("7622 Pécs, Tartó utca 1."));
    // The id returned by Insert is narrowed to int, the type the tests bind as betegID.
    return static_cast<int>(w.Insert());
  }
  static int Count(const char* table, int betegId) {
    // The table name cannot be bound as a parameter, so it is formatted into the text while the
    // patient id is bound; the callers pass only fixed table names.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE betegID=?").arg(QString::fromLatin1(table));
    return platform::sql::Scalar(Adat(), sql, {betegId}).toInt();
  }
  // The columns of the patient's drug rows, in the order added.
  static std::vector<QSqlRecord> Rows(const char* table, int betegId) {
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE betegID=? ORDER BY ID").arg(QString::fromLatin1(table));
    // The last element of the result is therefore the row added last, which the add tests read as
    // the new item.
    QSqlQuery q = platform::sql::Exec(Adat(), sql, {betegId});
    std::vector<QSqlRecord> rows;
    while (q.next()) rows.push_back(q.record());
    return rows;
  }
  // A null column reads as an empty string through QVariant::toString, so an expected "" also
  // accepts a null value.
  static QString V(const QSqlRecord& r, const char* field) { return r.value(QLatin1String(field)).toString(); }
  // The drug and the medical-aid lists of the form.
  static platform::ui::GridModel* Drugs(const TKgyDlg& d) {
    return testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->Model();
  }
  static platform::ui::GridModel* Aids(const TKgyDlg& d) {
    return testsupport::Child<platform::ui::DataGrid>(d, "KgyGyseGrid")->Model();
  }
  // Closes the form whole, before the fixture deletes it, however the test ends.
  struct ClosedAtEnd {
    TKgyDlg& d;
    // Calls QDialog::done directly, skipping the dialog's own reject, which the refusal tests show
    // can keep the form open while an edit is refused; this way no visible form is left for the
    // fixture to delete.
    ~ClosedAtEnd() {
      if (d.isVisible()) d.QDialog::done(QDialog::Rejected);
    }
  };
  // Assigning a new form destroys any form opened before in the same test, so a form opened only
  // to look at a button, as in the permanent-medication test, is gone when the next one opens.
  TKgyDlg& Open() {
    form_ = std::make_unique<TKgyDlg>();
    form_->FormShow();
    return *form_;
  }

  // The message script answers the dialog's question boxes and records what they said; the form is
  // owned here so it is destroyed after the test body and its guards.
  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  std::unique_ptr<TKgyDlg> form_;
  int id_ = 0;
  int otherId_ = 0;
};

TEST_F(KgyDialog, AddsTheItemChosenInDrugSelection) {
  // What the master data says of the sample drug, as the row must carry it.
  QSqlQuery m = platform::sql::Exec(
      Torzs(), QStringLiteral("SELECT g.OEP_ATC, g.HATOANYAG, f.FORMA, g.RENDELHET, CONCAT(g.GYNEV,' ',g.KISZ) "
                              "FROM Gyinfo g LEFT JOIN Gyforma f ON f.ID=g.ID_GYFORMA WHERE g.OEP_TTT='210000007'"));
  // The expected columns of the drug case come from this row, so the test stops if the sample drug
  // is missing; a non-empty form makes the FORMA comparison meaningful.
  ASSERT_TRUE(m.next());
  ASSERT_FALSE(m.value(2).toString().isEmpty());
  // The raw material's name is read from the raw-material table, to check below that the row
  // carries that name and not a full product name.
  const QString rawName =
      platform::sql::Scalar(Torzs(), QStringLiteral("SELECT GYNEV FROM Gy_alapanyag WHERE OEP_TTT='110000004'")).toString();
  struct Case {
    const char* name;
    // The cancel case carries no expectations; its expected list is never indexed because the loop
    // continues before the column comparison.
    int page;               // -1: cancel the dialog
    const char* ttt;
    // A "*" entry is skipped in the comparison, so JEL is checked only for the drug, whose
    // expected value comes from RENDELHET.
    QStringList expected;   // ATC, HATOANYAG, FORMA, TTT, JEL, BNO, MENNYISEG, NAPIADAG
  };
  const Case cases[] = {
      {"drug", drugselect::pgDrugs, "210000007",
       {m.value(0).toString(), m.value(1).toString(), m.value(2).toString(), "210000007", m.value(3).toString(), "",
        "", ""}},
      {"formula", drugselect::pgFormulas, "220000305",
       {"V06", S("tápszer"), "", "220000305", "*", "P9290", "600 ml", "6x100 ml"}},
      {"raw material", drugselect::pgRawMaterials, "110000004", {"", "", "", "110000004", "*", "", "", ""}},
      {"cancelled", -1, "", {}},
  };
  TKgyDlg& d = Open();
  // With the list still empty, the delete button and the grid start disabled.
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "TorolBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->isEnabled());
  int expectedRows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool kgyMode = false;
    QString chosenName;
    // UjBtnClick blocks in the drug selection's own event loop, so this zero-delay timer fires
    // inside that loop and drives the open selection; an ASSERT here only leaves the lambda, and
    // the test then fails on the missing row.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(GyogyvalDlg, nullptr);
      TGyogyvalDlg& sel = *GyogyvalDlg;
      // Recorded for every case, the cancelled one included, and checked after the selection
      // closes.
      kgyMode = sel.Pick() == drugselect::DrugPick::Kgy && !gyogyunit::BlankPrescription;
      if (c.page < 0) {
        sel.btnKilepClick();
        return;
      }
      sel.SetActivePage(c.page);
      platform::ui::DataGrid* grid = drugtabgrids::SelectionGrid(sel, c.page);
      // FindFetching looks the code up in the page's grid and that row becomes current, so OK
      // takes that item.
      grid->SetCurrentRow(grid->Model()->FindFetching("OEP_TTT", QString::fromLatin1(c.ttt)));
      // Raw materials name their item in GYNEV, the other pages in GYfullNEV; the stored row must
      // carry the same text.
      chosenName = sel.CurrentItem().value(c.page == drugselect::pgRawMaterials ? "GYNEV" : "GYfullNEV").toString();
      sel.OKbtClick();
    });
    d.UjBtnClick();
    EXPECT_TRUE(kgyMode);
    // A cancelled selection adds nothing, so the count stays at the rows added by the earlier
    // cases.
    if (c.page < 0) {
      EXPECT_EQ(Count("kgy", id_), expectedRows);
      continue;
    }
    ++expectedRows;
    const auto rows = Rows("kgy", id_);
    // Stops the case on a wrong count, since the last row would otherwise belong to another
    // addition.
    ASSERT_EQ(int(rows.size()), expectedRows);
    const QSqlRecord& r = rows.back();
    const QStringList got{V(r, "ATC"), V(r, "HATOANYAG"), V(r, "FORMA"),     V(r, "TTT"),
                          V(r, "JEL"), V(r, "BNO"),       V(r, "MENNYISEG"), V(r, "NAPIADAG")};
    // Compares the eight columns in the order given in Case, naming the column index on a
    // mismatch.
    for (int i = 0; i < got.size(); ++i)
      if (c.expected[i] != "*") { EXPECT_EQ(got[i], c.expected[i]) << "column " << i; }
    EXPECT_EQ(V(r, "GYNEV"), chosenName);
    EXPECT_FALSE(chosenName.isEmpty());
    if (c.page == drugselect::pgRawMaterials) { EXPECT_EQ(chosenName, rawName); }
    // The grid shows the new row and the delete buttons come alive.
    EXPECT_EQ(Drugs(d)->RowCount(), expectedRows);
    // After each addition the cursor sits on the newest row, the last one, and the delete buttons
    // and grid are enabled.
    EXPECT_EQ(testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->CurrentRow(), expectedRows - 1);
    EXPECT_TRUE(testsupport::Child<QPushButton>(d, "TorolBtn")->isEnabled());
    EXPECT_TRUE(testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->isEnabled());
    EXPECT_TRUE(testsupport::Child<QPushButton>(d, "OssztorolBtn")->isEnabled());
  }
  // Adding drugs writes neither to the aid list nor to the other patient's list.
  EXPECT_EQ(Count("kgy_gyse", id_), 0);
  EXPECT_EQ(Count("kgy", otherId_), 0);
}

TEST_F(KgyDialog, AddsTheMedicalAidChosenInThePickerOnlyWhenItHasAnIsoCode) {
  // A master aid without an ISO code; the picker offers it, but choosing it must not add a row.
  Exec(Torzs(), "INSERT INTO GYSE (OEP_TTT, OEP_NEV, OEP_ISO) VALUES ('990000001', '  Aaakódtalan eszköz', '')");
  struct Case {
    const char* name;
    const char* ttt;  // empty: cancel
    bool added;
  };
  const Case cases[] = {{"aid with a code", "310000002", true},
                        {"aid without an ISO code", "990000001", false},
                        {"cancelled", "", false}};
  TKgyDlg& d = Open();
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "TorolBtn2")->isEnabled());
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QSqlRecord chosen;
    QTimer::singleShot(0, [&] {
      ASSERT_NE(GylistaDlg, nullptr);
      TGylistaDlg& p = *GylistaDlg;
      EXPECT_EQ(p.CurrentMode(), gylista::Mode::Kgy);
      // An empty code means the case cancels through the picker's cancel button instead of
      // choosing.
      if (!*c.ttt) {
        testsupport::Child<QPushButton>(p, "MegsemBtn")->click();
        return;
      }
      platform::ui::DataGrid* aids = drugtabgrids::PickerGrid(p, gylista::pgMedicalAids);
      aids->SetCurrentRow(aids->Model()->FindFetching("OEP_TTT", QString::fromLatin1(c.ttt)));
      // The chosen record is kept before OK closes the picker, so the stored row can be compared
      // with its ISO code and name.
      chosen = aids->Model()->Record(aids->CurrentRow());
      p.OKbtClick();
    });
    d.UjBtn2Click();
    // Only the aid with a code adds a row, so after the three cases exactly one row exists.
    if (c.added) ++expected;
    const auto rows = Rows("kgy_gyse", id_);
    ASSERT_EQ(int(rows.size()), expected);
    if (c.added) {
      EXPECT_EQ(V(rows.back(), "ISOKOD"), V(chosen, "OEP_ISO"));
      EXPECT_EQ(V(rows.back(), "MEGNEVEZES"), V(chosen, "OEP_NEV"));
    }
  }
  // The aid grid shows that one row and its delete button and grid are enabled, while the drug
  // list stays empty.
  EXPECT_EQ(Aids(d)->RowCount(), 1);
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "TorolBtn2")->isEnabled());
  EXPECT_TRUE(testsupport::Child<platform::ui::DataGrid>(d, "KgyGyseGrid")->isEnabled());
  EXPECT_EQ(Count("kgy", id_), 0);
}

TEST_F(KgyDialog, TakesOverThePermanentMedicationsOnce) {
  // A drug with a known strength, a formula, an aid, a bath (not taken over), a drug the master
  // no longer holds, and a drug the list already has.
  Exec(Torzs(),
       "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG, OEP_ATC, RENDELHET, ID_GYFORMA, HATOMENNY, HATOEGYS) "
       "VALUES ('990000101', 'G', 'Ramix 10 mg tabletta', '30x', 'ramiprilum', 'C09AA05', 'V', 1, 10, 'mg')");
  const QString aidIso =
      platform::sql::Scalar(Torzs(), QStringLiteral("SELECT OEP_ISO FROM GYSE WHERE OEP_TTT='310000002'")).toString();
  ASSERT_FALSE(aidIso.isEmpty());
  // Inserts one permanent medication for the current patient, always with the dose unit
  // 'tabletta', the same timing text and the specialist stamp '77777', so the taken-over rows show
  // how these are combined.
  const auto permanent = [&](int fajta, const char* ttt, const char* name, const char* bno, double hanyszor,
                             double mennyi, const char* jogcim, int menny) {
    Exec(Adat(),
         "INSERT INTO allgyogy (betegID, FAJTA, TTT, GYNEV, BNO, hanyszor, mennyi, adagegyseg, SIGNAT, JOGCIM, JAVPECSET, "
         "MENNY) VALUES (?, ?, ?, ?, ?, ?, ?, 'tabletta', ?, ?, '77777', ?)",
         {id_, fajta, QString::fromLatin1(ttt), S(name), QString::fromLatin1(bno), hanyszor, mennyi, S("reggel"),
          S(jogcim), menny});
  };
  // FAJTA 1, 2, 3 and 0 go with drug, formula, aid and bath in the order the comment above lists
  // them; hanyszor 2 and mennyi 1.5 make the expected daily dose "2x1,5 tabletta reggel", with a
  // decimal comma.
  permanent(1, "990000101", "Ramix 10 mg", "I10", 2, 1.5, "Eü100", 1);
  permanent(2, "220000305", "Tápix", "E440", 0, 0, "Ált", 1);
  permanent(3, "310000002", "Tesztcsík", "E1190", 0, 0, "Emelt", 2);
  permanent(0, "", "Fürdő", "M1990", 0, 0, "Ált", 1);
  permanent(1, "999999999", "Régi szer", "J459", 1, 1, "Ált", 1);
  permanent(1, "210000007", "Meglévő", "K210", 1, 1, "Ált", 1);
  // The list already holds this code, so its permanent medication must not be taken over a second
  // time.
  platform::sql::RowWriter w(Adat(), "kgy");
  w.Set("betegID", id_).Set("TTT", "210000007").Set("GYNEV", S("Meglévő")).Insert();

  // The button is live only for a patient with permanent medications.
  testsupport::MakePatientCurrent(Adat(), otherId_);
  // The other patient has no permanent medications, so the button starts disabled; that form is
  // discarded when the next one opens.
  EXPECT_FALSE(testsupport::Child<QPushButton>(Open(), "AllgyimportBtn")->isEnabled());
  testsupport::MakePatientCurrent(Adat(), id_);
  TKgyDlg& d = Open();
  ASSERT_TRUE(testsupport::Child<QPushButton>(d, "AllgyimportBtn")->isEnabled());
  // Pressed twice, the counts stay the same: the first press adds three drugs and one aid next to
  // the row already there, and the second adds nothing.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    testsupport::Child<QPushButton>(d, "AllgyimportBtn")->click();
    EXPECT_EQ(Count("kgy", id_), 4);
    EXPECT_EQ(Count("kgy_gyse", id_), 1);
    EXPECT_EQ(Drugs(d)->RowCount(), 4);
    EXPECT_EQ(Aids(d)->RowCount(), 1);
  }
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "TorolBtn2")->isEnabled());
  const auto drugs = Rows("kgy", id_);
  // Taken over by name: Ramix, Régi szer, Tápix after the row already there.
  ASSERT_EQ(drugs.size(), 4u);
  EXPECT_EQ(V(drugs[1], "GYNEV"), "Ramix 10 mg");
  EXPECT_EQ(V(drugs[1], "ATC"), "C09AA05");
  EXPECT_EQ(V(drugs[1], "HATOANYAG"), "ramiprilum");
  EXPECT_EQ(V(drugs[1], "FORMA"), "tabletta");
  EXPECT_EQ(V(drugs[1], "JEL"), "V");
  EXPECT_EQ(V(drugs[1], "BNO"), "I10");
  EXPECT_EQ(V(drugs[1], "NAPIADAG"), "2x1,5 tabletta reggel");
  EXPECT_EQ(V(drugs[1], "MENNYISEG"), "30 mg");
  // The permanent row's title "Eü100" is expected to arrive as this note, while the aid below
  // keeps its title text "Emelt" unchanged.
  EXPECT_EQ(V(drugs[1], "MEGJEGYZES"), "Kiemelt");
  // The specialist stamp of the permanent medication goes to SZAKORVOS on both lists.
  EXPECT_EQ(V(drugs[1], "SZAKORVOS"), "77777");
  EXPECT_EQ(V(drugs[2], "GYNEV"), S("Régi szer"));
  // A code the master no longer holds leaves every master-derived field empty, yet the daily dose
  // is still built from the permanent row: 1 and 1 give "1x1 tabletta reggel".
  for (const char* f : {"ATC", "HATOANYAG", "FORMA", "JEL", "MENNYISEG"}) EXPECT_TRUE(V(drugs[2], f).isEmpty()) << f;
  EXPECT_EQ(V(drugs[2], "NAPIADAG"), "1x1 tabletta reggel");
  EXPECT_EQ(V(drugs[3], "GYNEV"), S("Tápix"));
  // The formula takes the same master values as the one picked in the first test, but its BNO
  // comes from the permanent row, E440, instead of the P9290 the selection gave.
  EXPECT_EQ(V(drugs[3], "ATC"), "V06");
  EXPECT_EQ(V(drugs[3], "HATOANYAG"), S("tápszer"));
  EXPECT_EQ(V(drugs[3], "MENNYISEG"), "600 ml");
  EXPECT_EQ(V(drugs[3], "NAPIADAG"), "6x100 ml");
  EXPECT_EQ(V(drugs[3], "BNO"), "E440");
  const auto aids = Rows("kgy_gyse", id_);
  EXPECT_EQ(V(aids[0], "ISOKOD"), aidIso);
  EXPECT_EQ(V(aids[0], "MEGNEVEZES"), "Tesztcsík");
  EXPECT_EQ(V(aids[0], "BNO"), "E1190");
  // The aid's MENNYISEG is the permanent row's MENNY of 2, as text.
  EXPECT_EQ(V(aids[0], "MENNYISEG"), "2");
  EXPECT_EQ(V(aids[0], "MEGJEGYZES"), "Emelt");
  EXPECT_EQ(V(aids[0], "SZAKORVOS"), "77777");
}

TEST_F(KgyDialog, DeletesAskFirstAndEachTouchesOnlyItsOwnList) {
  // Both patients get the same three drugs and one aid, so the counts show that each delete stays
  // within the current patient's rows.
  for (int id : {id_, otherId_}) {
    for (const char* name : {"Első", "Második", "Harmadik"}) {
      platform::sql::RowWriter w(Adat(), "kgy");
      w.Set("betegID", id).Set("GYNEV", S(name)).Insert();
    }
    platform::sql::RowWriter a(Adat(), "kgy_gyse");
    a.Set("betegID", id).Set("MEGNEVEZES", S("Járókeret")).Insert();
  }
  TKgyDlg& d = Open();
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "TorolBtn")->isEnabled());
  // Selects the second row, so the Yes answer below must remove the middle drug and keep the first
  // and third in order.
  testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->SetCurrentRow(1);
  // The scripted No declines the first question: the text, caption and question icon are checked
  // and all three rows remain.
  messages_.No();
  d.TorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Törli a kijelölt elemet a listából?"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Question);
  EXPECT_EQ(Count("kgy", id_), 3);
  messages_.Yes();
  d.TorolBtnClick();
  QStringList left;
  for (const QSqlRecord& r : Rows("kgy", id_)) left << V(r, "GYNEV");
  EXPECT_EQ(left, QStringList({S("Első"), S("Harmadik")}));
  EXPECT_EQ(Drugs(d)->RowCount(), 2);

  // Deleting all clears only the drug list; the aid list and the other patient's drugs are
  // untouched, and the drug buttons and grid go disabled while the aid delete stays enabled.
  messages_.Yes();
  d.OssztorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Törli az összes elemet a listából?"));
  EXPECT_EQ(Count("kgy", id_), 0);
  EXPECT_EQ(Count("kgy_gyse", id_), 1);
  EXPECT_EQ(Count("kgy", otherId_), 3);
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "TorolBtn")->isEnabled());
  EXPECT_FALSE(testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->isEnabled());
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "OssztorolBtn")->isEnabled());
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "TorolBtn2")->isEnabled());

  // The aid delete removes the current patient's only aid and then disables its own button and
  // grid.
  messages_.Yes();
  d.TorolBtn2Click();
  EXPECT_EQ(Count("kgy_gyse", id_), 0);
  EXPECT_EQ(Count("kgy_gyse", otherId_), 1);
  EXPECT_FALSE(testsupport::Child<QPushButton>(d, "TorolBtn2")->isEnabled());
  EXPECT_FALSE(testsupport::Child<platform::ui::DataGrid>(d, "KgyGyseGrid")->isEnabled());
  // No scripted answer is left over, so each of the four deletes asked its question.
  EXPECT_EQ(messages_.PendingAnswers(), 0u);
}

TEST_F(KgyDialog, EditsAreWrittenWhenTheGridIsLeftOrTheDialogCloses) {
  platform::sql::RowWriter w(Adat(), "kgy");
  w.Set("betegID", id_).Set("GYNEV", S("Ramix")).Set("ATC", "C09AA05").Insert();
  platform::sql::RowWriter a(Adat(), "kgy_gyse");
  a.Set("betegID", id_).Set("MEGNEVEZES", S("Járókeret")).Insert();
  TKgyDlg& d = Open();
  const auto column = [](platform::ui::GridModel* m, const char* field) { return m->ColumnOf(QLatin1String(field)); };
  // Read-only columns refuse an edit; the editable ones keep it until the grid is left.
  EXPECT_FALSE(Drugs(d)->setData(Drugs(d)->index(0, column(Drugs(d), "ATC")), "X01", Qt::EditRole));
  ASSERT_TRUE(Drugs(d)->setData(Drugs(d)->index(0, column(Drugs(d), "NAPIADAG")), S("2x1 étkezés után"), Qt::EditRole));
  ASSERT_TRUE(Drugs(d)->setData(Drugs(d)->index(0, column(Drugs(d), "FORMA")), S("drazsé"), Qt::EditRole));
  EXPECT_TRUE(Rows("kgy", id_)[0].value("NAPIADAG").isNull());
  // KgyGridExit writes both accepted edits, while ATC keeps its stored value after the refused
  // edit.
  d.KgyGridExit();
  EXPECT_EQ(V(Rows("kgy", id_)[0], "NAPIADAG"), S("2x1 étkezés után"));
  EXPECT_EQ(V(Rows("kgy", id_)[0], "FORMA"), S("drazsé"));
  EXPECT_EQ(V(Rows("kgy", id_)[0], "ATC"), "C09AA05");
  // The editors take no more than the columns hold; the form column offers its pick list.
  const auto editor = [&d](platform::ui::DataGrid* g, int col) {
    // Builds the editor the grid's delegate would open for a cell of row 0, owned here so it is
    // destroyed after the checks.
    return std::unique_ptr<QWidget>(g->itemDelegate()->createEditor(g->viewport(), {}, g->Model()->index(0, col)));
  };
  const auto bnoEditor = editor(testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid"), column(Drugs(d), "BNO"));
  ASSERT_NE(qobject_cast<QLineEdit*>(bnoEditor.get()), nullptr);
  // The BNO editor takes at most 5 characters and the aid name editor at most 100.
  EXPECT_EQ(qobject_cast<QLineEdit*>(bnoEditor.get())->maxLength(), 5);
  const auto nameEditor = editor(testsupport::Child<platform::ui::DataGrid>(d, "KgyGyseGrid"), column(Aids(d), "MEGNEVEZES"));
  ASSERT_NE(qobject_cast<QLineEdit*>(nameEditor.get()), nullptr);
  EXPECT_EQ(qobject_cast<QLineEdit*>(nameEditor.get())->maxLength(), 100);
  const auto formEditor = editor(testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid"), column(Drugs(d), "FORMA"));
  auto* combo = qobject_cast<QComboBox*>(formEditor.get());
  ASSERT_NE(combo, nullptr);
  // The form column opens a combo box of 15 entries; the fourth is the form written earlier.
  EXPECT_EQ(combo->count(), 15);
  EXPECT_EQ(combo->itemText(3), S("drazsé"));
  // setEditorData shows the stored form in the combo, and setModelData writes the new choice back
  // to the model, which KgyGridExit then stores.
  testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->itemDelegate()->setEditorData(combo, Drugs(d)->index(0, column(Drugs(d), "FORMA")));
  EXPECT_EQ(combo->currentText(), S("drazsé"));
  combo->setCurrentText(S("hüvelykúp"));
  testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->itemDelegate()->setModelData(combo, Drugs(d), Drugs(d)->index(0, column(Drugs(d), "FORMA")));
  d.KgyGridExit();
  EXPECT_EQ(V(Rows("kgy", id_)[0], "FORMA"), S("hüvelykúp"));
  // A double click on the BNO cell takes the code from the BNO search; a cancelled search, or a
  // double click elsewhere, changes nothing.
  const int bno = column(Drugs(d), "BNO");
  // The first double click opens the BNO search, which this timer cancels; the double click on the
  // name cell opens nothing, or the test would wait on a search no timer closes.
  QTimer::singleShot(0, [] { frmBNO->MegsemBtnClick(); });
  emit testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->doubleClicked(Drugs(d)->index(0, bno));
  emit testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->doubleClicked(Drugs(d)->index(0, column(Drugs(d), "GYNEV")));
  EXPECT_TRUE(Drugs(d)->Value(0, "BNO").toString().isEmpty());
  // The second search selects E1090 and confirms it, which puts the code into the model at once;
  // the database gets it only when the grid is left.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(frmBNO->SelectCode("E1090"));
    frmBNO->OKBtnClick();
  });
  emit testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->doubleClicked(Drugs(d)->index(0, bno));
  EXPECT_EQ(Drugs(d)->Value(0, "BNO").toString(), "E1090");
  d.KgyGridExit();
  EXPECT_EQ(V(Rows("kgy", id_)[0], "BNO"), "E1090");
  // Moving the focus out of the grid writes it too.
  d.show();
  // The form must be shown, active and focused in the grid for the focus move to the other list's
  // button to count as leaving the grid.
  QApplication::setActiveWindow(&d);
  testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid")->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(Drugs(d)->setData(Drugs(d)->index(0, column(Drugs(d), "SZAKORVOS")), "12345", Qt::EditRole));
  testsupport::Child<QPushButton>(d, "UjBtn2")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(V(Rows("kgy", id_)[0], "SZAKORVOS"), "12345");
  // Closing with Esc does not lose an edit of the aid list.
  ASSERT_TRUE(Aids(d)->setData(Aids(d)->index(0, column(Aids(d), "MENNYISEG")), "2 db",
                                     Qt::EditRole));
  // reject is the Esc path; it stores the pending aid edit before closing.
  d.reject();
  EXPECT_EQ(V(Rows("kgy_gyse", id_)[0], "MENNYISEG"), "2 db");
}

// Another workstation changed a row of a list after this dialog read it: the edit made here is
// not written over it when the grid is left; the message names the column changed there and the
// edit stays; the next time the stored row is read again.
TEST_F(KgyDialog, AListRowChangedElsewhereMeanwhileIsNotOverwritten) {
  platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S("Ramix")).Insert();
  platform::sql::RowWriter(Adat(), "kgy_gyse").Set("betegID", id_).Set("MEGNEVEZES", S("Járókeret")).Insert();
  struct Case {
    const char* grid;
    const char* table;
    const char* leaveTo;
  };
  TKgyDlg& d = Open();
  d.show();
  QApplication::setActiveWindow(&d);
  // Uses the dialog's own reject, unlike ClosedAtEnd; by the end of the loop no refused edit is
  // pending, so the form closes.
  struct Close {  // closed whole, before the fixture deletes it, however the test ends
    TKgyDlg& d;
    ~Close() { d.reject(); }
  } close{d};
  // Each list is left by focusing the add button of the other list, which takes the focus out of
  // the grid.
  for (const Case& c : {Case{"KgyGrid", "kgy", "UjBtn2"}, Case{"KgyGyseGrid", "kgy_gyse", "UjBtn"}}) {
    SCOPED_TRACE(c.grid);
    auto* grid = testsupport::Child<platform::ui::DataGrid>(d, c.grid);
    platform::ui::GridModel* m = grid->Model();
    const int mennyiseg = m->ColumnOf(QStringLiteral("MENNYISEG"));
    grid->setFocus();
    QApplication::processEvents();
    // The local edit is made first, so the other workstation's change comes after this dialog read
    // the row.
    ASSERT_TRUE(m->setData(m->index(0, mennyiseg), "itt", Qt::EditRole));
    // The other connection sets SZAKORVOS on every row of this patient in the case's table; the
    // test goes on only if Result reports the update ran.
    testsupport::OtherWorkstation<bool> there(
        QStringLiteral("kgy_there"), QString::fromLatin1(testsupport::kPracticeDb), [&c, this](const QSqlDatabase& db) {
          platform::sql::Exec(db, QStringLiteral("UPDATE %1 SET SZAKORVOS='99999' WHERE betegID=?").arg(c.table), {id_});
          return true;
        });
    ASSERT_TRUE(there.Result());
    // No answers the conflict box; exactly one box must appear, starting with the conflict text.
    messages_.Clear();
    messages_.No();
    testsupport::Child<QPushButton>(d, c.leaveTo)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_TRUE(messages_.Last().text.startsWith(S("A rekordot időközben egy másik munkaállomáson módosították (Szakorvos).")))
        << messages_.Last().text.toStdString();
    // The local edit stays in the grid, while the database row keeps its null MENNYISEG and the
    // other workstation's SZAKORVOS.
    EXPECT_EQ(m->Value(0, "MENNYISEG").toString(), "itt");
    EXPECT_TRUE(Rows(c.table, id_)[0].value("MENNYISEG").isNull());
    EXPECT_EQ(V(Rows(c.table, id_)[0], "SZAKORVOS"), "99999");

    // With Yes scripted for any box, leaving the grid again must bring the stored row back: the
    // other workstation's value is shown and the local edit is gone.
    messages_.Yes();
    grid->setFocus();
    QApplication::processEvents();
    testsupport::Child<QPushButton>(d, c.leaveTo)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(m->Value(0, "SZAKORVOS").toString(), "99999");
    EXPECT_TRUE(m->Value(0, "MENNYISEG").toString().isEmpty());
  }
}

// A row of a list takes a character the database cannot hold, the next row a valid edit: closing
// stores the valid one, names the refused row and its field while the dialog stays open, and keeps
// that edit on the screen with nothing of it stored. Adding an item reads its list again the same way.
TEST_F(KgyDialog, ARefusedRowStopsNoOtherRowAndKeepsTheDialogOpen) {
  for (const char* name : {"Ramix", "Tesztol"})
    platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S(name)).Insert();
  for (const char* name : {"Járókeret", "Mankó"})
    platform::sql::RowWriter(Adat(), "kgy_gyse").Set("betegID", id_).Set("MEGNEVEZES", S(name)).Insert();
  struct Case {
    const char* grid;
    const char* table;
    const char* field;
    const char* told;
  };
  const Case cases[] = {
      {"KgyGrid", "kgy", "NAPIADAG", "A(z) „Ramix” sor módosítása nem lett rögzítve.\rA(z) „Napi adagolás”"},
      {"KgyGyseGrid", "kgy_gyse", "MENNYISEG",
       "A(z) „Járókeret” sor módosítása nem lett rögzítve.\rA(z) „Havi mennyiség”"}};
  TKgyDlg& d = Open();
  d.show();
  const ClosedAtEnd close{d};
  // Edits a cell of the case's column in the given row, checks that the model accepted it and
  // returns the column, which the cursor check needs.
  const auto edit = [&d](const Case& c, int row, const char* text) {
    platform::ui::GridModel* m = testsupport::Child<platform::ui::DataGrid>(d, c.grid)->Model();
    const int column = m->ColumnOf(QLatin1String(c.field));
    EXPECT_TRUE(m->setData(m->index(row, column), S(text), Qt::EditRole));
    return column;
  };
  // Joins the stored values in ID order with a bar; a null reads as empty, so "|1 naponta" means
  // the first row stored nothing and the second its edit.
  const auto stored = [this](const Case& c) {
    QStringList values;
    for (const QSqlRecord& r : Rows(c.table, id_)) values << V(r, c.field);
    return values.join(u'|').toStdString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    messages_.Clear();
    // Row 0 gets a character the database cannot hold and row 1 a valid edit, so one close both
    // stores and refuses.
    const int column = edit(c, 0, "2 € naponta");
    edit(c, 1, "1 naponta");
    // The close stores the valid row but stays open with one box that names the refused row and
    // field, the text still in the grid and the cursor on the refused cell.
    d.reject();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messages_.Messages().size(), 1u) << messages_.Texts().join("|").toStdString();
    EXPECT_TRUE(messages_.Last().text.startsWith(S(c.told))) << messages_.Last().text.toStdString();
    EXPECT_EQ(stored(c), "|1 naponta");
    auto* grid = testsupport::Child<platform::ui::DataGrid>(d, c.grid);
    EXPECT_EQ(grid->Model()->Value(0, c.field).toString(), S("2 € naponta"));
    EXPECT_EQ(grid->currentIndex(), grid->Model()->index(0, column));
    // Mending row 0 in the grid keeps this list's refusal from being reported again when the next
    // case closes; it is stored only at the final close.
    edit(c, 0, "2 naponta");
  }
  // Reading the aid list again after an aid was added: the refused row keeps its edit.
  const Case& aids = cases[1];
  // A new refused edit on aid row 0 and a valid one on row 1, made before an aid is added.
  edit(aids, 0, "3 € naponta");
  edit(aids, 1, "4 naponta");
  messages_.Clear();
  // The picker opened by UjBtn2Click is driven from the timer: it chooses the aid with code
  // 310000002 and confirms.
  QTimer::singleShot(0, [] {
    ASSERT_NE(GylistaDlg, nullptr);
    platform::ui::DataGrid* list = drugtabgrids::PickerGrid(*GylistaDlg, gylista::pgMedicalAids);
    list->SetCurrentRow(list->Model()->FindFetching("OEP_TTT", QStringLiteral("310000002")));
    GylistaDlg->OKbtClick();
  });
  d.UjBtn2Click();
  // Adding the aid stores pending edits as closing does: one box for row 0, row 1 stored, and the
  // new third row with an empty MENNYISEG, hence "|4 naponta|".
  EXPECT_EQ(Count("kgy_gyse", id_), 3);
  ASSERT_EQ(messages_.Messages().size(), 1u) << messages_.Texts().join("|").toStdString();
  EXPECT_TRUE(messages_.Last().text.startsWith(S(aids.told))) << messages_.Last().text.toStdString();
  EXPECT_EQ(stored(aids), "|4 naponta|");
  EXPECT_EQ(Aids(d)->RowCount(), 3);
  // After the list is read again, row 0 still shows the refused text rather than the stored null.
  EXPECT_EQ(Aids(d)->Value(0, "MENNYISEG").toString(), S("3 € naponta"));
  // Read again, the refused row is still an edit to store: closing does not go without it.
  messages_.Clear();
  // The refused edit still counts as pending, so the close is refused with the same box until it
  // is mended.
  d.reject();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(messages_.Last().text.startsWith(S(aids.told))) << messages_.Last().text.toStdString();
  edit(aids, 0, "3 naponta");
  d.reject();
  EXPECT_FALSE(d.isVisible());
  // Once mended, the close stores both lists, including the drug list's row 0 mended in the loop.
  EXPECT_EQ(stored(aids), "3 naponta|4 naponta|");
  EXPECT_EQ(stored(cases[0]), "2 naponta|1 naponta");
}

// The user's road after a refusal in either list, with real keys, clicks and boxes: a cell the
// database refuses is typed in; pressing "Kilép" leaves the grid, which tells the refusal with the
// cursor on it (the click goes to the box). Another row may be edited and "Kilép" tried again:
// that row is stored and the close refused with the same warning. The cell is opened again (F2,
// a second click or typing over it) and mended; "Kilép" closes with every edit stored.
TEST_F(KgyDialog, ARefusedCellIsMendedInPlaceAndStoredAtTheNextClose) {
  using testsupport::OpenBy;
  const struct {
    const char* grid;
    const char* table;
    const char* field;
    const char* first;  // the name of the row refused
    const char* told;
  } grids[] = {{"KgyGrid", "kgy", "NAPIADAG", "Ramix", "A(z) „Ramix” sor módosítása nem lett rögzítve.\rA(z) „Napi adagolás”"},
               {"KgyGyseGrid", "kgy_gyse", "MENNYISEG", "Járókeret",
                "A(z) „Járókeret” sor módosítása nem lett rögzítve.\rA(z) „Havi mennyiség”"}};
  // A double-click belongs to the BNO search; a second click on the cell edits it.
  const OpenBy ways[] = {OpenBy::F2, OpenBy::SecondClick, OpenBy::Typing};
  // Twelve runs: each grid, each way of opening the cell, with and without editing the other row
  // first; each run empties both tables and opens a new form.
  for (const auto& g : grids)
    for (const OpenBy by : ways)
      for (const bool otherRowFirst : {false, true}) {
        SCOPED_TRACE(std::string(g.grid) + ", " + testsupport::OpenByName(by) + (otherRowFirst ? ", another row first" : ""));
        for (const char* table : {"kgy", "kgy_gyse"}) Exec(Adat(), (std::string("DELETE FROM ") + table).c_str());
        for (const char* name : {"Ramix", "Tesztol"})
          platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S(name)).Insert();
        for (const char* name : {"Járókeret", "Mankó"})
          platform::sql::RowWriter(Adat(), "kgy_gyse").Set("betegID", id_).Set("MEGNEVEZES", S(name)).Insert();
        // Collects the texts and icons of the boxes the dialog shows, so the test can count them.
        testsupport::RealBoxes boxes;
        TKgyDlg& d = Open();
        ASSERT_TRUE(testsupport::ShowActive(&d));
        auto* grid = testsupport::Child<platform::ui::DataGrid>(d, g.grid);
        auto* kilep = testsupport::Child<QPushButton>(d, "KilepBtn");
        platform::ui::GridModel* m = grid->Model();
        const int column = m->ColumnOf(QLatin1String(g.field));
        const auto stored = [&] {
          QStringList values;
          for (const QSqlRecord& r : Rows(g.table, id_)) values << V(r, g.field);
          return values.join(u'|').toStdString();
        };
        // Typing ends in the cell's own editor, which does not leave the grid, so no box is
        // expected yet.
        ASSERT_TRUE(testsupport::TypeIntoCell(grid, m->index(0, column), by, S("2 € naponta")));
        EXPECT_TRUE(boxes.Texts().isEmpty()) << "the cell's own editor does not leave the grid";
        // The click on Kilép first leaves the grid, which refuses the row; the dialog stays open
        // with one warning box and the cursor back on the refused cell.
        testsupport::UserClick(kilep);
        ASSERT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.Texts().size(), 1) << boxes.Texts().join(" | ").toStdString();
        EXPECT_TRUE(boxes.Texts().front().startsWith(S(g.told))) << boxes.Texts().front().toStdString();
        EXPECT_EQ(boxes.Messages().front().icon, platform::ui::Icon::Warning);
        EXPECT_EQ(grid->currentIndex(), m->index(0, column));
        EXPECT_EQ(m->Value(0, g.field).toString(), S("2 € naponta"));
        boxes.Clear();
        if (otherRowFirst) {
          // Editing the other row after the refusal was told brings no new box; Kilép then stores
          // that row and refuses the close again with the same warning.
          ASSERT_TRUE(testsupport::TypeIntoCell(grid, m->index(1, column), by, "1 naponta"));
          EXPECT_TRUE(boxes.Texts().isEmpty()) << "told once for its edit: " << boxes.Texts().join(" | ").toStdString();
          testsupport::UserClick(kilep);
          EXPECT_EQ(stored(), "|1 naponta");
          EXPECT_TRUE(d.isVisible()) << "closed without the refused edit";
          ASSERT_EQ(boxes.Texts().size(), 1) << boxes.Texts().join(" | ").toStdString();
          EXPECT_TRUE(boxes.Texts().front().startsWith(S(g.told))) << boxes.Texts().front().toStdString();
          boxes.Clear();
        }
        // Mending the refused cell the same way lets Kilép close without any box, with every edit
        // stored.
        ASSERT_TRUE(testsupport::TypeIntoCell(grid, m->index(0, column), by, "2 naponta"));
        EXPECT_EQ(m->Value(0, g.field).toString(), "2 naponta");
        testsupport::UserClick(kilep);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
        EXPECT_EQ(stored(), otherRowFirst ? "2 naponta|1 naponta" : "2 naponta|");
        // If the close failed, the form is closed through QDialog::done so the next run's Open
        // does not delete a visible form.
        if (d.isVisible()) d.QDialog::done(QDialog::Rejected);
      }
}

// A refusal is told once for each edit of its row as its grid is left, in either list: left
// again with no edit in between, the grid tells nothing and the cursor stays where the user put
// it, while "Kilép" tells it again and stays open. Edited again, here with another refused
// character in another field, the row is news, and the second refusal does not wait for the closing.
TEST_F(KgyDialog, ARefusalIsToldOnceForEachEditOfItsRowAsTheGridIsLeft) {
  using testsupport::OpenBy;
  const struct {
    const char* grid;
    const char* table;
    const char* field;
    const char* first;   // the first refusal, in `field`
    const char* second;  // the second one, in the BNO cell of the same row
  } grids[] = {{"KgyGrid", "kgy", "NAPIADAG",
                "A(z) „Ramix” sor módosítása nem lett rögzítve.\rA(z) „Napi adagolás” mezőben álló „€”",
                "A(z) „Ramix” sor módosítása nem lett rögzítve.\rA(z) „BNO” mezőben álló „ñ”"},
               {"KgyGyseGrid", "kgy_gyse", "MENNYISEG",
                "A(z) „Járókeret” sor módosítása nem lett rögzítve.\rA(z) „Havi mennyiség” mezőben álló „€”",
                "A(z) „Járókeret” sor módosítása nem lett rögzítve.\rA(z) „BNO” mezőben álló „ñ”"}};
  for (const auto& g : grids) {
    SCOPED_TRACE(g.grid);
    for (const char* table : {"kgy", "kgy_gyse"}) Exec(Adat(), (std::string("DELETE FROM ") + table).c_str());
    platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S("Ramix")).Insert();
    platform::sql::RowWriter(Adat(), "kgy_gyse").Set("betegID", id_).Set("MEGNEVEZES", S("Járókeret")).Insert();
    testsupport::RealBoxes boxes;
    TKgyDlg& d = Open();
    ASSERT_TRUE(testsupport::ShowActive(&d));
    const ClosedAtEnd close{d};
    auto* grid = testsupport::Child<platform::ui::DataGrid>(d, g.grid);
    // Clicking this radio button takes the focus out of the grid without changing anything stored.
    auto* elsewhere = testsupport::Child<QRadioButton>(d, "Cel0");  // the purpose already chosen
    platform::ui::GridModel* m = grid->Model();
    const auto cellOf = [m](const char* field) {
      return m->index(0, m->ColumnOf(QLatin1String(field)));
    };
    const QModelIndex cell = cellOf(g.field);
    const QModelIndex bno = cellOf("BNO");
    // Reads the first row as its BNO and the case's field joined by a bar, so "|" means both are
    // still empty.
    const auto stored = [&] {
      const QSqlRecord r = Rows(g.table, id_).at(0);
      return (V(r, "BNO") + u'|' + V(r, g.field)).toStdString();
    };
    // One box was shown since the last look, and it starts with `text`.
    const auto toldOnce = [&boxes](const char* text) -> testing::AssertionResult {
      const QStringList texts = boxes.Texts();
      boxes.Clear();
      if (texts.size() == 1 && texts.front().startsWith(S(text))) return testing::AssertionSuccess();
      return testing::AssertionFailure() << "told: " << texts.join(" | ").toStdString();
    };

    // The refused edit is told once, as the grid is left by the click on the radio button.
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, cell, OpenBy::F2, S("2 € naponta")));
    testsupport::UserClick(elsewhere);
    EXPECT_TRUE(toldOnce(g.first));

    // The telling put the focus back into the grid: the cursor goes to another cell by a click,
    // and the grid is left again with nothing edited.
    const QModelIndex other = cellOf("SZAKORVOS");
    // The click on another cell must be processed first; the grid must hold the focus and the
    // cursor sit on that cell before the grid is left again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
    testsupport::ProcessPosted();
    ASSERT_TRUE(grid->hasFocus());
    ASSERT_EQ(grid->currentIndex(), other);
    // Leaving again with no edit in between shows no box and leaves the cursor on the clicked cell
    // instead of moving it back to the refused one.
    testsupport::UserClick(elsewhere);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << "told again without an edit: " << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(grid->currentIndex(), other) << "the cursor moved to column " << grid->currentIndex().column();
    boxes.Clear();
    // Kilép reports the refusal again and stays open; nothing of the row is stored.
    testsupport::UserClick(testsupport::Child<QPushButton>(d, "KilepBtn"));
    EXPECT_TRUE(toldOnce(g.first)) << "the close tells every refusal";
    ASSERT_TRUE(d.isVisible()) << "closed without the refused edit";
    EXPECT_EQ(stored(), "|");

    // A second refused character in the BNO cell of the same row is a new edit, so leaving the
    // grid tells it at once and puts the cursor on the BNO cell.
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, bno, OpenBy::F2, S("I1ñ")));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << "the cell's own editor does not leave the grid";
    testsupport::UserClick(elsewhere);
    EXPECT_TRUE(toldOnce(g.second)) << "the second edit is news";
    EXPECT_EQ(grid->currentIndex(), bno);
    EXPECT_EQ(stored(), "|");

    // Both cells mended, the row is stored as the dialog closes.
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, bno, OpenBy::F2, "I10"));
    // With both cells mended, the close shows no box and stores "I10|2 naponta".
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, cell, OpenBy::F2, "2 naponta"));
    testsupport::UserClick(testsupport::Child<QPushButton>(d, "KilepBtn"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(stored(), "I10|2 naponta");
  }
}

TEST_F(KgyDialog, PrintsTheCertificateOnTwoLandscapePagesWithThePurposeTicked) {
  {
    // The writers are scoped so their work ends before the dialog opens; the other patient's drug
    // must not reach the certificate.
    platform::sql::RowWriter w(Adat(), "kgy");
    w.Set("betegID", id_).Set("GYNEV", S("Ramix 10 mg")).Set("TTT", "210000007").Set("BNO", "I10");
    w.Set("NAPIADAG", S("2x1 reggel")).Insert();
    platform::sql::RowWriter a(Adat(), "kgy_gyse");
    a.Set("betegID", id_).Set("MEGNEVEZES", S("Vércukormérő tesztcsík")).Set("ISOKOD", "043903").Insert();
    platform::sql::RowWriter o(Adat(), "kgy");
    o.Set("betegID", otherId_).Set("GYNEV", S("Másik gyógyszere")).Insert();
  }
  // The expected registration number is read from the practice data, so the check does not depend
  // on its value.
  const QString engszam =
      platform::sql::Scalar(Adat(), QStringLiteral("SELECT ANTSZengszam FROM praxadat LIMIT 1")).toString();
  struct Case {
    const char* name;
    int purpose;
    std::optional<QString> answer;  // the birthplace box; nullopt cancels
    const char* stored;             // SZULHELY afterwards
    bool asked;
  };
  // The cases share one patient row and run in order: a cancel and a blank answer leave SZULHELY
  // null, " Pécs " is stored trimmed as "Pécs", and the last case finds it known and asks nothing,
  // so it depends on the third.
  const Case cases[] = {
      {"cancelled birthplace, entitlement", 0, std::nullopt, nullptr, true},
      {"blank birthplace, budget review", 1, QStringLiteral("   "), nullptr, true},
      {"birthplace given", 0, S(" Pécs "), "Pécs", true},
      {"birthplace known, not asked", 1, std::nullopt, "Pécs", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture and script for each case; the script's destructor fails the case if the
    // expected box was never asked.
    testsupport::ReportCapture printed;
    BirthplaceScript input;
    if (c.asked) input.Answer(c.answer);
    TKgyDlg& d = Open();
    // The purpose is chosen by its button id in the group; printing accepts the dialog.
    testsupport::Child<QButtonGroup>(d, "Cel")->button(c.purpose)->click();
    testsupport::Child<QPushButton>(d, "PrintBtn")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Only the asking cases check the logged box; in the fourth case the empty script fails on any
    // box that opens.
    if (c.asked) { EXPECT_EQ(input.asked, QStringList{S("Hiányzó adat|Születési hely")}); }
    const QVariant stored =
        platform::sql::Scalar(Adat(), QStringLiteral("SELECT SZULHELY FROM beteg WHERE betegID=?"), {id_});
    if (c.stored) {
      EXPECT_EQ(stored.toString(), S(c.stored));
    } else {
      EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
    }

    // One job, printed without showing a print dialog, on two landscape pages; on the first page
    // only the checkbox of the chosen purpose is ticked.
    ASSERT_EQ(printed.Jobs().size(), 1u);
    const auto& r = printed.LastJob().report;
    EXPECT_FALSE(printed.LastJob().job.dialogShown);
    ASSERT_EQ(r.pages.size(), 2u);
    for (const auto& page : r.pages) EXPECT_TRUE(page.landscape);
    ASSERT_NE(r.FindName(0, "CheckBox1"), nullptr);
    EXPECT_EQ(r.FindName(0, "CheckBox1")->checked, c.purpose == 0);
    EXPECT_EQ(r.FindName(0, "CheckBox2")->checked, c.purpose == 1);
    EXPECT_EQ(r.FindName(0, "Nev")->text, S("Közgyógy Kornélia"));
    EXPECT_EQ(r.FindName(0, "Szulnev")->text, S("Születési Kornélia"));
    EXPECT_EQ(r.FindName(0, "Anyjaneve")->text, S("Anya Anna"));
    // The birth field is the birthplace, three spaces and the date as yyyy.MM.dd, for example
    // "Pécs   1950.03.04", or only the date when no birthplace is stored.
    EXPECT_EQ(r.FindName(0, "Szul")->text.trimmed(), QString(c.stored ? S(c.stored) + "   " : QString()) + "1950.03.04");
    EXPECT_EQ(r.FindName(0, "Tartcim")->text, S("7622 Pécs, Tartó utca 1."));
    EXPECT_EQ(r.FindName(0, "Taj")->text, "123 456 788");
    EXPECT_EQ(r.FindName(0, "GyNev")->text, S("Ramix 10 mg"));
    EXPECT_EQ(r.FindName(0, "GyNapiadag")->text, S("2x1 reggel"));
    // Only the current patient's drugs appear on the certificate.
    EXPECT_EQ(r.FindText(S("Másik gyógyszere")), nullptr);
    // The second page carries the aids, the doctor, provider and operator data set in SetUp, and
    // today's date.
    EXPECT_EQ(r.FindName(1, "SeNev")->text, S("Vércukormérő tesztcsík"));
    EXPECT_EQ(r.FindName(1, "SeIso")->text, "043903");
    EXPECT_EQ(r.FindName(1, "Orvosneve")->text, S("Dr. Orvos Olga"));
    EXPECT_EQ(r.FindName(1, "Pecsetszam")->text, "54321");
    EXPECT_EQ(r.FindName(1, "Antszkod")->text, "1234567");
    EXPECT_EQ(r.FindName(1, "Engszam")->text, engszam);
    EXPECT_EQ(r.FindName(1, "Rendelo")->text, S("Pécs, Fő tér 2."));
    EXPECT_EQ(r.FindName(1, "Tel")->text, "+36 72 555 0100");
    EXPECT_EQ(r.FindName(1, "Datum")->text, QDate::currentDate().toString("yyyy.MM.dd"));
  }
}

// Another workstation stores the birthplace while this one asks for it: the stored one stays and
// is the one printed.
TEST_F(KgyDialog, ABirthplaceStoredElsewhereWhileAskedIsKeptAndPrinted) {
  platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S("Ramix 10 mg")).Insert();
  testsupport::ReportCapture printed;
  BirthplaceScript input;
  input.Answer(S("Pécs"));
  // Runs while the box is open: a second connection stores 'Szeged', so the typed "Pécs" must not
  // overwrite it, and the certificate prints the stored value.
  input.whileAsked = [this] {
    QSqlDatabase other = testsupport::Connect("kgy_other", testsupport::kPracticeDb);
    platform::sql::Exec(other, "UPDATE beteg SET SZULHELY='Szeged' WHERE betegID=?", {id_});
  };
  TKgyDlg& d = Open();
  testsupport::Child<QPushButton>(d, "PrintBtn")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(platform::sql::Scalar(Adat(), QStringLiteral("SELECT SZULHELY FROM beteg WHERE betegID=?"), {id_}).toString(),
            "Szeged");
  ASSERT_EQ(printed.Jobs().size(), 1u);
  EXPECT_EQ(printed.LastJob().report.FindName(0, "Szul")->text.trimmed(), "Szeged   1950.03.04");
}

TEST_F(KgyDialog, TheCardListShowsRegisteredPatientsWhoseCardIsValidAfterToday) {
  // All patients are removed so the list holds only the seven added here, each covering one rule.
  Exec(Adat(), "DELETE FROM beteg");
  const QDate today = QDate::currentDate();
  // Only the card valid from tomorrow and the one valid for two years qualify; today, yesterday,
  // an AMB of 'A', a departed patient and no card date are left out.
  AddPatient(S("Bodnár Béla"), "", today.addDays(1), "");
  AddPatient(S("Ádám Anna"), "", today.addYears(2), "");
  AddPatient(S("Mai Mária"), "", today, "");
  AddPatient(S("Tegnapi Tamás"), "", today.addDays(-1), "");
  AddPatient(S("Ambuláns Aladár"), "A", today.addYears(1), "");
  AddPatient(S("Távozott Tódor"), "", today.addYears(1), "", true);
  AddPatient(S("Kártyátlan Károly"), "", QDate(), "");
  // AddPatient stores an empty AMB; this one gets null, which must count the same way.
  Exec(Adat(), "UPDATE beteg SET AMB=NULL WHERE NEV=?", {S("Ádám Anna")});
  TKgysokDlg d;
  d.FormShow();
  const platform::ui::GridModel* rows = testsupport::Child<platform::ui::DataGrid>(d, "DBGrid1")->Model();
  EXPECT_EQ(d.windowTitle(), S("Közgyógyellátott praxisbeli betegek"));
  QStringList names;
  for (int r = 0; r < rows->RowCount(); ++r) names << rows->Value(r, "NEV").toString();
  // Bodnár was added first yet comes second, so the list is not in insertion order.
  EXPECT_EQ(names, QStringList({S("Ádám Anna"), S("Bodnár Béla")}));
  // Row 1 is Bodnár; dates show as yyyy.MM.dd and the card identifier is "K-" plus the first three
  // characters of the name.
  EXPECT_EQ(rows->Value(1, "KGYERV").toString(), today.addDays(1).toString("yyyy.MM.dd"));
  EXPECT_EQ(rows->Value(1, "SZULDATUM").toString(), "1950.03.04");
  EXPECT_EQ(rows->Value(1, "KGYIG").toString(), S("K-Bod"));
  QStringList titles;
  for (const auto& col : rows->Columns()) titles << col.title;
  EXPECT_EQ(titles, QStringList({S("Név"), S("Szül.dátum"), S("Lakcím"), S("Kgy. ig."), S("Kgy.érv.")}));
}

// The drug grid's form column picks from a list, and typing over it replaces its text as over
// any other cell (a picked form or a free text); F2 keeps the text and types after it. F2 keeps it
// for the editor it opens only: typing over the form afterwards, in the same window, replaces it,
// whether F2 was on a text cell of another row or on the form itself.
TEST_F(KgyDialog, TypingOverTheFormPickListReplacesItsText) {
  using testsupport::OpenBy;
  const struct {
    OpenBy by;
    const char* typed;
    const char* stored;
    // When set, F2 is pressed first on this field's cell in f2Row and its editor left by the given
    // key, before the form cell is typed over.
    const char* f2First = nullptr;  // F2 first on this field's cell of `f2Row`, its editor left by `leave`
    int f2Row = 0;
    Qt::Key leave = Qt::Key_Escape;
  } cases[] = {{OpenBy::Typing, "kúp", "kúp"},
               {OpenBy::Typing, "retard", "retard"},
               {OpenBy::F2, " 10", "tabletta 10"},
               {OpenBy::Typing, "kúp", "kúp", "MENNYISEG", 1, Qt::Key_Return},
               {OpenBy::Typing, "retard", "retard", "FORMA", 0, Qt::Key_Escape}};
  // Each case starts with two rows, row 0 with the form 'tabletta' and row 1 with a quantity, so
  // F2 can also be tried on another row's text cell.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(testsupport::OpenByName(c.by)) + " " + c.typed +
                 (c.f2First ? std::string(" after F2 on ") + c.f2First + " of row " + std::to_string(c.f2Row) : ""));
    Exec(Adat(), "DELETE FROM kgy");
    platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S("Ramix")).Set("FORMA", S("tabletta")).Insert();
    platform::sql::RowWriter(Adat(), "kgy").Set("betegID", id_).Set("GYNEV", S("Algopyrin")).Set("MENNYISEG", "1").Insert();
    testsupport::RealBoxes boxes;
    TKgyDlg& d = Open();
    const ClosedAtEnd close{d};
    ASSERT_TRUE(testsupport::ShowActive(&d));
    auto* grid = testsupport::Child<platform::ui::DataGrid>(d, "KgyGrid");
    platform::ui::GridModel* m = grid->Model();
    ASSERT_EQ(m->Value(0, "GYNEV").toString(), S("Ramix"));
    const QModelIndex cell = m->index(0, m->ColumnOf(QStringLiteral("FORMA")));
    // Opens and leaves another editor first, so any F2 state left behind would show up below as
    // text kept instead of replaced.
    if (c.f2First) {
      QWidget* editor = testsupport::PressF2On(grid, m->index(c.f2Row, m->ColumnOf(QLatin1String(c.f2First))));
      ASSERT_NE(editor, nullptr) << "F2 opens the cell";
      QTest::keyClick(editor, c.leave);
      testsupport::ProcessPosted();
    }
    if (c.by == OpenBy::Typing) {
      ASSERT_TRUE(testsupport::TypeIntoCell(grid, cell, c.by, S(c.typed)));
    } else {
      // Into the editor as F2 opens it, without selecting what the cell holds.
      auto* editor = qobject_cast<QComboBox*>(testsupport::PressF2On(grid, cell));
      ASSERT_NE(editor, nullptr) << "F2 opens the pick list";
      // The cursor starts after the current text, so typing " 10" gives "tabletta 10".
      EXPECT_EQ(editor->lineEdit()->cursorPosition(), editor->currentText().size());
      testsupport::TypeText(editor, S(c.typed));
      QTest::keyClick(editor, Qt::Key_Return);
      testsupport::ProcessPosted();
    }
    // The model holds the expected text before closing; Kilép then closes without a box, and the
    // first stored row has the same form.
    EXPECT_EQ(m->Value(0, "FORMA").toString().toStdString(), c.stored);
    testsupport::UserClick(testsupport::Child<QPushButton>(d, "KilepBtn"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    ASSERT_EQ(Rows("kgy", id_).size(), 2u);
    EXPECT_EQ(V(Rows("kgy", id_).front(), "FORMA").toStdString(), c.stored);
  }
}

}  // namespace kgydlg_test
