#pragma once
// The artwork of screen 12, the roulette spin: the single-zero board on wine
// felt, the wheel that always shows with its result clip, the chips, the
// buttons with the SPIN button, the history strip and the panels.

#include "platform/scene/display_object.h"

namespace orv::games::roulette_spin_art {

void build_screen(orv::DisplayObject& root);

}  // namespace orv::games::roulette_spin_art
