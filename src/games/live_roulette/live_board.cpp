#include "games/live_roulette/live_board.h"

#include <cmath>

namespace orv::games::live_board {

std::vector<double> chip_stack(net::money stake) {
  std::vector<double> out;
  if (!(stake > 0)) return out;
  std::int64_t rest = stake.units();
  for (auto it = chip_values.rbegin(); it != chip_values.rend(); ++it) {
    const std::int64_t d = static_cast<std::int64_t>(*it) * net::money::kScale;
    for (std::int64_t k = rest / d; k > 0; --k) out.push_back(static_cast<double>(*it));
    rest %= d;
  }
  return out;
}

std::optional<net::money> win(const stakes& s, double n) { return european_board::win_for(s, betVal, n); }

std::array<net::money, kNumbers> possible_wins(const stakes& s) { return NewRoul_returns(s, betVal); }

std::optional<int> pocket(double n) {
  if (!european_board::winner_list_of(n)) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace orv::games::live_board
