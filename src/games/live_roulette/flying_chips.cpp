/*
 * Moves winning chips from their stacks to the screen, holds them there, and then flies or removes
 * them. The list keeps references, not ownership, so each use checks that the chip still exists.
 */
#include "games/live_roulette/flying_chips.h"

#include <algorithm>

namespace orv::games {

void flying_chips::lift(DisplayObject& screen, DisplayObject& position, std::vector<Ref<DisplayObject>>& stack) {
  // Where the position stands on the screen, whatever holds it.
  const Point at = screen.global_to_local(position.local_to_global({0, 0}));
  double m = 0;
  for (auto& ref : stack) {
    DisplayObject* chip = ref.get();
    // A chip that has already left this position is skipped without raising m, so the moved pile
    // has no gap.
    if (!chip || chip->parent() != &position) continue;
    auto owned = position.remove_child(chip);
    auto* moved = screen.add_child(std::move(owned));
    moved->set_position(at.x, at.y - m);
    chips_.push_back(moved->ref());
    m += 1;
  }
  stack.clear();
}

void flying_chips::fly() {
  for (auto& ref : chips_) {
    DisplayObject* chip = ref.get();
    if (!chip || chip->tweening()) continue;
    TweenOptions o;
    o.on_complete = [this, chip] { landed(chip); };
    chip->tween(kFlight, TweenTo{.x = kToX, .y = kToY}, std::move(o));
  }
}

void flying_chips::landed(DisplayObject* chip) {
  // The entry goes before the chip is destroyed, while the pointer can still be matched.
  std::erase_if(chips_, [chip](const Ref<DisplayObject>& r) { return !r.get() || r.get() == chip; });
  chip->destroy();
}

void flying_chips::clear() {
  for (auto& ref : chips_)
    if (auto* chip = ref.get()) {
      // The flight's callback holds a bare pointer to the chip, so the tween stops first.
      chip->stop_tweens();
      chip->destroy();
    }
  chips_.clear();
}

std::size_t flying_chips::size() const {
  return static_cast<std::size_t>(std::count_if(chips_.begin(), chips_.end(), [](auto& r) { return r.get(); }));
}

}  // namespace orv::games
