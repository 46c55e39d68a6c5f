/*
 * Pins down the European table as data and as arithmetic: the index order of the betting
 * positions, the numbers a position covers, the positions that win on a number, and the returns
 * computed from stakes and factors. Position order is the shared key, since stakes, factors and
 * cover lists are all read by the same board index, and the winner lists hold those indices. The
 * expectations come mostly from position names and written-out tables, so a mistake in the board's
 * own data is not repeated here.
 */
#include "games/fun_roulette/european_board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "board_test_support.h"
#include "games/fun_roulette/american_board.h"

namespace orv::games {
namespace {

using ::testing::Optional;
using ::testing::UnorderedElementsAreArray;
using testing::each;
using testing::four_stakes_returns;
using testing::numbers_from;
using board = testing::staked_board<european_board>;

// Builds the order by hand: two trios at 0 and 1, straights at 2 to 38, the splits with zero at 39
// to 41, then the shared tail of 114 names, 156 in all.
std::vector<std::string_view> expected_order() {
  std::vector<std::string_view> names = {"trio_1", "trio_2"};
  // The returned views point into these strings, so the list is static; with a local vector they
  // would dangle once the function returned.
  static const std::vector<std::string> straights = [] {
    std::vector<std::string> s;
    for (int n = 0; n <= 36; ++n) s.push_back("pt" + std::to_string(n));
    return s;
  }();
  for (const auto& s : straights) names.push_back(s);
  for (auto n : {"split_0_1", "split_0_2", "split_0_3"}) names.push_back(n);
  names.insert(names.end(), testing::common_tail_names.begin(), testing::common_tail_names.end());
  return names;
}

TEST(EuropeanBoard, PositionsStandInBoardOrder) {
  const auto expected = expected_order();
  // A fatal check, because the loop below indexes the expected names up to the board size.
  ASSERT_EQ(expected.size(), european_board::size);
  for (std::size_t i = 0; i < european_board::size; ++i) {
    EXPECT_EQ(european_board::positions[i].name.view(), expected[i]) << "board index " << i;
    EXPECT_EQ(european_board::positions[i].wire_key.view(), std::string(expected[i]) + "_value");
  }
  // The straight on n stands at n + 2, which the hover relies on.
  for (int n = 0; n <= 36; ++n) EXPECT_EQ(european_board::index_of("pt" + std::to_string(n)), n + 2u);
  // Fixed indices catch a shift inside the order: 2 trios, 37 straights and 3 zero splits end at
  // 41, then 24 row splits and 33 column splits put the first corner at 99. The last position,
  // black, is at 155.
  EXPECT_EQ(european_board::index_of("split_0_3"), 41u);
  EXPECT_EQ(european_board::index_of("corner_1_2_4_5"), 99u);
  EXPECT_EQ(european_board::index_of("black"), 155u);
  EXPECT_EQ(european_board::index_of("trio_3"), std::nullopt);
  EXPECT_EQ(european_board::index_of("pt37"), std::nullopt);
}

// Filters each board down to the names the other also knows and compares the two sequences, so a
// position that moved relative to its neighbours fails even though the absolute indices of the
// boards differ.
TEST(EuropeanBoard, SharedPositionsStandInTheAmericanOrder) {
  std::vector<std::string_view> shared_in_american_order;
  for (const auto& p : american_board::positions)
    if (european_board::index_of(p.name)) shared_in_american_order.push_back(p.name.view());
  std::vector<std::string_view> shared_in_european_order;
  for (const auto& p : european_board::positions)
    if (american_board::index_of(p.name)) shared_in_european_order.push_back(p.name.view());
  EXPECT_EQ(shared_in_european_order, shared_in_american_order);
  // The European board lacks trio_3, pt37 and the three splits with 00, and adds split_0_3.
  EXPECT_EQ(shared_in_european_order.size(), 155u);
}

TEST(EuropeanBoard, CoverListsMatchTheNamesAndTheFamilies) {
  for (const auto& p : european_board::positions) {
    const auto name = p.name.view();
    // Only these three families spell out their covered numbers. In names such as street_4 or
    // line_11 the digit is an ordinal, so those are checked against the explicit table below.
    if (name.starts_with("pt") || name.starts_with("split_") || name.starts_with("corner_")) {
      EXPECT_THAT(testing::as_vector(p.covers), UnorderedElementsAreArray(testing::numbers_in_name(name)))
          << name;
    }
  }
  // The live tables list trio_2 as 2, 3, 0; the order within a cover list carries no meaning.
  const std::map<std::string_view, std::vector<int>> explicit_covers = {
      {"trio_1", {0, 1, 2}},
      {"trio_2", {2, 3, 0}},
      {"street_4", {10, 11, 12}},
      {"line_1", {1, 2, 3, 4, 5, 6}},
      {"line_11", {31, 32, 33, 34, 35, 36}},
      {"column_2", {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35}},
      {"twelve_2", numbers_from(13, 24)},
      {"first_19to36", numbers_from(19, 36)},
      {"odd", numbers_from(1, 35, 2)},
      {"red", testing::red_numbers},
      {"black", testing::black_numbers},
  };
  for (const auto& [name, numbers] : explicit_covers) {
    auto index = european_board::index_of(name);
    // Stops before the optional index is dereferenced when a name is unknown.
    ASSERT_TRUE(index) << name;
    EXPECT_THAT(testing::as_vector(european_board::newPosArr[*index]), UnorderedElementsAreArray(numbers)) << name;
  }
  // The two forms of the cover list must agree element by element, order included, unlike the
  // unordered comparisons above.
  for (std::size_t i = 0; i < european_board::size; ++i)
    EXPECT_EQ(testing::as_vector(european_board::newPosArr[i]), testing::as_vector(european_board::positions[i].covers));
}

// Turns the winning board indices of a number into names. The number indexes the list directly, so
// it must lie between 0 and 36.
std::vector<std::string_view> winner_names(int n) {
  std::vector<std::string_view> out;
  for (auto p : european_board::Roul_winArr[static_cast<std::size_t>(n)])
    out.push_back(european_board::positions[p].name.view());
  return out;
}

TEST(EuropeanBoard, WinnerListCounts) {
  EXPECT_THAT(winner_names(0), UnorderedElementsAreArray<std::string_view>(
                                   {"trio_1", "trio_2", "split_0_1", "split_0_2", "split_0_3", "pt0"}));
  // The ends of the table differ from the middle. Number 34 has 11: a straight, a row split, a
  // column split, a corner, a street, a line, a column, a dozen and three even chances. Numbers 1
  // to 3 also gain a zero split and their trios.
  const std::map<int, std::size_t> counts = {{1, 13}, {2, 16}, {3, 13}, {34, 11}, {35, 13}, {36, 11}};
  for (auto [n, count] : counts) EXPECT_EQ(european_board::Roul_winArr[n].size(), count) << "number " << n;
  // A middle-column number (n % 3 == 2) touches two row splits and four corners, an outer one only
  // one and two. For 5 that is 1 + 2 + 2 + 4 + 1 + 2 + 1 + 1 + 3 = 17; for 4 it is 14.
  for (int n = 4; n <= 33; ++n)
    EXPECT_EQ(european_board::Roul_winArr[n].size(), n % 3 == 2 ? 17u : 14u) << "number " << n;
  EXPECT_THAT(winner_names(1), ::testing::Contains("trio_1"));
  EXPECT_THAT(winner_names(3), ::testing::Contains("trio_2"));
  EXPECT_THAT(winner_names(2), ::testing::IsSupersetOf<std::string_view>({"trio_1", "trio_2"}));
}

// Checks both directions, because a payout read through the winner lists and a highlight read
// through the cover lists would otherwise disagree.
TEST(EuropeanBoard, WinnerListsAreTheExactInverseOfTheCoverLists) {
  std::size_t entries = 0;
  for (std::size_t p = 0; p < european_board::size; ++p) {
    const auto& covers = european_board::newPosArr[p];
    // A set drops repeats, so equal sizes mean no number is listed twice; membership checks alone
    // would miss that.
    EXPECT_EQ(std::set<int>(covers.begin(), covers.end()).size(), covers.size());
    for (int n = 0; n < static_cast<int>(european_board::numbers); ++n)
      EXPECT_EQ(covers.contains(n), european_board::Roul_winArr[n].contains(static_cast<int>(p)))
          << european_board::positions[p].name.view() << " / " << n;
    entries += covers.size();
  }
  // Inverting the winner lists gives back the cover lists exactly.
  std::vector<std::set<int>> rebuilt(european_board::size);
  std::size_t winner_entries = 0;
  for (int n = 0; n < static_cast<int>(european_board::numbers); ++n) {
    const auto& list = european_board::Roul_winArr[n];
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), list.size()) << "duplicate in " << n;
    for (auto p : list) rebuilt[p].insert(n);
    winner_entries += list.size();
  }
  for (std::size_t p = 0; p < european_board::size; ++p)
    EXPECT_EQ(rebuilt[p], std::set<int>(european_board::newPosArr[p].begin(), european_board::newPosArr[p].end()));
  EXPECT_EQ(entries, 533u);
  EXPECT_EQ(winner_entries, 533u);
}

// These factors include the stake, so a winning 1 on a straight returns 36. The factor table is
// read by board index, and reordering positions without it would pay the wrong family.
TEST(EuropeanFunRoulette, FactorsByIndexRangeFollowTheFamilies) {
  const std::map<bet_family, double> by_family = {
      {bet_family::trio, 12},         {bet_family::straight, 36},    {bet_family::zero_split, 18},
      {bet_family::row_split, 18},    {bet_family::column_split, 18}, {bet_family::corner, 9},
      {bet_family::street, 12},       {bet_family::line, 6},         {bet_family::column, 3},
      {bet_family::dozen, 3},         {bet_family::even_chance, 2},
  };
  for (std::size_t i = 0; i < european_board::size; ++i)
    EXPECT_EQ(NewRoul_betVal[i], by_family.at(european_board::positions[i].family))
        << european_board::positions[i].name.view();
}

// One row of the returns table, with stakes given by position name.
struct returns_case {
  const char* what;
  board stakes;
  std::map<int, double> returns;  // the numbers not listed return 0
};

// In the four-stake row, number 2 wins all four bets: 5 × (36 + 18 + 12 + 3) = 345. Number 3 wins
// only the street and the dozen, 5 × 15 = 75.
TEST(EuropeanFunRoulette, ReturnsForEachNumber) {
  const returns_case cases[] = {
      {"empty board", {}, {}},
      {"10 on trio_2", {{"trio_2", 10}}, each({0, 2, 3}, 120)},
      {"1 on split_0_3", {{"split_0_3", 1}}, each({0, 3}, 18)},
      {"10 on red", {{"red", 10}}, each(testing::red_numbers, 20)},
      {"5 on pt2, split_1_2, street_1, twelve_1",
       {{"pt2", 5}, {"split_1_2", 5}, {"street_1", 5}, {"twelve_1", 5}},
       four_stakes_returns()},
      {"7 on column_2", {{"column_2", 7}}, each(numbers_from(2, 35, 3), 21)},
      {"2 on line_11", {{"line_11", 2}}, each(numbers_from(31, 36), 12)},
      {"3 on pt0", {{"pt0", 3}}, {{0, 108}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list and the single-number calculation are held to the same expectation, so they
    // cannot drift apart.
    const auto returns = NewRoul_returns(c.stakes.stakes);
    for (int n = 0; n < static_cast<int>(european_board::numbers); ++n) {
      auto it = c.returns.find(n);
      const double expected = it == c.returns.end() ? 0 : it->second;
      EXPECT_THAT(NewRoul_win_calculation(c.stakes.stakes, n), Optional(expected)) << "number " << n;
      EXPECT_EQ(returns[n], expected) << "number " << n;
    }
  }
}

TEST(EuropeanFunRoulette, NumbersOffTheWheelFail) {
  // With a stake on every position, a number wrongly rounded onto the wheel would show a real
  // return. A refused number gives an empty optional, distinct from a return of 0.
  const auto full = board::full(10);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Fractions are refused rather than truncated: 35.999 must not become 35, nor -0.5 become 0.
  for (double n : {37.0, 38.0, -1.0, 2.5, 35.999, -0.5, nan, inf, -inf})
    EXPECT_EQ(NewRoul_win_calculation(full.stakes, n), std::nullopt) << n;
  for (const char* text : {"37", "-1", "2.5", "abc", "  ", "0x10"})
    EXPECT_EQ(NewRoul_win_calculation(full.stakes, std::string_view(text)), std::nullopt) << '"' << text << '"';
  const board b{{"pt17", 1}, {"pt0", 1}};
  // Spaces around a number are accepted, and 1 on pt17 returns 36.
  EXPECT_THAT(NewRoul_win_calculation(b.stakes, std::string_view(" 17 ")), Optional(36.0));
  // The empty text reads as 0, a number on the wheel.
  EXPECT_THAT(NewRoul_win_calculation(b.stakes, std::string_view("")), Optional(36.0));
  EXPECT_EQ(european_board::win_for(full.stakes, NewRoul_betVal, 37), std::nullopt);
}

TEST(EuropeanFunRoulette, ReturnsListIsThirtySevenPlainDecimals) {
  EXPECT_EQ(NewRoul_win_values(board{}.stakes),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // The values stand in number order from 0 to 36: 1.5 × 18 = 27 for 0 and 1, and 0.5 × 36 = 18
  // for 36.
  EXPECT_EQ(NewRoul_win_values(board{{"pt36", 0.5}, {"split_0_1", 1.5}}.stakes),
            "27,27,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,18");
  const std::string full = NewRoul_win_values(board::full(1).stakes);
  // 36 commas separate 37 values; whole amounts carry no decimal point, and the list has no spaces
  // or brackets.
  EXPECT_EQ(std::count(full.begin(), full.end(), ','), 36);
  EXPECT_EQ(full.find_first_of(" []."), std::string::npos) << full;
}

// A live table brings factors of its own that do not include the stake and
// keep fractions; the shared board serves it unchanged.
TEST(EuropeanBoard, ServesATableWithFactorsOfItsOwn) {
  std::array<double, european_board::size> live{};
  for (std::size_t i = 0; i < european_board::size; ++i) {
    // Families not named here keep the standard factor, so column_2 still pays 3 and red 2.
    switch (european_board::positions[i].family) {
      case bet_family::straight: live[i] = 35; break;
      case bet_family::zero_split:
      case bet_family::row_split:
      case bet_family::column_split: live[i] = 17.5; break;
      case bet_family::corner: live[i] = 8.75; break;
      default: live[i] = NewRoul_betVal[i];
    }
  }
  // Number 17 is black and wins four of the five stakes: 350 + 175 + 87.5 + 30 = 642.5. Number 14
  // is red and wins the corner, column and colour: 87.5 + 30 + 20 = 137.5.
  const board b{{"pt17", 10}, {"split_17_20", 10}, {"corner_13_14_16_17", 10}, {"column_2", 10}, {"red", 10}};
  const std::vector<double> expected = {0,  20,    30,    20, 0,   50,    0,  20, 30, 20, 0,  30, 20,
                                        87.5, 137.5, 0,  107.5, 642.5, 20, 20, 205, 20, 0,  50, 0,
                                        20, 30,    20,    0,  30,  20,    0,  50, 0,  20, 30, 20};
  for (int n = 0; n < static_cast<int>(european_board::numbers); ++n)
    EXPECT_THAT(european_board::win_for(b.stakes, live, n), Optional(expected[n])) << "number " << n;
  EXPECT_EQ(NewRoul_win_values(b.stakes, live),
            "0,20,30,20,0,50,0,20,30,20,0,30,20,87.5,137.5,0,107.5,642.5,20,20,205,20,0,50,0,20,30,20,0,30,20,0,50,0,"
            "20,30,20");
}

}  // namespace
}  // namespace orv::games
