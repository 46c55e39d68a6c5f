#pragma once
// The pieces of artwork that the games' screens are built from again and
// again, over the app's art helpers: a click-through drawing, filled ring
// slices, the felt room and the figure boxes of the roulette screens, the
// glossy face of a button, a lit button that pulses while it plays, and a chip
// button that rises when chosen. Each piece takes its colours and sizes from
// the caller, so every screen keeps its own look.
//
// A game's art header fixes what its game expects of the screen's objects
// (names, frames, children); how they look is its art files' business alone.

#include <string>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::games::art_kit {

inline constexpr Color kWhite = 0xffffff;

// The colours the single-zero roulette screens share, the European fun
// roulette's and the live tables': the gold trim and the pockets' red, black
// and green.
namespace roulette_colours {
inline constexpr Color kGold = 0xe2c275;
inline constexpr Color kGoldDeep = 0xa8862e;
inline constexpr Color kRed = 0xc0262d;
inline constexpr Color kBlack = 0x15181a;
inline constexpr Color kGreen = 0x138a3c;
}  // namespace roulette_colours

// The frames of a lit button (see lit_button): 1 at rest, the others the lit
// look that plays round.
inline constexpr int kLitButtonFrames = 24;

// A new child of `parent` for drawing only: it takes no presses.
DisplayObject* drawing(DisplayObject& parent, const std::string& name = "");

// The point at `radius` and `degrees` clockwise from the top (y down).
Point polar_from_top(double radius, double degrees);

// A filled ring slice between two radii and two angles, and a filled ring,
// about the origin.
void ring_slice(Graphics& g, double inner, double outer, double from_deg, double to_deg, Color fill);
void ring(Graphics& g, double inner, double outer, Color fill);

// A chip's label: its value, thousands as "K" ("1K", "2.5K").
std::string chip_label(double value);
// A chip of a screen's set: its value, its face and the ink of its label.
struct chip_style {
  double value;
  Color face, ink;
};

// The room behind a roulette screen: felt from `top` to `bottom` under a fine
// weave, and a top bar of `bar` over a rule of `rule`; click-through.
DisplayObject* room(DisplayObject& root, Color top, Color bottom, Color bar, Color rule);

// A figure box at (x, y), w x 56: a caption over a value text "0" (which it
// returns), on a dark box of `fill_alpha` framed in `edge`.
struct box_look {
  Color edge, caption;
  double fill_alpha;
};
TextField* stat_box(DisplayObject& root, const std::string& name, const std::string& caption, double x, double y,
                    double w, const box_look& look);
// The figure boxes of the single-zero roulette screens.
inline constexpr box_look kRouletteFigureBox = {roulette_colours::kGoldDeep, roulette_colours::kGold, 0.45};

// The glossy face of a pill button w x h at the origin in `fill`, rimmed in
// `rim`, over a drop shadow of `shadow` alpha.
void pill_face(Graphics& g, double w, double h, Color fill, Color rim, double shadow);

// A clip button `name` at (x, y) of `frames` frames, its children in order: a
// `glow` halo, a `face` (the pill), the `label`, and, when `veil` is above 0,
// a `veil` that dims the face. All show until a frame look (see pulse) or the
// caller hides them.
struct button_look {
  Color rim;
  double shadow;
  Color glow;
  double glow_alpha, glow_pad, glow_round;  // the halo reaches glow_pad past the face, h / 2 + glow_round round
  double label_h, label_size;
  double veil;
};
struct button_parts {
  Clip* clip;
  DisplayObject *glow, *face, *veil;
};
button_parts lit_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                        double w, double h, Color fill, int frames, const button_look& look);
// Frame 1 shows the button dimmed under its veil; the later frames light the
// glow, its alpha `base` + `amp` along a half sine over the frames.
void pulse(const button_parts& b, double base, double amp);

// A chip button `name` at (x, y): frame 1 at rest, frame 2 chosen, when the
// `selected` ring shows behind it and its `face` (returned) rises by `rise`.
// The caller draws the face.
struct ring_look {
  double radius, line;
  Color edge, fill;
};
struct chip_parts {
  Clip* chip;
  DisplayObject* face;
};
chip_parts chip_button(DisplayObject& root, const std::string& name, double x, double y, const ring_look& ring,
                       double rise);

}  // namespace orv::games::art_kit
