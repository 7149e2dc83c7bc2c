#pragma once
// The practice's text templates (table sablon): complaint, status and therapy texts inserted into
// the visit sheet, and named lab templates, each a list of lab_univ test ids. Readers and writers
// only; the editor and the picker call them.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace sablonstore {

// Kinds as stored in Kod.
inline const QString kComplaint = QStringLiteral("p");
inline const QString kStatus = QStringLiteral("s");
inline const QString kTherapy = QStringLiteral("t");
inline const QString kLab = QStringLiteral("l");
// The editor's pages in order, by kind.
inline const QStringList kPageKinds{kComplaint, kStatus, kTherapy, kLab};

// What the edit accepts for a text or a lab template's name.
inline constexpr int kMaxTextLength = 80;

struct Row {
  int id = 0;
  QString kod;
  QString szoveg;
  QString sablonnev;
};

// The templates of a kind: texts ordered by Szoveg; lab templates by name.
std::vector<Row> List(const QSqlDatabase& adat, const QString& kind);

// A new text of kind p, s or t, or a new lab template named `text` (its tests still empty).
// Returns the new row's id.
int Insert(const QSqlDatabase& adat, const QString& kind, const QString& text);
// Changes a text (p, s, t) or a lab template's name (l) of the row `read` (as listed), while the
// row still holds what was read; platform::sql::WriteConflict (nothing written) when another
// workstation changed or deleted it meanwhile.
void Update(const QSqlDatabase& adat, const Row& read, const QString& kind, const QString& text);
void Delete(const QSqlDatabase& adat, int id);
// Stores a lab template's tests (the comma-separated ids) over the tests listed in `read`;
// platform::sql::WriteConflict (nothing written) when another workstation changed them meanwhile.
void SaveLabTests(const QSqlDatabase& adat, const Row& read, const QString& ids);
// Removes every row without text: lab templates whose tests were never saved, or saved empty.
int RemoveEmpty(const QSqlDatabase& adat);

}  // namespace sablonstore
