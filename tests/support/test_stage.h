#pragma once
// TestStage: the display list without a renderer, on a manual clock, with the
// pointer and keyboard driven through the real hit test and dispatch.
//
// Objects are named by their path from the stage ("lobby/close_bt"). Pointer
// helpers aim at the object's centre, or, when something covers the centre or
// the shape has a hole there, at the nearest point of the object that takes the
// hit; an object that cannot be hit at all (hidden, covered, shapeless) fails
// the test instead of silently pressing something else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/loop.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv::test {

class TestStage {
 public:
  TestStage();
  ~TestStage();

  ManualClock clock;
  Loop loop{clock};
  Stage stage{loop};
  // Every scene report (missing names, wrong types) since the start.
  std::vector<std::string> traces;

  // The object at `path`; fails the test and returns null if it is missing.
  DisplayObject* get(std::string_view path);
  template <class T>
  T* get_as(std::string_view path) {
    T* t = dynamic_cast<T*>(get(path));
    if (!t) fail("'" + std::string(path) + "' is missing or of another type");
    return t;
  }

  // A stage point where a press reaches the object; fails the test if none.
  std::optional<Point> aim(std::string_view path);

  // Pointer actions on named objects, through the hit test.
  void press(std::string_view path);
  void release(std::string_view path);
  void click(std::string_view path);
  void right_press(std::string_view path);
  void hover(std::string_view path);
  void wheel(std::string_view path, double amount);
  // Pointer actions at stage points.
  void press_at(Point p);
  void release_at(Point p);
  void click_at(Point p);
  void right_press_at(Point p);
  void move_to(Point p);

  // Keyboard: typed text goes to the focused field, keys to the stage.
  void type(std::string_view utf8) { stage.dispatch_text(utf8); }
  void key(int code) { stage.dispatch_key(code); }

  // Plays time forward: timers, frames, tweens and I/O in time order.
  void advance(Ms ms) { clock.advance(ms); }

  // Reading state.
  bool visible(std::string_view path);
  int frame(std::string_view path);
  std::string text(std::string_view path);
  Point position(std::string_view path);

 private:
  void fail(const std::string& message);
};

}  // namespace orv::test
