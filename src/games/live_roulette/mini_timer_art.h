#pragma once
// The artwork of screen 11, the "Mini Timer" table: the single-zero board on
// teal felt, the wheel beside its small clock and its result clip, the
// history in two columns, the chips, the buttons, the rules panel, the
// results board, the insufficient-balance box and the panels.

#include "platform/scene/display_object.h"

namespace orv::games::mini_timer_art {

void build_screen(orv::DisplayObject& root);

}  // namespace orv::games::mini_timer_art
