/*
 * Builds two ornaments from drawing calls and gives each a random look. Each builder calls the
 * passed random source once, while building, so the look stays as drawn until the clip is built
 * again. The parent owns the new clip, and the returned pointer only refers to it.
 */
#include "app/decorations.h"

#include <cmath>
#include <string>

#include "platform/scene/text_field.h"

namespace orv::app {

namespace {
// Scales a draw to 0 to count - 1. The clamp covers a draw of exactly 1: with count 6 that gives
// 6, which becomes 5.
int pick(const std::function<double()>& random, int count) {
  int n = static_cast<int>(std::floor(random() * count));
  return n < 0 ? 0 : (n >= count ? count - 1 : n);
}
}  // namespace

Clip* add_ball2_2(DisplayObject& parent, const std::function<double()>& random) {
  auto* ball = parent.add<Clip>("ball2_2");
  auto& g = ball->graphics();
  g.begin_linear_gradient({-24, -24}, {24, 24}, {{0xfff4c2, 1, 0}, {0xd89b1c, 1, 1}});
  g.line_style(2, 0x7a4a00);
  g.circle(0, 0, 34);
  g.end_fill();
  auto* txt = ball->add<TextField>("txt", std::to_string(pick(random, 100)));
  txt->set_size(68, 34);
  // Half the field's size, which centres the number on the disc's origin.
  txt->set_position(-34, -17);
  txt->set_align(TextAlign::center);
  txt->set_font_size(24);
  txt->set_bold(true);
  txt->set_color(0x3a2200);
  txt->set_mouse_enabled(false);
  return ball;
}

Clip* add_symbol15copy2_897(DisplayObject& parent, const std::function<double()>& random) {
  auto* clip = parent.add<Clip>("Symbol15copy2_897", 6);
  static constexpr unsigned kColours[6] = {0xc0392b, 0x1e8449, 0x2e86c1, 0xd4ac0d, 0x7d3c98, 0xca6f1e};
  for (int f = 1; f <= 6; ++f) {
    auto* look = clip->add<DisplayObject>("look" + std::to_string(f));
    auto& g = look->graphics();
    g.begin_fill(kColours[f - 1]);
    // A chip-like token: a disc with f notches of light.
    g.circle(0, 0, 26);
    g.end_fill();
    g.begin_fill(0xffffff, 0.85);
    // Spaces the f notches evenly: the third look has them at 0, 120 and 240 degrees.
    for (int k = 0; k < f; ++k) {
      double a = 2 * M_PI * k / f;
      g.circle(18 * std::cos(a), 18 * std::sin(a), 4);
    }
    g.end_fill();
    clip->show_on(look, f);
  }
  // Frames count from 1, hence the added 1.
  clip->goto_and_stop(1 + pick(random, 6));
  return clip;
}

}  // namespace orv::app
