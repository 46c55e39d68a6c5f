/*
 * Turns two constant tables, one for the 37 numbers and one for the named sectors, into a light
 * list and a stake list per clip. The lists are built on the first call of lists() and shared from
 * then on. Names and indices convert both ways through clip_name(), so a spelling is kept in one
 * place.
 */
#include "games/live_roulette/racetrack.h"

#include <stdexcept>
#include <vector>

namespace orv::games::racetrack {

namespace {

// The five numbers each of nb0 to nb36 stakes: its own, then its four wheel
// neighbours in the order the table has always placed them.
constexpr int kNumberBets[37][5] = {
    {0, 3, 15, 26, 32},   {1, 33, 16, 14, 20},  {2, 25, 17, 4, 21},   {3, 0, 26, 35, 12},
    {4, 21, 2, 15, 19},   {5, 16, 24, 10, 23},  {6, 27, 13, 17, 34},  {7, 29, 18, 12, 28},
    {8, 10, 23, 11, 30},  {9, 31, 14, 18, 22},  {10, 23, 8, 24, 5},   {11, 30, 8, 13, 36},
    {12, 28, 7, 3, 35},   {13, 36, 11, 6, 27},  {14, 20, 1, 9, 31},   {15, 19, 4, 0, 32},
    {16, 24, 5, 1, 33},   {17, 34, 6, 2, 25},   {18, 22, 9, 7, 29},   {19, 4, 21, 32, 15},
    {20, 1, 33, 14, 31},  {21, 2, 25, 19, 4},   {22, 9, 31, 29, 18},  {23, 30, 8, 5, 10},
    {24, 5, 10, 33, 16},  {25, 17, 34, 21, 2},  {26, 0, 32, 3, 35},   {27, 13, 36, 6, 34},
    {28, 7, 29, 12, 35},  {29, 18, 22, 7, 28},  {30, 8, 23, 11, 36},  {31, 14, 20, 9, 22},
    {32, 15, 19, 0, 26},  {33, 16, 24, 1, 20},  {34, 6, 27, 17, 25},  {35, 12, 28, 3, 26},
    {36, 11, 30, 13, 27},
};

struct named_bet {
  std::size_t index;
  std::vector<std::string_view> bet_points;
  std::vector<int> lit;  // numbers whose clips light
};

// Tier fills both lists to the brim, with 12 lit clips and 6 bet points against small_list<12> and
// small_list<6>. A longer entry needs larger lists.
const named_bet kNamedBets[] = {
    {kTier,
     {"split_5_8", "split_10_11", "split_13_16", "split_23_24", "split_27_30", "split_33_36"},
     {33, 16, 24, 5, 10, 23, 8, 30, 11, 36, 13, 27}},
    {kOrphelins, {"pt1", "split_6_9", "split_14_17", "split_17_20", "split_31_34"}, {1, 20, 14, 31, 9, 6, 34, 17}},
    {kVoisins,
     {"split_4_7", "split_18_21", "split_19_22", "split_25_28", "pt29", "pt2"},
     {22, 18, 29, 7, 28, 25, 2, 21, 4, 19}},
    {kZeroSpiel, {"split_0_3", "split_12_15", "pt26", "split_32_35"}, {12, 35, 3, 26, 0, 32, 15}},
};

// Board index of a straight bet: 0 is at 2 and 17 at 19, the same offset the engine uses for its
// winning tip.
constexpr std::size_t straight(int n) { return static_cast<std::size_t>(n) + 2; }

std::array<clip_lists, kClips> build() {
  std::array<clip_lists, kClips> out{};
  for (std::size_t i = 0; i < 37; ++i)
    for (int n : kNumberBets[i]) {
      // A number doubles as the index of its own clip, so it goes in unchanged, while the bet
      // point needs the board offset. nb0 gets neighbours 0, 3, 15, 26, 32 and bet points 2, 5,
      // 17, 28, 34. Order matters, as a click stakes in this order.
      out[i].Neighbours.push(n);
      out[i].BetPoints.push(static_cast<int>(straight(n)));
    }
  for (const auto& bet : kNamedBets) {
    for (auto name : bet.bet_points) {
      auto p = european_board::index_of(name);
      // A misspelt name stops the build with an exception instead of leaving a sector one stake
      // short.
      if (!p) throw std::logic_error("racetrack bet point off the board");
      out[bet.index].BetPoints.push(static_cast<int>(*p));
    }
    for (int n : bet.lit) out[bet.index].Neighbours.push(n);
  }
  return out;
}

}  // namespace

std::string clip_name(std::size_t index) {
  switch (index) {
    case kTier: return "nb_tier";
    case kOrphelins: return "nb_orphelins";
    case kVoisins: return "nb_voisins";
    case kZeroSpiel: return "nb_zerospiel";
    default: return "nb" + std::to_string(index);
  }
}

std::optional<std::size_t> index_of(std::string_view name) {
  // Comparing against the generated names keeps out near misses: "nb37" finds nothing, because
  // index 37 is called "nb_tier".
  for (std::size_t i = 0; i < kClips; ++i)
    if (clip_name(i) == name) return i;
  return std::nullopt;
}

const std::array<clip_lists, kClips>& lists() {
  // Initialised once, at the first call, and alive until the program ends, so callers may keep the
  // reference.
  static const std::array<clip_lists, kClips> table = build();
  return table;
}

}  // namespace orv::games::racetrack
