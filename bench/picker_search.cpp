// The patient picker on registers of 10,000, 100,000 and 1,000,000 patients: the time of one key
// press (locate the first row whose key starts with the typed text) in each searchable column,
// for a hit near the top, a hit deep in the list and a miss; the sort a title click does on each
// column (also the first one right after a load, while the workers are still making the
// columns' orders); and the load of the rows into the list with its first sort. Goals at
// 100,000 patients: every sort under 50 ms, the load under 100 ms, a key press under 1 ms; at
// 1,000,000 the sorts and the load under 1 s. The CPU times of the sorts and loads count every
// thread of the process.
//
// One register size only: picker_search_bench --patients=N (or PICKER_PATIENTS=N in the
// environment); the usual Google Benchmark options apply (--benchmark_filter=Sort ...).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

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

const std::vector<BetegRow>& Register(int size) {
  static std::map<int, std::vector<BetegRow>> registers;
  auto it = registers.find(size);
  if (it == registers.end()) it = registers.emplace(size, GenerateRegister(size)).first;
  return it->second;
}

BetegvalModel& SortedModel(int size, int column) {
  static std::map<int, std::unique_ptr<BetegvalModel>> models;
  std::unique_ptr<BetegvalModel>& model = models[size];
  if (!model) {
    model = std::make_unique<BetegvalModel>();
    model->SetRows(Register(size));
  }
  if (model->SortColumn() != column) model->SortBy(column);
  return *model;
}

// Types the text one key at a time; each iteration is one key press.
void TypeKeys(benchmark::State& state, int column, const QString& text) {
  BetegvalModel& model = SortedModel(static_cast<int>(state.range(0)), column);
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

// A key that matches nothing after "k": the beep.
void KeyMiss(benchmark::State& state) {
  BetegvalModel& model = SortedModel(static_cast<int>(state.range(0)), betegvaldlg::colNev);
  betegvaldlg::IncrementalSearch search;
  search.Key(model, betegvaldlg::colNev, u'k');
  for (auto _ : state) benchmark::DoNotOptimize(search.Key(model, betegvaldlg::colNev, u'q'));
}

// A title click on a column whose keys the load has already made.
void Sort(benchmark::State& state, int column) {
  BetegvalModel& model = SortedModel(static_cast<int>(state.range(0)), column);
  for (auto _ : state) model.SortBy(column);
}

// The first click on a column of a picker that has just opened: each run loads a model of its
// own and sorts it as the picker opens (by name; by card number before a click on the name), and
// the click comes at once, the earliest a user could make it, while the workers are still making
// the other columns' orders: a click that waits for them counts the wait. A reused model would
// time a sort whose order was made long before.
void FirstSortAfterLoad(benchmark::State& state, int column) {
  const std::vector<BetegRow>& rows = Register(static_cast<int>(state.range(0)));
  const int opening = column == betegvaldlg::colNev ? betegvaldlg::colKarton : betegvaldlg::colNev;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<BetegvalModel>();
    model->SetRows(rows);
    model->SortBy(opening);
    state.ResumeTiming();
    model->SortBy(column);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}

// Rows into a new list, sorted by name as the picker opens.
void LoadRows(benchmark::State& state) {
  const std::vector<BetegRow>& rows = Register(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<BetegvalModel>();
    std::vector<BetegRow> copy = rows;
    state.ResumeTiming();
    model->SetRows(std::move(copy));
    model->SortBy(betegvaldlg::colNev);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}

// --patients=N from the command line (taken out of it) or PICKER_PATIENTS; 0 when neither.
int RequestedSize(int& argc, char** argv) {
  int size = 0;
  if (const char* env = std::getenv("PICKER_PATIENTS")) size = std::atoi(env);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--patients=", 11) == 0) {
      size = std::atoi(argv[i] + 11);
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      --i;
    }
  }
  return size;
}

void RegisterAll(const std::vector<int>& sizes) {
  using betegvaldlg::colAmb;
  using betegvaldlg::colKarton;
  using betegvaldlg::colNev;
  using betegvaldlg::colSzuldatum;
  using betegvaldlg::colTaj;
  struct Keys {
    const char* name;
    int column;
    const char* text;
  };
  const Keys keys[] = {{"NameNearTop", colNev, "balogh"},      {"NameDeep", colNev, "ürge zs"},
                       {"NameInAmbColumn", colAmb, "ürge zs"}, {"Taj", colTaj, "98765"},
                       {"BirthDate", colSzuldatum, "2019.12"},  {"Karton", colKarton, "4711"}};
  const std::pair<const char*, int> columns[] = {
      {"Nev", colNev}, {"Amb", colAmb}, {"Szuldatum", colSzuldatum}, {"Taj", colTaj}, {"Karton", colKarton}};
  // Loads and first sorts pay a whole load outside their timing each: a fixed number of them.
  const int runs = *std::max_element(sizes.begin(), sizes.end()) >= 1000000 ? 3 : 10;
  auto sized = [&](benchmark::internal::Benchmark* b, benchmark::TimeUnit unit) {
    for (int size : sizes) b->Arg(size);
    b->Unit(unit);
  };
  for (const Keys& k : keys) {
    const int column = k.column;
    const QString text = QString::fromUtf8(k.text);
    sized(benchmark::RegisterBenchmark((std::string("KeyPress/") + k.name).c_str(),
                                       [column, text](benchmark::State& s) { TypeKeys(s, column, text); }),
          benchmark::kMicrosecond);
  }
  sized(benchmark::RegisterBenchmark("KeyPress/Miss", KeyMiss), benchmark::kMicrosecond);
  for (const auto& [name, column] : columns) {
    const int c = column;
    sized(benchmark::RegisterBenchmark((std::string("Sort/") + name).c_str(),
                                       [c](benchmark::State& s) { Sort(s, c); }),
          benchmark::kMillisecond);
  }
  for (const auto& [name, column] : columns) {
    const int c = column;
    sized(benchmark::RegisterBenchmark((std::string("FirstSortAfterLoad/") + name).c_str(),
                                       [c](benchmark::State& s) { FirstSortAfterLoad(s, c); })
              ->MeasureProcessCPUTime()
              ->Iterations(runs),
          benchmark::kMillisecond);
  }
  sized(benchmark::RegisterBenchmark("LoadRows", LoadRows)->MeasureProcessCPUTime()->Iterations(runs),
        benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  const int size = RequestedSize(argc, argv);
  QCoreApplication app(argc, argv);
  RegisterAll(size > 0 ? std::vector<int>{size} : std::vector<int>{10000, 100000, 1000000});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
