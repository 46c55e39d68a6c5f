#pragma once
// The European fun roulette's board as the stand-in settles it: the 156
// single-zero positions, 37 outcomes, the European fun roulette's factors.

#include "stand_in/fun_roulette_service.h"

namespace orv::stand_in {

RouletteBoard european_roulette_board();

}  // namespace orv::stand_in
