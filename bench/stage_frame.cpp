// The cost of one stage frame: 500 objects on the stage, 20 of them tweening
// (and, for comparison, the same stage with nothing moving, where a frame
// period passes with nothing to run).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/clip.h"
#include "tests/support/test_stage.h"

namespace {

// 25 containers of 19 shapes and one text: 500 objects under the stage.
void build(orv::Stage& stage) {
  for (int c = 0; c < 25; ++c) {
    auto* box = stage.add<orv::DisplayObject>("box" + std::to_string(c));
    box->set_position(50.0 * c, 30);
    for (int i = 0; i < 18; ++i) {
      auto* s = box->add<orv::DisplayObject>("pt" + std::to_string(i));
      s->set_position(0, 40.0 * i);
      s->graphics().begin_fill(0x336699).rect(0, 0, 40, 30).end_fill();
    }
    box->add<orv::TextField>("txt", "0");
  }
}

// Plays time to the next thing due, or, on a still stage that asks for no
// frame, one frame period (what a frame's time costs there: nothing to run).
void advance_one_frame(orv::test::TestStage& t) {
  const orv::Ms due = t.loop.next_deadline();
  t.clock.advance(due >= orv::Loop::kNever ? 1000 / 30 : due - t.clock.now());
}

void BM_StageFrame_500Objects_20Tweens(benchmark::State& state) {
  orv::test::TestStage t;
  build(t.stage);
  for (int i = 0; i < 20; ++i) {
    auto* o = t.stage.child_at(static_cast<std::size_t>(i))->child_at(0);
    o->tween(1'000'000'000, {.x = 500, .y = 300, .rotation = 720});
  }
  for (auto _ : state) advance_one_frame(t);
  state.counters["frames"] = static_cast<double>(t.loop.frame_count());
}
BENCHMARK(BM_StageFrame_500Objects_20Tweens);

void BM_StageFrame_500Objects_Still(benchmark::State& state) {
  orv::test::TestStage t;
  build(t.stage);
  for (auto _ : state) advance_one_frame(t);
}
BENCHMARK(BM_StageFrame_500Objects_Still);

}  // namespace
