/*
 * Binds the European board's win and chip calculations to the live tables' own payout factors and
 * chip values.
 */
#include "games/live_roulette/live_board.h"

#include <cmath>

#include "games/live_tables/table_kit.h"

namespace orv::games::live_board {

std::vector<double> chip_stack(net::money stake) {
  return table_kit::chip_stack(stake, chip_values);
}

std::optional<net::money> win(const stakes& s, double n) { return european_board::win_for(s, betVal, n); }

std::array<net::money, kNumbers> possible_wins(const stakes& s) { return NewRoul_returns(s, betVal); }

// The check comes before the cast, so a fraction is refused, not cut.
std::optional<int> pocket(double n) {
  if (!european_board::winner_list_of(n)) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace orv::games::live_board
