#pragma once
// What the four live roulette tables share of their board, beside the
// European board's order and covers: the payout factors, the stake limits of
// each table, the win of each number, the chip stack of a stake and the ball's
// start angles.
//
// Nothing here knows a screen; the tables, the stand-in's settlement and the
// tests all read these tables, so the client's figures and the server's agree.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "games/fun_roulette/european_board.h"

namespace orv::games::live_board {

inline constexpr std::size_t kPositions = european_board::size;
inline constexpr std::size_t kNumbers = european_board::numbers;
using stakes = std::array<net::money, kPositions>;

// The whole return of one unit on a winning position, stake not added:
// straights, splits and corners pay 35 over their numbers (35, 17.5, 8.75);
// trios, streets, lines, columns, dozens and even chances 36 over theirs.
inline constexpr std::array<double, kPositions> betVal = [] {
  std::array<double, kPositions> out{};
  struct range {
    std::size_t first, last;
    double factor;
  };
  constexpr range ranges[] = {{0, 1, 12},     {2, 38, 35},   {39, 98, 17.5}, {99, 120, 8.75},
                              {121, 132, 12}, {133, 143, 6}, {144, 149, 3},  {150, 155, 2}};
  for (const auto& r : ranges)
    for (std::size_t i = r.first; i <= r.last; ++i) out[i] = r.factor;
  return out;
}();

// The smallest and largest stake of one position.
struct limit {
  int min = 2;
  int max = 5000;
};
using limit_table = std::array<limit, kPositions>;

// The limits by board index, from the minimum of the trios, the minimum of
// every position past the straights, and the maximum of the sixteen corners
// beyond 1 to 12 (the other maxima are the same on every table).
constexpr limit_table make_limits(int trio_min, int outside_min, int upper_corner_max) {
  limit_table t{};
  struct range {
    std::size_t first, last;
    int min, max;
  };
  const range ranges[] = {{0, 1, trio_min, 5000},          {2, 38, 2, 5000},
                          {39, 98, outside_min, 6000},     {99, 104, outside_min, 6000},
                          {105, 120, outside_min, upper_corner_max},
                          {121, 143, outside_min, 8000},   {144, 146, outside_min, 30000},
                          {147, 155, outside_min, 50000}};
  for (const auto& r : ranges)
    for (std::size_t i = r.first; i <= r.last; ++i) t[i] = {r.min, r.max};
  return t;
}
inline constexpr limit_table green_limits = make_limits(10, 10, 8000);
inline constexpr limit_table mini_timer_limits = make_limits(10, 10, 6000);
inline constexpr limit_table roulette_spin_limits = make_limits(2, 10, 8000);
inline constexpr limit_table blue_limits = make_limits(2, 2, 8000);

// No table's stakes may pass this total through a placed chip.
inline constexpr int kTotalLimit = 50000;

// The chip values, smallest first, as the chip buttons coin01, coin11 .. coin17 carry them.
inline constexpr std::array<int, 8> chip_values = {2, 5, 10, 50, 100, 500, 1000, 3000};
inline constexpr std::array<const char*, 8> chip_buttons = {"coin01", "coin11", "coin12", "coin13",
                                                            "coin14", "coin15", "coin16", "coin17"};

// The chips that draw a stake, bottom first: greedily from 3000 down to 2; a
// rest of 1 draws nothing.
std::vector<double> chip_stack(net::money stake);

// What the stakes win if the number is n: nothing when n is not a whole number
// from 0 to 36.
std::optional<net::money> win(const stakes& s, double n);
// The wins of the numbers 0 to 36 in that order.
std::array<net::money, kNumbers> possible_wins(const stakes& s);

// The ball's start angle (radians) for each number: sorted by angle the
// numbers follow the single-zero wheel, neighbouring pockets 0.1 or 0.2 apart.
inline constexpr std::array<double, kNumbers> start_angle_table = {
    15.2, 12.8, 16.2, 14.9, 15.9, 12.2, 10.6, 14.2, 11.6, 13.5, 12,   11.3, 14.6, 11,   13.2, 15.6, 12.5, 10.3, 13.9,
    15.7, 13,   16.1, 13.7, 11.8, 12.3, 10.1, 15.1, 10.8, 14.4, 14,   11.5, 13.4, 15.4, 12.7, 10.5, 14.7, 11.1};

// The ball run: a counter from 180 down by 1.5 a frame, so 120 moving frames.
inline constexpr double kRunCounter = 180;
inline constexpr double kRunRadius = 148;
// Where the ball last shows moving, relative to its start angle, and at what radius.
inline constexpr double kRunAngleDrop = 21.3;
inline constexpr double kRunEndRadius = 100.4;

// A number the server names, taken only when it is a whole number from 0 to 36.
std::optional<int> pocket(double n);

}  // namespace orv::games::live_board
