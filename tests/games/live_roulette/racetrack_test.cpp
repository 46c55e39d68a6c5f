// The blue table's racetrack: which board positions each clip stakes, in
// which order, and which clips light with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/fun_roulette/european_board.h"
#include "games/live_roulette/racetrack.h"

namespace orv::games {
namespace {

using racetrack::lists;

// Checks the racetrack's table of clips against the wheel order and the board. Each clip has two
// lists: the positions it stakes, as indices into the board, and the clips that light with it, as
// indices into the same clip table. The two helpers turn these into names, keeping the list order,
// so the tests can compare sequences as well as sets. Clips 0 to 36 stand for the numbers, and the
// named bets follow from 37.
std::vector<std::string> bet_point_names(std::size_t clip) {
  std::vector<std::string> out;
  for (auto p : lists()[clip].BetPoints) out.emplace_back(european_board::positions[p].name.view());
  return out;
}

std::vector<std::string> lit_names(std::size_t clip) {
  std::vector<std::string> out;
  for (auto c : lists()[clip].Neighbours) out.push_back(racetrack::clip_name(c));
  return out;
}

// Going from index to name and back must give the same index for each clip. Names that belong to
// no clip, such as nb37, give an empty result rather than an index.
TEST(Racetrack, ClipNamesRoundTrip) {
  for (std::size_t i = 0; i < racetrack::kClips; ++i) EXPECT_EQ(racetrack::index_of(racetrack::clip_name(i)), i);
  EXPECT_EQ(racetrack::clip_name(17), "nb17");
  EXPECT_EQ(racetrack::clip_name(37), "nb_tier");
  EXPECT_EQ(racetrack::clip_name(40), "nb_zerospiel");
  EXPECT_FALSE(racetrack::index_of("nb37"));
  EXPECT_FALSE(racetrack::index_of("pt3"));
}

TEST(Racetrack, NumberClipsStakeTheirNumberThenTwoWheelNeighboursEachSide) {
  const auto& wheel = racetrack::kWheelOrder;
  for (int n = 0; n <= 36; ++n) {
    const auto at = static_cast<int>(std::find(wheel.begin(), wheel.end(), n) - wheel.begin());
    std::set<std::string> expected;
    // Adding 37 before the remainder keeps the index from going negative at the start of the
    // wheel: at index 0, d = -2 gives 35, the last but one pocket.
    for (int d = -2; d <= 2; ++d) expected.insert("pt" + std::to_string(wheel[(at + d + 37) % 37]));
    const auto names = bet_point_names(static_cast<std::size_t>(n));
    // Stops before front() could read an empty list. With five names required, the set comparison
    // below also rules out a duplicate.
    ASSERT_EQ(names.size(), 5u) << n;
    EXPECT_EQ(names.front(), "pt" + std::to_string(n));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected) << n;
    // The clips that light are those of the same five numbers, in the same order.
    std::vector<std::string> lit = lit_names(static_cast<std::size_t>(n));
    for (auto& name : lit) name.replace(0, 2, "pt");
    EXPECT_EQ(lit, names) << n;
  }
}

TEST(Racetrack, BetPointOrderAsPlaced) {
  // A refusal part way through a click depends on the order the chips go in.
  const std::map<std::size_t, std::vector<std::string>> cases = {
      {0, {"pt0", "pt3", "pt15", "pt26", "pt32"}},
      {5, {"pt5", "pt16", "pt24", "pt10", "pt23"}},
      {19, {"pt19", "pt4", "pt21", "pt32", "pt15"}},
      {36, {"pt36", "pt11", "pt30", "pt13", "pt27"}},
      {racetrack::kTier,
       {"split_5_8", "split_10_11", "split_13_16", "split_23_24", "split_27_30", "split_33_36"}},
      {racetrack::kOrphelins, {"pt1", "split_6_9", "split_14_17", "split_17_20", "split_31_34"}},
      {racetrack::kVoisins, {"split_4_7", "split_18_21", "split_19_22", "split_25_28", "pt29", "pt2"}},
      {racetrack::kZeroSpiel, {"split_0_3", "split_12_15", "pt26", "split_32_35"}},
  };
  for (const auto& [clip, names] : cases) EXPECT_EQ(bet_point_names(clip), names) << clip;
  EXPECT_EQ(lit_names(5), (std::vector<std::string>{"nb5", "nb16", "nb24", "nb10", "nb23"}));
}

TEST(Racetrack, NamedBetsShareOutTheWheelAndCoverExactlyTheirSector) {
  std::multiset<int> all_lit;
  const std::map<std::size_t, std::size_t> sector_sizes = {
      {racetrack::kTier, 12}, {racetrack::kOrphelins, 8}, {racetrack::kVoisins, 10}, {racetrack::kZeroSpiel, 7}};
  for (const auto& [clip, size] : sector_sizes) {
    std::set<int> lit;
    for (auto c : lists()[clip].Neighbours) {
      // Indices from 37 up are the named bets themselves, so a number clip's index can be read as
      // its number.
      ASSERT_LT(c, 37) << "a named bet lights only number clips";
      lit.insert(c);
      all_lit.insert(c);
    }
    EXPECT_EQ(lit.size(), size) << clip;
    // A multiset keeps repeats, so covered.count can tell a number reached once from one reached
    // through two positions.
    std::multiset<int> covered;
    for (auto p : lists()[clip].BetPoints)
      for (auto n : european_board::positions[p].covers) covered.insert(n);
    EXPECT_EQ(std::set<int>(covered.begin(), covered.end()), lit) << clip;
    // Only the orphelins cover a number twice: 17, through two splits.
    for (int n : lit) EXPECT_EQ(covered.count(n), clip == racetrack::kOrphelins && n == 17 ? 2u : 1u) << n;
  }
  // The sectors add up to 12 + 8 + 10 + 7 = 37. Together with 37 distinct values, this proves that
  // no number is missing or shared between two bets.
  EXPECT_EQ(all_lit.size(), 37u);
  EXPECT_EQ(std::set<int>(all_lit.begin(), all_lit.end()).size(), 37u);
}

}  // namespace
}  // namespace orv::games
