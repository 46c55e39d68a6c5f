#pragma once
// Loop: the one thread of the application.
//
// Everything runs here, one handler after another, each to its end: input, I/O
// completions, deferred calls, timer ticks and the stage frames that drive
// clips, enter-frame handlers and tweens. Nothing is locked.
//
// One turn, in this order:
//   1. the input hook (the application pumps its window events here);
//   2. the calls deferred before this turn began, in the order they were made;
//   3. due timer ticks, earliest due first, ties in the order the timers were
//      started; each timer ticks at most once per turn, and a turn runs at
//      most kTimerBudgetHandlers ticks and, past the first kTimerMinHandlers,
//      only within kTimerBudgetMs (the rest wait for the next turn, in order);
//   4. the stage frame, if one is due and anything listens to `frame`;
//   5. the render hook, if something asked for a render during the turn.
// Ready I/O completions run before each of these steps and after each
// deferred call and timer tick, so a request or a message that a handler posts
// leaves before the next handler builds or draws anything. I/O has a bounded share of a turn (kIoBudgetMs, and kIoBudgetHandlers
// completions), so a peer that never stops sending is read at the loop's pace
// while input, timers and frames go on; what it sends meanwhile waits in the
// kernel's socket buffer, whose flow control holds the peer back.
// Then the loop sleeps inside the io_context until the next deadline, so an
// I/O completion wakes it at once and idling costs nothing. Input sources that
// are not sockets wake the loop by posting to io() (see the window).
//
// Stage frames fall on a fixed grid of 30 per second from the loop's start:
// frame k is due at start + floor(k * 1000 / 30) ms. A late loop emits one
// frame and skips the frames it missed (animations counted in frames slow down
// rather than jump). Frames are scheduled only while `frame` has handlers that
// need them: an idle stage asks for none (see set_frame_demand).
//
// At one instant the order is the turn's order: a timer and a frame both due at
// 1000 ms run the timer first, then the frame.
//
// Running timers wait in a queue ordered by due time, so starting, stopping
// and finding the next due tick cost O(log n) however many timers a peer makes
// the client start.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/event.h"

namespace orv {

class Timer;

class Loop {
 public:
  static constexpr int kFrameRate = 30;
  // A deadline that never comes.
  static constexpr Ms kNever = INT64_MAX / 4;

  explicit Loop(Clock& clock);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // The io_context that sockets and requests run on; polled every turn.
  boost::asio::io_context& io() { return io_; }
  Clock& clock() { return clock_; }
  Ms now() const { return clock_.now(); }

  // Runs turns, sleeping between them, until quit().
  void run();
  // Ends run() once the handler that calls it returns; the rest of the turn is skipped.
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  // Runs one turn at the clock's current time, without sleeping.
  void turn();

  // Runs `fn` at the start of the next turn; calls deferred from a deferred call
  // wait for the turn after.
  void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

  // Emitted at every stage frame.
  Event<> frame;
  // The `frame` handler wired under `key` needs frames only while `fn` holds
  // (null: always); any other handler needs them all the time.
  void set_frame_demand(HandlerKey key, std::function<bool()> fn) {
    demand_key_ = key;
    frame_demand_ = std::move(fn);
  }
  // Stage frames emitted so far.
  std::uint64_t frame_count() const { return frames_emitted_; }

  // Called first in every turn (the window's event pump).
  void set_input_hook(std::function<void()> fn) { input_hook_ = std::move(fn); }
  // Called at the end of a turn in which request_render() was called.
  void set_render_hook(std::function<void()> fn) { render_hook_ = std::move(fn); }
  void request_render() { render_requested_ = true; }
  bool render_requested() const { return render_requested_; }
  // Caps each sleep, for input sources that cannot wake the io_context (0: no cap).
  void set_max_sleep(Ms ms) { max_sleep_ = ms; }
  // Asked before each sleep: true when input is waiting that nothing would wake
  // the loop for (the loop then turns again at once).
  void set_input_pending_check(std::function<bool()> fn) { input_pending_ = std::move(fn); }

  // The longest share of one turn that I/O completions get, in real time, and
  // the most completions one turn runs.
  static constexpr int kIoBudgetMs = 8;
  static constexpr int kIoBudgetHandlers = 256;
  // Runs ready I/O completions within what is left of this turn's I/O budget;
  // returns how many ran.
  std::size_t poll_io();

  // The share of one turn that timer ticks get, like the I/O budget: at most
  // kTimerBudgetHandlers ticks; past the first kTimerMinHandlers, only while the
  // turn's timers have run for less than kTimerBudgetMs.
  static constexpr int kTimerBudgetMs = 8;
  static constexpr int kTimerBudgetHandlers = 256;
  static constexpr int kTimerMinHandlers = 16;

  // The earliest time something is due: a deferred call (now), a timer or a frame.
  Ms next_deadline() const;
  // Timers of this loop that exist now, running or not.
  std::size_t timer_count() const { return timers_.size(); }

 private:
  friend class Timer;
  friend class ManualClock;

  void advance_to(Ms target);
  Ms frame_time(std::uint64_t k) const { return epoch_ + static_cast<Ms>(k * 1000 / kFrameRate); }
  std::uint64_t first_frame_at_or_after(Ms t) const;
  void run_deferred();
  void run_timers();
  void run_frame();
  // Running timers, earliest due first; ties by start order.
  struct DueOrder {
    bool operator()(const Timer* a, const Timer* b) const;
  };
  bool frames_wanted() const {
    if (frame.empty()) return false;
    if (!frame_demand_ || frame.size() > (frame.wired(demand_key_) ? 1u : 0u)) return true;
    return frame_demand_();
  }

  void add_timer(Timer* t) { timers_.insert(t); }
  void remove_timer(Timer* t);
  // Puts a running timer in the queue at its due time (or, when it has ticked
  // in this turn's timer step and is due again, aside until the step ends).
  void schedule(Timer* t);
  void unschedule(Timer* t);
  std::uint64_t next_timer_order() { return ++timer_order_; }

  Clock& clock_;
  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::vector<std::function<void()>> deferred_;
  std::unordered_set<Timer*> timers_;  // every live timer of this loop, running or not
  std::set<Timer*, DueOrder> queue_;   // the running ones
  std::vector<Timer*> held_;           // ticked in this timer step and due again
  bool in_timer_step_ = false;
  Ms timer_step_now_ = 0;
  std::function<void()> input_hook_;
  std::function<void()> render_hook_;
  std::function<bool()> input_pending_;
  std::function<bool()> frame_demand_;
  HandlerKey demand_key_;
  std::chrono::steady_clock::time_point io_budget_end_{};
  int io_budget_handlers_ = 0;
  Ms epoch_;
  Ms max_sleep_ = 0;
  std::uint64_t next_frame_ = 1;
  std::optional<Ms> idle_seen_;  // the last turn that frames were held back by the demand
  std::uint64_t frames_emitted_ = 0;
  std::uint64_t turn_id_ = 0;
  std::uint64_t timer_order_ = 0;
  bool frames_idle_ = true;
  bool render_requested_ = false;
  bool quit_ = false;
  bool advancing_ = false;
};

}  // namespace orv
