#pragma once
// The notices of every mandatory vaccination of a period, printed one after another on the
// referral printer, and the list of those vaccinations as a CSV file.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

#include "platform/report/prepared.h"

namespace noticebatch {

inline const char* const kEmptyCaption = "Nincs nyomtatandó";
inline const char* const kNothingToPrint = "Ebben az időszakban nem történt kötelező oltás.";
inline const char* const kNothingToList = "Ezen a napon nem történt kötelező oltás.";
inline const char* const kPrintedCaption = "Nyomtatás kész";
inline const char* const kPrinted = " oltási értesítő kinyomtatva.";

// The mandatory doses given from `from` to `to`, each with its patient's columns, by day.
QVector<QSqlRecord> ReadDoses(const QSqlDatabase& adat, const QDate& from, const QDate& to);

// Prints a notice of each dose in `copies` copies; the number printed (it stops at the first
// notice no printer took).
int PrintNotices(const QSqlDatabase& torzs, const QVector<QSqlRecord>& doses, int copies);

// The list layout: day, name, birth date, TAJ in groups of three, address, vaccine, batch.
platform::report::PreparedReport PrepareList(const QVector<QSqlRecord>& doses);
// The program folder + "jelentes/oltások_" + the first day + ".csv".
QString CsvPath(const QDate& from);
bool ExportList(const QVector<QSqlRecord>& doses, const QString& path);

}  // namespace noticebatch
