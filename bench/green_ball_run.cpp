// The CPU of one stage frame of the green 60-second table's screen during the
// ball run, with 40 positions staked as chip stacks: the wheel turning and the
// ball running, on the test stage without a window (the scene's own work), and
// the same frame composed by the SDL software renderer into a 1366 x 768
// picture.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <cstddef>
#include <string>

#include "bench/software_frames.h"
#include "games/fun_roulette/european_board.h"
#include "games/live_roulette/green_60_table.h"
#include "tests/support/client_fixture.h"

namespace {

namespace json = boost::json;
using orv::games::european_board;
using orv::games::green_60_table;

// A client at screen 9 with 40 positions staked (stacks of several chips), the
// bet closed and the ball running.
struct RunningTable {
  orv::test::ClientFixture c;
  green_60_table* g = nullptr;

  RunningTable() {
    c.log_in();
    json::object credit{{"status", true}, {"credit", 100000}};
    for (auto name : orv::app::lobby_flags::kNames) credit[name] = 1;
    c.http.last("/api/credit").respond_json(credit);
    c.press("rltGreen_60_icon");
    auto& table = c.sockets.last(c.settings.green_port);
    table.connect_ok();
    c.http.last("/api/init").respond_json(
        json::object{{"status", true}, {"credit", 100000}, {"user_id", 1}, {"play_id", 2}, {"setting", "high"}});
    table.receive(R"({"messsage":"start_timer","history":[5,0,12,2,32,17,9,21,30,1]})");
    g = c.m().game<green_60_table>();
    c.press("coin12");  // 10
    // Every third position (straights, splits, corners, streets, lines and
    // the outside), a stack of three 10-chips each.
    for (std::size_t i = 0, staked = 0; staked < 40; i += 3, ++staked)
      for (int k = 0; k < 3; ++k) c.click(std::string(european_board::positions[i].name.view()));
    c.t.advance(50000);
    table.receive(R"({"messsage":"roll_no","numb":17})");
    c.t.advance(10000);
  }

  // One stage frame; the run is kept from ending.
  void frame() {
    if (g->i_number < 10) {
      g->i_number = 180;
      g->rotation_no = 148;
    }
    c.t.advance(c.t.loop.next_deadline() - c.t.clock.now());
  }
};

void green_ball_run_frame_scene(benchmark::State& state) {
  RunningTable s;
  if (!s.g->running || s.g->total_bets != 1200) {
    state.SkipWithError("the table did not reach a ball run with 40 stacks");
    return;
  }
  const auto frames = s.c.t.loop.frame_count();
  for (auto _ : state) s.frame();
  state.counters["frames"] = static_cast<double>(s.c.t.loop.frame_count() - frames);
}
BENCHMARK(green_ball_run_frame_scene)->Unit(benchmark::kMicrosecond);

void green_ball_run_frame_software_renderer(benchmark::State& state) {
  RunningTable s;
  if (!s.g->running) {
    state.SkipWithError("no ball run");
    return;
  }
  orv::bench::software_frames(state, s);
}
BENCHMARK(green_ball_run_frame_software_renderer)->Unit(benchmark::kMillisecond);

}  // namespace
