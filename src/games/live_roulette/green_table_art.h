#pragma once
// The artwork of screen 9, the green 60-second table: the single-zero board on
// green felt, the clock with its ring, the result and the history strip, the
// chips, the buttons, the wheel stand that shows for the ball run, and the
// panels.

#include "platform/scene/display_object.h"

namespace orv::games::green_art {

void build_screen(orv::DisplayObject& root);

}  // namespace orv::games::green_art
