#pragma once
// The artwork of screen 19, the ten-number wheel: the wheel with its bonus
// ring, the time bar, the board of ten numbers with its buttons and chips, the
// history strip, the pop-ups, the info window and the two failure panels,
// each a named object of the screen.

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

// Where the wheel's centre stands on the stage.
inline constexpr double kWheelX = 345, kWheelY = 410;

}  // namespace orv::games::ten_number_wheel_art
