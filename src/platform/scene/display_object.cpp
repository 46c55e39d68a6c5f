/*
 * Maintains a tree of owned objects, with the bookkeeping that lets the stage and snapshots skip
 * its idle parts. Changes of the tree or of a transform go through note_change(), which marks the
 * object and its ancestors for snapshots, and touch(), which tells the stage. Each object also
 * counts the objects of its subtree that have frame work, so adding, removing and starting or
 * ending work must correct the counts up to the root. Coordinates, bounds and hits are worked out
 * on demand by multiplying local transforms along the tree.
 */
#include "platform/scene/display_object.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/loop.h"
#include "platform/scene/stage.h"

namespace orv {

namespace {
// The hook is constructed at its first use, so static objects elsewhere may set it or trace during
// start-up.
std::function<void(const std::string&)>& trace_hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

void set_scene_trace(std::function<void(const std::string&)> hook) { trace_hook() = std::move(hook); }
void scene_trace(const std::string& message) {
  if (trace_hook()) trace_hook()(message);
}

DisplayObject::DisplayObject(std::string name) : name_(std::move(name)) {}

DisplayObject::~DisplayObject() {
  // Children go first, while this object is still whole; nothing calls back.
  tweens_.clear();
  // The index's keys are views of the children's names, so it goes before the children do.
  forget_names();
  children_.clear();
}

void DisplayObject::set_name(std::string name) {
  // The parent's index may hold a view of name_ itself, so it is dropped before the string is
  // overwritten.
  if (parent_) parent_->forget_names();
  name_ = std::move(name);
  note_change();
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->is_stage_ ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

void DisplayObject::touch() {
  if (Stage* s = stage()) s->mark_changed();
}

void DisplayObject::touch_content() {
  ++content_version_;
  note_change();
  touch();
}

void DisplayObject::note_change() {
  changed_at_ = generation_;
  // Mostly the object changed already in this generation (a drawing is
  // many commands); an ancestor of this generation has its own so too.
  if (changed_below_ == generation_) return;
  changed_below_ = generation_;
  // Stops at the first ancestor already marked in this generation, as everything above that one
  // was marked with it. With root, a, and its children b and c: the first change in b marks b, a
  // and root; one in c then marks c and stops at a.
  for (DisplayObject* o = parent_; o && o->changed_below_ != generation_; o = o->parent_) o->changed_below_ = generation_;
}

void note_change_of(DisplayObject* object) { object->note_change(); }

void enter_frame_changed(DisplayObject* object) {
  object->note_change();
  object->frame_work_changed();
}

// The object counts once however many kinds of work it has: a handler wired while a tween runs
// leaves the counts alone, and only the change between none and some walks up to the root. Call it
// after the change, since it reads the present state.
void DisplayObject::frame_work_changed() {
  const bool now = has_frame_work();
  if (now == frame_work_) return;
  frame_work_ = now;
  for (DisplayObject* o = this; o; o = o->parent_) now ? ++o->frame_work_below_ : --o->frame_work_below_;
}

void DisplayObject::insert_child(std::unique_ptr<DisplayObject> child, std::size_t index) {
  if (!child) return;
  child->parent_ = this;
  // The child brings the count of its whole subtree, so this object and each ancestor take it over
  // at once.
  for (DisplayObject* o = this; o; o = o->parent_) o->frame_work_below_ += child->frame_work_below_;
  index = std::min(index, children_.size());
  if (by_name_) {
    // Added last, it is the first of its name only if no other has it.
    if (index == children_.size()) by_name_->try_emplace(child->name_, child.get());
    else forget_names();
  }
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  note_change();
  touch();
}

std::unique_ptr<DisplayObject> DisplayObject::remove_child(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  note_change();
  touch();
  if (by_name_) {
    auto named = by_name_->find((*it)->name_);
    // The index names the first child of a name. Removing the second of two children called "bet"
    // leaves it right; removing the first would leave it pointing at an object that is gone from
    // here.
    if (named != by_name_->end() && named->second == child) forget_names();
  }
  auto out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  for (DisplayObject* o = this; o; o = o->parent_) o->frame_work_below_ -= out->frame_work_below_;
  return out;
}

void DisplayObject::remove_children() {
  if (children_.empty()) return;
  note_change();
  touch();
  forget_names();
  // The children are moved aside and die only when this function returns, after the index, parent
  // links and counts are settled, so whatever their destruction runs finds this object already
  // empty.
  auto doomed = std::move(children_);
  children_.clear();
  std::size_t gone = 0;
  for (auto& c : doomed) c->parent_ = nullptr, gone += c->frame_work_below_;
  for (DisplayObject* o = this; o; o = o->parent_) o->frame_work_below_ -= gone;
}

void DisplayObject::destroy() {
  if (!parent_) {
    scene_trace("destroy() of '" + name_ + "', which has no parent to own it");
    return;
  }
  // From the reset on, `this` is destroyed and no member may be used.
  auto self = parent_->remove_child(this);
  self.reset();
}

DisplayObject* DisplayObject::child_at(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int DisplayObject::child_index(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

void DisplayObject::set_child_index(DisplayObject* child, std::size_t index) {
  int at = child_index(child);
  if (at < 0) return;
  forget_names();
  auto owned = std::move(children_[static_cast<std::size_t>(at)]);
  children_.erase(children_.begin() + at);
  // The index is the place after the child has been taken out: moving A of A, B, C to 1 gives B,
  // A, C. A larger index means the top, which bring_to_front() uses.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  note_change();
  touch();
}

void DisplayObject::bring_to_front() {
  if (parent_) parent_->set_child_index(this, parent_->children_.size());
}

DisplayObject* DisplayObject::named_child(std::string_view name) const {
  // Below this many children a walk is as quick as hashing the name.
  constexpr std::size_t kIndexed = 16;
  if (children_.size() >= kIndexed) {
    if (!by_name_) {
      by_name_ = std::make_unique<std::unordered_map<std::string_view, DisplayObject*>>();
      by_name_->reserve(children_.size());
      // try_emplace keeps the earliest child of a repeated name, the same answer the walk below
      // gives.
      for (auto& c : children_) by_name_->try_emplace(c->name_, c.get());
    }
    auto it = by_name_->find(name);
    return it == by_name_->end() ? nullptr : it->second;
  }
  for (auto& c : children_) {
    // Siblings' names are often one stem with a number at the end
    // ("bet0".."bet9"): the length and the last letter settle most
    // mismatches before the whole names are compared.
    const std::string& n = c->name_;
    if (n.size() == name.size() && (n.empty() || n.back() == name.back()) && n == name) return c.get();
  }
  return nullptr;
}

DisplayObject* DisplayObject::child(std::string_view name) const {
  if (auto* c = named_child(name)) return c;
  scene_trace("no child '" + std::string(name) + "' in '" + path() + "'");
  return nullptr;
}

DisplayObject* DisplayObject::try_find(std::string_view path) const {
  // Steps are taken by pointer: the games look names up at every message and
  // press, and most paths are a single name.
  const DisplayObject* o = this;
  const char* at = path.data();
  const char* const end = at + path.size();
  while (at != end) {
    const char* slash = std::find(at, end, '/');
    // Empty steps are skipped, so "/a//b" finds the same as "a/b", still starting from this object
    // and not the root. An empty path gives this object itself.
    if (slash != at) {
      o = o->named_child(std::string_view(at, static_cast<std::size_t>(slash - at)));
      if (!o) return nullptr;
    }
    at = slash == end ? end : slash + 1;
  }
  return const_cast<DisplayObject*>(o);
}

DisplayObject* DisplayObject::find(std::string_view path) const {
  DisplayObject* o = try_find(path);
  if (!o) scene_trace("no object '" + std::string(path) + "' under '" + this->path() + "'");
  return o;
}

std::string DisplayObject::path() const {
  if (!parent_) return is_stage_ ? "" : name_;
  std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

// --- properties ------------------------------------------------------------

void DisplayObject::transform_changed() {
  note_change();
  touch();
}

void DisplayObject::set_x(double v) {
  if (v != x_) x_ = v, transform_changed();
}
void DisplayObject::set_y(double v) {
  if (v != y_) y_ = v, transform_changed();
}
void DisplayObject::set_position(double x, double y) {
  set_x(x);
  set_y(y);
}
void DisplayObject::set_scale_x(double v) {
  if (v != scale_x_) scale_x_ = v, transform_changed();
}
void DisplayObject::set_scale_y(double v) {
  if (v != scale_y_) scale_y_ = v, transform_changed();
}
void DisplayObject::set_scale(double both) {
  set_scale_x(both);
  set_scale_y(both);
}
void DisplayObject::set_rotation(double d) {
  if (d != rotation_) rotation_ = d, transform_changed();
}
void DisplayObject::set_alpha(double v) {
  // Clamped before the comparison, so 1.5 set on an opaque object is no change.
  v = std::clamp(v, 0.0, 1.0);
  if (v != alpha_) alpha_ = v, transform_changed();
}
void DisplayObject::set_visible(bool v) {
  if (v != visible_) visible_ = v, transform_changed();
}
void DisplayObject::set_z(double v) {
  if (v != z_) z_ = v, transform_changed();
}

bool DisplayObject::shown() const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->visible_) return false;
  }
  return true;
}

double DisplayObject::depth_scale() const {
  double denom = kFocalLength + z_;
  // A z equal to the focal length halves the object, and minus half of it doubles it. At or behind
  // the eye point the quotient would divide by zero or turn negative, so a fixed large scale
  // stands in.
  return denom <= 1e-6 ? 1e6 : kFocalLength / denom;
}

Affine DisplayObject::local_transform() const {
  double d = depth_scale();
  return Affine::compose(x_, y_, scale_x_ * d, scale_y_ * d, rotation_);
}

Affine DisplayObject::settled_transform() const {
  double sx = scale_x_, sy = scale_y_;
  for (const auto& t : tweens_) {
    // A later tween in the list overrides an earlier one; position and rotation stay as they are
    // now.
    if (auto v = t->end_value(TweenProp::scale_x)) sx = *v;
    if (auto v = t->end_value(TweenProp::scale_y)) sy = *v;
  }
  const double d = depth_scale();
  return Affine::compose(x_, y_, sx * d, sy * d, rotation_);
}

Affine DisplayObject::global_transform() const {
  Affine m = local_transform();
  for (const DisplayObject* o = parent_; o; o = o->parent_) m = o->local_transform() * m;
  return m;
}

std::optional<Rect> DisplayObject::subtree_bounds(const Affine& to_space, bool root) const {
  // Hidden objects and masks are left out below the object asked about, but that object itself is
  // measured even if it is one.
  if ((!visible_ && !root) || (is_mask() && !root)) return std::nullopt;
  std::optional<Rect> box;
  if (auto own = content_bounds()) box = to_space.apply(*own);
  for (auto& c : children_) box = unite(box, c->subtree_bounds(to_space * c->local_transform(), false));
  return box;
}

std::optional<Rect> DisplayObject::bounds(const DisplayObject* space) const {
  Affine to_space = global_transform();
  if (space) to_space = space->global_transform().inverse() * to_space;
  return subtree_bounds(to_space, true);
}

// --- masks and hits --------------------------------------------------------

void DisplayObject::set_mask(DisplayObject* mask) {
  // The link runs both ways: mask_ here, masking_ on the mask. The old mask is released first, so
  // setting the same mask again ends up linked. Both objects note the change, since each keeps its
  // own end. As masking_ is a Ref, a mask stops being one by itself when the masked object dies.
  if (DisplayObject* old = mask_.get()) old->masking_.reset(), old->note_change();
  mask_ = mask ? mask->ref() : Ref<DisplayObject>();
  if (mask) mask->masking_ = ref(), mask->note_change();
  note_change();
  touch();
}

// Only children are checked for being hidden or a mask, not the object asked about; otherwise
// pick() could never test a press against a mask's shape.
bool DisplayObject::covers(const Affine& global, Point stage_point) const {
  if (hit_content(global.inverse().apply(stage_point))) return true;
  for (auto& c : children_) {
    if (c->visible_ && !c->is_mask() && c->covers(global * c->local_transform(), stage_point)) return true;
  }
  return false;
}

bool DisplayObject::hit_test_point(Point stage_point) const {
  return covers(global_transform(), stage_point);
}

DisplayObject* DisplayObject::pick(const Affine& parent_global, Point stage_point) {
  if (!visible_ || is_mask()) return nullptr;
  // An object that takes no press, with no children that may take one for
  // it, is passed whatever its shape (a timer's ring of hundreds of lines).
  if (!mouse_enabled_ && (!mouse_children_ || children_.empty())) return nullptr;
  if (DisplayObject* m = mask_.get()) {
    if (!m->hit_test_point(stage_point)) return nullptr;
  }
  Affine global = parent_global * local_transform();
  // Children are tried from the top down and the object's own drawing last, since it lies beneath
  // them. A null lets the caller go on to the sibling below.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (DisplayObject* hit = (*it)->pick(global, stage_point)) {
      // With mouse_children_ off, a press on a label inside a button returns the button. A label
      // that itself takes no presses has given null already, and the button's own drawing decides.
      if (mouse_children_) return hit;
      return mouse_enabled_ ? this : nullptr;
    }
  }
  if (hit_content(global.inverse().apply(stage_point))) return mouse_enabled_ ? this : nullptr;
  return nullptr;
}

// --- tweens ----------------------------------------------------------------

void DisplayObject::tween(Ms duration, const TweenTo& to, TweenOptions options) {
  auto t = std::make_unique<Tween>(duration, to, std::move(options));
  if (t->moves_anything()) {
    // The new tween takes its properties from the ones that moved them.
    std::erase_if(tweens_, [&](const std::unique_ptr<Tween>& old) {
      // A tween that moves no property competes with nothing, so it stays. One erased here goes
      // without its on_complete.
      if (!old->moves_anything()) return false;
      bool left = true;
      for (auto p : {TweenProp::x, TweenProp::y, TweenProp::scale_x, TweenProp::scale_y,
                     TweenProp::alpha, TweenProp::rotation}) {
        if (t->moves(p)) left = old->release(p);
      }
      return !left;
    });
  }
  // Off the stage there is no loop to ask for the time, so the start is not set here.
  if (Stage* s = stage()) t->start_at(s->loop().now());
  tweens_.push_back(std::move(t));
  note_change();
  frame_work_changed();
}

void DisplayObject::stop_tweens(bool deep) {
  ++tween_epoch_;
  tweens_.clear();
  frame_work_changed();
  if (deep) {
    for (auto& c : children_) c->stop_tweens(true);
  }
}

void DisplayObject::run_tweens(Ms now) {
  if (tweens_.empty()) return;
  std::vector<std::unique_ptr<Tween>> finished;
  // Step a snapshot: a step only writes properties, so the list stays put.
  for (std::size_t i = 0; i < tweens_.size();) {
    if (tweens_[i]->step(*this, now)) {
      finished.push_back(std::move(tweens_[i]));
      tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (!finished.empty()) frame_work_changed();
  // A callback may destroy this object, stop its tweens or start new ones. The finished tweens are
  // therefore held locally, and before each callback the loop checks that the object lives and the
  // epoch is unchanged, in that order because the epoch is a member. If three tweens end together
  // and the second callback calls stop_tweens(), the third callback does not run.
  std::weak_ptr<char> alive = life();
  std::uint64_t epoch = tween_epoch_;
  for (auto& t : finished) {
    if (alive.expired() || tween_epoch_ != epoch) return;
    if (t->on_complete) t->on_complete();
  }
}

// --- keeping ---------------------------------------------------------------

void DisplayObject::keep_into(Kept& k) const {
  k.name = name_;
  k.x = x_, k.y = y_, k.scale_x = scale_x_, k.scale_y = scale_y_, k.rotation = rotation_, k.alpha = alpha_;
  k.z = z_;
  k.visible = visible_, k.mouse_enabled = mouse_enabled_, k.mouse_children = mouse_children_;
  k.mask = mask_, k.masking = masking_;
  k.commands = graphics_.commands();
  k.graphics_version = graphics_.version();
  k.press = on_press.keep(), k.release = on_release.keep(), k.click = on_click.keep();
  k.right_press = on_right_press.keep(), k.over = on_over.keep(), k.out = on_out.keep();
  k.wheel = on_wheel.keep(), k.enter_frame = on_enter_frame.keep();
}

std::unique_ptr<DisplayObject::Kept> DisplayObject::keep() const {
  auto k = std::make_unique<Kept>();
  keep_into(*k);
  return k;
}

void DisplayObject::put_back(Kept& k) {
  if (name_ != k.name) set_name(k.name);
  set_position(k.x, k.y);
  set_scale_x(k.scale_x);
  set_scale_y(k.scale_y);
  set_rotation(k.rotation);
  set_alpha(k.alpha);
  set_z(k.z);
  set_visible(k.visible);
  mouse_enabled_ = k.mouse_enabled, mouse_children_ = k.mouse_children;
  // Written directly and not through set_mask(), which would also alter the other object. Each
  // object puts back its own end of the link.
  mask_ = k.mask, masking_ = k.masking;
  if (graphics_.version() != k.graphics_version) {
    graphics_.replace(k.commands);
    // The snapshot takes over the version the drawing has now, so the next put_back copies no
    // commands unless something was drawn in between.
    k.graphics_version = graphics_.version();
  }
  on_press.put_back(k.press), on_release.put_back(k.release), on_click.put_back(k.click);
  on_right_press.put_back(k.right_press), on_over.put_back(k.over), on_out.put_back(k.out);
  on_wheel.put_back(k.wheel);
  // The snapshot counts the frame work of the whole subtree again.
  on_enter_frame.put_back(k.enter_frame);
  // If this runs from a tween's callback, the new epoch keeps run_tweens() from calling the
  // remaining ones.
  ++tween_epoch_;
  tweens_.clear();
}

// --- reparenting -----------------------------------------------------------

DisplayObject* reparent(DisplayObject* object, DisplayObject* new_parent, std::optional<std::size_t> index) {
  if (!object || !new_parent || !object->parent()) return object;
  for (const DisplayObject* o = new_parent; o; o = o->parent()) {
    if (o == object) return object;  // cannot move into its own subtree
  }
  // Measured before the removal, while the object's old chain of parents is still whole.
  Affine local = new_parent->global_transform().inverse() * object->global_transform();
  auto owned = object->parent()->remove_child(object);
  double sx = std::hypot(local.a, local.b);
  double rotation = std::atan2(local.b, local.a) * 180.0 / M_PI;
  // Dividing the determinant by sx keeps its sign, so mirroring survives in sy. An x scale of -1
  // gives a = -1, d = 1: sx is 1, rotation 180 and sy -1, which draws the same.
  double sy = sx > 1e-12 ? local.determinant() / sx : std::hypot(local.c, local.d);
  double d = object->depth_scale();
  object->set_position(local.tx, local.ty);
  object->set_rotation(rotation);
  // The matrix already contains the shrinking by depth, and z stays on the object, so it is
  // divided out: at a depth scale of 0.5, a measured 0.5 is stored as 1.
  object->set_scale_x(sx / d);
  object->set_scale_y(sy / d);
  if (index) {
    new_parent->add_child_at(std::move(owned), *index);
  } else {
    new_parent->add_child(std::move(owned));
  }
  return object;
}

}  // namespace orv
