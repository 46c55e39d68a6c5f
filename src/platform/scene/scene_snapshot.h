#pragma once
// SceneSnapshot: a built subtree kept as it stood, to be put back in place.
//
// Building a screen makes hundreds of objects; a client that shows the same
// screen again and again (the fuzz harness does, thousands of times a second)
// can instead keep the built screen and put it back as it was built. The
// snapshot restores the same objects at the same addresses, so whatever the
// artwork's callbacks captured stays valid: every object's own state (see
// DisplayObject::Kept and the subclasses' keep()), its children in their
// order, objects moved elsewhere brought back, objects made since destroyed,
// tweens ended silently. Timers, sockets and requests are not the display
// list's; whoever owns them ends them.
//
// Putting back costs what changed since, not the screen's size: every change
// of kept state is noted on the object and on its ancestors (see
// DisplayObject::note_change), and the restore goes down only into the
// subtrees that hold a change. A snapshot that shares objects with another
// puts back every object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/display_object.h"

namespace orv {

class SceneSnapshot {
 public:
  explicit SceneSnapshot(DisplayObject& root);
  ~SceneSnapshot();
  SceneSnapshot(const SceneSnapshot&) = delete;
  SceneSnapshot& operator=(const SceneSnapshot&) = delete;

  // Puts the subtree back as it stood. False, with nothing changed, when an
  // object of the snapshot has been destroyed or is held outside the display
  // list (or above the root): then the caller builds anew.
  bool restore();
  // The number of objects kept.
  std::size_t size() const { return entries_.size(); }
  // How many objects the last restore() visited, and how many of those it
  // put back (their own state changed).
  std::size_t last_visited() const { return visits_.size(); }
  std::size_t last_put_back() const;

 private:
  struct Entry {
    DisplayObject* object;
    Ref<DisplayObject> alive;
    std::size_t parent;                 // its parent's entry (the root: none)
    std::size_t end;                    // one past the last entry of its subtree
    std::vector<std::size_t> children;  // entries, in their order
    std::unique_ptr<DisplayObject::Kept> kept;
  };
  struct Visit {
    std::size_t entry;
    bool own;       // its own state changed
    bool children;  // its children are not the kept ones
  };
  // Every object put back, whatever changed.
  bool restore_all();
  // From now on, only what changes counts.
  void synced();
  bool same_children(const Entry& e) const;

  std::vector<Entry> entries_;  // the root first, then depth first
  bool shared_ = false;         // some object is another snapshot's too
  std::uint64_t since_ = 0;     // the generation of the last sync
  std::vector<Visit> visits_;   // the last restore's, kept for their room
};

// Every property a snapshot keeps, of every object below `root`, one line a
// property, each line led by the object's path and its place among its
// siblings; for comparing two screens that should be the same.
std::string describe_tree(const DisplayObject& root);

}  // namespace orv
