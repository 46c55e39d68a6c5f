#include "tests/support/test_screen.h"

#include <memory>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::test {

namespace {

TextField* text(DisplayObject& parent, const char* name, std::string s, double x, double y, double w, double h,
                double size, Color color) {
  auto* t = parent.add<TextField>(name, std::move(s));
  t->set_position(x, y);
  t->set_size(w, h);
  t->set_font_size(size);
  t->set_color(color);
  return t;
}

}  // namespace

void build_test_screen(Stage& stage) {
  stage.remove_children();

  auto* bg = stage.add<DisplayObject>("background");
  bg->graphics().begin_fill(0x12324a).rect(0, 0, Stage::kWidth, Stage::kHeight).end_fill();
  // A one-unit frame round the stage, so a stretch that loses an edge shows.
  bg->graphics().line_style(2, 0xffffff).rect(1, 1, Stage::kWidth - 2, Stage::kHeight - 2);

  auto* title = text(stage, "title", "Orvanta — For Amusement Only. No Cash Value", 40, 24, 900, 50, 32, 0xffffff);
  title->set_bold(true);

  // Panel: a filled rounded box with a border and three texts aligned in it.
  auto* panel = stage.add<DisplayObject>("panel");
  panel->set_position(40, 100);
  panel->graphics().line_style(3, 0xf0c040).begin_fill(0x1f5f3a).round_rect(0, 0, 420, 260, 18).end_fill();
  text(*panel, "left", "Left: 1234.50", 16, 16, 388, 30, 20, 0xffffff);
  text(*panel, "centre", "Centre", 16, 56, 388, 30, 20, 0xffe080)->set_align(TextAlign::center);
  text(*panel, "right", "Right 99", 16, 96, 388, 30, 20, 0xffffff)->set_align(TextAlign::right);
  auto* notes = text(*panel, "notes", "A multiline field wraps its words inside the box it is given, line after line.",
                     16, 140, 388, 100, 18, 0xd0e8ff);
  notes->set_multiline(true);

  // Lines: a zig-zag polyline, a hairline and a curve.
  auto* lines = stage.add<DisplayObject>("lines");
  lines->set_position(500, 100);
  auto& g = lines->graphics();
  g.line_style(4, 0xff5050).move_to(0, 0).line_to(60, 80).line_to(120, 0).line_to(180, 80).line_to(240, 0);
  g.line_style(0, 0xffffff).move_to(0, 110).line_to(240, 110);
  g.line_style(3, 0x80ff80).move_to(0, 200).curve_to(120, 100, 240, 200);

  // A gradient bar.
  auto* bar = stage.add<DisplayObject>("gradient_bar");
  bar->set_position(40, 400);
  bar->graphics()
      .begin_linear_gradient({0, 0}, {420, 0}, {{0xff0000, 1, 0}, {0xffff00, 1, 0.5}, {0x0000ff, 1, 1}})
      .rect(0, 0, 420, 60)
      .end_fill();

  // Circles: a filled disc with a ring round it, and a ring with a hole (even-odd).
  auto* ring = stage.add<DisplayObject>("ring");
  ring->set_position(620, 480);
  ring->graphics().line_style(6, 0xffffff).begin_fill(0xc02040).circle(0, 0, 80).end_fill();
  ring->graphics().no_line().begin_fill(0x40c0ff).circle(200, 0, 70).circle(200, 0, 35).end_fill();

  // A rotated clip of stripes, clipped by a rotated square mask.
  auto* clip = stage.add<Clip>("window_clip", 2);
  clip->set_position(1060, 220);
  clip->set_rotation(20);
  for (int i = 0; i < 8; ++i) {
    clip->graphics().begin_fill(i % 2 ? 0xffd040 : 0x3050d0).rect(-160 + i * 40, -160, 40, 320).end_fill();
  }
  text(*clip, "label", "MASKED", -100, -20, 200, 40, 30, 0x000000)->set_align(TextAlign::center);
  auto* mask = stage.add<DisplayObject>("window_mask");
  mask->set_position(1060, 220);
  mask->set_rotation(45);
  mask->graphics().begin_fill(0x000000).rect(-100, -100, 200, 200).end_fill();
  clip->set_mask(mask);

  // A half-transparent veil over the gradient bar's right half and the ring.
  auto* veil = stage.add<DisplayObject>("veil");
  veil->set_position(250, 380);
  veil->set_alpha(0.5);
  veil->graphics().begin_fill(0xffffff).rect(0, 0, 300, 100).end_fill();

  // A password field (drawn masked) and a chip far behind (depth offset).
  auto* pw = text(stage, "password", "secret", 40, 500, 300, 40, 28, 0x000000);
  pw->set_password(true);
  pw->graphics().line_style(1, 0x808080).begin_fill(0xffffff).rect(0, 0, 300, 40).end_fill();
  auto* chip = stage.add<DisplayObject>("far_chip");
  chip->set_position(1000, 600);
  chip->set_z(300);
  chip->graphics().line_style(8, 0xffffff).begin_fill(0x20a040).circle(0, 0, 60).end_fill();
  text(*chip, "value", "100", -40, -16, 80, 32, 24, 0xffffff)->set_align(TextAlign::center);
  // A turned sign, not masked: composed as a rotated textured quad.
  auto* sign = stage.add<DisplayObject>("turned_sign");
  sign->set_position(1180, 440);
  sign->set_rotation(-15);
  sign->graphics().line_style(2, 0xffffff).begin_fill(0x802060).round_rect(-90, -22, 180, 44, 10).end_fill();
  text(*sign, "text", "TURNED", -90, -16, 180, 32, 22, 0xffffff)->set_align(TextAlign::center);
  auto* near = stage.add<DisplayObject>("near_chip");
  near->set_position(1200, 600);
  near->graphics().line_style(8, 0xffffff).begin_fill(0x20a040).circle(0, 0, 60).end_fill();
  text(*near, "value", "100", -40, -16, 80, 32, 24, 0xffffff)->set_align(TextAlign::center);
}

}  // namespace orv::test
