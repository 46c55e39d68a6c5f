#pragma once
// What the stand-in keeps of its traffic for tests to look at, bounded by
// count and by bytes so a long run, or a client that sends large texts, does
// not grow it without end: the oldest entries go first.

#include <cstddef>
#include <deque>
#include <vector>

namespace orv::stand_in {

template <class T, class SizeOf>
class BoundedLog {
 public:
  BoundedLog(std::size_t max_count, std::size_t max_bytes, SizeOf size_of = {})
      : max_count_(max_count), max_bytes_(max_bytes), size_of_(size_of) {}

  void push(T entry) {
    bytes_ += size_of_(entry);
    entries_.push_back(std::move(entry));
    while (!entries_.empty() && (entries_.size() > max_count_ || bytes_ > max_bytes_)) {
      bytes_ -= size_of_(entries_.front());
      entries_.pop_front();
    }
  }
  void clear() {
    entries_.clear();
    bytes_ = 0;
  }
  std::vector<T> all() const { return {entries_.begin(), entries_.end()}; }
  const std::deque<T>& entries() const { return entries_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t max_count_, max_bytes_;
  SizeOf size_of_;
  std::deque<T> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace orv::stand_in
