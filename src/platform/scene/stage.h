#pragma once
// Stage: the root of the display list, 1366 x 768 units, and the one door
// for input.
//
// The application turns window events into stage units (fit_screen) and hands
// them to dispatch(); tests do the same, so every press goes through the real
// hit test. The stage drives the display list's frame work from Loop::frame:
// at each stage frame, first playing clips advance (with their frame actions),
// then on_enter_frame is emitted, then tweens step; only objects on the stage
// take part, and an object destroyed on the way is skipped.
//
// Pointer rules: the target of a press is the topmost shown, mouse-enabled
// object whose shape is under the pointer (masks clip it), or the stage itself.
// Press, release, right press and wheel go to the target and then to each
// ancestor, so the stage's own on_press / on_release see every press and
// release, after the objects'. A click follows a release on the object that
// took the press. Over and out follow the pointer (a press moves it first, so
// touch and mouse share one path); they are worked out at each pointer action,
// not when objects move under a pointer that stands still. Keys go to on_key_down; typed text goes to
// the focused editable text field.

#include "platform/loop/event.h"
#include "platform/scene/display_object.h"
#include "platform/scene/text_field.h"

namespace orv {

class Loop;

enum class PointerAction { move, press, release, right_press, wheel };

struct PointerInput {
  PointerAction action = PointerAction::move;
  Point at;           // stage units
  double wheel = 0;   // PointerAction::wheel: positive scrolls up
};

struct KeyEvent {
  int code;  // Flash key codes: Enter 13, Space 32, Backspace 8, 'A' 65, '0' 48
};

namespace key {
inline constexpr int backspace = 8, enter = 13, escape = 27, space = 32;
inline constexpr int left = 37, up = 38, right = 39, down = 40;
}  // namespace key

class Stage : public DisplayObject {
 public:
  static constexpr double kWidth = 1366;
  static constexpr double kHeight = 768;

  explicit Stage(Loop& loop);
  ~Stage() override;

  Loop& loop() const { return loop_; }

  // Delivers one pointer action.
  void dispatch(const PointerInput& input);
  // Delivers a key press: on_key_down, and backspace to the focused field.
  void dispatch_key(int code);
  // Delivers typed text to the focused editable field.
  void dispatch_text(std::string_view utf8);
  // The object a press at `p` would reach first (this stage when none).
  DisplayObject* hit(Point p);
  // The last pointer position.
  Point pointer() const { return pointer_; }
  // The object under the pointer since the last pointer action, if alive.
  DisplayObject* hovered() const { return hover_.empty() ? nullptr : hover_.front().get(); }

  // Every key press.
  Event<const KeyEvent&> on_key_down;
  // Every pointer move, wherever it is (drags listen here).
  Event<const PointerEvent&> on_pointer_move;

  TextField* focus() const { return focus_.get(); }
  void set_focus(TextField* field);
  // Forgets the objects of `subtree` as hovered, pressed or focused, as if
  // they had been destroyed: for a subtree taken off the stage to be kept.
  void let_go(const DisplayObject& subtree);

  // Whether anything shown may have changed since the last clear_changed().
  bool changed() const { return changed_; }
  void clear_changed() { changed_ = false; }
  void mark_changed();

  // One stage frame of the display list's animation (Loop::frame calls it).
  void run_frame();
  // Whether anything on the stage plays, listens to frames or tweens.
  bool wants_frames() const;

 private:
  using PointerSlot = ObjectEvent<const PointerEvent&> DisplayObject::*;
  void bubble(PointerSlot slot, DisplayObject* target, const PointerInput& in);
  // Moves the hover to what lies under the pointer; returns that object, or
  // null when an over or out handler ran (the stage may have changed since).
  DisplayObject* update_hover(const PointerInput& in);
  void collect_frame_work(DisplayObject* o, std::vector<Ref<DisplayObject>>& out);

  Loop& loop_;
  Point pointer_;
  std::vector<Ref<DisplayObject>> hover_;  // hovered object first, then its ancestors
  Ref<DisplayObject> press_target_;
  Ref<TextField> focus_;
  bool changed_ = true;
};

}  // namespace orv
