/*
 * Turns a window size into scales, keeping zero and negative sizes out.
 */
#include "platform/scene/fit_screen.h"

#include "platform/scene/stage.h"

namespace orv {

ScreenFit fit_screen(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  return {w / Stage::kWidth, h / Stage::kHeight};
}

}  // namespace orv
