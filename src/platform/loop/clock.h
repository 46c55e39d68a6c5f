#pragma once
// Clock: where the loop reads the time.
//
// The application runs on the steady clock; tests run on a manual clock whose
// advance() plays everything that falls due in between, in time order, so a
// 60-second round takes microseconds. Times are whole milliseconds counted from
// the clock's own start.

#include <cstdint>

namespace boost::asio {
class io_context;
}

namespace orv {

// Milliseconds since the clock's start.
using Ms = std::int64_t;

class Loop;

class Clock {
 public:
  virtual ~Clock() = default;
  // The current time.
  virtual Ms now() const = 0;
  // Blocks until `deadline` or until I/O work arrives on `io`, running that work.
  virtual void wait_until(boost::asio::io_context& io, Ms deadline) = 0;
};

// The real monotonic clock; waiting sleeps inside the io_context, so socket
// completions wake the loop at once.
class SteadyClock : public Clock {
 public:
  SteadyClock();
  Ms now() const override;
  void wait_until(boost::asio::io_context& io, Ms deadline) override;

 private:
  std::int64_t origin_ns_;
};

// A clock that only moves when told to. A Loop built on it registers itself so
// that advance() can run the loop through every deadline on the way.
class ManualClock : public Clock {
 public:
  explicit ManualClock(Ms start = 0) : now_(start) {}
  Ms now() const override { return now_; }
  // Jumps to the deadline (used when Loop::run() is driven by a manual clock).
  void wait_until(boost::asio::io_context& io, Ms deadline) override;

  // Moves time forward by `ms`, running the attached loop at every timer tick,
  // stage frame and deferred call that falls due, in time order.
  void advance(Ms ms);
  // Moves time without running anything (for tests of the loop itself).
  void set(Ms t) { now_ = t; }

 private:
  friend class Loop;
  Ms now_;
  Loop* loop_ = nullptr;
};

}  // namespace orv
