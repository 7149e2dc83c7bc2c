#pragma once
// The itemised patient-traffic file of a month for the health-insurance fund ("N3" + county +
// service code + "." + year digit + month): every saved visit with its diagnoses, care-programme
// events and public-healthcare card, the month's referrals, vaccinations, prescriptions and
// screenings, as fixed-width records. Reads the practice database only.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/records/fixedrecord.h"
#include "reports/reportmonth.h"

namespace itemised {

// The vaccines the summary counts, in its order.
inline const std::array<QString, 4> kCountedVaccines = {QStringLiteral("43591"), QStringLiteral("43592"),
                                                        QStringLiteral("43593"), QStringLiteral("43594")};

// What the run's summary says about the file.
struct Counts {
  int referrals = 0;      // B_302 records
  int statusExams = 0;    // the month's child status examinations
  int screenings = 0;     // the month's adult screenings
  std::array<int, 4> vaccines{};  // B_312 records per kCountedVaccines code
};

struct Report {
  records::RecordFile file;
  Counts counts;
};

// Called after each visit of the visit pass, with the visits done and their number.
using Progress = std::function<void(int done, int total)>;

// The screening codes a child status examination of this kind reports, in their order; some
// only for boys.
QStringList StatusScreeningCodes(const QString& stkod, bool boy);

// Whether a visit's public-healthcare card is reported (B_304): it has a number and no expiry
// date before `today`, the day the file is made; a card run out since the visit is not.
bool CardReported(const QString& card, const QDate& expiry, const QDate& today);

// "N3" + the month's name tail.
QString FileName(const reportmonth::Practice& practice, const reportmonth::Period& period);
// yyyymmddhhmmss of the moment.
QString CreationStamp(const QDateTime& moment);

// The file's records, the header carrying their number and `created`, whose day is the day the
// public-healthcare cards are judged on; the program's name is merkunit::ProgramIdText. The same data gives the same records: every query is ordered.
// Throws platform::sql::SqlError, and records::FieldWidthError for a practice code or a
// magistral amount that cannot be written in its field.
Report BuildReport(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period,
                   const QDateTime& created, const Progress& progress = {});

// The writer of a monthly run: builds the report and writes it whole into the "jelentes"
// folder under FileName. `written` false when the file could not be written; then no partial
// file is left under the name.
struct Written {
  QString fileName;
  QString path;
  Counts counts;
  bool written = false;
};
Written TetjelMake2(const QSqlDatabase& db, const reportmonth::Practice& practice, const reportmonth::Period& period,
                    const QDateTime& created, const Progress& progress = {});

}  // namespace itemised
