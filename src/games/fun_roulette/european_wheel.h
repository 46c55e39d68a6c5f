#pragma once
// The single-zero wheel as the European fun roulette spins it.
//
// A spin starts the ball at an angle chosen by the number it is to land on and
// moves it by a fixed amount, so where the ball last shows before it drops into
// its pocket is known for every number in advance. The wheel's artwork puts
// each pocket mark there; both the artwork and the spin read this file.

#include <array>
#include <cmath>
#include <numbers>

namespace orv::games::european_wheel {

inline constexpr int kPockets = 37;

// The ball's angle in radians at the start of a spin that lands on each number.
inline constexpr std::array<double, kPockets> NewRoul_bankstatus_array = {
    39,    112.05, 40,   0.95,  2,  36,    3,    38,    4.05, 12.19, 16.95, 10,    76,
    22.2,  81,     77.05, 74,   8.95, 0,   77.2, 18,    21,   94,    67.05, 11,   103,
    20,    110,    57,   19,    29,   12,  39.2, 111.9, 28,   95.05, 22.37};

// The pockets clockwise from zero.
inline constexpr std::array<int, kPockets> pocket_order = {
    0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8,  23, 10,
    5,  24, 16, 33, 1,  20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};

// The spin: the step counter starts at 350 and goes down by 3 per frame; the
// ball runs at this radius (wheel units).
inline constexpr double kSpinSteps = 350;
inline constexpr double kStepDown = 3;
inline constexpr double NewRoul_ball_radius = 100;

// What one frame of the spin moves, by the step counter before the frame.
struct spin_step {
  bool ball_shown;
  double wheel_degrees;  // taken off the wheel's angle
  double ball_radians;   // added to the ball's angle
};
constexpr spin_step step_at(double counter) {
  if (counter < 190) return {true, 6, 0.2};
  if (counter < 300) return {true, 9, 0.4};
  return {false, 10, 0.5};
}

// The ball's angle (radians) at the last frame it is drawn moving.
constexpr double last_drawn_angle(int number) {
  double angle = NewRoul_bankstatus_array[static_cast<std::size_t>(number)];
  double counter = kSpinSteps;
  // Every frame draws the angle it starts with; the last one is not drawn.
  while (counter - kStepDown > 0) {
    angle += step_at(counter).ball_radians;
    counter -= kStepDown;
  }
  return angle;
}

// Where the pocket mark of a number stands, in degrees from the wheel's x axis
// (clockwise, as the ball's angle grows), within [0, 360).
inline double mark_degrees(int number) {
  double deg = std::fmod(last_drawn_angle(number), 2 * std::numbers::pi) * 180 / std::numbers::pi;
  return deg < 0 ? deg + 360 : deg;
}

// The ring of pockets is drawn in equal slices; this turn puts every mark
// within its own slice (the marks stray at most a few degrees from equal).
inline constexpr double kPocketSlice = 360.0 / kPockets;
inline constexpr double kZeroSliceCentre = 321.1;

}  // namespace orv::games::european_wheel
