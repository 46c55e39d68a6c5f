/*
 * Fills a RouletteBoard from the European board's tables and leaves its answer keys, wheel angles
 * and lack of jokers at their defaults.
 */
#include "stand_in/european_roulette_service.h"

#include "games/fun_roulette/european_board.h"

namespace orv::stand_in {

RouletteBoard european_roulette_board() {
  using board = games::european_board;
  RouletteBoard b;
  for (const auto& p : board::positions) b.wire_keys.emplace_back(p.wire_key.view());
  b.outcomes = static_cast<int>(board::numbers);
  b.settle = [](const std::vector<double>& stakes, int outcome, int) {
    double sum = 0;
    // Each winning position adds stake times factor: 2 at a factor of 36 adds 72.
    for (auto p : board::Roul_winArr[static_cast<std::size_t>(outcome)])
      if (p < stakes.size()) sum += stakes[p] * games::NewRoul_betVal[p];
    return sum;
  };
  return b;
}

}  // namespace orv::stand_in
