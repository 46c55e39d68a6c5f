#pragma once
// The artwork of the European fun roulette's screen: a single-zero table on
// green felt with gold trim, the wheel, the chips, the buttons, the texts and
// the history strip, all as named objects of the screen.
//
// What the game expects of them (names, frames, children) is fixed here; how
// they look is this file's business alone.

#include <string>

#include "net/money.h"
#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::games::european_art {

// Frames of the action buttons BET OK, TAKE and rebet: frame 1 at rest, the
// other frames the lit look that plays round.
inline constexpr int kButtonFrames = 24;
// Frames of the countdown clip: one per second left.
inline constexpr int kTimerFrames = 60;
// Frames of the wheel-centre clip: one turn of the turret.
inline constexpr int kCentreFrames = 12;
// The pocket marks stand at this radius of the wheel (the ball runs at 100).
inline constexpr double kMarkRadius = 72;

// The 156 positions of the single-zero layout on its felt, as named clips of
// `root` (frame 1 unlit, frame 2 lit), numbers in twelve columns of three from
// x 548 to 1304 and y 136 to 500; the live roulette tables stand on it too.
void build_board(orv::DisplayObject& root);
// A casino chip of radius r in the face colour, centred on (0, 0).
void draw_chip(orv::Graphics& g, double r, orv::Color face);
// A filled ring slice between two radii and two angles, and a filled ring.
void ring_slice(orv::Graphics& g, double inner, double outer, double from_deg, double to_deg, orv::Color fill);
void ring(orv::Graphics& g, double inner, double outer, orv::Color fill);

// The room behind a roulette screen: felt from `top` to `bottom` under a
// fine weave, and a top bar of `bar`; click-through.
orv::DisplayObject* room(orv::DisplayObject& root, orv::Color top, orv::Color bottom, orv::Color bar);
// A small box with a caption over a value text (which it returns).
orv::TextField* stat_box(orv::DisplayObject& root, const std::string& name, const std::string& caption, double x,
                         double y, double w);

// Builds every named object of the screen under `root`.
void build_screen(orv::DisplayObject& root);

// The chip that shows a position's stake: a clip `coinsss` with the text field
// `txt`, standing at the position's origin.
orv::Clip* add_stake_chip(orv::DisplayObject& position);
// Paints a stake chip in the colour of the largest chip the stake holds.
void paint_stake_chip(orv::Clip& chip, net::money stake);

}  // namespace orv::games::european_art
