#pragma once
// What the open status dialog shows, for the five-year child sheet that it opens: the examination
// on show on its list page and that row's weight and height percentiles. Cleared when it closes.
#include <QString>

#include "patients/status/statusstore.h"

namespace statuscurrent {
inline statusstore::StatusRow Row;
inline QString WeightPercentile;  // the text of SPlabel
inline QString HeightPercentile;  // the text of HPlabel
inline void Clear() {
  Row.clear();
  WeightPercentile.clear();
  HeightPercentile.clear();
}
}  // namespace statuscurrent
