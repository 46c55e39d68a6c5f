#pragma once
// InputWake: wakes the sleeping loop when the window system has input for SDL.
//
// The loop sleeps inside its io_context, which SDL's events cannot reach by
// themselves. Two ways in, whichever the platform offers:
//   - events that SDL queues from a thread of its own (Android's Java thread,
//     device hot-plug threads) post a wake-up to the io_context as they are
//     queued;
//   - under X11, SDL reads its events on the main thread from the display's
//     connection, so the io_context watches that connection's socket.
// Where neither covers every event (another video driver), complete() is false
// and the window caps the loop's sleep instead. Termination signals end the
// loop too, since a sleeping loop would not see SDL's quit event for them.

#include <SDL.h>

#include <atomic>
#include <memory>

namespace orv {

class Loop;

class InputWake {
 public:
  InputWake(Loop& loop, SDL_Window* window);
  ~InputWake();
  InputWake(const InputWake&) = delete;
  InputWake& operator=(const InputWake&) = delete;

  // Whether every SDL event wakes the loop, so that it may sleep unbounded.
  bool complete() const { return complete_; }

  // Reads what the window system has sent into SDL's queue; true if any event
  // is waiting there (the loop then turns instead of sleeping).
  static bool input_pending();

 private:
  struct Watch;
  static int on_event(void* self, SDL_Event* e);
  void wake();

  Loop& loop_;
  SDL_threadID main_thread_;
  std::atomic<bool> wake_posted_{false};
  std::unique_ptr<Watch> watch_;
  bool complete_ = false;
};

}  // namespace orv
