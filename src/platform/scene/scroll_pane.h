#pragma once
// ScrollPane: a window of fixed size onto a taller content object, scrolled
// vertically by dragging, by the wheel or from code. A mask clips the content
// to the window; a thin bar shows where the view stands. Content that changes
// is measured again by refresh().

#include <memory>

#include "platform/scene/display_object.h"

namespace orv {

class ScrollPane : public DisplayObject {
 public:
  explicit ScrollPane(std::string name = {}, double width = 200, double height = 200);
  ~ScrollPane() override;

  double width() const { return width_; }
  double height() const { return height_; }
  void set_size(double width, double height);

  // Shows `content` in the pane, at its top-left; the previous content is destroyed.
  DisplayObject* set_content(std::unique_ptr<DisplayObject> content);
  // Shows an object that stands elsewhere in the display list, moving it into the
  // pane; giving the current content again only refreshes.
  DisplayObject* set_source(DisplayObject* object);
  DisplayObject* content() const { return content_.get(); }

  // Measures the content again; the scroll stays within the new range.
  void refresh();
  double scroll_y() const { return scroll_; }
  void set_scroll_y(double y);
  // How far the content can scroll: its height beyond the window, or 0.
  double max_scroll_y() const { return max_scroll_; }

  // Wheel steps scroll by this many units.
  static constexpr double kWheelStep = 40;

  std::unique_ptr<Kept> keep() const override;
  // Also ends a drag under way.
  void put_back(Kept& kept) override;
  void describe(std::string& out) const override;

 private:
  struct PaneKept : Kept {
    double width, height, scroll, max_scroll;
    Ref<DisplayObject> content;
  };
  void layout();
  void end_drag();
  void on_pointer_press(const PointerEvent& e);
  void on_pointer_move(const PointerEvent& e);
  void on_pointer_release(const PointerEvent& e);

  double width_, height_;
  double scroll_ = 0, max_scroll_ = 0;
  DisplayObject* area_;      // takes presses between the rows
  DisplayObject* holder_;    // the masked layer that moves
  DisplayObject* window_;    // the mask
  DisplayObject* bar_;
  Ref<DisplayObject> content_;
  Ref<DisplayObject> drag_stage_;
  double drag_from_y_ = 0, drag_from_scroll_ = 0;
};

}  // namespace orv
