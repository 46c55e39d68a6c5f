#pragma once
// Fun target's side of the stand-in: its ten spots as a board of the round
// games, with a joker drawn with every result.

#include "stand_in/fun_roulette_service.h"

namespace orv::stand_in {

// Ten spots, 0 to 9, under the keys bet0_value .. bet9_value; jokers 1 to 10.
// The stake on the number comes back ten times, twenty with joker 3.
RouletteBoard fun_target_board();

}  // namespace orv::stand_in
