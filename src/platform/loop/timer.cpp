/*
 * Counts ticks and works out due times, while the loop holds the queue and calls fire() when a
 * tick is due. A change of schedule takes the timer out of the queue, sets the new due time and
 * puts it back. A timer whose loop is gone can no longer start.
 */
#include "platform/loop/timer.h"

#include <algorithm>

#include "platform/loop/loop.h"

namespace orv {

Timer::Timer(Loop& loop, Ms delay, int repeat_count)
    : loop_(&loop), delay_(std::max<Ms>(delay, 1)), repeat_(std::max(repeat_count, 0)) {
  loop_->add_timer(this);
}

Timer::~Timer() {
  if (loop_) loop_->remove_timer(this);
}

void Timer::unqueue() {
  if (loop_) loop_->unschedule(this);
}

void Timer::enqueue() {
  if (loop_ && running_) loop_->schedule(this);
}

void Timer::schedule_from(Ms anchor) {
  // The due time is the queue's key: out of the queue while it changes.
  unqueue();
  anchor_ = anchor;
  since_anchor_ = 0;
  due_ = anchor_ + delay_;
  enqueue();
}

void Timer::start() {
  if (running_ || !loop_) return;
  if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
  unqueue();
  running_ = true;
  ++generation_;
  order_ = loop_->next_timer_order();
  schedule_from(loop_->now());
}

void Timer::stop() {
  if (!running_) return;
  unqueue();
  running_ = false;
  ++generation_;
}

void Timer::reset() {
  stop();
  ++generation_;
  count_ = 0;
}

void Timer::set_delay(Ms delay) {
  delay_ = std::max<Ms>(delay, 1);
  if (running_ && loop_) schedule_from(loop_->now());
}

void Timer::set_repeat_count(int count) {
  repeat_ = std::max(count, 0);
  if (running_ && repeat_ > 0 && count_ >= repeat_) stop();
}

void Timer::fire() {
  ++count_;
  ++since_anchor_;
  bool last = repeat_ > 0 && count_ >= repeat_;
  // The loop took the timer out of its queue to fire it.
  unqueue();
  if (last) {
    running_ = false;
  } else {
    // Counted from the anchor, not from now: with anchor 1000 and delay 50, a first tick fired
    // late at 1070 still puts the second at 1100.
    due_ = anchor_ + (since_anchor_ + 1) * delay_;
    enqueue();
  }
  auto generation = generation_;
  // A tick handler may destroy this timer, so the local weak pointer is checked before any member
  // is read again.
  std::weak_ptr<char> alive = life_;
  tick.emit();
  if (alive.expired()) return;
  if (last && generation_ == generation) complete.emit();
}

}  // namespace orv
