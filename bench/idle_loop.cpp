// Idling with the real clock: the loop must sleep until its next deadline.
// Reports the CPU used (user + system, getrusage) as a share of one core over
// the idle time: the goal is under 1 %. Each run idles ORV_IDLE_SECONDS seconds
// (default 1; set 10 for the full measurement):
//   ORV_IDLE_SECONDS=10 build/release/bench_idle_loop

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"

namespace {

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int idle_seconds() {
  const char* s = std::getenv("ORV_IDLE_SECONDS");
  int n = s ? std::atoi(s) : 1;
  return n > 0 ? n : 1;
}

// One 1-second timer; `with_stage` adds a still stage of 100 objects, which
// keeps 30 frames a second running.
void idle(benchmark::State& state, bool with_stage) {
  for (auto _ : state) {
    orv::SteadyClock clock;
    orv::Loop loop(clock);
    std::unique_ptr<orv::Stage> stage;
    if (with_stage) {
      stage = std::make_unique<orv::Stage>(loop);
      for (int i = 0; i < 100; ++i) stage->add<orv::Clip>("c" + std::to_string(i), 2);
    }
    long turns = 0;
    loop.set_input_hook([&] { ++turns; });
    orv::Timer clock_tick(loop, 1000);
    orv::Timer end(loop, idle_seconds() * 1000, 1);
    int key = 0;
    clock_tick.tick.on(&key, [] {});
    end.tick.on(&key, [&] { loop.quit(); });
    clock_tick.start();
    end.start();
    double cpu0 = cpu_seconds();
    auto t0 = std::chrono::steady_clock::now();
    loop.run();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double cpu = cpu_seconds() - cpu0;
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["turns_per_s"] = turns / wall;
  }
}

void BM_IdleLoop_OneTimer(benchmark::State& state) { idle(state, false); }
BENCHMARK(BM_IdleLoop_OneTimer)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleLoop_OneTimerAndStillStage(benchmark::State& state) { idle(state, true); }
BENCHMARK(BM_IdleLoop_OneTimerAndStillStage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
