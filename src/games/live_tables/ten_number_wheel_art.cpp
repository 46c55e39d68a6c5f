#include "games/live_tables/ten_number_wheel_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/art.h"
#include "net/number_text.h"
#include "platform/scene/scroll_pane.h"
#include "platform/scene/stage.h"

namespace orv::games::ten_number_wheel_art {

namespace {

using app::art::mix;
using app::art::text;

// --- palette ---------------------------------------------------------------
constexpr Color kNight = 0x1c1150;
constexpr Color kNightDeep = 0x07051a;
constexpr Color kGold = 0xf2c94c;
constexpr Color kGoldDeep = 0xa57c1b;
constexpr Color kWhite = 0xffffff;
constexpr Color kInk = 0x140c2e;
// One colour per number, on the wheel, the board and the history boxes.
constexpr std::array<Color, 10> kNumberColour = {0xd7263d, 0x1b8fd1, 0x27ae60, 0xf39c12, 0x8e44ad,
                                                 0xe84393, 0x16a085, 0xe67e22, 0x2c3e99, 0xc0392b};
// The bonus multipliers 1 to 5: their badge colours.
constexpr std::array<Color, 6> kBonusColour = {0, 0x5d6d7e, 0x2e86de, 0x28b463, 0xf39c12, 0xe74c3c};

constexpr double kWheelR = 236, kRimR = 258, kHubR = 112;

// Angles on the wheel are clockwise from the top.
Point polar(double radius, double degrees) { return app::art::polar(radius, degrees - 90); }

void ring_slice(Graphics& g, double inner, double outer, double from_deg, double to_deg) {
  app::art::ring_slice_path(g, inner, outer, from_deg - 90, to_deg - 90, 10);
}

// Where number n stands on the wheel, clockwise from the top, at rotation 0:
// the wheel at its rest angle for n (144 - 36 n) brings it under the pointer.
double segment_angle(int n) { return 36.0 * n - 144; }

DisplayObject* deco(DisplayObject& root, const std::string& name = "") {
  auto* d = root.add<DisplayObject>(name);
  d->set_mouse_enabled(false);
  return d;
}

// --- pop-ups ---------------------------------------------------------------

// A pop-up of 15 frames: it rests at 1, shows itself over 2 to 10 and rests
// there, hides over 11 to 15 and hides itself at 15.
Clip* popup(DisplayObject& root, const std::string& name, double cx, double cy) {
  auto* c = root.add<Clip>(name, 15);
  c->set_position(cx, cy);
  c->set_frame_action(1, [](Clip& k) { k.stop(); });
  c->set_frame_action(10, [](Clip& k) { k.stop(); });
  c->set_frame_action(15, [](Clip& k) { k.set_visible(false); });
  c->set_frame_look([](Clip& k) {
    const int f = k.current_frame();
    double scale = 1, alpha = 1;
    if (f >= 2 && f <= 10) {
      const double t = (f - 2) / 8.0;
      scale = 0.6 + 0.4 * t;
      alpha = 0.2 + 0.8 * t;
    } else if (f >= 11) {
      const double t = (f - 11) / 4.0;
      scale = 1 - 0.15 * t;
      alpha = 1 - t;
    }
    k.set_scale(scale);
    k.set_alpha(alpha);
  });
  c->set_visible(false);
  return c;
}

void popup_panel(DisplayObject& p, double w, double h, Color top, Color bottom) {
  p.graphics()
      .begin_fill(0x000000, 0.45)
      .round_rect(-w / 2 + 8, -h / 2 + 10, w, h, 28)
      .end_fill()
      .line_style(4, kGold)
      .begin_linear_gradient({0, -h / 2}, {0, h / 2}, {{top, 0.97, 0}, {bottom, 0.97, 1}})
      .round_rect(-w / 2, -h / 2, w, h, 28)
      .end_fill()
      .line_style(1.5, kGold, 0.5)
      .round_rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 20);
}

// A banner that flashes once across the board when played from its frame 2,
// then rests hidden at frame 1; it never takes a press.
void banner(DisplayObject& root, const std::string& name, const std::string& words, Color fill) {
  constexpr int frames = 45;
  auto* c = root.add<Clip>(name, frames);
  c->set_position(1024, 352);
  c->set_mouse_enabled(false);
  c->set_mouse_children(false);
  auto* b = deco(*c);
  b->graphics()
      .begin_fill(0x000000, 0.4)
      .round_rect(-262, -40, 532, 92, 46)
      .end_fill()
      .line_style(3, kGold)
      .begin_linear_gradient({0, -46}, {0, 46}, {{mix(fill, kWhite, 0.25), 0.96, 0}, {fill, 0.96, 1}})
      .round_rect(-270, -46, 540, 92, 46)
      .end_fill();
  text(*b, "", words, -270, -26, 540, 52, 38, kWhite);
  c->show_on(b, 2, frames);
  c->set_frame_action(1, [](Clip& k) { k.stop(); });
  c->set_frame_look([b](Clip& k) {
    const int f = k.current_frame();
    const double in = std::min(1.0, (f - 1) / 5.0), out = std::min(1.0, (frames - f) / 6.0);
    b->set_alpha(std::max(0.0, std::min(in, out)));
    b->set_scale(0.9 + 0.1 * std::min(1.0, in));
  });
}

// --- wheel -----------------------------------------------------------------

void build_wheel(DisplayObject& root) {
  // The stand and its shadow stay still; the wheel turns on them.
  auto* stand = deco(root, "wheel_stand");
  stand->set_position(kWheelX, kWheelY);
  stand->graphics()
      .begin_fill(0x000000, 0.45)
      .circle(10, 14, kRimR + 14)
      .end_fill()
      .begin_linear_gradient({0, -kRimR - 12}, {0, kRimR + 12}, {{0xfff0b3, 1, 0}, {kGoldDeep, 1, 1}})
      .circle(0, 0, kRimR + 12)
      .end_fill();

  auto* wheel = root.add<DisplayObject>("ZBPT_wheel");
  wheel->set_position(kWheelX, kWheelY);
  wheel->set_mouse_enabled(false);
  wheel->set_mouse_children(false);
  auto& g = wheel->graphics();
  g.begin_fill(0x2a1a0a).circle(0, 0, kRimR).end_fill();
  for (int n = 0; n < 10; ++n) {
    const double a = segment_angle(n);
    const Color c = kNumberColour[n];
    g.no_line();
    g.begin_linear_gradient(polar(kHubR, a), polar(kWheelR, a), {{mix(c, kNightDeep, 0.35), 1, 0}, {c, 1, 0.55},
                                                                   {mix(c, kWhite, 0.2), 1, 1}});
    ring_slice(g, kHubR, kWheelR, a - 18, a + 18);
    g.end_fill();
  }
  // Gold spokes between the numbers, and the rim with its lamps.
  for (int n = 0; n < 10; ++n) {
    const Point a = polar(kHubR, segment_angle(n) + 18), b = polar(kRimR, segment_angle(n) + 18);
    g.line_style(4, kGold).move_to(a.x, a.y).line_to(b.x, b.y);
  }
  g.line_style(5, kGold).begin_fill(0, 0).circle(0, 0, kWheelR).end_fill();
  g.line_style(3, kGoldDeep).begin_fill(0, 0).circle(0, 0, kRimR).end_fill();
  for (int i = 0; i < 20; ++i) {
    const Point p = polar((kWheelR + kRimR) / 2, i * 18.0);
    g.no_line().begin_fill(i % 2 ? 0xfff6d0 : 0xffd54f).circle(p.x, p.y, 5).end_fill();
  }
  for (int n = 0; n < 10; ++n) {
    // Each numeral reads outwards from the centre.
    auto* holder = deco(*wheel);
    holder->set_rotation(segment_angle(n));
    auto* shadow = text(*holder, "", std::to_string(n), -50, -(kWheelR - 30) + 2, 100, 80, 66, 0x000000);
    shadow->set_alpha(0.45);
    text(*holder, "", std::to_string(n), -52, -(kWheelR - 30), 100, 80, 66, kWhite);
    // 6 and 9 read alike once the wheel turns them over: a bar under each,
    // toward the hub, tells them apart.
    if (n == 6 || n == 9) {
      const double y = -(kWheelR - 30) + 70;
      holder->graphics().line_style(5, 0x000000, 0.45).move_to(-14, y + 2).line_to(16, y + 2);
      holder->graphics().line_style(5, kWhite).move_to(-16, y).line_to(14, y);
    }
  }
  g.line_style(4, kGold).begin_linear_gradient({0, -kHubR}, {0, kHubR}, {{0x3b2a7a, 1, 0}, {0x140c35, 1, 1}})
      .circle(0, 0, kHubR)
      .end_fill();

  // The inner bonus wheel: its ring of multipliers spins while the wheel does.
  constexpr int spin_frames = 36;
  auto* inner = root.add<Clip>("zbtproTimer_inner_wheel", spin_frames);
  inner->set_position(kWheelX, kWheelY);
  inner->set_mouse_enabled(false);
  inner->set_mouse_children(false);
  auto* ring = deco(*inner, "bonus_ring");
  constexpr int bonus_of_slot[10] = {1, 2, 1, 3, 1, 5, 1, 2, 1, 4};
  for (int i = 0; i < 10; ++i) {
    const int b = bonus_of_slot[i];
    const Color c = b == 1 ? 0x3b2a7a : kBonusColour[b];
    auto& rg = ring->graphics();
    rg.line_style(2, kGold).begin_fill(c);
    ring_slice(rg, 62, kHubR - 4, i * 36.0 - 18, i * 36.0 + 18);
    rg.end_fill();
    auto* holder = deco(*ring);
    holder->set_rotation(i * 36.0);
    text(*holder, "", "x" + std::to_string(b), -30, -kHubR + 12, 60, 30, 22, kWhite);
  }
  ring->graphics().line_style(3, kGold).begin_fill(0x140c35).circle(0, 0, 62).end_fill();
  inner->set_frame_look([ring](Clip& k) { ring->set_rotation(-10.0 * k.current_frame()); });

  // The result at the centre: frames 1 to 5 show the bonus multiplier, 6 the
  // table's own mark; the number comes in `win_position_text`.
  auto* result = root.add<Clip>("zbtpro_timer_inner_wheel_position", 6);
  result->set_position(kWheelX, kWheelY);
  result->set_mouse_enabled(false);
  result->set_mouse_children(false);
  for (int f = 1; f <= 6; ++f) {
    auto* look = deco(*result);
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
  text(*result, "win_position_text", "", -90, -58, 180, 104, 90, kWhite);

  // The pointer above the wheel, and the glow round it when the wheel stops.
  auto* pointer = deco(root, "wheel_pointer");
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

  constexpr int glow_frames = 20;
  auto* glow = root.add<Clip>("zbt_wheel_glow", glow_frames);
  glow->set_position(kWheelX, kWheelY);
  glow->set_mouse_enabled(false);
  glow->set_mouse_children(false);
  auto* halo = deco(*glow);
  auto& hg = halo->graphics();
  hg.line_style(10, 0xfff3a0, 0.55).begin_fill(0, 0).circle(0, 0, kRimR + 6).end_fill();
  hg.line_style(4, kWhite, 0.9).begin_fill(0xffffff, 0.22);
  ring_slice(hg, kHubR, kWheelR, -18, 18);
  hg.end_fill();
  glow->set_frame_look([halo](Clip& k) {
    const double t = std::sin(std::numbers::pi * (k.current_frame() - 1) / glow_frames);
    halo->set_alpha(0.35 + 0.65 * t);
  });
  glow->set_visible(false);
}

// --- board -----------------------------------------------------------------

constexpr double kBoardX = 712, kBoardY = 232, kCellW = 118, kCellH = 120, kCellStep = 126, kRowStep = 130;

void build_board(DisplayObject& root) {
  auto* felt = deco(root, "board_felt");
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
    const double left = kBoardX + (n % 5) * kCellStep, top = kBoardY + (n / 5) * kRowStep;
    // The stack stands at the position's origin, in the lower half of its cell.
    auto* pos = root.add<Clip>("zbtproTimer_bet" + std::to_string(n), 1);
    const double ox = left + kCellW / 2, oy = top + kCellH / 2 + 14;
    pos->set_position(ox, oy);
    const Color c = kNumberColour[n];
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
  for (int i = 0; i < 5; ++i)
    app::art::button(root, buttons[i].name, buttons[i].label, kBoardX + i * kCellStep, 510, kCellW, 46,
                     buttons[i].fill, kWhite);
}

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
    ring_slice(g, r * 0.72, r * 0.97, i * 45.0 - 9, i * 45.0 + 9);
    g.end_fill();
  }
  g.line_style(r * 0.05, 0xf4f6f7, 0.9)
      .begin_fill(mix(c, kWhite, 0.18))
      .circle(0, 0, r * 0.62)
      .end_fill();
  const std::string label = net::shortest_decimal(value);
  text(o, "", label, -r * 0.62, -r * 0.36, r * 1.24, r * 0.72, r * (label.size() > 2 ? 0.42 : 0.55), kWhite);
}

void build_chips(DisplayObject& root) {
  constexpr double values[6] = {2, 5, 10, 50, 100, 500};
  for (int i = 0; i < 6; ++i) {
    auto* chip = root.add<Clip>("zbtproTimer_coin_" + net::shortest_decimal(values[i]), 2);
    chip->set_position(778 + i * 104, 622);
    auto* lit = deco(*chip, "lit");
    lit->graphics().line_style(5, 0xfff3a0).begin_fill(kGold, 0.35).circle(0, 0, 45).end_fill();
    chip->show_on(lit, 2);
    auto* face = deco(*chip, "face");
    draw_coin(*face, values[i], 36);
    chip->set_mouse_children(false);
    // The chosen chip stands a little proud of the others.
    chip->set_frame_look([face](Clip& k) {
      face->set_y(k.current_frame() == 2 ? -6 : 0);
      face->set_scale(k.current_frame() == 2 ? 1.08 : 1);
    });
    chip->graphics().begin_fill(0, 0).circle(0, 0, 40).end_fill();
  }
}

// --- history strip ---------------------------------------------------------

void build_history(DisplayObject& root) {
  text(root, "", "LAST 10 RESULTS", kBoardX - 16, 132, 300, 22, 15, 0xc9b8ff, TextAlign::left, true);
  text(root, "", "newest", 1290, 132, 50, 22, 12, 0xc9b8ff, TextAlign::right, false);
  for (int i = 0; i < 10; ++i) {
    auto* box = root.add<Clip>("history_box_" + std::to_string(i), 10);
    box->set_position(kBoardX - 14 + i * 63.5, 156);
    box->set_mouse_enabled(false);
    box->set_mouse_children(false);
    const bool newest = i == 9;
    box->set_frame_look([newest](Clip& k) {
      const Color c = kNumberColour[static_cast<std::size_t>(k.current_frame() - 1)];
      k.graphics()
          .clear()
          .line_style(newest ? 3 : 1.5, newest ? kGold : mix(c, kWhite, 0.5))
          .begin_linear_gradient({0, 0}, {0, 56}, {{mix(c, kWhite, 0.2), 1, 0}, {mix(c, kNightDeep, 0.3), 1, 1}})
          .round_rect(0, 0, 57, 56, 10)
          .end_fill();
    });
    box->goto_and_stop(2);
    box->goto_and_stop(1);
    text(*box, "number_txt", "0", 0, 10, 57, 36, 28, kWhite);
    text(*box, "bonusnumber_txt", "", 2, 12, 30, 32, 24, kWhite);
    auto* bns = box->add<Clip>("bns", 5);
    bns->set_position(42, 28);
    for (int b = 2; b <= 5; ++b) {
      auto* mark = deco(*bns);
      mark->graphics().line_style(1.5, kWhite).begin_fill(kBonusColour[b]).circle(0, 0, 13).end_fill();
      text(*mark, "", "x" + std::to_string(b), -13, -8, 26, 16, 12, kWhite);
      bns->show_on(mark, b);
    }
  }
}

// --- info window -----------------------------------------------------------

constexpr const char* kRules =
    "HOW TO PLAY\n\n"
    "A round lasts 40 seconds. Choose a chip and press the numbers you think the wheel will stop on. "
    "Betting closes when 5 seconds are left; when the clock runs out the wheel spins.\n\n"
    "PAYOUT\n\n"
    "The winning number pays 9 times its stake, multiplied by the round's bonus. The stakes on the other "
    "nine numbers are lost.\n\n"
    "BONUS\n\n"
    "Every round the bonus wheel in the centre names a multiplier from 1 (no bonus) to 5. A win of 20 on "
    "the number with a bonus of 3 pays 20 x 9 x 3 = 540.\n\n"
    "LIMITS\n\n"
    "A number holds at most 5000. Double doubles every stake of up to 2500.\n\n"
    "BUTTONS\n\n"
    "ODD and EVEN place one chip on each odd (1, 3, 5, 7, 9) or each even (0, 2, 4, 6, 8) number. "
    "DOUBLE doubles your stakes, CLEAR takes them back and PREVIOUS places the stakes of the round before "
    "again.\n\n"
    "HISTORY\n\n"
    "The strip above the board shows the last ten results, the newest on the right; a coloured badge marks "
    "a result that came with a bonus. The HISTORY tab lists the rounds of this visit in which you had a "
    "stake.\n\n"
    "For Amusement Only. No Cash Value.";

Clip* tab(DisplayObject& root, const std::string& name, const std::string& label, double x) {
  auto* t = root.add<Clip>(name, 2);
  t->set_position(x, 18);
  t->set_mouse_children(false);
  t->graphics().begin_fill(0, 0).round_rect(0, 0, 190, 44, 14).end_fill();
  for (int f = 1; f <= 2; ++f) {
    auto* look = deco(*t);
    look->graphics()
        .line_style(2, kGold, f == 2 ? 1 : 0.5)
        .begin_fill(f == 2 ? 0x6c3fd1 : 0x2a1a66)
        .round_rect(0, 0, 190, 44, 14)
        .end_fill();
    text(*look, "", label, 0, 10, 190, 26, 19, f == 2 ? kWhite : 0xb9a9e8);
    t->show_on(look, f);
  }
  return t;
}

void build_info_window(DisplayObject& root) {
  constexpr double w = 840, h = 580;
  auto* win = root.add<DisplayObject>("zorbit_infowindow");
  win->set_position((Stage::kWidth - w) / 2, 96);
  // A dim over the whole table so the window reads on its own.
  win->graphics()
      .begin_fill(0x000000, 0.5)
      .rect(-win->x(), -win->y(), Stage::kWidth, Stage::kHeight)
      .end_fill()
      .line_style(4, kGold)
      .begin_linear_gradient({0, 0}, {0, h}, {{0x2b1c6b, 1, 0}, {0x0e0828, 1, 1}})
      .round_rect(0, 0, w, h, 26)
      .end_fill();
  tab(*win, "rules", "RULES", 24)->goto_and_stop(2);
  tab(*win, "history", "HISTORY", 226);
  app::art::close_button(*win, "close_btn", w - 40, 40);

  auto* rules = win->add<DisplayObject>("rules_window");
  rules->set_position(24, 80);
  auto* pane = rules->add<ScrollPane>("scrlpanel", w - 48, h - 104);
  auto rulesbg = std::make_unique<DisplayObject>("rulesbg");
  rulesbg->graphics().begin_fill(0xffffff, 0.04).rect(0, 0, w - 60, 900).end_fill();
  auto* body = text(*rulesbg, "rules_text", kRules, 16, 12, w - 92, 880, 19, 0xece6ff, TextAlign::left, false);
  body->set_multiline(true);
  pane->set_content(std::move(rulesbg));

  auto* history = win->add<DisplayObject>("historywindow");
  history->set_position(24, 80);
  history->set_visible(false);
  const char* heads[4] = {"NO.", "PLAY ID", "BET", "WIN"};
  const double cols[4] = {0, 170, 420, 620};
  auto* head = deco(*history);
  head->graphics().begin_fill(0x6c3fd1, 0.6).round_rect(0, 0, w - 48, 34, 10).end_fill();
  for (int i = 0; i < 4; ++i) text(*head, "", heads[i], cols[i] + 10, 6, 150, 24, 16, kGold, TextAlign::left, true);
  auto* rows_pane = history->add<ScrollPane>("historyscrlpane", w - 48, h - 200);
  rows_pane->set_y(42);
  rows_pane->set_content(std::make_unique<DisplayObject>("historyvalues"));
  auto* foot = deco(*history);
  foot->set_y(h - 150);
  foot->graphics().line_style(2, kGold, 0.6).move_to(0, 0).line_to(w - 48, 0);
  text(*foot, "", "TOTAL BET", 0, 14, 160, 26, 17, 0xc9b8ff, TextAlign::left, true);
  text(*foot, "", "TOTAL WIN", 400, 14, 160, 26, 17, 0xc9b8ff, TextAlign::left, true);
  text(*history, "ttbtTxt", "0", 170, h - 136, 200, 28, 20, kWhite, TextAlign::left, true);
  text(*history, "ttwnTxt", "0", 570, h - 136, 200, 28, 20, kWhite, TextAlign::left, true);
}

// --- pop-ups and panels --------------------------------------------------------

void build_you_win(DisplayObject& root) {
  for (int b = 1; b <= 5; ++b) {
    auto* p = popup(root, "youwin_base" + std::to_string(b), 1024, 370);
    popup_panel(*p, 560, 300, 0x5b2bbf, 0x1c0d55);
    text(*p, "", "YOU WIN", -280, -128, 560, 60, 50, kGold);
    text(*p, "", b == 1 ? "" : "BONUS x" + std::to_string(b), -280, -70, 560, 32, 24,
         b == 1 ? kWhite : mix(kBonusColour[b], kWhite, 0.35));
    auto* won = p->add<DisplayObject>("zbtpro_timer_youwon");
    won->set_mouse_enabled(false);
    text(*won, "", "WIN", -250, -26, 200, 24, 16, 0xc9b8ff);
    text(*won, "youwon_txt", "0.00", -250, 0, 200, 48, 36, kWhite);
    text(*won, "", "x" + std::to_string(b), -50, 4, 100, 44, 32, kGold);
    text(*won, "", "TOTAL", 50, -26, 200, 24, 16, 0xc9b8ff);
    text(*won, "totwon_txt", "0.00", 50, 0, 200, 48, 36, kGold);
    text(*won, "", "For Amusement Only. No Cash Value", -280, 96, 560, 24, 15, 0xc9b8ff, TextAlign::center, false);
  }
}

void build_insufficient(DisplayObject& root) {
  auto* p = popup(root, "insufficient_balance", 1024, 370);
  popup_panel(*p, 480, 240, 0x922b21, 0x3b0d0a);
  text(*p, "", "INSUFFICIENT BALANCE", -240, -90, 480, 40, 30, kWhite);
  text(*p, "", "Your balance does not cover this stake.", -240, -40, 480, 28, 18, 0xf5d5d0, TextAlign::center,
       false);
  auto* insuf = p->add<DisplayObject>("insuf");
  app::art::button(*insuf, "ok_btn", "OK", -70, 20, 140, 52, 0xf2c94c, kInk);
}

void build_panel(DisplayObject& root, const std::string& name, const std::string& title, const std::string& line,
                 Color fill) {
  auto* panel = root.add<DisplayObject>(name);
  panel->graphics().begin_fill(0x000000, 0.6).rect(0, 0, Stage::kWidth, Stage::kHeight).end_fill();
  panel->set_mouse_children(false);
  auto* box = deco(*panel);
  box->set_position(Stage::kWidth / 2, Stage::kHeight / 2);
  popup_panel(*box, 560, 250, fill, kNightDeep);
  text(*box, "", title, -280, -80, 560, 52, 40, kWhite);
  text(*box, "", line, -280, -6, 560, 30, 20, 0xe8e0ff, TextAlign::center, false);
  text(*box, "", "Tap to return to the lobby", -280, 50, 560, 30, 20, kGold);
  panel->set_visible(false);
}

void build_header(DisplayObject& root) {
  auto* bar = deco(root, "header");
  bar->graphics()
      .begin_linear_gradient({0, 0}, {0, 78}, {{0x3a2390, 0.95, 0}, {0x170d45, 0.95, 1}})
      .rect(0, 0, Stage::kWidth, 78)
      .end_fill()
      .line_style(2, kGold, 0.8)
      .move_to(0, 78)
      .line_to(Stage::kWidth, 78);
  text(root, "player_txt", "", 24, 14, 420, 30, 22, kWhite, TextAlign::left, true);
  text(root, "", "For Amusement Only. No Cash Value", 24, 46, 420, 22, 14, 0xc9b8ff, TextAlign::left, false);
  auto* title_shadow = text(root, "", "TEN NUMBER WHEEL", 383 + 3, 12 + 3, 600, 54, 40, 0x000000);
  title_shadow->set_alpha(0.5);
  text(root, "", "TEN NUMBER WHEEL", 383, 12, 600, 54, 40, kGold);
  text(root, "", "BALANCE", 1010, 10, 220, 20, 14, 0xc9b8ff, TextAlign::right, true);
  text(root, "zbtproTimerBalance_txt", "0.00", 1010, 30, 220, 36, 28, kGold, TextAlign::right, true);
}

void build_clock(DisplayObject& root) {
  text(root, "", "TIME", 880, 98, 80, 24, 16, 0xc9b8ff, TextAlign::right, true);
  auto* track = deco(root, "time_track");
  track->graphics().line_style(2, kGold, 0.7).begin_fill(0x0b0720).round_rect(961, 96, 208, 28, 14).end_fill();
  auto* bar = root.add<DisplayObject>("zbt_timer_mask");
  bar->set_mouse_enabled(false);
  bar->graphics()
      .begin_linear_gradient({965, 0}, {1165, 0}, {{0xe74c3c, 1, 0}, {0xf1c40f, 1, 0.45}, {0x2ecc71, 1, 1}})
      .round_rect(965, 100, 200, 20, 10)
      .end_fill();
  // The mask starts over the whole bar and slides right as the round goes by.
  auto* mask = root.add<DisplayObject>("zbt_timer_masktop");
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
    auto* frame = deco(root);
    frame->graphics()
        .line_style(2, kGold, 0.7)
        .begin_fill(0x0b0720, 0.85)
        .round_rect(b.x, 688, 198, 62, 14)
        .end_fill();
    text(root, "", b.label, b.x, 692, 198, 20, 13, 0xc9b8ff, TextAlign::center, true);
    text(root, b.field, "0.00", b.x, 710, 198, 36, 26, b.ink, TextAlign::center, true);
  }
  app::art::button(root, "info_btn", "INFO", 1000, 692, 150, 54, 0x5b2bbf, kWhite);
  app::art::button(root, "close_zbtp", "LOBBY", 1172, 692, 164, 54, 0x922b21, kWhite);
}

void build_connecting(DisplayObject& root) {
  auto* cover = root.add<DisplayObject>("zbt_connect");
  cover->graphics().begin_fill(0x07051a, 0.82).rect(0, 80, Stage::kWidth, Stage::kHeight - 80).end_fill();
  cover->set_mouse_children(false);
  text(*cover, "", "Connecting to the table...", 283, 350, 800, 50, 34, kWhite);
  text(*cover, "", "The wheel opens as soon as the table answers", 283, 404, 800, 30, 18, 0xc9b8ff,
       TextAlign::center, false);
}

}  // namespace

std::unique_ptr<DisplayObject> make_coin(double value) {
  auto coin = std::make_unique<DisplayObject>("zbtproCoin" + net::shortest_decimal(value));
  draw_coin(*coin, value, 80);
  coin->set_mouse_children(false);
  return coin;
}

std::unique_ptr<Clip> make_historylist() {
  auto row = std::make_unique<Clip>("historylist", 1);
  row->set_mouse_children(false);
  row->graphics().begin_fill(0xffffff, 0.06).round_rect(0, 2, 792, 34, 8).end_fill();
  const char* fields[4] = {"slNo_txt", "idNo_txt", "btNo_txt", "wnNo_txt"};
  const double cols[4] = {0, 170, 420, 620};
  for (int i = 0; i < 4; ++i) text(*row, fields[i], "", cols[i] + 10, 8, 160, 24, 17, 0xece6ff, TextAlign::left, false);
  return row;
}

void build_screen(DisplayObject& root) {
  app::art::backdrop(root, kNight, kNightDeep);
  // A soft light behind the wheel.
  auto* light = deco(root, "wheel_light");
  light->set_position(kWheelX, kWheelY);
  for (int i = 6; i >= 1; --i) light->graphics().begin_fill(0x6c3fd1, 0.05).circle(0, 0, kRimR + 20 + i * 14).end_fill();
  build_header(root);
  build_wheel(root);
  build_clock(root);
  build_history(root);
  build_board(root);
  build_buttons(root);
  build_chips(root);
  build_footer(root);
  banner(root, "zbt_pop_plc_chips", "PLACE YOUR BETS", 0x1e8449);
  banner(root, "zbt_pop_nomre_chips", "NO MORE BETS", 0xa93226);
  banner(root, "zbt_timer_pop_lst", "LAST CHANCE", 0xd68910);
  build_you_win(root);
  build_insufficient(root);
  build_info_window(root);
  build_connecting(root);
  // Above the connecting cover: the player can always leave.
  app::art::close_button(root, "zbtproTimer_close_btn", 1326, 40);
  build_panel(root, "game_unavailable", "Game unavailable", "The table cannot be played just now.", 0x7d3c98);
  build_panel(root, "network_error", "Network error!!!", "The connection to the table was lost.", 0x922b21);
}

}  // namespace orv::games::ten_number_wheel_art
