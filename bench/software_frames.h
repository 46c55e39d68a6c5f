#pragma once
// One game's stage frame, played and composed by the software renderer, as
// the game benches measure it: the first frame rasterises everything once,
// so what a frame costs afterwards is the composing and whatever it had to
// rasterise anew (counted per frame).

#include <benchmark/benchmark.h>

#include "platform/media/renderer.h"

namespace orv::bench {

// `scene` plays one frame by frame() and shows its stage as c.t.stage.
template <class Scene>
void software_frames(benchmark::State& state, Scene& scene) {
  OffscreenRenderer out(1366, 768);
  out.draw(scene.c.t.stage);
  const auto rasters = out.renderer().stats().rasterisations;
  for (auto _ : state) {
    scene.frame();
    out.draw(scene.c.t.stage);
  }
  state.counters["rasterised_per_frame"] =
      static_cast<double>(out.renderer().stats().rasterisations - rasters) / static_cast<double>(state.iterations());
}

}  // namespace orv::bench
