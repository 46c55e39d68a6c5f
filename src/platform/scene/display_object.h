#pragma once
// DisplayObject: a node of the display list.
//
// Every screen is a tree of named objects under the Stage; a parent owns its
// children (std::unique_ptr) and everything else holds plain pointers or, where
// an object may vanish under it, a Ref that turns null when the object dies.
// Any object may hold children and draw a vector layer beneath them, so a
// "container" is simply a DisplayObject. Screens are rebuilt at every showing:
// destroying a subtree ends its tweens, enter-frame handlers, frame actions and
// pointer handlers with it, silently.
//
// Transform: scale, then rotate (degrees, clockwise), then move to (x, y) in
// the parent's units. A depth z > 0 shrinks the object about its own origin by
// kFocalLength / (kFocalLength + z), the perspective Flash gives a 1366-wide
// stage with its default 55-degree field of view (z = 7 looks 0.5 % smaller).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/event.h"
#include "platform/scene/geometry.h"
#include "platform/scene/graphics.h"
#include "platform/scene/tween.h"

namespace orv {

class DisplayObject;
class Stage;

// A pointer to an object that reads as null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object, std::weak_ptr<const void> life) : ptr_(object), life_(std::move(life)) {}
  T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

// Where the reports of failed lookups go (a missing name, a wrong type);
// nothing is reported until a hook is set.
void set_scene_trace(std::function<void(const std::string&)> hook);
void scene_trace(const std::string& message);

// An event of a display object that tells `Tell` about the object whenever a
// handler is wired or unwired; wiring one already wired (a screen's set-up
// wires its handlers again at every showing) changes nothing and tells
// nothing. The Event is held privately, so nothing can wire it past the
// telling as a plain Event.
template <void (*Tell)(DisplayObject*), class... Args>
class WatchedEvent : private Event<Args...> {
  using Base = Event<Args...>;

 public:
  using typename Base::Fn;
  using typename Base::Kept;
  using Base::emit;
  using Base::empty;
  using Base::keep;
  using Base::put_back;
  using Base::size;
  using Base::wired;

  explicit WatchedEvent(DisplayObject* owner) : owner_(owner) {}
  template <class... A>
  void on(A&&... a) {
    const std::size_t before = size();
    Base::on(std::forward<A>(a)...);
    if (size() != before) Tell(owner_);
  }
  template <class... A>
  void off(A&&... a) {
    const std::size_t before = size();
    Base::off(std::forward<A>(a)...);
    if (size() != before) Tell(owner_);
  }
  void clear() {
    if (empty()) return;
    Base::clear();
    Tell(owner_);
  }

 private:
  DisplayObject* owner_;
};

// Notes a change of what a snapshot keeps of `object` (see DisplayObject::note_change).
void note_change_of(DisplayObject* object);
// Notes the change and counts the object's frame work again.
void enter_frame_changed(DisplayObject* object);

// A pointer event: wiring or unwiring a handler is a change of the object,
// which a kept screen put back must undo.
template <class... Args>
using ObjectEvent = WatchedEvent<&note_change_of, Args...>;
// The enter-frame event, which also keeps the object's count of frame work right.
using EnterFrameEvent = WatchedEvent<&enter_frame_changed>;

// What a pointer handler receives. `target` is the object the pointer hit
// (null if a handler destroyed it); `current_target` is the object whose
// handler runs; `stage` is the pointer in stage units.
struct PointerEvent {
  Ref<DisplayObject> target;
  DisplayObject* current_target = nullptr;
  Point stage;
  double wheel = 0;  // wheel events: the scroll amount, positive upwards
};

class DisplayObject {
 public:
  // Flash's focal length for a 1366-unit-wide stage and a 55-degree field of view.
  static constexpr double kFocalLength = 1311.9;

  explicit DisplayObject(std::string name = {});
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // --- identity and tree -------------------------------------------------
  const std::string& name() const { return name_; }
  void set_name(std::string name);
  DisplayObject* parent() const { return parent_; }
  // The stage this object is shown on, or null while it is off the display.
  Stage* stage() const;
  Ref<DisplayObject> ref() { return {this, life()}; }
  template <class T>
  Ref<T> ref_as() { return {dynamic_cast<T*>(this), life()}; }

  // Adds a free object on top of the children and returns it.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    insert_child(std::move(child), children_.size());
    return raw;
  }
  template <class T>
  T* add_child_at(std::unique_ptr<T> child, std::size_t index) {
    T* raw = child.get();
    insert_child(std::move(child), index);
    return raw;
  }
  // Makes a T from the arguments and adds it on top: `add<Clip>("chip", 2)`.
  template <class T, class... A>
  T* add(A&&... args) { return add_child(std::make_unique<T>(std::forward<A>(args)...)); }
  // Takes a child out and hands it over; null if it is not a child of this one.
  std::unique_ptr<DisplayObject> remove_child(DisplayObject* child);
  // Destroys every child.
  void remove_children();
  // Removes this object from its parent and destroys it. Make it the last use of
  // the object: a handler may destroy the object it runs for.
  void destroy();

  std::size_t num_children() const { return children_.size(); }
  DisplayObject* child_at(std::size_t index) const;
  // The child's place from the back (0), or -1.
  int child_index(const DisplayObject* child) const;
  void set_child_index(DisplayObject* child, std::size_t index);
  // Moves this object above its siblings.
  void bring_to_front();
  const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

  // --- lookup ------------------------------------------------------------
  // The first direct child of that name; null, reported, if there is none.
  DisplayObject* child(std::string_view name) const;
  // A descendant by path, "board/pt17"; null, reported, if any step is missing.
  DisplayObject* find(std::string_view path) const;
  // As find(), also null, reported, if the object is not a T.
  template <class T>
  T* find_as(std::string_view path) const {
    DisplayObject* o = find(path);
    if (!o) return nullptr;
    T* t = dynamic_cast<T*>(o);
    if (!t) scene_trace("'" + std::string(path) + "' has another type than asked");
    return t;
  }
  // As find(), with no report when missing.
  DisplayObject* try_find(std::string_view path) const;
  // The path from the stage (or the root) down to this object, for reports.
  std::string path() const;

  // --- properties --------------------------------------------------------
  double x() const { return x_; }
  double y() const { return y_; }
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  double z() const { return z_; }
  void set_x(double v);
  void set_y(double v);
  void set_position(double x, double y);
  void set_scale_x(double v);
  void set_scale_y(double v);
  void set_scale(double both);
  // Degrees; kept as given (not wrapped).
  void set_rotation(double degrees);
  void set_alpha(double v);
  void set_visible(bool v);
  void set_z(double v);
  // Visible, and every ancestor visible too.
  bool shown() const;
  // The scale factor of the depth offset.
  double depth_scale() const;

  // --- coordinates -------------------------------------------------------
  // From this object's units to its parent's.
  Affine local_transform() const;
  // The local transform as it will stand once its running scale tweens end
  // (the renderer draws a zoom's drawing for where the zoom is going).
  Affine settled_transform() const;
  // From this object's units to the stage's (to the root's when off the display).
  Affine global_transform() const;
  Point local_to_global(Point p) const { return global_transform().apply(p); }
  Point global_to_local(Point p) const { return global_transform().inverse().apply(p); }
  // The box of the shown subtree, in the units of `space` (the stage when null).
  std::optional<Rect> bounds(const DisplayObject* space = nullptr) const;

  // --- masks -------------------------------------------------------------
  // Clips this object to the shape of `mask` (any object, usually a sibling or
  // child). A mask is not drawn and takes no pointer events. Null removes it.
  void set_mask(DisplayObject* mask);
  DisplayObject* mask() const { return mask_.get(); }
  bool is_mask() const { return masking_.get() != nullptr; }

  // --- pointer input -----------------------------------------------------
  // An object that is not mouse-enabled is never a target: presses go through
  // it to what lies beneath (its children still take them).
  bool mouse_enabled() const { return mouse_enabled_; }
  void set_mouse_enabled(bool v) {
    if (v != mouse_enabled_) mouse_enabled_ = v, note_change();
  }
  // An object whose children are not mouse-enabled takes their hits as its own.
  bool mouse_children() const { return mouse_children_; }
  void set_mouse_children(bool v) {
    if (v != mouse_children_) mouse_children_ = v, note_change();
  }
  // Whether the shape under `stage_point` is this object's or a shown child's,
  // whatever the mouse flags.
  bool hit_test_point(Point stage_point) const;

  // Press, release, click, right press and wheel reach the hit object, then each
  // ancestor up to the stage. Over and out go to every object the pointer enters
  // or leaves (the hit object and its ancestors), without bubbling.
  ObjectEvent<const PointerEvent&> on_press{this};
  ObjectEvent<const PointerEvent&> on_release{this};
  ObjectEvent<const PointerEvent&> on_click{this};
  ObjectEvent<const PointerEvent&> on_right_press{this};
  ObjectEvent<const PointerEvent&> on_over{this};
  ObjectEvent<const PointerEvent&> on_out{this};
  ObjectEvent<const PointerEvent&> on_wheel{this};
  // Emitted at every stage frame while the object is on the stage, shown or not.
  EnterFrameEvent on_enter_frame{this};

  // --- content -----------------------------------------------------------
  // The vector layer, drawn beneath the children.
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  // Goes up whenever what the object itself draws changes (drawing, text, the
  // look of a clip's frame); not for transform, alpha or visibility.
  std::uint64_t content_version() const { return content_version_; }
  // The box of what the object itself draws, in its units.
  virtual std::optional<Rect> content_bounds() const { return graphics_.bounds(); }
  // Whether what the object itself draws covers a local point.
  virtual bool hit_content(Point local) const { return graphics_.hit(local); }

  // --- tweens ------------------------------------------------------------
  // Moves properties to `to` over `duration` ms (see tween.h).
  void tween(Ms duration, const TweenTo& to, TweenOptions options = {});
  // Ends every tween of this object without its callback; `deep` also of every descendant.
  void stop_tweens(bool deep = false);
  bool tweening() const { return !tweens_.empty(); }

  // Marks the object's drawing as changed (bumps content_version()).
  void touch_content();

  // --- keeping (see scene_snapshot.h) --------------------------------------
  // What an object holds apart from its children, as a snapshot keeps it; a
  // subclass with state of its own extends it.
  struct Kept {
    virtual ~Kept() = default;
    std::string name;
    double x, y, scale_x, scale_y, rotation, alpha, z;
    bool visible, mouse_enabled, mouse_children;
    Ref<DisplayObject> mask, masking;
    std::vector<Graphics::Command> commands;
    std::uint64_t graphics_version;
    Event<const PointerEvent&>::Kept press, release, click, right_press, over, out, wheel;
    Event<>::Kept enter_frame;
  };
  virtual std::unique_ptr<Kept> keep() const;
  // Puts back what keep() returned (a Kept of this object's own kind) and
  // ends its tweens silently; `kept` follows what it put back.
  virtual void put_back(Kept& kept);
  // Writes what keep() covers as text, one "key=value" a line, for checking
  // that a put_back left nothing behind.
  virtual void describe(std::string& out) const;
  // Notes that something keep() covers may have changed: a snapshot puts
  // back only the objects changed since it was taken or last put back, and
  // finds them from the root through the objects below which one changed.
  // Every change of kept state must pass here (the setters do).
  void note_change();

 protected:
  void keep_into(Kept& kept) const;
  // Marks the stage as needing a render.
  void touch();
  // One stage frame of the object's own animation (clips play here).
  virtual void advance_frame() {}
  virtual bool animating() const { return false; }
  // Recounts this object's frame work; a subclass calls it whenever what its
  // animating() reads changes.
  void frame_work_changed();
  bool is_stage_ = false;

 private:
  friend class Stage;
  friend void enter_frame_changed(DisplayObject* object);
  friend class SceneSnapshot;
  void insert_child(std::unique_ptr<DisplayObject> child, std::size_t index);
  DisplayObject* pick(const Affine& parent_global, Point stage_point);
  bool covers(const Affine& global, Point stage_point) const;
  std::optional<Rect> subtree_bounds(const Affine& to_space, bool root) const;
  bool has_frame_work() const { return animating() || !on_enter_frame.empty() || !tweens_.empty(); }
  void run_tweens(Ms now);
  void transform_changed();
  // The first direct child of that name, through the index of names when
  // there are many children.
  DisplayObject* named_child(std::string_view name) const;
  void forget_names() const { by_name_.reset(); }

  std::string name_;
  DisplayObject* parent_ = nullptr;
  std::vector<std::unique_ptr<DisplayObject>> children_;
  // The first child of each name, made at a lookup among many children and
  // dropped when a change could alter it. A screen's root has hundreds of
  // children and its handlers look them up by name at every message.
  mutable std::unique_ptr<std::unordered_map<std::string_view, DisplayObject*>> by_name_;
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, rotation_ = 0, alpha_ = 1, z_ = 0;
  bool visible_ = true;
  bool mouse_enabled_ = true;
  bool mouse_children_ = true;
  Ref<DisplayObject> mask_;
  Ref<DisplayObject> masking_;
  Graphics graphics_{this};
  std::uint64_t content_version_ = 0;
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::uint64_t tween_epoch_ = 0;
  // Whether this object was last counted as having frame work, and how many
  // objects of its subtree (itself included) have some: the stage asks at
  // every loop turn whether anything wants frames, and a screen holds
  // hundreds of objects, nearly all still.
  bool frame_work_ = false;
  std::size_t frame_work_below_ = 0;
  // Set on the objects of a snapshot while it is put back.
  bool kept_mark_ = false;
  // The snapshot that holds this object, if one does.
  const void* kept_by_ = nullptr;
  // The generation (one more at every snapshot taken or put back) in which
  // this object's kept state last changed, and in which it or anything below
  // it last did. An object's changed_below_ is never older than its
  // children's, so a subtree whose root is older than a snapshot holds
  // nothing changed since.
  std::uint64_t changed_at_ = 0, changed_below_ = 0;
  static inline std::uint64_t generation_ = 1;
  // What the Refs to this object watch; made at the first ref(), as most
  // objects of a screen are never referred to and a screen holds hundreds.
  const std::shared_ptr<char>& life() {
    if (!life_) life_ = std::make_shared<char>();
    return life_;
  }
  std::shared_ptr<char> life_;
};

// Moves `object` under `new_parent` (on top, or at `index`) so that it looks
// the same on the stage: its position, scale and rotation are recomputed
// through both transform chains. Returns the object.
DisplayObject* reparent(DisplayObject* object, DisplayObject* new_parent,
                        std::optional<std::size_t> index = std::nullopt);

}  // namespace orv
