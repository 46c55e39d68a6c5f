// The figures the four live roulette tables share, checked against tables
// written out here (not against the code's own tables, which the client and
// the stand-in both read): the payout factors, the wins they give, and each
// table's stake limits as its set-up writes them.

#include <gtest/gtest.h>

#include <cstddef>

#include "games/fun_roulette/european_board.h"
#include "games/live_roulette/blue_60_table.h"
#include "games/live_roulette/green_60_table.h"
#include "games/live_roulette/live_board.h"
#include "games/live_roulette/mini_timer_table.h"
#include "games/live_roulette/roulette_spin.h"
#include "tests/support/money_compare.h"

namespace orv::games {
namespace {

// Board indices first to last, inclusive.
struct range {
  std::size_t first, last;
};

TEST(LiveBoard, PayoutFactorsByKindOfPosition) {
  struct Row {
    range r;
    double factor;
  } rows[] = {
      {{0, 1}, 12},       // trios
      {{2, 38}, 35},      // straights
      {{39, 98}, 17.5},   // splits
      {{99, 120}, 8.75},  // corners
      {{121, 132}, 12},   // streets
      {{133, 143}, 6},    // lines
      {{144, 146}, 3},    // columns
      {{147, 149}, 3},    // dozens
      {{150, 155}, 2},    // even chances
  };
  std::size_t covered = 0;
  for (const auto& row : rows)
    for (std::size_t i = row.r.first; i <= row.r.last; ++i, ++covered)
      EXPECT_EQ(live_board::betVal[i], row.factor) << european_board::positions[i].name.view();
  EXPECT_EQ(covered, live_board::kPositions);
}

TEST(LiveBoard, WinsOfTheNumbers) {
  auto index = [](const char* name) { return *european_board::index_of(name); };
  struct Case {
    std::vector<const char*> staked;  // 10 on each
    double number, win;
  } cases[] = {
      // The worked example.
      {{"pt17", "split_17_20", "corner_13_14_16_17", "column_2", "red"}, 17, 642.5},
      {{"pt17", "split_17_20", "corner_13_14_16_17", "column_2", "red"}, 20, 205},
      {{"pt17", "split_17_20", "corner_13_14_16_17", "column_2", "red"}, 14, 137.5},
      // A trio, a street and a line on 0 to 6.
      {{"trio_1", "street_1", "line_1"}, 2, 120 + 120 + 60},
      {{"trio_1", "street_1", "line_1"}, 0, 120},
      {{"trio_1", "street_1", "line_1"}, 5, 60},
      {{"twelve_2", "first_19to36", "odd"}, 19, 30 + 20 + 20},
      {{"red"}, 0, 0},
  };
  for (const auto& k : cases) {
    live_board::stakes s{};
    for (auto name : k.staked) s[index(name)] = 10;
    const auto win = net::money::from_double(k.win);
    EXPECT_EQ(live_board::win(s, k.number), win) << k.number;
    EXPECT_EQ(live_board::possible_wins(s)[static_cast<std::size_t>(k.number)], win) << k.number;
  }
}

TEST(LiveBoard, EachTablesLimits) {
  struct Row {
    range r;
    double green_min, green_max, mini_min, mini_max, spin_min, spin_max, blue_min, blue_max;
  } rows[] = {
      {{0, 1}, 10, 5000, 10, 5000, 2, 5000, 2, 5000},
      {{2, 38}, 2, 5000, 2, 5000, 2, 5000, 2, 5000},
      {{39, 98}, 10, 6000, 10, 6000, 10, 6000, 2, 6000},
      {{99, 104}, 10, 6000, 10, 6000, 10, 6000, 2, 6000},
      {{105, 120}, 10, 8000, 10, 6000, 10, 8000, 2, 8000},
      {{121, 132}, 10, 8000, 10, 8000, 10, 8000, 2, 8000},
      {{133, 143}, 10, 8000, 10, 8000, 10, 8000, 2, 8000},
      {{144, 146}, 10, 30000, 10, 30000, 10, 30000, 2, 30000},
      {{147, 149}, 10, 50000, 10, 50000, 10, 50000, 2, 50000},
      {{150, 155}, 10, 50000, 10, 50000, 10, 50000, 2, 50000},
  };
  const auto green = green_60_table::green_profile().limits;
  const auto mini = mini_timer_table::mini_timer_profile().limits;
  const auto spin = roulette_spin::spin_profile().limits;
  const auto blue = blue_60_table::blue_profile().limits;
  for (const auto& row : rows) {
    for (std::size_t i = row.r.first; i <= row.r.last; ++i) {
      SCOPED_TRACE(european_board::positions[i].name.view());
      EXPECT_EQ(green[i].min, row.green_min);
      EXPECT_EQ(green[i].max, row.green_max);
      EXPECT_EQ(mini[i].min, row.mini_min);
      EXPECT_EQ(mini[i].max, row.mini_max);
      EXPECT_EQ(spin[i].min, row.spin_min);
      EXPECT_EQ(spin[i].max, row.spin_max);
      EXPECT_EQ(blue[i].min, row.blue_min);
      EXPECT_EQ(blue[i].max, row.blue_max);
    }
  }
  EXPECT_EQ(live_board::kTotalLimit, 50000);
}

}  // namespace
}  // namespace orv::games
