#pragma once
// Lab results into the findings (table leletek): the second laboratory's results of the current
// patient and the GPC results of any patient of the practice, each stored once. A result counts
// as stored when the patient already has a finding of that day and place with the same text, so
// a second result of the same day is still imported and a specialist finding filed under "Labor"
// blocks nothing.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace labstore {

inline const char* const kOtherPlace = "Egyéb";
inline const char* const kGpcPlace = "Labor";

// The sending place's name for a code of the second laboratory (adatakodok), "Egyéb" for an
// empty or unknown code.
QString LelethelyKeres(const QSqlDatabase& torzs, const QString& code);
// The patient with this TAJ number (a registered one before a departed one); 0 when none.
int PatientByTaj(const QSqlDatabase& db, const QString& taj);
// Whether the patient has a lab finding of that day and place with this text.
bool IsStored(const QSqlDatabase& db, int patientId, const QDate& date, const QString& place, const QString& text);
// Inserts the finding (CELKOD "1"); returns its key.
int StoreLabFinding(const QSqlDatabase& db, int patientId, const QDate& date, const QString& place, const QString& text);

// ---- Second laboratory
struct AdataItem {
  QString fileName{};
  QString caption{};  // date + " - " + place, padded
  bool stored = false;  // already among the findings
  // What the list showed of the file: the import stores it only while the file still says so.
  QString taj{}, dateText{}, place{};
};
// The caption of a result in the list: the date text, the first 30 characters of
// " - " + place + 30 blanks, six blanks.
QString AdataCaption(const QString& dateText, const QString& place);
// The "*.txp" files of the folder whose TAJ is the patient's, by file name. Files that were not
// read (unreadable, or too large for a result) are named in `skipped` as "name: reason".
std::vector<AdataItem> ListAdata(const QSqlDatabase& torzs, const QSqlDatabase& db, const QString& folder,
                                 const QString& taj, int patientId, QStringList* skipped = nullptr);
// Stores the listed files' results for the patient in one transaction: nothing when a file
// cannot be read, carries no date, or no longer carries the TAJ, date and place the list showed
// (replaced since it was listed; it may be another patient's result). Those are returned as
// "name: reason" and nothing is stored. A result already stored is skipped. Returns the number
// stored through `stored`.
QStringList ImportAdata(const QSqlDatabase& torzs, const QSqlDatabase& db, const QString& folder,
                        const std::vector<AdataItem>& listed, int patientId, int* stored);

// ---- GPC
struct GpcItem {
  QString fileName;
  QString caption;  // datumstr + two blanks + betegnev + " [" + file name
  int patientId = 0;
  QDate date;
  QString text;
};
struct GpcScan {
  std::vector<GpcItem> items;  // new results of the practice's patients
  QStringList skipped;         // "name: reason" of the files that cannot be imported
};
GpcScan ScanGpc(const QSqlDatabase& db, const QString& folder);
// Stores the listed results in one transaction, each file read again; a result stored
// meanwhile is skipped. Returns the number stored.
int ImportGpc(const QSqlDatabase& db, const QString& folder, const std::vector<GpcItem>& items);

}  // namespace labstore
