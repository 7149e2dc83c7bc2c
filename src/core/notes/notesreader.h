#pragma once
// The update notes of table fruzenetek, read and marked read for the two note windows.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace notesreader {

struct TNote {
  int idUzenet = 0;
  QDate Datum;
  QString Szoveg;
  bool Latta = false;
};

// The unread notes in the table's order (by key).
std::vector<TNote> ReadUnreadNotes(const QSqlDatabase& db);
// Every note, oldest first (notes of one date by key).
std::vector<TNote> ReadAllNotes(const QSqlDatabase& db);
// Marks one note read.
void MarkNoteRead(const QSqlDatabase& db, int idUzenet);

// The note list's panel: "Gyógyszeradatbázis dátuma: " and the date as "yyyy.mm.dd"; a
// missing date is day zero.
QString DrugDataPanelText(const QDate& versionDate);

}  // namespace notesreader
