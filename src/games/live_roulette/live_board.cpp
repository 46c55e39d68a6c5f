#include "games/live_roulette/live_board.h"

#include <cmath>

namespace orv::games::live_board {

std::vector<double> chip_stack(double stake) {
  std::vector<double> out;
  if (!(stake > 0) || !std::isfinite(stake)) return out;
  double rest = stake;
  for (auto it = chip_values.rbegin(); it != chip_values.rend(); ++it) {
    const double d = *it;
    const double count = std::floor(rest / d);
    for (double k = 0; k < count; ++k) out.push_back(d);
    rest = std::fmod(rest, d);
  }
  return out;
}

std::optional<double> win(const stakes& s, double n) { return european_board::win_for(s, betVal, n); }

std::array<double, kNumbers> possible_wins(const stakes& s) { return NewRoul_returns(s, betVal); }

std::optional<int> pocket(double n) {
  if (!european_board::winner_list_of(n)) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace orv::games::live_board
