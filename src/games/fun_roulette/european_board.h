#pragma once
// The European board: the 156 bet positions of the single-zero board over the
// numbers 0 to 36, shared by the European fun roulette and the live roulette
// tables.
//
// Every game on this board agrees on the order, the cover list of each
// position and the winner list of each number; only the payout factors differ
// from game to game, so the board carries none. The European fun roulette's
// factors and its return computation stand beside it, below.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "games/fun_roulette/board_layout.h"
#include "net/money.h"

namespace orv::games {

namespace board_layout {

constexpr std::array<entry, 156> european_entries() {
  layout<156> l;
  l.add(bet_family::trio, "trio", {1}, covering({0, 1, 2}));
  l.add(bet_family::trio, "trio", {2}, covering({0, 2, 3}));
  for (int n = 0; n <= 36; ++n) l.add(bet_family::straight, "pt", {n}, covering({n}), false);
  l.add(bet_family::zero_split, "split", {0, 1}, covering({0, 1}));
  l.add(bet_family::zero_split, "split", {0, 2}, covering({0, 2}));
  l.add(bet_family::zero_split, "split", {0, 3}, covering({0, 3}));
  add_common_tail(l);
  if (l.size != 156) throw "European board incomplete";
  return l.entries;
}

}  // namespace board_layout

struct european_board {
  static constexpr std::size_t size = 156;
  static constexpr std::size_t numbers = 37;

  // Per position, in board order: the stakes, or a game's payout factors.
  using stake_list = std::span<const net::money, size>;
  using factor_list = std::span<const double, size>;

  // The positions in board order (the straight on n is at index n + 2). The
  // wire key is the name followed by "_value".
  static constexpr std::array<board_position, size> positions = board_layout::european_entries();

  // The cover list of each position, by board index.
  static constexpr std::array<cover_list, size> newPosArr = [] {
    std::array<cover_list, size> out{};
    for (std::size_t i = 0; i < size; ++i) out[i] = positions[i].covers;
    return out;
  }();

  // The winner list of each number 0 to 36: the exact inverse of newPosArr.
  static constexpr std::array<winner_list, numbers> Roul_winArr = board_layout::invert<numbers>(newPosArr);

  // The board index of the position of that name.
  static std::optional<std::size_t> index_of(std::string_view name);

  // The winner list of n, or nothing when n is not a whole number from 0 to 36.
  static const winner_list* winner_list_of(double n);

  // The sum of stake times factor over one winner list.
  static net::money list_win(const winner_list& winners, stake_list stakes, factor_list factors);

  // What the stakes win on n with a game's factors: the sum of stake times
  // factor over the winner list of n. Nothing when n has no winner list.
  static std::optional<net::money> win_for(stake_list stakes, factor_list factors, double n);
};

// The European fun roulette's payout factors (each position's betVal), stake
// included, by board index: the trios 12, straights 36, splits 18, corners 9,
// streets 12, lines 6, columns and dozens 3, even chances 2.
inline constexpr std::array<double, european_board::size> NewRoul_betVal = [] {
  std::array<double, european_board::size> out{};
  struct range {
    std::size_t first, last;
    double factor;
  };
  constexpr range ranges[] = {{0, 1, 12},     {2, 38, 36},    {39, 98, 18}, {99, 120, 9},
                              {121, 132, 12}, {133, 143, 6}, {144, 149, 3}, {150, 155, 2}};
  for (const auto& r : ranges)
    for (std::size_t i = r.first; i <= r.last; ++i) out[i] = r.factor;
  return out;
}();

// Adds, for each position of one winner list, its stake times its factor.
net::money NewRoul_WinCalc_fN(const winner_list& winners, european_board::stake_list stakes,
                          european_board::factor_list betVal = NewRoul_betVal);

// The European fun roulette's return for number n. A number that is not a
// whole number from 0 to 36 (37, -1, 2.5, not-a-number) has no winner list:
// the result is empty, and the caller treats it like an answer it cannot read.
std::optional<net::money> NewRoul_win_calculation(european_board::stake_list stakes, double n,
                                              european_board::factor_list betVal = NewRoul_betVal);
// The same for a number that arrived as text ("17"), read by the number rule.
std::optional<net::money> NewRoul_win_calculation(european_board::stake_list stakes, std::string_view n,
                                              european_board::factor_list betVal = NewRoul_betVal);

// The returns of the numbers 0 to 36 in that order.
std::array<net::money, european_board::numbers> NewRoul_returns(european_board::stake_list stakes,
                                                           european_board::factor_list betVal = NewRoul_betVal);
// The returns list of a bet: the 37 returns as shortest decimals joined by
// "," with no blanks or brackets.
std::string NewRoul_win_values(european_board::stake_list stakes,
                               european_board::factor_list betVal = NewRoul_betVal);

}  // namespace orv::games
