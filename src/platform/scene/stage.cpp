#include "platform/scene/stage.h"

#include <algorithm>
#include <cassert>

#include "platform/loop/loop.h"

namespace orv {

Stage::Stage(Loop& loop) : DisplayObject("stage"), loop_(loop) {
  is_stage_ = true;
  loop_.frame.on(this, &Stage::run_frame);
  // A still stage needs no frames, so an idle loop sleeps.
  loop_.set_frame_demand(HandlerKey::member(this, &Stage::run_frame), [this] { return wants_frames(); });
}

bool Stage::wants_frames() const {
  const bool counted = frame_work_below_ > 0;
#ifndef NDEBUG
  // The count must say what a walk of the whole stage would.
  auto any = [](auto& self, const DisplayObject& o) -> bool {
    if (o.has_frame_work()) return true;
    for (auto& c : o.children_)
      if (self(self, *c)) return true;
    return false;
  };
  assert(counted == any(any, *this));
#endif
  return counted;
}

Stage::~Stage() {
  loop_.frame.off(this, &Stage::run_frame);
  loop_.set_frame_demand({}, nullptr);
  // Children die while the stage is still a stage, so nothing they do finds a half-built root.
  remove_children();
}

void Stage::mark_changed() {
  changed_ = true;
  loop_.request_render();
}

DisplayObject* Stage::hit(Point p) {
  Affine none;
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    if (DisplayObject* h = (*it)->pick(none, p)) return h;
  }
  return this;
}

void Stage::set_focus(TextField* field) {
  if (field == focus_.get()) return;
  focus_ = field ? field->ref_as<TextField>() : Ref<TextField>();
  mark_changed();
}

void Stage::let_go(const DisplayObject& subtree) {
  auto inside = [&subtree](DisplayObject* o) {
    for (; o; o = o->parent())
      if (o == &subtree) return true;
    return false;
  };
  for (auto& r : hover_)
    if (inside(r.get())) r.reset();
  if (inside(press_target_.get())) press_target_.reset();
  if (inside(focus_.get())) set_focus(nullptr);
}

void Stage::bubble(PointerSlot slot, DisplayObject* target, const PointerInput& in) {
  std::vector<Ref<DisplayObject>> chain;
  for (DisplayObject* o = target; o; o = o->parent()) chain.push_back(o->ref());
  PointerEvent ev{chain.front(), nullptr, in.at, in.wheel};
  for (auto& r : chain) {
    // A handler may take the screen off the stage (kept to be shown again):
    // what has left the stage hears no more of the press, as if destroyed.
    if (DisplayObject* o = r.get(); o && o->stage() == this) {
      ev.current_target = o;
      (o->*slot).emit(ev);
    }
  }
}

DisplayObject* Stage::update_hover(const PointerInput& in) {
  DisplayObject* target = hit(in.at);
  bool heard = false;  // whether any handler ran, which may have changed the stage
  std::vector<Ref<DisplayObject>> now;
  for (DisplayObject* o = target; o; o = o->parent()) now.push_back(o->ref());
  auto contains = [](const std::vector<Ref<DisplayObject>>& list, DisplayObject* o) {
    return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == o; });
  };
  auto before = std::move(hover_);
  hover_ = now;
  Ref<DisplayObject> target_ref = now.front();
  // Leave the innermost first, enter the outermost first.
  for (auto& r : before) {
    DisplayObject* o = r.get();
    if (o && o->stage() == this && !contains(now, o) && !o->on_out.empty()) {
      PointerEvent ev{before.front(), o, in.at, 0};
      heard = true;
      o->on_out.emit(ev);
    }
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    DisplayObject* o = it->get();
    if (o && !contains(before, o) && !o->on_over.empty()) {
      PointerEvent ev{target_ref, o, in.at, 0};
      heard = true;
      o->on_over.emit(ev);
    }
  }
  // Where no handler ran, the stage stands as it was hit: the same point
  // reaches the same object.
  return heard ? nullptr : target;
}

void Stage::dispatch(const PointerInput& in) {
  pointer_ = in.at;
  DisplayObject* hovered = update_hover(in);
  if (in.action == PointerAction::move) {
    PointerEvent ev{hover_.front(), this, in.at, 0};
    on_pointer_move.emit(ev);
    return;
  }
  DisplayObject* target = hovered ? hovered : hit(in.at);
  switch (in.action) {
    case PointerAction::press: {
      press_target_ = target->ref();
      auto* field = dynamic_cast<TextField*>(target);
      set_focus(field && field->editable() ? field : nullptr);
      bubble(&DisplayObject::on_press, target, in);
      break;
    }
    case PointerAction::right_press:
      bubble(&DisplayObject::on_right_press, target, in);
      break;
    case PointerAction::wheel:
      bubble(&DisplayObject::on_wheel, target, in);
      break;
    case PointerAction::release: {
      Ref<DisplayObject> released = target->ref();
      bool click = press_target_.get() == target;
      press_target_.reset();
      bubble(&DisplayObject::on_release, target, in);
      if (click && released) bubble(&DisplayObject::on_click, released.get(), in);
      break;
    }
    case PointerAction::move:
      break;
  }
}

void Stage::dispatch_key(int code) {
  if (code == key::backspace) {
    if (TextField* f = focus_.get(); f && f->editable() && f->stage() == this) f->erase_last();
  }
  on_key_down.emit(KeyEvent{code});
}

void Stage::dispatch_text(std::string_view utf8) {
  if (TextField* f = focus_.get(); f && f->editable() && f->stage() == this) f->type(utf8);
}

void Stage::collect_frame_work(DisplayObject* o, std::vector<Ref<DisplayObject>>& out) {
  if (o->frame_work_below_ == 0) return;  // nothing below plays, listens or tweens
  if (o->has_frame_work()) out.push_back(o->ref());
  for (auto& c : o->children_) collect_frame_work(c.get(), out);
}

void Stage::run_frame() {
  std::vector<Ref<DisplayObject>> work;
  collect_frame_work(this, work);
  if (work.empty()) return;
  for (auto& r : work) {
    if (DisplayObject* o = r.get(); o && o->stage() == this) o->advance_frame();
  }
  for (auto& r : work) {
    if (DisplayObject* o = r.get(); o && o->stage() == this) o->on_enter_frame.emit();
  }
  Ms now = loop_.now();
  for (auto& r : work) {
    if (DisplayObject* o = r.get(); o && o->stage() == this) o->run_tweens(now);
  }
}

}  // namespace orv
