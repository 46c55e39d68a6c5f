#pragma once
// WindowHarness: a real window on a test's stage, for UI tests under a display
// (scripts/test-env provides an Xvfb one).
//
// It opens the window as a machine without a GPU would (windowed, software
// renderer), holds the display lock while open, turns the test's loop until
// the window has taken its size and drawn, saves screenshots under the build
// tree's screenshots/ folder and clicks through the X server (xdotool) at
// stage points, so a press travels the whole way: X, SDL, the stretch, the
// stage's hit test.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/window.h"
#include "platform/scene/geometry.h"
#include "tests/support/display_lock.h"

namespace orv {
class Loop;
class Stage;
}  // namespace orv

namespace orv::test {

class WindowHarness {
 public:
  // Whether a display is there to open a window on.
  static bool available();
  // Where screenshots go: $ORV_SCREENSHOTS_DIR, else screenshots/ in the
  // directory the test runs in (CTest runs them in the build tree).
  static std::filesystem::path shots_dir();

  WindowHarness(Loop& loop, Stage& stage, int width = 1366, int height = 768);
  ~WindowHarness();

  Window& window() { return *window_; }
  // Pumps events and turns the loop for a moment, until the window has settled.
  void settle();
  // Turns the loop until `done()` or about a second has passed; returns done().
  template <class F>
  bool turn_until(F done) {
    for (int i = 0; i < 200 && !done(); ++i) turn_and_wait();
    return done();
  }
  // Resizes the window and settles.
  void resize(int width, int height);
  // Saves the stage as the window shows it to shots_dir()/<name>.png; empty on failure.
  std::filesystem::path screenshot(const std::string& name);
  // A real click of `button` (1 left, 3 right) at a stage point, through X.
  bool click_stage(Point stage_point, int button = 1);
  // Where a stage point lies on the X screen.
  Point screen_point(Point stage_point) const;

 private:
  void turn_and_wait();

  DisplayLock lock_;
  Loop& loop_;
  std::unique_ptr<Window> window_;
};

}  // namespace orv::test
