#pragma once
// The check the permanent list runs when its dialog closes: every row in turn must have a known
// diagnosis, one to three months per prescription and an entitlement the product and the doctor
// allow; the specialist's recommendation is completed with its end date or cleared. The first
// failing row stops the walk and keeps the dialog open on it.
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include "medication/gyogyunit.h"
#include "platform/ui/datagrid.h"

namespace closingwalk {

inline const QString kCaption = QStringLiteral("Hiba");
inline const QString kBadBno = QStringLiteral("Hibás BNO kód!");
inline const QString kBadMonths = QStringLiteral("A hónap értéke (=hány havi adag) 1-3 között lehet.");
inline const QString kBadJogcim = QStringLiteral("Ilyen jogcím nincs!");
inline const QString kNotAllowed = QStringLiteral("Nem írható ilyen jogcímen!");

struct Result {
  bool ok = true;
  int row = -1;       // the row the walk stopped on
  QString field;      // the column to put the cursor in
};

// Walks the rows of the list (the dialog's cached rows): messages and questions go through
// platform::ui, every changed row is saved at once. The rights check leaves its results in `rx`
// (the recommendation limit is what adding a prescribed item to the list stores by). `read`
// holds the rows as stored (one for each row), what a save writes over; a row another
// workstation changed meanwhile ends the walk with platform::sql::WriteConflict.
Result Walk(platform::ui::GridModel& rows, QVector<QSqlRecord>& read, gyogyunit::Prescription& rx);

}  // namespace closingwalk
