#include "platform/media/input_wake.h"

#include <SDL_syswm.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <cstring>
#include <optional>

#include "platform/loop/loop.h"

namespace orv {

namespace asio = boost::asio;

struct InputWake::Watch {
  explicit Watch(asio::io_context& io) : signals(io) {}
  std::optional<asio::posix::stream_descriptor> display;
  asio::signal_set signals;

  void arm_display() {
    display->async_wait(asio::posix::stream_descriptor::wait_read, [this](boost::system::error_code ec) {
      // Waking is all: the loop's next turn pumps the window's events.
      if (!ec) arm_display();
    });
  }
};

InputWake::InputWake(Loop& loop, SDL_Window* window)
    : loop_(loop), main_thread_(SDL_ThreadID()), watch_(std::make_unique<Watch>(loop.io())) {
  SDL_AddEventWatch(&InputWake::on_event, this);
  const char* driver = SDL_GetCurrentVideoDriver();
  // Android queues every event from its Java thread, which the watch covers.
  complete_ = driver && std::strcmp(driver, "android") == 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
    watch_->display.emplace(loop.io(), ConnectionNumber(info.info.x11.display));
    watch_->arm_display();
    complete_ = true;
  }
#else
  (void)window;
#endif
  boost::system::error_code ec;
  watch_->signals.add(SIGINT, ec);
  watch_->signals.add(SIGTERM, ec);
  watch_->signals.async_wait([this](boost::system::error_code ec, int) {
    if (!ec) loop_.quit();
  });
}

InputWake::~InputWake() {
  SDL_DelEventWatch(&InputWake::on_event, this);
  boost::system::error_code ignored;
  watch_->signals.cancel(ignored);
  watch_->signals.clear(ignored);
  if (watch_->display) {
    watch_->display->cancel(ignored);
    // The connection is Xlib's: let go of it without closing it.
    (void)watch_->display->release();
  }
}

int InputWake::on_event(void* self, SDL_Event*) {
  auto* w = static_cast<InputWake*>(self);
  // Events pumped on the loop's own thread are handled in the turn that pumps them.
  if (SDL_ThreadID() != w->main_thread_) w->wake();
  return 0;
}

void InputWake::wake() {
  if (wake_posted_.exchange(true)) return;
  asio::post(loop_.io(), [this] { wake_posted_ = false; });
}

bool InputWake::input_pending() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

}  // namespace orv
