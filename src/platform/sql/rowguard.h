#pragma once
// Two workstations on one row. A dialog reads a row when it opens and writes it back when the
// user stores; another workstation may have stored the same row in between. A store therefore
// keeps a copy of what it read (the row's key and the columns the dialog showed) and writes
// only while the row still holds those values, under the row's lock; a first store of a row
// that is keyed uniquely finds out when another workstation stored it first. Either way the
// other workstation's data stays, nothing of this store is written, and the user is told
// (WriteConflict) with the values still typed in the dialog.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "platform/sql/sql.h"

namespace platform::sql {

// Column = value pairs that find one row.
using RowKey = std::vector<std::pair<QString, QVariant>>;

// A column a dialog shows, and the name a user knows it by (for the conflict message).
struct GuardedColumn {
  QString name;
  QString label;
};

// Each column's name and label, for a platform::sql::FieldCaptions scope: a value the database
// refuses is named as a conflict names its column.
QList<std::pair<QString, QString>> CaptionsOf(const std::vector<GuardedColumn>& columns);

// The caption `captions` gives a column (UTF-8), or the column's own name when it gives none.
QString CaptionOf(const QHash<QString, const char*>& captions, const QString& column);

// What a store found instead of the row it read. Derives from SqlError, so that a step run
// through platform::ui::Guarded never reports it as stored.
class WriteConflict : public SqlError {
 public:
  enum class Kind {
    Changed,      // another workstation changed some of the columns read
    Gone,         // another workstation deleted the row
    StoredFirst,  // a new row: another workstation stored one with the same key first
  };
  WriteConflict(Kind kind, QString table, QStringList fields);
  Kind ConflictKind() const { return kind_; }
  const QString& Table() const { return table_; }
  // The labels of the columns found changed (Changed only).
  const QStringList& Fields() const { return fields_; }

 private:
  Kind kind_;
  QString table_;
  QStringList fields_;
};

// What became of the values a refused store had typed: Kept on a dialog that stays open with
// them, Dropped where the store ran as the dialog closed or read its rows again.
enum class Typed { Kept, Dropped };

// The Hungarian text of a conflict: what happened, what the other workstations see, and what
// became of the values typed (nothing of them was stored).
QString ConflictText(WriteConflict::Kind kind, const QStringList& fields, Typed typed = Typed::Kept);

// Whether two stored values of a column mean the same: NULL and an empty text alike, dates as
// dates, flags as flags, numbers as numbers, texts exactly (the collation would hide a change
// of case).
bool SameStoredValue(const QVariant& a, const QVariant& b);

// The copy of one row a dialog read. Empty (IsEmpty) when nothing was read: a new row.
class ReadCopy {
 public:
  ReadCopy() = default;
  ReadCopy(QString table, RowKey key);

  // Reads `columns` of the row `key` finds now. When there is no such row the copy keeps the
  // key and no values, and Exists() is false.
  static ReadCopy Read(const QSqlDatabase& db, const QString& table, RowKey key,
                       const std::vector<GuardedColumn>& columns);
  // The copy of a row a reader already fetched (`record` must hold every column named).
  static ReadCopy FromRecord(const QString& table, RowKey key, const QSqlRecord& record,
                             const std::vector<GuardedColumn>& columns);

  // The copy of a row a reader found missing (a first store): Exists() is false.
  static ReadCopy Absent(QString table, RowKey key);

  // Adds a column and the value it held when read.
  ReadCopy& Keep(const QString& column, const QVariant& value, const QString& label = {});

  bool IsEmpty() const { return table_.isEmpty(); }
  bool Exists() const { return exists_; }
  const QString& Table() const { return table_; }
  const RowKey& Key() const { return key_; }
  // The value a column held when read (invalid when the copy does not keep it).
  QVariant Value(const QString& column) const;

  struct Kept {
    QString column;
    QVariant value;
    QString label;
  };
  const std::vector<Kept>& Columns() const { return columns_; }

 private:
  QString table_;
  RowKey key_;
  std::vector<Kept> columns_;
  bool exists_ = true;
};

// Inside the caller's transaction: locks the row of `read` (SELECT … FOR UPDATE) and throws
// WriteConflict (Gone, or Changed naming the columns) unless every column kept still holds the
// value read. The lock is held until the caller's transaction ends, so the write that follows
// cannot be overtaken. Throws std::logic_error outside a transaction, where no lock would hold.
void VerifyUnchanged(const QSqlDatabase& db, const ReadCopy& read);

// A first store of a row a dialog found missing, where no unique key refuses the second row:
// takes a named lock on `key` and, holding it, runs `store` in a transaction of its own and
// commits. The lock is let go only after the commit (or the rollback when `store` throws), so a
// workstation storing the same key meanwhile waits, then finds the row. `store` looks for the
// row already there itself (a patient's open case among closed ones) and throws WriteConflict
// (StoredFirst) when it finds one. Throws std::logic_error when called inside a transaction:
// that transaction would be committed with this store, and what it read before the lock could
// miss the other workstation's row.
void FirstStore(const QSqlDatabase& db, const QString& table, const RowKey& key, const std::function<void()>& store);
// FirstStore whose row is already there when `table` holds a row with `key`: WriteConflict
// (StoredFirst) then, otherwise `insert` runs. An empty key stands for a table of one row (the
// practice's): any row there was stored first.
void InsertAbsent(const QSqlDatabase& db, const QString& table, const RowKey& key, const std::function<void()>& insert);

// Stores a row keyed uniquely (one per `key`) that a dialog read or found missing, in one
// transaction: Update(read) over the row as read, or a first store with InsertFirst and the key's
// columns. Returns the `guarded` columns as now stored: the copy the next store writes over.
ReadCopy StoreKeyedRow(const QSqlDatabase& db, const QString& table, const RowKey& key, const QStringList& columns,
                       const QVariantList& values, const ReadCopy& read, const std::vector<GuardedColumn>& guarded);

// WHERE text and values of a key.
QString KeyCondition(const RowKey& key);
QVariantList KeyValues(const RowKey& key);

}  // namespace platform::sql
