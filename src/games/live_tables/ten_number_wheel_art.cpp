/*
 * Draws the whole screen as vector shapes and text fields under one root object. build_screen
 * calls the helpers from back to front, since a piece added later covers those added earlier.
 * Moving pieces are clips whose frame look works out rotation, lift, colour or glow from the
 * current frame, so they hold no game state here. Other code drives them by looking up their
 * object names and choosing frames, so a name or frame number changed here must also change there.
 * Chips for the stacks are made on demand by make_coin, with the same drawing routine as the chip
 * row.
 */
#include "games/live_tables/ten_number_wheel_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/live_tables/ten_number_wheel_panels_art.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::ten_number_wheel_art {

namespace {

using app::art::mix;
using app::art::text;
using art_kit::drawing;
// Angles on the wheel are clockwise from the top.
using art_kit::polar_from_top;

// --- palette ---------------------------------------------------------------
constexpr Color kNight = 0x1c1150;
constexpr Color kGoldDeep = 0xa57c1b;
constexpr Color kWhite = 0xffffff;
// One colour per number, on the wheel, the board and the history boxes.
constexpr std::array<Color, 10> kNumberColour = {0xd7263d, 0x1b8fd1, 0x27ae60, 0xf39c12, 0x8e44ad,
                                                 0xe84393, 0x16a085, 0xe67e22, 0x2c3e99, 0xc0392b};

// Numbers fill the band from kHubR to kWheelR, and the lamps sit in the band from there to kRimR.
// The bonus ring has to fit inside kHubR.
constexpr double kWheelR = 236, kRimR = 258, kHubR = 112;

// Callers give angles clockwise from the top, while the path counts from the right-hand axis,
// hence the 90 taken off both ends. A slice from -18 to 18 becomes -108 to -72, centred on
// straight up.
void ring_slice(Graphics& g, double inner, double outer, double from_deg, double to_deg) {
  app::art::ring_slice_path(g, inner, outer, from_deg - 90, to_deg - 90, 10);
}

// Where number n stands on the wheel, clockwise from the top, at rotation 0:
// the wheel at its rest angle for n (144 - 36 n) brings it under the pointer.
double segment_angle(int n) { return 36.0 * n - 144; }

// --- wheel -----------------------------------------------------------------

void build_wheel(DisplayObject& root) {
  // The stand and its shadow stay still; the wheel turns on them.
  auto* stand = drawing(root, "wheel_stand");
  // Shapes are drawn about the object's own origin, so placing that origin at the wheel's centre
  // is enough. The wheel, inner ring, result and glow below share this same centre.
  stand->set_position(kWheelX, kWheelY);
  stand->graphics()
      .begin_fill(0x000000, 0.45)
      .circle(10, 14, kRimR + 14)
      .end_fill()
      .begin_linear_gradient({0, -kRimR - 12}, {0, kRimR + 12}, {{0xfff0b3, 1, 0}, {kGoldDeep, 1, 1}})
      .circle(0, 0, kRimR + 12)
      .end_fill();

  // Kept apart from the stand so that a rotation of this one object turns slices, spokes, lamps
  // and numerals together. Everything in it is drawn about (0, 0), or it would wobble as it turns.
  auto* wheel = root.add<DisplayObject>("ZBPT_wheel");
  wheel->set_position(kWheelX, kWheelY);
  wheel->set_mouse_enabled(false);
  wheel->set_mouse_children(false);
  auto& g = wheel->graphics();
  g.begin_fill(0x2a1a0a).circle(0, 0, kRimR).end_fill();
  for (int n = 0; n < 10; ++n) {
    // Number 4 gives 0, the top of the wheel, and number 9 gives 180, the bottom, so its slice
    // runs from 162 to 198.
    const double a = segment_angle(n);
    const Color c = kNumberColour[n];
    g.no_line();
    // The gradient follows the slice's own centre line, dark at the hub and light at the outer
    // edge, so it has to be set again for each number.
    g.begin_linear_gradient(polar_from_top(kHubR, a), polar_from_top(kWheelR, a),
                            {{mix(c, kNightDeep, 0.35), 1, 0}, {c, 1, 0.55}, {mix(c, kWhite, 0.2), 1, 1}});
    ring_slice(g, kHubR, kWheelR, a - 18, a + 18);
    g.end_fill();
  }
  // Gold spokes between the numbers, and the rim with its lamps.
  for (int n = 0; n < 10; ++n) {
    // A spoke lies 18 degrees past its number's centre, on the border with the next slice, so ten
    // spokes cover ten borders. They get a loop of their own after the slices because a later
    // slice would paint over half of an earlier spoke.
    const Point a = polar_from_top(kHubR, segment_angle(n) + 18), b = polar_from_top(kRimR, segment_angle(n) + 18);
    g.line_style(4, kGold).move_to(a.x, a.y).line_to(b.x, b.y);
  }
  // The fill has alpha 0, so these two circles add just their outlines and leave the slices
  // visible.
  g.line_style(5, kGold).begin_fill(0, 0).circle(0, 0, kWheelR).end_fill();
  g.line_style(3, kGoldDeep).begin_fill(0, 0).circle(0, 0, kRimR).end_fill();
  for (int i = 0; i < 20; ++i) {
    // Lamps stand 18 degrees apart at radius 247, midway across the rim. Even ones fall on the
    // middle of a number and odd ones on the end of a spoke, so the two lamp colours keep step
    // with the slices.
    const Point p = polar_from_top((kWheelR + kRimR) / 2, i * 18.0);
    g.no_line().begin_fill(i % 2 ? 0xfff6d0 : 0xffd54f).circle(p.x, p.y, 5).end_fill();
  }
  for (int n = 0; n < 10; ++n) {
    // Each numeral reads outwards from the centre.
    auto* holder = drawing(*wheel);
    // Turning the holder lets each numeral be placed as if it stood at the top: a negative y then
    // means outwards along that number's own direction.
    holder->set_rotation(segment_angle(n));
    auto* shadow = text(*holder, "", std::to_string(n), -50, -(kWheelR - 30) + 2, 100, 80, 66, 0x000000);
    shadow->set_alpha(0.45);
    text(*holder, "", std::to_string(n), -52, -(kWheelR - 30), 100, 80, 66, kWhite);
    // 6 and 9 read alike once the wheel turns them over: a bar under each,
    // toward the hub, tells them apart.
    if (n == 6 || n == 9) {
      // This gives -136, so the bar lies 136 from the centre, still clear of the hub's edge at
      // 112.
      const double y = -(kWheelR - 30) + 70;
      holder->graphics().line_style(5, 0x000000, 0.45).move_to(-14, y + 2).line_to(16, y + 2);
      holder->graphics().line_style(5, kWhite).move_to(-16, y).line_to(14, y);
    }
  }
  // Drawn on the wheel after the spokes, so the disc covers their inner ends.
  g.line_style(4, kGold).begin_linear_gradient({0, -kHubR}, {0, kHubR}, {{0x3b2a7a, 1, 0}, {0x140c35, 1, 1}})
      .circle(0, 0, kHubR)
      .end_fill();

  // The inner bonus wheel: its ring of multipliers spins while the wheel does.
  constexpr int spin_frames = 36;
  // The 36 frames go with the 10 degree step in the frame look below: 36 times 10 is one full
  // turn, so the loop has no jump. Change one and the other must follow.
  auto* inner = root.add<Clip>("zbtproTimer_inner_wheel", spin_frames);
  inner->set_position(kWheelX, kWheelY);
  inner->set_mouse_enabled(false);
  inner->set_mouse_children(false);
  auto* ring = drawing(*inner, "bonus_ring");
  // Slots run clockwise from the top. Half of them are x1, in every other place, x2 comes twice
  // and x3, x4 and x5 once.
  constexpr int bonus_of_slot[10] = {1, 2, 1, 3, 1, 5, 1, 2, 1, 4};
  for (int i = 0; i < 10; ++i) {
    const int b = bonus_of_slot[i];
    // The x1 slots take the hub's violet instead of their entry in kBonusColour, so the real
    // bonuses stand out.
    const Color c = b == 1 ? 0x3b2a7a : kBonusColour[b];
    auto& rg = ring->graphics();
    rg.line_style(2, kGold).begin_fill(c);
    // The ring stops 4 short of the hub's edge, which leaves the hub's gold outline showing round
    // it.
    ring_slice(rg, 62, kHubR - 4, i * 36.0 - 18, i * 36.0 + 18);
    rg.end_fill();
    auto* holder = drawing(*ring);
    holder->set_rotation(i * 36.0);
    text(*holder, "", "x" + std::to_string(b), -30, -kHubR + 12, 60, 30, 22, kWhite);
  }
  ring->graphics().line_style(3, kGold).begin_fill(0x140c35).circle(0, 0, 62).end_fill();
  // The negative angle turns the ring anticlockwise. Frame 1 stands at -10 and frame 36 at -360,
  // so going back to frame 1 is one more equal step. The captured ring is a child of the clip that
  // uses it.
  inner->set_frame_look([ring](Clip& k) { ring->set_rotation(-10.0 * k.current_frame()); });

  // The result at the centre: frames 1 to 5 show the bonus multiplier, 6 the
  // table's own mark; the number comes in `win_position_text`.
  auto* result = root.add<Clip>("zbtpro_timer_inner_wheel_position", 6);
  result->set_position(kWheelX, kWheelY);
  result->set_mouse_enabled(false);
  result->set_mouse_children(false);
  for (int f = 1; f <= 6; ++f) {
    auto* look = drawing(*result);
    // Frame 6 must be tested before the table is read: kBonusColour ends at index 5. From 2 to 5
    // the frame number is the multiplier itself.
    const Color c = f == 6 ? 0x2a1a66 : f == 1 ? 0x3b2a7a : kBonusColour[f];
    look->graphics()
        .line_style(4, kGold)
        .begin_linear_gradient({0, -98}, {0, 98}, {{mix(c, kWhite, 0.3), 1, 0}, {c, 1, 1}})
        .circle(0, 0, 98)
        .end_fill();
    if (f == 6) {
      text(*look, "", "TEN", -90, -46, 180, 46, 38, kGold);
      text(*look, "", "WHEEL", -90, 2, 180, 40, 30, kWhite);
    } else {
      text(*look, "", f == 1 ? "NO BONUS" : "BONUS x" + std::to_string(f), -90, 46, 180, 28, 19, kWhite);
    }
    result->show_on(look, f);
  }
  // Added after the six looks so that it draws over them, and not tied to a frame, so the number
  // stays while the badge behind it changes.
  text(*result, "win_position_text", "", -90, -58, 180, 104, 90, kWhite);

  // The pointer above the wheel, and the glow round it when the wheel stops.
  auto* pointer = drawing(root, "wheel_pointer");
  // The origin is 262 above the wheel's centre and the tip hangs 26 below it, so the tip touches
  // radius 236, the outer edge of the numbers.
  pointer->set_position(kWheelX, kWheelY - kRimR - 4);
  pointer->graphics()
      .begin_fill(0x000000, 0.4)
      .move_to(-20, -18)
      .line_to(24, -18)
      .line_to(2, 30)
      .end_fill()
      .line_style(3, 0x7a5a10)
      .begin_linear_gradient({0, -22}, {0, 26}, {{0xfff3c4, 1, 0}, {kGold, 1, 1}})
      .move_to(-22, -22)
      .line_to(22, -22)
      .line_to(0, 26)
      .line_to(-22, -22)
      .end_fill();

  // Also the divisor in the sine below, so a different length still gives one full pulse per loop.
  constexpr int glow_frames = 20;
  auto* glow = root.add<Clip>("zbt_wheel_glow", glow_frames);
  glow->set_position(kWheelX, kWheelY);
  glow->set_mouse_enabled(false);
  glow->set_mouse_children(false);
  auto* halo = drawing(*glow);
  auto& hg = halo->graphics();
  hg.line_style(10, 0xfff3a0, 0.55).begin_fill(0, 0).circle(0, 0, kRimR + 6).end_fill();
  hg.line_style(4, kWhite, 0.9).begin_fill(0xffffff, 0.22);
  // Fixed at the top and one number wide. It needs no turning, because the winning number comes to
  // rest under the pointer.
  ring_slice(hg, kHubR, kWheelR, -18, 18);
  hg.end_fill();
  glow->set_frame_look([halo](Clip& k) {
    // Half a sine wave over the loop: alpha is 0.35 on frame 1, reaches 1 on frame 11 and is back
    // to about 0.45 on frame 20, close to where it starts again.
    const double t = std::sin(std::numbers::pi * (k.current_frame() - 1) / glow_frames);
    halo->set_alpha(0.35 + 0.65 * t);
  });
  // Starts hidden; the betting code also hides it when a round opens and when betting closes.
  glow->set_visible(false);
}

// --- board -----------------------------------------------------------------

constexpr double kBoardX = 712, kBoardY = 232, kCellW = 118, kCellH = 120, kCellStep = 126, kRowStep = 130;

// The felt goes in first so that the ten cells lie on top of it. Its size comes from the steps
// between cells, so it grows with them.
void build_board(DisplayObject& root) {
  auto* felt = drawing(root, "board_felt");
  felt->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(kBoardX - 14, kBoardY - 12, 5 * kCellStep + 22, 2 * kRowStep + 24, 22)
      .end_fill()
      .line_style(3, kGold, 0.9)
      .begin_linear_gradient({0, kBoardY}, {0, kBoardY + 2 * kRowStep},
                             {{0x2b1c6b, 0.95, 0}, {0x140c38, 0.95, 1}})
      .round_rect(kBoardX - 18, kBoardY - 16, 5 * kCellStep + 22, 2 * kRowStep + 24, 22)
      .end_fill();
  for (int n = 0; n < 10; ++n) {
    // Numbers 0 to 4 fill the upper row and 5 to 9 the lower. Number 7 has column 2 and row 1, so
    // its cell starts at x 964, y 362.
    const double left = kBoardX + (n % 5) * kCellStep, top = kBoardY + (n / 5) * kRowStep;
    // The stack stands at the position's origin, in the lower half of its cell.
    auto* pos = root.add<Clip>("zbtproTimer_bet" + std::to_string(n), 1);
    // The origin lies 14 below the middle of the cell, which leaves the upper part free for the
    // numeral. For number 7 that is (1023, 436).
    const double ox = left + kCellW / 2, oy = top + kCellH / 2 + 14;
    pos->set_position(ox, oy);
    const Color c = kNumberColour[n];
    // The cell's top left corner seen from that origin: -59 and -74. Everything drawn in the cell
    // is measured from here, while chips are placed about the origin.
    const double l = -kCellW / 2, t = -kCellH / 2 - 14;
    pos->graphics()
        .line_style(2.5, mix(c, kWhite, 0.45))
        .begin_linear_gradient({0, t}, {0, t + kCellH}, {{mix(c, kWhite, 0.15), 1, 0}, {mix(c, kNightDeep, 0.45), 1, 1}})
        .round_rect(l, t, kCellW, kCellH, 16)
        .end_fill()
        .no_line()
        .begin_fill(0x000000, 0.14)
        .ellipse(-30, -10, 60, 26)
        .end_fill();
    auto* shadow = text(*pos, "", std::to_string(n), l + 2, t + 6, kCellW, 56, 48, 0x000000);
    shadow->set_alpha(0.4);
    text(*pos, "", std::to_string(n), l, t + 4, kCellW, 56, 48, kWhite);
    text(*pos, "", "x9", l + kCellW - 38, t + 6, 32, 20, 13, mix(c, kWhite, 0.7), TextAlign::right, false);
    // The betting code finds this field by its name inside the clip and writes the stake into it.
    // It starts empty, as a number without a stake shows no amount.
    auto* bet = text(*pos, "bet_txt", "", l + 4, 26, kCellW - 8, 22, 17, 0xfff3c4);
    bet->set_bold(true);
  }
}

void build_buttons(DisplayObject& root) {
  struct spec {
    const char* name;
    const char* label;
    Color fill;
  };
  const spec buttons[5] = {{"zbtproTimer_odd_btn", "ODD", 0x2e86de},
                           {"zbtproTimer_even_btn", "EVEN", 0x8e44ad},
                           {"zbtproTimer_double_btn", "DOUBLE", 0x239b56},
                           {"zbtproTimer_clear_btn", "CLEAR", 0xc0392b},
                           {"zbtproTimer_previous_btn", "PREVIOUS", 0xd68910}};
  // The buttons use the board's column step and cell width, so each stands under one column of
  // numbers.
  for (int i = 0; i < 5; ++i)
    app::art::button(root, buttons[i].name, buttons[i].label, kBoardX + i * kCellStep, 510, kCellW, 46,
                     buttons[i].fill, kWhite);
}

// Every measure is a share of r, so the small chip in the row and the large one for the stacks
// look the same. A value without a colour of its own, such as 2, stays grey. The exact comparisons
// hold because whole numbers of this size have an exact double.
void draw_coin(DisplayObject& o, double value, double r) {
  Color c = 0x7f8c8d;
  if (value == 5) c = 0xc0392b;
  else if (value == 10) c = 0x2471a3;
  else if (value == 50) c = 0x1e8449;
  else if (value == 100) c = 0x212f3d;
  else if (value == 500) c = 0x7d3c98;
  auto& g = o.graphics();
  g.begin_fill(0x000000, 0.35).circle(r * 0.05, r * 0.08, r).end_fill();
  g.line_style(r * 0.04, mix(c, kNightDeep, 0.4)).begin_fill(c).circle(0, 0, r).end_fill();
  for (int i = 0; i < 8; ++i) {
    g.no_line().begin_fill(0xf4f6f7);
    // Eight marks, each 18 degrees wide and 45 apart, between 0.72 and 0.97 of the radius, so they
    // stay inside the chip's edge.
    ring_slice(g, r * 0.72, r * 0.97, i * 45.0 - 9, i * 45.0 + 9);
    g.end_fill();
  }
  g.line_style(r * 0.05, 0xf4f6f7, 0.9)
      .begin_fill(mix(c, kWhite, 0.18))
      .circle(0, 0, r * 0.62)
      .end_fill();
  const std::string label = net::shortest_decimal(value);
  // Labels of three characters get smaller type to fit the inner disc: at r = 36, "500" is set at
  // about 15 and "50" at about 20.
  text(o, "", label, -r * 0.62, -r * 0.36, r * 1.24, r * 0.72, r * (label.size() > 2 ? 0.42 : 0.55), kWhite);
}

void build_chips(DisplayObject& root) {
  constexpr double values[6] = {2, 5, 10, 50, 100, 500};
  for (int i = 0; i < 6; ++i) {
    // Frame 1 is the chip at rest and frame 2 the chosen one; the coin selection handler switches
    // between them. The value in the name is what ties a chip to its denomination.
    auto* chip = root.add<Clip>("zbtproTimer_coin_" + net::shortest_decimal(values[i]), 2);
    chip->set_position(778 + i * 104, 622);
    auto* lit = drawing(*chip, "lit");
    lit->graphics().line_style(5, 0xfff3a0).begin_fill(kGold, 0.35).circle(0, 0, 45).end_fill();
    chip->show_on(lit, 2);
    auto* face = drawing(*chip, "face");
    draw_coin(*face, values[i], 36);
    // The clip takes the pointer as one object, whichever of its drawings lies under it.
    chip->set_mouse_children(false);
    // The chosen chip stands a little proud of the others.
    chip->set_frame_look([face](Clip& k) {
      // Both frames set both properties, so going back to frame 1 undoes the lift and the growth.
      face->set_y(k.current_frame() == 2 ? -6 : 0);
      face->set_scale(k.current_frame() == 2 ? 1.08 : 1);
    });
    // An unseen disc on the chip itself, a little wider than the face of radius 36. It stays in
    // place when the face lifts by 6.
    chip->graphics().begin_fill(0, 0).circle(0, 0, 40).end_fill();
  }
}

// --- history strip ---------------------------------------------------------

void build_history(DisplayObject& root) {
  text(root, "", "LAST 10 RESULTS", kBoardX - 16, 132, 300, 22, 15, 0xc9b8ff, TextAlign::left, true);
  text(root, "", "newest", 1290, 132, 50, 22, 12, 0xc9b8ff, TextAlign::right, false);
  for (int i = 0; i < 10; ++i) {
    auto* box = root.add<Clip>("history_box_" + std::to_string(i), 10);
    // Boxes are 57 wide at a step of 63.5, which leaves a gap of 6.5. Box 0 is the oldest at the
    // left, and box 9 ends below the "newest" label.
    box->set_position(kBoardX - 14 + i * 63.5, 156);
    box->set_mouse_enabled(false);
    box->set_mouse_children(false);
    const bool newest = i == 9;
    box->set_frame_look([newest](Clip& k) {
      // Frames count from 1 and numbers from 0, so a box showing number 7 stands on frame 8.
      const Color c = kNumberColour[static_cast<std::size_t>(k.current_frame() - 1)];
      // The look redraws the box at each change of frame. Without the clear, old shapes would pile
      // up under the new ones.
      k.graphics()
          .clear()
          .line_style(newest ? 3 : 1.5, newest ? kGold : mix(c, kWhite, 0.5))
          .begin_linear_gradient({0, 0}, {0, 56}, {{mix(c, kWhite, 0.2), 1, 0}, {mix(c, kNightDeep, 0.3), 1, 1}})
          .round_rect(0, 0, 57, 56, 10)
          .end_fill();
    });
    // The box ends on number 0's colour, matching the "0" written below. Passing through frame 2
    // makes the arrival on frame 1 a real change of frame.
    box->goto_and_stop(2);
    box->goto_and_stop(1);
    text(*box, "number_txt", "0", 0, 10, 57, 36, 28, kWhite);
    // A second place for the numeral, further left, which leaves room for the bonus badge at x 42.
    // The first one is centred over the whole box.
    text(*box, "bonusnumber_txt", "", 2, 12, 30, 32, 24, kWhite);
    auto* bns = box->add<Clip>("bns", 5);
    bns->set_position(42, 28);
    // The frame equals the multiplier. Frame 1 gets no mark, so a result without a bonus shows no
    // badge.
    for (int b = 2; b <= 5; ++b) {
      auto* mark = drawing(*bns);
      mark->graphics().line_style(1.5, kWhite).begin_fill(kBonusColour[b]).circle(0, 0, 13).end_fill();
      text(*mark, "", "x" + std::to_string(b), -13, -8, 26, 16, 12, kWhite);
      bns->show_on(mark, b);
    }
  }
}

void build_header(DisplayObject& root) {
  auto* bar = drawing(root, "header");
  bar->graphics()
      .begin_linear_gradient({0, 0}, {0, 78}, {{0x3a2390, 0.95, 0}, {0x170d45, 0.95, 1}})
      .rect(0, 0, Stage::kWidth, 78)
      .end_fill()
      .line_style(2, kGold, 0.8)
      .move_to(0, 78)
      .line_to(Stage::kWidth, 78);
  text(root, "player_txt", "", 24, 14, 420, 30, 22, kWhite, TextAlign::left, true);
  text(root, "", "For Amusement Only. No Cash Value", 24, 46, 420, 22, 14, 0xc9b8ff, TextAlign::left, false);
  // Added before the gold title so that it lies beneath it, 3 to the right and 3 down.
  auto* title_shadow = text(root, "", "TEN NUMBER WHEEL", 383 + 3, 12 + 3, 600, 54, 40, 0x000000);
  title_shadow->set_alpha(0.5);
  text(root, "", "TEN NUMBER WHEEL", 383, 12, 600, 54, 40, kGold);
  text(root, "", "BALANCE", 1010, 10, 220, 20, 14, 0xc9b8ff, TextAlign::right, true);
  // The footer repeats the balance in a field with a different name, zbtproTimerBalance0_txt.
  text(root, "zbtproTimerBalance_txt", "0.00", 1010, 30, 220, 36, 28, kGold, TextAlign::right, true);
}

void build_clock(DisplayObject& root) {
  text(root, "", "TIME", 880, 98, 80, 24, 16, 0xc9b8ff, TextAlign::right, true);
  auto* track = drawing(root, "time_track");
  track->graphics().line_style(2, kGold, 0.7).begin_fill(0x0b0720).round_rect(961, 96, 208, 28, 14).end_fill();
  auto* bar = root.add<DisplayObject>("zbt_timer_mask");
  bar->set_mouse_enabled(false);
  bar->graphics()
      .begin_linear_gradient({965, 0}, {1165, 0}, {{0xe74c3c, 1, 0}, {0xf1c40f, 1, 0.45}, {0x2ecc71, 1, 1}})
      .round_rect(965, 100, 200, 20, 10)
      .end_fill();
  // The mask starts over the whole bar and slides right as the round goes by.
  auto* mask = root.add<DisplayObject>("zbt_timer_masktop");
  // The drawing starts at local x 0 and the position carries the 965, so the slide is a change of
  // x alone. At 965 it covers the bar, at 1065 its right half, and at 1165 it is past the end.
  mask->set_position(965, 0);
  mask->graphics().begin_fill(0xffffff).rect(0, 96, 200, 28).end_fill();
  text(root, "fortune_time_txt", "00 : 00", 1178, 94, 160, 32, 26, kWhite, TextAlign::left, true);
}

void build_footer(DisplayObject& root) {
  struct box {
    const char* label;
    const char* field;
    double x;
    Color ink;
  };
  const box boxes[3] = {{"TOTAL BET", "zbtproTimer_totalBet_txt", 40, kWhite},
                        {"WIN", "zbtproTimer_totalwin_txt", 254, kGold},
                        {"BALANCE", "zbtproTimerBalance0_txt", 468, 0xb8f5c8}};
  for (const auto& b : boxes) {
    auto* frame = drawing(root);
    frame->graphics()
        .line_style(2, kGold, 0.7)
        .begin_fill(0x0b0720, 0.85)
        .round_rect(b.x, 688, 198, 62, 14)
        .end_fill();
    text(root, "", b.label, b.x, 692, 198, 20, 13, 0xc9b8ff, TextAlign::center, true);
    // The box's field takes its object name from the table above, and that name is what other code
    // writes amounts to.
    text(root, b.field, "0.00", b.x, 710, 198, 36, 26, b.ink, TextAlign::center, true);
  }
  app::art::button(root, "info_btn", "INFO", 1000, 692, 150, 54, 0x5b2bbf, kWhite);
  app::art::button(root, "close_zbtp", "LOBBY", 1172, 692, 164, 54, 0x922b21, kWhite);
}

}  // namespace

// The caller owns the chip until it hands it to a parent. It is drawn at radius 80 and meant to be
// scaled down: at 0.28 it has a radius of about 22.
std::unique_ptr<DisplayObject> make_coin(double value) {
  auto coin = std::make_unique<DisplayObject>("zbtproCoin" + net::shortest_decimal(value));
  draw_coin(*coin, value, 80);
  coin->set_mouse_children(false);
  return coin;
}

void build_screen(DisplayObject& root) {
  app::art::backdrop(root, kNight, kNightDeep);
  // A soft light behind the wheel.
  auto* light = drawing(root, "wheel_light");
  light->set_position(kWheelX, kWheelY);
  // Six faint discs with radii from 362 down to 292 overlap, so the light is strongest behind the
  // wheel and fades outwards in steps.
  for (int i = 6; i >= 1; --i) light->graphics().begin_fill(0x6c3fd1, 0.05).circle(0, 0, kRimR + 20 + i * 14).end_fill();
  build_header(root);
  build_wheel(root);
  build_clock(root);
  build_history(root);
  build_board(root);
  build_buttons(root);
  build_chips(root);
  build_footer(root);
  // The banners, windows and the connecting cover come after the table's pieces, so they appear
  // over them.
  banner(root, "zbt_pop_plc_chips", "PLACE YOUR BETS", 0x1e8449);
  banner(root, "zbt_pop_nomre_chips", "NO MORE BETS", 0xa93226);
  banner(root, "zbt_timer_pop_lst", "LAST CHANCE", 0xd68910);
  build_you_win(root);
  build_insufficient(root);
  build_info_window(root);
  build_connecting(root);
  // Above the connecting cover: the player can always leave.
  app::art::close_button(root, "zbtproTimer_close_btn", 1326, 40);
  // Added last, so the two failure panels lie above everything else, the close button included.
  build_panel(root, "game_unavailable", "Game unavailable", "The table cannot be played just now.", 0x7d3c98);
  build_panel(root, "network_error", "Network error!!!", "The connection to the table was lost.", 0x922b21);
}

}  // namespace orv::games::ten_number_wheel_art
