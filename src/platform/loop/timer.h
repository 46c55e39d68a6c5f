#pragma once
// Timer: a repeating tick owned by the object it serves.
//
// Flash-like: a delay, a repeat count (0 = endless), the count of ticks so far,
// and tick / complete events. The k-th tick after a start is due at
// start + k * delay, so ticks never drift. Owning the timer in the object that
// handles it means no tick outlives its screen: a destroyed timer never fires.
//
// Rules worth knowing:
// - start() on a running timer does nothing; start() after stop() keeps the
//   count and schedules the next tick one delay after the restart; start() on a
//   completed timer begins a fresh run from count 0.
// - stop() or reset() inside a tick handler: no further tick or complete.
//   Restarting inside a tick: the new schedule counts from the restart. The
//   timer may be destroyed inside its own tick.
// - On the last tick `running()` is already false when `tick` is emitted;
//   `complete` follows unless a tick handler stopped, reset or restarted it.
// - set_delay() while running re-anchors: the next tick is one new delay after
//   the change, the count is kept. Delays below 1 ms count as 1 ms.
// - set_repeat_count() to a count already reached stops the timer (no complete).
// - A late loop fires overdue ticks one per turn, in order, each at its own
//   turn (I/O and frames run in between), until the timer has caught up with
//   its schedule; no tick is skipped and the schedule does not shift.

#include <cstdint>
#include <memory>

#include "platform/loop/clock.h"
#include "platform/loop/event.h"

namespace orv {

class Loop;

class Timer {
 public:
  Timer(Loop& loop, Ms delay, int repeat_count = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  Ms delay() const { return delay_; }
  void set_delay(Ms delay);
  int repeat_count() const { return repeat_; }
  void set_repeat_count(int count);
  int current_count() const { return count_; }
  bool running() const { return running_; }

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  // Emitted at every tick, after current_count() has gone up.
  Event<> tick;
  // Emitted after the last tick of a run with a repeat count.
  Event<> complete;

 private:
  friend class Loop;
  void fire();
  void schedule_from(Ms anchor);
  void detach() { loop_ = nullptr; running_ = false; slot_ = Slot::none; }
  // Takes the timer out of its loop's queue, or puts it back at its due time.
  void unqueue();
  void enqueue();

  Loop* loop_;
  Ms delay_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  Ms anchor_ = 0;              // time of the last start or re-anchor
  long long since_anchor_ = 0; // ticks fired since anchor_
  Ms due_ = 0;
  std::uint64_t order_ = 0;    // start order, breaks ties between equal due times
  std::uint64_t fired_turn_ = 0;
  // Where the loop keeps it: nowhere (stopped), in its queue, or held aside
  // until the end of the timer step it ticked in.
  enum class Slot : std::uint8_t { none, queued, held };
  Slot slot_ = Slot::none;
  std::uint64_t generation_ = 0;  // bumped by start, stop and reset
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace orv
