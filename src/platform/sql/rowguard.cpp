/*
 * Guards row writes shared between workstations with optimistic checks. A ReadCopy keeps a row's
 * key and the values of chosen columns as read. VerifyUnchanged, run inside a transaction,
 * re-reads those columns under a row lock and throws WriteConflict when the row vanished, appeared
 * or changed, with a message built by ConflictText. FirstStore and InsertAbsent serialise the
 * first insert of a key with a named lock held around their own transaction. StoreKeyedRow writes
 * a row and returns a fresh copy for the next guarded write.
 */
#include "platform/sql/rowguard.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <stdexcept>

namespace platform::sql {

namespace {

QString Fields(const QStringList& fields) { return fields.join(QStringLiteral(", ")); }

void RequireTransaction(const QSqlDatabase& db) {
  // Without a transaction the row lock ends with the SELECT, and another workstation could
  // store between the check and the write.
  if (Scalar(db, QStringLiteral("SELECT @@in_transaction")).toInt() != 1)
    throw std::logic_error("a guarded write must run inside a transaction");
}

}  // namespace

WriteConflict::WriteConflict(Kind kind, QString table, QStringList fields)
    : SqlError(ConflictText(kind, fields), 0, QString()),
      kind_(kind),
      table_(std::move(table)),
      fields_(std::move(fields)) {}

// Typed::Kept tells the user the typed data stayed on screen; any other value says the stored data
// stayed valid. That sentence ends every message, and '\r' separates message lines. Changed lists
// the changed fields' labels in brackets when there are any.
QString ConflictText(WriteConflict::Kind kind, const QStringList& fields, Typed typed) {
  const QString kept = typed == Typed::Kept
                           ? QStringLiteral("A beírt adatok nem lettek rögzítve, de a képernyőn megmaradtak.")
                           : QStringLiteral("A módosítás nem lett rögzítve, a tárolt adatok maradtak érvényben.");
  switch (kind) {
    case WriteConflict::Kind::Changed:
      return QStringLiteral("A rekordot időközben egy másik munkaállomáson módosították") +
             (fields.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(Fields(fields))) +
             QStringLiteral(".\rA többi munkaállomáson a másik munkaállomás adatai láthatók. ") + kept;
    case WriteConflict::Kind::Gone:
      return QStringLiteral("A rekordot időközben egy másik munkaállomáson törölték.\r") + kept;
    case WriteConflict::Kind::StoredFirst:
      return QStringLiteral("Ezt a rekordot időközben egy másik munkaállomáson már rögzítették.\r"
                            "A többi munkaállomáson a korábban rögzített adatok láthatók. ") +
             kept;
  }
  return kept;
}

QList<std::pair<QString, QString>> CaptionsOf(const std::vector<GuardedColumn>& columns) {
  QList<std::pair<QString, QString>> captions;
  for (const GuardedColumn& c : columns) captions.append({c.name, c.label});
  return captions;
}

QString CaptionOf(const QHash<QString, const char*>& captions, const QString& column) {
  const auto it = captions.constFind(column);
  return it == captions.constEnd() ? column : QString::fromUtf8(it.value());
}

// Null and the empty string count as the same blank. Otherwise the first matching type decides:
// dates, times and bools compare converted, and numbers compare as doubles when both convert, so
// int 5 and string "5.0" match. Anything else compares as text, so "abc" against 0 compares "abc"
// with "0".
bool SameStoredValue(const QVariant& a, const QVariant& b) {
  auto blank = [](const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
  };
  if (blank(a) || blank(b)) return blank(a) && blank(b);
  auto is = [&](int type) { return a.typeId() == type || b.typeId() == type; };
  if (is(QMetaType::QDateTime)) return a.toDateTime() == b.toDateTime();
  if (is(QMetaType::QDate)) return a.toDate() == b.toDate();
  if (is(QMetaType::QTime)) return a.toTime() == b.toTime();
  if (is(QMetaType::Bool)) return a.toBool() == b.toBool();
  if (is(QMetaType::Int) || is(QMetaType::LongLong) || is(QMetaType::UInt) || is(QMetaType::ULongLong) ||
      is(QMetaType::Double)) {
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
    if (aNumber && bNumber) return x == y;
  }
  return a.toString() == b.toString();
}

// Placeholders follow the key's order, the same order KeyValues binds, so both must come from the
// same key. An empty key gives an empty condition.
QString KeyCondition(const RowKey& key) {
  QStringList parts;
  for (const auto& [column, value] : key) parts << QStringLiteral("`%1`=?").arg(column);
  return parts.join(QStringLiteral(" AND "));
}

QVariantList KeyValues(const RowKey& key) {
  QVariantList values;
  for (const auto& pair : key) values << pair.second;
  return values;
}

ReadCopy::ReadCopy(QString table, RowKey key) : table_(std::move(table)), key_(std::move(key)) {}

ReadCopy ReadCopy::Read(const QSqlDatabase& db, const QString& table, RowKey key,
                        const std::vector<GuardedColumn>& columns) {
  QStringList names;
  for (const GuardedColumn& c : columns) names << QStringLiteral("`%1`").arg(c.name);
  ReadCopy copy(table, std::move(key));
  QSqlQuery q = Exec(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(names.join(u','), table, KeyCondition(copy.key_)),
                     KeyValues(copy.key_));
  // A missing row gives a copy marked as not existing, with no columns kept, which VerifyUnchanged
  // treats as a first store.
  if (!q.next()) {
    copy.exists_ = false;
    return copy;
  }
  // Columns are kept in select order, and VerifyUnchanged relies on that order when it compares by
  // position.
  for (int i = 0; i < int(columns.size()); ++i) copy.Keep(columns[i].name, q.value(i), columns[i].label);
  return copy;
}

ReadCopy ReadCopy::FromRecord(const QString& table, RowKey key, const QSqlRecord& record,
                              const std::vector<GuardedColumn>& columns) {
  ReadCopy copy(table, std::move(key));
  for (const GuardedColumn& c : columns) {
    // Every guarded column must be present in the record; the values read become the copy's
    // baseline.
    if (record.indexOf(c.name) < 0) throw std::logic_error("a kept column is missing from the row read");
    copy.Keep(c.name, record.value(c.name), c.label);
  }
  return copy;
}

ReadCopy ReadCopy::Absent(QString table, RowKey key) {
  ReadCopy copy(std::move(table), std::move(key));
  copy.exists_ = false;
  return copy;
}

// Columns match without regard to case, so keeping one twice replaces its value. A new label
// replaces the old one only when it is given, and a column kept with no label uses its own name.
ReadCopy& ReadCopy::Keep(const QString& column, const QVariant& value, const QString& label) {
  for (Kept& k : columns_)
    if (k.column.compare(column, Qt::CaseInsensitive) == 0) {
      k.value = value;
      if (!label.isEmpty()) k.label = label;
      return *this;
    }
  columns_.push_back({column, value, label.isEmpty() ? column : label});
  return *this;
}

QVariant ReadCopy::Value(const QString& column) const {
  for (const Kept& k : columns_)
    if (k.column.compare(column, Qt::CaseInsensitive) == 0) return k.value;
  return {};
}

void VerifyUnchanged(const QSqlDatabase& db, const ReadCopy& read) {
  if (read.IsEmpty() || read.Key().empty()) throw std::logic_error("a guarded write needs the row it read");
  RequireTransaction(db);
  QStringList names;
  for (const ReadCopy::Kept& k : read.Columns()) names << QStringLiteral("`%1`").arg(k.column);
  // With no kept columns, only the row's existence is checked.
  if (names.isEmpty()) names << QStringLiteral("1");
  // FOR UPDATE locks the row until the transaction ends, so no other workstation can change it
  // between this check and the caller's write.
  QSqlQuery q = Exec(db,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE")
                         .arg(names.join(u','), read.Table(), KeyCondition(read.Key())),
                     KeyValues(read.Key()));
  if (!q.next()) {
    // A copy of a row that did not exist when read is a first store: a row there now was
    // stored by another workstation.
    if (!read.Exists()) return;
    throw WriteConflict(WriteConflict::Kind::Gone, read.Table(), {});
  }
  if (!read.Exists()) throw WriteConflict(WriteConflict::Kind::StoredFirst, read.Table(), {});
  QStringList changed;
  // Stored values are compared by position with the kept columns. Each changed label is listed
  // once, even when several columns share it.
  for (int i = 0; i < int(read.Columns().size()); ++i) {
    const ReadCopy::Kept& k = read.Columns()[i];
    if (!SameStoredValue(q.value(i), k.value) && !changed.contains(k.label)) changed << k.label;
  }
  if (!changed.isEmpty()) throw WriteConflict(WriteConflict::Kind::Changed, read.Table(), changed);
}

void FirstStore(const QSqlDatabase& db, const QString& table, const RowKey& key, const std::function<void()>& store) {
  // The named lock has to be taken outside any transaction, so a call with a transaction already
  // open is refused.
  if (Scalar(db, QStringLiteral("SELECT @@in_transaction")).toInt() != 0)
    throw std::logic_error("a first store runs in a transaction of its own");
  // GET_LOCK names are short: the key is hashed into the name.
  QByteArray text = table.toUtf8();
  // Key parts are joined with the 0x1f separator so column and value boundaries stay distinct. The
  // SHA-1 hex is cut to 24 characters to keep the lock name short.
  for (const auto& [column, value] : key) text += '\x1f' + column.toUtf8() + '=' + value.toString().toUtf8();
  const QString name = QStringLiteral("first:") +
                       QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(24));
  // Made before the transaction and so ended after it: the next workstation takes the lock only
  // when this row is committed (or rolled back), and its transaction, begun after that, sees it.
  const NamedLock lock(db, name, 10,
                       QStringLiteral("Egy másik munkaállomás éppen ugyanezt a rekordot rögzíti. Próbálja újra!"));
  Transaction tx(db);
  store();
  tx.Commit();
}

void InsertAbsent(const QSqlDatabase& db, const QString& table, const RowKey& key, const std::function<void()>& insert) {
  FirstStore(db, table, key, [&] {
    // No key: a table of one row, which any row there fills.
    const QString where = key.empty() ? QStringLiteral("TRUE") : KeyCondition(key);
    // The count runs while the lock is held. A row stored by another workstation beforehand shows
    // up here and raises StoredFirst instead of being inserted again.
    if (Scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), KeyValues(key)).toInt() > 0)
      throw WriteConflict(WriteConflict::Kind::StoredFirst, table, {});
    insert();
  });
}

ReadCopy StoreKeyedRow(const QSqlDatabase& db, const QString& table, const RowKey& key, const QStringList& columns,
                       const QVariantList& values, const ReadCopy& read, const std::vector<GuardedColumn>& guarded) {
  Transaction tx(db);
  RowWriter w(db, table);
  // A column whose value is missing from values binds an invalid QVariant.
  for (int i = 0; i < columns.size(); ++i) w.Set(columns[i], values.value(i));
  if (read.Exists()) {
    w.Update(read);
  } else {
    // The unique key finds a first row another workstation stored meanwhile.
    for (const auto& [column, value] : key) w.Set(column, value);
    w.InsertFirst();
  }
  // The row is read back inside the same transaction, so the returned copy holds what this write
  // stored and can guard the next write.
  ReadCopy stored = ReadCopy::Read(db, table, key, guarded);
  tx.Commit();
  return stored;
}

}  // namespace platform::sql
