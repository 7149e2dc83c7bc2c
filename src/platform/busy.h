#pragma once
// The busy cursor and a progress helper for long work on the GUI thread.
#include <QtGlobal>

#include <functional>

namespace platform {

// Shows the busy cursor for its lifetime; nests.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Lets queued events (repaints, the cancel click) through during long work.
void KeepAlive();

// Reports 0..100 to a sink (a progress bar, a label) and keeps the event loop alive;
// repeated equal percentages are not reported again.
class Progress {
 public:
  using Sink = std::function<void(int percent)>;
  explicit Progress(Sink sink = {});
  void Report(qint64 done, qint64 total);
  void SetPercent(int percent);
  int Percent() const { return last_; }

 private:
  Sink sink_;
  int last_ = -1;
};

}  // namespace platform
