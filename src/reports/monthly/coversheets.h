#pragma once
// The cover sheets that travel with the monthly files, signed by the operator and the doctor:
// drawn line by line at printer pixels, the register-change and ambulant sheets listing their
// file, 50 lines to a page.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/report/prepared.h"
#include "reports/reportmonth.h"

namespace coversheets {

// What every sheet names: the month (its name as the dialog lists it) and the practice.
struct Heading {
  reportmonth::Period period;
  QString monthName;
  reportmonth::Practice practice;
  QDate today;
};

// The itemised report's sheet.
platform::report::PreparedReport PrepareTetjel(const Heading& heading, const QString& itemisedName);
// The register-change sheet: its counts and its file listed line by line; the ambulant file's
// name beside its own when the same run wrote one (empty otherwise).
platform::report::PreparedReport PrepareValtjel(const Heading& heading, const QString& registerChangeName,
                                                const QString& ambulantName, int enrolled, int departed,
                                                const QStringList& fileLines);
// The ambulant sheet: its file listed line by line.
platform::report::PreparedReport PrepareAmbjel(const Heading& heading, const QString& ambulantName,
                                               const QStringList& fileLines);

// The lines of a written report file (Windows-1250, CR LF). Empty when it cannot be read.
QStringList FileLines(const QString& path);

// Prints on the list printer without asking; false when the printer failed (already said).
bool Print(const platform::report::PreparedReport& sheet);

}  // namespace coversheets
