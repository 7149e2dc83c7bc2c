// The patient picker's search as you type on a register of 100,000 patients: the time of one
// key press (locate the first row whose key starts with the typed text), for a hit near the
// top, a hit deep in the list and a miss that scans every row. Also the sort a title click
// does and the load of the rows into the list. The goal is well under 20 ms a key.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include "patients/picker/betegvalmodel.h"

namespace {

using betegvaldlg::BetegRow;
using betegvaldlg::BetegvalModel;

// A generated register shaped like a practice's: Hungarian family and first names, birth
// dates over a century, nine-digit TAJ numbers, every seventh patient ambulant.
std::vector<BetegRow> GenerateRegister(int count) {
  static const char* family[] = {"Nagy",  "Kovács",  "Tóth",  "Szabó",  "Horváth", "Varga",   "Kiss",
                                 "Molnár", "Németh", "Farkas", "Balogh", "Papp",    "Takács", "Juhász",
                                 "Lakatos", "Mészáros", "Oláh", "Simon", "Rácz",    "Fekete", "Szilágyi",
                                 "Török", "Fehér", "Balázs", "Gál",   "Kis",     "Szűcs",  "Kocsis", "Őri", "Ürge"};
  static const char* given[] = {"Anna", "Béla", "Csilla", "Dezső", "Emese", "Ferenc", "Gizella", "Hajnalka",
                                "István", "János", "Katalin", "László", "Mária", "Noémi", "Ödön", "Péter",
                                "Rozália", "Sándor", "Tamás", "Zsófia"};
  QRandomGenerator rng(20240510);
  std::vector<BetegRow> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    BetegRow r;
    r.betegId = i + 1;
    r.nev = QString::fromUtf8(family[rng.bounded(30)]) + u' ' + QString::fromUtf8(given[rng.bounded(20)]);
    r.szuldatum = QDate(1920, 1, 1).addDays(rng.bounded(36500));
    r.taj = QStringLiteral("%1").arg(rng.bounded(100000000, 999999999), 9, 10, QChar(u'0'));
    r.amb = i % 7 == 3 ? QStringLiteral("A") : QString();
    r.karton = r.amb.isEmpty() ? QVariant(i + 1) : QVariant();
    r.irszam = QStringLiteral("1011");
    r.cim = QStringLiteral("Budapest, Fő utca %1.").arg(i % 200);
    r.fullcim = r.irszam + u' ' + r.cim;
    r.nem = 1 + i % 2;
    rows.push_back(std::move(r));
  }
  return rows;
}

constexpr int kRegisterSize = 100000;

BetegvalModel& SortedModel(int column) {
  static BetegvalModel model;
  static bool loaded = false;
  if (!loaded) {
    model.SetRows(GenerateRegister(kRegisterSize));
    loaded = true;
  }
  if (model.SortColumn() != column) model.SortBy(column);
  return model;
}

// Types the text one key at a time; each iteration is one key press.
void TypeKeys(benchmark::State& state, int column, const QString& text) {
  BetegvalModel& model = SortedModel(column);
  betegvaldlg::IncrementalSearch search;
  int i = 0;
  for (auto _ : state) {
    if (i == text.size()) {
      state.PauseTiming();
      search.Clear();
      i = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(search.Key(model, column, text[i++]));
  }
}

void BM_KeyPress_NameNearTop(benchmark::State& state) { TypeKeys(state, betegvaldlg::colNev, "balogh"); }
void BM_KeyPress_NameDeep(benchmark::State& state) { TypeKeys(state, betegvaldlg::colNev, "ürge zs"); }
void BM_KeyPress_NameInAmbColumn(benchmark::State& state) { TypeKeys(state, betegvaldlg::colAmb, "ürge zs"); }
void BM_KeyPress_Taj(benchmark::State& state) { TypeKeys(state, betegvaldlg::colTaj, "98765"); }
void BM_KeyPress_BirthDate(benchmark::State& state) { TypeKeys(state, betegvaldlg::colSzuldatum, "2019.12"); }

// A key that matches nothing: every row is compared before the beep.
void BM_KeyPress_Miss(benchmark::State& state) {
  BetegvalModel& model = SortedModel(betegvaldlg::colNev);
  betegvaldlg::IncrementalSearch search;
  search.Key(model, betegvaldlg::colNev, u'k');
  for (auto _ : state) benchmark::DoNotOptimize(search.Key(model, betegvaldlg::colNev, u'q'));
}

void BM_TitleClickSort(benchmark::State& state) {
  BetegvalModel& model = SortedModel(betegvaldlg::colNev);
  int column = 0;
  const int columns[] = {betegvaldlg::colNev, betegvaldlg::colAmb, betegvaldlg::colSzuldatum, betegvaldlg::colTaj,
                         betegvaldlg::colKarton};
  for (auto _ : state) model.SortBy(columns[column++ % 5]);
}

void BM_LoadRows(benchmark::State& state) {
  const std::vector<BetegRow> rows = GenerateRegister(kRegisterSize);
  BetegvalModel model;
  for (auto _ : state) {
    model.SetRows(rows);
    model.SortBy(betegvaldlg::colNev);
  }
}

BENCHMARK(BM_KeyPress_NameNearTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPress_NameDeep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPress_NameInAmbColumn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPress_Taj)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPress_BirthDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPress_Miss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleClickSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
