/*
 * Works out what a set of stakes returns, for one outcome or for all 38, from the header's
 * constant tables. Each form ends in the numeric roulette_win_calculation, so the list sent with a
 * bet and the win of a single outcome follow the same sum.
 */
#include "games/fun_roulette/american_board.h"

#include <cmath>

#include "net/number_text.h"

namespace orv::games {

std::optional<std::size_t> american_board::index_of(std::string_view name) {
  for (std::size_t i = 0; i < size; ++i)
    if (positions[i].name == name) return i;
  return std::nullopt;
}

net::money american_board::roulette_win_calculation(stake_list stakes, double outcome) {
  // The comparisons are false for not-a-number, so it falls through to 0 too.
  if (!(outcome >= 0 && outcome <= double_zero) || std::floor(outcome) != outcome) return 0;
  // `p` indexes stakes and factors alike: 2 on pt0 and 1 on the 0, 1, 2 trio return 2 * 36 + 1 *
  // 12 = 84 for outcome 0.
  net::money sum = 0;
  for (auto p : winner_lists[static_cast<std::size_t>(outcome)]) sum += stakes[p] * factors[p];
  return sum;
}

net::money american_board::roulette_win_calculation(stake_list stakes, std::string_view outcome) {
  return roulette_win_calculation(stakes, net::number_from_text(outcome));
}

std::array<net::money, american_board::outcomes> american_board::roulette_returns(stake_list stakes) {
  std::array<net::money, outcomes> out{};
  for (std::size_t n = 0; n < outcomes; ++n) out[n] = roulette_win_calculation(stakes, static_cast<double>(n));
  return out;
}

std::string american_board::roulette_win_values(stake_list stakes) {
  const auto returns = roulette_returns(stakes);
  return net::shortest_decimal_list(returns);
}

}  // namespace orv::games
