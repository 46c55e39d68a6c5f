// The cost of a frame: 500 textured objects composed by the SDL software
// renderer into a 1366 x 768 picture (what a machine without a GPU does every
// frame), with 20 of them moving or turning, and the proof that what does not
// change is not rasterised again (the rasterisations counters).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/loop.h"
#include "platform/media/renderer.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace {

using namespace orv;

// 400 chips (a vector disc with a ring) and 100 labels (a box and a number).
struct Board {
  ManualClock clock;
  Loop loop{clock};
  Stage stage{loop};
  std::vector<DisplayObject*> objects;
  std::vector<TextField*> labels;

  Board() {
    for (int i = 0; i < 500; ++i) {
      const double x = 30 + (i % 25) * 53, y = 30 + (i / 25) * 36;
      if (i % 5 == 4) {
        auto* t = stage.add<TextField>("label" + std::to_string(i), std::to_string(i * 5));
        t->set_size(48, 24);
        t->set_font_size(16);
        t->set_color(0xffffff);
        t->set_align(TextAlign::center);
        t->graphics().begin_fill(0x203040).rect(0, 0, 48, 24).end_fill();
        t->set_position(x - 24, y - 12);
        labels.push_back(t);
        objects.push_back(t);
      } else {
        auto* c = stage.add<DisplayObject>("chip" + std::to_string(i));
        c->graphics().line_style(3, 0xffffff).begin_fill(0x20a040 + i * 16).circle(0, 0, 15).end_fill();
        c->set_position(x, y);
        objects.push_back(c);
      }
    }
  }
};

void report(benchmark::State& state, const Renderer& r, std::uint64_t rasters_before, std::uint64_t texts_before) {
  state.counters["rasterised_per_frame"] =
      benchmark::Counter(static_cast<double>(r.stats().rasterisations - rasters_before) / state.iterations());
  state.counters["texts_rasterised"] = static_cast<double>(r.stats().text_rasterisations - texts_before);
  state.counters["quads"] = r.stats().quads;
}

void compose_500_move_20(benchmark::State& state) {
  Board b;
  OffscreenRenderer out(1366, 768);
  out.draw(b.stage);  // the first frame rasterises everything once
  const auto rasters = out.renderer().stats().rasterisations;
  const auto texts = out.renderer().stats().text_rasterisations;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 20; ++i) {
      DisplayObject* o = b.objects[i * 25];
      o->set_x(30 + (frame * 3 + i * 40) % 1300);
    }
    out.draw(b.stage);
  }
  report(state, out.renderer(), rasters, texts);
}
BENCHMARK(compose_500_move_20)->Unit(benchmark::kMillisecond);

void compose_500_turn_20(benchmark::State& state) {
  Board b;
  OffscreenRenderer out(1366, 768);
  out.draw(b.stage);
  const auto rasters = out.renderer().stats().rasterisations;
  const auto texts = out.renderer().stats().text_rasterisations;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 20; ++i) b.objects[i * 25]->set_rotation(frame * 7 + i * 10);
    out.draw(b.stage);
  }
  report(state, out.renderer(), rasters, texts);
}
BENCHMARK(compose_500_turn_20)->Unit(benchmark::kMillisecond);

// The same 500 on a stretched stage (1024 x 600): every quad is scaled.
void compose_500_move_20_stretched(benchmark::State& state) {
  Board b;
  OffscreenRenderer out(1024, 600);
  out.draw(b.stage);
  const auto rasters = out.renderer().stats().rasterisations;
  const auto texts = out.renderer().stats().text_rasterisations;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 20; ++i) b.objects[i * 25]->set_x(30 + (frame * 3 + i * 40) % 1300);
    out.draw(b.stage);
  }
  report(state, out.renderer(), rasters, texts);
}
BENCHMARK(compose_500_move_20_stretched)->Unit(benchmark::kMillisecond);

// One label's text changes every frame: exactly one rasterisation a frame.
void compose_500_one_text_changes(benchmark::State& state) {
  Board b;
  OffscreenRenderer out(1366, 768);
  out.draw(b.stage);
  const auto rasters = out.renderer().stats().rasterisations;
  const auto texts = out.renderer().stats().text_rasterisations;
  int frame = 0;
  for (auto _ : state) {
    b.labels[0]->set_text(std::to_string(++frame));
    out.draw(b.stage);
  }
  report(state, out.renderer(), rasters, texts);
}
BENCHMARK(compose_500_one_text_changes)->Unit(benchmark::kMillisecond);

// The first frame of the 500: every one of them rasterised.
void first_frame_500(benchmark::State& state) {
  Board b;
  for (auto _ : state) {
    OffscreenRenderer out(1366, 768);
    out.draw(b.stage);
    benchmark::DoNotOptimize(out.pixel(0, 0));
  }
}
BENCHMARK(first_frame_500)->Unit(benchmark::kMillisecond);

}  // namespace
