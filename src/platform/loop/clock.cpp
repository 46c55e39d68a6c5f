/*
 * Reads steady time as milliseconds since construction and carries out the waits: the steady clock
 * sleeps inside the io_context until one handler has run or the deadline passes, while the manual
 * clock moves its own time, through the attached loop if there is one.
 */
#include "platform/loop/clock.h"

#include <boost/asio/io_context.hpp>

#include <chrono>

#include "platform/loop/loop.h"

namespace orv {

namespace {
std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_ns_(steady_ns()) {}

Ms SteadyClock::now() const { return (steady_ns() - origin_ns_) / 1'000'000; }

void SteadyClock::wait_until(boost::asio::io_context& io, Ms deadline) {
  auto at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(origin_ns_)) +
            std::chrono::milliseconds(deadline);
  // A stopped io_context returns from a run call at once, so the wait would not sleep.
  if (io.stopped()) io.restart();
  io.run_one_until(at);
}

void ManualClock::wait_until(boost::asio::io_context&, Ms deadline) {
  if (deadline > now_) now_ = deadline;
}

void ManualClock::advance(Ms ms) {
  Ms target = now_ + (ms > 0 ? ms : 0);
  if (loop_) {
    loop_->advance_to(target);
  } else {
    now_ = target;
  }
}

}  // namespace orv
