#pragma once
// The artwork of screen 14, the blue 60-second table: the single-zero board on
// blue felt, the wheel with its clock and result clip, the history in two
// columns, the racetrack of neighbour bets, the chips, the buttons, the rules
// panel and the panels.

#include "platform/scene/display_object.h"

namespace orv::games::blue_art {

void build_screen(orv::DisplayObject& root);

}  // namespace orv::games::blue_art
