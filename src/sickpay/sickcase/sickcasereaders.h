#pragma once
// What the sick-pay case dialog reads: the patient's cases, the year's highest log number, the
// cases that count against the child-care allowance and the insurer's table of day limits.
#include <QSqlDatabase>
#include <vector>

#include "platform/sql/rowguard.h"

#include "sickpay/sickcase/caserow.h"
#include "sickpay/sickcase/sickpaylimits.h"

namespace sickcasereaders {

// Every case of the patient, deleted ones too, by admission date.
std::vector<caserow::CaseRow> PatientCases(const QSqlDatabase& adat, int patientId);

// The columns of a case that the case dialog shows and writes back, with the names the user
// knows them by. The reporting state is not among them: the weekly report moves it under the
// row's lock while a dialog is open, and each store decides on it anew.
std::vector<platform::sql::GuardedColumn> ShownCaseColumns();
// A case as PatientCases reads it, with the copy of its shown columns as read (a store writes
// only while the row still holds them).
struct ReadCase {
  caserow::CaseRow row;
  platform::sql::ReadCopy shown;
};
std::vector<ReadCase> PatientCasesRead(const QSqlDatabase& adat, int patientId);
// The highest log number of the year, whatever the case's state; 0 when the year has none.
int HighestLogNumber(const QSqlDatabase& adat, int year);
// The patient's cases that are not deleted, as spans.
std::vector<sickpaylimits::CaseSpan> AllowanceCases(const QSqlDatabase& adat, int patientId);
// The whole table TPLimit of Torzsek.
std::vector<sickpaylimits::LimitRow> LimitRows(const QSqlDatabase& torzs);

}  // namespace sickcasereaders
