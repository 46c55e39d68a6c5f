#pragma once
// The artwork of the European fun roulette's screen: a single-zero table on
// green felt with gold trim, the wheel, the chips, the buttons, the texts and
// the history strip, all as named objects of the screen (the layout the table
// stands on is single_zero_board_art's).

#include <string>

#include "net/money.h"
#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::games::european_art {

// The action buttons BET OK, TAKE and rebet are the art kit's lit buttons:
// frame 1 at rest, the other frames the lit look that plays round.
// Frames of the countdown clip: one per second left.
inline constexpr int kTimerFrames = 60;
// Frames of the wheel-centre clip: one turn of the turret.
inline constexpr int kCentreFrames = 12;
// The pocket marks stand at this radius of the wheel (the ball runs at 100).
inline constexpr double kMarkRadius = 72;

// Builds every named object of the screen under `root`.
void build_screen(orv::DisplayObject& root);

// The chip that shows a position's stake: a clip `coinsss` with the text field
// `txt`, standing at the position's origin.
orv::Clip* add_stake_chip(orv::DisplayObject& position);
// Paints a stake chip in the colour of the largest chip the stake holds.
void paint_stake_chip(orv::Clip& chip, net::money stake);

}  // namespace orv::games::european_art
