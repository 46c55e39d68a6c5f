#pragma once
// The racetrack of the blue table: 41 clips beside the board that stake
// several board positions with one click. nb0 to nb36 stake a number and its
// two neighbours on each side of the single-zero wheel; the four named bets
// (tier, orphelins, voisins, zero spiel) stake the splits and straights that
// cover their sector of the wheel.
//
// A racetrack clip holds no stake of its own: a click sends the chosen chip
// through the board's place-chip rule once for each of its bet points, in
// order, and hovering it lights the clips of its sector. This file holds
// only those two lists per clip; the table does the rest.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "games/fun_roulette/board_layout.h"
#include "games/fun_roulette/european_board.h"

namespace orv::games::racetrack {

inline constexpr std::size_t kClips = 41;
// Racetrack indices of the named bets; nbN stands at index N.
inline constexpr std::size_t kTier = 37;
inline constexpr std::size_t kOrphelins = 38;
inline constexpr std::size_t kVoisins = 39;
inline constexpr std::size_t kZeroSpiel = 40;

// The pockets of the single-zero wheel clockwise from zero, read as a circle.
inline constexpr std::array<int, 37> kWheelOrder = {0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13,
                                                    36, 11, 30, 8,  23, 10, 5,  24, 16, 33, 1,  20, 14,
                                                    31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};

// The clips lit when the pointer is over a clip, and the board positions a
// click on it stakes, in order.
struct clip_lists {
  small_list<12> Neighbours;  // racetrack indices
  small_list<6> BetPoints;    // board indices (european_board order)
};

// The clip's name: "nb17", "nb_tier".
std::string clip_name(std::size_t index);
// The racetrack index of a clip's name, or nothing.
std::optional<std::size_t> index_of(std::string_view name);

// Neighbour_Array_40 and Neighbour_BetPoints_40, by racetrack index.
const std::array<clip_lists, kClips>& lists();

}  // namespace orv::games::racetrack
