#pragma once
// The visit journal of a period: the full traffic journal and the ambulant journal, the detail
// of a row, the corrections of today's visits and the printout frxNaplo. Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

#include "platform/report/prepared.h"

namespace visitjournal {

enum class Kind { Full, Ambulant };
// "teljes" is the full journal; any other text the ambulant one.
Kind KindOf(const QString& kind);

// The texts of a visit the journal lets the user correct on the visit's own day.
struct VisitTexts {
  QString panasz = {}, statusz = {}, terapia = {}, rmegj = {};
  QString rrsyst = {}, rrdiast = {}, pulzus = {};  // digits, empty for none
  bool operator==(const VisitTexts&) const = default;
};

struct Row {
  int id = 0;
  QDate rdatum;
  QTime rerk;
  QString naploszam;
  QString nev, cim, taj;
  QDate szuldatum;
  QString amb;  // full journal: beteg.amb; ambulant journal: "TB" when paid by the insurer
  VisitTexts texts;
};

// The visits of the whole days from..to, by day and time of arrival; the ambulant journal only
// those of ambulant care (ELL_FORM "2").
std::vector<Row> ReadJournal(const QSqlDatabase& adat, Kind kind, const QDate& from, const QDate& to);

// "Dg.:" lines (code, two blanks, name; an unknown code is reported) and the destinations of
// the visit's referrals and lab requests (certificates left out).
QStringList Diagnoses(const QSqlDatabase& adat, int rendelId);
QStringList Referrals(const QSqlDatabase& adat, int rendelId);

// Only the visits of today can be corrected.
bool Editable(const Row& row, const QDate& today);

enum class SaveResult { Saved, Locked, Gone, ChangedMeanwhile };
// Writes the changed texts of a visit of `today` (only the fields that differ from `before`)
// without waiting: a row held by an open visit sheet elsewhere gives Locked and nothing is
// written; a row deleted meanwhile or no longer of today gives Gone. `before` is what the
// journal read: a row whose stored texts differ from it (the visit sheet saved the visit since)
// gives ChangedMeanwhile, writes nothing and puts the stored texts into `current`. Saved puts
// the texts as the row now holds them into `current`. A vital sign that is no whole number
// throws platform::sql::NotANumber naming its field before anything is written; any other value
// the table refuses throws platform::sql::RefusedValue naming the field by the journal's caption.
SaveResult SaveVisitTexts(const QSqlDatabase& adat, int rendelId, const QDate& today, const VisitTexts& before,
                          const VisitTexts& after, VisitTexts* current = nullptr);
// The message for a correction refused because the visit was saved elsewhere meanwhile: the
// fields the user changed, with what they typed, so it can be typed again over the new text.
QString ChangedMeanwhileText(const QString& rowName, const VisitTexts& typed, const VisitTexts& before);

// "Forgalmi napló  2024.03.01 - 2024.03.31  (össz: 12)".
QString Caption(Kind kind, const QDate& from, const QDate& to, int count);
// How a row is named in messages: "Kiss Anna 2024.03.05 09:10".
QString RowName(const Row& row);

platform::report::PreparedReport PrepareNaplo(const std::vector<Row>& rows, Kind kind, const QDate& from,
                                              const QDate& to);

}  // namespace visitjournal
