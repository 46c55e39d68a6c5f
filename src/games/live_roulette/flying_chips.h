#pragma once
// The winning chips of a live roulette round, lifted off their stacks at the
// end of the ball run onto the screen, where they wait and then fly off.
//
// The "Mini Timer" table, the roulette spin and the blue table lift them; the
// flight is asked for by the next successful balance answer (and, on the two
// live tables, the next round's start), and every chip goes two seconds
// later. The closing operation removes them at once.

#include <vector>

#include "platform/scene/display_object.h"

namespace orv::games {

class flying_chips {
 public:
  static constexpr Ms kFlight = 2000;
  static constexpr double kToX = 0, kToY = 400;

  // Takes the chips of one position's stack (bottom first) onto `screen`,
  // above everything shown: chip m at the position's place, m units higher.
  // The stack's list is emptied.
  void lift(DisplayObject& screen, DisplayObject& position, std::vector<Ref<DisplayObject>>& stack);

  // Every chip waiting starts its flight; each is removed when it lands. A
  // chip already in flight keeps its course.
  void fly();

  // Removes every chip at once, flying or not.
  void clear();

  // The chips lifted and not yet landed.
  std::size_t size() const;
  const std::vector<Ref<DisplayObject>>& chips() const { return chips_; }

 private:
  void landed(DisplayObject* chip);

  std::vector<Ref<DisplayObject>> chips_;
};

}  // namespace orv::games
