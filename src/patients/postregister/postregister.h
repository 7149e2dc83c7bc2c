#pragma once
// The post register (table iktato) without its window: the views, the rows of a view, the
// writes of one row, the direction's form and the clean-up of undated rows.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/sql/rowguard.h"

namespace postregister {

enum class View { All = 0, Outgoing = 1, Incoming = 2 };  // "Mind", "Kimenő", "Beérkező"
enum Column { ColIktSzam = 0, ColDatum, ColJel, ColHonnan, ColHova, ColTargy, kColumnCount };

// The grid's title and the table's column name of a column.
QString Title(int column);
QString ColumnName(int column);
// Whether the view shows the column ("Kimenő" has no sender, "Beérkező" no addressee).
bool Shown(View view, int column);
// The direction the view lists ("KI", "BE"), empty for all.
QString DirectionOf(View view);
// The direction as stored: upper case, blanks dropped.
QString NormalDirection(const QString& text);

struct Entry {
  int id = 0;  // 0: typed, not yet stored
  QString iktSzam;
  QDate datum;
  QString jel;
  QString honnan;
  QString hova;
  QString targy;
  // The value of a column as stored (the date null when missing).
  QVariant Value(int column) const;
  void Set(int column, const QVariant& value);
  // Anything typed besides the direction a view presets.
  bool HasContent() const;
};

// The rows of the view in the order they were recorded. Throws platform::sql::SqlError.
std::vector<Entry> Read(const QSqlDatabase& db, View view);
// Stores a typed row; returns its id.
int Insert(const QSqlDatabase& db, const Entry& entry);
// A stored row as a view listed it: the copy an edit of the grid is written over, keeping the
// columns the view shows under their titles.
platform::sql::ReadCopy Listed(View view, const Entry& entry);
// Writes one column of a stored row while the row still holds what was listed; another
// workstation's change or deletion in between throws platform::sql::WriteConflict and nothing
// is written.
void Update(const QSqlDatabase& db, const platform::sql::ReadCopy& listed, int column, const QVariant& value);
// Deletes the view's rows without a date; returns how many went.
int DeleteUndated(const QSqlDatabase& db, View view);

inline const char* const kNoDate = "Adja meg a küldemény dátumát!";
inline const char* const kBadDate = "Nem megfelelő dátum formátum!";
inline const char* const kAskDate = "A felvett tételnek nincs dátuma, ezért nem menthető.\rMegadja a dátumot?";

}  // namespace postregister
