#pragma once
// Artwork helpers shared by the screens: the pieces a screen is assembled
// from (backdrops, titles, panels, fields, buttons), so every screen shares
// one look.

#include <string>

#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::app::art {

// The colour k of the way from a to b (0: a, 1: b).
Color mix(Color a, Color b, double k);
// The point at `radius` and `degrees` from the origin (clockwise from +x, y down).
Point polar(double radius, double degrees);
// The outline of a ring slice between two radii and two angles, as a path
// (the caller fills it); `steps` segments along each arc.
void ring_slice_path(Graphics& g, double inner, double outer, double from_deg, double to_deg, int steps = 6);
// A casino chip of radius r about the origin: a shadow, a darker edge with
// six white inserts, and the face.
void chip_face(Graphics& g, double r, Color face);

// A click-through text box at (x, y), w x h, in the given size and colour.
TextField* text(DisplayObject& root, const std::string& name, const std::string& value, double x, double y,
                double w, double h, double size, Color color, TextAlign align = TextAlign::center,
                bool bold = true);
// A full-stage backdrop, a vertical gradient from `top` to `bottom` under a
// soft felt of faint diagonal lines (without `felt`, the gradient alone: the
// felt is then added by felt()).
DisplayObject* backdrop(DisplayObject& root, Color top, Color bottom, bool felt = true);
// Adds the felt to a backdrop drawn without it.
void felt(DisplayObject& backdrop);
// The game's title, centred on x.
TextField* title(DisplayObject& root, const std::string& text, double x, double y);
// "For Amusement Only. No Cash Value", centred on x.
TextField* amusement_line(DisplayObject& root, double x, double y);
// A rounded, translucent panel (drawing only).
DisplayObject* panel(DisplayObject& root, double x, double y, double w, double h);
// A plain label (click-through).
TextField* label(DisplayObject& root, const std::string& text, double x, double y, double size = 20,
                 Color color = 0xe8f5ee);
// An editable one-line field on a light box.
TextField* input_field(DisplayObject& root, const std::string& name, double x, double y, double w);
// A status line: centred, click-through.
TextField* status_line(DisplayObject& root, const std::string& name, double x, double y, double w);
// Frame 1 an empty box, frame 2 a ticked one.
void check_box(Clip& box);
// A button with a label; its looks follow the pointer.
Button* button(DisplayObject& root, const std::string& name, const std::string& text, double x, double y,
               double w, double h, Color fill, Color ink);
// A round exit button centred on (x, y).
Button* close_button(DisplayObject& root, const std::string& name, double x, double y);
// The new-version offer.
void version_offer(Clip& offer, double w, double h);

}  // namespace orv::app::art
