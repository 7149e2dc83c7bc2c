// Drug selection's search as you type on a drug master of 30,000 products (set another size
// with --products=N): the time of one key press, that is the list's query re-run on the server
// and the page the grid shows read (the grid reads further pages only when scrolled), while a
// name is typed letter by letter; also the substance search and the full list that an emptied
// label shows, and for comparison reading every row of the full list. The goal is under 20 ms
// a key.
//
// Starts its own MariaDB (as the tests do), loads the Torzsek schema from db/ and replaces the
// sample products with generated ones.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <cstring>

#include "core/adatok.h"
#include "medication/gyogyadat.h"
#include "medication/selection/druglists.h"
#include "platform/sql/sql.h"
#include "support/database.h"

namespace {

int productCount = 30000;

// Invented names of three syllables, spread evenly over the alphabet, and their substances.
void GenerateProducts(const QSqlDatabase& db, int count) {
  platform::sql::Exec(db, QStringLiteral("DELETE FROM Gyinfo"));
  platform::sql::Exec(db, QStringLiteral("SET SESSION max_recursive_iterations = ?"), {count + 10});
  platform::sql::Exec(db, QStringLiteral(R"(
INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, HATOANYAG, OEP_ATC, MDD_ID, RENDELHET, TKTORLES, FORGALOMBA,
                    KGY, EU100, EMELT, UB, OEP_FAB, OEP_INB, OEP_EUB, OEP_EU100B, NORM_TIP, EUEM_TIP,
                    EUKIEM_TIP, NORM_FIXID, EGYENID, NTK, ID_GYFORMA, ADAGMOD, ADAG_MENNY, ADAG_EGYS)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?),
p AS (
  SELECT i,
         ELT(1 + i % 24, 'Abro', 'Belu', 'Cirna', 'Dova', 'Eska', 'Forvi', 'Gralu', 'Hesto', 'Ilva', 'Jorka',
             'Kelmi', 'Lurso', 'Mavo', 'Nidro', 'Ompa', 'Prexi', 'Quano', 'Rulvi', 'Sazo', 'Tirme', 'Ulvo',
             'Vexa', 'Zorpi', 'Őrmi') AS s1,
         ELT(1 + (i DIV 24) % 20, 'da', 'ke', 'lo', 'mi', 'nu', 'pa', 're', 'si', 'to', 'vu',
             'bé', 'cö', 'fa', 'gü', 'hi', 'jo', 'ka', 'ló', 'mű', 'no') AS s2,
         ELT(1 + (i DIV 480) % 14, 'dex', 'fin', 'mol', 'tran', 'zan', 'pax', 'vil', 'rin', 'sol', 'kor',
             'lit', 'nel', 'tűr', 'bax') AS s3,
         480 + (i * 7919) % 19000 AS fab
  FROM n
)
SELECT LPAD(210000000 + i, 9, '0'), IF(i % 50 = 0, 'T', 'G'),
       CONCAT(s1, s2, s3, ' ', 5 * (1 + i % 8), ' mg tabletta'), CONCAT(10 * (1 + i % 10), 'x'),
       CONCAT(LOWER(s1), LOWER(s3), 'olum'), 'C09AA05', CONCAT('M', i), 'V', '', IF(i % 13 = 0, 0, 1),
       'I', 'N', 'N', 'N', fab, FLOOR(fab * 0.55), 0, 0, 'NOMIN', 'NT', 'NT', 0, 0, ROUND(fab / 30, 2), 1,
       'Oralis', 30, 'tabletta'
FROM p)"),
                      {count});
  platform::sql::Exec(db, QStringLiteral("ANALYZE TABLE Gyinfo"));
}

void SetUpDatabase() {
  testsupport::FreshDatabase(QStringLiteral("Torzsek"), QStringLiteral("torzsek"));
  const auto& s = testsupport::Server();
  adatok = new Tadatok;
  adatok->SetTarget(Tadatok::TorzsConnection, {s.host, s.port, s.user, s.password, QStringLiteral("Torzsek")});
  GenerateProducts(adatok->Torzs(), productCount);
}

// One key press: the list's query re-run and its first page read, as the grid gets it.
int RunList(const gyogyadat_sql::BoundSql& statement) {
  const auto rows = druglists::ReadPage(adatok->Torzs(), statement, 0);
  benchmark::DoNotOptimize(rows.data());
  return static_cast<int>(rows.size());
}

// Every row of the answer, page after page as the grid reads them (the user scrolling to the
// end): each page as large as what is already read, at most ten first pages.
int RunWholeList(const gyogyadat_sql::BoundSql& statement) {
  int total = 0;
  for (;;) {
    const int want = std::clamp(total, druglists::kPageRows, 10 * druglists::kPageRows);
    const auto rows = druglists::ReadPage(adatok->Torzs(), statement, total, want);
    total += static_cast<int>(rows.size());
    if (rows.size() < want) return total;
  }
}

void TypeName(benchmark::State& state, const QString& text, bool substance) {
  int i = 0;
  qint64 rows = 0, keys = 0;
  for (auto _ : state) {
    if (i == text.size()) i = 0;
    const QString typed = text.left(++i);
    rows += RunList(druglists::DrugSearch(false, typed, substance));
    ++keys;
  }
  state.counters["rows_per_key"] = keys ? static_cast<double>(rows) / keys : 0;
}

void BM_KeyPress_Name(benchmark::State& state) { TypeName(state, QStringLiteral("kelmiso"), false); }
void BM_KeyPress_NameAccented(benchmark::State& state) { TypeName(state, QStringLiteral("őrmimű"), false); }
void BM_KeyPress_Substance(benchmark::State& state) { TypeName(state, QStringLiteral("kelmi"), true); }

// The first letter alone: the largest answer of a typed name.
void BM_KeyPress_FirstLetter(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) rows = RunList(druglists::DrugSearch(false, QStringLiteral("k"), false));
  state.counters["rows"] = static_cast<double>(rows);
}

// An emptied label lists every drug.
void BM_FullList(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) rows = RunList(druglists::DrugSearch(false, QString(), false));
  state.counters["rows"] = static_cast<double>(rows);
}

// Scrolling the full list to its end: every page read.
void BM_FullList_AllPages(benchmark::State& state) {
  qint64 rows = 0;
  for (auto _ : state) rows = RunWholeList(druglists::DrugSearch(false, QString(), false));
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_KeyPress_Name)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyPress_NameAccented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyPress_Substance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyPress_FirstLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullList_AllPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Our own option first, so that the benchmark library sees only its own.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--products=", 11) == 0)
      productCount = std::max(1, std::atoi(argv[i] + 11));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SetUpDatabase();
  CreateGyogyadat();
  std::printf("drug master: %d products\n", productCount);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::sql::Close(Tadatok::TorzsConnection);
  testsupport::ShutdownServer();
  return 0;
}
