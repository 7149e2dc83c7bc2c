#pragma once
// The entitlement check of one permanent item: may this doctor prescribe it with its raised
// support, directly or on a specialist's recommendation, and how long such a recommendation
// stays valid. The closing check of the permanent list and the batch printing of drug selection
// both run it on their current row.
#include <QString>

#include "medication/gyogyunit.h"
#include "medication/permanent/permanentrules.h"

namespace javkontroll {

struct Result {
  bool checked = false;  // the entitlement and product were known to the check
  permanent::JavRights rights;
};

// Checks the item (allgyogy FAJTA, JOGCIM, TTT) for the logged-in doctor and sets the
// EuRightDirect, EuRightByRecommendation, RecommendationValidityMonths and
// PermanentEntitlementAllowed of `rx`. A medical aid's raised support is allowed when the aid carries
// that support; a drug's by the EÜ points of its MDD_ID. When the product or the entitlement is
// not one the check knows, the flags it would set keep their values and `checked` is false.
Result Jav_kontroll(gyogyunit::Prescription& rx, int fajta, const QString& jogcim, const QString& ttt);

}  // namespace javkontroll
