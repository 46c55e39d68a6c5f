#pragma once
// The American board: the 160 bet positions of the American fun roulette over
// the 38 outcomes 0 to 36 and 00 (outcome 37), and the client's return for
// each outcome.
//
// The board order is the one contract between the screen's position list, the
// restored stakes of a start answer and the stakes of a bet, so it lives here
// once, with what each position covers and pays. Stakes are passed in board
// order; the board itself holds none.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "net/money.h"
#include <string_view>

#include "games/fun_roulette/board_layout.h"

namespace orv::games {

namespace board_layout {

constexpr std::array<entry, 160> american_entries() {
  layout<160> l;
  l.add(bet_family::trio, "trio", {1}, covering({0, 1, 2}));
  l.add(bet_family::trio, "trio", {2}, covering({0, 2, double_zero}));
  l.add(bet_family::trio, "trio", {3}, covering({2, 3, double_zero}));
  for (int n = 0; n <= double_zero; ++n) l.add(bet_family::straight, "pt", {n}, covering({n}), false);
  l.add(bet_family::zero_split, "split", {0, 1}, covering({0, 1}));
  l.add(bet_family::zero_split, "split", {0, 2}, covering({0, 2}));
  l.add(bet_family::zero_split, "split", {2, double_zero}, covering({2, double_zero}));
  l.add(bet_family::zero_split, "split", {3, double_zero}, covering({3, double_zero}));
  l.add(bet_family::zero_split, "split", {0, double_zero}, covering({0, double_zero}));
  add_common_tail(l);
  if (l.size != 160) throw "American board incomplete";
  return l.entries;
}

}  // namespace board_layout

// The multiple of its stake that a winning position of the American board
// returns, the stake included.
constexpr int american_factor(bet_family family) {
  switch (family) {
    case bet_family::trio: return 12;
    case bet_family::straight: return 36;
    case bet_family::zero_split:
    case bet_family::row_split:
    case bet_family::column_split: return 18;
    case bet_family::corner: return 9;
    case bet_family::street: return 12;
    case bet_family::line: return 6;
    case bet_family::column:
    case bet_family::dozen: return 3;
    case bet_family::even_chance: return 2;
  }
  return 0;
}

struct american_board {
  static constexpr std::size_t size = 160;
  // Outcomes 0 to 36, and 37 for 00.
  static constexpr std::size_t outcomes = 38;

  // The stakes of the 160 positions, in board order.
  using stake_list = std::span<const net::money, size>;

  // The positions in board order. Their wire keys spell 37 as "00":
  // pt37 is restored from "pt00_value".
  static constexpr std::array<board_position, size> positions = board_layout::american_entries();

  // The payout factor of each position, by board index.
  static constexpr std::array<int, size> factors = [] {
    std::array<int, size> out{};
    for (std::size_t i = 0; i < size; ++i) out[i] = american_factor(positions[i].family);
    return out;
  }();

  // For each outcome 0 to 37, the board indices of the positions that cover it.
  static constexpr std::array<winner_list, outcomes> winner_lists = [] {
    std::array<cover_list, size> covers{};
    for (std::size_t i = 0; i < size; ++i) covers[i] = positions[i].covers;
    return board_layout::invert<outcomes>(covers);
  }();

  // The board index of the position of that name (the name, not the wire key).
  static std::optional<std::size_t> index_of(std::string_view name);

  // What the stakes return if `outcome` comes up: the sum of stake times factor
  // over the positions that cover it. An outcome that is not a whole number
  // from 0 to 37 (38, -1, 2.5, not-a-number) is covered by nothing and returns 0.
  static net::money roulette_win_calculation(stake_list stakes, double outcome);
  // The same for an outcome that arrived as text ("37"), read by the number rule.
  static net::money roulette_win_calculation(stake_list stakes, std::string_view outcome);

  // The returns of the outcomes 0, 1, ..., 36, 37 in that order.
  static std::array<net::money, outcomes> roulette_returns(stake_list stakes);
  // The returns list of a bet: the 38 returns as shortest decimals joined by
  // "," with no blanks or brackets; the last is the return of 00.
  static std::string roulette_win_values(stake_list stakes);
};

}  // namespace orv::games
