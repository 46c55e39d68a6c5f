// The shared pieces of the socket tables: the chip stack of a stake, with its
// check of the stake and its cap, and the bounded reader of whole-number lists.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include <boost/json.hpp>

#include "games/live_tables/table_kit.h"
#include "net/money.h"

namespace orv::games {
namespace {

constexpr std::array<int, 4> kChips = {2, 5, 10, 50};

TEST(TableKit, ChipStackCountsOutGreedilyWithinItsCap) {
  struct Row {
    double stake;
    std::size_t most;
    std::vector<double> chips;
  } rows[] = {
      {0, table_kit::kNoCap, {}},
      {-10, table_kit::kNoCap, {}},
      {1, table_kit::kNoCap, {}},                   // below the smallest chip
      {1.5, table_kit::kNoCap, {}},
      {67, table_kit::kNoCap, {50, 10, 5, 2}},      // the rest of 0 is drawn by none
      {64.5, table_kit::kNoCap, {50, 10, 2, 2}},    // so is a fraction
      {200, table_kit::kNoCap, {50, 50, 50, 50}},
      {200, 3, {50, 50, 50}},                       // the cap stops the largest chips
      {67, 2, {50, 10}},
      {67, 0, {}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(table_kit::chip_stack(net::money::from_double(r.stake), kChips, r.most), r.chips)
        << r.stake << " cap " << r.most;
  }
}

TEST(TableKit, WholeListTakesOnlyExactListsOfWholeNumbersInRange) {
  struct Row {
    const char* json;
    std::size_t size;
    std::optional<std::vector<double>> out;
  } rows[] = {
      {"[0, 9, 3]", 3, std::vector<double>{0, 9, 3}},
      {"[0, 9]", 3, std::nullopt},        // too short
      {"[0, 9, 3, 1]", 3, std::nullopt},  // too long
      {"[0, 10, 3]", 3, std::nullopt},    // above the range
      {"[-1, 9, 3]", 3, std::nullopt},    // below it
      {"[0, 2.5, 3]", 3, std::nullopt},   // not whole
      {"{\"a\": 1}", 3, std::nullopt},
      {"7", 3, std::nullopt},
      {"[]", 0, std::vector<double>{}},   // any length when none is asked
      {"[4, 5, 6, 7, 8]", 0, std::vector<double>{4, 5, 6, 7, 8}},
  };
  for (const auto& r : rows) {
    const boost::json::value v = boost::json::parse(r.json);
    EXPECT_EQ(table_kit::whole_list(&v, r.size, 0, 9), r.out) << r.json;
  }
  EXPECT_EQ(table_kit::whole_list(nullptr, 0, 0, 9), std::nullopt);
}

}  // namespace
}  // namespace orv::games
