/*
 * Builds the roulette screen as a tree of display objects under one root: background, readouts,
 * countdown, wheel, history strip, betting board, chips and buttons. build_screen calls the
 * builders from back to front, and the order matters because build_centre looks up the container
 * that build_wheel has added. The wheel art takes its pocket order and angles from european_wheel,
 * so the pictures agree with where the spin leaves the ball. The stake chips are made apart from
 * the screen: add_stake_chip hangs one on a position and paint_stake_chip colours it. Both the
 * chip row and the stake chips read their colours from kChips.
 */
#include "games/fun_roulette/european_table_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/board_layout.h"
#include "games/fun_roulette/european_wheel.h"
#include "games/fun_roulette/single_zero_board_art.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::european_art {

namespace {

using app::art::mix;
using app::art::polar;
using app::art::text;
using art_kit::ring;
using art_kit::ring_slice;

// --- palette ---------------------------------------------------------------
constexpr Color kFeltDark = 0x0b3d25;
using namespace art_kit::roulette_colours;
using art_kit::kWhite;
constexpr Color kWood = 0x6b3a1e;
constexpr Color kWoodDark = 0x3a1d0d;

// --- wheel -----------------------------------------------------------------

void build_wheel(DisplayObject& root) {
  namespace w = european_wheel;
  // All wheel sizes below are in wheel units around (0, 0); this container places and scales them.
  // The rim's radius of 132 becomes about 214 stage units, so the wheel spans roughly x 54 to 482.
  auto* container = root.add<DisplayObject>("container");
  container->set_position(268, 318);
  container->set_scale(1.62);
  container->set_mouse_enabled(false);

  // The bowl: a shadow and the wooden rim do not turn with the wheel.
  auto* bowl = container->add<DisplayObject>("wheel_bowl");
  // Later shapes cover earlier ones, so the order is shadow, full wooden disc, then the dark
  // track, which leaves wood visible only between radius 118 and 132.
  bowl->graphics()
      .begin_fill(0x000000, 0.45)
      .circle(4, 7, 134)
      .end_fill()
      .begin_linear_gradient({0, -132}, {0, 132}, {{0x9a5a2c, 1, 0}, {kWoodDark, 1, 1}})
      .circle(0, 0, 132)
      .end_fill();
  bowl->graphics().line_style(2.5, kGold).circle(0, 0, 131).line_style(1.5, kGoldDeep).circle(0, 0, 119);
  // The ball track.
  bowl->graphics()
      .no_line()
      .begin_linear_gradient({0, -118}, {0, 118}, {{0x4a2a16, 1, 0}, {0x1e0f06, 1, 1}})
      .circle(0, 0, 118)
      .end_fill();
  bowl->graphics().line_style(1, 0xffffff, 0.12).circle(0, 0, 108);
  // The diamonds (deflectors) on the track.
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 puts the diamonds at 22.5, 67.5 and so on. They reach from radius 99
    // to 114, across the ball's running radius of 100; the wheel is added after the bowl, so the
    // ball is drawn over them.
    const double a = i * 45 + 22.5;
    const Point in = polar(99, a), left = polar(105, a - 3), out = polar(114, a), right = polar(105, a + 3);
    bowl->graphics()
        .no_line()
        .begin_fill(0xd9d9d9)
        .move_to(in.x, in.y)
        .line_to(left.x, left.y)
        .line_to(out.x, out.y)
        .line_to(right.x, right.y)
        .line_to(in.x, in.y)
        .end_fill();
  }

  // The wheel that turns: its pockets, numbers, frets, cone, marks and ball.
  auto* wheel = container->add<Clip>("wheel", 1);
  // What is drawn or added here turns with the clip, so numbers, marks and ball keep their places
  // relative to the pockets at any wheel angle.
  auto& g = wheel->graphics();
  ring(g, 94, 97, kGold);
  for (int i = 0; i < w::kPockets; ++i) {
    const int n = w::pocket_order[static_cast<std::size_t>(i)];
    // Slices are centred on their angle, not started at it. For i = 0 the zero spans about 316.2
    // to 326.0 degrees, and for i = 1 number 32 is centred near 330.8.
    const double centre = w::kZeroSliceCentre + i * w::kPocketSlice;
    const double from = centre - w::kPocketSlice / 2, to = centre + w::kPocketSlice / 2;
    // Zero is tested first, so is_red is asked only about 1 to 36.
    const Color c = n == 0 ? kGreen : board_layout::is_red(n) ? kRed : kBlack;
    ring_slice(g, 78, 94, from, to, c);                    // the number ring
    ring_slice(g, 60, 78, from, to, mix(c, 0x000000, 0.35));  // the pocket
  }
  // Frets between the pockets.
  g.line_style(1.2, kGold);
  for (int i = 0; i < w::kPockets; ++i) {
    // Half a slice back from centre i is the border between pockets i - 1 and i; for i = 0 that is
    // about 316.2 degrees, the border between 26 and 0.
    const double a = w::kZeroSliceCentre + (i - 0.5) * w::kPocketSlice;
    const Point p = polar(60, a), q = polar(94, a);
    g.move_to(p.x, p.y).line_to(q.x, q.y);
  }
  // Drawn after the frets so that the gold circles cover their inner ends and the points where
  // they cross the number ring.
  g.line_style(1.5, kGold).circle(0, 0, 78).circle(0, 0, 60);
  // The cone, with four gold spokes.
  g.no_line()
      .begin_linear_gradient({-40, -60}, {40, 60}, {{0xa0622f, 1, 0}, {kWood, 1, 0.6}, {kWoodDark, 1, 1}})
      .circle(0, 0, 59)
      .end_fill();
  g.line_style(3, kGoldDeep);
  for (int i = 0; i < 4; ++i) {
    // The spokes start at radius 22, just outside the turret's disc of 21, which build_centre
    // draws at the same scale.
    const Point p = polar(22, i * 90 + 45), q = polar(56, i * 90 + 45);
    g.move_to(p.x, p.y).line_to(q.x, q.y);
  }
  wheel->set_mouse_enabled(false);
  // The numbers, upright towards the rim.
  for (int i = 0; i < w::kPockets; ++i) {
    const int n = w::pocket_order[static_cast<std::size_t>(i)];
    const double a = w::kZeroSliceCentre + i * w::kPocketSlice;
    auto* holder = wheel->add<DisplayObject>("");
    // The extra 90 degrees turns the top of the digits outwards: a pocket at the top of the wheel,
    // at 270, gets 360 and reads upright. The text box is centred on the holder, so it turns about
    // its own middle at radius 86, halfway across the number ring.
    holder->set_rotation(a + 90);
    const Point p = polar(86, a);
    holder->set_position(p.x, p.y);
    text(*holder, "", std::to_string(n), -10, -6, 20, 12, 8.5, kWhite);
    holder->set_mouse_enabled(false);
  }
  // The pocket marks, where the ball last shows before it drops.
  for (int n = 0; n < w::kPockets; ++n) {
    // The mark is an empty object that only carries a position, and its name uses the number, not
    // the slot on the wheel. For number 0 the spin's sum gives 39 + 35.7 = 74.7 radians, about 320
    // degrees, which lies inside the zero's slice. Changing the spin steps or start angles moves
    // the marks, so kZeroSliceCentre must then be checked again.
    auto* mark = wheel->add<DisplayObject>("mark" + std::to_string(n));
    const Point p = polar(kMarkRadius, w::mark_degrees(n));
    mark->set_position(p.x, p.y);
    mark->set_mouse_enabled(false);
  }
  // Added last so that it shows above the pockets and numbers. Its position is in the wheel's own
  // coordinates, so the wheel's turning carries it along.
  auto* ball = wheel->add<DisplayObject>("ball");
  ball->graphics()
      .begin_fill(0x000000, 0.35)
      .circle(1.2, 1.6, 5.6)
      .end_fill()
      .begin_linear_gradient({-4, -4}, {4, 4}, {{0xffffff, 1, 0}, {0xd8d8d8, 1, 0.6}, {0x9a9a9a, 1, 1}})
      .circle(0, 0, 5.2)
      .end_fill();
  ball->set_mouse_enabled(false);
}

// The turret in the middle of the wheel: it turns through its frames while the
// wheel spins.
void build_centre(DisplayObject& root) {
  // Needs build_wheel to have run, since it reads the container's position and scale. The turret
  // is a child of root, not of the wheel, so it turns by its own frames.
  auto* centre = root.add<Clip>("NewRoul_Center", kCentreFrames);
  auto* container = root.find("container");
  centre->set_position(container->x(), container->y());
  centre->set_scale(container->scale_x());
  centre->set_mouse_enabled(false);
  auto* base = centre->add<DisplayObject>("");
  base->graphics()
      .begin_fill(0x000000, 0.4)
      .circle(1.5, 2, 22)
      .end_fill()
      .line_style(1.5, kGold)
      .begin_linear_gradient({-20, -20}, {20, 20}, {{0xfbe7a1, 1, 0}, {kGoldDeep, 1, 1}})
      .circle(0, 0, 21)
      .end_fill();
  auto* arms = centre->add<DisplayObject>("arms");
  for (int i = 0; i < 4; ++i) {
    const double a = i * 90;
    const Point p = polar(33, a);
    arms->graphics().line_style(4, kGoldDeep).move_to(0, 0).line_to(p.x, p.y);
    arms->graphics().no_line().begin_fill(0xfbe7a1).circle(p.x, p.y, 4.5).end_fill();
  }
  arms->graphics().no_line().begin_fill(0xfff5d0).circle(0, 0, 8).end_fill();
  // Twelve frames step the arms by 7.5 degrees, from 0 to 82.5. With four equal arms a turn of 90
  // looks the same as 0, so going from the last frame back to the first shows no jump.
  centre->set_frame_look([arms](Clip& c) { arms->set_rotation((c.current_frame() - 1) * 90.0 / kCentreFrames); });
  centre->goto_and_stop(1);
}

// --- chips -----------------------------------------------------------------

constexpr std::array<art_kit::chip_style, 8> kChips = {{{1, 0xf2f2f2, 0x1a1a1a},
                                                        {5, 0xc62828, kWhite},
                                                        {10, 0x1e63c4, kWhite},
                                                        {25, 0x2e9e4f, kWhite},
                                                        {50, 0xef7d1a, kWhite},
                                                        {100, 0x222222, kWhite},
                                                        {500, 0x7b3fb5, kWhite},
                                                        {1000, 0xe5b73b, 0x1a1a1a}}};

void build_chips(DisplayObject& root) {
  constexpr double y = 500, x0 = 660, dx = 82;
  // The row follows the order of kChips, with centres from x 660 to 660 + 7 * 82 = 1234.
  for (std::size_t i = 0; i < kChips.size(); ++i) {
    const auto& s = kChips[i];
    // The selected chip stands raised in a gold ring.
    auto [chip, face] = art_kit::chip_button(root, "NewRoul_coin_" + net::shortest_decimal(s.value),
                                             x0 + static_cast<double>(i) * dx, y, {37, 4, 0xfff2b0, kGold}, 5);
    app::art::chip_face(face->graphics(), 31, s.face);
    text(*chip, "label", art_kit::chip_label(s.value), -25, -11, 50, 22, 17, s.ink);
  }
}

// --- buttons, texts, clocks --------------------------------------------------

// An action button: frame 1 at rest, dimmed, so a lit one stands out even
// between pulses; while lit it plays a glow round its frames.
void action_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                   double w, double h, Color fill) {
  // This look is shared by the three action buttons; callers choose just the name, label, box and
  // fill.
  constexpr art_kit::button_look look = {
      .rim = kGold, .shadow = 0.4, .glow = 0xfff2b0, .glow_alpha = 0.55, .glow_pad = 7, .glow_round = 5,
      .label_h = 26, .label_size = 20, .veil = 0.42};
  const auto button = art_kit::lit_button(root, name, label, x, y, w, h, fill, art_kit::kLitButtonFrames, look);
  art_kit::pulse(button, 0.55, 0.45);
}

void build_timer(DisplayObject& root) {
  auto* timer = root.add<Clip>("NewRoul_Timer", kTimerFrames);
  timer->set_position(1190, 48);
  timer->set_mouse_enabled(false);
  auto* face = timer->add<DisplayObject>("face");
  face->graphics().line_style(2, kGoldDeep).begin_fill(0x000000, 0.55).circle(0, 0, 34).end_fill();
  auto* arc = timer->add<DisplayObject>("arc");
  text(*timer, "txt", "", -30, -15, 60, 30, 24, kWhite);
  // The current frame is the number of seconds left, so moving the clip is enough to redraw the
  // arc. Frame 60 gives a full circle and frame 15 a quarter. The arc is green down to 16, amber
  // from 15 to 11 and red from 10.
  timer->set_frame_look([arc](Clip& c) {
    const double part = static_cast<double>(c.current_frame()) / kTimerFrames;
    const int f = c.current_frame();
    const Color colour = f > 15 ? 0x3ddc84 : f > 10 ? 0xf5b041 : 0xe74c3c;
    // Without the clear, the longer arcs of earlier frames would stay visible under the shorter
    // one.
    arc->graphics().clear().line_style(5, colour);
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i) {
      // Starts at -90, the top of the clock. The loop includes both ends, so 49 points make 48
      // segments, and at frame 60 the last point meets the first.
      const Point p = polar(29, -90 + 360 * part * i / steps);
      i == 0 ? arc->graphics().move_to(p.x, p.y) : arc->graphics().line_to(p.x, p.y);
    }
  });
  timer->goto_and_stop(kTimerFrames);
}

void build_history(DisplayObject& root) {
  constexpr double x0 = 72, y = 632, dx = 44;
  text(root, "", "LAST 10", 30, 590, 480, 20, 14, kGold);
  for (int i = 0; i < 10; ++i) {
    // Roulhst_0 is the leftmost and newest result. Frame 1 shows a black disc, frame 2 red and
    // frame 3 green, so whoever sets a result must choose the frame as well as the text.
    auto* h = root.add<Clip>("Roulhst_" + std::to_string(i), 3);
    h->set_position(x0 + i * dx, y);
    h->set_mouse_enabled(false);
    const Color looks[3] = {kBlack, kRed, kGreen};
    for (int f = 1; f <= 3; ++f) {
      auto* look = h->add<DisplayObject>("");
      look->graphics()
          .line_style(2, kGold)
          .begin_linear_gradient({0, -18}, {0, 18}, {{mix(looks[f - 1], kWhite, 0.2), 1, 0}, {looks[f - 1], 1, 1}})
          .circle(0, 0, 18)
          .end_fill();
      h->show_on(look, f);
    }
    // Not tied to a frame, so the same field serves all three colours, and it is added after the
    // discs to stand above them.
    text(*h, "txt", "", -18, -10, 36, 20, 15, kWhite);
    // The newest result stands out.
    if (i == 0) h->set_scale(1.18);
  }
}

}  // namespace

void build_screen(DisplayObject& root) {
  // The room: deep green felt under a soft light.
  art_kit::room(root, 0x14603a, kFeltDark, 0x0a2016, kGoldDeep);

  text(root, "", "EUROPEAN ROULETTE", 28, 16, 460, 40, 32, kGold, TextAlign::left);
  text(root, "", "Single Zero  ·  For Amusement Only. No Cash Value", 30, 58, 480, 22, 14, 0xd5e8dd,
       TextAlign::left);

  art_kit::stat_box(root, "NewRoulBalance_txt", "BALANCE", 560, 20, 190, art_kit::kRouletteFigureBox);
  art_kit::stat_box(root, "NewRoul_total_bet_txt", "TOTAL BET", 768, 20, 150, art_kit::kRouletteFigureBox);
  art_kit::stat_box(root, "NewRoul_total_won_txt", "WIN", 936, 20, 150, art_kit::kRouletteFigureBox);
  build_timer(root);

  build_wheel(root);
  build_centre(root);
  build_history(root);
  single_zero_board_art::build_board(root);
  // The European board marks no winning number: the marker stays hidden.
  auto* tip = root.add<DisplayObject>("winTip");
  tip->graphics().begin_fill(kWhite, 0.9).circle(0, 0, 9).end_fill();
  tip->set_visible(false);
  tip->set_mouse_enabled(false);
  build_chips(root);

  action_button(root, "NewRoul_previous_btn", "REBET", 640, 566, 180, 56, 0x2c6fb5);
  action_button(root, "NewRoul_bet_ok_btn", "BET OK", 866, 566, 180, 56, 0x2e9e4f);
  action_button(root, "NewRoul_take_btn", "TAKE", 1092, 566, 180, 56, 0xc0392b);
  app::art::close_button(root, "NewRoul_exit_btn", 1318, 48);

  auto* info_bg = root.add<DisplayObject>("");
  info_bg->graphics().line_style(1.5, kGoldDeep).begin_fill(0x000000, 0.4).round_rect(548, 648, 770, 46, 12).end_fill();
  info_bg->set_mouse_enabled(false);
  // Starts empty and is added after its panel, so that messages written to it by name appear on
  // top.
  text(root, "NewRoul_info_txt", "", 548, 657, 770, 30, 20, 0xfff2b0);
  text(root, "", "For Amusement Only. No Cash Value", 0, 730, Stage::kWidth, 24, 15, 0xb7d3c3, TextAlign::center,
       false);
}

// Each call adds another chip, so call it once for a position. The new chip has no disc until
// paint_stake_chip draws one. In a dozen box, 216 wide, the shift of 72 puts the chip's edge at
// 86, inside the half width of 108.
Clip* add_stake_chip(DisplayObject& position) {
  auto* chip = position.add<Clip>("coinsss", 1);
  chip->set_mouse_children(false);
  // The dozens' boxes are wide enough for the chip to stand beside the
  // label, so both stay readable.
  if (std::string_view(position.name()).starts_with("twelve_")) chip->set_x(72);
  text(*chip, "txt", "", -14, -7, 28, 14, 10, kWhite);
  return chip;
}

void paint_stake_chip(Clip& chip, net::money stake) {
  // The smallest chip is the fallback, so a stake below 1 still gets a face.
  const art_kit::chip_style* style = &kChips.front();
  // The last match wins, which gives the largest chip only while kChips stays in ascending order.
  // A stake of 30 passes 1, 5, 10 and 25 and ends on 25.
  for (const auto& s : kChips)
    if (stake >= net::money::from_double(s.value)) style = &s;
  // A chip is repainted as its stake changes, so the old face goes first. The amount itself is not
  // written here; only the text's colour and size are set.
  chip.graphics().clear();
  app::art::chip_face(chip.graphics(), 14, style->face);
  if (auto* t = dynamic_cast<TextField*>(chip.try_find("txt"))) {
    t->set_color(style->ink);
    // Four digits need the smaller size to fit the field's width of 28.
    t->set_font_size(stake >= 1000 ? 8.5 : 10);
  }
}

}  // namespace orv::games::european_art
