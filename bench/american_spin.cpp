// The CPU of one stage frame of the American fun roulette's screen during a
// spin, with 40 positions staked: the wheel and ball turning, the wheel view's
// tween, the board's clips and markers, on the test stage without a window
// (the scene's own work), and the same frame composed by the SDL software
// renderer into a 1366 x 768 picture.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <cstddef>
#include <string>

#include "games/fun_roulette/american_board.h"
#include "games/fun_roulette/american_roulette.h"
#include "platform/media/renderer.h"
#include "tests/support/client_fixture.h"

namespace {

namespace json = boost::json;
using orv::games::american_board;
using orv::games::american_roulette;

// A client on screen 15 with 40 positions staked and accepted, its round
// clock stopped (so no round step interferes), and a spin running.
struct SpinningTable {
  orv::test::ClientFixture c;
  american_roulette* g = nullptr;

  SpinningTable() {
    c.log_in();
    c.press("fun_rlt_america_icon");
    c.http.last("/api/start")
        .respond_json(json::object{{"status", true}, {"credit", 100000}, {"roulette_total_bet", 0},
                                   {"game_play", 1}, {"roulette_won_amount", 0}, {"win_position", 12},
                                   {"bot_rotation_value", 0}, {"roulette_history", json::array{5, 37, 0, 12, 2}},
                                   {"roulette_time", 0}});
    g = c.m().game<american_roulette>();
    c.click("roulette_coin_10");
    c.click("roulette_table/pt1");  // the first press enlarges the board
    // Every fourth position: straights, splits, corners, streets, outside bets.
    for (std::size_t i = 0, staked = 0; staked < 40; i += 4, ++staked)
      c.click("roulette_table/" + std::string(american_board::positions[i].name.view()));
    c.click("roulette_bet_ok_btn");
    c.http.last("/api/bet").respond(R"({"status":true})");
    g->stop_round_clock();
    g->roulette_pos_1 = 17;
    g->rotate_roulette_wheel_fn();
  }

  // One stage frame; the spin is kept from landing.
  void frame() {
    if (g->roulette_ball_rotationno < 10) g->roulette_ball_rotationno = 350;
    c.t.advance(c.t.loop.next_deadline() - c.t.clock.now());
  }
};

void american_spin_frame_scene(benchmark::State& state) {
  SpinningTable s;
  if (!s.g->spinning() || s.g->roulette_total_bet != 400) {
    state.SkipWithError("the table did not reach a spin with 40 stakes");
    return;
  }
  const auto frames = s.c.t.loop.frame_count();
  for (auto _ : state) s.frame();
  state.counters["frames"] = static_cast<double>(s.c.t.loop.frame_count() - frames);
}
BENCHMARK(american_spin_frame_scene)->Unit(benchmark::kMicrosecond);

void american_spin_frame_software_renderer(benchmark::State& state) {
  SpinningTable s;
  if (!s.g->spinning()) {
    state.SkipWithError("no spin");
    return;
  }
  orv::OffscreenRenderer out(1366, 768);
  out.draw(s.c.t.stage);  // the first frame rasterises everything once
  const auto rasters = out.renderer().stats().rasterisations;
  for (auto _ : state) {
    s.frame();
    out.draw(s.c.t.stage);
  }
  state.counters["rasterised_per_frame"] =
      static_cast<double>(out.renderer().stats().rasterisations - rasters) / static_cast<double>(state.iterations());
}
BENCHMARK(american_spin_frame_software_renderer)->Unit(benchmark::kMillisecond);

}  // namespace
