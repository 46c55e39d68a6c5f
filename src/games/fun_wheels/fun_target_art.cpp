/*
 * Draws the whole fun target screen once, as a tree of named clips and text fields under the root
 * it is given. It keeps no game state: fun_target finds the objects by name and drives them by
 * frame number, rotation, visibility and text, so names and frame meanings here are a contract
 * with that class. Clips whose look depends on the frame carry a callback that redraws them when
 * the frame changes. Parts built later lie over earlier ones, so the room comes first and the
 * builders' order matters. Wheel, joker ring and pointer share one centre and one angle scheme,
 * which must agree with the resting angles in fun_target.
 */
#include "games/fun_wheels/fun_target_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/art.h"
#include "games/art_kit.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv::games::fun_target_art {

namespace {

using app::art::mix;
using app::art::polar;
using app::art::text;
using art_kit::drawing;

// --- palette ---------------------------------------------------------------
constexpr Color kNight = 0x0b0820;
constexpr Color kDusk = 0x24164f;
constexpr Color kGold = 0xf2c94c;
constexpr Color kGoldDeep = 0xa97c14;
constexpr Color kCream = 0xfff3c4;
constexpr Color kCyan = 0x4dd0e1;
constexpr Color kWhite = 0xffffff;
// One colour per number, shared by its wheel segment and its spot.
constexpr std::array<Color, 10> kNumberColours = {0xe53935, 0x1e88e5, 0x43a047, 0xfbc02d, 0x8e24aa,
                                                  0xfb8c00, 0x00acc1, 0xd81b60, 0x3949ab, 0x7cb342};

// --- wheel geometry (stage units) --------------------------------------------
constexpr double kWheelX = 300, kWheelY = 430;
// The radii nest from the outside in and must keep that order: bezel 252, rim 238, face 232,
// numbers at 180, face's inner edge 122, then the joker ring from 114 to 78 around a hub of 72.
constexpr double kBezel = 252, kRim = 238, kFace = 232, kFaceInner = 122, kNumberRadius = 180;
constexpr double kJokerOuter = 114, kJokerInner = 78, kHub = 72;
// The wheel rests on number n at 39 - 36n degrees, with n under the pointer at
// the top (-90 degrees): so n is drawn at -129 + 36n degrees of the wheel.
constexpr double kFirstNumberAt = -129, kSlice = 36;

// Lays only the outline of a ring segment. The line style and fill in force at the call decide how
// it looks, so a caller that wants it filled begins the fill before and ends it after.
void slice(Graphics& g, double inner, double outer, double from_deg, double to_deg) {
  app::art::ring_slice_path(g, inner, outer, from_deg, to_deg, 10);
}

// A pulse from 0 to 1 and back over frames 2 .. total.
double pulse(int frame, int total) { return std::sin(std::numbers::pi * (frame - 1) / (total - 1)); }

// --- the room ----------------------------------------------------------------

void build_room(DisplayObject& root) {
  auto* room = drawing(root, "room");
  auto& g = room->graphics();
  // Each gradient stop is a colour, its opacity and its place along the line, from 0 to 1. The
  // light drawn next is eight faint discs with radii from 300 to 482: all eight overlap in the
  // middle, giving about a quarter opacity, and it thins outwards step by step.
  g.begin_linear_gradient({0, 0}, {0, Stage::kHeight}, {{kDusk, 1, 0}, {kNight, 1, 1}})
      .rect(0, 0, Stage::kWidth, Stage::kHeight)
      .end_fill();
  // A soft light behind the wheel.
  for (int i = 0; i < 8; ++i)
    g.begin_fill(0x6a4bc4, 0.035).circle(kWheelX, kWheelY, 300 + i * 26).end_fill();
  // Faint stars.
  for (int i = 0; i < 70; ++i) {
    // Fixed strides wrapped by the stage size scatter the stars without a random source, so the
    // sky is the same at each build. Star 1 lands at 197.3, 183.9; the offset of 100 keeps them
    // all below the top bar, which ends at 96.
    const double x = std::fmod(i * 197.3, Stage::kWidth), y = 100 + std::fmod(i * 83.9, Stage::kHeight - 110);
    g.begin_fill(kWhite, 0.05 + 0.05 * (i % 3)).circle(x, y, 1 + (i % 2)).end_fill();
  }
  // The top bar.
  g.begin_linear_gradient({0, 0}, {0, 96}, {{0x05030f, 0.95, 0}, {0x05030f, 0.55, 1}})
      .rect(0, 0, Stage::kWidth, 96)
      .end_fill()
      .line_style(2, kGoldDeep)
      .move_to(0, 96)
      .line_to(Stage::kWidth, 96);
  // The betting panel on the right.
  g.line_style(2, kGoldDeep, 0.8)
      .begin_fill(0x000000, 0.32)
      .round_rect(594, 114, 752, 600, 22)
      .end_fill();
}

// --- the wheel -----------------------------------------------------------------

void build_wheel(DisplayObject& root) {
  // The bezel with its lights does not turn.
  auto* bezel = drawing(root, "fortune_bezel");
  bezel->set_position(kWheelX, kWheelY);
  auto& b = bezel->graphics();
  b.begin_fill(0x000000, 0.5).circle(6, 10, kBezel + 4).end_fill();
  b.begin_linear_gradient({0, -kBezel}, {0, kBezel}, {{0xffe9a3, 1, 0}, {kGold, 1, 0.35}, {kGoldDeep, 1, 1}})
      .circle(0, 0, kBezel)
      .end_fill();
  b.begin_fill(0x1a0f33).circle(0, 0, kRim).end_fill();
  // Thirty lights, 12 degrees apart, sit midway between bezel and rim at radius 245. The count has
  // to stay even, or two lights of the same colour would meet where the circle closes.
  for (int i = 0; i < 30; ++i) {
    const Point p = polar((kBezel + kRim) / 2, i * 12);
    b.begin_fill(i % 2 ? kCream : 0xffb300, 0.95).circle(p.x, p.y, 3.6).end_fill();
  }

  // The face that turns: ten segments with their numbers.
  auto* wheel = root.add<Clip>("fortune_wheel", 1);
  // The face is drawn around its own origin and only then placed, because the spin calls
  // set_rotation on this clip. Drawn at stage coordinates instead, it would swing around a far
  // corner.
  wheel->set_position(kWheelX, kWheelY);
  wheel->set_mouse_enabled(false);
  auto& g = wheel->graphics();
  for (int n = 0; n < 10; ++n) {
    // Number 4 has its centre at -129 + 144 = 15 degrees. Its resting angle in
    // fortune_lastpositionArray is -105, and 15 - 105 = -90, the pointer. Changing the first
    // angle, the slice or the order of numbers means changing both angle tables in fun_target too.
    const double centre = kFirstNumberAt + kSlice * n;
    const Color c = kNumberColours[static_cast<std::size_t>(n)];
    // The gradient follows the segment's middle line from the inner to the outer edge, so each
    // segment is darkest near the hub whatever its angle.
    g.no_line().begin_linear_gradient(polar(kFaceInner, centre), polar(kFace, centre),
                                      {{mix(c, 0x000000, 0.35), 1, 0}, {c, 1, 0.55}, {mix(c, kWhite, 0.25), 1, 1}});
    slice(g, kFaceInner, kFace, centre - kSlice / 2, centre + kSlice / 2);
    g.end_fill();
  }
  g.line_style(3, kGold);
  for (int n = 0; n < 10; ++n) {
    // Half a slice back from a number's centre is the border with its neighbour: -147 for number
    // 0. The far side of number 9 is at 213 degrees, the same line, so ten frets close the circle.
    const double edge = kFirstNumberAt + kSlice * (n - 0.5);
    const Point p = polar(kFaceInner, edge), q = polar(kFace, edge);
    g.move_to(p.x, p.y).line_to(q.x, q.y);
  }
  g.line_style(4, kGold).circle(0, 0, kFace).line_style(3, kGold).circle(0, 0, kFaceInner);
  // Studs on the frets.
  for (int n = 0; n < 10; ++n) {
    const Point p = polar(kFace - 8, kFirstNumberAt + kSlice * (n - 0.5));
    g.no_line().begin_fill(kCream).circle(p.x, p.y, 4).end_fill();
  }
  for (int n = 0; n < 10; ++n) {
    const double at = kFirstNumberAt + kSlice * n;
    // The digits hang on the wheel, not on the root, so they turn with it.
    auto* holder = drawing(*wheel);
    const Point p = polar(kNumberRadius, at);
    holder->set_position(p.x, p.y);
    // The extra 90 degrees points the top of each digit outwards. Number 0 sits at -129 and is
    // turned by -39; with the wheel resting at 39 the two cancel and it reads upright under the
    // pointer.
    holder->set_rotation(at + 90);
    text(*holder, "", std::to_string(n), -38, -29, 80, 60, 52, 0x000000)->set_alpha(0.35);
    text(*holder, "", std::to_string(n), -40, -32, 80, 60, 52, kWhite);
    // 6 and 9 read alike upside down: a bar under each tells them apart.
    if (n == 6 || n == 9) holder->graphics().line_style(3.5, kWhite).move_to(-11, 25).line_to(11, 25);
  }

  // The joker ring at the heart of the wheel: frame n lights joker n.
  auto* ring = root.add<Clip>("inner_circle", kJokerFrames);
  // The ring belongs to the root rather than the wheel, so it stays upright during a spin and only
  // its frames run.
  ring->set_position(kWheelX, kWheelY);
  ring->set_mouse_enabled(false);
  auto& r = ring->graphics();
  r.begin_fill(0x000000, 0.35).circle(3, 5, kFaceInner - 2).end_fill();
  r.begin_linear_gradient({0, -kJokerOuter}, {0, kJokerOuter}, {{0x3a2470, 1, 0}, {0x140a2e, 1, 1}})
      .circle(0, 0, kFaceInner - 3)
      .end_fill();
  r.line_style(1.5, kGoldDeep);
  for (int k = 0; k < kJokerFrames; ++k) {
    // Here k counts from 0: the first slice runs from -108 to -72 degrees, which centres joker 1
    // at the top. Ten slices of 36 degrees fill the circle, so the frame count and kSlice depend
    // on each other.
    const double from = -90 - kSlice / 2 + kSlice * k;
    slice(r, kJokerInner, kJokerOuter, from, from + kSlice);
  }
  for (int k = 1; k <= kJokerFrames; ++k) {
    auto* holder = drawing(*ring);
    const double at = -90 + kSlice * (k - 1);
    const Point p = polar((kJokerInner + kJokerOuter) / 2, at);
    holder->set_position(p.x, p.y);
    holder->set_rotation(at + 90);
    // The 3 stands for fun_target::kDoublingJoker, here and in the payout note below. If the
    // doubling joker or its factor changes there, both places and the line under the title have to
    // follow.
    text(*holder, "", std::to_string(k), -14, -10, 28, 20, 15, k == 3 ? kGold : 0xcfc4f2);
  }
  auto* lit = drawing(*ring, "lit");
  auto* hub = drawing(*ring, "hub");
  hub->graphics()
      .line_style(3, kGold)
      .begin_linear_gradient({-40, -60}, {40, 60}, {{0x5b3bb0, 1, 0}, {0x22124d, 1, 1}})
      .circle(0, 0, kHub)
      .end_fill();
  text(*ring, "", "JOKER", -60, -44, 120, 22, 17, kGold);
  auto* number = text(*ring, "joker_txt", "8", -60, -20, 120, 56, 48, kWhite);
  auto* note = text(*ring, "joker_note", "", -60, 34, 120, 20, 14, kCream);
  // The callback holds plain pointers to children of the ring, so these must stay in place as long
  // as the ring can change frame.
  ring->set_frame_look([lit, number, note](Clip& c) {
    const int k = c.current_frame();
    // Frames count from 1, hence k - 1: joker 3 lights the slice from -36 to 0 degrees, around its
    // figure at -18.
    const double from = -90 - kSlice / 2 + kSlice * (k - 1);
    auto& l = lit->graphics();
    // Without the clear, slices lit on earlier frames would stay and the ring would fill up as it
    // runs.
    l.clear().line_style(2.5, kCream).begin_fill(kGold, 0.85);
    slice(l, kJokerInner, kJokerOuter, from, from + kSlice);
    l.end_fill();
    number->set_text(std::to_string(k));
    note->set_text(k == 3 ? "PAYS x20" : "PAYS x10");
  });
  // Joker 8 is also the value fun_target starts with, so ring and state agree before a start
  // answer names another.
  ring->goto_and_stop(8);

  // The pointer above the wheel: a diamond that sparkles after a landing.
  auto* diamond = root.add<Clip>("diamond", kDiamondFrames);
  // The origin lies at y 184 and the tip 30 units lower, at 214. That is 216 from the wheel's
  // centre, so the tip reaches over the outer edge of the face, which has radius 232.
  diamond->set_position(kWheelX, kWheelY - kBezel + 6);
  diamond->set_mouse_enabled(false);
  auto& d = diamond->graphics();
  d.begin_fill(0x000000, 0.45).move_to(-24, -22).line_to(26, -22).line_to(3, 34).end_fill();
  d.line_style(2, kCream)
      .begin_linear_gradient({-22, -26}, {22, 26}, {{0xe3f9ff, 1, 0}, {kCyan, 1, 0.5}, {0x0277bd, 1, 1}})
      .move_to(-24, -26)
      .line_to(24, -26)
      .line_to(0, 30)
      .line_to(-24, -26)
      .end_fill();
  d.line_style(1.2, kWhite, 0.8).move_to(-24, -26).line_to(0, -10).line_to(24, -26).move_to(0, -10).line_to(0, 30);
  auto* sparkle = drawing(*diamond, "sparkle");
  diamond->set_frame_look([sparkle](Clip& c) {
    const int f = c.current_frame();
    auto& s = sparkle->graphics();
    s.clear();
    // Frame 1 is the resting look with no sparkle; the game sends the clip there when betting
    // closes and lets it play after a landing.
    if (f == 1) return;
    // The arms grow from 10 to 32 units at the middle of the run and shrink back to 10, while the
    // opacity follows the same curve.
    const double k = pulse(f, kDiamondFrames), len = 10 + 22 * k;
    s.line_style(3, kWhite, 0.4 + 0.6 * k).move_to(-len, -12).line_to(len, -12).move_to(0, -12 - len).line_to(0, -12 + len);
    s.no_line().begin_fill(kWhite, 0.25 + 0.5 * k).circle(0, -12, 5 + 6 * k).end_fill();
  });
  diamond->goto_and_stop(1);
}

// --- the spots ------------------------------------------------------------------

constexpr double kSpotSize = 124, kSpotStep = 146, kSpotX = 612, kSpotY = 132;

void build_spots(DisplayObject& root) {
  for (int n = 0; n < 10; ++n) {
    // Five spots to a row; n / 5 must stay an integer division, as it picks the row. Number 7 is
    // column 2, row 1: x = 612 + 292 = 904 and y = 132 + 142 = 274.
    const double x = kSpotX + (n % 5) * kSpotStep, y = kSpotY + (n / 5) * (kSpotSize + 18);
    const Color c = kNumberColours[static_cast<std::size_t>(n)];
    // The name has to match spot_name() in fun_target, which looks the ten spots up by it and
    // recognises a pressed spot by its clip.
    auto* spot = root.add<Clip>("fortune_bet" + std::to_string(n), kSpotFrames);
    // The origin is the middle of the spot, so everything drawn on it runs from -h to h, whereas x
    // and y remain its top left corner.
    spot->set_position(x + kSpotSize / 2, y + kSpotSize / 2);
    const double h = kSpotSize / 2;
    spot->graphics()
        .begin_fill(0x000000, 0.45)
        .round_rect(-h + 4, -h + 6, kSpotSize, kSpotSize, 18)
        .end_fill()
        .line_style(2.5, mix(c, kWhite, 0.3))
        .begin_linear_gradient({0, -h}, {0, h}, {{mix(c, kWhite, 0.15), 1, 0}, {mix(c, 0x000000, 0.45), 1, 1}})
        .round_rect(-h, -h, kSpotSize, kSpotSize, 18)
        .end_fill()
        .no_line()
        .begin_fill(kWhite, 0.12)
        .round_rect(-h + 6, -h + 5, kSpotSize - 12, kSpotSize * 0.38, 14)
        .end_fill()
        .begin_fill(0x000000, 0.45)
        .round_rect(-h + 14, h - 34, kSpotSize - 28, 26, 13)
        .end_fill();
    text(*spot, "", std::to_string(n), -h + 2, -h + 7, kSpotSize, 76, 66, 0x000000)->set_alpha(0.35);
    text(*spot, "label", std::to_string(n), -h, -h + 4, kSpotSize, 76, 66, kWhite);
    auto* look = drawing(*spot, "look");
    spot->set_frame_look([look, h](Clip& clip) {
      const int f = clip.current_frame();
      auto& g = look->graphics();
      g.clear();
      if (f == 1) return;
      // Frames 5 and 6 are the same steady frame and tint, gold for one and cyan for the other.
      // Frames other than these and 1 fall through to the winning glow.
      if (f == 5 || f == 6) {
        const Color edge = f == 5 ? kGold : kCyan;
        g.line_style(5, edge).begin_fill(edge, 0.18).round_rect(-h + 2, -h + 2, kSpotSize - 4, kSpotSize - 4, 16).end_fill();
        return;
      }
      // The winning highlight: a golden glow that breathes round the frames.
      const double k = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * f / kSpotFrames);
      // Since k goes through one full sine wave over the clip's frames, the glow joins up when the
      // clip starts over. The outer line's opacity moves between 0.35 and 0.85.
      g.line_style(9, kCream, 0.35 + 0.5 * k).round_rect(-h - 5, -h - 5, kSpotSize + 10, kSpotSize + 10, 22);
      g.line_style(4, kGold).begin_fill(kGold, 0.15 + 0.3 * k).round_rect(-h, -h, kSpotSize, kSpotSize, 18).end_fill();
    });
    spot->goto_and_stop(1);
    // The stake, over the spot's dark pill.
    auto* stake = text(root, "bet_txt" + std::to_string(n), "", x + 14, y + kSpotSize - 34, kSpotSize - 28, 26, 18,
                       kCream);
    // The stake text lies on the root, above the spot. With the mouse off it does not catch
    // presses meant for the spot below.
    stake->set_mouse_enabled(false);
  }
}

// --- chips ---------------------------------------------------------------------

constexpr std::array<art_kit::chip_style, 8> kChips = {{{1, 0xf5f5f5, 0x1a1a1a},
                                                        {5, 0xd32f2f, kWhite},
                                                        {10, 0x1976d2, kWhite},
                                                        {50, 0xf57c00, kWhite},
                                                        {100, 0x212121, kWhite},
                                                        {500, 0x7b1fa2, kWhite},
                                                        {1000, 0xe0b12e, 0x1a1a1a},
                                                        {5000, 0x00897b, kWhite}}};

// Layers go from the back to the front: shadow, dark edge, eight white marks and the face. The
// marks are 16 degrees wide and reach in to 0.76 of the radius, just short of the face at 0.7, so
// a thin band of the edge colour shows between. It ends with no line set.
void draw_chip(Graphics& g, double r, Color face) {
  g.no_line().begin_fill(0x000000, 0.45).circle(2, 3, r).end_fill();
  g.begin_fill(mix(face, 0x000000, 0.25)).circle(0, 0, r).end_fill();
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45;
    const Point p1 = polar(r, a - 8), p2 = polar(r, a + 8), p3 = polar(r * 0.76, a + 8), p4 = polar(r * 0.76, a - 8);
    g.begin_fill(kWhite, 0.9).move_to(p1.x, p1.y).line_to(p2.x, p2.y).line_to(p3.x, p3.y).line_to(p4.x, p4.y).end_fill();
  }
  g.line_style(1.5, kWhite, 0.85).begin_fill(face).circle(0, 0, r * 0.7).end_fill();
  g.line_style(1, kWhite, 0.5).circle(0, 0, r * 0.6).no_line();
}

void build_chips(DisplayObject& root) {
  constexpr double y = 476, x0 = 656, dx = 88;
  for (std::size_t i = 0; i < kChips.size(); ++i) {
    const auto& s = kChips[i];
    const double x = x0 + static_cast<double>(i) * dx;
    // The value becomes part of the name, for example fortune_coin_500. The list of chips repeats
    // fun_target::kChipValues in the same order, so the two are to be changed together.
    const std::string name = "fortune_coin_" + net::shortest_decimal(s.value);
    auto* face = art_kit::chip_button(root, name, x, y, {39, 4, kCream, kGold}, 6).face;
    draw_chip(face->graphics(), 33, s.face);
    text(*face, "label", art_kit::chip_label(s.value), -26, -12, 52, 24, 18, s.ink);
  }
}

// --- buttons, texts, clock, history --------------------------------------------------

enum class button_kind { pulsing, pressable, plain };

Clip* action_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                    double w, double h, Color fill, button_kind kind) {
  // The kind fixes how many frames the clip has, and so what the game can do with it: play a
  // pulsing button, switch a pressable one between rest and pressed, or only show and hide a plain
  // one.
  const int frames = kind == button_kind::pulsing     ? art_kit::kLitButtonFrames
                     : kind == button_kind::pressable ? kCancelFrames
                                                      : 1;
  const art_kit::button_look look = {
      .rim = kGold, .shadow = 0.45, .glow = kCream, .glow_alpha = 0.6, .glow_pad = 7, .glow_round = 6,
      .label_h = 24, .label_size = label.size() > 8 ? 16.0 : 19.0, .veil = 0.4};
  const auto parts = art_kit::lit_button(root, name, label, x, y, w, h, fill, frames, look);
  auto* b = parts.clip;
  auto *glow = parts.glow, *face = parts.face, *veil = parts.veil;
  // Both overlays start hidden. A plain button gets no frame look, so for it they stay that way.
  glow->set_visible(false);
  veil->set_visible(false);
  if (kind == button_kind::pulsing) {
    // At rest the button is dimmed, so an offered one stands out between pulses.
    art_kit::pulse(parts, 0.35, 0.65);
  } else if (kind == button_kind::pressable) {
    b->set_frame_look([veil, face](Clip& c) {
      // The last frame is the pressed look, with the veil on and the face 2 units lower; every
      // other frame is the button at rest.
      const bool pressed = c.current_frame() == kCancelFrames;
      veil->set_visible(pressed);
      face->set_y(pressed ? 2 : 0);
    });
  }
  b->goto_and_stop(1);
  return b;
}

TextField* stat_box(DisplayObject& root, const std::string& name, const std::string& caption, double x, double y,
                    double w) {
  return art_kit::stat_box(root, name, caption, x, y, w, {kGoldDeep, kGold, 0.5});
}

void build_clock(DisplayObject& root) {
  constexpr double x = 1116, y = 20, w = 150;
  auto* blink = root.add<Clip>("time_blink", kBlinkFrames);
  blink->set_mouse_enabled(false);
  auto* glow = drawing(*blink);
  glow->graphics().begin_fill(0xff3b30, 0.55).round_rect(x - 6, y - 6, w + 12, 68, 14).end_fill();
  // Frame 1 is left without the glow, so stopping there ends the blinking. The game plays the clip
  // while 15 to 11 seconds remain.
  blink->show_on(glow, 2, kBlinkFrames / 2 + 1);
  blink->goto_and_stop(1);
  // The box comes after the glow and covers its middle, leaving a red border 6 units wide at the
  // sides. The text has the same form as the one the game writes on each tick.
  stat_box(root, "fortune_time_txt", "TIME", x, y, w)->set_text("0 : 60");
}

void build_history(DisplayObject& root) {
  constexpr double x0 = 110, y = 722, dx = 44;
  text(root, "", "LAST 10", 16, y - 10, 60, 20, 13, kGold, TextAlign::left);
  // The cells' centres run from 110 to 506. Cell 0 is set apart by size and colour, and its text
  // field is hst_0, so whatever is written there gets the emphasis.
  for (int i = 0; i < 10; ++i) {
    auto* cell = drawing(root);
    cell->graphics()
        .line_style(i == 0 ? 3 : 1.5, i == 0 ? kGold : kGoldDeep)
        .begin_fill(0x000000, 0.5)
        .circle(x0 + i * dx, y, i == 0 ? 19 : 17)
        .end_fill();
    text(root, "hst_" + std::to_string(i), "", x0 + i * dx - 18, y - 11, 36, 22, i == 0 ? 18 : 15,
         i == 0 ? kCream : kWhite);
  }
}

}  // namespace

void build_screen(DisplayObject& root) {
  build_room(root);
  text(root, "", "FUN TARGET", 28, 14, 460, 42, 34, kGold, TextAlign::left);
  text(root, "", "Ten numbers  ·  Joker 3 pays double", 30, 58, 480, 22, 14, 0xd9d0ff, TextAlign::left);
  stat_box(root, "fortuneBalance_txt", "BALANCE", 560, 20, 200);
  stat_box(root, "fortune_total_bet_txt", "TOTAL BET", 776, 20, 150);
  stat_box(root, "fortune_total_won_txt", "WIN", 942, 20, 150);
  build_clock(root);
  app::art::close_button(root, "fortune_exit_btn", 1318, 48);

  build_wheel(root);
  build_history(root);
  build_spots(root);
  build_chips(root);

  // The buttons start at the same x as the spots and use the same step of 146, so each one lines
  // up with a column of the board.
  constexpr double by = 540, bw = 132, bh = 58, step = 146;
  action_button(root, "fortune_previous_btn", "REBET", 612, by, bw, bh, 0x2c6fb5, button_kind::plain);
  action_button(root, "fortune_cancel_spc", "CANCEL LAST", 612 + step, by, bw, bh, 0x6d4c41, button_kind::pressable);
  action_button(root, "fortune_cancel_bet", "CANCEL ALL", 612 + 2 * step, by, bw, bh, 0x8d3a3a, button_kind::pressable);
  action_button(root, "fortune_bet_ok_btn", "BET OK", 612 + 3 * step, by, bw, bh, 0x2e9e4f, button_kind::pulsing);
  action_button(root, "fortune_take_btn", "TAKE", 612 + 4 * step, by, bw, bh, 0xc0392b, button_kind::pulsing);

  auto* info_bg = drawing(root);
  info_bg->graphics().line_style(1.5, kGoldDeep).begin_fill(0x000000, 0.45).round_rect(612, 618, 716, 46, 12).end_fill();
  text(root, "fortune_info_txt", "", 612, 627, 716, 30, 20, kCream);
  text(root, "", "For Amusement Only. No Cash Value", 612, 676, 716, 24, 15, 0xbdb3e8, TextAlign::center, false);
}

}  // namespace orv::games::fun_target_art
