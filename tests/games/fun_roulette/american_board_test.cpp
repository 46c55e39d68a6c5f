/*
 * Checks the American board's tables against lists written out here, then the returns worked out
 * from them. The first tests fix the order of the positions, their wire keys, the numbers they
 * cover and their factors. The inverse test ties the winner lists to the cover lists, and the
 * later tests stake whole boards and compare returns for numeric outcomes, for text and as one
 * comma list. Positions go by board index, so a changed order shows in several tests.
 */
#include "games/fun_roulette/american_board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "board_test_support.h"

namespace orv::games {
namespace {

using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using testing::each;
using testing::four_stakes_returns;
using testing::numbers_from;
using board = testing::staked_board<american_board>;

// 00 is outcome 37, the last of the 38, and position names write it as 37 too.
constexpr int double_zero_outcome = 37;

std::vector<std::string_view> expected_order() {
  std::vector<std::string_view> names = {"trio_1", "trio_2", "trio_3"};
  // The returned views point into these strings, so the vector is static and is completely filled
  // before the first view is taken.
  static const std::vector<std::string> straights = [] {
    std::vector<std::string> s;
    for (int n = 0; n <= 37; ++n) s.push_back("pt" + std::to_string(n));
    return s;
  }();
  for (const auto& s : straights) names.push_back(s);
  for (auto n : {"split_0_1", "split_0_2", "split_2_37", "split_3_37", "split_0_37"}) names.push_back(n);
  // The tail starts at index 46, after 3 trios, 38 straights and 5 splits.
  names.insert(names.end(), testing::common_tail_names.begin(), testing::common_tail_names.end());
  return names;
}

TEST(AmericanBoard, PositionsStandInBoardOrder) {
  const auto expected = expected_order();
  ASSERT_EQ(expected.size(), american_board::size);
  for (std::size_t i = 0; i < american_board::size; ++i)
    EXPECT_EQ(american_board::positions[i].name.view(), expected[i]) << "board index " << i;
  // Family boundaries the bet request and the start answer rely on.
  EXPECT_EQ(american_board::index_of("pt0"), 3u);
  EXPECT_EQ(american_board::index_of("pt37"), 40u);
  EXPECT_EQ(american_board::index_of("split_0_37"), 45u);
  EXPECT_EQ(american_board::index_of("corner_1_2_4_5"), 103u);
  EXPECT_EQ(american_board::index_of("black"), 159u);
  // No position is called pt00: names spell the double zero 37, and only the wire keys write 00.
  EXPECT_EQ(american_board::index_of("pt00"), std::nullopt);
  EXPECT_EQ(american_board::index_of("split_0_3"), std::nullopt);
}

TEST(AmericanBoard, WireKeysSpellDoubleZeroAs00) {
  const std::map<std::string_view, std::string_view> spelled_00 = {
      {"pt37", "pt00_value"},
      {"split_2_37", "split_2_00_value"},
      {"split_3_37", "split_3_00_value"},
      {"split_0_37", "split_0_00_value"},
  };
  std::set<std::string_view> keys;
  for (const auto& p : american_board::positions) {
    keys.insert(p.wire_key.view());
    auto it = spelled_00.find(p.name.view());
    if (it != spelled_00.end()) EXPECT_EQ(p.wire_key.view(), it->second);
    else EXPECT_EQ(p.wire_key.view(), std::string(p.name.view()) + "_value");
  }
  EXPECT_EQ(keys.size(), american_board::size) << "wire keys must be distinct";
  EXPECT_TRUE(keys.count("trio_1_value"));
  EXPECT_TRUE(keys.count("street_12_value"));
  // trio_2 and trio_3 hold 00 too, but their names carry no 37 to respell.
  EXPECT_TRUE(keys.count("trio_2_value"));
  EXPECT_TRUE(keys.count("trio_3_value"));
}

TEST(AmericanBoard, CoverListsMatchTheNamesAndTheFamilies) {
  // Straights, splits and corners carry their numbers in the name.
  for (const auto& p : american_board::positions) {
    const auto name = p.name.view();
    if (name.starts_with("pt") || name.starts_with("split_") || name.starts_with("corner_")) {
      // corner_1_2_4_5 must cover 1, 2, 4 and 5, and split_0_37 must cover 0 and 37; the order
      // within a list is free.
      EXPECT_THAT(testing::as_vector(p.covers), UnorderedElementsAreArray(testing::numbers_in_name(name)))
          << name;
    }
  }
  // These names do not spell out their numbers, so the expected ones are given: street_12 is the
  // last row of three, 34 to 36, and line_11 the last two rows, 31 to 36.
  const std::map<std::string_view, std::vector<int>> explicit_covers = {
      {"trio_1", {0, 1, 2}},
      {"trio_2", {0, 2, 37}},
      {"trio_3", {2, 3, 37}},
      {"street_1", {1, 2, 3}},
      {"street_12", {34, 35, 36}},
      {"line_1", {1, 2, 3, 4, 5, 6}},
      {"line_11", {31, 32, 33, 34, 35, 36}},
      {"column_1", {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}},
      {"column_2", {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35}},
      {"column_3", {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36}},
      {"twelve_1", numbers_from(1, 12)},
      {"twelve_2", numbers_from(13, 24)},
      {"twelve_3", numbers_from(25, 36)},
      {"first_1to18", numbers_from(1, 18)},
      {"first_19to36", numbers_from(19, 36)},
      {"odd", numbers_from(1, 35, 2)},
      {"even", numbers_from(2, 36, 2)},
      {"red", testing::red_numbers},
      {"black", testing::black_numbers},
  };
  for (const auto& [name, numbers] : explicit_covers) {
    auto index = american_board::index_of(name);
    ASSERT_TRUE(index) << name;
    EXPECT_THAT(testing::as_vector(american_board::positions[*index].covers), UnorderedElementsAreArray(numbers))
        << name;
  }
}

TEST(AmericanBoard, FactorsByFamilyIncludeTheStake) {
  // Each factor is 36 divided by the count of numbers covered: 36 for a straight, 36 / 2 = 18 for
  // a split, 36 / 4 = 9 for a corner, 36 / 18 = 2 for red. The ranges meet without gaps and end at
  // 159, the index of black.
  const struct {
    std::size_t first, last;
    int factor;
  } ranges[] = {{0, 2, 12},     {3, 40, 36},    {41, 102, 18},  {103, 124, 9}, {125, 136, 12},
                {137, 147, 6},  {148, 153, 3},  {154, 159, 2}};
  for (const auto& r : ranges)
    for (std::size_t i = r.first; i <= r.last; ++i)
      EXPECT_EQ(american_board::factors[i], r.factor) << american_board::positions[i].name.view();
}

// Turns the board indices that win on an outcome into names; the outcome is used as an index
// unchecked, so it must be 0 to 37.
std::vector<std::string_view> winner_names(int outcome) {
  std::vector<std::string_view> out;
  for (auto p : american_board::winner_lists[static_cast<std::size_t>(outcome)])
    out.push_back(american_board::positions[p].name.view());
  return out;
}

TEST(AmericanBoard, ZeroAndDoubleZeroAreCoveredBySixPositionsEach) {
  EXPECT_THAT(winner_names(0), UnorderedElementsAreArray<std::string_view>(
                                   {"trio_1", "trio_2", "split_0_1", "split_0_2", "split_0_37", "pt0"}));
  EXPECT_THAT(winner_names(double_zero_outcome),
              UnorderedElementsAreArray<std::string_view>(
                  {"trio_2", "trio_3", "split_0_37", "split_2_37", "split_3_37", "pt37"}));
}

TEST(AmericanBoard, CoverageCounts) {
  // Number 1 has 13: its straight, three splits, one corner, one street, one line, trio_1 and five
  // outside bets. Number 2 has more neighbours and lies in all three trios, which gives 18.
  const std::map<int, std::size_t> counts = {{1, 13}, {2, 18}, {3, 13}, {34, 11}, {35, 13}, {36, 11}};
  for (auto [n, count] : counts) EXPECT_EQ(american_board::winner_lists[n].size(), count) << "outcome " << n;
  // Away from the ends, a middle-column number has four splits and four corners, an edge number
  // three and two. With the straight, street, two lines and five outside bets that makes 1 + 4 + 4
  // + 1 + 2 + 5 = 17 against 1 + 3 + 2 + 1 + 2 + 5 = 14.
  for (int n = 4; n <= 33; ++n)
    EXPECT_EQ(american_board::winner_lists[n].size(), n % 3 == 2 ? 17u : 14u) << "outcome " << n;
  EXPECT_THAT(winner_names(2), ::testing::IsSupersetOf<std::string_view>({"trio_1", "trio_2", "trio_3"}));
  EXPECT_THAT(winner_names(1), ::testing::Contains("trio_1"));
  EXPECT_THAT(winner_names(3), ::testing::Contains("trio_3"));
}

TEST(AmericanBoard, WinnerListsAreTheExactInverseOfTheCoverLists) {
  std::size_t entries = 0;
  for (std::size_t p = 0; p < american_board::size; ++p) {
    const auto& covers = american_board::positions[p].covers;
    // `contains` cannot tell a number listed twice from one listed once, so repeats are looked for
    // separately.
    EXPECT_EQ(std::set<int>(covers.begin(), covers.end()).size(), covers.size()) << "duplicate in " << p;
    for (int n = 0; n < static_cast<int>(american_board::outcomes); ++n)
      EXPECT_EQ(covers.contains(n), american_board::winner_lists[n].contains(static_cast<int>(p)))
          << american_board::positions[p].name.view() << " / " << n;
    entries += covers.size();
  }
  std::size_t winner_entries = 0;
  for (const auto& list : american_board::winner_lists) {
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size());
    winner_entries += list.size();
  }
  // The pair loop tries only outcomes 0 to 37; a stray number in a cover list would pass it, but
  // makes these totals differ.
  EXPECT_EQ(winner_entries, entries);
}

struct returns_case {
  const char* what;
  board stakes;
  std::map<int, double> returns;  // the outcomes not listed return 0
};

TEST(AmericanBoard, ReturnsForEachOutcome) {
  // A return is the stake times the position's factor: 10 on trio_2 gives 10 * 12 = 120 on 0, 2
  // and 37. In the last case both stakes win on 5, which gives 2.5 * 36 + 0.5 * 9 = 94.5.
  const returns_case cases[] = {
      {"empty board", {}, {}},
      {"10 on red", {{"red", 10}}, each(testing::red_numbers, 20)},
      {"10 on trio_2", {{"trio_2", 10}}, each({0, 2, 37}, 120)},
      {"5 on pt2, split_1_2, street_1, twelve_1",
       {{"pt2", 5}, {"split_1_2", 5}, {"street_1", 5}, {"twelve_1", 5}},
       four_stakes_returns()},
      {"4 on pt37", {{"pt37", 4}}, {{37, 144}}},
      {"4 on pt0", {{"pt0", 4}}, {{0, 144}}},
      {"3 on split_0_37", {{"split_0_37", 3}}, {{0, 54}, {37, 54}}},
      {"2 on line_11", {{"line_11", 2}}, each(numbers_from(31, 36), 12)},
      {"7 on column_2", {{"column_2", 7}}, each(numbers_from(2, 35, 3), 21)},
      {"1 on each of 0, 00 and the twelve outside bets",
       {{"column_1", 1}, {"column_2", 1}, {"column_3", 1}, {"twelve_1", 1}, {"twelve_2", 1},
        {"twelve_3", 1}, {"first_1to18", 1}, {"first_19to36", 1}, {"odd", 1}, {"even", 1},
        {"red", 1}, {"black", 1}},
       each(numbers_from(1, 36), 3 + 3 + 2 + 2 + 2)},
      {"fractional stakes keep their fractions", {{"pt5", 2.5}, {"corner_1_2_4_5", 0.5}},
       {{1, 4.5}, {2, 4.5}, {4, 4.5}, {5, 90 + 4.5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 0; n < static_cast<int>(american_board::outcomes); ++n) {
      auto it = c.returns.find(n);
      // Exact equality works because these stakes, halves at the finest, and their products are
      // exact in binary.
      EXPECT_EQ(american_board::roulette_win_calculation(c.stakes.stakes, n), it == c.returns.end() ? 0 : it->second)
          << "outcome " << n;
    }
    const auto returns = american_board::roulette_returns(c.stakes.stakes);
    for (int n = 0; n < static_cast<int>(american_board::outcomes); ++n)
      EXPECT_EQ(returns[n], american_board::roulette_win_calculation(c.stakes.stakes, n));
  }
}

TEST(AmericanBoard, OutcomesOffTheWheelReturnNothing) {
  const auto full = board::full(10);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 36.999 and -0.5 show that an outcome is neither rounded nor truncated to a number on the
  // wheel.
  for (double outcome : {38.0, -1.0, 2.5, 36.999, 0.5, -0.5, 1e9, nan, inf, -inf})
    EXPECT_EQ(american_board::roulette_win_calculation(full.stakes, outcome), 0) << outcome;
  // The board is staked everywhere, so the whole outcomes do return something.
  EXPECT_GT(american_board::roulette_win_calculation(full.stakes, 37.0), 0);
  // Negative zero compares equal to zero, so it counts as outcome 0.
  EXPECT_GT(american_board::roulette_win_calculation(full.stakes, -0.0), 0);
}

TEST(AmericanBoard, OutcomesArrivingAsTextAreReadByTheNumberRule) {
  // The stakes lie on the numbers that the readable texts name, each returning 1 * 36 = 36. 0x25
  // would be 37 in hexadecimal, which is staked, so its 0 shows that hexadecimal is not read.
  const board b{{"pt37", 1}, {"pt2", 1}, {"pt0", 1}};
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"37", 36}, {" 2 ", 36}, {"2.0", 36}, {"0", 36}, {"", 36},  // empty text reads as 0
               {"38", 0},  {"-1", 0},   {"2.5", 0},  {"abc", 0}, {"0x25", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(american_board::roulette_win_calculation(b.stakes, std::string_view(c.text)), c.expected)
        << '"' << c.text << '"';
}

TEST(AmericanBoard, ReturnsListIsThirtyEightPlainDecimals) {
  // A value's place in the list is its outcome. With 10 on red and 0.1 on pt1, outcome 1 gives 10
  // * 2 + 0.1 * 36 = 23.6 and the other red numbers 20.
  const struct {
    const char* what;
    board stakes;
    std::string expected;
  } cases[] = {
      {"empty board", {}, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"the last value is the return of 00", {{"pt37", 2.5}},
       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,90"},
      {"whole and fractional returns", {{"red", 10}, {"pt1", 0.1}},
       "0,23.6,0,20,0,20,0,20,0,20,0,0,20,0,20,0,20,0,20,20,0,20,0,20,0,20,0,20,0,0,20,0,20,0,20,0,20,0"},
  };
  for (const auto& c : cases) EXPECT_EQ(american_board::roulette_win_values(c.stakes.stakes), c.expected) << c.what;

  // Stakes of 1 times whole factors give whole returns, so the text may hold no decimal point, nor
  // spaces or brackets; 37 commas separate the 38 values.
  const std::string full = american_board::roulette_win_values(board::full(1).stakes);
  EXPECT_EQ(std::count(full.begin(), full.end(), ','), 37);
  EXPECT_EQ(full.find_first_of(" []."), std::string::npos) << full;
}

}  // namespace
}  // namespace orv::games
