// The batch run of the permanent-drug tab without its windows: which ticked rows are printed and
// stored, with which entitlement, how many monthly copies with which redeem dates, and what the
// visit keeps of it.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTextEdit>

#include "core/currentpatient.h"
#include "medication/permanent/allgyogyprint.h"
#include "medication/permanent/permanentfixture.h"

namespace allgyogyprint_test {

using permanenttest::Item;

// Snapshot of one copy, taken inside the print hook: the prescription's fields and the memo
// editor's plain text at that moment. The field order matches the brace initializer in SetUp.
struct PrintedCopy {
  QString entitlement;
  QString heading;
  QString supplied;
  QString memo;
  QString kgyText;
  QString journal;
  QString barcode;
};

// One row of the recept table as read back by Stored(), with the fields in the order of its SELECT
// columns.
struct StoredRx {
  QString ttt, jogcim, gyfsJel, naplokotet, bno;
  int menny = 0, sorszam = 0;
  QDate datum;
};

class BatchPrint : public permanenttest::PermanentFixture {
 protected:
  using PermanentFixture::Stored;
  // The visit is fixed at 2026-03-01 with serial 7 and journal number "0301A007". The first test
  // expects every stored row to carry that date, serial 7 and naplokotet "A", and the printed
  // journal to read "00301A007".
  void SetUp() override {
    PermanentFixture::SetUp();
    visit_.date = QDate(2026, 3, 1);
    visit_.serial = 7;
    visit_.naploszam = QStringLiteral("0301A007");
    hooks_.rpmemo = &memo_;
    // Records the copy and reports success. AFailedPrintIsNotStored replaces this with a hook
    // returning false, and then nothing reaches the recept table.
    hooks_.print = [this](gyogyunit::Prescription& rx) {
      printed_.push_back({rx.RxEntitlementCode, rx.RxHeadingText, rx.RxSuppliedText, memo_.toPlainText(),
                          rx.RxKgyText, rx.RxJournalNumber, rx.RxBarcodeProductCode});
      return true;
    };
    // Only "Kenőcs" has a recipe: the hook writes its text into the memo the run reads. Any other
    // name returns false, which is how "Elveszett kenőcs" is skipped with "Nem találom a
    // magisztrális receptet!".
    hooks_.magistral = [this](const QString& name) {
      if (name != QStringLiteral("Kenőcs")) return false;
      memo_.setPlainText(QStringLiteral("Acidum salicylicum"));
      return true;
    };
    // The therapy text starts as "Diéta". The run appends each stored drug with its signature,
    // e.g. "Diéta Tesztol 10 mg 1 x 1 tabletta reggel,".
    hooks_.therapyText = [this] { return therapy_; };
    hooks_.setTherapyText = [this](const QString& t) { therapy_ = t; };
  }

  // The tab's rows as loading leaves them: every row ticked with its usual packages and months.
  void LoadTicked() {
    // Ticks every row and copies MENNY into the print quantity and HANYHAVI into the print months.
    // The number of months asked for therefore drives how many copies a row gets.
    rows_.SetRows(permanent::ReadSelectionList(currentpatient::Get().CurrentPatientId));
    for (int r = 0; r < rows_.RowCount(); ++r) {
      rows_.SetValue(r, "PRINTELNI", 1);
      rows_.SetValue(r, "PRINTMENNY", rows_.Value(r, "MENNY"));
      rows_.SetValue(r, "PRINTHAVI", rows_.Value(r, "HANYHAVI"));
    }
  }
  // Today is passed as the visit date, so redeem dates and recommendation expiry come out the same
  // on every run. With recordOnly true, rows are stored but the print hook is not called.
  allgyogyprint::Outcome Run(bool recordOnly = false) {
    return allgyogyprint::Run(rows_, rx_, recordOnly, visit_, hooks_, QDate(2026, 3, 1));
  }
  // Reads the recept rows, while the base's Stored(id) overload, kept visible by the using line,
  // reads a permanent-list row. Ordering by ID gives the order in which the run inserted them.
  static std::vector<StoredRx> Stored() {
    QSqlQuery q = platform::sql::Exec(
        Adat(),
        QStringLiteral("SELECT ttt, jogcim, gyfs_jel, naplokotet, gy_bno, gyszmenny, rsorszam, rpdatum FROM recept "
                       "WHERE betegID=? ORDER BY ID"),
        {currentpatient::Get().CurrentPatientId});
    std::vector<StoredRx> v;
    while (q.next())
      v.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toDate()});
    return v;
  }

  allgyogyprint::Visit visit_;
  allgyogyprint::Hooks hooks_;
  // The run writes each copy's drug text into this editor, and the print hook reads it back.
  QTextEdit memo_;
  QString therapy_ = QStringLiteral("Diéta");
  std::vector<PrintedCopy> printed_;
  // Stands in for the tab's grid; LoadTicked fills it and Run reads the tick, quantity and months
  // of each row.
  platform::ui::GridModel rows_;
};

TEST_F(BatchPrint, KgyExpiredAndMagistralRowsPrintAndStoreExactlyTheExpectedRows) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Kgy"});  // card not valid: general entitlement
  Add({1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100", "E1190", 1, 1, 1, 1, QDate(2025, 1, 10), 12,
       "12345", QDate(2026, 1, 10)});  // recommendation expired: printed generally after No
  Add({4, "Kenőcs", "maginev", "Ált", "K2100", 1, 1, QVariant(), QVariant(), QVariant(), QVariant(), "", QVariant(),
       "naponta kétszer"});
  Add({4, "Elveszett kenőcs", "maginev", "Ált"});  // its recipe is gone: skipped with a message
  LoadTicked();
  // Answers the expiry question for "Javasol 20 mg". With No, that row is printed and stored with
  // "ALT" rather than its Eü100 entitlement.
  messages_.No();  // "Ennek ellenére kiemelt támogatással írjuk?"

  const allgyogyprint::Outcome outcome = Run();

  // Four rows: three copies stored, and one row skipped because the magistral hook does not find
  // its recipe.
  EXPECT_EQ(outcome.copiesStored, 3);
  EXPECT_EQ(outcome.rowsSkipped, 1);
  const QStringList texts = messages_.Texts();
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[0], "Nem találom a magisztrális receptet!");  // rows go by name: "Elveszett..." first
  EXPECT_EQ(texts[1], "A Javasol 20 mg\rszakorvosi javaslata lejárt.\rEnnek ellenére kiemelt támogatással írjuk?");
  EXPECT_EQ(texts[2], "A betegnek nincs érvényes közgyógy. igazolványa, ezért a\rTesztol 10 mg-t általános "
                      "jogcímmel írom fel.");
  EXPECT_EQ(texts[3], allgyogyprint::kDoneText);

  const std::vector<StoredRx> rx = Stored();
  ASSERT_EQ(rx.size(), 3u);
  EXPECT_EQ(rx[0].ttt, permanenttest::kOnRecommendation);
  EXPECT_EQ(rx[0].jogcim, "ALT");
  EXPECT_EQ(rx[0].bno, "E1190");
  EXPECT_EQ(rx[1].ttt, "maginev");
  EXPECT_EQ(rx[1].gyfsJel, "G");
  EXPECT_EQ(rx[1].menny, 1);
  EXPECT_EQ(rx[2].ttt, permanenttest::kPlain);
  EXPECT_EQ(rx[2].jogcim, "ALT");
  for (const StoredRx& r : rx) {
    EXPECT_EQ(r.datum, QDate(2026, 3, 1));
    EXPECT_EQ(r.naplokotet, "A");
    EXPECT_EQ(r.sorszam, 7);
  }
  // In name order the copies are Javasol, Kenőcs, Tesztol. The magistral copy has no heading, and
  // its memo is the recipe followed by "DS:" and the signature. Tesztol's quantity of 1 gives "No.
  // I (unam)".
  ASSERT_EQ(printed_.size(), 3u);
  EXPECT_EQ(printed_[1].memo, "Acidum salicylicum\nDS: naponta kétszer");
  EXPECT_EQ(printed_[1].heading, "");
  EXPECT_EQ(printed_[2].memo, "Tesztol 10 mg");
  EXPECT_EQ(printed_[2].heading, "Scat. orig. No. I (unam)");
  EXPECT_EQ(printed_[2].journal, "00301A007");
  EXPECT_EQ(printed_[2].barcode, permanenttest::kPlain);
  EXPECT_EQ(therapy_, "Diéta Javasol 20 mg 1 x 1 tabletta reggel, Kenőcs naponta kétszer, Tesztol 10 mg 1 x 1 "
                      "tabletta reggel,");
  EXPECT_TRUE(openvisit::Current().prescriptionWritten);
}

// Both rows ask for three months. Felezo lasts 45 days per package, so it gets two copies 45 days
// apart (03-01, then 04-15), each stating the 45 days. Tesztol gets three copies 30 days apart
// (03-01, 03-31, 04-30) without the "Ellátva" part.
TEST_F(BatchPrint, MonthlyCopiesRedeemDatesAndTheFortyFiveDayRule) {
  Add({1, "Felezo 2 mg", permanenttest::kHalfPack, "Ált", "I10H0", 3, 1, 2, 1});  // 90 doses, 2 a day: 45 days
  Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált", "I10H0", 3, 1, 1, 1});  // 30 days
  LoadTicked();
  Run();
  ASSERT_EQ(printed_.size(), 5u);
  EXPECT_EQ(printed_[0].supplied, "Ellátva: 45 napra     Kiváltható: 2026.03.01 -tól");
  EXPECT_EQ(printed_[1].supplied, "Ellátva: 45 napra     Kiváltható: 2026.04.15 -tól");
  EXPECT_EQ(printed_[2].supplied, "     Kiváltható: 2026.03.01 -tól");
  EXPECT_EQ(printed_[3].supplied, "     Kiváltható: 2026.03.31 -tól");
  EXPECT_EQ(printed_[4].supplied, "     Kiváltható: 2026.04.30 -tól");
  EXPECT_EQ(Stored().size(), 5u);
}

// One ticked row asks for zero months and the other is unticked. No copy is printed and no message
// is shown, not even the closing one. The visit's earlier written flag is left set.
TEST_F(BatchPrint, NothingPrintedKeepsAnEarlierPrescriptionOfTheVisit) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  Add({1, "Nemkgy 5 mg", permanenttest::kNoKgy});
  LoadTicked();
  rows_.SetValue(0, "PRINTHAVI", 0);  // ticked, but no month asked for
  rows_.SetValue(1, "PRINTELNI", 0);
  openvisit::MarkPrescriptionWritten();  // written earlier in the visit
  Run();
  EXPECT_TRUE(printed_.empty());
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(openvisit::Current().prescriptionWritten);
  EXPECT_TRUE(messages_.Texts().isEmpty());
}

// Recording only still stores the row, extends the therapy text and shows the closing message.
TEST_F(BatchPrint, RecordWithoutPrintingStoresAndSaysSo) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  LoadTicked();
  Run(true);
  EXPECT_TRUE(printed_.empty());
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(therapy_, "Diéta Tesztol 10 mg 1 x 1 tabletta reggel,");
  EXPECT_EQ(messages_.Texts(), QStringList{allgyogyprint::kDoneText});
}

// A print that returns false stores nothing and leaves the visit unmarked. The closing message is
// not shown either.
TEST_F(BatchPrint, AFailedPrintIsNotStored) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  LoadTicked();
  hooks_.print = [](gyogyunit::Prescription&) { return false; };
  Run();
  EXPECT_TRUE(Stored().empty());
  EXPECT_FALSE(openvisit::Current().prescriptionWritten);
  EXPECT_TRUE(messages_.Texts().isEmpty());
}

// A database error stops the run; the wait note, which stays on top of everything, goes with it.
TEST_F(BatchPrint, AnErrorThatStopsTheRunTakesTheWaitNoteAway) {
  Add({1, "Tesztol 10 mg", permanenttest::kPlain});
  LoadTicked();
  QStringList waits;
  hooks_.wait = [&waits](const QString& text) { waits << text; };
  // The SQL error leaves Run as an exception. The wait hook has still received the note's text and
  // then an empty text that hides it.
  hooks_.print = [](gyogyunit::Prescription&) -> bool { throw platform::sql::SqlError(QStringLiteral("Lost connection"), 2013, QString()); };
  EXPECT_THROW(Run(), platform::sql::SqlError);
  // Shown, then hidden (an empty text).
  EXPECT_EQ(waits.join(" | ").toStdString(), "Ellenőrzés folyamatban... | ");
}

// The card is valid here, so entitlement and card text are decided per row. The unknown "Valami"
// row after the Eü100 row prints as "ALT" with an empty card text.
TEST_F(BatchPrint, CardHolderGetsKgyFormsAndNoEntitlementCarriesOver) {
  rx_.PatientKgyValid = true;
  // Eü100 with a valid recommendation and a drug free on the card: 012 with the card text.
  Add({1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100", "I10H0", 1, 1, 1, 1, QDate(2026, 1, 10), 12,
       "12345", QDate(2027, 1, 10)});
  // Unknown entitlement after it: general, without the card text.
  const int unknown = Add({1, "Nemkgy 5 mg", permanenttest::kNoKgy, "Valami"});
  // General, but free on the card: the question switches it and the list.
  const int plain = Add({1, "Tesztol 10 mg", permanenttest::kPlain, "Ált"});
  LoadTicked();
  // Yes to switching Tesztol to the card. Its copy is stored as "001", and its permanent-list
  // row's JOGCIM becomes "Kgy", while the unknown row keeps "Valami".
  messages_.Yes();
  Run();
  ASSERT_EQ(printed_.size(), 3u);
  EXPECT_EQ(printed_[0].entitlement, "012");
  EXPECT_EQ(printed_[0].kgyText, "KGY 1  2  3  4  5  6  7  8  9  0  1  2");
  EXPECT_EQ(printed_[1].entitlement, "ALT");
  EXPECT_EQ(printed_[1].kgyText, "");
  EXPECT_EQ(printed_[2].entitlement, "001");
  EXPECT_EQ(Stored()[2].jogcim, "001");
  EXPECT_EQ(Stored(plain).value("JOGCIM").toString(), "Kgy");
  EXPECT_EQ(Stored(unknown).value("JOGCIM").toString(), "Valami");
  EXPECT_EQ(messages_.Texts().first(), "Tesztol 10 mg írható közgyógyra is.\rÁtállítsuk közgyógy.-ra az állandó "
                                       "gyógyszerekben?");
}

TEST_F(BatchPrint, AnExpiredRecommendationFallsBackToTheCardOnlyForAProductItCovers) {
  // Copies the recommended drug's Gyinfo row under a new code with KGY set to 'N'. The result is
  // two products alike except for card coverage.
  Exec(Torzs(), "DELETE FROM Gyinfo WHERE OEP_TTT='219980006'");
  Exec(Torzs(), "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, MDD_ID, KGY, NORM_TIP, OEP_FAB, ADAGMOD, ADAG_MENNY) "
                "SELECT '219980006', 'G', 'Nincskgy 20 mg', MDD_ID, 'N', NORM_TIP, OEP_FAB, ADAGMOD, ADAG_MENNY "
                "FROM Gyinfo WHERE OEP_TTT=?",
       {permanenttest::kOnRecommendation});
  rx_.PatientKgyValid = true;
  const QDate kelt(2025, 1, 10), lejart(2026, 1, 10);
  Add({1, "Javasol 20 mg", permanenttest::kOnRecommendation, "Eü100", "I10H0", 1, 1, 1, 1, kelt, 12, "12345", lejart});
  Add({1, "Nincskgy 20 mg", "219980006", "Eü100", "I10H0", 1, 1, 1, 1, kelt, 12, "12345", lejart});
  LoadTicked();
  // One No for each expired recommendation. The product the card covers falls back to "001", and
  // the other one to "ALT" with no card text.
  messages_.No().No();
  Run();
  ASSERT_EQ(printed_.size(), 2u);
  EXPECT_EQ(printed_[0].entitlement, "001");
  EXPECT_EQ(printed_[1].entitlement, "ALT");
  EXPECT_EQ(printed_[1].kgyText, "");
}

TEST_F(BatchPrint, RawMaterialComesFromItsOwnTableAndAnUnknownProductIsSkipped) {
  // Puts a raw material into Gy_alapanyag with a NICHE_ID. The copy must still carry the OEP code
  // as its barcode and take its name and quantity heading from this table.
  Exec(Torzs(), "DELETE FROM Gy_alapanyag WHERE OEP_TTT='119980001'");
  Exec(Torzs(), "INSERT INTO Gy_alapanyag (OEP_TTT, GYNEV, KISZ, KGY, NORM_TIP, OEP_FAB, NICHE_ID) VALUES "
                "('119980001', 'Acidum boricum', '100 g', 'N', 'NOMIN', 900, 77)");
  Add({1, "Acidum boricum", "119980001", "Ált", "L3090", 1, 2, QVariant(), QVariant()});
  // No table holds this code, so the row is skipped and the error box captioned "Hiba!" asks for
  // it to be deleted and added again.
  Add({1, "Eltűnt 5 mg", "219989999"});
  LoadTicked();
  const allgyogyprint::Outcome outcome = Run();
  EXPECT_EQ(outcome.rowsSkipped, 1);
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].memo, "Acidum boricum");
  EXPECT_EQ(printed_[0].heading, "Scat. orig. No. 2");  // a code below 150000000: digits
  EXPECT_EQ(printed_[0].barcode, "119980001");          // never its NICHE number
  EXPECT_EQ(messages_.Texts().first(), "Eltűnt 5 mg-t\rnem találom az aktuális gyógyszeradatbázisban.\rTörölje az "
                                       "állandó gyógyszerekből, majd vegye fel újra.");
  EXPECT_EQ(messages_.Messages().front().caption, "Hiba!");
}

}  // namespace allgyogyprint_test
