// Every game's idle, animation and result, each as a player sees it: the
// whole client on a real window, its round played through by the test's
// servers on the manual clock, a second of the game's clock at a time (every
// loop turn, frame, draw and present of that second). Its CPU, of all the
// process's threads, is set against a frame copy measured right after it in
// the same run: 30 copies of a whole 1366 x 768 texture to a window of the
// same renderer, presented whole (a second of a 30-frame animation that does
// nothing but show a picture).
//
// Two renderers: the one the client picks for this machine, and the software
// one. Each game is played ORV_ROUNDS times (default 3) on each; the ratio
// printed is the median of the seconds' ratios, with their least and most.
// A state that was not reached (the round did not go as played) is a failed
// scenario: the program then prints what failed, no figure, and exits 1.
// Needs a display: run under scripts/test-env.
//
// For profiling: ORV_GAME plays only the games whose names hold it;
// ORV_DETAIL prints each second's draws, pixels composed and rasterisations;
// ORV_PERF_CTL names a `perf record --control fifo:...` FIFO that is told to
// record only the seconds of the state ORV_PERF_STATE; ORV_FRAME_HASH prints
// a hash of each frame shown, to check that a renderer change shows the same
// pixels.

#include <SDL.h>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "games/fun_roulette/american_roulette.h"
#include "games/fun_roulette/european_board.h"
#include "games/fun_wheels/fun_target.h"
#include "games/fun_wheels/triple_chance.h"
#include "games/live_roulette/blue_60_table.h"
#include "games/live_roulette/green_60_table.h"
#include "games/live_roulette/mini_timer_table.h"
#include "games/live_roulette/roulette_spin.h"
#include "platform/media/window.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace {

using namespace orv;
namespace json = boost::json;
using test::ClientFixture;

// Both the client's window and the reference window take this size, so a change here moves both
// sides of every ratio together.
constexpr int kW = 1366, kH = 768;

// The process clock adds up the CPU of all threads and leaves out time spent asleep, so a
// difference of two readings can be more or less than the wall time between them. 2 s and
// 500000000 ns read as 2.5.
double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The reference: a window of the same kind showing a whole-window texture,
// copied and presented 30 times.
class FrameCopy {
 public:
  // Stops at the first SDL call that fails and leaves the later handles null. The destructor and
  // ok() both rely on that.
  explicit FrameCopy(bool software) {
    window_ = SDL_CreateWindow("frame copy", 0, 0, kW, kH, 0);
    if (!window_) return;
    renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!renderer_) return;
    // A static texture is uploaded once, below, so second() pays for copies and presents but not
    // for uploads.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    if (!texture_) return;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
    // Gives neighbouring pixels different colours, with the top byte forced to opaque. Pixel 0 is
    // 0xff000000; pixel 1 is 0x9e3779b1 shifted right by 8, so 0xff9e3779.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    // The pitch is in bytes, four to a pixel: 1366 * 4 = 5464 a row.
    SDL_UpdateTexture(texture_, nullptr, px.data(), kW * 4);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) name_ = info.name;
  }
  // Frees in the reverse order of creation, since the texture belongs to the renderer and the
  // renderer to the window. The null checks cover a constructor that returned early.
  ~FrameCopy() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  // The texture is made last, so having one means the window and the renderer exist too.
  bool ok() const { return texture_ != nullptr; }
  const std::string& name() const { return name_; }
  // The CPU of one second of copies.
  double second() {
    // Handles waiting window events before the first clock reading, so that their cost is not
    // charged to the copies.
    SDL_PumpEvents();
    const double t0 = cpu_seconds();
    // The copies run back to back with no pacing: the result is the CPU that 30 frames need, not
    // the CPU spent during a second of wall time.
    for (int i = 0; i < 30; ++i) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
    }
    return cpu_seconds() - t0;
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string name_;
};

// Carries a failed check up to main, which catches it as a std::exception. It owns its text, so
// what() stays valid for as long as the exception does.
struct Failed : std::exception {
  std::string what_;
  explicit Failed(std::string w) : what_(std::move(w)) {}
  const char* what() const noexcept override { return what_.c_str(); }
};

// Throws rather than exits, so that the Play of the round is unwound and main can go on to the
// next game.
void expect(bool ok, const std::string& what) {
  if (!ok) throw Failed(what);
}

// One round of one game, on a window of the client's.
class Play {
 public:
  // Brings the client to the point where a game's icon can be pressed: logged in, with credit and
  // each lobby flag set to 1. `ratios` is kept by reference and must outlive this object; main's
  // columns do.
  Play(bool software, std::map<std::string, std::vector<double>>& ratios, std::string game)
      : ratios_(ratios), game_(std::move(game)) {
    c = std::make_unique<ClientFixture>();
    Window::Options o;
    o.fullscreen = false;
    o.width = kW;
    o.height = kH;
    o.software = software;
    window = std::make_unique<Window>(c->t.loop, c->t.stage, o);
    // Made after the window because it follows the renderer the window really got. If the client
    // picks the software renderer by itself, the reference is software too and the ratio still
    // compares like with like.
    copy_ = std::make_unique<FrameCopy>(window->renderer_name() == "software");
    c->log_in();
    json::object credit{{"status", true}, {"credit", 100000}};
    for (auto name : app::lobby_flags::kNames) credit[name] = 1;
    c->http.last("/api/credit").respond_json(credit);
  }
  // The window was built on the fixture's loop and stage, so it has to go before the fixture. The
  // members are declared in the order that gives the same sequence by default; keep the two in
  // step.
  ~Play() {
    copy_.reset();
    window.reset();
    c.reset();
  }

  void advance(Ms ms) { c->t.advance(ms); }

  // Measures the next second of `state`; `holds` must be true before and
  // after it, and an animation must have drawn most of its 30 frames.
  void measure(const std::string& state, const std::function<bool()>& holds, bool animated) {
    // Checked before anything is counted or timed, so a state that was not reached adds no ratio.
    expect(holds(), game_ + " " + state + ": not reached");
    const auto presents = window->presents();
    const auto frames = c->t.loop.frame_count();
    // A copy, not a reference: the renderer's totals go on rising during the second, and the
    // detail line prints the differences.
    const Renderer::Stats before = window->renderer().stats();
    if (std::getenv("ORV_DETAIL")) std::fprintf(stderr, "M %s %s\n", game_.c_str(), state.c_str());
    std::int64_t pixels = 0;
    const bool hash_frames = std::getenv("ORV_FRAME_HASH") != nullptr;
    // The address of `pixels` is also the key under which the handler is removed below. The
    // handler captures locals by reference, so it must not stay registered after this call.
    window->on_present.on(&pixels, [&] {
      // Added up at each present, unlike the other counters, which are subtracted as running
      // totals.
      pixels += window->renderer().stats().redrawn_pixels;
      if (hash_frames) print_frame_hash(state);
    });
    FILE* ctl = nullptr;
    const char* perf_state = std::getenv("ORV_PERF_STATE");
    // Both variables must be set and the state must match exactly. Opening a FIFO for writing
    // waits until something has it open for reading, so perf has to be running already.
    if (const char* f = std::getenv("ORV_PERF_CTL"); f && perf_state && state == perf_state) ctl = std::fopen(f, "w");
    // Flushed at once, because a buffered command would reach perf only after the second was over.
    // It comes before the first clock reading, so it stays out of the figure.
    if (ctl) std::fputs("enable\n", ctl), std::fflush(ctl);
    // Only the advance lies between the two readings, but the present handler runs inside it: with
    // ORV_FRAME_HASH set, the hashing counts as the client's CPU.
    const double t0 = cpu_seconds();
    c->t.advance(1000);
    const double used = cpu_seconds() - t0;
    if (ctl) std::fputs("disable\n", ctl), std::fclose(ctl);
    window->on_present.off(&pixels);
    if (std::getenv("ORV_DETAIL")) {
      // Where a second's work went, for profiling.
      const Renderer::Stats& after = window->renderer().stats();
      std::fprintf(stderr, "%s %s: %.1f ms CPU, %llu draws, %llu presents, %llu whole, %lld kpixels composed, %llu rasterised\n",
                   game_.c_str(), state.c_str(), used * 1e3, static_cast<unsigned long long>(after.frames - before.frames),
                   static_cast<unsigned long long>(window->presents() - presents),
                   static_cast<unsigned long long>(after.full_frames - before.full_frames),
                   static_cast<long long>(pixels / 1000),
                   static_cast<unsigned long long>(after.rasterisations - before.rasterisations));
    }
    // The state is tested at both ends of the second, not in between. A game that ends its spin
    // halfway through fails here instead of giving a figure for a mixed second.
    expect(holds(), game_ + " " + state + ": left during its second");
    if (animated) {
      // Stage frames and presents are counted apart: 30 stage frames of which only 19 were shown
      // pass this check and fail the next.
      expect(c->t.loop.frame_count() - frames >= 28, game_ + " " + state + ": fewer than 28 stage frames");
      expect(window->presents() - presents >= 20, game_ + " " + state + ": fewer than 20 frames shown");
    }
    // Taken straight after the state, so both figures come from the machine in much the same
    // condition. 0.30 s used against a reference of 0.12 s gives 2.5; the check below keeps the
    // division from meeting zero.
    const double reference = copy_->second();
    expect(reference > 0, "the frame copy took no CPU");
    // One value a round, under a key such as "fun target|idle". main builds the same key to print
    // the table, so the two forms must change together.
    ratios_[game_ + "|" + state].push_back(used / reference);
  }

  bool copy_ok() const { return copy_->ok(); }
  // A hash of the window's pixels as presented (colour only), where the
  // renderer draws into the window's own surface: two builds that print the
  // same hashes showed the same frames.
  void print_frame_hash(const std::string& state) const {
    // Without drawing in place the window's surface does not hold the frame, so nothing is printed
    // rather than a misleading hash.
    if (!window->renderer().drew_in_place()) return;
    SDL_Surface* s = SDL_GetWindowSurface(window->sdl_window());
    if (!s || !s->pixels) return;
    // The hash depends on the order of the pixels and wraps at 64 bits, which is well defined for
    // unsigned values. The start value and the multiplier must stay the same for hashes of two
    // builds to be comparable.
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y) {
      // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond the
      // visible width. Pixels are read as four bytes each.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
      // The mask drops the top byte, so frames that differ only there hash the same.
      for (int x = 0; x < s->w; ++x) h = (h ^ (row[x] & 0xffffffu)) * 1099511628211ull;
    }
    std::fprintf(stderr, "frame %s %s %016llx\n", game_.c_str(), state.c_str(), static_cast<unsigned long long>(h));
  }
  int screen() const { return c->screen(); }
  bool visible(const std::string& n) { return c->visible(n); }
  bool playing(const std::string& n) {
    // The name is a path below "screen/". A clip that is not found counts as not playing, so a
    // condition of the form !playing(...) also holds when the name is wrong.
    auto* clip = c->t.get_as<Clip>("screen/" + n);
    return clip && clip->playing();
  }

  // Public because the rounds below drive the client directly. Declared before the window, which
  // depends on it.
  std::unique_ptr<ClientFixture> c;
  std::unique_ptr<Window> window;

 private:
  std::unique_ptr<FrameCopy> copy_;
  std::map<std::string, std::vector<double>>& ratios_;
  std::string game_;
};

// --- the games' rounds --------------------------------------------------------

json::object roulette_start() {
  // Shared by the American and the European game, which both start from the same answer.
  return test::american_start_answer({{"credit", 100000}, {"roulette_history", json::array{5, 32, 0, 12, 2}}});
}

void american(Play& p) {
  auto& c = *p.c;
  c.press("fun_rlt_america_icon");
  c.http.last("/api/start").respond_json(roulette_start());
  auto* g = c.m().game<games::american_roulette>();
  expect(p.screen() == 15 && g, "american: no screen 15");
  p.advance(1000);
  // The same lambda serves as the test before and after the second, so it has to describe
  // something that lasts that long.
  p.measure("idle", [&] { return p.screen() == 15 && !g->spinning(); }, false);
  c.click("roulette_coin_5");
  c.click("roulette_table/pt17");  // the first press enlarges the board
  c.click("roulette_table/pt17");
  c.click("roulette_bet_ok_btn");
  c.http.last("/api/bet").respond_json(json::object{{"status", true}, {"msg", "ok"}});
  // Steps the game's clock by 50 ms, for at most 1400 * 50 ms = 70 s, until 5 is left; the win is
  // answered at that point. Running out of steps raises nothing here: the next measure finds the
  // state missing.
  for (int i = 0; i < 1400 && g->round_time_remaining != 5; ++i) p.advance(50);
  c.http.last("/api/win").respond_json(json::object{
      {"status", true}, {"winNumber", 17}, {"winAmount", 180}, {"roulette_bot_rotation", 100}, {"history", json::array{17, 5}}});
  for (int i = 0; i < 400 && !g->spinning(); ++i) p.advance(50);
  // Half a second into the spin, so that the measured second does not include its first moments.
  p.advance(500);
  p.measure("animation", [&] { return g->spinning(); }, true);
  for (int i = 0; i < 200 && g->spinning(); ++i) p.advance(50);
  p.advance(100);
  // The text must equal the winAmount answered above, which shows that the win reached the screen
  // and not merely that the wheel stopped.
  p.measure("result", [&] { return !g->spinning() && c.text("roulette_total_won_txt") == "180"; }, false);
}

void european(Play& p) {
  auto& c = *p.c;
  c.press("fun_rlt_europen_icon");
  c.http.last("/api/start").respond_json(roulette_start());
  expect(p.screen() == 17, "european: no screen 17");
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == 17; }, false);
  c.click("NewRoul_coin_10");
  c.click("pt17");
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  // With the settling second and the measured idle second, this brings the advances to 56 s before
  // the win is answered.
  p.advance(54000);
  c.http.last("/api/win").respond_json(json::object{
      {"status", true}, {"winNumber", 17}, {"winAmount", 360}, {"roulette_bot_rotation", 0}, {"history", json::array{17}}});
  p.advance(5500);
  auto* ball = c.t.get("screen/container/wheel/ball");
  expect(ball != nullptr, "european: no ball");
  // The position is copied by value before the second. The screen number alone would hold even
  // with the ball at rest, so the comparison afterwards is what proves an animation.
  const Point at{ball->x(), ball->y()};
  p.measure("animation", [&] { return p.screen() == 17; }, true);
  expect(ball->x() != at.x || ball->y() != at.y, "european animation: the ball did not run");
  p.advance(3500);
  p.measure("result", [&] { return p.screen() == 17 && c.text("NewRoul_total_won_txt") == "360"; }, false);
}

void fun_target(Play& p) {
  auto& c = *p.c;
  c.press("funtarget_icon");
  c.http.last("/api/start").respond_json(test::fun_target_start_answer());
  auto* g = c.m().game<games::fun_target>();
  expect(p.screen() == 16 && g, "fun target: no screen 16");
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == 16 && !g->spinning(); }, false);
  c.click("fortune_coin_10");
  c.click("fortune_bet4");
  c.click("fortune_bet4");
  c.click("fortune_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  // 1 s to settle, 1 s of idle and these 53 s make 55 s.
  p.advance(53000);  // 5 seconds left
  c.http.last("/api/win").respond_json(json::object{
      {"status", true}, {"winNumber", 4}, {"winAmount", 200}, {"fortune_joker", 8}, {"history", json::array{4, 5, 0}}});
  p.advance(5500);
  p.measure("animation", [&] { return g->spinning(); }, true);
  p.advance(3800);
  // Measured as animated, unlike most results: two clips keep playing after the spin, so the frame
  // minimums apply here too.
  p.measure("result", [&] { return !g->spinning() && p.playing("diamond") && p.playing("fortune_bet4"); }, true);
}

void triple_chance(Play& p) {
  auto& c = *p.c;
  c.press("triplechance_icon");
  c.http.last("/api/start").respond_json(test::triple_chance_start_answer());
  expect(p.screen() == 10, "triple chance: no screen 10");
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == 10; }, false);
  // Clicks a point 30 right of and 6 below the top left corner of the named box. Each group is
  // clicked this way before the numbers inside it.
  auto zoom = [&](const std::string& w) {
    auto box = c.t.get("screen/" + w)->bounds();
    expect(box.has_value(), "triple chance: no " + w);
    c.t.click_at({box->x + 30, box->y + 6});
  };
  zoom("single_base");
  c.click("single_base/single_7");
  zoom("double_window");
  c.click("double_window/point_7");
  c.click("double_window/point_7");
  zoom("tripple_base");
  c.click("tripple_base/tripple_select_3");
  c.click("tripple_fun_coin_25");
  c.click("tripple_base/tripple_window/point_7");
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  p.advance(113000);  // 5 seconds left
  // The histories agree with the winning number: 307 ends in 7 for the singles and in 07 for the
  // doubles. The older entry, 541, gives 1 and 41 in the same way.
  c.http.last("/api/win").respond_json(json::object{{"status", true},
                                                    {"winNumber", 307},
                                                    {"winAmount", 23445},
                                                    {"tripple_history_singles", json::array{7, 1}},
                                                    {"tripple_history_doubles", json::array{7, 41}},
                                                    {"tripple_history_tripples", json::array{307, 541}}});
  p.advance(5500);
  p.measure("animation", [&] { return p.playing("wheel_base/triple_center"); }, true);
  p.advance(5000);
  // Both parts are needed: the clip stopped and the arrow shown.
  p.measure("result", [&] { return !p.playing("wheel_base/triple_center") && p.visible("wheel_base/wheel_arrow"); },
            false);
}

// The live roulettes: a table socket's round (start, bet close, number, run).
template <class Table>
void live_roulette(Play& p, const char* icon, int screen, const std::string& chip, int round, int close) {
  // `round` and `close` are in seconds: the length of a round and how long before its end the
  // betting closes.
  auto& c = *p.c;
  c.press(icon);
  expect(p.screen() == screen, std::string(icon) + ": no screen");
  auto* g = c.m().game<Table>();
  expect(g != nullptr, std::string(icon) + ": no game");
  auto& sock = c.sockets.last();
  sock.connect_ok();
  // The key is spelled with three s here and in andar_bahar, while ten_number_wheel sends
  // "message". Keep each as it stands: unifying them would change what the client receives.
  sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{5, 0, 12, 2, 32}}});
  c.http.last("/api/init").respond_json(json::object{
      {"status", true}, {"credit", 100000}, {"user_id", 17}, {"play_id", 250}, {"setting", "high"}});
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == screen && g->betting_open && !g->running; }, false);
  c.press(chip);
  for (const char* pos : {"red", "pt17", "pt5", "black"}) c.click(pos);
  // The 2 stands for the second of settling and the second of idle already gone. With 60 and 10
  // this advances 48 s, to the 50 s mark; with 40 and 10 it advances 28 s, to 30 s.
  p.advance((round - close - 2) * 1000);  // the bet close
  sock.receive_json(json::object{{"messsage", "roll_no"}, {"numb", 17}});
  // At most 20 s of the game's clock. If the run never starts, the animation's check reports it.
  for (int i = 0; i < 400 && !g->running; ++i) p.advance(50);
  p.advance(500);
  p.measure("animation", [&] { return g->running; }, true);
  for (int i = 0; i < 200 && g->running; ++i) p.advance(50);
  p.advance(100);
  p.measure("result", [&] { return p.screen() == screen && !g->running; }, false);
}

// These wrappers fix the arguments of the template, since the table of games holds plain functions
// that take only a Play.
void green(Play& p) { live_roulette<games::green_60_table>(p, "rltGreen_60_icon", 9, "coin12", 60, 10); }
void blue(Play& p) { live_roulette<games::blue_60_table>(p, "rltBlue_60_icon", 14, "coin12", 60, 10); }
void mini_timer(Play& p) {
  live_roulette<games::mini_timer_table>(p, "rlt_miniTimer_icon", 11, "Mivra_40_coin12", 40, 10);
}

void roulette_spin(Play& p) {
  auto& c = *p.c;
  c.press("rouletteSpin_icon");
  expect(p.screen() == 12, "roulette spin: no screen 12");
  c.http.last("/api/init").respond_json(json::object{
      {"status", true}, {"credit", 100000}, {"user_id", 17}, {"play_id", 250}, {"setting", "high"}});
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == 12; }, false);
  c.press("coin12");
  for (const char* pos : {"pt17", "split_17_20", "black"}) c.click(pos);
  // No countdown to wait for here: the button and the answer to the bet start the run, so the loop
  // below allows only 5 s.
  c.press("rltSpin_spin_btn");
  c.http.last("/api/bet").respond(R"({"status":true,"win_position":"17"})");
  auto* g = c.m().game<games::roulette_spin>();
  expect(g != nullptr, "roulette spin: no game");
  for (int i = 0; i < 100 && !g->running; ++i) p.advance(50);
  p.advance(500);
  p.measure("animation", [&] { return g->running; }, true);
  for (int i = 0; i < 200 && g->running; ++i) p.advance(50);
  p.advance(100);
  p.measure("result", [&] { return p.screen() == 12 && !g->running; }, false);
}

void andar_bahar(Play& p) {
  auto& c = *p.c;
  c.press("andarbahar_icon");
  auto& table = c.sockets.last(3059);
  table.connect_ok();
  table.receive_json(test::andar_bahar_initial_start({{"game_balance", 100000}}));
  // Checked after the table's first message, not right after the icon as in the live roulettes.
  expect(p.screen() == 18, "andar bahar: no screen 18");
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == 18; }, false);
  // The slot wheel turns from the bet close (5 seconds left) to the round end.
  p.advance(24000);
  p.measure("animation", [&] { return p.playing("andar_bahar_slot_wheel_base"); }, true);
  // Sent only after the animation was measured, so that second does not depend on the result. Card
  // 14 is the winner and also the last entry of both lists.
  table.receive_json(json::object{{"messsage", "win_values"},
                                  {"winning_card_no", 14},
                                  {"winning_side", "andar"},
                                  {"winning_amount", 0},
                                  {"game_history", json::array{53, 12, 40, 7, 14}},
                                  {"distributing_cards", json::array{3, 27, 14}}});
  p.advance(4000);
  p.measure("result", [&] { return p.screen() == 18; }, false);
}

void ten_number_wheel(Play& p) {
  auto& c = *p.c;
  c.press("zorbit_icon");
  expect(p.screen() == 19, "ten-number wheel: no screen 19");
  c.http.last("/api/init").respond_json(json::object{{"status", true}, {"credit", 100000}, {"play_id", 500}});
  auto& table = c.sockets.last(10417);
  table.connect_ok();
  json::array ten_zero, ten_one;
  // Ten entries in each list, all 0 for the history and all 1 for the bonus.
  for (int i = 0; i < 10; ++i) ten_zero.push_back(0), ten_one.push_back(1);
  table.receive_json(json::object{{"message", "Initial_start"}, {"time", 30}, {"history", ten_zero}, {"bonus", ten_one}});
  p.advance(1000);
  p.measure("idle", [&] { return p.screen() == 19 && p.visible("zbtproTimer_odd_btn"); }, false);
  c.click("zbtproTimer_coin_10");
  c.press("zbtproTimer_bet7");
  c.press("zbtproTimer_bet7");
  p.advance(29000);
  table.receive_json(json::object{{"message", "angle_no"}, {"win_no", 7}, {"bonus", 3}, {"win_amount", 540}});
  auto* wheel = c.t.get("screen/ZBPT_wheel");
  expect(wheel != nullptr, "ten-number wheel: no wheel");
  p.advance(1000);
  // The screen number holds whether or not the wheel moves, so the angle is kept here and compared
  // after the second.
  const double turned = wheel->rotation();
  p.measure("animation", [&] { return p.screen() == 19; }, true);
  expect(wheel->rotation() != turned, "ten-number wheel animation: the wheel did not turn");
  // `i` counts milliseconds, up to 20 s. Steps of 10 ms start the measurement soon after the panel
  // appears, which matters because it must still be visible a second later.
  for (int i = 0; i < 20000 && !p.visible("youwin_base3"); i += 10) p.advance(10);
  p.measure("result", [&] { return p.visible("youwin_base3"); }, true);
}

// The name is the row's label, what ORV_GAME is matched against and the first half of the key of
// the ratios.
struct Game {
  const char* name;
  void (*play)(Play&);
};
const Game kGames[] = {
    {"american roulette", american}, {"european roulette", european}, {"fun target", fun_target},
    {"triple chance", triple_chance}, {"green table", green},         {"blue table", blue},
    {"Mini Timer", mini_timer},       {"roulette spin", roulette_spin}, {"andar bahar", andar_bahar},
    {"ten-number wheel", ten_number_wheel},
};
// These must match the state names the rounds pass to measure; a name that no round uses ends the
// program with "was not measured".
const char* const kStates[] = {"idle", "animation", "result"};

// ORV_GAME, when set, plays only the games whose names hold it.
bool chosen(const Game& g) {
  // A plain, case-sensitive substring: "roulette" plays the American, the European and the spin
  // game, "table" the green and the blue.
  const char* only = std::getenv("ORV_GAME");
  return !only || std::string(g.name).find(only) != std::string::npos;
}

int rounds() {
  const char* s = std::getenv("ORV_ROUNDS");
  // atoi yields 0 for text that is not a number, so a word, 0 and a negative count all fall back
  // to 3.
  const int n = s ? std::atoi(s) : 3;
  return n > 0 ? n : 3;
}

}  // namespace

// Plays every chosen game on the picked renderer, then again on the software one, and prints the
// table only if no round failed.
int main() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "FAILED: no display (%s); run under scripts/test-env\n", SDL_GetError());
    return 1;
  }
  // Without this check a mistyped ORV_GAME would play nothing and end in an empty table with exit
  // code 0.
  if (std::none_of(std::begin(kGames), std::end(kGames), chosen)) {
    std::fprintf(stderr, "FAILED: no game's name holds ORV_GAME\n");
    return 1;
  }
  std::vector<std::string> failures;
  struct Column {
    std::string renderer;
    std::map<std::string, std::vector<double>> ratios;
  };
  // Sized once and never resized, because each Play holds a reference to the ratios inside a
  // column.
  std::vector<Column> columns(2);
  for (int k = 0; k < 2; ++k) {
    const bool software = k == 1;
    Column& col = columns[static_cast<std::size_t>(k)];
    for (const Game& game : kGames) {
      if (!chosen(game)) continue;
      for (int r = 0; r < rounds(); ++r) {
        try {
          // A new client, window and reference for each round, so nothing carries over. Built
          // inside the try, so an exception during set-up is reported like a failed round.
          Play p(software, col.ratios, game.name);
          const std::string name = p.window->renderer_name();
          // The first round names the column and later rounds must agree; ratios from different
          // renderers would make the median meaningless.
          if (col.renderer.empty()) col.renderer = name;
          expect(col.renderer == name, "the renderer changed between rounds: " + col.renderer + ", " + name);
          expect(!software || name == "software", "no software renderer");
          expect(p.copy_ok(), std::string("no frame copy window: ") + SDL_GetError());
          game.play(p);
        } catch (const std::exception& e) {
          // Drops the remaining rounds of this game on this renderer but goes on with the next
          // game, so one run can list several failures.
          failures.push_back(std::string(software ? "software: " : "picked: ") + e.what());
          break;
        }
      }
    }
  }
  if (!failures.empty()) {
    for (const auto& f : failures) std::fprintf(stderr, "FAILED: %s\n", f.c_str());
    return 1;
  }
  std::printf("CPU of a second of each state / CPU of a second of whole-window frame copies (30), same renderer\n");
  std::printf("%d rounds each: median (least-most); video driver %s\n\n", rounds(), SDL_GetCurrentVideoDriver());
  std::printf("%-18s %-10s", "game", "state");
  // The picked column is recognised by its address, so `col` has to stay a reference; a copy would
  // never match.
  for (const Column& col : columns) std::printf(" | %-22s", (col.renderer + (&col == &columns[0] ? " (picked)" : "")).c_str());
  std::printf("\n");
  for (const Game& game : kGames) {
    if (!chosen(game)) continue;
    for (const char* state : kStates) {
      std::printf("%-18s %-10s", game.name, state);
      for (const Column& col : columns) {
        auto it = col.ratios.find(std::string(game.name) + "|" + state);
        if (it == col.ratios.end() || it->second.empty()) {
          std::fprintf(stderr, "FAILED: %s %s was not measured\n", game.name, state);
          return 1;
        }
        // Sorted as a copy, which leaves the stored ratios in the order of the rounds.
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        // The middle element after sorting: index 1 of 3 values. With an even count it is the
        // upper of the two middle ones, index 2 of 4, not their mean.
        std::printf(" | %5.2fx (%4.2f-%4.2f)     ", v[v.size() / 2], v.front(), v.back());
      }
      std::printf("\n");
    }
  }
  return 0;
}
