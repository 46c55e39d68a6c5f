#pragma once
// The artwork of screen 18 (andar bahar): the card table with its two piles,
// the dealer, the slot wheel, the clock, the history strip, the 24 positions,
// the eight chips and the buttons, and the packaged clips the game adds at
// run time (a card, a chip image).

#include <string>

#include "platform/scene/clip.h"

namespace orv::games::andar_bahar_art {

// The golds of the table's trim, which its cards share.
inline constexpr Color kGold = 0xe2c275;
inline constexpr Color kGoldDeep = 0x9c7a2c;

// The chip buttons rest stretched across by this much: the pulse swings about it.
inline constexpr double kChipRestScaleX = 1.3;

// Builds every named object of screen 18 under `root`.
void build_screen(DisplayObject& root);
// A card clip: frames 1 to 52 the faces, 53 the back. At a scale of 1.4 across
// and 0.95 down it shows an undistorted card of 100 x 142.
Clip* add_card(DisplayObject& parent, const std::string& name);
// The image of one chip of `value` (`andar_bahar_child_coin_<value>`), centred on (0, 0).
DisplayObject* add_chip(DisplayObject& parent, double value);

}  // namespace orv::games::andar_bahar_art
