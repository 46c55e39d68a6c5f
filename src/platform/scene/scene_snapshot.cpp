#include "platform/scene/scene_snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <variant>

namespace orv {

SceneSnapshot::SceneSnapshot(DisplayObject& root) {
  // Depth first with an explicit stack of (object, entry of its parent).
  std::vector<std::pair<DisplayObject*, std::size_t>> todo{{&root, SIZE_MAX}};
  while (!todo.empty()) {
    auto [o, parent] = todo.back();
    todo.pop_back();
    const std::size_t at = entries_.size();
    entries_.push_back(Entry{o, o->ref(), parent, 0, {}, o->keep()});
    if (parent != SIZE_MAX) entries_[parent].children.push_back(at);
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.emplace_back(it->get(), at);
    if (o->kept_by_) shared_ = true;
  }
  // A subtree's entries run on until the next entry that is not below it.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    e.end = e.children.empty() ? i + 1 : entries_[e.children.back()].end;
  }
  if (!shared_)
    for (auto& e : entries_) e.object->kept_by_ = this;
  synced();
}

SceneSnapshot::~SceneSnapshot() {
  if (shared_) return;
  for (auto& e : entries_)
    if (e.alive && e.object->kept_by_ == this) e.object->kept_by_ = nullptr;
}

void SceneSnapshot::synced() {
  // Changes noted from now on are of a newer generation than any before.
  since_ = ++DisplayObject::generation_;
}

std::size_t SceneSnapshot::last_put_back() const {
  std::size_t n = 0;
  for (const Visit& v : visits_) n += v.own ? 1 : 0;
  return n;
}

bool SceneSnapshot::same_children(const Entry& e) const {
  const auto& now = e.object->children_;
  if (now.size() != e.children.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i].get() != entries_[e.children[i]].object) return false;
  return true;
}

bool SceneSnapshot::restore() {
  if (shared_) return restore_all();
  DisplayObject* root = entries_.front().object;
  if (!entries_.front().alive) return false;
  for (const DisplayObject* o = root->parent_; o; o = o->parent_)
    if (o->kept_by_ == this) return false;  // the root was moved below an object of its own

  // Down only into the subtrees that changed since. An object whose parent
  // is unchanged stands where it was kept; below a changed one, it may have
  // died or gone elsewhere, and is checked.
  visits_.clear();
  for (std::size_t i = 0; i < entries_.size();) {
    const Entry& e = entries_[i];
    DisplayObject* o = e.object;
    if (i > 0) {
      const DisplayObject* kept_parent = entries_[e.parent].object;
      if (kept_parent->changed_at_ >= since_ && (!e.alive || !o->parent_)) return false;
    }
    if (o->changed_below_ < since_) {
      i = e.end;
      continue;
    }
    const bool own = o->changed_at_ >= since_;
    visits_.push_back(Visit{i, own, own && !same_children(e)});
    ++i;
  }

  if (!visits_.empty()) {
    // The root stays where it is; its ancestors' count of frame work is
    // taken out now and the new one put in at the end.
    DisplayObject* root_parent = root->parent_;
    for (DisplayObject* o = root_parent; o; o = o->parent_) o->frame_work_below_ -= root->frame_work_below_;
    root->parent_ = nullptr;

    // The objects whose children differ let go of them all: the kept ones
    // (held by the snapshot meanwhile) are linked again as kept, the newer
    // ones die. A kept child standing anywhere else is taken from there.
    for (const Visit& v : visits_)
      if (v.children) entries_[v.entry].object->kept_mark_ = true;
    for (const Visit& v : visits_) {
      if (!v.children) continue;
      for (std::size_t c : entries_[v.entry].children) {
        DisplayObject* child = entries_[c].object;
        if (!child->parent_->kept_mark_) child->parent_->remove_child(child).release();
      }
    }
    std::vector<std::unique_ptr<DisplayObject>> doomed;
    for (const Visit& v : visits_) {
      if (!v.children) continue;
      DisplayObject* p = entries_[v.entry].object;
      for (auto& c : p->children_) {
        c->parent_ = nullptr;
        if (c->kept_by_ == this) c.release();
        else doomed.push_back(std::move(c));
      }
      p->children_.clear();
      p->forget_names();
    }
    for (const Visit& v : visits_) {
      if (!v.children) continue;
      const Entry& e = entries_[v.entry];
      e.object->kept_mark_ = false;
      e.object->children_.reserve(e.children.size());
      for (std::size_t c : e.children) {
        DisplayObject* child = entries_[c].object;
        child->parent_ = e.object;
        e.object->children_.emplace_back(child);
      }
    }
    for (const Visit& v : visits_)
      if (v.own) entries_[v.entry].object->put_back(*entries_[v.entry].kept);
    doomed.clear();

    // Children come after their parent, so counting from the back sees every
    // child before its parent; an unvisited child's count is as it was kept.
    for (auto it = visits_.rbegin(); it != visits_.rend(); ++it) {
      DisplayObject* o = entries_[it->entry].object;
      o->frame_work_ = o->has_frame_work();
      o->frame_work_below_ = o->frame_work_ ? 1 : 0;
      for (auto& c : o->children_) o->frame_work_below_ += c->frame_work_below_;
    }
    root->parent_ = root_parent;
    for (DisplayObject* o = root_parent; o; o = o->parent_) o->frame_work_below_ += root->frame_work_below_;
    // Children linked back by hand are noted from where they stand now, so
    // that every object's ancestors stay at least as new as it.
    for (const Visit& v : visits_)
      if (v.children) entries_[v.entry].object->note_change();
  }
  root->touch();
  synced();
#ifndef NDEBUG
  // Putting back every object must change nothing more.
  const std::string cheap = describe_tree(*root);
  const bool all = restore_all();
  const std::string full = describe_tree(*root);
  if (!all || cheap != full) {
    std::size_t at = 0;
    while (at < cheap.size() && at < full.size() && cheap[at] == full[at]) ++at;
    const std::size_t line = cheap.rfind('\n', at) == std::string::npos ? 0 : cheap.rfind('\n', at) + 1;
    std::fprintf(stderr, "a kept screen put back missed a change: %s\n",
                 cheap.substr(line, cheap.find('\n', at) - line).c_str());
    std::abort();
  }
#endif
  return true;
}

bool SceneSnapshot::restore_all() {
  DisplayObject* root = entries_.front().object;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].alive) return false;
    if (i > 0 && !entries_[i].object->parent_) return false;  // someone else owns it now
  }
  // Kept objects are marked for the walks below (and unmarked at the end).
  auto mark = [this](bool on) {
    for (auto& e : entries_) e.object->kept_mark_ = on;
  };
  mark(true);
  for (const DisplayObject* o = root->parent_; o; o = o->parent_) {
    if (o->kept_mark_) {
      mark(false);
      return false;
    }
  }

  DisplayObject* root_parent = root->parent_;
  for (DisplayObject* o = root_parent; o; o = o->parent_) o->frame_work_below_ -= root->frame_work_below_;
  root->parent_ = nullptr;

  // Every kept object out of wherever it stands (the snapshot holds it by
  // its entry meanwhile), every newer object under a kept one set aside to die.
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    DisplayObject* o = entries_[i].object;
    if (!o->parent_->kept_mark_) o->parent_->remove_child(o).release();
  }
  std::vector<std::unique_ptr<DisplayObject>> doomed;
  for (auto& e : entries_) {
    DisplayObject* p = e.object;
    for (auto& c : p->children_) {
      c->parent_ = nullptr;
      if (c->kept_mark_) c.release();
      else doomed.push_back(std::move(c));
    }
    p->children_.clear();
    p->forget_names();
  }
  for (auto& e : entries_) {
    e.object->children_.reserve(e.children.size());
    for (std::size_t c : e.children) {
      DisplayObject* child = entries_[c].object;
      child->parent_ = e.object;
      e.object->children_.emplace_back(child);
    }
  }
  mark(false);
  for (auto& e : entries_) e.object->put_back(*e.kept);
  doomed.clear();

  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    DisplayObject* o = it->object;
    o->frame_work_ = o->has_frame_work();
    o->frame_work_below_ = o->frame_work_ ? 1 : 0;
    for (auto& c : o->children_) o->frame_work_below_ += c->frame_work_below_;
  }
  root->parent_ = root_parent;
  for (DisplayObject* o = root_parent; o; o = o->parent_) o->frame_work_below_ += root->frame_work_below_;
  // Whatever another snapshot of these objects keeps may differ now.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->object->note_change();
  root->touch();
  synced();
  return true;
}

namespace {

void put(std::string& out, double v) {
  out += std::to_string(v);
  out += ' ';
}
void put(std::string& out, Point p) { put(out, p.x), put(out, p.y); }
void put(std::string& out, Rect r) { put(out, r.x), put(out, r.y), put(out, r.w), put(out, r.h); }

void describe_commands(const std::vector<Graphics::Command>& commands, std::string& out) {
  for (const auto& cmd : commands) {
    out += std::to_string(cmd.index()) + "(";
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, Graphics::LineStyle>) put(out, c.thickness), put(out, c.color), put(out, c.alpha);
          else if constexpr (std::is_same_v<T, Graphics::MoveTo> || std::is_same_v<T, Graphics::LineTo>) put(out, c.to);
          else if constexpr (std::is_same_v<T, Graphics::CurveTo>) put(out, c.control), put(out, c.to);
          else if constexpr (std::is_same_v<T, Graphics::BeginFill>) put(out, c.color), put(out, c.alpha);
          else if constexpr (std::is_same_v<T, Graphics::BeginLinearGradient>) {
            put(out, c.from), put(out, c.to);
            for (auto& s : c.stops) put(out, s.color), put(out, s.alpha), put(out, s.ratio);
          } else if constexpr (std::is_same_v<T, Graphics::DrawRect> || std::is_same_v<T, Graphics::DrawEllipse>)
            put(out, c.box);
          else if constexpr (std::is_same_v<T, Graphics::DrawRoundRect>) put(out, c.box), put(out, c.radius);
          else if constexpr (std::is_same_v<T, Graphics::DrawCircle>) put(out, c.centre), put(out, c.radius);
          else if constexpr (std::is_same_v<T, Graphics::Arc>)
            put(out, c.centre), put(out, c.radius), put(out, c.from_deg), put(out, c.to_deg);
        },
        cmd);
    out += ")";
  }
}

void describe_below(const DisplayObject& o, const std::string& at, std::string& out) {
  std::string own;
  o.describe(own);
  std::size_t from = 0;
  while (from < own.size()) {
    std::size_t end = own.find('\n', from);
    if (end == std::string::npos) end = own.size();
    out += at + ": " + own.substr(from, end - from) + "\n";
    from = end + 1;
  }
  for (std::size_t i = 0; i < o.num_children(); ++i) {
    const DisplayObject* c = o.child_at(i);
    describe_below(*c, at + "/" + c->name() + "#" + std::to_string(i), out);
  }
}

}  // namespace

void DisplayObject::describe(std::string& out) const {
  auto count = [](const auto& event) { return std::to_string(event.size()) + " "; };
  out += "name=" + name_ + "\n";
  out += "transform=" + std::to_string(x_) + " " + std::to_string(y_) + " " + std::to_string(scale_x_) + " " +
         std::to_string(scale_y_) + " " + std::to_string(rotation_) + " z " + std::to_string(z_) + "\n";
  out += "alpha=" + std::to_string(alpha_) + (visible_ ? " visible" : " hidden") +
         (mouse_enabled_ ? " mouse" : " no-mouse") + (mouse_children_ ? " mouse-children" : " no-mouse-children") +
         "\n";
  out += "mask=" + (mask_ ? mask_->path() : std::string("none")) +
         " masking=" + (masking_ ? masking_->path() : std::string("none")) + "\n";
  out += "handlers=press " + count(on_press) + "release " + count(on_release) + "click " + count(on_click) +
         "right " + count(on_right_press) + "over " + count(on_over) + "out " + count(on_out) + "wheel " +
         count(on_wheel) + "frame " + count(on_enter_frame) + "\n";
  out += "work=tweens " + std::to_string(tweens_.size()) + " frame-work " + (frame_work_ ? "yes" : "no") + " below " +
         std::to_string(frame_work_below_) + "\n";
  out += "graphics=";
  describe_commands(graphics_.commands(), out);
  out += "\n";
}

std::string describe_tree(const DisplayObject& root) {
  std::string out;
  describe_below(root, root.name(), out);
  return out;
}

}  // namespace orv
