#pragma once
// The artwork of screen 19, the ten-number wheel: the wheel with its bonus
// ring, the time bar, the board of ten numbers with its buttons and chips, the
// history strip, the pop-ups, the info window and the two failure panels,
// each a named object of the screen.

#include <array>
#include <memory>

#include "platform/scene/clip.h"

namespace orv::games::ten_number_wheel_art {

// Lays out every named object of the screen under `root`.
void build_screen(DisplayObject& root);

// A new chip of one denomination for a stack (500, 100, 50, 10, 5 or 2), drawn
// about its centre; a stack shows it at a scale of 0.28.
std::unique_ptr<DisplayObject> make_coin(double value);

// A new row of the info window's history list, with its four text fields.
std::unique_ptr<Clip> make_historylist();

// The colours the screen's pieces share: the gold trim, the night of the
// backdrop, and the badges of the bonus multipliers 1 to 5.
inline constexpr Color kGold = 0xf2c94c;
inline constexpr Color kNightDeep = 0x07051a;
inline constexpr std::array<Color, 6> kBonusColour = {0, 0x5d6d7e, 0x2e86de, 0x28b463, 0xf39c12, 0xe74c3c};

// Where the wheel's centre stands on the stage.
inline constexpr double kWheelX = 345, kWheelY = 410;

}  // namespace orv::games::ten_number_wheel_art
