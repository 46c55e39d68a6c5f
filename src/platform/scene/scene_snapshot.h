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

#include <cstddef>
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

 private:
  struct Entry {
    DisplayObject* object;
    Ref<DisplayObject> alive;
    std::vector<std::size_t> children;  // entries, in their order
    std::unique_ptr<DisplayObject::Kept> kept;
  };
  std::vector<Entry> entries_;  // the root first, then depth first
};

// Every property a snapshot keeps, of every object below `root`, one line a
// property, each line led by the object's path and its place among its
// siblings; for comparing two screens that should be the same.
std::string describe_tree(const DisplayObject& root);

}  // namespace orv
