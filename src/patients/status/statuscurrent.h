#pragma once
// What the open status dialog shows, for the five-year child sheet that it opens: the examination
// on show on its list page and that row's weight and height percentiles. The status dialog holds
// a Publication while it lives; without one nothing is on show.
#include <QString>

#include "patients/status/statusstore.h"

namespace statuscurrent {

struct Shown {
  statusstore::StatusRow row;
  QString weightPercentile;  // the text of SPlabel
  QString heightPercentile;  // the text of HPlabel
};

// The examination on show; empty when no status dialog is open.
Shown Get();

class Publication {
 public:
  Publication();
  ~Publication();
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;

  void Set(Shown shown) { shown_ = std::move(shown); }
  const Shown& Value() const { return shown_; }

 private:
  Shown shown_;
};

}  // namespace statuscurrent
