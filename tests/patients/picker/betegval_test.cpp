/*
 * Tests the patient picker dialog and its list model. They cover which patients are listed, where
 * the cursor starts, the search-as-you-type on the sort column, and sort orders checked against
 * the Hungarian collator and a plain stable sort on large generated registers, including loads
 * replaced while their orders are still being made. Further tests cover the hide-ambulant switch
 * saved in Localsets.ini, the mode buttons, the way confirming fills the current patient, and the
 * stored eligibility rule with its log line. PickerTest adds 300 generated patients and five named
 * ones, and counts grid beeps through a replaced GridBeep hook.
 */
#include <gtest/gtest.h>

#include <QCollator>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <functional>
#include <limits>
#include <map>
#include <numeric>

#include "core/currentpatient.h"
#include "core/logger.h"
#include "core/mainwindow/mainmenu.h"
#include "core/services.h"
#include "patients/patientfixture.h"
#include "patients/picker/betegvaldlg.h"
#include "platform/inifile.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"

using namespace patienttest;
using betegvaldlg::BetegvalModel;

namespace {

// Named patients, each kept by id: two Kovács with different case, a Kozma, an ambulant "Ábel"
// with a stored card number, and a departed Kovács.
class PickerTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    AddRegister(Db(), 300);
    kovacs_ = AddPatient(Db(), {QStringLiteral("Kovács Anna"), {1975, 3, 14}, QStringLiteral("123456788")});
    kovacsUpper_ = AddPatient(Db(), {QStringLiteral("KOVÁCS Béla"), {1980, 6, 1}, QStringLiteral("223456787")});
    kozma_ = AddPatient(Db(), {QStringLiteral("Kozma Ödön"), {1962, 12, 24}, QStringLiteral("323456786")});
    Patient amb{QStringLiteral("Ábel Ambrus"), {1990, 1, 2}, QStringLiteral("423456785"), QStringLiteral("A")};
    amb.karton = 77;
    ambulant_ = AddPatient(Db(), amb);
    Patient gone{QStringLiteral("Kovács Távozott"), {1950, 1, 1}, QStringLiteral("523456784")};
    gone.tavozott = true;
    departed_ = AddPatient(Db(), gone);
    // The sort column is remembered from one picker to the next, so it is forgotten here and each
    // test starts from the default order.
    betegvaldlg::ForgetSortColumn();
    beeps_ = 0;
    // The hook captures this, so TearDown unsets it before the fixture is gone.
    platform::ui::GridBeep = [this] { ++beeps_; };
    merkunit::PickerAction = merkunit::paVisit;
  }
  void TearDown() override {
    platform::ui::GridBeep = nullptr;
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  // The dialog as its show event leaves it.
  std::unique_ptr<TBetegvalDlg> Open() {
    auto dlg = std::make_unique<TBetegvalDlg>();
    dlg->FormShow();
    return dlg;
  }
  // The picker's list of patients.
  static const BetegvalModel& List(const TBetegvalDlg& d) { return *testsupport::Child<BetegvalModel>(d, "qBeteg"); }
  // The mode button of an action.
  static QPushButton* Mode(const TBetegvalDlg& d, merkunit::TPickerAction action) {
    return testsupport::Child<QPushButton>(d, TBetegvalDlg::ModeButtonName(action));
  }
  // The list row under the dialog's cursor.
  static const betegvaldlg::BetegRow& Current(const TBetegvalDlg& d) { return List(d).Row(d.CurrentRow()); }
  static void Type(TBetegvalDlg& d, const QString& text) {
    // Each character goes through the grid's key handler, as if typed.
    for (QChar c : text) d.GridKeyPress(c);
  }
  qint64 kovacs_ = 0, kovacsUpper_ = 0, kozma_ = 0, ambulant_ = 0, departed_ = 0;
  int beeps_ = 0;
};

TEST_F(PickerTest, ListsPatientsStillInThePracticeWithAmbulantCardsEmpty) {
  auto d = Open();
  // Only rows with TAVOZOTT=0 are expected in the list.
  const int count = platform::sql::Scalar(Db(), "SELECT COUNT(*) FROM beteg WHERE TAVOZOTT=0").toInt();
  ASSERT_EQ(List(*d).rowCount(), count);
  EXPECT_EQ(List(*d).RowOfPatient(departed_), -1);
  const int amb = List(*d).RowOfPatient(ambulant_);
  ASSERT_GE(amb, 0);
  // The ambulant patient has card number 77 stored, yet the card column shows empty.
  EXPECT_EQ(List(*d).index(amb, betegvaldlg::colKarton).data().toString(), QString());
  // The address column joins the postal code and the address with a blank.
  EXPECT_EQ(List(*d).index(amb, betegvaldlg::colFullcim).data().toString(), QStringLiteral("1011 Budapest, Fő utca 1."));
  // The ambulant row is painted pale green, while a plain row has no background at all.
  EXPECT_EQ(List(*d).index(amb, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(234, 255, 234));
  EXPECT_FALSE(List(*d).index(List(*d).RowOfPatient(kozma_), 0).data(Qt::BackgroundRole).isValid());
  for (int c = 0; c < betegvaldlg::kColumnCount; ++c)
    EXPECT_EQ(List(*d).headerData(c, Qt::Horizontal).toString(),
              QStringList({"Név", "Amb", "Szül.dátum", "Lakcím", "Taj", "Karton"})[c]);
}

// The cursor opens on the current patient's row. A patient who is not listed, or no current
// patient, puts it on row 0.
TEST_F(PickerTest, CursorStartsOnTheCurrentPatientElseTheFirstRow) {
  currentpatient::Set({.CurrentPatientId = int(kozma_)});
  EXPECT_EQ(Current(*Open()).betegId, kozma_);
  currentpatient::Set({.CurrentPatientId = int(departed_)});  // not listed
  EXPECT_EQ(Open()->CurrentRow(), 0);
  currentpatient::Set({});
  EXPECT_EQ(Open()->CurrentRow(), 0);
}

TEST_F(PickerTest, NameSearchIgnoresCaseDropsAMissWithABeepAndBackspaceWorks) {
  auto d = Open();
  EXPECT_EQ(testsupport::Child<QLabel>(d, "KeresesLbl")->text(), QStringLiteral("Keresés név szerint:"));
  // "kov" lands on "Kovács Anna" and is echoed in the search field.
  Type(*d, "kov");
  EXPECT_EQ(Current(*d).nev, QStringLiteral("Kovács Anna"));
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QStringLiteral("kov"));
  // The text becomes "kovács b", which matches "KOVÁCS Béla" with case ignored.
  Type(*d, "ács b");
  EXPECT_EQ(Current(*d).betegId, kovacsUpper_);  // "KOVÁCS Béla"
  // A character that leaves no match beeps and is dropped. The text and the cursor stay where they
  // were.
  Type(*d, "x");
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QStringLiteral("kovács b"));
  EXPECT_EQ(Current(*d).betegId, kovacsUpper_);
  // Back to "ko": the first K... name starting with it.
  for (int i = 0; i < 6; ++i) d->GridKeyPress(u'\b');
  // Six backspaces take the 8-character "kovács b" down to "ko". None of the generated names start
  // with "Ko", so "Kovács Anna" is the first such name.
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QStringLiteral("ko"));
  EXPECT_EQ(Current(*d).betegId, kovacs_);
  d->GridKeyPress(u'\b');
  d->GridKeyPress(u'\b');
  EXPECT_EQ(d->CurrentRow(), 0);  // empty text: first row
  d->GridKeyPress(u'\b');         // on an empty text: appended, matches nothing, dropped
  EXPECT_EQ(beeps_, 2);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QString());
}

TEST_F(PickerTest, SearchByTajAndBirthDateInTheirColumns) {
  auto d = Open();
  // The title click makes the current column the search column, so the cursor is placed in it
  // first.
  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(List(*d).index(0, betegvaldlg::colTaj));
  d->TitleClick(betegvaldlg::colTaj);
  EXPECT_EQ(testsupport::Child<QLabel>(d, "KeresesLbl")->text(), QStringLiteral("Keresés TAJ szerint:"));
  // "3234" is the start of Kozma's TAJ, 323456786. Every generated TAJ starts with "5".
  Type(*d, "3234");
  EXPECT_EQ(Current(*d).betegId, kozma_);

  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(List(*d).index(0, betegvaldlg::colSzuldatum));
  d->TitleClick(betegvaldlg::colSzuldatum);
  EXPECT_EQ(testsupport::Child<QLineEdit>(d, "Keresomezo")->text(), QString());  // a title click empties the search
  EXPECT_EQ(testsupport::Child<QLabel>(d, "KeresesLbl")->text(), QStringLiteral("Keresés szül.dátum szerint:"));
  // Dates are searched as typed in year.month.day form. Among the generated patients born in 1975
  // none has month 03, so only "Kovács Anna" matches.
  Type(*d, "1975.03");
  EXPECT_EQ(Current(*d).betegId, kovacs_);

  testsupport::Child<QTableView>(d, "BetegGrid")->setCurrentIndex(List(*d).index(0, betegvaldlg::colKarton));
  d->TitleClick(betegvaldlg::colKarton);
  // Generated patient i = 12 is listed with card number 1012, and no other card number starts with
  // those digits.
  Type(*d, "1012");
  EXPECT_EQ(Current(*d).karton.toInt(), 1012);
}

// A key press finds the first listed row whose key starts with the typed text, whatever the
// order; a row that only contains the text elsewhere never counts.
// `count` rows, ids from 1, each named at random from the list.
template <size_t N>
std::vector<betegvaldlg::BetegRow> NamedRows(const char* const (&names)[N], int count, quint32 seed) {
  // A fixed seed gives the same names on every run. N is taken from the array's size.
  QRandomGenerator rng(seed);
  std::vector<betegvaldlg::BetegRow> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    rows[i].betegId = i + 1;
    rows[i].nev = QString::fromUtf8(names[rng.bounded(int(N))]);
  }
  return rows;
}

// The rows carry invalid dates (i % 37 == 5), empty TAJ texts (i % 41 == 7), TAJ texts ending in
// "Ab", flags "A", "a" or empty, and card numbers only on rows with an empty flag.
TEST(PickerSearch, FirstRowStartingWithTheTextInEveryOrder) {
  const char* names[] = {"Ábel Béla", "Bartos Ede", "bartos ede", "Csizmár Éva", "Czene Ottó", "Cseh Ödön",
                         "Őri Zsolt", "Ori Zoltán", "Szabó Anna", "Szűcs Ágnes", "Zsigmond Ede", "Kovács Anna",
                         "KOVÁCS Béla", "Kiss Ede", "", "Nagy Béla", "Balogh Ede"};
  std::vector<betegvaldlg::BetegRow> rows = NamedRows(names, 400, 7);
  QRandomGenerator rng(8);
  for (int i = 0; i < 400; ++i) {
    betegvaldlg::BetegRow& r = rows[i];
    if (i % 37 != 5) r.szuldatum = QDate(1930, 1, 1).addDays(rng.bounded(30000));
    r.taj = i % 41 == 7 ? QString() : QString::number(rng.bounded(100000, 999999));
    if (i % 9 == 2) r.taj += QStringLiteral("Ab");
    r.amb = i % 7 == 3 ? QStringLiteral("A") : i % 11 == 4 ? QStringLiteral("a") : QString();
    if (!r.Ambulant() && r.amb.isEmpty()) r.karton = rng.bounded(1, 3000);
  }
  BetegvalModel m;
  m.SetRows(rows);
  for (int column : {int(betegvaldlg::colNev), int(betegvaldlg::colAmb), int(betegvaldlg::colSzuldatum),
                     int(betegvaldlg::colTaj), int(betegvaldlg::colKarton)}) {
    // Each search column is tried under three other sort orders and under its own, since Locate
    // must find the first row in display order whichever column sorts.
    for (int sorted : {int(betegvaldlg::colNev), int(betegvaldlg::colTaj), int(betegvaldlg::colKarton), column}) {
      m.SortBy(sorted);
      QStringList needles = {"", "b", "ba", "Bartos", "cs", "c", "ö", "ő", "o", "kov", "ede", "a", "1", "10", "2",
                             "19", "1975.0", "ab", "9", "99999", "x", " "};
      for (int r = 0; r < m.rowCount(); r += 13) {
        const QString key = m.KeyText(column, r);
        for (int len = 1; len <= key.size(); len += 2) needles << key.left(len).toUpper();
      }
      for (const QString& needle : needles) {
        int expected = -1;
        for (int r = 0; r < m.rowCount() && expected < 0; ++r)
          if (m.KeyText(column, r).startsWith(needle.toLower())) expected = r;
        EXPECT_EQ(m.Locate(column, needle), expected)
            << "column " << column << " sorted by " << sorted << " text '" << needle.toStdString() << "'";
      }
    }
  }
  // Sorted by name: "b" finds "Bartos Ede", never "Ábel Béla" above it; a text found only inside
  // names is a miss.
  m.SortBy(betegvaldlg::colNev);
  betegvaldlg::IncrementalSearch search;
  // "Ábel Béla" contains a "b" but does not start with one, so the hit must be a name that begins
  // with B.
  const auto hit = search.Key(m, betegvaldlg::colNev, u'b');
  ASSERT_GE(hit.row, 0);
  EXPECT_TRUE(m.Row(hit.row).nev.startsWith(u'B', Qt::CaseInsensitive)) << m.Row(hit.row).nev.toStdString();
  search.Clear();
  // No name starts with "e", "d" or "e" after a dropped miss. Each key beeps, finds no row and is
  // dropped, so the text ends empty.
  for (QChar c : QStringLiteral("ede")) {
    const auto r = search.Key(m, betegvaldlg::colNev, c);
    EXPECT_TRUE(r.beep);
    EXPECT_EQ(r.row, -1);
  }
  EXPECT_EQ(search.Text(), QString());
}

// The name order is the Hungarian collator's with case ignored (digraphs, double digraphs,
// accents, blanks and hyphens), names it holds equal kept in load order; Amb sorts by its flag
// first and then by the same order.
TEST(PickerSort, NamesInTheOrderOfTheHungarianCollator) {
  const char* names[] = {"Cukor Anna", "Csizmár Éva", "Czene Ottó", "Cseh Ödön", "Ccsé Béla", "Öcsi Pál",
                         "Őri Zsolt", "Ori Zoltán", "Óvári Ede", "Orbán Éva", "Szabó Anna", "Sz. Nagy Ilona",
                         "Szűcs Ágnes", "Sütő Zsófia", "Zsigmond Ede", "Zoltai Ida", "Lyka Tamás", "Lukács Gyula",
                         "Nyíri Ágota", "Nagy-Tóth Ilona", "Nagy Tóth Ilona", "NAGY ANNA", "nagy anna",
                         "Nagy Anna", "Gyenes Béla", "Gulyás Ida", "Tyukodi Ede", "Tóth Ede", "Dzsida Jenő",
                         "Dzurják Ede", "Dávid Eszter", "Hosszú Ilona", "Hoszú Ilona", "Kiss-Szabó Ede",
                         "Kis Szabó Ede", "", "Ábel Béla", "Abody Anna", "Ürge Zsófia", "Uram Ede", "Éliás Anna",
                         "Ernő Ede", "O'Neill Mary", "Müller Jürgen", "Łukasz Nowak", "Ångström Åsa"};
  // 300 rows drawn from the names with seed 11. Every fifth row, starting at i = 2, is flagged
  // ambulant.
  std::vector<betegvaldlg::BetegRow> rows = NamedRows(names, 300, 11);
  for (int i = 0; i < 300; ++i) rows[i].amb = i % 5 == 2 ? QStringLiteral("A") : QString();
  QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  BetegvalModel m;
  m.SetRows(rows);
  for (int column : {int(betegvaldlg::colNev), int(betegvaldlg::colAmb)}) {
    m.SortBy(column);
    for (int r = 1; r < m.rowCount(); ++r) {
      const auto& a = m.Row(r - 1);
      const auto& b = m.Row(r);
      // Rows with different flags are compared by flag alone, and the empty flag comes before "A".
      if (column == betegvaldlg::colAmb && a.amb != b.amb) {
        EXPECT_LT(a.amb, b.amb) << r;
        continue;
      }
      const int c = collator.compare(a.nev, b.nev);
      // Names the collator holds equal must keep ascending ids. Ids follow the load order, so this
      // checks stability.
      EXPECT_TRUE(c < 0 || (c == 0 && a.betegId < b.betegId))
          << "column " << column << ": " << a.nev.toStdString() << " before " << b.nev.toStdString();
    }
  }
}

// A register large enough to be split among the workers that make the orders: names with many
// ties and Hungarian digraphs, TAJ texts that share long beginnings or end early (one with a
// zero code unit, some with capitals), flags in both cases, missing and far-off dates and card
// numbers with ties.
std::vector<betegvaldlg::BetegRow> LargeRegister(int count, quint32 seed) {
  const char* family[] = {"Nagy", "nagy", "Kovács", "KOVÁCS", "Csizmár", "Czene", "Cseh", "Ccsé", "Őri", "Ori",
                          "Óvári", "Szabó", "Sz. Nagy", "Szűcs", "Zsigmond", "Lyka", "Nyíri", "Nagy-Tóth",
                          "Dzsida", "Hosszú", "Hoszú", "", "Ábel", "Ürge", "O'Neill", "Łukasz", "Ångström"};
  const char* given[] = {"Anna", "Béla", "Éva", "Ödön", "Ede", "Zsófia", "Gyula", "Ilona", "Tamás", "Ágota", ""};
  QRandomGenerator rng(seed);
  std::vector<betegvaldlg::BetegRow> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    betegvaldlg::BetegRow& r = rows[i];
    r.betegId = i + 1;
    r.nev = QString::fromUtf8(family[rng.bounded(int(std::size(family)))]) + u' ' +
            QString::fromUtf8(given[rng.bounded(int(std::size(given)))]);
    // Zero to nine digits drawn only from 0, 1 and 2. That gives long shared beginnings, and empty
    // TAJ texts when no digits are drawn.
    const int digits = rng.bounded(10);
    for (int d = 0; d < digits; ++d) r.taj += QChar(u'0' + rng.bounded(3));
    if (i % 97 == 5) r.taj += QStringLiteral("Ab");
    // A zero code unit inside the TAJ text.
    if (i % 389 == 7) r.taj += QChar(0);
    // Dates lie within 200 days of 1990-01-01, and are missing when i % 13 == 4.
    if (i % 13 != 4) r.szuldatum = QDate(1990, 1, 1).addDays(rng.bounded(400) - 200);
    // One five-digit year and one negative year, to stretch the date key.
    if (i == count / 2) r.szuldatum = QDate(12000, 5, 1);
    if (i == count / 3) r.szuldatum = QDate(-44, 3, 15);
    r.amb = i % 7 == 3 ? QStringLiteral("A") : i % 11 == 4 ? QStringLiteral("a") : QString();
    // Card numbers run from 1 to 4999 with many ties, and are missing when i % 5 == 1.
    if (i % 5 != 1) r.karton = rng.bounded(1, 5000);
  }
  return rows;
}

// Every column's order is what a plain stable sort of the load order by the column's key gives,
// whether it is asked for at once after the load or later; a load replaced before its orders are
// made leaves nothing of itself behind.
TEST(PickerSort, EveryColumnAsAPlainStableSortOfALargeRegister) {
  const std::vector<betegvaldlg::BetegRow> rows = LargeRegister(30000, 21);
  QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  auto byName = [&](const betegvaldlg::BetegRow& a, const betegvaldlg::BetegRow& b) {
    return collator.compare(a.nev, b.nev) < 0;
  };
  // Missing dates and card numbers take the smallest key, so they sort first.
  auto dateKey = [](const QDate& d) { return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(); };
  auto kartonKey = [](const QVariant& k) { return k.isNull() ? std::numeric_limits<qint64>::min() : k.toLongLong(); };
  using Less = std::function<bool(const betegvaldlg::BetegRow&, const betegvaldlg::BetegRow&)>;
  const std::pair<int, Less> columns[] = {
      {betegvaldlg::colNev, byName},
      {betegvaldlg::colAmb,
       [&](const auto& a, const auto& b) {
         // Flags are compared upper-cased, so "a" and "A" fall together and the name decides
         // within them.
         const QString fa = a.amb.toUpper(), fb = b.amb.toUpper();
         return fa != fb ? fa < fb : byName(a, b);
       }},
      {betegvaldlg::colSzuldatum, [&](const auto& a, const auto& b) { return dateKey(a.szuldatum) < dateKey(b.szuldatum); }},
      {betegvaldlg::colTaj, [](const auto& a, const auto& b) { return a.taj < b.taj; }},
      {betegvaldlg::colKarton, [&](const auto& a, const auto& b) { return kartonKey(a.karton) < kartonKey(b.karton); }},
  };
  std::map<int, std::vector<int>> expected;
  for (const auto& [column, less] : columns) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort of the indices 0..n−1 keeps load order among ties, which gives the order the
    // model must match.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(rows[a], rows[b]); });
    expected[column] = order;
  }
  // An ASSERT inside the lambda ends only this check, not the whole test.
  auto check = [&](BetegvalModel& m, int column) {
    m.SortBy(column);
    ASSERT_EQ(m.rowCount(), int(rows.size()));
    for (int r = 0; r < m.rowCount(); ++r)
      ASSERT_EQ(m.Row(r).betegId, rows[expected[column][r]].betegId) << "column " << column << " row " << r;
  };
  for (const auto& [column, less] : columns) {
    SCOPED_TRACE(column);
    BetegvalModel m;
    // 20000 rows are loaded and at once replaced by the register under test.
    m.SetRows(LargeRegister(20000, 5));  // still being ordered when the next load comes
    m.SetRows(rows);
    check(m, column);  // at once, made here or waited for
    for (const auto& [other, unused] : columns) check(m, other);  // mostly made by the workers meanwhile
  }
}

// The key press finds the first listed row whose key starts with the text on the large register
// too: names, TAJ texts with capitals or a zero unit, and dates of five-digit or negative years.
TEST(PickerSearch, FirstRowStartingWithTheTextOnALargeRegister) {
  BetegvalModel m;
  m.SetRows(LargeRegister(30000, 22));
  for (int column : {int(betegvaldlg::colNev), int(betegvaldlg::colAmb), int(betegvaldlg::colSzuldatum),
                     int(betegvaldlg::colTaj), int(betegvaldlg::colKarton)}) {
    m.SortBy(column);
    // The keys are read once in display order, so the scan below mirrors what Locate must find.
    std::vector<QString> keys(static_cast<size_t>(m.rowCount()));
    for (int r = 0; r < m.rowCount(); ++r) keys[r] = m.KeyText(column, r);
    // "12000" and "-" aim at the odd years, "0ab" at TAJ texts with capitals, and the zero code
    // unit at the TAJ text that holds one.
    QStringList needles = {"cs", "cz", "sz. n", "nagy-", "ő", "o'", "1", "12000", "-", "0ab", "2",
                           QString(QChar(0)), "x"};
    for (int r = 0; r < m.rowCount(); r += 2503)
      for (int len = 1; len <= keys[r].size(); len += 3) needles << keys[r].left(len).toUpper();
    for (const QString& needle : needles) {
      const QString lower = needle.toLower();
      const auto hit = std::find_if(keys.begin(), keys.end(), [&](const QString& k) { return k.startsWith(lower); });
      EXPECT_EQ(m.Locate(column, needle), hit == keys.end() ? -1 : int(hit - keys.begin()))
          << "column " << column << " text '" << needle.toStdString() << "'";
    }
  }
}

TEST_F(PickerTest, SortingByEachKeyAndTheAddressColumnChangesNothing) {
  auto d = Open();
  const BetegvalModel& m = List(*d);
  // True when no row sorts before the row above it under less. Ties are allowed.
  auto sortedBy = [&](auto less) {
    for (int r = 1; r < m.rowCount(); ++r)
      if (less(m.Row(r), m.Row(r - 1))) return false;
    return true;
  };
  // Sorting by the flag puts unflagged rows first and ambulant rows last.
  d->TitleClick(betegvaldlg::colAmb);
  EXPECT_TRUE(m.Row(0).amb != "A");
  EXPECT_TRUE(m.Row(m.rowCount() - 1).Ambulant());
  // Within each flag, by name; "Ábel" sorts among the A names, before "Balogh".
  const int firstAmb = [&] { for (int r = 0; r < m.rowCount(); ++r) if (m.Row(r).Ambulant()) return r; return -1; }();
  EXPECT_EQ(m.Row(firstAmb).betegId, ambulant_);
  // The header of the sort column is painted cyan, and the other headers have no background.
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
  EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());

  d->TitleClick(betegvaldlg::colSzuldatum);
  EXPECT_TRUE(sortedBy([](const auto& a, const auto& b) { return a.szuldatum < b.szuldatum; }));
  d->TitleClick(betegvaldlg::colTaj);
  EXPECT_TRUE(sortedBy([](const auto& a, const auto& b) { return a.taj < b.taj; }));
  d->TitleClick(betegvaldlg::colKarton);
  EXPECT_TRUE(m.Row(0).karton.isNull());  // ambulant rows (no card) first
  // Rows without a card number are skipped by this check. The nulls at the top are checked above.
  EXPECT_TRUE(sortedBy([](const auto& a, const auto& b) {
    return !a.karton.isNull() && !b.karton.isNull() && a.karton.toInt() < b.karton.toInt();
  }));
  const int before = m.Row(0).betegId;
  // The address column does not sort: rows and painted header stay the same, but the click is
  // still recorded as the last sort column.
  d->TitleClick(betegvaldlg::colFullcim);
  EXPECT_EQ(m.Row(0).betegId, before);
  EXPECT_EQ(m.SortColumn(), betegvaldlg::colKarton);  // still painted
  EXPECT_EQ(betegvaldlg::LastSortColumn(), betegvaldlg::colFullcim);

  d->TitleClick(betegvaldlg::colNev);
  // The Hungarian collator puts "Á" among the A names. No generated family name starts with A, so
  // "Balogh Anna" comes next.
  EXPECT_EQ(m.Row(0).betegId, ambulant_);  // "Ábel Ambrus"
  EXPECT_EQ(m.Row(1).nev, QStringLiteral("Balogh Anna"));
}

TEST_F(PickerTest, NextPickerOpensSortedAsTheLastOne) {
  {
    // The first picker is sorted by TAJ and destroyed at the end of this scope.
    auto d = Open();
    d->TitleClick(betegvaldlg::colTaj);
  }
  auto d = Open();
  EXPECT_EQ(List(*d).SortColumn(), betegvaldlg::colTaj);
  EXPECT_EQ(testsupport::Child<QLabel>(d, "KeresesLbl")->text(), QStringLiteral("Keresés TAJ szerint:"));
  // The reopened picker also puts the cursor in the remembered column.
  EXPECT_EQ(testsupport::Child<QTableView>(d, "BetegGrid")->currentIndex().column(), betegvaldlg::colTaj);
}

TEST_F(PickerTest, HideAmbulantIsKeptInLocalsetsAcrossRuns) {
  // An existing Localsets.ini with an [Other] section, so the switch can be written there.
  programDir_->Write("Localsets.ini", "[Other]\r\nskin=Windows\r\n");
  {
    auto d = Open();
    EXPECT_FALSE(testsupport::Child<QCheckBox>(d, "AmbRejtBox")->isChecked());
    testsupport::Child<QCheckBox>(d, "AmbRejtBox")->click();  // the click handler rebuilds the list
    EXPECT_EQ(List(*d).RowOfPatient(ambulant_), -1);
    EXPECT_GE(List(*d).RowOfPatient(kozma_), 0);
    // Rebuilding the list puts the cursor back on row 0.
    EXPECT_EQ(d->CurrentRow(), 0);
  }
  // Read after the dialog is gone: the switch was written as amb_rejt=true.
  EXPECT_TRUE(platform::IniFile(programDir_->File("Localsets.ini")).ReadBool("Other", "amb_rejt", false));
  {
    auto d = Open();  // a later run
    EXPECT_TRUE(testsupport::Child<QCheckBox>(d, "AmbRejtBox")->isChecked());
    EXPECT_EQ(List(*d).RowOfPatient(ambulant_), -1);
    for (int r = 0; r < List(*d).rowCount(); ++r) ASSERT_FALSE(List(*d).Row(r).Ambulant());
    testsupport::Child<QCheckBox>(d, "AmbRejtBox")->click();
    EXPECT_GE(List(*d).RowOfPatient(ambulant_), 0);
  }
  EXPECT_FALSE(platform::IniFile(programDir_->File("Localsets.ini")).ReadBool("Other", "amb_rejt", true));
}

TEST_F(PickerTest, WithoutLocalsetsTheSwitchWorksButIsNotSaved) {
  auto d = Open();
  testsupport::Child<QCheckBox>(d, "AmbRejtBox")->click();
  EXPECT_EQ(List(*d).RowOfPatient(ambulant_), -1);
  // Without a Localsets.ini the switch still filters the list, but no file is created.
  EXPECT_FALSE(QFile::exists(programDir_->File("Localsets.ini")));
}

TEST_F(PickerTest, EachModeButtonSetsTheActionAndIsPaintedYellow) {
  // Each action gets a handler, so every mode button is enabled. Without one, a button is
  // disabled, as the next test shows.
  for (auto a : {merkunit::paVisit, merkunit::paHomeVisit, merkunit::paPreviousVisits, merkunit::paMasterData,
                 merkunit::paAnamnesis, merkunit::paMasterCards, merkunit::paFindings, merkunit::paVaccinations,
                 merkunit::paPermanentDrugs, merkunit::paPrescribedDrugs, merkunit::paCounselling})
    services::Register(mainmenu::ActionHandlerName(a, false), [] {});
  auto d = Open();
  EXPECT_TRUE(TBetegvalDlg::IsHighlighted(Mode(*d, merkunit::paVisit)));
  const std::pair<merkunit::TPickerAction, const char*> buttons[] = {
      {merkunit::paVisit, "Rendelés"},         {merkunit::paHomeVisit, "Lakáson"},
      {merkunit::paCounselling, "Tanácsadás"}, {merkunit::paPreviousVisits, "Előzőek"},
      {merkunit::paMasterData, "Törzsadat"},   {merkunit::paAnamnesis, "Anamnézis"},
      {merkunit::paMasterCards, "Törzskarton"}, {merkunit::paFindings, "Leletek"},
      {merkunit::paVaccinations, "Oltások"},   {merkunit::paPermanentDrugs, "Áll.gyógy"},
      {merkunit::paPrescribedDrugs, "Írt gyógy."}};
  // The first gap between two buttons sets the step, and every later gap must match it within one
  // pixel.
  int lastY = -1, step = -1;
  for (auto [action, caption] : buttons) {
    SCOPED_TRACE(caption);
    QPushButton* b = Mode(*d, action);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(b->isEnabled());
    // Stacked at even steps (48 pixels at the design size, then scaled with the form).
    if (lastY >= 0 && step < 0) step = b->y() - lastY;
    if (lastY >= 0) { EXPECT_NEAR(b->y() - lastY, step, 1); }
    lastY = b->y();
    b->click();
    EXPECT_EQ(merkunit::PickerAction, action);
    // After each click, only the clicked button is highlighted.
    for (auto [other, c] : buttons) EXPECT_EQ(TBetegvalDlg::IsHighlighted(Mode(*d, other)), other == action);
    EXPECT_TRUE(d->isVisible() || d->result() == 0);  // the picker stays open
  }
  EXPECT_EQ(Mode(*d, merkunit::paHomeVisit)->toolTip(), QStringLiteral("Ellátás a beteg lakásán"));
}

TEST_F(PickerTest, UnbuiltActionsAndCounsellingInThePaediatricPracticeCannotBeChosen) {
  // Only the visit action has a handler, and the edition "GY" hides the counselling button.
  services::Register(servicekeys::action::kVisit, [] {});
  merkunit::EditionCode = QStringLiteral("GY");
  auto d = Open();
  EXPECT_TRUE(Mode(*d, merkunit::paCounselling)->isHidden());
  EXPECT_TRUE(Mode(*d, merkunit::paVisit)->isEnabled());
  EXPECT_FALSE(Mode(*d, merkunit::paAnamnesis)->isEnabled());
  // Without counselling the next button takes its place.
  EXPECT_NEAR(Mode(*d, merkunit::paPreviousVisits)->y() - Mode(*d, merkunit::paHomeVisit)->y(),
              Mode(*d, merkunit::paHomeVisit)->y() - Mode(*d, merkunit::paVisit)->y(), 1);
}

TEST_F(PickerTest, PlainPickHidesTheModeButtonsAndTheCalendar) {
  merkunit::PickerAction = merkunit::paPickOnly;
  auto d = Open();
  EXPECT_TRUE(testsupport::Child<QWidget>(d, "ModePanel")->isHidden());
  EXPECT_TRUE(testsupport::Child<QPushButton>(d, "NaptarBtn")->isHidden());
}

TEST_F(PickerTest, ConfirmingFillsTheCurrentPatientValues) {
  // The TAJ and the address are stored with blanks around them, and confirming stores them
  // trimmed.
  Patient p{QStringLiteral("Zsigmond Örs"), {2001, 2, 3}, QStringLiteral(" 623456783 "), QStringLiteral("A")};
  p.irszam = QStringLiteral("7622");
  p.cim = QStringLiteral(" Pécs, Rákóczi út 5. ");
  p.nem = QStringLiteral("1");
  p.ojoteres = QStringLiteral("Z");
  p.ojotedat = QDate(2020, 1, 1);
  const qint64 id = AddPatient(Db(), p);
  // Only the id (where the cursor starts) and an eligibility: confirming fills the rest.
  currentpatient::Set({.CurrentPatientId = int(id), .CurrentPatientEligibility = QStringLiteral("kept")});
  merkunit::PickerAction = merkunit::paPickOnly;
  auto d = Open();
  // The check-date label follows the cursor row: the stored 2020-01-01 is shown in year.month.day
  // form.
  EXPECT_EQ(testsupport::Child<QLabel>(d, "OjoteDatLbl")->text(), QStringLiteral("2020.01.01"));
  // A patient never checked (no date stored) shows no date.
  d->SetCurrentRow(List(*d).RowOfPatient(List(*d).Row(0).betegId == id ? List(*d).Row(1).betegId : List(*d).Row(0).betegId));
  EXPECT_EQ(testsupport::Child<QLabel>(d, "OjoteDatLbl")->text(), QString());
  d->SetCurrentRow(List(*d).RowOfPatient(id));
  d->OKBtnClick();
  EXPECT_TRUE(d->Confirmed());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, id);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, QStringLiteral("Zsigmond Örs"));
  EXPECT_EQ(currentpatient::Get().BirthDateText(), QStringLiteral("2001.02.03"));
  EXPECT_EQ(currentpatient::Get().CurrentPatientTaj, QStringLiteral("623456783"));
  // The postal code and the trimmed address are joined with a blank.
  EXPECT_EQ(currentpatient::Get().CurrentPatientAddress, QStringLiteral("7622 Pécs, Rákóczi út 5."));
  EXPECT_EQ(currentpatient::Get().CurrentPatientSex, 1);
  EXPECT_TRUE(currentpatient::Get().CurrentPatientAmbulant);
  // A plain pick never looks at the eligibility.
  EXPECT_EQ(currentpatient::Get().CurrentPatientEligibility, QStringLiteral("kept"));
}

TEST_F(PickerTest, ConfirmingAnEmptyListDoesNothingAndSaysNothing) {
  programDir_->Write("Localsets.ini", "[Other]\r\n");
  // Every listed patient is made ambulant, so hiding ambulant patients empties the list.
  platform::sql::Exec(Db(), "UPDATE beteg SET AMB='A' WHERE TAVOZOTT=0");
  testsupport::MessageScript script;
  currentpatient::Set({});
  auto d = Open();
  ASSERT_GT(List(*d).rowCount(), 0);
  testsupport::Child<QCheckBox>(d, "AmbRejtBox")->click();  // every remaining patient is ambulant
  ASSERT_EQ(List(*d).rowCount(), 0);
  // OK on an empty list confirms nothing, sets no current patient and shows no message.
  d->OKBtnClick();
  EXPECT_FALSE(d->Confirmed());
  EXPECT_EQ(d->result(), 0);
  EXPECT_EQ(currentpatient::Get().CurrentPatientId, 0);
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(PickerTest, AnEmptyRegisterIsReportedAndThePickerCloses) {
  platform::sql::Exec(Db(), "DELETE FROM beteg");
  testsupport::MessageScript script;
  auto d = Open();
  // The empty register is reported on the first paint, and the picker closes as rejected.
  d->FormFirstPaint();
  EXPECT_TRUE(script.Shown(QStringLiteral("Még nincs beteg az adatbázisban!")));
  EXPECT_EQ(script.Last().caption, QStringLiteral("Figyelem!"));
  EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(PickerTest, ShowBetegvalDlgReturnsWhetherARowWasConfirmed) {
  currentpatient::Set({.CurrentPatientId = int(kozma_)});
  // ShowBetegvalDlg runs the picker modally through the global BetegvalDlg and clears that global
  // when it returns. It returns true when a row was confirmed.
  QTimer::singleShot(0, [] { BetegvalDlg->OKBtnClick(); });
  EXPECT_TRUE(ShowBetegvalDlg(merkunit::paPickOnly));
  EXPECT_EQ(BetegvalDlg, nullptr);
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, QStringLiteral("Kozma Ödön"));

  // Only the cursor's starting patient changes; the rest of the current patient's values are kept.
  currentpatient::Patient cursorOnKovacs = currentpatient::Get();
  cursorOnKovacs.CurrentPatientId = int(kovacs_);
  currentpatient::Set(cursorOnKovacs);
  QTimer::singleShot(0, [] {
    BetegvalDlg->ModeButtonClick(merkunit::paFindings);
    BetegvalDlg->reject();
  });
  EXPECT_FALSE(ShowBetegvalDlg(merkunit::paVisit));
  // Cancel keeps the patient; the mode button has already changed the action.
  EXPECT_EQ(currentpatient::Get().CurrentPatientName, QStringLiteral("Kozma Ödön"));
  EXPECT_EQ(merkunit::PickerAction, merkunit::paFindings);
}

// The eligibility rule: both sides of the age of 14, the visit place and the result code.
class EligibilityTest : public DatabaseFixture {};

// A fixed today of 2024-05-10, where fourteen is 2010-05-10. As the table shows, a patient who is
// 14 or older holds a "Z" or "I" result only on the day of the check. A younger child also holds
// it on a later day if the check day had a surgery visit ("1"), and not with result "N".
TEST_F(EligibilityTest, StoredResultHoldsTodayOnlyAsTheRuleSays) {
  const QDate today(2024, 5, 10);
  const QDate fourteen = today.addMonths(-168);  // 14 today: an adult for the rule
  struct Case {
    const char* what;
    QDate birth;
    QString result;
    QDate checked;
    const char* visitPlace;  // visit on the check day; nullptr: none
    bool valid;
  } cases[] = {
      {"adult checked today", {1970, 1, 1}, "Z", today, nullptr, true},
      {"adult checked today, I", {1970, 1, 1}, "I", today, nullptr, true},
      {"adult checked yesterday", {1970, 1, 1}, "Z", today.addDays(-1), "1", false},
      {"adult, other result", {1970, 1, 1}, "N", today, nullptr, false},
      {"exactly 14 today, checked today", fourteen, "Z", today, nullptr, true},
      {"exactly 14 today, surgery visit earlier", fourteen, "Z", today.addDays(-3), "1", false},
      {"child, surgery visit on the check day", fourteen.addDays(1), "Z", today.addDays(-3), "1", true},
      {"child, home visit on the check day", fourteen.addDays(1), "Z", today.addDays(-3), "2", false},
      {"child, no visit that day", {2015, 1, 1}, "Z", today.addDays(-3), nullptr, false},
      {"child, surgery visit, result N", {2015, 1, 1}, "N", today.addDays(-3), "1", false},
      {"child never checked", {2015, 1, 1}, "", QDate(), nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Patient p{QStringLiteral("Teszt Elek"), c.birth, QStringLiteral("111111110")};
    p.ojoteres = c.result;
    p.ojotedat = c.checked;
    const qint64 id = AddPatient(Db(), p);
    // The visit falls on the check day. Cases without a place get no visit at all.
    if (c.visitPlace)
      platform::sql::Exec(Db(), "INSERT INTO rendel (betegid, rdatum, ell_hely) VALUES (?, ?, ?)",
                          {id, c.checked, QString::fromLatin1(c.visitPlace)});
    // For a valid case the result and the check date come back as stored.
    const auto got = betegvaldlg::StoredEligibilityForToday(Db(), int(id), today);
    EXPECT_EQ(got.has_value(), c.valid);
    if (got) {
      EXPECT_EQ(got->result, c.result);
      EXPECT_EQ(got->checked, c.checked);
    }
  }
}

TEST_F(EligibilityTest, PickerTakesTheStillValidResultAndLogsWithoutTheTaj) {
  // The log goes into the temporary program folder, so it can be read back.
  ulogger::OpenLog(programDir_->File("LOG-teszt-halvenor.log"));
  const QDate today = QDate::currentDate();
  Patient child{QStringLiteral("Kis Gyerek"), today.addYears(-5), QStringLiteral("777777777")};
  child.ojoteres = QStringLiteral("Z");
  child.ojotedat = today.addDays(-2);
  const qint64 id = AddPatient(Db(), child);
  // A surgery visit on the check day two days ago keeps the 5-year-old's "Z" valid today.
  platform::sql::Exec(Db(), "INSERT INTO rendel (betegid, rdatum, ell_hely) VALUES (?, ?, '1')", {id, child.ojotedat});
  currentpatient::Set({.CurrentPatientId = int(id)});
  merkunit::PickerAction = merkunit::paVisit;
  TBetegvalDlg d;
  d.FormShow();
  d.OKBtnClick();
  EXPECT_EQ(currentpatient::Get().CurrentPatientEligibility, QStringLiteral("Z"));
  const QString log = QString::fromUtf8(programDir_->Read("LOG-teszt-halvenor.log"));
  // The log line holds the rule's outcome and the stored date and result, with the date in
  // year.month.day form. It holds neither the TAJ nor the name.
  EXPECT_TRUE(log.contains(QStringLiteral("ojotekell=false, beteg.ojotedat=%1, beteg.ojoteres=Z")
                               .arg(child.ojotedat.toString("yyyy.MM.dd"))))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("777777777")));
  EXPECT_FALSE(log.contains(QStringLiteral("Kis Gyerek")));

  // A home visit that day: a new check is needed, nothing taken over, nothing logged.
  platform::sql::Exec(Db(), "UPDATE rendel SET ell_hely='2'");
  currentpatient::Patient unchecked = currentpatient::Get();
  unchecked.CurrentPatientEligibility.clear();
  currentpatient::Set(unchecked);
  TBetegvalDlg again;
  again.FormShow();
  again.OKBtnClick();
  EXPECT_EQ(currentpatient::Get().CurrentPatientEligibility, QString());
  // The second confirmation added no "Betegval:" line, so the log still holds only the first.
  EXPECT_EQ(QString::fromUtf8(programDir_->Read("LOG-teszt-halvenor.log")).count("Betegval:"), 1);
}

}  // namespace
