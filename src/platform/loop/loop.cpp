/*
 * Drives turns in two ways: run() alternates turn() with a sleep until next_deadline(), and
 * advance_to() moves a manual clock to that deadline instead of sleeping. The I/O budget is set as
 * a turn starts and shared by the poll_io() calls between its steps, and quit_ is checked after
 * each step. Timers enter the queue through schedule() and leave it through unschedule() or
 * run_timers(), which keep each timer's slot in line with where it is held.
 */
#include "platform/loop/loop.h"

#include <algorithm>
#include <cassert>

#include "platform/loop/timer.h"

namespace orv {

Loop::Loop(Clock& clock)
    : clock_(clock), work_(boost::asio::make_work_guard(io_)), epoch_(clock.now()) {
  if (auto* manual = dynamic_cast<ManualClock*>(&clock_)) manual->loop_ = this;
}

Loop::~Loop() {
  if (auto* manual = dynamic_cast<ManualClock*>(&clock_); manual && manual->loop_ == this) {
    manual->loop_ = nullptr;
  }
  // A timer may outlive the loop: once detached, its destructor no longer calls back here.
  for (Timer* t : timers_) t->detach();
  timers_.clear();
  queue_.clear();
  held_.clear();
  work_.reset();
}

std::uint64_t Loop::first_frame_at_or_after(Ms t) const {
  if (t <= epoch_) return 1;
  // The division rounds down, so the guess can be one frame early: 34 ms after the epoch gives k =
  // 1, due at 33, and the loop below moves on to frame 2, due at 66.
  auto k = static_cast<std::uint64_t>((t - epoch_) * kFrameRate / 1000);
  while (frame_time(k) < t) ++k;
  return std::max<std::uint64_t>(k, 1);
}

void Loop::run() {
  quit_ = false;
  while (!quit_) {
    turn();
    if (quit_) break;
    Ms now = clock_.now();
    // With nothing due, next_deadline() is kNever, which would overflow once converted to the
    // steady clock's nanoseconds; the one-hour cap keeps the wait representable.
    Ms deadline = std::min(next_deadline(), now + 3'600'000);
    if (max_sleep_ > 0) deadline = std::min(deadline, now + max_sleep_);
    if (deadline <= now || (input_pending_ && input_pending_())) continue;
    clock_.wait_until(io_, deadline);
  }
}

std::size_t Loop::poll_io() {
  if (io_.stopped()) io_.restart();
  std::size_t ran = 0;
  while (!quit_ && io_budget_handlers_ > 0 && std::chrono::steady_clock::now() < io_budget_end_) {
    if (io_.poll_one() == 0) break;
    ++ran;
    --io_budget_handlers_;
  }
  return ran;
}

void Loop::turn() {
  ++turn_id_;
  io_budget_end_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIoBudgetMs);
  io_budget_handlers_ = kIoBudgetHandlers;
  if (input_hook_) input_hook_();
  if (quit_) return;
  poll_io();
  if (quit_) return;
  run_deferred();
  if (quit_) return;
  poll_io();
  if (quit_) return;
  run_timers();
  if (quit_) return;
  poll_io();
  if (quit_) return;
  run_frame();
  if (quit_) return;
  if (render_requested_) {
    poll_io();
    if (quit_) return;
    // Cleared before the hook runs, so a render requested from inside the hook stands for the next
    // turn.
    render_requested_ = false;
    if (render_hook_) render_hook_();
  }
}

void Loop::run_deferred() {
  if (deferred_.empty()) return;
  auto batch = std::move(deferred_);
  deferred_.clear();
  for (auto& fn : batch) {
    if (quit_) {
      // Keep what did not run, ahead of anything deferred meanwhile.
      auto rest = std::vector<std::function<void()>>();
      for (auto& f : batch) if (f) rest.push_back(std::move(f));
      for (auto& f : deferred_) rest.push_back(std::move(f));
      deferred_ = std::move(rest);
      return;
    }
    auto call = std::move(fn);
    // A moved-from function has an unspecified state; emptying it lets the quit branch tell the
    // calls that ran from those still to keep.
    fn = nullptr;
    call();
    // What the call posted leaves before the next call builds anything.
    poll_io();
  }
}

bool Loop::DueOrder::operator()(const Timer* a, const Timer* b) const {
  // The start order is unique within a loop, so two timers due together never compare equal; the
  // set would otherwise drop one as a duplicate.
  if (a->due_ != b->due_) return a->due_ < b->due_;
  return a->order_ < b->order_;
}

void Loop::schedule(Timer* t) {
  if (t->slot_ != Timer::Slot::none || !t->running_) return;
  if (in_timer_step_ && t->fired_turn_ == turn_id_ && t->due_ <= timer_step_now_) {
    // One tick per timer per turn: a timer catching up waits for the next turn.
    held_.push_back(t);
    t->slot_ = Timer::Slot::held;
  } else {
    queue_.insert(t);
    t->slot_ = Timer::Slot::queued;
  }
}

void Loop::unschedule(Timer* t) {
  if (t->slot_ == Timer::Slot::queued) {
    queue_.erase(t);
  } else if (t->slot_ == Timer::Slot::held) {
    held_.erase(std::find(held_.begin(), held_.end(), t));
  }
  t->slot_ = Timer::Slot::none;
}

void Loop::run_timers() {
  const Ms now = clock_.now();
  const auto started = std::chrono::steady_clock::now();
  in_timer_step_ = true;
  timer_step_now_ = now;
  int ran = 0;
  while (!queue_.empty() && ran < kTimerBudgetHandlers) {
    if (ran >= kTimerMinHandlers &&
        std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(kTimerBudgetMs)) {
      break;
    }
    Timer* t = *queue_.begin();
    if (t->due_ > now) break;
    queue_.erase(queue_.begin());
    // The slot must read none before fire(), or schedule() would refuse to queue the next tick.
    // The timer may be destroyed inside fire(), so it is not touched afterwards.
    t->slot_ = Timer::Slot::none;
    t->fired_turn_ = turn_id_;
    ++ran;
    t->fire();
    if (quit_) break;
    poll_io();
    if (quit_) break;
  }
  in_timer_step_ = false;
  // The step flag is already off, so schedule() now queues these timers instead of holding them
  // again.
  auto held = std::move(held_);
  held_.clear();
  for (Timer* t : held) {
    t->slot_ = Timer::Slot::none;
    schedule(t);
  }
}

void Loop::run_frame() {
  Ms now = clock_.now();
  if (!frames_wanted()) {
    // While only the demand holds frames back, a frame that falls due meanwhile
    // counts as passed, as if it had been emitted to nobody.
    if (!frame.empty()) idle_seen_ = now;
    else idle_seen_.reset();
    frames_idle_ = true;
    return;
  }
  if (frames_idle_) {
    frames_idle_ = false;
    // Resumes from the last turn without demand: idle at 100 and wanted again at 150 (epoch 0),
    // the search from 101 finds frame 4, due at 133, which is emitted at once.
    next_frame_ = first_frame_at_or_after(idle_seen_ ? *idle_seen_ + 1 : now);
    idle_seen_.reset();
  }
  if (now < frame_time(next_frame_)) return;
  next_frame_ = first_frame_at_or_after(now + 1);
  ++frames_emitted_;
  frame.emit();
}

Ms Loop::next_deadline() const {
  Ms now = clock_.now();
  if (!deferred_.empty()) return now;
  Ms best = kNever;
  if (!queue_.empty()) best = (*queue_.begin())->due_;
  if (frames_wanted()) {
    // Makes the same choice as run_frame(), so the loop wakes for the frame that the turn will
    // emit.
    Ms f = !frames_idle_ ? frame_time(next_frame_)
                         : frame_time(first_frame_at_or_after(idle_seen_ ? *idle_seen_ + 1 : now));
    best = std::min(best, f);
  }
  return best;
}

void Loop::advance_to(Ms target) {
  assert(!advancing_ && "ManualClock::advance called from inside the loop");
  if (advancing_) return;
  auto* manual = static_cast<ManualClock*>(&clock_);
  advancing_ = true;
  for (;;) {
    turn();
    // Completions that the turn's handlers made ready run at the same instant.
    io_budget_end_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIoBudgetMs);
    io_budget_handlers_ = kIoBudgetHandlers;
    // Time stands still until a poll runs no completion, since a completion may have deferred
    // calls or started timers for this instant.
    if (poll_io() > 0) continue;
    Ms due = next_deadline();
    if (due > target) break;
    // An overdue deadline leaves the clock where it is, so time never runs backwards here.
    if (due > manual->now_) manual->now_ = due;
  }
  manual->now_ = target;
  turn();
  advancing_ = false;
}

void Loop::remove_timer(Timer* t) {
  unschedule(t);
  timers_.erase(t);
}

}  // namespace orv
