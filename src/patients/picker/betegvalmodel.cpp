#include "patients/picker/betegvalmodel.h"

#include <QCollator>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>

#include "patients/betegsql.h"
#include "platform/sql/sql.h"

namespace betegvaldlg {
namespace {

QString DateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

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
  nameSortKeys_.clear();
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), 0);
  for (auto& keys : searchKeys_) keys.clear();
  for (int c : {int(colNev), int(colSzuldatum), int(colTaj), int(colKarton)}) searchKeys_[c].reserve(rows_.size());
  for (const BetegRow& r : rows_) {
    searchKeys_[colNev].push_back(r.nev.toLower());
    searchKeys_[colSzuldatum].push_back(DateText(r.szuldatum));
    searchKeys_[colTaj].push_back(r.taj.toLower());
    searchKeys_[colKarton].push_back(r.karton.isNull() ? QString() : QString::number(r.karton.toInt()));
  }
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
  std::vector<int> rowOfDisplay = order_;
  std::iota(order_.begin(), order_.end(), 0);
  switch (column) {
    case colNev: {
      const auto& keys = NameSortKeys();
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
      break;
    }
    case colAmb: {
      const auto& keys = NameSortKeys();
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const QString aa = rows_[a].amb.toUpper(), ab = rows_[b].amb.toUpper();
        if (aa != ab) return aa < ab;
        return keys[a].compare(keys[b]) < 0;
      });
      break;
    }
    case colSzuldatum:
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const QDate& da = rows_[a].szuldatum;
        const QDate& db = rows_[b].szuldatum;
        if (da.isValid() != db.isValid()) return !da.isValid();
        return da < db;
      });
      break;
    case colTaj:
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return rows_[a].taj < rows_[b].taj; });
      break;
    case colKarton:
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const QVariant& ka = rows_[a].karton;
        const QVariant& kb = rows_[b].karton;
        if (ka.isNull() != kb.isNull()) return ka.isNull();
        return !ka.isNull() && ka.toInt() < kb.toInt();
      });
      break;
  }
  sortColumn_ = column;
  // Persistent indexes (the grid's cursor) follow their rows.
  std::vector<int> displayOf(rows_.size());
  for (size_t i = 0; i < order_.size(); ++i) displayOf[order_[i]] = static_cast<int>(i);
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& idx : from)
    to.append(index(displayOf[rowOfDisplay[idx.row()]], idx.column()));
  changePersistentIndexList(from, to);
  emit layoutChanged();
  emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
  return true;
}

const std::vector<QCollatorSortKey>& BetegvalModel::NameSortKeys() {
  if (nameSortKeys_.size() != rows_.size()) {
    // Hungarian order, capitals and small letters alike.
    QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    nameSortKeys_.clear();
    nameSortKeys_.reserve(rows_.size());
    for (const BetegRow& r : rows_) nameSortKeys_.push_back(collator.sortKey(r.nev));
  }
  return nameSortKeys_;
}

int BetegvalModel::RowOfPatient(int betegId) const {
  for (size_t i = 0; i < order_.size(); ++i)
    if (rows_[order_[i]].betegId == betegId) return static_cast<int>(i);
  return -1;
}

QString BetegvalModel::KeyText(int column, int row) const {
  if (!ColumnHasKey(column)) return {};
  return searchKeys_[KeyField(column)][order_[row]];
}

int BetegvalModel::Locate(int column, const QString& text) const {
  if (!ColumnHasKey(column)) return -1;
  const std::vector<QString>& keys = searchKeys_[KeyField(column)];
  const QString needle = text.toLower();
  for (size_t i = 0; i < order_.size(); ++i)
    if (keys[order_[i]].startsWith(needle)) return static_cast<int>(i);
  return -1;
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
  using namespace merkunit;
  CurrentPatientName = r.nev;
  CurrentPatientId = r.betegId;
  CurrentPatientBirthDate = DateText(r.szuldatum);
  CurrentPatientTaj = r.taj.trimmed();
  CurrentPatientAddress = r.irszam.trimmed() + u' ' + r.cim.trimmed();
  CurrentPatientSex = r.nem;
  CurrentPatientAmbulant = r.Ambulant();
}

}  // namespace betegvaldlg
