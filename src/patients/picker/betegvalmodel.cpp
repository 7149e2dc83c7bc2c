#include "patients/picker/betegvalmodel.h"

#include <unicode/ucol.h>

#include <QCollator>
#include <QHash>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

#include "core/currentpatient.h"
#include "patients/betegsql.h"
#include "platform/sql/sql.h"

namespace betegvaldlg {
namespace {

// A valid date as "yyyy.MM.dd" into `text`; false for a year of other than four digits, which
// QDate::toString writes. Made by hand, as QDate::toString costs a tenth of a second on a large
// register.
bool WriteDate(const QDate& d, char16_t (&text)[10]) {
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  if (y < 0 || y > 9999) return false;
  const char16_t units[] = {char16_t(u'0' + y / 1000),     char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                            char16_t(u'0' + y % 10),       u'.',
                            char16_t(u'0' + m / 10),       char16_t(u'0' + m % 10),       u'.',
                            char16_t(u'0' + day / 10),     char16_t(u'0' + day % 10)};
  std::copy(std::begin(units), std::end(units), text);
  return true;
}

// "yyyy.MM.dd"; empty for no date.
QString DateText(const QDate& d) {
  if (!d.isValid()) return {};
  char16_t text[10];
  if (!WriteDate(d, text)) return d.toString(QStringLiteral("yyyy.MM.dd"));
  return QString(reinterpret_cast<const QChar*>(text), 10);
}

// The list's columns; ambulant rows carry no card number. Its one placeholder takes "A".
const QString kPickerSelect = QStringLiteral(
    "SELECT IF(amb=?, NULL, karton) AS Karton, betegid, nev, szuldatum, TAJ, irszam, cim, "
    "CONCAT(IFNULL(irszam, ''), ' ', IFNULL(cim, '')) AS fullcim, nem, amb, ojotedat "
    "FROM beteg WHERE ");

BetegRow ReadPickerRow(const QSqlQuery& q) {
  BetegRow r;
  r.karton = q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toInt());
  r.betegId = q.value(1).toInt();
  r.nev = q.value(2).toString();
  r.szuldatum = q.value(3).toDate();
  r.taj = q.value(4).toString();
  r.irszam = q.value(5).toString();
  r.cim = q.value(6).toString();
  r.fullcim = q.value(7).toString();
  r.nem = q.value(8).toString().trimmed().toInt();
  r.amb = q.value(9).toString();
  r.ojotedat = q.value(10).toDate();
  return r;
}

// The rows in the order of their texts as QString's < has it (UTF-16 code units), equal texts
// by row. The texts are sorted eight code units at a time packed into two numbers, so that no
// compare walks two strings; only rows that agree so far are sorted again on the next eight.
template <typename TextOf>
std::vector<int> TextOrder(size_t n, const TextOf& textOf) {
  constexpr qsizetype kUnits = 8;
  struct Entry {
    quint64 head[2];  // eight code units from the depth on, zeros past the end
    quint32 row;
    quint8 rest;      // code units from the depth on, kUnits + 1 for more
  };
  auto fill = [&](Entry& e, qsizetype depth) {
    const QStringView t = textOf(e.row);
    const qsizetype rest = t.size() - depth;
    for (qsizetype w = 0; w < 2; ++w) {
      quint64 head = 0;
      for (qsizetype k = w * 4; k < w * 4 + 4; ++k) head = (head << 16) | (k < rest ? t[depth + k].unicode() : 0u);
      e.head[w] = head;
    }
    e.rest = static_cast<quint8>(std::min<qsizetype>(rest, kUnits + 1));
  };
  auto same = [](const Entry& a, const Entry& b) {
    return a.head[0] == b.head[0] && a.head[1] == b.head[1] && a.rest == b.rest;
  };
  // Equal heads: a text that ends sooner is a prefix of the other and comes first.
  auto less = [](const Entry& a, const Entry& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    return a.rest != b.rest ? a.rest < b.rest : a.row < b.row;
  };
  std::vector<Entry> entries(n);
  for (size_t i = 0; i < n; ++i) entries[i].row = static_cast<quint32>(i);
  struct Run {
    size_t begin, end;
    qsizetype depth;
  };
  std::vector<Run> runs{{0, n, 0}};
  while (!runs.empty()) {
    const Run run = runs.back();
    runs.pop_back();
    for (size_t i = run.begin; i < run.end; ++i) fill(entries[i], run.depth);
    std::sort(entries.begin() + run.begin, entries.begin() + run.end, less);
    for (size_t begin = run.begin; begin < run.end;) {
      size_t end = begin + 1;
      while (end < run.end && same(entries[end], entries[begin])) ++end;
      if (end - begin > 1 && entries[begin].rest > kUnits) runs.push_back({begin, end, run.depth + kUnits});
      begin = end;
    }
  }
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(entries[i].row);
  return order;
}

// The text lowered as QString::toLower does, added to `text`. Latin letters (Hungarian names'
// included) are lowered one code unit at a time, without the string QString::toLower would
// allocate; U+0130, which lowers to two units, and anything beyond Latin Extended-A go through
// QString::toLower. False when lowering changed the text.
bool AppendLower(std::vector<char16_t>& text, const QString& s) {
  const size_t start = text.size();
  bool same = true;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= 0x180 || u == 0x130) {
      text.resize(start);
      const QString lower = s.toLower();
      text.insert(text.end(), lower.utf16(), lower.utf16() + lower.size());
      return lower == s;
    }
    const char16_t l = u < 0x80 ? (u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u) : char16_t(QChar::toLower(u));
    same = same && l == u;
    text.push_back(l);
  }
  return same;
}

// The rows by one number each, equal numbers by row: a least-significant-digit radix sort over
// the bits in which the numbers differ, a few passes over the rows instead of a compare sort.
// Numbers that differ only in their low 32 bits are sorted as 32-bit ones, half the memory to
// pass over.
template <typename Key>
std::vector<int> RadixOrder(const std::vector<quint64>& keys, quint64 differ) {
  const size_t n = keys.size();
  struct Entry {
    Key key;
    quint32 row;
  };
  std::vector<Entry> entries(n);
  for (size_t i = 0; i < n; ++i) entries[i] = {static_cast<Key>(keys[i]), static_cast<quint32>(i)};
  if (differ != 0) {
    constexpr int kDigitBits = 11;
    constexpr Key kMask = (Key(1) << kDigitBits) - 1;
    const int low = std::countr_zero(differ), high = 64 - std::countl_zero(differ);
    std::vector<Entry> next(n);
    std::vector<size_t> place(size_t(1) << kDigitBits);
    for (int shift = low; shift < high; shift += kDigitBits) {
      std::fill(place.begin(), place.end(), 0);
      for (const Entry& e : entries) ++place[(e.key >> shift) & kMask];
      size_t sum = 0;
      for (size_t& p : place) sum += std::exchange(p, sum);
      for (const Entry& e : entries) next[place[(e.key >> shift) & kMask]++] = e;
      entries.swap(next);
    }
  }
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(entries[i].row);
  return order;
}

std::vector<int> KeyOrder(const std::vector<quint64>& keys) {
  quint64 differ = 0;
  for (quint64 key : keys) differ |= key ^ keys[0];
  if (differ >> 32 == 0) {
    // The bits above 31 are the same in every key: the low ones order them.
    return RadixOrder<quint32>(keys, differ);
  }
  return RadixOrder<quint64>(keys, differ);
}

// The texts as numbers in their order as QString's < has it, when they all fit in one: each
// code unit by its rank among the units the texts use, zero past a text's end (so that a
// prefix comes first). Registers' TAJ numbers and card numbers fit; nullopt when they do not.
template <typename TextOf>
std::optional<std::vector<quint64>> PackedTexts(size_t n, const TextOf& textOf) {
  std::vector<quint32> rank(65536, 0);
  qsizetype longest = 0;
  for (size_t i = 0; i < n; ++i) {
    const QStringView t = textOf(i);
    longest = std::max(longest, t.size());
    if (longest > 64) return std::nullopt;
    for (QChar c : t) rank[c.unicode()] = 1;
  }
  quint32 units = 0;
  for (quint32& r : rank)
    if (r != 0) r = ++units;
  const int bits = std::bit_width(units);
  if (longest * bits > 64) return std::nullopt;
  std::vector<quint64> keys(n);
  for (size_t i = 0; i < n; ++i) {
    const QStringView t = textOf(i);
    quint64 key = 0;
    for (qsizetype k = 0; k < longest; ++k) key = (key << bits) | (k < t.size() ? rank[t[k].unicode()] : 0u);
    keys[i] = key;
  }
  return keys;
}

// The rows in the order of their texts as QString's < has it, equal texts by row.
template <typename TextOf>
std::vector<int> AnyTextOrder(size_t n, const TextOf& textOf) {
  if (auto keys = PackedTexts(n, textOf)) return KeyOrder(*keys);
  return TextOrder(n, textOf);
}

// Hungarian order with case ignored: the order QCollator gives for hu_HU with
// Qt::CaseInsensitive, which is ICU's collator at secondary strength. ICU's own sort keys are
// taken as bytes, which QCollator does not hand out; comparing QCollatorSortKey objects made
// the first sort of a large register take close to half a second. Null when ICU has no
// collator for the language.
using Collator = std::unique_ptr<UCollator, void (*)(UCollator*)>;
Collator HungarianCollator() {
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open("hu_HU", &status), ucol_close);
  if (U_FAILURE(status) || !collator) return Collator(nullptr, ucol_close);
  // The settings QCollator makes for a case-insensitive collator.
  ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
  ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  if (U_FAILURE(status)) return Collator(nullptr, ucol_close);
  return collator;
}

// The first sixteen bytes of a sort key (which ends in a zero byte and holds no other) packed
// into two numbers, zeros past its end.
void KeyHead(const char* key, quint64 (&head)[2]) {
  bool ended = false;
  for (int w = 0; w < 2; ++w) {
    head[w] = 0;
    for (int k = w * 8; k < w * 8 + 8; ++k) {
      if (!ended && key[k] == 0) ended = true;
      head[w] = (head[w] << 8) | (ended ? 0u : static_cast<uint8_t>(key[k]));
    }
  }
}

// Rows a worker makes name keys for at the least: below that one thread is quicker.
constexpr size_t kRowsPerNameChunk = 8192;

// The pickers' own workers: taken in the order their jobs were queued, so that the list's first
// order is not slowed by the others. One core fewer than the machine has, so that the window's
// thread, which makes a share of the name order and then shows the list, finds a core.
QThreadPool& Workers() {
  static QThreadPool& pool = []() -> QThreadPool& {
    static QThreadPool p;
    p.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    return p;
  }();
  return pool;
}

}  // namespace

PickerQuery BuildPickerQuery(bool hideAmbulant) {
  PickerQuery q;
  q.sql = kPickerSelect;
  q.values = {QStringLiteral("A")};
  betegsql::Condition where = betegsql::Present();
  if (hideAmbulant) where = where.And(betegsql::NotAmbulant());
  q.sql += where.sql + QStringLiteral(" ORDER BY betegid");
  q.values += where.values;
  return q;
}

std::vector<BetegRow> LoadPickerRows(const QSqlDatabase& db, bool hideAmbulant) {
  const PickerQuery pq = BuildPickerQuery(hideAmbulant);
  QSqlQuery q = platform::sql::Exec(db, pq.sql, pq.values);
  std::vector<BetegRow> rows;
  if (q.size() > 0) rows.reserve(static_cast<size_t>(q.size()));
  while (q.next()) rows.push_back(ReadPickerRow(q));
  return rows;
}

std::optional<BetegRow> LoadPickerRow(const QSqlDatabase& db, int betegId) {
  QSqlQuery q = platform::sql::Exec(db, kPickerSelect + QStringLiteral("betegid=?"),
                                    {QStringLiteral("A"), betegId});
  if (!q.next()) return std::nullopt;
  return ReadPickerRow(q);
}

QString ColumnTitle(int column) {
  static const QString titles[kColumnCount] = {
      QStringLiteral("Név"),    QStringLiteral("Amb"), QStringLiteral("Szül.dátum"),
      QStringLiteral("Lakcím"), QStringLiteral("Taj"), QStringLiteral("Karton")};
  return column >= 0 && column < kColumnCount ? titles[column] : QString();
}

QString SearchLabel(int column) {
  switch (column) {
    case colNev:
    case colAmb: return QStringLiteral("Keresés név szerint:");
    case colSzuldatum: return QStringLiteral("Keresés szül.dátum szerint:");
    case colTaj: return QStringLiteral("Keresés TAJ szerint:");
    case colKarton: return QStringLiteral("Keresés karton szerint:");
    default: return QString();
  }
}

bool ColumnHasKey(int column) { return column >= 0 && column < kColumnCount && column != colFullcim; }

// One load's column orders and search indexes. Each is one job: queued on the shared workers
// when the rows arrive, and run by whoever needs it first; the jobs only read the rows.
class BetegvalModel::Keys : public std::enable_shared_from_this<BetegvalModel::Keys> {
 public:
  struct Search {
    // Each row's key field as the search compares it (lower case), one after the other.
    std::vector<char16_t> text;
    std::vector<size_t> begin;  // row i's key is text[begin[i], begin[i + 1])
    std::vector<int> index;     // the rows in the order of their keys
    QStringView Key(size_t row) const { return QStringView(text.data() + begin[row], text.data() + begin[row + 1]); }
  };

  explicit Keys(std::shared_ptr<const std::vector<BetegRow>> rows);
  // Queues every job, those the column's order needs first (-1: the name's).
  void Start(int first);
  // The load is left: queued jobs are dropped; returns when the running ones have stopped.
  void Abandon();
  const std::vector<int>& Order(int column) {
    // The name slices first, so that a thread waiting for the names makes a slice no worker has
    // taken yet rather than sit idle.
    if (column == colNev || column == colAmb) EnsureAll(chunkJobs_);
    Ensure(orderJobs_[column]);
    return orders_[column];
  }
  const Search& SearchOf(int field) {
    Ensure(searchJobs_[field]);
    return search_[field];
  }

 private:
  // A name's sort key; its head keeps most compares cheap.
  struct NameKey {
    quint64 head[2];
    const char* key;
  };
  static int Compare(const NameKey& a, const NameKey& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0] ? -1 : 1;
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1] ? -1 : 1;
    // Equal heads: both keys are at least sixteen bytes long, or end at the same place.
    return std::strcmp(a.key, b.key);
  }
  struct NameEntry {
    NameKey name;
    quint32 row;
  };
  // The rows of one slice that share a name, in load order.
  struct NameGroup {
    NameKey name;
    const quint32* rows;
    quint32 count;
  };
  struct Job {
    std::function<void()> work;
    bool claimed = false;  // guarded by mutex_
    bool done = false;     // guarded by mutex_
  };
  // The job's result: made here, unless another thread is making it, then waited for.
  void Ensure(Job& job);
  // The same for all the jobs: those nobody has taken made here, then the others waited for.
  void EnsureAll(std::vector<Job>& jobs);
  void RunQueued(Job& job);
  void Run(Job& job, std::unique_lock<std::mutex>& lock);
  void MakeNameChunk(size_t chunk);
  void MakeNameOrder();
  void MakeAmbOrder();
  void MakeNumberOrder(int column);
  void MakeSearch(int field);

  std::shared_ptr<const std::vector<BetegRow>> rows_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> abandoned_ = false;
  int running_ = 0;  // guarded by mutex_
  // The name keys are made in slices side by side, each slice sorted by its maker, then merged.
  std::vector<size_t> chunkBegin_;
  std::vector<Job> chunkJobs_;
  std::vector<std::vector<uint8_t>> chunkBytes_;
  std::vector<std::vector<quint32>> chunkRows_;     // each slice's rows in name order
  std::vector<std::vector<NameGroup>> chunkGroups_;  // and grouped by name
  std::vector<char> chunkMade_;  // not vector<bool>: its slices are set from several threads
  Job orderJobs_[kColumnCount];
  std::vector<int> orders_[kColumnCount];
  Job searchJobs_[kColumnCount];
  Search search_[kColumnCount];
};

BetegvalModel::Keys::Keys(std::shared_ptr<const std::vector<BetegRow>> rows) : rows_(std::move(rows)) {
  const size_t n = rows_->size();
  // A few slices for each worker and for the thread that waits for the order, so that a thread
  // the machine holds back does not keep the others waiting on a large slice.
  const size_t workers = static_cast<size_t>(std::max(1, Workers().maxThreadCount()));
  const size_t chunks = std::clamp<size_t>(n / kRowsPerNameChunk, 1, 3 * (workers + 1));
  for (size_t k = 0; k <= chunks; ++k) chunkBegin_.push_back(n * k / chunks);
  chunkJobs_.resize(chunks);
  chunkBytes_.resize(chunks);
  chunkRows_.resize(chunks);
  chunkGroups_.resize(chunks);
  chunkMade_.assign(chunks, 0);
  for (size_t k = 0; k < chunks; ++k) chunkJobs_[k].work = [this, k] { MakeNameChunk(k); };
  orderJobs_[colNev].work = [this] { MakeNameOrder(); };
  orderJobs_[colAmb].work = [this] { MakeAmbOrder(); };
  for (int column : {int(colSzuldatum), int(colKarton)})
    orderJobs_[column].work = [this, column] { MakeNumberOrder(column); };
  orderJobs_[colTaj].work = [this] {
    const std::vector<BetegRow>& rows = *rows_;
    orders_[colTaj] = AnyTextOrder(rows.size(), [&](size_t i) { return QStringView(rows[i].taj); });
  };
  for (int field : {int(colNev), int(colSzuldatum), int(colTaj), int(colKarton)})
    searchJobs_[field].work = [this, field] { MakeSearch(field); };
}

void BetegvalModel::Keys::Start(int first) {
  std::vector<Job*> queue;
  auto add = [&](Job& job) {
    if (job.work && std::find(queue.begin(), queue.end(), &job) == queue.end()) queue.push_back(&job);
  };
  auto addOrder = [&](int column) {
    if (column == colNev || column == colAmb)
      for (Job& chunk : chunkJobs_) add(chunk);
    if (column == colAmb) add(orderJobs_[colNev]);
    add(orderJobs_[column]);
  };
  if (ColumnHasKey(first)) addOrder(first);
  for (int column : {int(colNev), int(colAmb), int(colSzuldatum), int(colTaj), int(colKarton)}) addOrder(column);
  if (ColumnHasKey(first)) add(searchJobs_[KeyField(first)]);
  for (Job& job : searchJobs_) add(job);
  for (Job* job : queue) Workers().start([self = shared_from_this(), job] { self->RunQueued(*job); });
}

void BetegvalModel::Keys::Abandon() {
  abandoned_ = true;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return running_ == 0; });
}

void BetegvalModel::Keys::Run(Job& job, std::unique_lock<std::mutex>& lock) {
  job.claimed = true;
  ++running_;
  lock.unlock();
  if (job.work) job.work();
  lock.lock();
  job.done = true;
  --running_;
  changed_.notify_all();
}

void BetegvalModel::Keys::Ensure(Job& job) {
  std::unique_lock lock(mutex_);
  if (!job.claimed) {
    Run(job, lock);
    return;
  }
  changed_.wait(lock, [&] { return job.done; });
}

void BetegvalModel::Keys::EnsureAll(std::vector<Job>& jobs) {
  std::unique_lock lock(mutex_);
  for (Job& job : jobs)
    if (!job.claimed) Run(job, lock);
  changed_.wait(lock, [&] { return std::all_of(jobs.begin(), jobs.end(), [](const Job& job) { return job.done; }); });
}

void BetegvalModel::Keys::RunQueued(Job& job) {
  std::unique_lock lock(mutex_);
  if (job.claimed || abandoned_) return;
  Run(job, lock);
}

void BetegvalModel::Keys::MakeNameChunk(size_t chunk) {
  const std::vector<BetegRow>& rows = *rows_;
  const size_t begin = chunkBegin_[chunk], end = chunkBegin_[chunk + 1];
  Collator collator = HungarianCollator();
  if (!collator) return;
  std::vector<uint8_t>& bytes = chunkBytes_[chunk];
  bytes.resize((end - begin) * 24 + 64);
  std::vector<size_t> offsets(end - begin);
  size_t used = 0;
  for (size_t i = begin; i < end; ++i) {
    // A load left behind stops here rather than keep its successor waiting.
    if ((i - begin) % 1024 == 0 && abandoned_) return;
    const QString& name = rows[i].nev;
    const auto* text = reinterpret_cast<const UChar*>(name.utf16());
    for (;;) {
      const size_t room = bytes.size() - used;
      const int32_t need = ucol_getSortKey(collator.get(), text, static_cast<int32_t>(name.size()),
                                           bytes.data() + used, static_cast<int32_t>(std::min<size_t>(room, INT32_MAX)));
      if (need <= 0) return;
      if (static_cast<size_t>(need) <= room) {
        offsets[i - begin] = used;
        used += static_cast<size_t>(need);
        break;
      }
      bytes.resize(std::max(bytes.size() * 2, used + static_cast<size_t>(need) + 64));
    }
  }
  std::vector<NameEntry> entries(end - begin);
  for (size_t i = begin; i < end; ++i) {
    NameEntry& e = entries[i - begin];
    e.name.key = reinterpret_cast<const char*>(bytes.data() + offsets[i - begin]);
    KeyHead(e.name.key, e.name.head);
    e.row = static_cast<quint32>(i);
  }
  std::sort(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) {
    const int c = Compare(a.name, b.name);
    return c != 0 ? c < 0 : a.row < b.row;
  });
  std::vector<quint32>& rowsInOrder = chunkRows_[chunk];
  rowsInOrder.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) rowsInOrder[i] = entries[i].row;
  std::vector<NameGroup>& groups = chunkGroups_[chunk];
  for (size_t i = 0; i < entries.size(); ++i) {
    if (groups.empty() || Compare(entries[i].name, groups.back().name) != 0)
      groups.push_back({entries[i].name, rowsInOrder.data() + i, 0});
    ++groups.back().count;
  }
  chunkMade_[chunk] = 1;
}

void BetegvalModel::Keys::MakeNameOrder() {
  EnsureAll(chunkJobs_);
  if (abandoned_) return;
  std::vector<int>& order = orders_[colNev];
  const std::vector<BetegRow>& rows = *rows_;
  if (std::all_of(chunkMade_.begin(), chunkMade_.end(), [](char made) { return made != 0; })) {
    // The slices' groups merged; a name found in several slices keeps the earlier slice's rows,
    // which come first in the load, ahead.
    std::vector<std::vector<NameGroup>> runs = std::move(chunkGroups_);
    auto less = [](const NameGroup& a, const NameGroup& b) { return Compare(a.name, b.name) < 0; };
    while (runs.size() > 1) {
      std::vector<std::vector<NameGroup>> merged;
      for (size_t k = 0; k + 1 < runs.size(); k += 2) {
        std::vector<NameGroup> both(runs[k].size() + runs[k + 1].size());
        std::merge(runs[k].begin(), runs[k].end(), runs[k + 1].begin(), runs[k + 1].end(), both.begin(), less);
        merged.push_back(std::move(both));
      }
      if (runs.size() % 2 == 1) merged.push_back(std::move(runs.back()));
      runs = std::move(merged);
    }
    order.clear();
    order.reserve(rows.size());
    if (!runs.empty())
      for (const NameGroup& group : runs[0]) order.insert(order.end(), group.rows, group.rows + group.count);
  } else {
    // No ICU collator for Hungarian: QCollator's keys, slower but the same order.
    QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const BetegRow& r : rows) keys.push_back(collator.sortKey(r.nev));
    order.resize(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      const int c = keys[a].compare(keys[b]);
      return c != 0 ? c < 0 : a < b;
    });
  }
  // Only the order is kept.
  chunkBytes_ = {};
  chunkRows_ = {};
  chunkGroups_ = {};
}

void BetegvalModel::Keys::MakeAmbOrder() {
  // The flag (capitals and small letters alike), then the name: the name order spread over the
  // flags' places keeps it within each flag. The flags are read while the names are still
  // being ordered.
  const std::vector<BetegRow>& rows = *rows_;
  QHash<QString, int> seen;
  std::vector<QString> flags;  // distinct values, in capitals
  std::vector<int> flagOf(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Most rows repeat the flag of the row before.
    if (i > 0 && rows[i].amb == rows[i - 1].amb) {
      flagOf[i] = flagOf[i - 1];
      continue;
    }
    auto it = seen.constFind(rows[i].amb);
    if (it == seen.cend()) {
      it = seen.insert(rows[i].amb, static_cast<int>(flags.size()));
      flags.push_back(rows[i].amb.toUpper());
    }
    flagOf[i] = it.value();
  }
  std::vector<int> byText(flags.size());
  std::iota(byText.begin(), byText.end(), 0);
  std::sort(byText.begin(), byText.end(), [&](int a, int b) { return flags[a] < flags[b]; });
  std::vector<size_t> rank(flags.size());
  for (size_t i = 0, r = 0; i < byText.size(); ++i) {
    if (i > 0 && flags[byText[i]] != flags[byText[i - 1]]) ++r;
    rank[byText[i]] = r;
  }
  std::vector<size_t> place(flags.size() + 1, 0);
  for (size_t i = 0; i < rows.size(); ++i) ++place[rank[flagOf[i]] + 1];
  for (size_t r = 1; r < place.size(); ++r) place[r] += place[r - 1];
  const std::vector<int>& names = Order(colNev);
  std::vector<int>& order = orders_[colAmb];
  order.resize(rows.size());
  for (int row : names) order[place[rank[flagOf[row]]]++] = row;
}

void BetegvalModel::Keys::MakeNumberOrder(int column) {
  // Rows without a date or card number (the ambulant ones) first, the others by their distance
  // from the smallest, which keeps the numbers to the few bits the radix sort has to pass over.
  const std::vector<BetegRow>& rows = *rows_;
  auto value = [&](size_t i) -> std::optional<qint64> {
    if (column == colSzuldatum) {
      const QDate& d = rows[i].szuldatum;
      if (d.isValid()) return d.toJulianDay();
    } else {
      const QVariant& k = rows[i].karton;
      if (!k.isNull()) return k.toInt();
    }
    return std::nullopt;
  };
  qint64 least = std::numeric_limits<qint64>::max();
  for (size_t i = 0; i < rows.size(); ++i)
    if (const auto v = value(i)) least = std::min(least, *v);
  std::vector<quint64> keys(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto v = value(i);
    keys[i] = v ? static_cast<quint64>(*v) - static_cast<quint64>(least) + 1 : 0;
  }
  orders_[column] = KeyOrder(keys);
}

void BetegvalModel::Keys::MakeSearch(int field) {
  Search& search = search_[field];
  const std::vector<BetegRow>& rows = *rows_;
  search.text.reserve(rows.size() * 12);
  search.begin.reserve(rows.size() + 1);
  search.begin.push_back(0);
  // Whether the texts fall in the column's own order, which then serves as the index: TAJ
  // numbers that lowering leaves as they are; dates of four-digit years, none first.
  bool columnOrder = field == colTaj || field == colSzuldatum;
  for (const BetegRow& r : rows) {
    switch (field) {
      case colNev: AppendLower(search.text, r.nev); break;
      case colTaj:
        if (!AppendLower(search.text, r.taj)) columnOrder = false;
        break;
      case colSzuldatum:
        if (r.szuldatum.isValid()) {
          char16_t date[10];
          if (WriteDate(r.szuldatum, date)) {
            search.text.insert(search.text.end(), std::begin(date), std::end(date));
          } else {
            const QString text = DateText(r.szuldatum);
            search.text.insert(search.text.end(), text.utf16(), text.utf16() + text.size());
            columnOrder = false;
          }
        }
        break;
      case colKarton:
        if (!r.karton.isNull()) {
          char digits[16];
          const auto written = std::to_chars(std::begin(digits), std::end(digits), r.karton.toInt());
          search.text.insert(search.text.end(), digits, written.ptr);
        }
        break;
      default: break;
    }
    search.begin.push_back(search.text.size());
  }
  if (columnOrder)
    search.index = Order(field);
  else
    search.index = AnyTextOrder(rows.size(), [&](size_t i) { return search.Key(i); });
}

BetegvalModel::BetegvalModel(QObject* parent)
    : QAbstractTableModel(parent),
      rows_(std::make_shared<const std::vector<BetegRow>>()),
      keys_(std::make_shared<Keys>(rows_)) {}

BetegvalModel::~BetegvalModel() { keys_->Abandon(); }

int BetegvalModel::KeyField(int column) { return column == colAmb ? colNev : column; }

void BetegvalModel::SetRows(std::vector<BetegRow> rows) {
  beginResetModel();
  keys_->Abandon();
  rows_ = std::make_shared<const std::vector<BetegRow>>(std::move(rows));
  keys_ = std::make_shared<Keys>(rows_);
  // The columns' orders are made while the list shows; the one it sorts by at once first.
  keys_->Start(sortColumn_);
  order_.resize(rows_->size());
  std::iota(order_.begin(), order_.end(), 0);
  displayOf_ = order_;
  const int column = sortColumn_;
  sortColumn_ = -1;
  endResetModel();
  if (column >= 0) SortBy(column);
}

int BetegvalModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int BetegvalModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant BetegvalModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const BetegRow& r = Row(index.row());
  if (role == Qt::BackgroundRole) return r.Ambulant() ? QVariant(kAmbulantRowColor) : QVariant();
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case colNev: return r.nev;
    case colAmb: return r.amb;
    case colSzuldatum: return DateText(r.szuldatum);
    case colFullcim: return r.fullcim;
    case colTaj: return r.taj;
    case colKarton: return r.karton.isNull() ? QVariant(QString()) : r.karton;
    default: return {};
  }
}

QVariant BetegvalModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) return ColumnTitle(section);
  if (role == Qt::BackgroundRole && section == sortColumn_) return kSortTitleColor;
  return {};
}

bool BetegvalModel::SortBy(int column) {
  if (!ColumnHasKey(column)) return false;
  emit layoutAboutToBeChanged();
  // Ties keep the load order.
  const std::vector<int> rowOfDisplay = std::exchange(order_, keys_->Order(column));
  sortColumn_ = column;
  for (size_t i = 0; i < order_.size(); ++i) displayOf_[order_[i]] = static_cast<int>(i);
  // Persistent indexes (the grid's cursor) follow their rows.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& idx : from)
    to.append(index(displayOf_[rowOfDisplay[idx.row()]], idx.column()));
  changePersistentIndexList(from, to);
  emit layoutChanged();
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
  return true;
}

int BetegvalModel::RowOfPatient(int betegId) const {
  for (size_t i = 0; i < order_.size(); ++i)
    if ((*rows_)[order_[i]].betegId == betegId) return static_cast<int>(i);
  return -1;
}

QString BetegvalModel::KeyText(int column, int row) const {
  if (!ColumnHasKey(column)) return {};
  return keys_->SearchOf(KeyField(column)).Key(order_[row]).toString();
}

int BetegvalModel::Locate(int column, const QString& text) const {
  if (!ColumnHasKey(column)) return -1;
  const Keys::Search& search = keys_->SearchOf(KeyField(column));
  const std::vector<int>& index = search.index;
  const QString needle = text.toLower();
  // Typing never searches for nothing; a caller asking for it gets the first row with a key.
  if (needle.isEmpty()) {
    for (size_t i = 0; i < order_.size(); ++i)
      if (search.Key(order_[i]).startsWith(needle)) return static_cast<int>(i);
    return -1;
  }
  // In text order the rows whose key starts with the needle are one run, found by two binary
  // searches; the first of them in the list's order is the answer.
  const auto first = std::lower_bound(index.begin(), index.end(), needle, [&](int row, const QString& n) {
    return search.Key(row).compare(n) < 0;
  });
  const auto last =
      std::partition_point(first, index.end(), [&](int row) { return search.Key(row).startsWith(needle); });
  int best = -1;
  for (auto it = first; it != last; ++it) {
    const int display = displayOf_[*it];
    if (best < 0 || display < best) best = display;
  }
  return best;
}

IncrementalSearch::Result IncrementalSearch::Key(const BetegvalModel& model, int column, QChar key) {
  Result result;
  // The address column has no key field: typing there changes nothing.
  if (!ColumnHasKey(column)) return result;
  if (key == u'\b' && !text_.isEmpty()) {
    text_.chop(1);
  } else {
    text_ += key;
  }
  if (text_.isEmpty()) {
    result.row = model.rowCount() > 0 ? 0 : -1;
    return result;
  }
  const int row = model.Locate(column, text_);
  if (row < 0) {
    text_.chop(1);
    result.beep = true;
    return result;
  }
  result.row = row;
  return result;
}

std::optional<StoredEligibility> StoredEligibilityForToday(const QSqlDatabase& db, int betegId, const QDate& today) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT SZULDATUM, OJOTEDAT, OJOTERES FROM beteg WHERE betegID=?"), {betegId});
  if (!q.next()) return std::nullopt;
  const QDate birth = q.value(0).toDate();
  const QDate checked = q.value(1).toDate();
  const QString result = q.value(2).toString();
  bool valid;
  // A missing birth date counts as an adult, as the zero date would.
  const bool adult = !birth.isValid() || birth.addMonths(168) <= today;
  if (adult) {
    valid = checked.isValid() && checked == today;
  } else {
    valid = false;
    if (checked.isValid()) {
      QSqlQuery v = platform::sql::Exec(
          db, QStringLiteral("SELECT rdatum, ell_hely FROM rendel WHERE betegid=? AND rdatum=?"),
          {betegId, checked});
      valid = v.next() && v.value(1).toString() == QStringLiteral("1");
    }
  }
  if (!valid || (result != QStringLiteral("Z") && result != QStringLiteral("I"))) return std::nullopt;
  return StoredEligibility{result, checked};
}

void SetCurrentPatient(const BetegRow& r) {
  currentpatient::Patient p = currentpatient::Get();
  p.CurrentPatientName = r.nev;
  p.CurrentPatientId = r.betegId;
  p.CurrentPatientBirthDate = r.szuldatum;
  p.CurrentPatientTaj = r.taj.trimmed();
  p.CurrentPatientAddress = r.irszam.trimmed() + u' ' + r.cim.trimmed();
  p.CurrentPatientSex = r.nem;
  p.CurrentPatientAmbulant = r.Ambulant();
  currentpatient::Set(p);
}

}  // namespace betegvaldlg
