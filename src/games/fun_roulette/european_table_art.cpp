#include "games/fun_roulette/european_table_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/art.h"
#include "games/fun_roulette/board_layout.h"
#include "games/fun_roulette/european_board.h"
#include "games/fun_roulette/european_wheel.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::european_art {

namespace {

using app::art::mix;
using app::art::polar;
using app::art::text;

// --- palette ---------------------------------------------------------------
constexpr Color kFeltLight = 0x1b7a4a;
constexpr Color kFeltDark = 0x0b3d25;
constexpr Color kGold = 0xe2c275;
constexpr Color kGoldDeep = 0xa8862e;
constexpr Color kRed = 0xc0262d;
constexpr Color kBlack = 0x15181a;
constexpr Color kGreen = 0x138a3c;
constexpr Color kWhite = 0xffffff;
constexpr Color kWood = 0x6b3a1e;
constexpr Color kWoodDark = 0x3a1d0d;

// --- table geometry (stage units) ------------------------------------------
// Numbers run left to right in twelve columns of three, 3 at the top and 1 at
// the bottom of each column, as the table faces a player seated below it.
constexpr double kCellW = 54, kCellH = 66;
constexpr double kGridX = 602, kGridY = 150;  // top-left of the column of 1, 2, 3
constexpr double kZeroX = kGridX - kCellW;
constexpr double kGridBottom = kGridY + 3 * kCellH;
constexpr double kGridRight = kGridX + 12 * kCellW;
constexpr double kOutsideH = 52;

double column_of(int n) { return (n - 1) / 3; }
double row_of(int n) { return (n - 1) % 3; }  // 0 at the bottom
double cell_left(int n) { return kGridX + column_of(n) * kCellW; }
double cell_top(int n) { return kGridY + (2 - row_of(n)) * kCellH; }

}  // namespace

// A filled ring slice between two radii and two angles.
void ring_slice(Graphics& g, double inner, double outer, double from_deg, double to_deg, Color fill) {
  g.begin_fill(fill);
  app::art::ring_slice_path(g, inner, outer, from_deg, to_deg);
  g.end_fill();
}

void ring(Graphics& g, double inner, double outer, Color fill) {
  g.begin_fill(fill).circle(0, 0, outer).circle(0, 0, inner).end_fill();
}

namespace {

// --- positions -------------------------------------------------------------

// The lit look of a position: a gold wash over its box (cells) or a gold spot
// (the small positions on the lines).
void lit_box(Clip& pos, double w, double h) {
  auto* glow = pos.add<DisplayObject>("glow");
  glow->graphics()
      .line_style(3, 0xfff2b0)
      .begin_fill(kGold, 0.45)
      .rect(-w / 2 + 2, -h / 2 + 2, w - 4, h - 4)
      .end_fill();
  glow->set_mouse_enabled(false);
  pos.show_on(glow, 2);
}

void lit_spot(Clip& pos) {
  auto* glow = pos.add<DisplayObject>("glow");
  glow->graphics().line_style(2, 0xfff2b0).begin_fill(kGold, 0.85).circle(0, 0, 7).end_fill();
  glow->set_mouse_enabled(false);
  pos.show_on(glow, 2);
}

// A position clip centred on (cx, cy): frame 1 unlit, frame 2 lit.
Clip* position(DisplayObject& root, std::string_view name, double cx, double cy) {
  auto* pos = root.add<Clip>(std::string(name), 2);
  pos->set_position(cx, cy);
  return pos;
}

void number_cell(DisplayObject& root, int n) {
  const double x = cell_left(n), y = cell_top(n);
  auto* pos = position(root, "pt" + std::to_string(n), x + kCellW / 2, y + kCellH / 2);
  const Color fill = board_layout::is_red(n) ? kRed : kBlack;
  pos->graphics()
      .line_style(2, kGold)
      .begin_fill(kFeltLight, 0.0)
      .rect(-kCellW / 2, -kCellH / 2, kCellW, kCellH)
      .end_fill()
      .no_line()
      .begin_fill(0x000000, 0.35)
      .ellipse(-19, -21, 40, 46)
      .end_fill()
      .line_style(1.5, mix(fill, kWhite, 0.35))
      .begin_linear_gradient({0, -23}, {0, 23}, {{mix(fill, kWhite, 0.18), 1, 0}, {fill, 1, 1}})
      .ellipse(-20, -23, 40, 46)
      .end_fill();
  text(*pos, "label", std::to_string(n), -kCellW / 2, -13, kCellW, 26, 19, kWhite);
  lit_box(*pos, kCellW, kCellH);
}

void zero_cell(DisplayObject& root) {
  const double h = 3 * kCellH;
  auto* pos = position(root, "pt0", kZeroX + kCellW / 2, kGridY + h / 2);
  const double l = -kCellW / 2, r = kCellW / 2, t = -h / 2, b = h / 2;
  // The zero's box ends in a point towards the wheel, as on a real layout.
  pos->graphics()
      .line_style(2, kGold)
      .begin_fill(kGreen)
      .move_to(r, t)
      .line_to(l + 16, t)
      .line_to(l, 0)
      .line_to(l + 16, b)
      .line_to(r, b)
      .line_to(r, t)
      .end_fill();
  text(*pos, "label", "0", l, -16, kCellW, 32, 26, kWhite);
  auto* glow = pos->add<DisplayObject>("glow");
  glow->graphics()
      .line_style(3, 0xfff2b0)
      .begin_fill(kGold, 0.45)
      .move_to(r - 2, t + 2)
      .line_to(l + 17, t + 2)
      .line_to(l + 2, 0)
      .line_to(l + 17, b - 2)
      .line_to(r - 2, b - 2)
      .line_to(r - 2, t + 2)
      .end_fill();
  glow->set_mouse_enabled(false);
  pos->show_on(glow, 2);
}

// A cell of the outside bets, centred, with a label.
Clip* outside_cell(DisplayObject& root, std::string_view name, double x, double y, double w, double h,
                   const std::string& label) {
  auto* pos = position(root, name, x + w / 2, y + h / 2);
  pos->graphics().line_style(2, kGold).begin_fill(kFeltLight, 0.0).rect(-w / 2, -h / 2, w, h).end_fill();
  if (!label.empty()) text(*pos, "label", label, -w / 2, -11, w, 24, 17, kWhite);
  lit_box(*pos, w, h);
  return pos;
}

// A diamond for the colour bets.
void colour_cell(DisplayObject& root, std::string_view name, double x, double y, double w, double h, Color c) {
  auto* pos = outside_cell(root, name, x, y, w, h, "");
  pos->graphics()
      .line_style(1.5, kWhite, 0.8)
      .begin_fill(c)
      .move_to(-30, 0)
      .line_to(0, -15)
      .line_to(30, 0)
      .line_to(0, 15)
      .line_to(-30, 0)
      .end_fill();
  // Keep the glow above the diamond.
  if (auto* glow = pos->try_find("glow")) glow->bring_to_front();
}

// A small position on a line or a crossing: its box only takes presses.
void line_spot(DisplayObject& root, std::string_view name, double cx, double cy, double w, double h) {
  auto* pos = position(root, name, cx, cy);
  pos->graphics().begin_fill(0x000000, 0.0).rect(-w / 2, -h / 2, w, h).end_fill();
  lit_spot(*pos);
}

}  // namespace

void build_board(DisplayObject& root) {
  // Felt of the layout with its gold trim.
  auto* felt = root.add<DisplayObject>("board_felt");
  const double fx = kZeroX - 14, fy = kGridY - 14;
  const double fw = kGridRight + kCellW - kZeroX + 28, fh = 3 * kCellH + 2 * kOutsideH + 28;
  felt->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(fx + 5, fy + 7, fw, fh, 18)
      .end_fill()
      .line_style(4, kGoldDeep)
      .begin_linear_gradient({0, fy}, {0, fy + fh}, {{0x1f8a55, 1, 0}, {0x146b3e, 1, 1}})
      .round_rect(fx, fy, fw, fh, 18)
      .end_fill();
  felt->graphics().line_style(1.5, kGold, 0.9).round_rect(fx + 6, fy + 6, fw - 12, fh - 12, 13);
  felt->set_mouse_enabled(false);

  // The cells, in the order that keeps the smaller positions on top.
  zero_cell(root);
  for (int n = 1; n <= 36; ++n) number_cell(root, n);
  for (int c = 1; c <= 3; ++c) {
    // Column c holds c, c + 3, ...: row c - 1 counted from the bottom.
    const double y = kGridY + (3 - c) * kCellH;
    auto* col = outside_cell(root, "column_" + std::to_string(c), kGridRight, y, kCellW, kCellH, "2 to 1");
    if (auto* label = dynamic_cast<TextField*>(col->try_find("label"))) label->set_font_size(13);
  }
  const char* dozens[] = {"1st 12", "2nd 12", "3rd 12"};
  for (int d = 1; d <= 3; ++d)
    outside_cell(root, "twelve_" + std::to_string(d), kGridX + (d - 1) * 4 * kCellW, kGridBottom, 4 * kCellW,
                 kOutsideH, dozens[d - 1]);
  const double ey = kGridBottom + kOutsideH, ew = 2 * kCellW;
  outside_cell(root, "first_1to18", kGridX + 0 * ew, ey, ew, kOutsideH, "1 to 18");
  outside_cell(root, "even", kGridX + 1 * ew, ey, ew, kOutsideH, "EVEN");
  colour_cell(root, "red", kGridX + 2 * ew, ey, ew, kOutsideH, kRed);
  colour_cell(root, "black", kGridX + 3 * ew, ey, ew, kOutsideH, kBlack);
  outside_cell(root, "odd", kGridX + 4 * ew, ey, ew, kOutsideH, "ODD");
  outside_cell(root, "first_19to36", kGridX + 5 * ew, ey, ew, kOutsideH, "19 to 36");

  // Splits on the lines between two numbers.
  for (int n = 1; n <= 36; ++n) {
    if (row_of(n) < 2)  // n and n + 1 share a column: the line above n
      line_spot(root, "split_" + std::to_string(n) + "_" + std::to_string(n + 1), cell_left(n) + kCellW / 2,
                cell_top(n), 30, 14);
    if (n + 3 <= 36)  // n and n + 3 side by side: the line to the right of n
      line_spot(root, "split_" + std::to_string(n) + "_" + std::to_string(n + 3), cell_left(n) + kCellW,
                cell_top(n) + kCellH / 2, 14, 34);
  }
  for (int n = 1; n <= 3; ++n)
    line_spot(root, "split_0_" + std::to_string(n), kGridX, cell_top(n) + kCellH / 2, 14, 34);
  // Corners on the crossings.
  for (int a = 1; a + 4 <= 36; ++a) {
    if (row_of(a) == 2) continue;
    line_spot(root,
              "corner_" + std::to_string(a) + "_" + std::to_string(a + 1) + "_" + std::to_string(a + 3) + "_" +
                  std::to_string(a + 4),
              cell_left(a) + kCellW, cell_top(a), 18, 18);
  }
  // Streets and lines on the outer edge of the row of 1, 4, 7...
  for (int k = 1; k <= 12; ++k)
    line_spot(root, "street_" + std::to_string(k), kGridX + (k - 0.5) * kCellW, kGridBottom, 30, 16);
  for (int k = 1; k <= 11; ++k)
    line_spot(root, "line_" + std::to_string(k), kGridX + k * kCellW, kGridBottom, 18, 18);
  // The trios where the zero meets the lines between 1, 2 and 3.
  line_spot(root, "trio_1", kGridX, cell_top(1), 18, 18);
  line_spot(root, "trio_2", kGridX, cell_top(2), 18, 18);
}

namespace {

// --- wheel -----------------------------------------------------------------

void build_wheel(DisplayObject& root) {
  namespace w = european_wheel;
  auto* container = root.add<DisplayObject>("container");
  container->set_position(268, 318);
  container->set_scale(1.62);
  container->set_mouse_enabled(false);

  // The bowl: a shadow and the wooden rim do not turn with the wheel.
  auto* bowl = container->add<DisplayObject>("wheel_bowl");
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
  auto& g = wheel->graphics();
  ring(g, 94, 97, kGold);
  for (int i = 0; i < w::kPockets; ++i) {
    const int n = w::pocket_order[static_cast<std::size_t>(i)];
    const double centre = w::kZeroSliceCentre + i * w::kPocketSlice;
    const double from = centre - w::kPocketSlice / 2, to = centre + w::kPocketSlice / 2;
    const Color c = n == 0 ? kGreen : board_layout::is_red(n) ? kRed : kBlack;
    ring_slice(g, 78, 94, from, to, c);                    // the number ring
    ring_slice(g, 60, 78, from, to, mix(c, 0x000000, 0.35));  // the pocket
  }
  // Frets between the pockets.
  g.line_style(1.2, kGold);
  for (int i = 0; i < w::kPockets; ++i) {
    const double a = w::kZeroSliceCentre + (i - 0.5) * w::kPocketSlice;
    const Point p = polar(60, a), q = polar(94, a);
    g.move_to(p.x, p.y).line_to(q.x, q.y);
  }
  g.line_style(1.5, kGold).circle(0, 0, 78).circle(0, 0, 60);
  // The cone, with four gold spokes.
  g.no_line()
      .begin_linear_gradient({-40, -60}, {40, 60}, {{0xa0622f, 1, 0}, {kWood, 1, 0.6}, {kWoodDark, 1, 1}})
      .circle(0, 0, 59)
      .end_fill();
  g.line_style(3, kGoldDeep);
  for (int i = 0; i < 4; ++i) {
    const Point p = polar(22, i * 90 + 45), q = polar(56, i * 90 + 45);
    g.move_to(p.x, p.y).line_to(q.x, q.y);
  }
  wheel->set_mouse_enabled(false);
  // The numbers, upright towards the rim.
  for (int i = 0; i < w::kPockets; ++i) {
    const int n = w::pocket_order[static_cast<std::size_t>(i)];
    const double a = w::kZeroSliceCentre + i * w::kPocketSlice;
    auto* holder = wheel->add<DisplayObject>("");
    holder->set_rotation(a + 90);
    const Point p = polar(86, a);
    holder->set_position(p.x, p.y);
    text(*holder, "", std::to_string(n), -10, -6, 20, 12, 8.5, kWhite);
    holder->set_mouse_enabled(false);
  }
  // The pocket marks, where the ball last shows before it drops.
  for (int n = 0; n < w::kPockets; ++n) {
    auto* mark = wheel->add<DisplayObject>("mark" + std::to_string(n));
    const Point p = polar(kMarkRadius, w::mark_degrees(n));
    mark->set_position(p.x, p.y);
    mark->set_mouse_enabled(false);
  }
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
  centre->set_frame_look([arms](Clip& c) { arms->set_rotation((c.current_frame() - 1) * 90.0 / kCentreFrames); });
  centre->goto_and_stop(1);
}

// --- chips -----------------------------------------------------------------

struct chip_style {
  int value;
  Color face;
  Color ink;
};
constexpr std::array<chip_style, 8> kChips = {{{1, 0xf2f2f2, 0x1a1a1a},
                                               {5, 0xc62828, kWhite},
                                               {10, 0x1e63c4, kWhite},
                                               {25, 0x2e9e4f, kWhite},
                                               {50, 0xef7d1a, kWhite},
                                               {100, 0x222222, kWhite},
                                               {500, 0x7b3fb5, kWhite},
                                               {1000, 0xe5b73b, 0x1a1a1a}}};

}  // namespace

void draw_chip(Graphics& g, double r, Color face) { app::art::chip_face(g, r, face); }

namespace {

std::string chip_label(double v) { return v >= 1000 ? std::to_string(static_cast<int>(v / 1000)) + "K" : net::shortest_decimal(v); }

void build_chips(DisplayObject& root) {
  constexpr double y = 500, x0 = 660, dx = 82;
  for (std::size_t i = 0; i < kChips.size(); ++i) {
    const auto& s = kChips[i];
    auto* chip = root.add<Clip>("NewRoul_coin_" + net::shortest_decimal(s.value), 2);
    chip->set_position(x0 + static_cast<double>(i) * dx, y);
    // The selected chip stands raised in a gold ring.
    auto* ringed = chip->add<DisplayObject>("selected");
    ringed->graphics().line_style(4, 0xfff2b0).begin_fill(kGold, 0.35).circle(0, 0, 37).end_fill();
    ringed->set_mouse_enabled(false);
    chip->show_on(ringed, 2);
    auto* face = chip->add<DisplayObject>("face");
    draw_chip(face->graphics(), 31, s.face);
    face->set_mouse_children(false);
    text(*chip, "label", chip_label(s.value), -25, -11, 50, 22, 17, s.ink);
    chip->set_frame_look([face](Clip& c) { face->set_y(c.current_frame() == 2 ? -5 : 0); });
  }
}

// --- buttons, texts, clocks --------------------------------------------------

// An action button: frame 1 at rest; while lit it plays a glow round its frames.
Clip* action_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                    double w, double h, Color fill) {
  auto* b = root.add<Clip>(name, kButtonFrames);
  b->set_position(x, y);
  auto* glow = b->add<DisplayObject>("glow");
  glow->graphics().no_line().begin_fill(0xfff2b0, 0.55).round_rect(-7, -7, w + 14, h + 14, h / 2 + 5).end_fill();
  glow->set_mouse_enabled(false);
  auto* face = b->add<DisplayObject>("face");
  face->graphics()
      .begin_fill(0x000000, 0.4)
      .round_rect(3, 5, w, h, h / 2)
      .end_fill()
      .line_style(2.5, kGold)
      .begin_linear_gradient({0, 0}, {0, h}, {{mix(fill, kWhite, 0.3), 1, 0}, {fill, 1, 0.55}, {mix(fill, 0x000000, 0.35), 1, 1}})
      .round_rect(0, 0, w, h, h / 2)
      .end_fill();
  face->set_mouse_enabled(true);
  text(*b, "label", label, 0, h / 2 - 13, w, 26, 20, kWhite);
  // At rest the button is dimmed, so a lit one stands out even between pulses.
  auto* veil = b->add<DisplayObject>("veil");
  veil->graphics().no_line().begin_fill(0x000000, 0.42).round_rect(0, 0, w, h, h / 2).end_fill();
  veil->set_mouse_enabled(false);
  b->set_frame_look([glow, veil](Clip& c) {
    const int f = c.current_frame();
    glow->set_visible(f > 1);
    veil->set_visible(f == 1);
    glow->set_alpha(0.55 + 0.45 * std::sin(std::numbers::pi * (f - 1) / (kButtonFrames - 1)));
  });
  return b;
}

}  // namespace

// A small box with a caption over a value text.
TextField* stat_box(DisplayObject& root, const std::string& name, const std::string& caption, double x, double y,
                    double w) {
  auto* box = root.add<DisplayObject>("");
  box->graphics()
      .line_style(2, kGoldDeep)
      .begin_fill(0x000000, 0.45)
      .round_rect(x, y, w, 56, 10)
      .end_fill();
  box->set_mouse_enabled(false);
  text(root, "", caption, x, y + 4, w, 18, 13, kGold);
  return text(root, name, "0", x, y + 22, w, 30, 22, kWhite);
}

namespace {

void build_timer(DisplayObject& root) {
  auto* timer = root.add<Clip>("NewRoul_Timer", kTimerFrames);
  timer->set_position(1190, 48);
  timer->set_mouse_enabled(false);
  auto* face = timer->add<DisplayObject>("face");
  face->graphics().line_style(2, kGoldDeep).begin_fill(0x000000, 0.55).circle(0, 0, 34).end_fill();
  auto* arc = timer->add<DisplayObject>("arc");
  text(*timer, "txt", "", -30, -15, 60, 30, 24, kWhite);
  timer->set_frame_look([arc](Clip& c) {
    const double part = static_cast<double>(c.current_frame()) / kTimerFrames;
    const int f = c.current_frame();
    const Color colour = f > 15 ? 0x3ddc84 : f > 10 ? 0xf5b041 : 0xe74c3c;
    arc->graphics().clear().line_style(5, colour);
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i) {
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
    text(*h, "txt", "", -18, -10, 36, 20, 15, kWhite);
    // The newest result stands out.
    if (i == 0) h->set_scale(1.18);
  }
}

}  // namespace

DisplayObject* room(DisplayObject& root, Color top, Color bottom, Color bar) {
  auto* room = root.add<DisplayObject>("room");
  room->graphics()
      .begin_linear_gradient({0, 0}, {0, Stage::kHeight}, {{top, 1, 0}, {bottom, 1, 1}})
      .rect(0, 0, Stage::kWidth, Stage::kHeight)
      .end_fill();
  room->graphics().line_style(1, 0xffffff, 0.03);
  for (double x = -Stage::kHeight; x < Stage::kWidth; x += 22)
    room->graphics().move_to(x, Stage::kHeight).line_to(x + Stage::kHeight, 0);
  // The top bar.
  room->graphics()
      .no_line()
      .begin_linear_gradient({0, 0}, {0, 96}, {{bar, 0.95, 0}, {bar, 0.6, 1}})
      .rect(0, 0, Stage::kWidth, 96)
      .end_fill()
      .line_style(2, kGoldDeep)
      .move_to(0, 96)
      .line_to(Stage::kWidth, 96);
  room->set_mouse_enabled(false);
  return room;
}

void build_screen(DisplayObject& root) {
  // The room: deep green felt under a soft light.
  room(root, 0x14603a, kFeltDark, 0x0a2016);

  text(root, "", "EUROPEAN ROULETTE", 28, 16, 460, 40, 32, kGold, TextAlign::left);
  text(root, "", "Single Zero  ·  For Amusement Only. No Cash Value", 30, 58, 480, 22, 14, 0xd5e8dd,
       TextAlign::left);

  stat_box(root, "NewRoulBalance_txt", "BALANCE", 560, 20, 190);
  stat_box(root, "NewRoul_total_bet_txt", "TOTAL BET", 768, 20, 150);
  stat_box(root, "NewRoul_total_won_txt", "WIN", 936, 20, 150);
  build_timer(root);

  build_wheel(root);
  build_centre(root);
  build_history(root);
  build_board(root);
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
  text(root, "NewRoul_info_txt", "", 548, 657, 770, 30, 20, 0xfff2b0);
  text(root, "", "For Amusement Only. No Cash Value", 0, 730, Stage::kWidth, 24, 15, 0xb7d3c3, TextAlign::center,
       false);
}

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
  const chip_style* style = &kChips.front();
  for (const auto& s : kChips)
    if (stake >= s.value) style = &s;
  chip.graphics().clear();
  draw_chip(chip.graphics(), 14, style->face);
  if (auto* t = dynamic_cast<TextField*>(chip.try_find("txt"))) {
    t->set_color(style->ink);
    t->set_font_size(stake >= 1000 ? 8.5 : 10);
  }
}

}  // namespace orv::games::european_art
