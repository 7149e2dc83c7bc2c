#pragma once
// What an open dialog offers the dialogs it opens, for as long as it lives (the status
// examination on show, the departed person chosen): the dialog holds a Publication and keeps its
// value in step; the others read Open(), nullptr while no such dialog is open. Tag tells two
// publications of one value type apart.
#include <utility>

namespace publication {

template <typename T, typename Tag = T>
class Publication {
 public:
  Publication() { open_ = this; }
  explicit Publication(T value) : value_(std::move(value)) { open_ = this; }
  ~Publication() {
    if (open_ == this) open_ = nullptr;
  }
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;

  void Set(T value) { value_ = std::move(value); }
  const T& Value() const { return value_; }
  static const T* Open() { return open_ ? &open_->value_ : nullptr; }

 private:
  T value_{};
  static inline Publication* open_ = nullptr;
};

}  // namespace publication
