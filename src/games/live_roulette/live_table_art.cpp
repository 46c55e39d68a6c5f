/*
 * Draws the pieces of the live roulette screens as named scene objects and leaves moving, filling
 * and showing them to the table, which finds them by name; the names are therefore a contract with
 * live_table_objects. Stacked chips and chip buttons take their colours and labels from one style
 * table, so a stake looks like the button that placed it. The wheel is laid out from the same
 * start angles the ball run uses, so the ball ends near the pocket of its number. Nothing here
 * keeps state: each builder adds new objects to the parent it is given, and the tip, the marker
 * and the panels start hidden.
 */
#include "games/live_roulette/live_table_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/board_layout.h"
#include "games/live_roulette/live_board.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::live_art {

namespace {

using app::art::text;
using app::art::mix;
using app::art::polar;
using namespace art_kit::roulette_colours;
using art_kit::kWhite;

// The order is shared: entry i draws the button named live_board::chip_buttons[i], and
// addcoin_value takes that button's stake from chip_values[i]. Adding, removing or moving a chip
// means changing all three alike, or a button would show one value and stake another.
constexpr std::array<art_kit::chip_style, 8> kChips = {{{2, 0xf2f2f2, 0x1a1a1a},
                                                        {5, 0xc62828, kWhite},
                                                        {10, 0x1e63c4, kWhite},
                                                        {50, 0xef7d1a, kWhite},
                                                        {100, 0x222222, kWhite},
                                                        {500, 0x7b3fb5, kWhite},
                                                        {1000, 0xe5b73b, 0x1a1a1a},
                                                        {3000, 0x0e9f8e, kWhite}}};

// Exact comparison is enough, since these whole numbers are held exactly by a double. A value
// outside the table gets the style of the 2 chip.
const art_kit::chip_style& style_of(double value) {
  for (const auto& s : kChips)
    if (s.value == value) return s;
  return kChips.front();
}

constexpr double kSlice = 360.0 / 37;

// Each number's slice centre in degrees, in wheel order: the pockets sorted by
// where the ball run that starts at the number's angle last shows, laid in
// equal slices from the turn that is on average closest to those angles.
std::array<std::pair<double, int>, 37> pocket_slices() {
  std::array<std::pair<double, int>, 37> order{};
  for (int n = 0; n < 37; ++n) {
    const double a = live_board::start_angle_table[static_cast<std::size_t>(n)] - live_board::kRunAngleDrop;
    order[static_cast<std::size_t>(n)] = {a * 180 / std::numbers::pi, n};
  }
  // From here on the index is the place around the wheel, no longer the number; the number travels
  // along as the second half of the pair.
  std::sort(order.begin(), order.end());
  // Averages how far each sorted angle lies from its place in an even row starting at 0; that mean
  // is the turn with the smallest squared error. With slices of 10 and angles 10, 21 and 29, the
  // offsets 10, 11 and 9 give a base of 10, so the slices land on 10, 20 and 30.
  double base = 0;
  for (std::size_t i = 0; i < order.size(); ++i) base += order[i].first - static_cast<double>(i) * kSlice;
  base /= static_cast<double>(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i].first = base + static_cast<double>(i) * kSlice;
  return order;
}

}  // namespace

DisplayObject* make_chip(DisplayObject& parent, double value, std::size_t k) {
  const auto& s = style_of(value);
  auto* chip = parent.add<DisplayObject>("Coin" + net::shortest_decimal(value));
  // Up to twelve chips rise; a taller pile keeps its top where the twelfth stands.
  constexpr double r = 13, rise = 2.6;
  auto* face = chip->add<DisplayObject>("face");
  // This comes on top of the one unit per chip that redraw_stack gives: chip 5 stands 5 up and its
  // face another 13. From k = 12 on the face stays at 31.2 and only the single units still add up.
  face->set_y(-rise * static_cast<double>(std::min<std::size_t>(k, 12)));
  auto& g = face->graphics();
  // The chip's edge shows below its face.
  if (k == 0) g.no_line().begin_fill(0x000000, 0.35).ellipse(-r + 1.5, -r + 4.5, 2 * r, 2 * r).end_fill();
  g.no_line().begin_fill(mix(s.face, 0x000000, 0.5)).ellipse(-r, -r + 3, 2 * r, 2 * r).end_fill();
  g.begin_fill(mix(s.face, 0xffffff, 0.25)).rect(-r, -0.5, 2 * r, 1.2).end_fill();
  app::art::chip_face(g, r, s.face);
  text(*face, "", art_kit::chip_label(s.value), -r, -6, 2 * r, 12, value >= 100 ? 8 : 9.5, s.ink);
  chip->set_mouse_children(false);
  return chip;
}

void chip_buttons(DisplayObject& root, const std::string& prefix, double x, double y, double dx) {
  // Added before the chips, so it lies under them and, with a radius of 37 against their 31, shows
  // as a ring around the chosen one. It starts at the 2 chip, in step with the table's starting
  // coin_value of 2; addcoin_value moves it afterwards.
  auto* arrow = root.add<DisplayObject>("arrw");
  arrow->graphics().line_style(4, 0xfff2b0).begin_fill(kGold, 0.35).circle(0, 0, 37).end_fill();
  arrow->set_position(x, y);
  arrow->set_mouse_enabled(false);
  for (std::size_t i = 0; i < kChips.size(); ++i) {
    const auto& s = kChips[i];
    // addcoin_value recognises a button by this whole name, so the prefix must equal the profile's
    // chip_prefix.
    auto* chip = root.add<DisplayObject>(prefix + live_board::chip_buttons[i]);
    chip->set_position(x + static_cast<double>(i) * dx, y);
    app::art::chip_face(chip->graphics(), 31, s.face);
    text(*chip, "", art_kit::chip_label(s.value), -25, -11, 50, 22, 17, s.ink);
    chip->set_mouse_children(false);
  }
}

// All radii are measured from the container's origin, before scaling. The default object names
// look for container, wheel and ball below wheel_stand, so with those names the parent has to be
// that stand.
DisplayObject* wheel(DisplayObject& parent, double x, double y, double scale) {
  using art_kit::ring;
  using art_kit::ring_slice;
  auto* container = parent.add<DisplayObject>("container");
  container->set_position(x, y);
  container->set_scale(scale);
  container->set_mouse_enabled(false);
  // The bowl and its ball track stand still.
  auto* bowl = container->add<DisplayObject>("bowl");
  bowl->graphics()
      .begin_fill(0x000000, 0.45)
      .circle(5, 8, 172)
      .end_fill()
      .begin_linear_gradient({0, -170}, {0, 170}, {{0x9a5a2c, 1, 0}, {0x3a1d0d, 1, 1}})
      .circle(0, 0, 170)
      .end_fill();
  bowl->graphics().line_style(3, kGold).circle(0, 0, 169).line_style(1.5, kGoldDeep).circle(0, 0, 160);
  bowl->graphics()
      .no_line()
      .begin_linear_gradient({0, -158}, {0, 158}, {{0x4a2a16, 1, 0}, {0x1e0f06, 1, 1}})
      .circle(0, 0, 158)
      .end_fill();
  bowl->graphics().line_style(1, 0xffffff, 0.12).circle(0, 0, 128);

  // The wheel turns with its pockets, marks and ball. Each pocket spans half
  // the way to its neighbours, so every slice holds its own mark.
  auto* wheel = container->add<Clip>("wheel", 1);
  auto& g = wheel->graphics();
  ring(g, 104, 108, kGold);
  // The pockets in wheel order, as the run's end angles sort them; they are
  // drawn in equal slices turned to fit those angles best, and each mark
  // stands in the middle of its slice (at most a few degrees from where the
  // ball last shows moving).
  const auto order = pocket_slices();
  // Each slice is painted in two bands, 86 to 104 in full colour for the number and 66 to 86
  // darkened for the mark, then gets a gold line along its first edge. The closing no_line keeps
  // that gold from outlining the next slice.
  for (const auto& [deg, n] : order) {
    const double from = deg - kSlice / 2, to = deg + kSlice / 2;
    const Color c = n == 0 ? kGreen : board_layout::is_red(n) ? kRed : kBlack;
    ring_slice(g, 86, 104, from, to, c);
    ring_slice(g, 66, 86, from, to, mix(c, 0x000000, 0.35));
    g.line_style(1.2, kGold);
    const Point p = polar(66, from), q = polar(104, from);
    g.move_to(p.x, p.y).line_to(q.x, q.y).no_line();
  }
  g.line_style(1.5, kGold).circle(0, 0, 86).circle(0, 0, 66);
  g.no_line()
      .begin_linear_gradient({-45, -65}, {45, 65}, {{0xa0622f, 1, 0}, {0x6b3a1e, 1, 0.6}, {0x3a1d0d, 1, 1}})
      .circle(0, 0, 65)
      .end_fill();
  g.line_style(3, kGoldDeep);
  for (int i = 0; i < 4; ++i) {
    const Point p = polar(20, i * 90 + 45), q = polar(60, i * 90 + 45);
    g.move_to(p.x, p.y).line_to(q.x, q.y);
  }
  g.no_line()
      .begin_linear_gradient({-18, -18}, {18, 18}, {{0xfbe7a1, 1, 0}, {kGoldDeep, 1, 1}})
      .circle(0, 0, 18)
      .end_fill();
  wheel->set_mouse_enabled(false);
  for (const auto& [deg, n] : order) {
    auto* holder = wheel->add<DisplayObject>("");
    // The extra quarter turn points the tops of the digits at the rim instead of along it.
    holder->set_rotation(deg + 90);
    const Point p = polar(95, deg);
    holder->set_position(p.x, p.y);
    text(*holder, "", std::to_string(n), -10, -6, 20, 12, 9, kWhite);
    holder->set_mouse_enabled(false);
    // A mark draws nothing and only carries a position. As a child of the wheel it turns along, so
    // it stays with its pocket at any rotation.
    auto* mark = wheel->add<DisplayObject>("mark" + std::to_string(n));
    const Point m = polar(kMarkRadius, deg);
    mark->set_position(m.x, m.y);
    mark->set_mouse_enabled(false);
  }
  // Added last, so it is drawn over pockets, numbers and marks. Its position is in the wheel's own
  // coordinates and therefore turns with the wheel.
  auto* ball = wheel->add<DisplayObject>("ball");
  ball->graphics()
      .begin_fill(0x000000, 0.35)
      .circle(1.4, 1.8, 6.4)
      .end_fill()
      .begin_linear_gradient({-5, -5}, {5, 5}, {{0xffffff, 1, 0}, {0xd8d8d8, 1, 0.6}, {0x9a9a9a, 1, 1}})
      .circle(0, 0, 6)
      .end_fill();
  ball->set_mouse_enabled(false);
  return container;
}

// The radius has to agree with the profile's ring_radius for the face to fit the ring. At 53 the
// backing disc reaches 61 and the filled centre about 29.
Clip* clock(DisplayObject& root, const std::string& clip_name, double x, double y, double radius) {
  auto* c = root.add<Clip>(clip_name, 1);
  c->set_position(x, y);
  c->set_mouse_enabled(false);
  auto* back = c->add<DisplayObject>("back");
  back->graphics()
      .begin_fill(0x000000, 0.5)
      .circle(0, 0, radius + 8)
      .end_fill()
      .line_style(2, kGoldDeep)
      .circle(0, 0, radius + 8);
  auto* face = c->add<DisplayObject>("face");
  face->graphics().line_style(2, kGold).circle(0, 0, radius).begin_fill(0x0b2a1a).circle(0, 0, radius * 0.55).end_fill();
  face->set_mouse_enabled(false);
  return c;
}

// x is the centre of the first cell, not its left edge. With a dx of 40 the cells are 34 wide with
// gaps of 6, and the last is centred at x + 360. The texts are children of root rather than of the
// cells, so prefix and index alone name them.
void history_strip(DisplayObject& root, const std::string& prefix, double x, double y, double dx) {
  for (int i = 0; i < 10; ++i) {
    auto* cell = root.add<DisplayObject>("");
    const double cx = x + i * dx;
    cell->graphics()
        .line_style(1.5, kGoldDeep)
        .begin_fill(0x000000, i == 9 ? 0.7 : 0.45)
        .round_rect(cx - dx / 2 + 3, y - 20, dx - 6, 40, 8)
        .end_fill();
    if (i == 9) cell->graphics().line_style(2, kGold).round_rect(cx - dx / 2 + 3, y - 20, dx - 6, 40, 8);
    cell->set_mouse_enabled(false);
    text(root, prefix + std::to_string(i), "", cx - dx / 2, y - 13, dx, 26, 20, kWhite);
  }
}

// The point of the tip reaches up to y = -22. toolTip places the tip 40 below the pointer, which
// leaves the point 18 below it; changing either figure changes that gap. Mouse input is off so the
// tip cannot come between the pointer and the board position that shows it.
void value_tip(DisplayObject& root, const std::string& name) {
  auto* tip = root.add<DisplayObject>(name);
  tip->graphics()
      .line_style(1.5, kGold)
      .begin_fill(0x101010, 0.92)
      .round_rect(-34, -14, 68, 28, 8)
      .end_fill()
      .no_line()
      .begin_fill(0x101010, 0.92)
      .move_to(-7, -14)
      .line_to(0, -22)
      .line_to(7, -14)
      .end_fill();
  text(*tip, "txt", "", -34, -10, 68, 20, 15, 0xfff2b0);
  tip->set_mouse_enabled(false);
  tip->set_mouse_children(false);
  tip->set_visible(false);
}

void board_marker(DisplayObject& root, const std::string& name) {
  auto* tip = root.add<Clip>(name, 1);
  tip->graphics()
      .line_style(3, 0xfff2b0)
      .begin_fill(kWhite, 0.25)
      .circle(0, 0, 22)
      .end_fill();
  // A ring around the winning number: nothing at its centre, so the number shows.
  tip->set_mouse_enabled(false);
  tip->set_visible(false);
}

// Drawn in stage coordinates, so root is expected to sit at the stage's origin. The dimming
// rectangle belongs to the panel itself and covers the whole stage, so a shown panel takes the
// presses over everything beneath it. An empty press_text leaves out only the button look; the
// panel still takes presses.
DisplayObject* panel(DisplayObject& root, const std::string& name, const std::string& heading,
                     const std::string& line, const std::string& press_text) {
  constexpr double w = 520, h = 230;
  const double x = (Stage::kWidth - w) / 2, y = (Stage::kHeight - h) / 2;
  auto* p = root.add<DisplayObject>(name);
  p->graphics()
      .no_line()
      .begin_fill(0x000000, 0.55)
      .rect(0, 0, Stage::kWidth, Stage::kHeight)
      .end_fill()
      .line_style(3, kGold)
      .begin_linear_gradient({0, y}, {0, y + h}, {{0x1d4d33, 1, 0}, {0x0b2a1a, 1, 1}})
      .round_rect(x, y, w, h, 18)
      .end_fill();
  text(*p, "", heading, x, y + 30, w, 40, 30, kGold);
  text(*p, "", line, x + 20, y + 84, w - 40, 30, 18, kWhite);
  if (!press_text.empty()) {
    p->graphics()
        .line_style(2, kGold)
        .begin_linear_gradient({0, y + 150}, {0, y + 200}, {{0x3aa86a, 1, 0}, {0x1b6b40, 1, 1}})
        .round_rect(x + w / 2 - 110, y + 150, 220, 50, 25)
        .end_fill();
    text(*p, "", press_text, x + w / 2 - 110, y + 162, 220, 26, 20, kWhite);
  }
  p->set_mouse_children(false);
  p->set_visible(false);
  return p;
}

// The label line is 24 high, so h / 2 - 12 centres it: with h = 50 it starts at 13. With the
// children's mouse input off, a press on the label counts as one on the button.
Clip* button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y, double w,
             double h, Color fill) {
  auto* b = root.add<Clip>(name, 1);
  b->set_position(x, y);
  art_kit::pill_face(b->graphics(), w, h, fill, kGold, 0.4);
  text(*b, "label", label, 0, h / 2 - 12, w, 24, 18, kWhite);
  b->set_mouse_children(false);
  return b;
}

}  // namespace orv::games::live_art
