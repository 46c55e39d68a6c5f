/*
 * Runs a display object through numbered frames, starting at 1. Frame changes go through enter(),
 * which updates the children's visibility, then runs the look, then the frame's action; put_back()
 * alone sets the frame without running anything. Button builds on this by mapping pointer state to
 * three frames. Callbacks may destroy the clip, so code that runs them must not touch members
 * afterwards without checking.
 */
#include "platform/scene/clip.h"

#include <algorithm>

namespace orv {

// At least one frame is kept, so the clamp in enter() has a valid range and advance_frame() never
// divides by zero.
Clip::Clip(std::string name, int total_frames)
    : DisplayObject(std::move(name)), total_(std::max(total_frames, 1)) {}

void Clip::set_total_frames(int n) {
  if (std::max(n, 1) != total_) note_change();
  total_ = std::max(n, 1);
  frame_work_changed();
  // The new total must already be set, as enter() clamps to it: at frame 5, shrinking to 3 enters
  // frame 3 and runs its callbacks.
  if (frame_ > total_) enter(total_);
}

void Clip::goto_and_stop(int frame) {
  // Set before entering, so a frame action that changes the playing state has the last word.
  set_playing(false);
  enter(frame);
}

void Clip::goto_and_play(int frame) {
  set_playing(true);
  enter(frame);
}

void Clip::set_frame_action(int frame, Action action) {
  if (action) {
    actions_[frame] = std::move(action);
  } else {
    actions_.erase(frame);
  }
  ++wiring_version_;
  note_change();
}

void Clip::show_on(DisplayObject* child, int first, int last) {
  if (!child) return;
  // A last frame of 0 or less means a single frame: 4 and 0 give the span 4-4.
  spans_.push_back({child->ref(), first, last > 0 ? last : first});
  ++wiring_version_;
  note_change();
  child->set_visible(frame_ >= first && frame_ <= spans_.back().last);
}

void Clip::set_frame_look(Action look) {
  look_ = std::move(look);
  ++wiring_version_;
  note_change();
  if (look_) {
    auto keep = look_;
    keep(*this);
  }
}

void Clip::apply_spans() {
  // Spans of destroyed children go first, because the loops below dereference every child.
  if (std::erase_if(spans_, [](const Span& s) { return !s.child; }) > 0) ++wiring_version_, note_change();
  // A child with several spans is shown if any of them holds the frame.
  for (auto& s : spans_) s.child->set_visible(false);
  for (auto& s : spans_) {
    if (frame_ >= s.first && frame_ <= s.last) s.child->set_visible(true);
  }
}

void Clip::enter(int frame) {
  frame = std::clamp(frame, 1, total_);
  if (frame == frame_) return;
  frame_ = frame;
  touch_content();
  if (!spans_.empty()) apply_spans();
  auto alive = ref();
  if (look_) {
    auto keep = look_;  // the look may replace itself
    keep(*this);
    if (!alive) return;
  }
  auto it = actions_.find(frame);
  if (it != actions_.end()) {
    auto keep = it->second;  // the action may replace itself or destroy the clip
    keep(*this);
  }
}

void Clip::advance_frame() {
  if (!animating()) return;
  // Wraps from the last frame to the first: with 8 frames, 3 leads to 4 and 8 leads to 1.
  enter(frame_ % total_ + 1);
}

void Clip::keep_clip(ClipKept& k) const {
  keep_into(k);
  k.frame = frame_, k.total = total_, k.playing = playing_;
  k.actions = actions_, k.spans = spans_, k.look = look_;
  k.wiring_version = wiring_version_;
}

std::unique_ptr<DisplayObject::Kept> Clip::keep() const {
  auto k = std::make_unique<ClipKept>();
  keep_clip(*k);
  return k;
}

void Clip::put_back(Kept& kept) {
  DisplayObject::put_back(kept);
  auto& k = static_cast<ClipKept&>(kept);
  if (frame_ != k.frame || total_ != k.total) {
    // The frame's look is part of what the snapshot puts back; nothing runs.
    frame_ = k.frame, total_ = k.total;
    touch_content();
  }
  playing_ = k.playing;
  if (wiring_version_ != k.wiring_version) {
    actions_ = k.actions, spans_ = k.spans, look_ = k.look;
    // Takes a fresh number instead of the old one, which later edits could reach again with
    // different wiring. With 4 kept and 6 current, both become 7, so putting the same snapshot
    // back again skips the copy.
    k.wiring_version = ++wiring_version_;
  }
}

void Clip::describe(std::string& out) const {
  DisplayObject::describe(out);
  out += "frame=" + std::to_string(frame_) + "/" + std::to_string(total_) + (playing_ ? " playing" : "") + "\n";
  out += "actions=";
  for (auto& [frame, action] : actions_) out += std::to_string(frame) + (action ? " " : "(none) ");
  out += "\nspans=";
  for (auto& s : spans_)
    out += (s.child ? s.child->path() : std::string("(gone)")) + ":" + std::to_string(s.first) + "-" +
           std::to_string(s.last) + " ";
  out += std::string("\nlook=") + (look_ ? "yes" : "no") + "\n";
}

std::unique_ptr<DisplayObject::Kept> Button::keep() const {
  auto k = std::make_unique<ButtonKept>();
  keep_clip(*k);
  k->over = over_, k->down = down_;
  return k;
}

void Button::put_back(Kept& kept) {
  Clip::put_back(kept);
  auto& k = static_cast<ButtonKept&>(kept);
  over_ = k.over, down_ = k.down;
}

void Button::describe(std::string& out) const {
  Clip::describe(out);
  out += std::string("pointer=") + (over_ ? "over" : "") + (down_ ? "down" : "") + "\n";
}

Button::Button(std::string name) : Clip(std::move(name), 3) {
  set_mouse_children(false);
  on_over.on(this, [this](const PointerEvent&) { over_ = true; look(); });
  // Leaving also clears the press, so coming back shows the over frame until a new press.
  on_out.on(this, [this](const PointerEvent&) { over_ = false; down_ = false; look(); });
  on_press.on(this, [this](const PointerEvent& e) {
    if (e.target.get() == this) down_ = true;
    look();
  });
  on_release.on(this, [this](const PointerEvent&) { down_ = false; look(); });
}

void Button::look() {
  // The pointer state is kept apart from the frame it shows.
  note_change();
  // A press outranks hovering: frame 3 is down, 2 over, 1 neither.
  goto_and_stop(down_ ? 3 : over_ ? 2 : 1);
}

}  // namespace orv
