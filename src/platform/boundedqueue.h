#pragma once
// Items handed from one thread to another with at most a few waiting, so a fast producer cannot
// fill the memory (the dump flowing into the archive, the statements of a restore).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace platform {

template <typename T>
class BoundedQueue {
 public:
  explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) {}

  // Waits for room; false when the reading side has given up.
  bool Push(T item) {
    std::unique_lock lock(m_);
    roomCv_.wait(lock, [&] { return items_.size() < capacity_ || abandoned_; });
    if (abandoned_) return false;
    items_.push_back(std::move(item));
    dataCv_.notify_one();
    return true;
  }

  // Waits for the next item.
  T Pop() {
    std::unique_lock lock(m_);
    dataCv_.wait(lock, [&] { return !items_.empty(); });
    T item = std::move(items_.front());
    items_.pop_front();
    roomCv_.notify_one();
    return item;
  }

  // The reading side gives up: a producer waiting for room, and every later Push, returns false.
  void Abandon() {
    std::lock_guard lock(m_);
    abandoned_ = true;
    roomCv_.notify_all();
  }

 private:
  const std::size_t capacity_;
  std::mutex m_;
  std::condition_variable dataCv_, roomCv_;
  std::deque<T> items_;
  bool abandoned_ = false;
};

}  // namespace platform
