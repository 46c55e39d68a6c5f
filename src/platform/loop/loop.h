#pragma once
// Loop: the one thread of the application.
//
// Everything runs here, one handler after another, each to its end: input, I/O
// completions, deferred calls, timer ticks and the stage frames that drive
// clips, enter-frame handlers and tweens. Nothing is locked.
//
// One turn, in this order:
//   1. the input hook (the application pumps its window events here);
//   2. io().poll(): every ready I/O completion;
//   3. the calls deferred before this turn began, in the order they were made;
//   4. due timer ticks, earliest due first, ties in the order the timers were
//      started; each timer ticks at most once per turn;
//   5. the stage frame, if one is due and anything listens to `frame`;
//   6. the render hook, if something asked for a render during the turn.
// Then the loop sleeps inside the io_context until the next deadline, so an
// I/O completion wakes it at once and idling costs nothing.
//
// Stage frames fall on a fixed grid of 30 per second from the loop's start:
// frame k is due at start + floor(k * 1000 / 30) ms. A late loop emits one
// frame and skips the frames it missed (animations counted in frames slow down
// rather than jump). Frames are scheduled only while `frame` has handlers.
//
// At one instant the order is the turn's order: a timer and a frame both due at
// 1000 ms run the timer first, then the frame.

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <functional>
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

  // The earliest time something is due: a deferred call (now), a timer or a frame.
  Ms next_deadline() const;

 private:
  friend class Timer;
  friend class ManualClock;

  void advance_to(Ms target);
  Ms frame_time(std::uint64_t k) const { return epoch_ + static_cast<Ms>(k * 1000 / kFrameRate); }
  std::uint64_t first_frame_at_or_after(Ms t) const;
  void run_deferred();
  void run_timers();
  void run_frame();
  Timer* earliest_due_timer(Ms now) const;

  void add_timer(Timer* t) { timers_.push_back(t); }
  void remove_timer(Timer* t);
  std::uint64_t next_timer_order() { return ++timer_order_; }

  Clock& clock_;
  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::vector<std::function<void()>> deferred_;
  std::vector<Timer*> timers_;  // every live timer of this loop, running or not
  std::function<void()> input_hook_;
  std::function<void()> render_hook_;
  Ms epoch_;
  Ms max_sleep_ = 0;
  std::uint64_t next_frame_ = 1;
  std::uint64_t frames_emitted_ = 0;
  std::uint64_t turn_id_ = 0;
  std::uint64_t timer_order_ = 0;
  bool frames_idle_ = true;
  bool render_requested_ = false;
  bool quit_ = false;
  bool advancing_ = false;
};

}  // namespace orv
