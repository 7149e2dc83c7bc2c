#include "patients/picker/betegvalmodel.h"

#include <unicode/ucol.h>

#include <QCollator>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include "core/currentpatient.h"
#include "patients/betegsql.h"
#include "platform/sql/sql.h"

namespace betegvaldlg {
namespace {

// "yyyy.MM.dd"; made by hand, as QDate::toString costs a tenth of a second on a large register.
QString DateText(const QDate& d) {
  if (!d.isValid()) return {};
  int y = 0, m = 0, day = 0;
  d.getDate(&y, &m, &day);
  if (y < 0 || y > 9999) return d.toString(QStringLiteral("yyyy.MM.dd"));
  const char16_t text[] = {char16_t(u'0' + y / 1000),     char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                           char16_t(u'0' + y % 10),       u'.',
                           char16_t(u'0' + m / 10),       char16_t(u'0' + m % 10),       u'.',
                           char16_t(u'0' + day / 10),     char16_t(u'0' + day % 10)};
  return QString(reinterpret_cast<const QChar*>(text), 10);
}

// The list's columns; ambulant rows carry no card number. Its one placeholder takes "A".
const QString kPickerSelect = QStringLiteral(
    "SELECT IF(amb=?, NULL, karton) AS Karton, betegid, nev, szuldatum, TAJ, irszam, cim, "
    "CONCAT(IFNULL(irszam, ''), ' ', IFNULL(cim, '')) AS fullcim, nem, amb, ojoteres, ojotedat "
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
  r.ojoteres = q.value(10).toString();
  r.ojotedat = q.value(11).toDate();
  return r;
}

// The rows in the order of their texts as QString's < has it (UTF-16 code units), equal texts
// by row. Sorting on the first four code units packed into one number keeps the compares cheap;
// only texts that share those are compared in full.
std::vector<int> TextOrder(const std::vector<QString>& texts) {
  struct Entry {
    quint64 head;
    int row;
  };
  std::vector<Entry> entries(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const QString& t = texts[i];
    quint64 head = 0;
    for (qsizetype k = 0; k < 4; ++k) head = (head << 16) | (k < t.size() ? t[k].unicode() : 0u);
    entries[i] = {head, static_cast<int>(i)};
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.head != b.head ? a.head < b.head : a.row < b.row; });
  for (size_t begin = 0; begin < entries.size();) {
    size_t end = begin + 1;
    while (end < entries.size() && entries[end].head == entries[begin].head) ++end;
    if (end - begin > 1)
      std::stable_sort(entries.begin() + begin, entries.begin() + end,
                       [&](const Entry& a, const Entry& b) { return texts[a.row] < texts[b.row]; });
    begin = end;
  }
  std::vector<int> order(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].row;
  return order;
}

// Each row's place among the distinct texts.
std::vector<quint32> TextRanks(const std::vector<QString>& texts) {
  const std::vector<int> order = TextOrder(texts);
  std::vector<quint32> ranks(texts.size());
  quint32 rank = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && texts[order[i]] != texts[order[i - 1]]) ++rank;
    ranks[order[i]] = rank;
  }
  return ranks;
}

// A signed number as an unsigned one of the same order.
quint64 Ordered(qint64 v) { return static_cast<quint64>(v) ^ (quint64(1) << 63); }

// Each text's place in the order of sort keys held in one buffer (each ends in a zero byte and
// holds no other): the first eight bytes packed into one number keep the compares cheap.
std::vector<quint32> SortKeyRanks(const std::vector<uint8_t>& bytes, const std::vector<size_t>& offsets) {
  const size_t n = offsets.size();
  struct Entry {
    quint64 head;
    quint32 row;
  };
  std::vector<Entry> entries(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* key = bytes.data() + offsets[i];
    quint64 head = 0;
    bool ended = false;
    for (int k = 0; k < 8; ++k) {
      if (!ended && key[k] == 0) ended = true;
      head = (head << 8) | (ended ? 0u : key[k]);
    }
    entries[i] = {head, static_cast<quint32>(i)};
  }
  auto keyOf = [&](quint32 row) { return reinterpret_cast<const char*>(bytes.data() + offsets[row]); };
  auto compare = [&](const Entry& a, const Entry& b) {
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    // Equal heads: both keys are at least eight bytes long, or end at the same place.
    return std::strcmp(keyOf(a.row), keyOf(b.row));
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    const int c = compare(a, b);
    return c != 0 ? c < 0 : a.row < b.row;
  });
  std::vector<quint32> ranks(n);
  quint32 rank = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && compare(entries[i], entries[i - 1]) != 0) ++rank;
    ranks[entries[i].row] = rank;
  }
  return ranks;
}

// Ranks in Hungarian order with case ignored: the order QCollator gives for hu_HU with
// Qt::CaseInsensitive, which is ICU's collator at secondary strength. ICU's own sort keys are
// taken here as bytes, which QCollator does not hand out; comparing QCollatorSortKey objects
// made the first sort of a large register take close to half a second. Empty when ICU has no
// collator for the language.
std::vector<quint32> HungarianRanks(const std::vector<BetegRow>& rows) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, void (*)(UCollator*)> collator(ucol_open("hu_HU", &status), ucol_close);
  if (U_FAILURE(status) || !collator) return {};
  // The settings QCollator makes for a case-insensitive collator.
  ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
  ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  if (U_FAILURE(status)) return {};
  std::vector<uint8_t> bytes(rows.size() * 24 + 64);
  std::vector<size_t> offsets(rows.size());
  size_t used = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString& name = rows[i].nev;
    const auto* text = reinterpret_cast<const UChar*>(name.utf16());
    for (;;) {
      const size_t room = bytes.size() - used;
      const int32_t need = ucol_getSortKey(collator.get(), text, static_cast<int32_t>(name.size()),
                                           bytes.data() + used, static_cast<int32_t>(std::min<size_t>(room, INT32_MAX)));
      if (need <= 0) return {};
      if (static_cast<size_t>(need) <= room) {
        offsets[i] = used;
        used += static_cast<size_t>(need);
        break;
      }
      bytes.resize(std::max(bytes.size() * 2, used + static_cast<size_t>(need) + 64));
    }
  }
  return SortKeyRanks(bytes, offsets);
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

BetegvalModel::BetegvalModel(QObject* parent) : QAbstractTableModel(parent) {}

int BetegvalModel::KeyField(int column) { return column == colAmb ? colNev : column; }

void BetegvalModel::SetRows(std::vector<BetegRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  nameRanks_.clear();
  for (auto& keys : sortKeys_) keys.clear();
  for (auto& index : searchIndex_) index.clear();
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), 0);
  displayOf_ = order_;
  for (auto& keys : searchKeys_) keys.clear();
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
  // Keys are made once per load; a click then sorts plain numbers. Ties keep the load order.
  const std::vector<quint64>& keys = SortKeys(column);
  struct Entry {
    quint64 key;
    int row;
  };
  std::vector<Entry> entries(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) entries[i] = {keys[i], static_cast<int>(i)};
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.row < b.row; });
  const std::vector<int> rowOfDisplay = order_;
  for (size_t i = 0; i < entries.size(); ++i) order_[i] = entries[i].row;
  sortColumn_ = column;
  for (size_t i = 0; i < order_.size(); ++i) displayOf_[order_[i]] = static_cast<int>(i);
  // The searches typed next look in this column: have its index ready.
  SearchIndex(KeyField(column));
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

const std::vector<quint32>& BetegvalModel::NameRanks() {
  if (nameRanks_.size() != rows_.size()) nameRanks_ = HungarianRanks(rows_);
  if (nameRanks_.size() != rows_.size()) {
    // Hungarian order, capitals and small letters alike.
    QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows_.size());
    for (const BetegRow& r : rows_) keys.push_back(collator.sortKey(r.nev));
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      const int c = keys[a].compare(keys[b]);
      return c != 0 ? c < 0 : a < b;
    });
    nameRanks_.assign(rows_.size(), 0);
    quint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      if (i > 0 && keys[order[i]].compare(keys[order[i - 1]]) != 0) ++rank;
      nameRanks_[order[i]] = rank;
    }
  }
  return nameRanks_;
}

const std::vector<quint64>& BetegvalModel::SortKeys(int column) {
  std::vector<quint64>& keys = sortKeys_[column];
  if (keys.size() == rows_.size() && !rows_.empty()) return keys;
  keys.assign(rows_.size(), 0);
  const size_t n = rows_.size();
  switch (column) {
    case colNev: {
      const auto& ranks = NameRanks();
      for (size_t i = 0; i < n; ++i) keys[i] = ranks[i];
      break;
    }
    case colAmb: {
      // The flag (capitals and small letters alike), then the name.
      std::vector<QString> flags(n);
      for (size_t i = 0; i < n; ++i) flags[i] = rows_[i].amb.toUpper();
      const std::vector<quint32> flagRanks = TextRanks(flags);
      const auto& names = NameRanks();
      for (size_t i = 0; i < n; ++i) keys[i] = (quint64(flagRanks[i]) << 32) | names[i];
      break;
    }
    case colSzuldatum:
      // Rows without a date first.
      for (size_t i = 0; i < n; ++i) {
        const QDate& d = rows_[i].szuldatum;
        keys[i] = d.isValid() ? Ordered(d.toJulianDay()) : 0;
      }
      break;
    case colTaj: {
      std::vector<QString> taj(n);
      for (size_t i = 0; i < n; ++i) taj[i] = rows_[i].taj;
      const std::vector<quint32> ranks = TextRanks(taj);
      for (size_t i = 0; i < n; ++i) keys[i] = ranks[i];
      break;
    }
    case colKarton:
      // Rows without a card number (the ambulant ones) first.
      for (size_t i = 0; i < n; ++i) {
        const QVariant& k = rows_[i].karton;
        keys[i] = k.isNull() ? 0 : static_cast<quint64>(qint64(k.toInt()) + (qint64(1) << 32));
      }
      break;
  }
  return keys;
}

const std::vector<QString>& BetegvalModel::SearchKeys(int field) const {
  std::vector<QString>& keys = searchKeys_[field];
  if (keys.size() == rows_.size()) return keys;
  keys.clear();
  keys.reserve(rows_.size());
  for (const BetegRow& r : rows_) {
    switch (field) {
      case colNev: keys.push_back(r.nev.toLower()); break;
      case colSzuldatum: keys.push_back(DateText(r.szuldatum)); break;
      case colTaj: keys.push_back(r.taj.toLower()); break;
      case colKarton: keys.push_back(r.karton.isNull() ? QString() : QString::number(r.karton.toInt())); break;
      default: keys.push_back(QString()); break;
    }
  }
  return keys;
}

const std::vector<int>& BetegvalModel::SearchIndex(int field) const {
  std::vector<int>& index = searchIndex_[field];
  if (index.size() != rows_.size()) index = TextOrder(SearchKeys(field));
  return index;
}

int BetegvalModel::RowOfPatient(int betegId) const {
  for (size_t i = 0; i < order_.size(); ++i)
    if (rows_[order_[i]].betegId == betegId) return static_cast<int>(i);
  return -1;
}

QString BetegvalModel::KeyText(int column, int row) const {
  if (!ColumnHasKey(column)) return {};
  return SearchKeys(KeyField(column))[order_[row]];
}

int BetegvalModel::Locate(int column, const QString& text) const {
  if (!ColumnHasKey(column)) return -1;
  const int field = KeyField(column);
  const std::vector<QString>& keys = SearchKeys(field);
  const std::vector<int>& index = SearchIndex(field);
  const QString needle = text.toLower();
  // Typing never searches for nothing; a caller asking for it gets the first row with a key.
  if (needle.isEmpty()) {
    for (size_t i = 0; i < order_.size(); ++i)
      if (keys[order_[i]].startsWith(needle)) return static_cast<int>(i);
    return -1;
  }
  // In text order the rows whose key starts with the needle are one run, found by two binary
  // searches; the first of them in the list's order is the answer.
  const auto first = std::lower_bound(index.begin(), index.end(), needle,
                                      [&](int row, const QString& n) { return keys[row] < n; });
  const auto last =
      std::partition_point(first, index.end(), [&](int row) { return keys[row].startsWith(needle); });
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
