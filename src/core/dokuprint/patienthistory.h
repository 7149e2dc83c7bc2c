#pragma once
// The consultation history of a patient ("Kórtörténet"): one text per visit with its complaint,
// status, diagnoses, therapy, remark and referrals, printed or exported as plain text.
// Widget-free.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/prepared.h"

namespace patienthistory {

enum class Period { LastYear = 0, Whole = 1 };

// The first day the last-year history leaves out: visits strictly after it are listed.
QDate LastYearCutoff(const QDate& today);

// One text per visit of the patient, in date order. Certificates of a visit are left out.
QStringList VisitTexts(const QSqlDatabase& adat, int patientId, Period period, const QDate& today);

// The history printout of the current patient with these visit texts.
platform::report::PreparedReport PrepareKortortenet(const QStringList& texts);

// "jelentes/kortortenet_" + TAJ + ".txt" in the program folder (nothing between the underscore
// and the extension when the patient has no TAJ); a character of the TAJ that a bare file name
// cannot hold is written as '_'.
QString ExportPath(const QString& taj);

// Writes the prepared history as plain text (Windows-1250) to ExportPath(taj), replacing an
// earlier file whole; false when the file could not be written.
bool ExportHistory(const platform::report::PreparedReport& report, const QString& taj);

// Opens a written file with the program associated with it.
bool OpenWithAssociatedProgram(const QString& path);

}  // namespace patienthistory
