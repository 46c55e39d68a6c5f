#pragma once
// The artwork of triple chance's screen: the single, double and triple
// windows with their cells, the hundred tabs, the three digit wheels, the
// chips, the buttons, the texts and the history, all as named objects of the
// screen. Each window is drawn about its own origin, the reference point the
// zoom layouts move and scale.

#include <array>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::games::triple_chance_art {

// The action buttons BET OK and TAKE are the art kit's lit buttons: frame 1
// at rest, the others the lit look that plays round.

// Frames of the clock clip: frame 1 at rest, the others its blink.
inline constexpr int kBlinkFrames = 16;
// Frames of the centre clip of the wheels; it rests on the last.
inline constexpr int kCentreFrames = 46;
// Frames of a cell: 1 the ordinary look, 3 the marked winner of a spin.
inline constexpr int kCellFrames = 3;
// The wheel view's own scale before any spin, the one a spin shrinks back to.
inline constexpr double kWheelRestScale = 1.3;
// Where the wheel view stands (its centre).
inline constexpr double kWheelX = 685, kWheelY = 335;

// The chip values, smallest first.
inline constexpr std::array<int, 8> kChipValues = {5, 10, 25, 50, 100, 500, 1000, 5000};

// Builds every named object of the screen under `root`.
void build_screen(orv::DisplayObject& root);

}  // namespace orv::games::triple_chance_art
