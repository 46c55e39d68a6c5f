// The CPU of one stage frame of triple chance's screen during a zoomed spin,
// with stakes in all three windows: the three wheels turning in the grown
// wheel view over the windows' 210 cells, on the test stage without a window
// (the scene's own work), and the same frame composed by the SDL software
// renderer into a 1366 x 768 picture.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <string>

#include "bench/software_frames.h"
#include "games/fun_wheels/triple_chance.h"
#include "tests/support/client_fixture.h"

namespace {

namespace json = boost::json;
using orv::games::triple_chance;

// A client on screen 10 with stakes on the single, double and triple windows,
// accepted, its round clock stopped (so no round step interferes), and a
// zoomed spin running.
struct SpinningWheels {
  orv::test::ClientFixture c;
  triple_chance* g = nullptr;

  // Zooms a window by a click on its title strip.
  void zoom(const std::string& window) {
    auto box = c.t.get("screen/" + window)->bounds();
    if (box) c.t.click_at({box->x + 30, box->y + 6});
  }
  void zoom_out(const std::string& window) {
    c.press(window + "/tripple_click");
    c.t.release_at({0, 0});
  }

  SpinningWheels() {
    c.log_in();
    c.press("triplechance_icon");
    c.http.last("/api/start")
        .respond_json(json::object{{"status", true}, {"credit", 100000}, {"tripple_total_bet", 0},
                                   {"game_play", 1}, {"tripple_won_amount", 0}, {"tripple_win_position", 307},
                                   {"tripple_history_singles", json::array{7, 2, 9, 0, 4}},
                                   {"tripple_history_doubles", json::array{7, 52, 19, 80, 4}},
                                   {"tripple_history_tripples", json::array{307, 452, 919, 680, 4}},
                                   {"tripple_time", 0}});
    g = c.m().game<triple_chance>();
    c.click("tripple_fun_coin_10");
    zoom("single_base");
    for (int d : {1, 4, 7}) c.click("single_base/single_" + std::to_string(d));
    zoom_out("single_base");
    zoom("double_window");
    c.click("double_window/tripple_row_3");
    c.click("double_window/tripple_column_8");
    zoom_out("double_window");
    zoom("tripple_base");
    for (int h : {2, 5, 9}) {
      c.click("tripple_base/tripple_select_" + std::to_string(h));
      c.click("tripple_base/tripple_window/tripple_row_" + std::to_string(h));
    }
    c.click("tripple_bet_ok_btn");
    c.http.last("/api/bet").respond(R"({"status":true})");
    g->stop_round_clock();
    g->tripple_pos_1 = 7;
    g->tripple_pos_2 = 4;
    g->tripple_pos_3 = 2;
    g->rotate_tripple_fun_wheel_fn();
    c.t.advance(1100);  // grown to its full size
  }

  bool spinning() { return c.t.get_as<orv::Clip>("screen/wheel_base/triple_center")->playing(); }

  // One stage frame; the spin is kept from its end.
  void frame() {
    if (g->rotationtime_setter <= 4 && g->tripple_num < 5) g->tripple_num = 14;
    c.t.advance(c.t.loop.next_deadline() - c.t.clock.now());
  }
};

void triple_chance_spin_frame_scene(benchmark::State& state) {
  SpinningWheels s;
  if (!s.spinning() || s.g->total_bet != 30 + 200 + 300) {
    state.SkipWithError("the wheels did not reach a spin with stakes in the three windows");
    return;
  }
  const auto frames = s.c.t.loop.frame_count();
  for (auto _ : state) s.frame();
  state.counters["frames"] = static_cast<double>(s.c.t.loop.frame_count() - frames);
}
BENCHMARK(triple_chance_spin_frame_scene)->Unit(benchmark::kMicrosecond);

void triple_chance_spin_frame_software_renderer(benchmark::State& state) {
  SpinningWheels s;
  if (!s.spinning()) {
    state.SkipWithError("no spin");
    return;
  }
  orv::bench::software_frames(state, s);
}
BENCHMARK(triple_chance_spin_frame_software_renderer)->Unit(benchmark::kMillisecond);

}  // namespace
