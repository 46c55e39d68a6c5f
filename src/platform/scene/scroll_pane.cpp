/*
 * Scrolls by sliding the holder layer under a still mask, with the scroll offset as the one value
 * behind both the view and the bar. Content changes go through refresh(), which measures the
 * range, clamps the offset and ends in layout(); wheel and drag go through set_scroll_y(), which
 * trusts the range last measured. A drag listens on the stage, so it goes on when the pointer
 * leaves the pane, until end_drag() takes the handlers off.
 */
#include "platform/scene/scroll_pane.h"

#include <algorithm>

#include "platform/scene/stage.h"

namespace orv {

ScrollPane::ScrollPane(std::string name, double width, double height)
    : DisplayObject(std::move(name)), width_(width), height_(height) {
  area_ = add<DisplayObject>("area");
  holder_ = add<DisplayObject>("holder");
  window_ = add<DisplayObject>("window");
  bar_ = add<DisplayObject>("bar");
  bar_->set_mouse_enabled(false);
  holder_->set_mask(window_);
  on_press.on(this, &ScrollPane::on_pointer_press);
  on_wheel.on(this, [this](const PointerEvent& e) { set_scroll_y(scroll_ - e.wheel * kWheelStep); });
  layout();
}

ScrollPane::~ScrollPane() { end_drag(); }

void ScrollPane::set_size(double width, double height) {
  width_ = width;
  height_ = height;
  refresh();
}

DisplayObject* ScrollPane::set_content(std::unique_ptr<DisplayObject> content) {
  // Destroyed before the new content is added, so the holder never has two.
  if (DisplayObject* old = content_.get()) old->destroy();
  content_.reset();
  if (!content) {
    refresh();
    return nullptr;
  }
  content->set_position(0, 0);
  DisplayObject* c = holder_->add_child(std::move(content));
  content_ = c->ref();
  scroll_ = 0;
  refresh();
  return c;
}

DisplayObject* ScrollPane::set_source(DisplayObject* object) {
  if (!object) return set_content(nullptr);
  if (object == content_.get()) {
    refresh();
    return object;
  }
  if (object->parent()) {
    // The object leaves its parent before set_content() destroys the old content, so one nested
    // inside that content survives the change.
    return set_content(object->parent()->remove_child(object));
  }
  scene_trace("set_source() of '" + object->name() + "', which no parent owns");
  return nullptr;
}

void ScrollPane::refresh() {
  double bottom = 0;
  if (DisplayObject* c = content_.get()) {
    if (auto box = c->bounds(holder_)) bottom = box->y + box->h;
  }
  // Content reaching down to 500 in a pane 200 high gives a range of 300; an offset of 350 left
  // from taller content then drops to 300.
  max_scroll_ = std::max(0.0, bottom - height_);
  scroll_ = std::clamp(scroll_, 0.0, max_scroll_);
  layout();
}

void ScrollPane::set_scroll_y(double y) {
  y = std::clamp(y, 0.0, max_scroll_);
  if (y == scroll_) return;
  scroll_ = y;
  layout();
}

void ScrollPane::layout() {
  note_change();
  area_->graphics().clear().begin_fill(0xFFFFFF, 0).rect(0, 0, width_, height_).end_fill();
  window_->graphics().clear().begin_fill(0xFFFFFF).rect(0, 0, width_, height_).end_fill();
  holder_->set_y(-scroll_);
  bar_->graphics().clear();
  if (max_scroll_ > 0) {
    double total = height_ + max_scroll_;
    // With height 200 and range 300 the thumb is 200 * 200 / 500 = 80 long; at offset 150 its top
    // is 120 * 150 / 300 = 60.
    double thumb = std::max(12.0, height_ * height_ / total);
    double top = (height_ - thumb) * scroll_ / max_scroll_;
    bar_->graphics().begin_fill(0x000000, 0.35).round_rect(width_ - 6, top, 4, thumb, 2).end_fill();
  }
}

std::unique_ptr<DisplayObject::Kept> ScrollPane::keep() const {
  auto k = std::make_unique<PaneKept>();
  keep_into(*k);
  k->width = width_, k->height = height_, k->scroll = scroll_, k->max_scroll = max_scroll_;
  k->content = content_;
  return k;
}

// `kept` must come from this class's keep(), as the cast is unchecked.
void ScrollPane::put_back(Kept& kept) {
  DisplayObject::put_back(kept);
  auto& k = static_cast<PaneKept&>(kept);
  end_drag();
  width_ = k.width, height_ = k.height, scroll_ = k.scroll, max_scroll_ = k.max_scroll;
  content_ = k.content;
}

void ScrollPane::describe(std::string& out) const {
  DisplayObject::describe(out);
  out += "pane=" + std::to_string(width_) + "x" + std::to_string(height_) + " scroll=" + std::to_string(scroll_) +
         "/" + std::to_string(max_scroll_) + " content=" + (content_ ? content_->path() : std::string("none")) +
         (drag_stage_ ? " dragging" : "") + "\n";
}

void ScrollPane::on_pointer_press(const PointerEvent& e) {
  Stage* s = stage();
  if (!s || max_scroll_ <= 0) return;
  // Ends a drag still open, so its handlers aren't added twice.
  end_drag();
  drag_stage_ = s->ref();
  note_change();
  drag_from_y_ = global_to_local(e.stage).y;
  drag_from_scroll_ = scroll_;
  s->on_pointer_move.on(this, &ScrollPane::on_pointer_move);
  s->on_release.on(this, &ScrollPane::on_pointer_release);
}

void ScrollPane::on_pointer_move(const PointerEvent& e) {
  // Reckoned from the press, not the last move: pressed at 150 with offset 40, a pointer at 100
  // gives 90.
  set_scroll_y(drag_from_scroll_ - (global_to_local(e.stage).y - drag_from_y_));
}

void ScrollPane::on_pointer_release(const PointerEvent&) { end_drag(); }

// Harmless when no drag is under way or the stage is gone.
void ScrollPane::end_drag() {
  if (auto* s = static_cast<Stage*>(drag_stage_.get())) {
    s->on_pointer_move.off(this, &ScrollPane::on_pointer_move);
    s->on_release.off(this, &ScrollPane::on_pointer_release);
  }
  drag_stage_.reset();
}

}  // namespace orv
