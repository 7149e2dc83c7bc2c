/*
 * Reads and updates table fruzenetek for the two note windows through platform::sql, and builds
 * the note list's panel text.
 */
#include "core/notes/notesreader.h"

#include <QSqlQuery>

#include "core/routines/dates.h"
#include "platform/sql/sql.h"

namespace notesreader {

namespace {

// Columns are read by position, so each query must select idUzenet, Datum, Szoveg and Latta in
// that order. Latta becomes true for any nonzero value.
std::vector<TNote> Read(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q = platform::sql::Exec(db, sql);
  std::vector<TNote> notes;
  while (q.next())
    notes.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toInt() != 0});
  return notes;
}

}  // namespace

std::vector<TNote> ReadUnreadNotes(const QSqlDatabase& db) {
  return Read(db, QStringLiteral("SELECT idUzenet, Datum, Szoveg, Latta FROM fruzenetek WHERE Latta=false "
                                 "ORDER BY idUzenet"));
}

std::vector<TNote> ReadAllNotes(const QSqlDatabase& db) {
  return Read(db, QStringLiteral("SELECT idUzenet, Datum, Szoveg, Latta FROM fruzenetek ORDER BY Datum, idUzenet"));
}

void MarkNoteRead(const QSqlDatabase& db, int idUzenet) {
  // The id is bound as a parameter; an id that matches no row changes nothing.
  platform::sql::Run(db, QStringLiteral("UPDATE fruzenetek SET Latta=1 WHERE idUzenet=?"), {idUzenet});
}

QString DrugDataPanelText(const QDate& versionDate) {
  // An invalid date goes through OrZero before it is formatted.
  return QStringLiteral("Gyógyszeradatbázis dátuma: ") + merkunit::FormatDateHu(merkunit::OrZero(versionDate));
}

}  // namespace notesreader
