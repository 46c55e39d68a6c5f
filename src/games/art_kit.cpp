/*
 * Builds the shared screen pieces as vector drawings on objects added under the caller's parent,
 * and hands back plain pointers for the caller to place, hide or animate. Children are added back
 * to front, so the order of the calls decides what covers what. lit_button and pulse work as a
 * pair: the first makes the parts, the second ties their look to the clip's frame. chip_button
 * sets its frame look itself.
 */
#include "games/art_kit.h"

#include <cmath>
#include <numbers>

#include "app/art.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::art_kit {

using app::art::mix;
using app::art::text;

DisplayObject* drawing(DisplayObject& parent, const std::string& name) {
  auto* d = parent.add<DisplayObject>(name);
  d->set_mouse_enabled(false);
  return d;
}

// Taking off 90 turns 0 degrees into -90, straight up with y down, and 90 into 0, to the right.
Point polar_from_top(double radius, double degrees) { return app::art::polar(radius, degrees - 90); }

void ring_slice(Graphics& g, double inner, double outer, double from_deg, double to_deg, Color fill) {
  g.begin_fill(fill);
  app::art::ring_slice_path(g, inner, outer, from_deg, to_deg);
  g.end_fill();
}

void ring(Graphics& g, double inner, double outer, Color fill) {
  // Both circles belong to one fill, which makes the inner one a hole; two separate fills would
  // paint two discs.
  g.begin_fill(fill).circle(0, 0, outer).circle(0, 0, inner).end_fill();
}

std::string chip_label(double value) {
  // 2500 becomes "2.5K", while 500 stays "500".
  return value >= 1000 ? net::shortest_decimal(value / 1000) + "K" : net::shortest_decimal(value);
}

DisplayObject* room(DisplayObject& root, Color top, Color bottom, Color bar, Color rule) {
  auto* room = root.add<DisplayObject>("room");
  room->graphics()
      .begin_linear_gradient({0, 0}, {0, Stage::kHeight}, {{top, 1, 0}, {bottom, 1, 1}})
      .rect(0, 0, Stage::kWidth, Stage::kHeight)
      .end_fill();
  room->graphics().line_style(1, 0xffffff, 0.03);
  // The weave starts a stage height left of the edge because each line leans right by that much:
  // the first one ends at the top left corner, and a start at 0 would leave that corner bare.
  for (double x = -Stage::kHeight; x < Stage::kWidth; x += 22)
    room->graphics().move_to(x, Stage::kHeight).line_to(x + Stage::kHeight, 0);
  // The top bar.
  room->graphics()
      .no_line()
      .begin_linear_gradient({0, 0}, {0, 96}, {{bar, 0.95, 0}, {bar, 0.6, 1}})
      .rect(0, 0, Stage::kWidth, 96)
      .end_fill()
      .line_style(2, rule)
      .move_to(0, 96)
      .line_to(Stage::kWidth, 96);
  room->set_mouse_enabled(false);
  return room;
}

TextField* stat_box(DisplayObject& root, const std::string& name, const std::string& caption, double x, double y,
                    double w, const box_look& look) {
  drawing(root)
      ->graphics()
      .line_style(2, look.edge)
      .begin_fill(0x000000, look.fill_alpha)
      .round_rect(x, y, w, 56, 10)
      .end_fill();
  text(root, "", caption, x, y + 4, w, 18, 13, look.caption);
  return text(root, name, "0", x, y + 22, w, 30, 22, 0xffffff);
}

void pill_face(Graphics& g, double w, double h, Color fill, Color rim, double shadow) {
  // The shadow goes first, 3 right and 5 down, so that the pill covers all but its lower right
  // rim. It is drawn before the line style is set, so `g` should come without one or the shadow is
  // outlined too.
  g.begin_fill(0x000000, shadow)
      .round_rect(3, 5, w, h, h / 2)
      .end_fill()
      .line_style(2.5, rim)
      .begin_linear_gradient({0, 0}, {0, h},
                             {{mix(fill, 0xffffff, 0.3), 1, 0}, {fill, 1, 0.55}, {mix(fill, 0x000000, 0.35), 1, 1}})
      .round_rect(0, 0, w, h, h / 2)
      .end_fill();
}

button_parts lit_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                        double w, double h, Color fill, int frames, const button_look& look) {
  auto* b = root.add<Clip>(name, frames);
  b->set_position(x, y);
  auto* glow = drawing(*b, "glow");
  // A pad of 6 gives a 100 x 40 button a halo of 112 x 52 that starts at (-6, -6).
  const double pad = look.glow_pad;
  glow->graphics()
      .no_line()
      .begin_fill(look.glow, look.glow_alpha)
      .round_rect(-pad, -pad, w + 2 * pad, h + 2 * pad, h / 2 + look.glow_round)
      .end_fill();
  auto* face = b->add<DisplayObject>("face");
  pill_face(face->graphics(), w, h, fill, look.rim, look.shadow);
  text(*b, "label", label, 0, h / 2 - look.label_h / 2, w, look.label_h, look.label_size, 0xffffff);
  // Stays null when the look asks for no veil, which is why pulse tests it.
  DisplayObject* veil = nullptr;
  if (look.veil > 0) {
    veil = drawing(*b, "veil");
    veil->graphics().no_line().begin_fill(0x000000, look.veil).round_rect(0, 0, w, h, h / 2).end_fill();
  }
  return {b, glow, face, veil};
}

void pulse(const button_parts& b, double base, double amp) {
  // The look keeps its own copies of the pointers and the frame count, so `b` may be a temporary,
  // but the glow and veil must stay in the clip.
  const int frames = b.clip->total_frames();
  b.clip->set_frame_look([glow = b.glow, veil = b.veil, frames, base, amp](Clip& c) {
    const int f = c.current_frame();
    glow->set_visible(f > 1);
    if (veil) veil->set_visible(f == 1);
    // The sine is 0 at frame 1 and again at the last frame, so the loop closes without a jump.
    // With 24 frames it peaks around frames 12 and 13, at nearly base + amp. The clip needs more
    // than one frame, as frames - 1 divides.
    glow->set_alpha(base + amp * std::sin(std::numbers::pi * (f - 1) / (frames - 1)));
  });
}

chip_parts chip_button(DisplayObject& root, const std::string& name, double x, double y, const ring_look& ring,
                       double rise) {
  auto* chip = root.add<Clip>(name, 2);
  chip->set_position(x, y);
  auto* ringed = drawing(*chip, "selected");
  ringed->graphics().line_style(ring.line, ring.edge).begin_fill(ring.fill, 0.35).circle(0, 0, ring.radius).end_fill();
  chip->show_on(ringed, 2);
  auto* face = chip->add<DisplayObject>("face");
  face->set_mouse_children(false);
  // Only the face moves, up by `rise` since y grows downwards; the ring stays at the clip's
  // origin.
  chip->set_frame_look([face, rise](Clip& c) { face->set_y(c.current_frame() == 2 ? -rise : 0); });
  return {chip, face};
}

}  // namespace orv::games::art_kit
