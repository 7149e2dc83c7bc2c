#pragma once
// The monthly run apart from its window: which month the dialog proposes, whether the month
// has visits under a European card, how the written files reach the medium (a drive, or the
// CD staging folder) and what the summary says.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "reports/itemised/itemisedfile.h"
#include "reports/reportmonth.h"

namespace monthlyrun {

// The month before today's: January proposes December of the year before.
reportmonth::Period ProposedMonth(const QDate& today);

// Whether the month has a visit under a European card of a patient with foreign insurance.
// Throws platform::sql::SqlError.
bool HasEuCardVisits(const QSqlDatabase& db, int year, int month);

// The files a run wrote (full paths; empty for a box not ticked), in the order they are
// delivered: register change, ambulant, itemised, international.
struct Files {
  QString registerChange, ambulant, itemised, international;
  QStringList InDeliveryOrder() const;
};

// Copies each file to the drive; the targets that could not be written, empty when all were.
QStringList CopyToDrive(const QStringList& paths, const QString& driveRoot);

// The staging folder of a CD: the program folder's "CDre".
QString StagingFolder();
// Makes the staging folder (private), empties it and copies the files into it; what to tell
// the user when that failed (the folder that could not be made or emptied, or the files that
// could not be staged), empty when all were staged. A staging folder that is a symbolic link,
// or that another user owns, is refused as it is found (platform::files::NotPrivateText).
QString StageForCd(const QStringList& paths);

// The summary of the itemised file: screenings (status examinations and adult screenings),
// referrals, and the counted vaccines.
QString SummaryText(const itemised::Counts& counts);

inline const char* const kCaption = "Jelentés";
inline const char* const kInsertMedium = "Helyezze az adathordozót a meghajtóba.\r Ha kész, kattintson az Igen-re.";
inline const char* const kInsertCd = "Helyezzen egy írható CD-t a meghajtóba.\r Ha kész, kattintson az Igen-re.";
inline const char* const kDone = "A jelentés elkészült.\rVegye ki az adathordozót a meghajtóból.";
inline const char* const kCopyFailed = "A jelentést nem sikerült az adathordozóra másolni:\r";
inline const char* const kStageFailed = "A jelentést nem sikerült a CD-re készíteni:\r";
inline const char* const kWriteFailed = "A jelentés fájlt nem sikerült létrehozni:\r";
inline const char* const kNoBurner = "Nincs telepítve a CD író funkció!";
inline const char* const kNoBurnerCaption = "Hiba";
inline const char* const kCoverQuestion =
    "A kísérőjegyzék nyomtatásához tegyen lapokat a nyomtatóba.\r Ha kész, kattintson az Igen-re.";
inline const char* const kCoverCaption = "Kísérőjegyzék nyomtatása";
inline const char* const kSummaryCaption = "Jelentés információ";

}  // namespace monthlyrun
