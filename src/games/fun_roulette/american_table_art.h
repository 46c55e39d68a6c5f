#pragma once
// The artwork of the American fun roulette's screen, drawn in code: the felt
// table with its 160 bet positions, the chips, the double-zero wheel with its
// 38 pocket marks and the ball, the buttons, texts and history strip.
//
// Everything the game's handlers touch is a named object; the geometry that
// the handlers and the tests share (where each position sits, the angle of
// each pocket) is published here.

#include <array>
#include <cstddef>
#include <memory>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::games::american_art {

// Builds screen 15 under `root`.
void build_screen(DisplayObject& root);

// The board-local point where a position's marker stands (its origin), by
// board index; and the size of the area that takes its presses.
Point position_spot(std::size_t index);
Rect position_area(std::size_t index);

// A stake marker: a chip with the stake written in its text field `txt`.
std::unique_ptr<Clip> make_coin_marker();

// The pockets of the double-zero wheel, clockwise from 0 (37 is 00).
inline constexpr std::array<int, 38> kWheelOrder = {0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34,
                                                    15, 3,  24, 36, 13, 1,  37, 27, 10, 25, 29, 12, 8,
                                                    19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2};

// The ball's start angle for each result, in radians.
inline constexpr std::array<double, 38> kBallStartAngles = {
    207.5, 223,   207.29, 203.5, 225.5, 215.4, 206,   227.3, 230.4, 201.5, 223.5, 202,    211.4,
    204,   207.1, 203.35, 206.5, 221.5, 224.7, 205.5, 208.6, 212.4, 203,   225.7, 228.8,  223.6,
    208,   204.5, 220.2,  205,   214.4, 230.8, 208.8, 225.2, 228.3, 207,   228.95, 223.1};

// How far the ball runs from its start angle to its last drawn position, in
// radians (the spin's ball steps less the last one).
inline constexpr double kBallRun = 35.7;
// The radius of the ball's run, and of the pocket marks just inside it.
inline constexpr double kBallRadius = 190;
inline constexpr double kMarkRadius = 182;

// Where the ball comes to rest for a result, in degrees in the wheel's units
// (clockwise, 0 along +x), 0 to 360.
double mark_angle_deg(int result);
// The centre of a pocket's drawn wedge, in the same units.
double pocket_angle_deg(int result);

}  // namespace orv::games::american_art
