/*
 * Tracks the most recently constructed Publication in open_. Get returns a copy of its value, or
 * an empty Shown when none is registered.
 */
#include "patients/status/statuscurrent.h"

namespace statuscurrent {

namespace {
Publication* open_ = nullptr;
}  // namespace

Shown Get() { return open_ ? open_->Value() : Shown(); }

Publication::Publication() { open_ = this; }

Publication::~Publication() {
  if (open_ == this) open_ = nullptr;
}

}  // namespace statuscurrent
