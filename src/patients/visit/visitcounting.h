#pragma once
// Which visit rows (rendel) a reader counts, named once. The visit sheet and the reports count
// differently, each as its own rules say:
// - SavedOnce: the visit sheet's rows saved at least once (mentve); an unsaved new row is deleted
//   when the sheet closes;
// - WithJournalNumber: the itemised traffic file's visits, those the sheet gave a journal number
//   (naploszam, NULL while the row has never been saved);
// - EveryRow: OSAP, the yearly traffic counts, the register files and the monthly run's check for
//   international visits count every row of the period, saved or not.
#include <QString>
#include <QStringView>

namespace visitcounting {

enum class Counted { SavedOnce, WithJournalNumber, EveryRow };

// The SQL condition on rendel, its columns prefixed with the alias when one is given ("r.mentve");
// "TRUE" for every row.
QString Condition(Counted counted, QStringView alias = {});
// The condition to append after a statement's own WHERE conditions: " AND " and the condition,
// nothing for every row.
QString AndCounted(Counted counted, QStringView alias = {});

}  // namespace visitcounting
