/*
 * Draws the lobby icons in code, with no image files. add_lobby_icon builds a button from back to
 * front: three looks for the pointer states, one picture shared by them, then the label. The
 * helpers above it paint the pictures, either straight into the graphics of the object they are
 * given or as children of it. Their coordinates are relative to that object, with y growing
 * downward, and later fills cover earlier ones, so the order of the calls is part of the drawing.
 */
#include "lobby/lobby_icons.h"

#include <cmath>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::app {

namespace {

constexpr double kHalf = 95;  // the card is 190 x 190 about its centre

struct icon_style {
  const char* title;
  Color card_top, card_bottom;
};

// Indexed like the switch in add_lobby_icon, so a row moved here must move there too, or a title
// ends up under another game's picture.
constexpr icon_style kStyles[10] = {
    {"Green Roulette 60", 0x1e8449, 0x0b3d22}, {"European Roulette", 0x7d3c98, 0x3b1650},
    {"Andar Bahar", 0xb03a2e, 0x5b1a14},       {"American Roulette", 0xca6f1e, 0x6e3a0c},
    {"Fun Target", 0x117a65, 0x073d33},        {"Triple Chance", 0x2e4053, 0x141d26},
    {"Mini Timer", 0x1f618d, 0x0c2c42},        {"Number Wheel", 0x884ea0, 0x3f1f4d},
    {"Roulette Spin", 0xb7950b, 0x5c4a05},     {"Blue Roulette 60", 0x2874a6, 0x0f3450},
};

// Fills one sector: out from the centre, along the arc and back. Angles are in degrees. Any line
// style left by an earlier drawing is dropped first, so sectors meet without outlines.
void wedge(Graphics& g, double cx, double cy, double r, double from, double to, Color c) {
  g.no_line().begin_fill(c).move_to(cx, cy).arc(cx, cy, r, from, to).line_to(cx, cy).end_fill();
}

// A roulette wheel of `pockets` alternating red and black with green zeros.
void roulette_wheel(DisplayObject& o, double cx, double cy, double r, int pockets, int zeros, Color rim) {
  auto& g = o.graphics();
  g.no_line().begin_fill(rim).circle(cx, cy, r + 7).end_fill();
  g.begin_fill(0x3e2723).circle(cx, cy, r + 2).end_fill();
  // With 37 pockets each spans about 9.73 degrees. The -90 below turns pocket 0 to start straight
  // up.
  const double step = 360.0 / pockets;
  for (int k = 0; k < pockets; ++k) {
    // The second zero sits opposite the first: with 38 pockets that is pocket 19, between the red
    // pockets 18 and 20.
    const bool zero = k == 0 || (zeros == 2 && k == pockets / 2);
    Color c = zero ? 0x1e8449 : (k % 2 ? 0x111111 : 0xc0392b);
    wedge(g, cx, cy, r, k * step - 90, (k + 1) * step - 90, c);
  }
  // Painted over the wedges, this leaves a ring of pockets from 0.55 r to r, which is 30.8 to 56
  // for a radius of 56.
  g.begin_fill(0x6d4c41).circle(cx, cy, r * 0.55).end_fill();
  g.begin_fill(0xd4ac0d).circle(cx, cy, r * 0.16).end_fill();
  g.line_style(3, 0xd4ac0d);
  for (int k = 0; k < 4; ++k) {
    // Radians here, unlike the wedges. The four spokes lie on the diagonals and end at 0.45 r,
    // inside the hub.
    double a = k * M_PI / 2 + M_PI / 4;
    g.move_to(cx, cy).line_to(cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45);
  }
  // The ball sits about 0.83 r from the centre, so it lies on the pocket ring. The spokes' line
  // style is dropped first to keep it without an outline.
  g.no_line().begin_fill(0xffffff).circle(cx + r * 0.72, cy - r * 0.42, 5).end_fill();
}

// Colours repeat every five segments, so ten segments go round twice and no neighbours match.
// Eleven would put the same colour on both sides of the seam at the top. With joker set, the first
// segment is near-black instead.
void number_wheel(DisplayObject& o, double cx, double cy, double r, int segments, bool joker) {
  auto& g = o.graphics();
  static constexpr Color kColours[5] = {0xe74c3c, 0xf1c40f, 0x2ecc71, 0x3498db, 0x9b59b6};
  g.no_line().begin_fill(0xf7dc6f).circle(cx, cy, r + 6).end_fill();
  const double step = 360.0 / segments;
  for (int k = 0; k < segments; ++k)
    wedge(g, cx, cy, r, k * step - 90, (k + 1) * step - 90, joker && k == 0 ? 0x111111 : kColours[k % 5]);
  g.begin_fill(0xffffff).circle(cx, cy, r * 0.3).end_fill();
  // The pointer above the wheel.
  g.begin_fill(0xffffff).move_to(cx - 9, cy - r - 14).line_to(cx + 9, cy - r - 14).line_to(cx, cy - r + 4).end_fill();
}

// The card is a child of its own, drawn around its own origin, so the angle turns it about its
// centre and the rank turns with it.
void card(DisplayObject& o, double x, double y, double angle, const char* rank, Color ink) {
  auto* c = o.add<DisplayObject>("");
  c->set_position(x, y);
  c->set_rotation(angle);
  c->graphics().line_style(2, 0x999999).begin_fill(0xffffff).round_rect(-28, -40, 56, 80, 6).end_fill();
  auto* t = c->add<TextField>("", rank);
  t->set_position(-28, -22);
  t->set_size(56, 44);
  t->set_font_size(32);
  t->set_bold(true);
  t->set_color(ink);
  t->set_align(TextAlign::center);
  t->set_mouse_enabled(false);
}

void digit_drums(DisplayObject& o) {
  const char* digits[3] = {"7", "2", "9"};
  for (int i = 0; i < 3; ++i) {
    auto* d = o.add<DisplayObject>("");
    // Drums 48 wide at x = -54, 0 and 54 leave gaps of 6. The gradient, dark at both ends and
    // light in the middle, makes each look round.
    d->set_position(-54 + i * 54, -12);
    d->graphics()
        .line_style(3, 0xd4ac0d)
        .begin_linear_gradient({0, -36}, {0, 36}, {{0x888888, 1, 0}, {0xffffff, 1, 0.5}, {0x888888, 1, 1}})
        .round_rect(-24, -36, 48, 72, 8)
        .end_fill();
    auto* t = d->add<TextField>("", digits[i]);
    t->set_position(-24, -24);
    t->set_size(48, 48);
    t->set_font_size(38);
    t->set_bold(true);
    t->set_color(0xc0392b);
    t->set_align(TextAlign::center);
    t->set_mouse_enabled(false);
  }
}

void stopwatch(DisplayObject& o, double cx, double cy) {
  auto& g = o.graphics();
  g.line_style(3, 0x222222).begin_fill(0xffffff).circle(cx, cy, 20).end_fill();
  g.no_line().begin_fill(0x222222).rect(cx - 5, cy - 28, 10, 7).end_fill();
  g.line_style(3, 0xc0392b).move_to(cx, cy).line_to(cx + 10, cy - 10);
}

}  // namespace

// The name is what the lobby later uses to find the icon. The index picks the title, colours and
// picture.
DisplayObject* add_lobby_icon(DisplayObject& root, const std::string& name, std::size_t index) {
  const icon_style& s = kStyles[index % 10];
  auto* icon = root.add<Button>(name);
  // One look for every pointer state but a slight press-down.
  for (int f = 1; f <= 3; ++f) {
    auto* look = icon->add<DisplayObject>("");
    // In state 3 only the card face drops by 3. The shadow, picture and label stay where they are,
    // which gives the press-down.
    double lift = f == 3 ? 3 : 0;
    look->graphics()
        .no_line()
        .begin_fill(0x000000, 0.35)
        .round_rect(-kHalf + 5, -kHalf + 7, 2 * kHalf, 2 * kHalf, 22)
        .end_fill()
        .line_style(f == 2 ? 4 : 3, f == 2 ? 0xffffff : 0xf7d774)
        .begin_linear_gradient({0, -kHalf}, {0, kHalf}, {{s.card_top, 1, 0}, {s.card_bottom, 1, 1}})
        .round_rect(-kHalf, -kHalf + lift, 2 * kHalf, 2 * kHalf, 22)
        .end_fill();
    icon->show_on(look, f);
  }
  // Added after the looks, so it lies above whichever one is showing.
  auto* picture = icon->add<DisplayObject>("picture");
  picture->set_y(-18);
  switch (index) {
    case 0: roulette_wheel(*picture, 0, 0, 56, 37, 1, 0x1e8449); break;
    case 1: roulette_wheel(*picture, 0, 0, 56, 37, 1, 0xd4ac0d); break;
    case 2:
      card(*picture, -26, 0, -12, "A", 0xc0392b);
      card(*picture, 26, 0, 12, "K", 0x111111);
      break;
    case 3: roulette_wheel(*picture, 0, 0, 56, 38, 2, 0xd4ac0d); break;
    case 4: number_wheel(*picture, 0, 4, 52, 10, true); break;
    case 5: digit_drums(*picture); break;
    case 6:
      // A smaller wheel, moved left and down, leaves the upper right corner for the stopwatch,
      // which is drawn second and so lies on top.
      roulette_wheel(*picture, -8, 4, 50, 37, 1, 0x85c1e9);
      stopwatch(*picture, 48, -40);
      break;
    case 7: number_wheel(*picture, 0, 4, 52, 10, false); break;
    case 8:
      roulette_wheel(*picture, 0, 0, 56, 37, 1, 0xf4d03f);
      picture->graphics().line_style(5, 0xffffff).move_to(-70, 40).curve_to(-80, -20, -40, -62);
      break;
    default: roulette_wheel(*picture, 0, 0, 56, 37, 1, 0x2874a6); break;
  }
  auto* label = icon->add<TextField>("label", s.title);
  // The label spans y = 51 to 83. The largest wheel, radius 56 plus a rim of 7 and raised by 18,
  // ends at 45, so the two don't meet.
  label->set_position(-kHalf + 4, kHalf - 44);
  label->set_size(2 * kHalf - 8, 32);
  label->set_font_size(16);
  label->set_bold(true);
  label->set_color(0xffffff);
  label->set_align(TextAlign::center);
  label->set_mouse_enabled(false);
  // Icons start hidden. The lobby shows those whose game is switched on once it has placed them.
  icon->set_visible(false);
  return icon;
}

}  // namespace orv::app
