#pragma once
// Steps that set up the work context a dialog runs in, over the same functions the program
// uses. Header only: the support library does not link the core.
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include "core/currentpatient.h"

namespace testsupport {

// Makes the patient of the beteg row current, as choosing it in the picker would (all values
// from the row, the eligibility as it was); a missing row fails the test.
inline const currentpatient::Patient& MakePatientCurrent(const QSqlDatabase& db, int betegId) {
  if (!currentpatient::LoadFromRow(db, betegId)) ADD_FAILURE() << "no beteg row with betegID " << betegId;
  return currentpatient::Get();
}

}  // namespace testsupport
