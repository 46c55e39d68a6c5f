// The client against an empty SDL window, measured in the same run, each in
// a process of its own spawned afresh (this program again, as its child):
//   - start to first frame: from the spawn to the first damage the X server
//     reports on the new window (and, from inside, to the first present):
//     the client shows its log-in screen, with its sounds made and its
//     window opened;
//   - wake-ups of all threads (their voluntary context switches) while idle
//     for ORV_IDLE_SECONDS (default 10) seconds, after ORV_SETTLE_MS (default
//     4000) ms, on the log-in screen, in the lobby and on each round game's
//     screen between its clock ticks, with the audio driver SDL picks and
//     with its dummy driver; the reference waits in SDL_WaitEventTimeout;
//   - peak RSS on the log-in screen, and after a round of each of the ten
//     games played to its end on the real renderer, twice over, with the
//     resident set in the lobby after each time round (flat over visits);
// A child whose scenario fails reports the failure instead of its figures,
// and the bench then fails (no figure, non-zero exit).
// The counters named x_empty_window are the ratios (the goals: first pixels
// at most 1.5, peak RSS at most 2 on the log-in screen and 3 after the
// rounds, the lobby's as much after the second time round as after the first;
// at most 2 wake-ups a second of all threads together). Needs a display: run
// under scripts/test-env.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/services.h"
#include "games/fun_roulette/american_board.h"
#include "games/fun_roulette/american_roulette.h"
#include "games/fun_roulette/european_board.h"
#include "games/fun_roulette/european_roulette.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/media/mixer_sound_bank.h"
#include "platform/media/window.h"
#include "platform/net/asio_text_socket.h"
#include "platform/net/beast_http_client.h"
#include "platform/net/http_client.h"
#include "platform/net/text_socket.h"
#include "platform/scene/stage.h"
#include "platform/store/key_value_store.h"
#include "platform/system/settings.h"
#include "platform/system/system.h"
#include "tests/support/client_fixture.h"
#include "tests/support/recording_http.h"
#include "tests/support/recording_socket.h"
#include "tests/support/recording_system.h"
#include "tests/support/step_not_taken.h"
#include "tests/support/table_messages.h"
#include "bench/support/scenario.h"

extern char** environ;

namespace {

using namespace orv;
namespace json = boost::json;
namespace fs = std::filesystem;

int idle_seconds() {
  const char* s = std::getenv("ORV_IDLE_SECONDS");
  const int n = s ? std::atoi(s) : 10;
  return n >= 0 ? n : 10;
}

// A field of a /proc status file, as a number.
long status_field(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  }
  return 0;
}
long peak_rss_kib() { return status_field("/proc/self/status", "VmHWM"); }

struct Report {
  double rss_kib = 0;
  // Over the idle time, all threads: sleep-wake cycles (voluntary switches),
  // and those with the preemptions (all switches); the threads at its end.
  double wakeups = 0;
  double switches = 0;
  double threads = 0;
  // The client's resident set after each step of its start: the window, the
  // sound bank, the log-in screen built, the first frame drawn.
  double steps_kib[4] = {0, 0, 0, 0};
};

long rss_kib() { return status_field("/proc/self/status", "VmRSS"); }

// The child's last words: its figures on the pipe.
[[noreturn]] void report(int fd, const Report& r) {
  char line[192];
  const int n = std::snprintf(line, sizeof line, "R %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", r.rss_kib,
                              r.wakeups, r.switches, r.threads, r.steps_kib[0], r.steps_kib[1], r.steps_kib[2],
                              r.steps_kib[3]);
  (void)!::write(fd, line, static_cast<std::size_t>(n));
  std::_Exit(0);
}

// Or its failure: the scenario did not finish, and no figure comes from it.
[[noreturn]] void fail(int fd, const std::string& why) {
  const std::string line = "F " + why + "\n";
  (void)!::write(fd, line.data(), line.size());
  std::_Exit(1);
}

void first_present(int fd) {
  const char msg = 'P';
  (void)!::write(fd, &msg, 1);
}

Window::Options window_options() {
  Window::Options o;
  o.fullscreen = false;
  return o;
}

// Sleep-wake cycles of every thread of this process so far, those that have
// ended included (a thread made and ended between two counts, such as an audio
// device's opened and closed again, is counted too); the threads living now.
struct Switches {
  long voluntary = 0;
  long all = 0;
  int threads = 0;
};
Switches all_thread_switches() {
  Switches out;
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  out.voluntary = use.ru_nvcsw;
  out.all = use.ru_nvcsw + use.ru_nivcsw;
  // ORV_PROBE_THREADS=1: each living thread's name and count on stderr, to see who wakes.
  const bool show = std::getenv("ORV_PROBE_THREADS") != nullptr;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (show) {
      const std::string status = (task.path() / "status").string();
      std::ifstream comm(task.path() / "comm");
      std::string name;
      std::getline(comm, name);
      std::fprintf(stderr, "thread %s %s %ld\n", task.path().filename().c_str(), name.c_str(),
                   status_field(status, "voluntary_ctxt_switches"));
    }
    ++out.threads;
  }
  return out;
}

// The idle state measured: the log-in screen, the lobby, or a round game's
// screen between its clock ticks (ORV_PROBE_STATE: login, lobby or the icon
// of a round game).
std::string probe_state() {
  const char* s = std::getenv("ORV_PROBE_STATE");
  return s ? s : "login";
}

// Time given to the client after its first frame before the count begins, so
// that what start-up set going (a first sound's device) has settled.
Ms settle_ms() {
  const char* s = std::getenv("ORV_SETTLE_MS");
  return s ? std::atoi(s) : 4000;
}

// Presses and releases on a named object's centre, through the real dispatch.
void click(Stage& stage, const std::string& path) {
  DisplayObject* o = stage.try_find(path);
  if (!o) throw test::StepNotTaken("no object '" + path + "'");
  const auto box = o->bounds();
  if (!box) throw test::StepNotTaken("'" + path + "' draws nothing");
  const Point at = box->centre();
  stage.dispatch({PointerAction::press, at});
  stage.dispatch({PointerAction::release, at});
}

// Logs in on the recording doubles and, for a round game, enters it; ends on
// the state to measure, with no request left unanswered that it needs.
void drive_to(const std::string& state, Stage& stage, test::RecordingHttpClient& http,
              test::RecordingSocketFactory& sockets, app::main_screen& main) {
  for (auto [field, text] : {std::pair{"username_txt", "ann"}, std::pair{"password_txt", "pw"}}) {
    click(stage, std::string("screen/") + field);
    if (auto* f = stage.try_find(std::string("screen/") + field)) {
      if (auto* t = dynamic_cast<TextField*>(f)) t->set_text("");
    }
    stage.dispatch_text(text);
  }
  click(stage, "screen/submit_btn");
  http.last("/api/login").respond_json(test::ClientFixture::login_answer());
  auto& sock = sockets.last();
  sock.connect_ok();
  sock.receive(R"({"messsage":"joined"})");
  if (main.current_screen() != 2) throw test::StepNotTaken("the log-in did not reach the lobby");
  json::object credit{{"status", true}, {"credit", 100000}};
  for (auto name : app::lobby_flags::kNames) credit[name] = 1;
  http.last("/api/credit").respond_json(credit);
  if (state == "lobby") return;
  click(stage, "screen/" + state);
  json::object start{{"status", true}, {"credit", 100000}, {"game_play", 1}, {"win_position", 4},
                     {"bot_rotation_value", 0}};
  if (state == "triplechance_icon") {
    for (const char* k : {"tripple_total_bet", "tripple_won_amount", "tripple_win_position", "tripple_time"})
      start[k] = 0;
    for (const char* k : {"tripple_history_singles", "tripple_history_doubles", "tripple_history_tripples"})
      start[k] = json::array{};
  } else if (state == "funtarget_icon") {
    for (const char* k : {"fortune_total_bet", "fortune_won_amount", "fortune_time"}) start[k] = 0;
    start["fortune_joker"] = 8;
    start["fortune_history"] = json::array{5, 0, 9};
  } else {
    for (const char* k : {"roulette_total_bet", "roulette_won_amount", "roulette_time"}) start[k] = 0;
    start["roulette_history"] = json::array{5, 32, 0, 12, 2};
  }
  http.last("/api/start").respond_json(start);
  if (main.current_screen() == 2) throw test::StepNotTaken("the game " + state + " did not open");
}

// The client as it starts, on its log-in screen; after the first frame it
// goes to the state measured (on the log-in screen it stays there, talking
// to a closed port; elsewhere it talks to recording doubles), settles, then
// idles, counting the wake-ups of all its threads.
[[noreturn]] void run_client(int fd) {
  const std::string state = probe_state();
  const bool on_login = state == "login";
  Settings settings;
  settings.api_host = "127.0.0.1";
  settings.http_port = 9;
  const fs::path data_dir = fs::temp_directory_path() / ("orv-bench-" + std::to_string(::getpid()));
  fs::create_directories(data_dir);
  SteadyClock clock;
  Loop loop(clock);
  Stage stage(loop);
  Report r;
  Window window(loop, stage, window_options());
  r.steps_kib[0] = static_cast<double>(rss_kib());
  MixerSoundBank sounds(loop);
  r.steps_kib[1] = static_cast<double>(rss_kib());
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<TextSocketFactory> sockets;
  if (on_login) {
    http = std::make_unique<BeastHttpClient>(loop.io(), HttpConfig{settings.api_host, settings.http_port});
    sockets = std::make_unique<AsioTextSocketFactory>(loop.io(), SocketConfig{settings.api_host});
  } else {
    http = std::make_unique<test::RecordingHttpClient>();
    sockets = std::make_unique<test::RecordingSocketFactory>();
  }
  test::MemorySecretStore secrets;
  SdlSystem system([&loop] { loop.quit(); });
  std::mt19937_64 engine(1);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  app::services platform{loop, stage, sounds, *http, *sockets, secrets, system, settings,
                         [&](std::string_view name) { return KeyValueStore::open(data_dir, name); },
                         [&] { return uniform(engine); }, [&stage] { stage.mark_changed(); }};
  app::main_screen main(platform);
  main.start();
  r.steps_kib[2] = static_cast<double>(rss_kib());
  Switches at_start;
  bool presented = false;
  std::string failure;
  Timer settle(loop, std::max<Ms>(settle_ms(), 1), 1);
  Timer idle(loop, std::max(idle_seconds() * 1000, 1), 1);
  int key = 0;
  window.on_present.on(&key, [&] {
    if (presented) return;
    presented = true;
    r.steps_kib[3] = static_cast<double>(rss_kib());
    first_present(fd);
    if (idle_seconds() == 0) return loop.quit();
    settle.start();
    if (on_login) return;
    loop.defer([&] {
      try {
        drive_to(state, stage, static_cast<test::RecordingHttpClient&>(*http),
                 static_cast<test::RecordingSocketFactory&>(*sockets), main);
      } catch (const test::StepNotTaken& e) {
        failure = e.what();
        loop.quit();
      }
    });
  });
  std::uint64_t frames = 0, presents = 0;
  settle.complete.on(&key, [&] {
    at_start = all_thread_switches();
    frames = loop.frame_count();
    presents = window.presents();
    idle.start();
  });
  idle.complete.on(&key, [&] {
    if (std::getenv("ORV_PROBE_THREADS"))
      std::fprintf(stderr, "idle: %llu stage frames, %llu presents\n",
                   static_cast<unsigned long long>(loop.frame_count() - frames),
                   static_cast<unsigned long long>(window.presents() - presents));
    loop.quit();
  });
  loop.run();
  const Switches at_end = all_thread_switches();
  if (failure.empty()) failure = bench::harness_failure();
  if (!failure.empty()) fail(fd, state + ": " + failure);
  // The one wake-up that ends the idle time is not counted.
  r.wakeups = static_cast<double>(at_end.voluntary - at_start.voluntary - 1);
  r.switches = static_cast<double>(at_end.all - at_start.all - 1);
  r.threads = at_end.threads;
  r.rss_kib = static_cast<double>(peak_rss_kib());
  fs::remove_all(data_dir);
  report(fd, r);
}

// The reference: an empty window presented once, then waiting for events.
[[noreturn]] void run_empty(int fd) {
  const char* r = std::getenv("ORV_RENDERER");
  const bool software = r && std::strcmp(r, "software") == 0;
  // As the client's window does: software throughout.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* ren = SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : 0);
  SDL_RenderClear(ren);
  SDL_RenderPresent(ren);
  first_present(fd);
  SDL_Event e;
  auto wait = [&](Uint32 ms) {
    const Uint32 end = SDL_GetTicks() + ms;
    for (Uint32 now = SDL_GetTicks(); now < end; now = SDL_GetTicks())
      SDL_WaitEventTimeout(&e, static_cast<int>(end - now));
  };
  if (idle_seconds() > 0) wait(static_cast<Uint32>(settle_ms()));
  const Switches at_start = all_thread_switches();
  wait(static_cast<Uint32>(idle_seconds()) * 1000);
  const Switches at_end = all_thread_switches();
  Report out;
  out.wakeups = static_cast<double>(at_end.voluntary - at_start.voluntary - 1);
  out.switches = static_cast<double>(at_end.all - at_start.all - 1);
  out.threads = at_end.threads;
  out.rss_kib = static_cast<double>(peak_rss_kib());
  report(fd, out);
}

// The scenario harness on a real window: a round of each of the ten games,
// from the lobby through a stake, the result and back to the lobby, every
// frame drawn. A step the client did not make possible ends the child with
// the failure instead of its figures.
void play_rounds(test::ClientFixture& c) {
  json::object credit{{"status", true}, {"credit", 100000}};
  for (auto name : app::lobby_flags::kNames) credit[name] = 1;
  auto seconds = [&](double n) { c.t.advance(static_cast<Ms>(n * 1000)); };
  // Back in the lobby, its credit request answered.
  auto lobby = [&](const std::string& game) {
    if (auto f = bench::harness_failure(); !f.empty()) throw test::StepNotTaken(game + ": " + f);
    seconds(1);
    if (c.screen() != 2) throw test::StepNotTaken(game + ": not back in the lobby (screen " +
                                                  std::to_string(c.screen()) + ")");
    c.http.last("/api/credit").respond_json(credit);
    seconds(1);
  };
  auto on_screen = [&](const std::string& game, int screen) {
    if (auto f = bench::harness_failure(); !f.empty()) throw test::StepNotTaken(game + ": " + f);
    if (c.screen() != screen)
      throw test::StepNotTaken(game + ": screen " + std::to_string(c.screen()) + " in place of " +
                               std::to_string(screen));
  };

  // The two fun roulettes: stakes on 40 positions, BET OK, the spin, the win.
  json::object start{{"status", true},       {"credit", 100000},     {"roulette_total_bet", 0},
                     {"game_play", 1},       {"roulette_won_amount", 0}, {"win_position", 12},
                     {"bot_rotation_value", 0}, {"roulette_history", json::array{5, 32, 0, 12, 2}}, {"roulette_time", 0}};
  auto fun_roulette = [&](const std::string& game, const std::string& icon, int screen, const std::string& chip,
                          const std::string& prefix, const std::string& ok, const std::string& exit, auto positions,
                          std::size_t step, auto win_on_zero) {
    c.press(icon);
    c.http.last("/api/start").respond_json(start);
    on_screen(game, screen);
    c.t.advance(500);
    c.click(chip);
    for (std::size_t i = 0, staked = 0; staked < 40; i += step, ++staked)
      c.click(prefix + std::string(positions[i].name.view()));
    c.click(ok);
    c.http.last("/api/bet").respond(R"({"status":true})");
    c.t.advance(55'000);
    // The client's own figure: a win that differs from it closes the game.
    c.http.last("/api/win").respond_json(json::object{{"status", true}, {"winNumber", 0}, {"winAmount", orv::net::json_number(win_on_zero())},
                                                       {"roulette_bot_rotation", 0}, {"history", json::array{0}}});
    c.t.advance(10'000);
    on_screen(game, screen);
    c.click(exit);
    lobby(game);
  };
  fun_roulette("American fun roulette", "fun_rlt_america_icon", 15, "roulette_coin_10", "roulette_table/",
               "roulette_bet_ok_btn", "roulette_exit_btn", games::american_board::positions, 4, [] { return orv::net::money(0); });
  fun_roulette("European fun roulette", "fun_rlt_europen_icon", 17, "NewRoul_coin_10", "", "NewRoul_bet_ok_btn",
               "NewRoul_exit_btn", games::european_board::positions, 3, [&] {
                 return games::NewRoul_win_calculation(c.m().game<games::european_roulette>()->stakes(), 0.0).value_or(orv::net::money(0));
               });

  // Fun target: a stake on three spots, the 60-second round, the spin.
  c.press("funtarget_icon");
  c.http.last("/api/start").respond_json(test::fun_target_start_answer({{"credit", 100000}}));
  on_screen("fun target", 16);
  c.click("fortune_coin_10");
  for (int spot : {1, 7, 9}) c.click("fortune_bet" + std::to_string(spot));
  c.click("fortune_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  seconds(60);
  c.http.last("/api/win").respond_json(json::object{{"status", true}, {"winNumber", 4}, {"winAmount", 0},
                                                     {"fortune_joker", 8}, {"history", json::array{}}});
  seconds(8);
  on_screen("fun target", 16);
  c.click("fortune_exit_btn");
  lobby("fun target");

  // Triple chance: a stake on a single, the 120-second round, the three wheels.
  c.press("triplechance_icon");
  c.http.last("/api/start").respond_json(test::triple_chance_start_answer({{"credit", 100000}}));
  on_screen("triple chance", 10);
  c.click("tripple_fun_coin_10");
  c.click("single_base/single_5");
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  seconds(120);
  c.http.last("/api/win").respond_json(json::object{{"status", true}, {"winNumber", 111}, {"winAmount", 0}});
  seconds(10);
  c.click("tripple_exit_btn");
  lobby("triple chance");

  // The live roulettes on their sockets: a round from its start, stakes, the
  // number after the bet close, the ball's run, the balance answer.
  json::object init{{"status", true}, {"credit", 100000}, {"user_id", 17}, {"play_id", 250}, {"setting", "high"}};
  auto live_table = [&](const std::string& game, const std::string& icon, int screen, std::uint16_t port,
                        const std::string& chip, double round_s, double close_s, const std::string& home) {
    c.press(icon);
    on_screen(game, screen);
    auto& sock = c.sockets.last(port);
    sock.connect_ok();
    c.http.last("/api/init").respond_json(init);
    sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{}}});
    c.press(chip);
    for (const char* p : {"pt5", "pt17", "red", "pt32"}) c.click(p);
    seconds(close_s + 1);
    sock.receive_json(json::object{{"messsage", "roll_no"}, {"numb", 17}});
    seconds(round_s - close_s - 1);
    seconds(4.1);
    c.http.last("/api/init").respond_json(init);
    seconds(3);
    c.click(home);
    lobby(game);
  };
  live_table("green table", "rltGreen_60_icon", 9, c.settings.green_port, "coin12", 60, 50, "home_btn");
  live_table("Mini Timer", "rlt_miniTimer_icon", 11, c.settings.mini_timer_port, "Mivra_40_coin12", 40, 30,
             "mivra40_home_btn");
  live_table("blue table", "rltBlue_60_icon", 14, c.settings.blue_port, "coin12", 60, 50, "home_btn");

  // The roulette spin: stakes, the spin's bet answer with its number, the run.
  c.press("rouletteSpin_icon");
  on_screen("roulette spin", 12);
  c.http.last("/api/init").respond_json(init);
  c.press("coin12");
  for (const char* p : {"pt17", "split_17_20", "black"}) c.click(p);
  c.press("rltSpin_spin_btn");
  c.http.last("/api/bet").respond(R"({"status":true,"win_position":"17"})");
  seconds(4.1);
  c.http.last("/api/init").respond_json(init);
  seconds(3);
  c.click("home_btn");
  lobby("roulette spin");

  // Andar bahar: a stake on a card, the deal of the result.
  c.press("andarbahar_icon");
  auto& ab = c.sockets.last(c.settings.andar_bahar_port);
  ab.connect_ok();
  ab.receive_json(test::andar_bahar_initial_start({{"andar_bahar_timeleft", 20}, {"game_balance", 100000}}));
  on_screen("andar bahar", 18);
  c.press("andar_bahar_coin_10");
  c.press("andar_bahar_card7");
  seconds(20);
  ab.receive_json(json::object{{"messsage", "win_values"},
                               {"winning_card_no", 14},
                               {"winning_side", "andar"},
                               {"winning_amount", 0},
                               {"game_history", json::array{53, 12, 40, 7, 14}},
                               {"distributing_cards", json::array{3, 9, 14}}});
  seconds(8);
  c.click("ab_close_btn");
  lobby("andar bahar");

  // The ten-number wheel: a stake on a number, the wheel's spin to it.
  c.press("zorbit_icon");
  on_screen("ten-number wheel", 19);
  c.http.last("/api/init").respond_json(json::object{{"status", true}, {"credit", 100000}, {"play_id", 500}});
  auto& wheel = c.sockets.last(c.settings.ten_number_wheel_port);
  wheel.connect_ok();
  json::array ten(10, json::value(0)), bonus(10, json::value(1));
  wheel.receive_json(json::object{{"message", "Initial_start"}, {"time", 30}, {"history", ten}, {"bonus", bonus}});
  c.click("zbtproTimer_coin_10");
  for (int n : {3, 5}) c.press("zbtproTimer_bet" + std::to_string(n));
  seconds(30);
  wheel.receive_json(json::object{{"message", "angle_no"}, {"win_no", 6}, {"bonus", 1}, {"win_amount", 0}});
  seconds(8);
  for (const char* panel : {"network_error", "game_unavailable"})
    if (c.visible(panel)) throw test::StepNotTaken(std::string("ten-number wheel: its panel ") + panel + " is up");
  c.press("zbtproTimer_close_btn");
  lobby("ten-number wheel");
}

[[noreturn]] void run_rounds(int fd) {
  test::ClientFixture c;
  Window window(c.t.loop, c.t.stage, window_options());
  c.log_in();
  json::object credit{{"status", true}, {"credit", 100000}};
  for (auto name : app::lobby_flags::kNames) credit[name] = 1;
  c.http.last("/api/credit").respond_json(credit);
  Report r;
  std::string failure;
  try {
    // Twice round the ten games: what the second visit leaves in the lobby
    // should be what the first left, the memory flat over visits.
    for (int pass = 0; pass < 2 && failure.empty(); ++pass) {
      play_rounds(c);
      r.steps_kib[pass] = static_cast<double>(rss_kib());
    }
  } catch (const test::StepNotTaken& e) {
    failure = e.what();
  }
  if (failure.empty()) failure = bench::harness_failure();
  if (!failure.empty()) fail(fd, failure);
  first_present(fd);
  r.rss_kib = static_cast<double>(peak_rss_kib());
  report(fd, r);
}

const bool child_started = [] {
  const char* fd = std::getenv("ORV_PROBE_FD");
  const char* what = std::getenv("ORV_PROBE");
  if (fd && what) {
    const std::string w = what;
    if (w == "client") run_client(std::atoi(fd));
    if (w == "empty") run_empty(std::atoi(fd));
    if (w == "rounds") run_rounds(std::atoi(fd));
  }
  return false;
}();

// The X server's view of a child's first pixels: the first damage reported
// on a top-level window created after the wait began. Spoken in raw X
// protocol over XCB (the DAMAGE extension's two requests), so that nothing
// beyond libxcb is needed.
class DamageWatch {
 public:
  DamageWatch() {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const char name[] = "DAMAGE";
    auto* ext = xcb_query_extension_reply(c_, xcb_query_extension(c_, sizeof name - 1, name), nullptr);
    if (!ext) return;
    const bool present = ext->present;
    major_ = ext->major_opcode;
    first_event_ = ext->first_event;
    std::free(ext);
    if (!present) return;
    // DamageQueryVersion 1.1: the extension answers nothing before it.
    std::uint32_t version[3] = {0, 1, 1};
    auto* reply = xcb_wait_for_reply(c_, send(version, sizeof version, 0, false), nullptr);
    if (!reply) return;
    std::free(reply);
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
    ok_ = true;
  }
  ~DamageWatch() {
    if (c_) xcb_disconnect(c_);
  }
  bool ok() const { return ok_; }

  // Waits (at most `limit_ms`) for the first damage of any top-level window
  // created from now on; the time it came, or nothing.
  std::optional<std::chrono::steady_clock::time_point> first_damage(int limit_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    bool watching = false;
    for (;;) {
      xcb_generic_event_t* e = xcb_poll_for_event(c_);
      if (!e) {
        if (xcb_connection_has_error(c_)) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()));
        continue;
      }
      const std::uint8_t type = e->response_type & 0x7f;
      // Every new top-level window is watched: SDL may make a hidden one
      // first (its GL set-up does) that is never drawn.
      if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(e);
        if (created->parent == root_) {
          // DamageCreate at the level "non-empty": one event once anything is drawn.
          std::uint32_t create[4] = {0, xcb_generate_id(c_), created->window, 3};
          send(create, sizeof create, 1, true);
          xcb_flush(c_);
          watching = true;
        }
      } else if (watching && type == first_event_) {
        std::free(e);
        return std::chrono::steady_clock::now();
      }
      std::free(e);
    }
  }

 private:
  // One request of the extension; `words` begins with the header word, whose
  // opcodes and length are filled in here and by XCB.
  unsigned send(std::uint32_t* words, std::size_t bytes, std::uint8_t minor, bool is_void) {
    auto* header = reinterpret_cast<std::uint8_t*>(words);
    header[0] = major_;
    header[1] = minor;
    iovec parts[4];
    parts[2].iov_base = words;
    parts[2].iov_len = bytes;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    xcb_protocol_request_t request{2, nullptr, major_, static_cast<std::uint8_t>(is_void ? 1 : 0)};
    return xcb_send_request(c_, is_void ? 0 : XCB_REQUEST_CHECKED, parts + 2, &request);
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  std::uint8_t major_ = 0;
  std::uint8_t first_event_ = 0;
  bool ok_ = false;
};

struct Run {
  bool ok = false;
  double first_frame_ms = 0;
  // From the spawn to the first damage the X server reports on its window.
  double first_damage_ms = 0;
  Report report;
  // Why the child gave no figures.
  std::string failure;
};

// Spawns this program as `what`: the time to its first present and its figures.
Run spawn(const std::string& what, bool idle = true, const std::vector<std::string>& extra_env = {},
          DamageWatch* damage = nullptr) {
  Run run;
  int fds[2];
  if (::pipe(fds) != 0) {
    run.failure = "no pipe";
    return run;
  }
  const std::string env_fd = "ORV_PROBE_FD=" + std::to_string(fds[1]);
  const std::string env_what = "ORV_PROBE=" + what;
  std::vector<char*> env;
  // Timing the first frame only: the child ends at once after it (the first
  // of two same names is the one read).
  char no_idle[] = "ORV_IDLE_SECONDS=0";
  if (!idle) env.push_back(no_idle);
  for (const auto& e : extra_env) env.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(env_fd.c_str()));
  env.push_back(const_cast<char*>(env_what.c_str()));
  env.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t pid;
  const auto t0 = std::chrono::steady_clock::now();
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    run.failure = "cannot spawn the " + what;
    return run;
  }
  ::close(fds[1]);
  std::optional<std::chrono::steady_clock::time_point> damaged;
  if (damage) damaged = damage->first_damage(20'000);
  char msg = 0;
  const bool presented = ::read(fds[0], &msg, 1) == 1 && msg == 'P';
  run.first_frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (damaged) run.first_damage_ms = std::chrono::duration<double, std::milli>(*damaged - t0).count();
  std::string rest;
  if (msg && msg != 'P') rest.push_back(msg);
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) rest.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::istringstream in(rest);
  std::string tag;
  in >> tag;
  if (tag == "F") {
    std::getline(in >> std::ws, run.failure);
    run.failure = what + ": " + run.failure;
    return run;
  }
  in >> run.report.rss_kib >> run.report.wakeups >> run.report.switches >> run.report.threads;
  for (double& k : run.report.steps_kib) in >> k;
  run.ok = presented && tag == "R" && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) run.failure = "the " + what + " ended without its figures (status " + std::to_string(status) + ")";
  if (run.ok && damage && !damaged) {
    run.ok = false;
    run.failure = "the X server reported no damage on the " + what + "'s window";
  }
  return run;
}

// The first failure of two runs, for the report.
std::string failure_of(const Run& a, const Run& b) { return !a.ok ? a.failure : b.failure; }

bool have_display(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display: run under scripts/test-env");
  return false;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void start_to_first_frame(benchmark::State& state) {
  if (!have_display(state)) return;
  DamageWatch damage;
  if (!damage.ok()) return state.SkipWithError("the X server offers no DAMAGE extension");
  std::vector<double> client, empty, client_x, empty_x, ratio_x;
  for (auto _ : state) {
    const Run a = spawn("empty", false, {}, &damage), b = spawn("client", false, {}, &damage);
    if (!a.ok || !b.ok) return state.SkipWithError(failure_of(a, b).c_str());
    empty.push_back(a.first_frame_ms);
    client.push_back(b.first_frame_ms);
    empty_x.push_back(a.first_damage_ms);
    client_x.push_back(b.first_damage_ms);
    ratio_x.push_back(b.first_damage_ms / a.first_damage_ms);
    state.SetIterationTime(b.first_damage_ms / 1000);
  }
  // Seen from inside: the spawn to the child's word after its first present.
  state.counters["empty_window_ms"] = median(empty);
  state.counters["client_ms"] = median(client);
  state.counters["x_empty_window"] = median(client) / median(empty);
  // Seen by the X server: the spawn to the first damage on the window; the
  // ratio of each pair run back to back, median and spread.
  state.counters["damage_empty_window_ms"] = median(empty_x);
  state.counters["damage_client_ms"] = median(client_x);
  state.counters["damage_x_empty_window"] = median(ratio_x);
  state.counters["damage_x_min"] = *std::min_element(ratio_x.begin(), ratio_x.end());
  state.counters["damage_x_max"] = *std::max_element(ratio_x.begin(), ratio_x.end());
}
BENCHMARK(start_to_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Wake-ups of all threads a second, idle in a state, against the empty
// window idle as long; `dummy` runs both on SDL's dummy audio driver.
void idle_wakeups(benchmark::State& state, const std::string& where, bool dummy) {
  if (!have_display(state)) return;
  std::vector<std::string> env{"ORV_PROBE_STATE=" + where};
  if (dummy) env.push_back("SDL_AUDIODRIVER=dummy");
  const double seconds = std::max(idle_seconds(), 1);
  for (auto _ : state) {
    const Run a = spawn("empty", true, env), b = spawn("client", true, env);
    if (!a.ok || !b.ok) return state.SkipWithError(failure_of(a, b).c_str());
    state.counters["wakeups_per_s"] = b.report.wakeups / seconds;
    state.counters["switches_per_s"] = b.report.switches / seconds;
    state.counters["threads"] = b.report.threads;
    state.counters["empty_window_wakeups_per_s"] = a.report.wakeups / seconds;
    if (where == "login") {
      state.counters["peak_rss_mib"] = b.report.rss_kib / 1024;
      state.counters["empty_window_rss_mib"] = a.report.rss_kib / 1024;
      state.counters["rss_x_empty_window"] = b.report.rss_kib / a.report.rss_kib;
      const char* steps[] = {"rss_window_mib", "rss_sound_bank_mib", "rss_screen_built_mib", "rss_first_frame_mib"};
      for (int i = 0; i < 4; ++i) state.counters[steps[i]] = b.report.steps_kib[i] / 1024;
    }
  }
}
#define ORV_IDLE(name, where)                                                                       \
  BENCHMARK_CAPTURE(idle_wakeups, name, where, false)->Iterations(1)->Unit(benchmark::kSecond);     \
  BENCHMARK_CAPTURE(idle_wakeups, name##_dummy_audio, where, true)->Iterations(1)->Unit(benchmark::kSecond)
ORV_IDLE(login_screen, "login");
ORV_IDLE(lobby, "lobby");
ORV_IDLE(american_fun_roulette, "fun_rlt_america_icon");
ORV_IDLE(european_fun_roulette, "fun_rlt_europen_icon");
ORV_IDLE(fun_target, "funtarget_icon");
ORV_IDLE(triple_chance, "triplechance_icon");
#undef ORV_IDLE

void peak_rss_after_a_round_of_each_game(benchmark::State& state) {
  if (!have_display(state)) return;
  for (auto _ : state) {
    const Run a = spawn("empty", false), b = spawn("rounds");
    if (!a.ok || !b.ok) return state.SkipWithError(failure_of(a, b).c_str());
    state.counters["peak_rss_mib"] = b.report.rss_kib / 1024;
    state.counters["empty_window_rss_mib"] = a.report.rss_kib / 1024;
    state.counters["rss_x_empty_window"] = b.report.rss_kib / a.report.rss_kib;
    // In the lobby after the first and after the second round of the ten games.
    state.counters["lobby_rss_first_mib"] = b.report.steps_kib[0] / 1024;
    state.counters["lobby_rss_second_mib"] = b.report.steps_kib[1] / 1024;
  }
}
BENCHMARK(peak_rss_after_a_round_of_each_game)->Iterations(1)->Unit(benchmark::kSecond);

// The audio device as the loop's thread pays for it, on the driver SDL picks
// (its dummy driver where none opens, as the label says): the first play (SDL's
// audio started, the device opened, the sound decoded), a play once the
// device's thread sleeps between sounds (the device's lock handed back), the
// time from that play to the first buffer mixed with it, and the close (the
// device and SDL's audio ended). A stall of a frame would be 33 ms.
std::atomic<std::int64_t> first_sound_ns{0};
std::atomic<bool> listening{false};
void note_sound(void*, Uint8* stream, int len) {
  if (!listening.load()) return;
  if (std::any_of(stream, stream + len, [](Uint8 b) { return b != 0; })) {
    first_sound_ns = std::chrono::steady_clock::now().time_since_epoch().count();
    listening = false;
  }
}

void sound_device(benchmark::State& state) {
  using clock_t = std::chrono::steady_clock;
  auto ms = [](clock_t::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::vector<double> open, again, start, close;
  std::string driver;
  for (auto _ : state) {
    SteadyClock clock;
    Loop loop(clock);
    auto bank = std::make_unique<MixerSoundBank>(
        loop, MixerSoundBank::Options{.dir = {}, .silent = false, .channels = 4, .close_after_ms = 3000});
    auto tick = bank->make("tic_sound");
    auto until = [&](const std::function<bool()>& done, Ms limit) {
      Timer check(loop, 5, 0);
      const Ms end = loop.now() + limit;
      check.tick.on(&check, [&] {
        if (done() || loop.now() > end) loop.quit();
      });
      check.start();
      loop.run();
      return done();
    };
    auto t = clock_t::now();
    tick->play();
    open.push_back(ms(clock_t::now() - t));
    if (!bank->device_open() && !std::getenv("SDL_AUDIODRIVER")) {
      // No sound card here: SDL's dummy driver, named in the label.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      bank = std::make_unique<MixerSoundBank>(
          loop, MixerSoundBank::Options{.dir = {}, .silent = false, .channels = 4, .close_after_ms = 3000});
      tick = bank->make("tic_sound");
      t = clock_t::now();
      tick->play();
      open.back() = ms(clock_t::now() - t);
    }
    if (!bank->device_open()) return state.SkipWithError("no audio device opened");
    if (const char* d = SDL_GetCurrentAudioDriver()) driver = d;
    Mix_SetPostMix(note_sound, nullptr);
    if (!until([&] { return bank->busy_channels() == 0; }, 2000))
      return state.SkipWithError("the first tick did not end");
    until([] { return false; }, 200);
    listening = true;
    t = clock_t::now();
    tick->play();
    again.push_back(ms(clock_t::now() - t));
    if (!until([&] { return bank->busy_channels() == 0 && !listening.load(); }, 2000))
      return state.SkipWithError("the second tick did not sound or end");
    start.push_back(ms(clock_t::time_point(clock_t::duration(first_sound_ns.load())) - t));
    Mix_SetPostMix(nullptr, nullptr);
    t = clock_t::now();
    bank.reset();
    close.push_back(ms(clock_t::now() - t));
  }
  state.counters["open_and_first_play_ms"] = median(open);
  state.counters["play_after_sleep_ms"] = median(again);
  state.counters["play_to_first_mixed_buffer_ms"] = median(start);
  state.counters["close_ms"] = median(close);
  state.counters["open_max_ms"] = *std::max_element(open.begin(), open.end());
  state.SetLabel(driver);
}
BENCHMARK(sound_device)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
