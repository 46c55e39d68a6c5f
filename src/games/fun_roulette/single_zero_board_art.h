#pragma once
// The single-zero roulette layout on its felt, drawn in code: the European
// fun roulette stands on it, and so do the live roulette tables.

#include "platform/scene/clip.h"

namespace orv::games::single_zero_board_art {

// The 156 positions of the layout, as named clips of `root` (frame 1 unlit,
// frame 2 lit), numbers in twelve columns of three from x 548 to 1304 and y
// 136 to 500.
void build_board(orv::DisplayObject& root);

}  // namespace orv::games::single_zero_board_art
