#pragma once
// What the open status dialog shows, for the five-year child sheet that it opens: the examination
// on show on its list page and that row's weight and height percentiles. The status dialog holds
// the Publication while it lives; without one nothing is on show.
#include <QString>

#include "core/publication.h"
#include "patients/status/statusstore.h"

namespace statuscurrent {

struct Shown {
  statusstore::StatusRow row;
  QString weightPercentile;  // the text of SPlabel
  QString heightPercentile;  // the text of HPlabel
};

using Publication = publication::Publication<Shown>;

// The examination on show; empty when no status dialog is open.
inline Shown Get() {
  const Shown* shown = Publication::Open();
  return shown ? *shown : Shown();
}

}  // namespace statuscurrent
