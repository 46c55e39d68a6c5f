#pragma once
// A screen that exercises every kind of drawing the renderer composes: text
// (aligned, bold, multiline, password), fills, lines, a gradient, circles,
// round corners, a rotated clip masked by a rotated shape, a half-transparent
// object over others, a depth offset, and a mask over text. The renderer's
// tests and the window harness screenshot it; later harnesses screenshot the
// client's real screens the same way.

#include "platform/scene/stage.h"

namespace orv::test {

// Builds the screen on `stage` (replacing what is there). Named objects:
// "title", "panel", "gradient_bar", "ring", "window_clip" (masked by
// "window_mask"), "veil" (alpha 0.5), "password", "notes", "turned_sign"
// (rotated, unmasked), "far_chip" (z 300) and "near_chip".
void build_test_screen(Stage& stage);

}  // namespace orv::test
