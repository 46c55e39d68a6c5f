#pragma once
// fit_screen: the stage stretched over the whole window, top-left aligned, each
// direction scaled on its own (the aspect ratio is not kept). The renderer
// draws through it and input comes back through it.

#include "platform/scene/geometry.h"

namespace orv {

struct ScreenFit {
  double scale_x = 1, scale_y = 1;  // window pixels per stage unit

  Point window_to_stage(Point p) const { return {p.x / scale_x, p.y / scale_y}; }
  Point stage_to_window(Point p) const { return {p.x * scale_x, p.y * scale_y}; }
  // The stage-to-window transform, for the renderer.
  Affine transform() const { return {scale_x, 0, 0, scale_y, 0, 0}; }
};

// The fit of the 1366 x 768 stage to a window of the given size in pixels;
// a window of no size gets the identity.
ScreenFit fit_screen(int window_width, int window_height);

}  // namespace orv
