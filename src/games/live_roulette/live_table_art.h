#pragma once
// Artwork shared by the live roulette screens: the chips of the stacks, the
// chip buttons, the wheel with its ball and pocket marks, the clock with its
// ring, the history strip, the stake tip, the board marker and the panels.
//
// What the tables expect of each piece (names, children, frames) is fixed
// here; the screens place the pieces.

#include <string>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::games::live_art {

// The radius of the wheel's pocket marks (the ball's run ends at 100.4).
inline constexpr double kMarkRadius = 78;

// A new chip graphic of that value ("Coin2" .. "Coin3000") on top of `parent`
// at its origin, drawn as the chip `k` places up a stack (0 at the bottom):
// each chip's face stands a little higher than the one below, so a pile reads
// as a pile while the chips themselves stand one unit apart.
DisplayObject* make_chip(DisplayObject& parent, double value, std::size_t k = 0);

// The eight chip buttons `<prefix>coin01`, `coin11` .. `coin17` in a row from
// (x, y), dx apart, and the chip marker `arrw` under the first.
void chip_buttons(DisplayObject& root, const std::string& prefix, double x, double y, double dx);

// The wheel: `container` at (x, y) holding the clip `wheel`, which holds the
// 37 pocket marks "mark0" .. "mark36" and the ball `ball`.
DisplayObject* wheel(DisplayObject& parent, double x, double y, double scale);

// The clock clip `clip_name` at (x, y): a face of the ring's radius; the
// table draws its ring as a layer inside it.
Clip* clock(DisplayObject& root, const std::string& clip_name, double x, double y, double radius);

// The ten history texts `<prefix>0` .. `<prefix>9` as a strip of cells.
void history_strip(DisplayObject& root, const std::string& prefix, double x, double y, double dx);

// The stake tip `name` with its text `txt`, hidden.
void value_tip(DisplayObject& root, const std::string& name);
// The board marker `name` over a number cell, hidden.
void board_marker(DisplayObject& root, const std::string& name);

// A pop-up panel `name` centred on the stage, hidden: a title, a line and,
// when `press_text` is not empty, a button look (the whole panel takes the press).
DisplayObject* panel(DisplayObject& root, const std::string& name, const std::string& heading,
                     const std::string& line, const std::string& press_text);

// A button clip `name` with a label, top-left at (x, y).
Clip* button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y, double w,
             double h, Color fill);

}  // namespace orv::games::live_art
