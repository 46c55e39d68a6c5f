/*
 * Draws the screens' shared artwork in code, with vector shapes, gradients and text fields. The
 * colour and geometry helpers are pure functions that feed the drawing ones, and most of the text
 * goes through one routine that sets position, font and alignment. Helpers that take a parent add
 * new objects to it and return a plain pointer, while the parent keeps the object. Since later
 * drawing covers earlier drawing, shadows come first and labels last. Buttons and the check box
 * tie each look to a clip frame, so changing the frame changes the look.
 */
#include "app/art.h"

#include <cmath>
#include <numbers>

#include "platform/scene/stage.h"

namespace orv::app::art {

// Blends each 8-bit channel on its own and rounds to nearest: a channel of 200 mixed a quarter of
// the way to 0 gives 150. Keep k within 0 to 1, because results are not clamped and would spill
// into the neighbouring channel.
Color mix(Color a, Color b, double k) {
  auto ch = [&](int shift) {
    const double va = (a >> shift) & 0xff, vb = (b >> shift) & 0xff;
    return static_cast<Color>(std::lround(va + (vb - va) * k)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

Point polar(double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// Walks the outer arc forwards and the inner arc backwards, so the outline goes round the slice
// without crossing itself. Each arc gets steps + 1 points: from 0 to 60 degrees in 6 steps they
// lie at 0, 10, up to 60. steps must be at least 1, as it is the divisor.
void ring_slice_path(Graphics& g, double inner, double outer, double from_deg, double to_deg, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const Point p = polar(outer, from_deg + (to_deg - from_deg) * i / steps);
    i == 0 ? g.move_to(p.x, p.y) : g.line_to(p.x, p.y);
  }
  for (int i = steps; i >= 0; --i) {
    const Point p = polar(inner, from_deg + (to_deg - from_deg) * i / steps);
    g.line_to(p.x, p.y);
  }
}

namespace {

// Scales each channel by k, clamps to 0 to 255 and drops the fraction. With k = 1.2 a channel of
// 250 reaches 300 and becomes 255, so bright colours shift towards white instead of overflowing.
Color shade(Color c, double k) {
  auto ch = [&](int shift) {
    double v = ((c >> shift) & 0xff) * k;
    return static_cast<Color>(v > 255 ? 255 : v < 0 ? 0 : v) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

}  // namespace

void chip_face(Graphics& g, double r, Color face) {
  const Color edge = mix(face, 0x000000, 0.25);
  g.no_line().begin_fill(0x000000, 0.4).circle(1.5, 2.5, r).end_fill();
  g.begin_fill(edge).circle(0, 0, r).end_fill();
  // Each insert spans 18 degrees about a multiple of 60, so the second runs from 51 to 69. The
  // corners go outer, outer, inner, inner, to trace the shape in order.
  for (int i = 0; i < 6; ++i) {
    const double a = i * 60;
    const Point p1 = polar(r, a - 9), p2 = polar(r, a + 9), p3 = polar(r * 0.74, a + 9), p4 = polar(r * 0.74, a - 9);
    g.begin_fill(0xffffff, 0.92).move_to(p1.x, p1.y).line_to(p2.x, p2.y).line_to(p3.x, p3.y).line_to(p4.x, p4.y).end_fill();
  }
  g.line_style(1, 0xffffff, 0.8).begin_fill(face).circle(0, 0, r * 0.7).end_fill();
  // Clears the outline so that it does not carry over to whatever the caller draws next on the
  // same graphics.
  g.no_line();
}

TextField* text(DisplayObject& root, const std::string& name, const std::string& value, double x, double y,
                double w, double h, double size, Color color, TextAlign align, bool bold) {
  auto* t = root.add<TextField>(name, value);
  t->set_position(x, y);
  t->set_size(w, h);
  t->set_font_size(size);
  t->set_color(color);
  t->set_align(align);
  t->set_bold(bold);
  t->set_mouse_enabled(false);
  return t;
}

DisplayObject* backdrop(DisplayObject& root, Color top, Color bottom, bool with_felt) {
  auto* bg = root.add<DisplayObject>("backdrop");
  bg->graphics()
      .begin_linear_gradient({0, 0}, {0, Stage::kHeight}, {{top, 1, 0}, {bottom, 1, 1}})
      .rect(0, 0, Stage::kWidth, Stage::kHeight)
      .end_fill();
  if (with_felt) felt(*bg);
  bg->set_mouse_enabled(false);
  return bg;
}

void felt(DisplayObject& backdrop) {
  // A soft felt pattern: faint diagonal lines.
  backdrop.graphics().line_style(1, 0xffffff, 0.035);
  // Each line climbs to the right by the stage's height, so the first starts that far left of the
  // stage and ends at its top left corner. Starting at 0 would leave that corner bare.
  for (double x = -Stage::kHeight; x < Stage::kWidth; x += 24) {
    backdrop.graphics().move_to(x, Stage::kHeight).line_to(x + Stage::kHeight, 0);
  }
}

TextField* title(DisplayObject& root, const std::string& value, double x, double y) {
  // Added first so that it lies under the gold text, 3 units right and down. Only the gold field
  // is returned.
  auto* shadow = text(root, "", value, x - 400 + 3, y - 40 + 3, 800, 80, 64, 0x000000, TextAlign::center, true);
  shadow->set_alpha(0.45);
  return text(root, "", value, x - 400, y - 40, 800, 80, 64, 0xf7d774, TextAlign::center, true);
}

TextField* amusement_line(DisplayObject& root, double x, double y) {
  return text(root, "", "For Amusement Only. No Cash Value", x - 400, y - 16, 800, 32, 22, 0xd5e8dd,
              TextAlign::center, false);
}

DisplayObject* panel(DisplayObject& root, double x, double y, double w, double h) {
  auto* p = root.add<DisplayObject>("");
  p->set_position(x, y);
  p->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(6, 8, w, h, 24)
      .end_fill()
      .line_style(2, 0xf7d774, 0.8)
      .begin_linear_gradient({0, 0}, {0, h}, {{0x15573f, 0.96, 0}, {0x0a2f22, 0.96, 1}})
      .round_rect(0, 0, w, h, 24)
      .end_fill();
  p->set_mouse_enabled(false);
  return p;
}

TextField* label(DisplayObject& root, const std::string& value, double x, double y, double size, Color color) {
  return text(root, "", value, x, y, 400, size * 1.5, size, color, TextAlign::left, false);
}

// (x, y) is the corner of the box, not of the text, which is inset by 12 on both sides. Box and
// field are siblings under root, so the field is found by its name directly there.
TextField* input_field(DisplayObject& root, const std::string& name, double x, double y, double w) {
  auto* box = root.add<DisplayObject>("");
  box->set_position(x, y);
  box->graphics().line_style(2, 0xb8a04a).begin_fill(0xfdfbf2).round_rect(0, 0, w, 48, 8).end_fill();
  box->set_mouse_enabled(false);
  auto* t = root.add<TextField>(name);
  t->set_position(x + 12, y + 9);
  t->set_size(w - 24, 32);
  t->set_font_size(22);
  t->set_color(0x1b1b1b);
  t->set_editable(true);
  return t;
}

TextField* status_line(DisplayObject& root, const std::string& name, double x, double y, double w) {
  return text(root, name, "", x, y, w, 30, 20, 0xffffff, TextAlign::center, true);
}

void check_box(Clip& box) {
  box.graphics().line_style(2, 0xf7d774).begin_fill(0xfdfbf2).round_rect(0, 0, 32, 32, 6).end_fill();
  auto* tick = box.add<DisplayObject>("tick");
  tick->graphics().line_style(5, 0x1e8449).move_to(7, 17).line_to(14, 25).line_to(26, 8);
  // The box is drawn on the clip itself and shows on both frames; the tick is tied to frame 2
  // alone.
  box.show_on(tick, 2);
  box.goto_and_stop(1);
}

Button* button(DisplayObject& root, const std::string& name, const std::string& value, double x, double y,
               double w, double h, Color fill, Color ink) {
  auto* b = root.add<Button>(name);
  b->set_position(x, y);
  // One look per frame: the plain fill, a lighter one, and a darker one whose face sits 2 lower as
  // if pressed.
  const Color looks[3] = {fill, shade(fill, 1.15), shade(fill, 0.8)};
  for (int f = 1; f <= 3; ++f) {
    auto* look = b->add<DisplayObject>("");
    look->graphics()
        .begin_fill(0x000000, 0.3)
        .round_rect(3, 4, w, h, h / 3)
        .end_fill()
        .begin_linear_gradient({0, 0}, {0, h}, {{shade(looks[f - 1], 1.2), 1, 0}, {looks[f - 1], 1, 1}})
        .round_rect(0, f == 3 ? 2 : 0, w, h, h / 3)
        .end_fill();
    b->show_on(look, f);
  }
  // The label belongs to the button, not to a look, so it stays on all three frames, and being
  // added last it lies on top. For h = 50 the font size is 20 and the text box starts at 10.5.
  text(*b, "label", value, 0, (h - h * 0.5) / 2 - 2, w, h * 0.6, h * 0.4, ink, TextAlign::center, true);
  return b;
}

Button* close_button(DisplayObject& root, const std::string& name, double x, double y) {
  auto* b = root.add<Button>(name);
  b->set_position(x, y);
  const Color looks[3] = {0xb03a2e, 0xcb4335, 0x922b21};
  for (int f = 1; f <= 3; ++f) {
    auto* look = b->add<DisplayObject>("");
    // Drawn about the origin, so the position is the button's centre, unlike button(), which is
    // placed by its corner.
    look->graphics().line_style(3, 0xffffff, 0.9).begin_fill(looks[f - 1]).circle(0, 0, 28).end_fill();
    look->graphics().line_style(5, 0xffffff).move_to(-10, -10).line_to(10, 10).move_to(10, -10).line_to(-10, 10);
    b->show_on(look, f);
  }
  return b;
}

void version_offer(Clip& offer, double w, double h) {
  offer.graphics()
      .line_style(2, 0xffffff, 0.9)
      .begin_linear_gradient({0, 0}, {0, h}, {{0x3498db, 1, 0}, {0x1f618d, 1, 1}})
      .round_rect(0, 0, w, h, 16)
      .end_fill();
  text(offer, "", "A new version is available", 0, 8, w, 30, 22, 0xffffff, TextAlign::center, true);
  text(offer, "", "Tap here to download it", 0, 38, w, 26, 18, 0xd6eaf8, TextAlign::center, false);
  // Clicks land on the offer as a whole, not on its texts.
  offer.set_mouse_children(false);
}

}  // namespace orv::app::art
