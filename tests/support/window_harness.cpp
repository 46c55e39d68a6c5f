/*
 * Opens a real window on a test's loop and stage, and lets time pass in short real sleeps between
 * loop turns. Construction and resizing both end in settle(), so callers get a window that has had
 * time to react. Clicks map a stage point to the X screen and leave the press to an outside
 * program.
 */
#include "tests/support/window_harness.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/loop/loop.h"
#include "platform/scene/stage.h"

namespace orv::test {

namespace fs = std::filesystem;

bool WindowHarness::available() { return std::getenv("DISPLAY") != nullptr; }

fs::path WindowHarness::shots_dir() {
  // A variable that is set but empty counts as unset.
  if (const char* d = std::getenv("ORV_SCREENSHOTS_DIR"); d && *d) return d;
#ifdef ORV_BINARY_DIR
  return fs::path(ORV_BINARY_DIR) / "screenshots";
#else
  return fs::current_path() / "screenshots";
#endif
}

WindowHarness::WindowHarness(Loop& loop, Stage& stage, int width, int height) : loop_(loop) {
  Window::Options o;
  o.fullscreen = false;
  o.width = width;
  o.height = height;
  o.title = "Orvanta test";
  // As on a machine without a GPU; a GPU driver loaded and unloaded by SDL
  // also leaves allocations the leak checker cannot name.
  o.software = true;
  window_ = std::make_unique<Window>(loop, stage, o);
  settle();
}

// Members go in reverse order, so the window closes before lock_ is released.
WindowHarness::~WindowHarness() = default;

void WindowHarness::turn_and_wait() {
  SDL_PumpEvents();
  loop_.turn();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void WindowHarness::settle() {
  // A fixed 40 turns of at least 5 ms each, so about 200 ms; nothing checks that the window is
  // ready.
  for (int i = 0; i < 40; ++i) turn_and_wait();
}

void WindowHarness::resize(int width, int height) {
  window_->resize(width, height);
  settle();
}

fs::path WindowHarness::screenshot(const std::string& name) {
  const fs::path file = shots_dir() / (name + ".png");
  return window_->save_screenshot(file) ? file : fs::path();
}

Point WindowHarness::screen_point(Point stage_point) const {
  int wx = 0, wy = 0, ww = 0, wh = 0;
  SDL_GetWindowPosition(window_->sdl_window(), &wx, &wy);
  SDL_GetWindowSize(window_->sdl_window(), &ww, &wh);
  const Point px = window_->fit().stage_to_window(stage_point);
  // Window points from drawable pixels (the same on a display without scaling).
  const double kx = window_->pixel_width() > 0 ? static_cast<double>(ww) / window_->pixel_width() : 1;
  // With 1536 drawable pixels over a window 768 high, ky is 0.5, so pixel 600 becomes window point
  // 300.
  const double ky = window_->pixel_height() > 0 ? static_cast<double>(wh) / window_->pixel_height() : 1;
  return {wx + px.x * kx, wy + px.y * ky};
}

bool WindowHarness::click_stage(Point stage_point, int button) {
  const Point s = screen_point(stage_point);
  const std::string cmd = "xdotool mousemove " + std::to_string(static_cast<int>(std::floor(s.x))) + " " +
                          std::to_string(static_cast<int>(std::floor(s.y))) + " click " + std::to_string(button);
  // True means only that the command succeeded; the loop must still turn before the stage sees the
  // click.
  return std::system(cmd.c_str()) == 0;
}

}  // namespace orv::test
