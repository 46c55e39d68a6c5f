/*
 * Works out what a set of stakes returns on a roulette result: the result selects a prepared list
 * of winning board indices, and stake times factor is summed over it. Stakes and factors must
 * therefore both follow board order, the order in which index_of finds names. Single results are
 * checked before the lookup; the full table counts through valid numbers itself.
 */
#include "games/fun_roulette/european_board.h"

#include <cmath>

#include "net/number_text.h"

namespace orv::games {

std::optional<std::size_t> european_board::index_of(std::string_view name) {
  for (std::size_t i = 0; i < size; ++i)
    if (positions[i].name == name) return i;
  return std::nullopt;
}

// A fractional result such as 17.5 gets null rather than being cut down to 17.
const winner_list* european_board::winner_list_of(double n) {
  // The comparisons are false for not-a-number, so it has no list either.
  if (!(n >= 0 && n < static_cast<double>(numbers)) || std::floor(n) != n) return nullptr;
  // The cast loses nothing, since n is whole and in range by now; -0.0 passes too and becomes
  // index 0.
  return &Roul_winArr[static_cast<std::size_t>(n)];
}

// An empty optional means an invalid result, while a valid one that no stake covers gives 0.
std::optional<net::money> european_board::win_for(stake_list stakes, factor_list factors, double n) {
  const winner_list* winners = winner_list_of(n);
  if (!winners) return std::nullopt;
  return list_win(*winners, stakes, factors);
}

// Stakes of 2 at factor 36 and 5 at factor 2, both winning, give 72 + 10 = 82.
net::money european_board::list_win(const winner_list& winners, stake_list stakes, factor_list factors) {
  net::money sum = 0;
  for (auto p : winners) sum += stakes[p] * factors[p];
  return sum;
}

net::money NewRoul_WinCalc_fN(const winner_list& winners, european_board::stake_list stakes,
                          european_board::factor_list betVal) {
  return european_board::list_win(winners, stakes, betVal);
}

std::optional<net::money> NewRoul_win_calculation(european_board::stake_list stakes, double n,
                                              european_board::factor_list betVal) {
  const winner_list* winners = european_board::winner_list_of(n);
  if (!winners) return std::nullopt;
  return NewRoul_WinCalc_fN(*winners, stakes, betVal);
}

std::optional<net::money> NewRoul_win_calculation(european_board::stake_list stakes, std::string_view n,
                                              european_board::factor_list betVal) {
  return NewRoul_win_calculation(stakes, net::number_from_text(n), betVal);
}

// Entry n is the return on result n, so losing results keep their place as 0.
std::array<net::money, european_board::numbers> NewRoul_returns(european_board::stake_list stakes,
                                                           european_board::factor_list betVal) {
  std::array<net::money, european_board::numbers> out{};
  for (std::size_t n = 0; n < european_board::numbers; ++n)
    out[n] = NewRoul_WinCalc_fN(european_board::Roul_winArr[n], stakes, betVal);
  return out;
}

std::string NewRoul_win_values(european_board::stake_list stakes, european_board::factor_list betVal) {
  const auto returns = NewRoul_returns(stakes, betVal);
  return net::shortest_decimal_list(returns);
}

}  // namespace orv::games
