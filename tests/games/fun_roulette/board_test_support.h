#pragma once
// Shared expectations of the two board tests: the written-out board order of
// the positions both boards share, and a stake list built by position name.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <map>
#include <vector>

#include "net/money.h"
#include "tests/support/money_compare.h"

namespace orv::games::testing {

// From the row splits to the even chances, identical on both boards.
inline const std::vector<std::string_view> common_tail_names = {
    "split_1_2", "split_2_3", "split_4_5", "split_5_6", "split_7_8", "split_8_9", "split_10_11",
    "split_11_12", "split_13_14", "split_14_15", "split_16_17", "split_17_18", "split_19_20",
    "split_20_21", "split_22_23", "split_23_24", "split_25_26", "split_26_27", "split_28_29",
    "split_29_30", "split_31_32", "split_32_33", "split_34_35", "split_35_36",
    "split_1_4", "split_4_7", "split_7_10", "split_10_13", "split_13_16", "split_16_19", "split_19_22",
    "split_22_25", "split_25_28", "split_28_31", "split_31_34",
    "split_2_5", "split_5_8", "split_8_11", "split_11_14", "split_14_17", "split_17_20", "split_20_23",
    "split_23_26", "split_26_29", "split_29_32", "split_32_35",
    "split_3_6", "split_6_9", "split_9_12", "split_12_15", "split_15_18", "split_18_21", "split_21_24",
    "split_24_27", "split_27_30", "split_30_33", "split_33_36",
    "corner_1_2_4_5", "corner_2_3_5_6", "corner_4_5_7_8", "corner_5_6_8_9", "corner_7_8_10_11",
    "corner_8_9_11_12", "corner_10_11_13_14", "corner_11_12_14_15", "corner_13_14_16_17",
    "corner_14_15_17_18", "corner_16_17_19_20", "corner_17_18_20_21", "corner_19_20_22_23",
    "corner_20_21_23_24", "corner_22_23_25_26", "corner_23_24_26_27", "corner_25_26_28_29",
    "corner_26_27_29_30", "corner_28_29_31_32", "corner_29_30_32_33", "corner_31_32_34_35",
    "corner_32_33_35_36",
    "street_1", "street_2", "street_3", "street_4", "street_5", "street_6", "street_7", "street_8",
    "street_9", "street_10", "street_11", "street_12",
    "line_1", "line_2", "line_3", "line_4", "line_5", "line_6", "line_7", "line_8", "line_9", "line_10",
    "line_11",
    "column_1", "column_2", "column_3",
    "twelve_1", "twelve_2", "twelve_3",
    "first_1to18", "first_19to36", "odd", "even", "red", "black",
};

inline const std::vector<int> red_numbers = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                             19, 21, 23, 25, 27, 30, 32, 34, 36};
inline const std::vector<int> black_numbers = {2,  4,  6,  8,  10, 11, 13, 15, 17,
                                               20, 22, 24, 26, 28, 29, 31, 33, 35};

inline std::vector<int> numbers_from(int first, int last, int step = 1) {
  std::vector<int> out;
  for (int n = first; n <= last; n += step) out.push_back(n);
  return out;
}

// The same return for each of the outcomes.
inline std::map<int, double> each(const std::vector<int>& outcomes, double amount) {
  std::map<int, double> out;
  for (int n : outcomes) out[n] = amount;
  return out;
}

// The returns of the four-stake example: 5 on pt2, split_1_2, street_1 and twelve_1.
inline std::map<int, double> four_stakes_returns() {
  auto out = each(numbers_from(4, 12), 15);
  out[1] = 165;
  out[2] = 345;
  out[3] = 75;
  return out;
}

// The numbers written in a position's name after its prefix ("split_2_37" ->
// 2, 37; "pt12" -> 12), independent of how the board builds its covers.
inline std::vector<int> numbers_in_name(std::string_view name) {
  std::vector<int> out;
  int n = -1;
  for (char c : name) {
    if (c >= '0' && c <= '9') n = (n < 0 ? 0 : n * 10) + (c - '0');
    else if (n >= 0) out.push_back(n), n = -1;
  }
  if (n >= 0) out.push_back(n);
  return out;
}

// A stake list of a board, staked by position name.
template <class Board>
struct staked_board {
  std::array<net::money, Board::size> stakes{};

  staked_board() = default;
  staked_board(std::initializer_list<std::pair<std::string_view, double>> stakes_by_name) {
    for (auto [name, amount] : stakes_by_name) stake(name, amount);
  }
  void stake(std::string_view name, double amount) {
    auto index = Board::index_of(name);
    if (!index) {
      ADD_FAILURE() << "no position " << name;
      return;
    }
    stakes[*index] += net::money::from_double(amount);
  }
  static staked_board full(double amount) {
    staked_board b;
    b.stakes.fill(net::money::from_double(amount));
    return b;
  }
};

template <class List>
std::vector<int> as_vector(const List& list) {
  return std::vector<int>(list.begin(), list.end());
}

}  // namespace orv::games::testing
