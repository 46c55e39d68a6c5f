// One stage frame of a fun roulette's screen during a spin with 40 stakes (the
// wheel and ball turning, the wheel view in perspective, the board's chips),
// as the scene computes it and as each renderer composes it into 1366 x 768,
// beside the reference measured in the same run: one full-frame ARGB texture
// copied by the same renderer. `x_full_copy` is the ratio (the goal: at most 3
// on the software renderer). The GL runs need a display (scripts/test-env).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <boost/json.hpp>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/fun_roulette/american_board.h"
#include "games/fun_roulette/american_roulette.h"
#include "games/fun_roulette/european_board.h"
#include "games/fun_roulette/european_roulette.h"
#include "platform/media/renderer.h"
#include "tests/support/client_fixture.h"

namespace {

namespace json = boost::json;
using clock_type = std::chrono::steady_clock;
constexpr int kW = 1366, kH = 768;

json::object start_answer() {
  return {{"status", true},       {"credit", 100000},     {"roulette_total_bet", 0},
          {"game_play", 1},       {"roulette_won_amount", 0}, {"win_position", 12},
          {"bot_rotation_value", 0}, {"roulette_history", json::array{5, 32, 0, 12, 2}}, {"roulette_time", 0}};
}

// A client on a fun roulette's screen with 40 positions staked and accepted,
// its round clock stopped (no round step interferes) and a spin running that
// is kept from landing.
class SpinningTable {
 public:
  explicit SpinningTable(bool european) {
    c.log_in();
    if (european) {
      c.press("fun_rlt_europen_icon");
      c.http.last("/api/start").respond_json(start_answer());
      auto* g = c.m().game<orv::games::european_roulette>();
      c.click("NewRoul_coin_10");
      for (std::size_t i = 0, staked = 0; staked < 40; i += 3, ++staked)
        c.click(std::string(orv::games::european_board::positions[i].name.view()));
      c.click("NewRoul_bet_ok_btn");
      c.http.last("/api/bet").respond(R"({"status":true})");
      g->stop_round_clock();
      g->held_result = 17;
      g->rotate_NewRoul_wheel_fn();
      ok = g->NewRoul_ball_rotationno > 0 && g->total_bet == 400;
      keep = [g] {
        if (g->NewRoul_ball_rotationno < 10) g->NewRoul_ball_rotationno = 300;
      };
    } else {
      c.press("fun_rlt_america_icon");
      c.http.last("/api/start").respond_json(start_answer());
      auto* g = c.m().game<orv::games::american_roulette>();
      c.click("roulette_coin_10");
      c.click("roulette_table/pt1");  // the first press enlarges the board
      for (std::size_t i = 0, staked = 0; staked < 40; i += 4, ++staked)
        c.click("roulette_table/" + std::string(orv::games::american_board::positions[i].name.view()));
      c.click("roulette_bet_ok_btn");
      c.http.last("/api/bet").respond(R"({"status":true})");
      g->stop_round_clock();
      g->held_result = 17;
      g->rotate_roulette_wheel_fn();
      ok = g->spinning() && g->total_bet == 400;
      keep = [g] {
        if (g->roulette_ball_rotationno < 10) g->roulette_ball_rotationno = 350;
      };
    }
  }

  // One stage frame.
  void frame() {
    keep();
    c.t.advance(c.t.loop.next_deadline() - c.t.clock.now());
  }

  orv::test::ClientFixture c;
  bool ok = false;
  std::function<void()> keep;
};

// Where frames are composed: the software renderer into memory, or the GL
// renderer into a texture of a hidden window.
class Target {
 public:
  explicit Target(bool gl) {
    if (!gl) {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      sdl_ = SDL_CreateSoftwareRenderer(surface_);
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      video_ = true;
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      window_ = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
      if (window_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (sdl_) {
        target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
        SDL_SetRenderTarget(sdl_, target_);
      }
    }
    if (sdl_) renderer = std::make_unique<orv::Renderer>(sdl_, surface_);
  }
  ~Target() {
    renderer.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Waits until the renderer has really drawn everything asked of it.
  void finish() {
    std::uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  }
  // Milliseconds of one full-frame copy of an opaque 1366 x 768 texture.
  double full_copy_ms() {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kW) * kH);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, nullptr, pixels.data(), kW * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    constexpr int kCopies = 200;
    SDL_RenderCopy(sdl_, t, nullptr, nullptr);
    finish();
    const auto t0 = clock_type::now();
    for (int i = 0; i < kCopies; ++i) {
      SDL_RenderCopy(sdl_, t, nullptr, nullptr);
      finish();
    }
    const double ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count() / kCopies;
    SDL_DestroyTexture(t);
    return ms;
  }

  std::unique_ptr<orv::Renderer> renderer;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;
  bool video_ = false;
};

void spin_frame_scene(benchmark::State& state, bool european) {
  SpinningTable s(european);
  if (!s.ok) return state.SkipWithError("the table did not reach a spin with 40 stakes");
  for (auto _ : state) s.frame();
}

void spin_frame_composed(benchmark::State& state, bool european, bool gl) {
  if (gl && !std::getenv("DISPLAY")) return state.SkipWithError("no display: run under scripts/test-env");
  SpinningTable s(european);
  if (!s.ok) return state.SkipWithError("the table did not reach a spin with 40 stakes");
  Target target(gl);
  if (!target.renderer) return state.SkipWithError("no renderer");
  const double copy_ms = target.full_copy_ms();
  // Past the wheel view's half-second zoom: the spin as it runs on.
  for (int i = 0; i < 30; ++i) {
    s.frame();
    target.renderer->draw(s.c.t.stage, kW, kH);
  }
  target.finish();
  const auto rasters = target.renderer->stats().rasterisations;
  const auto full_frames = target.renderer->stats().full_frames;
  double composed_ms = 0, redrawn = 0;
  for (auto _ : state) {
    s.frame();
    const auto t0 = clock_type::now();
    target.renderer->draw(s.c.t.stage, kW, kH);
    target.finish();
    const double ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
    composed_ms += ms;
    redrawn += static_cast<double>(target.renderer->stats().redrawn_pixels);
    state.SetIterationTime(ms / 1000);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["full_copy_ms"] = copy_ms;
  state.counters["x_full_copy"] = composed_ms / n / copy_ms;
  state.counters["rasterised_per_frame"] =
      static_cast<double>(target.renderer->stats().rasterisations - rasters) / n;
  state.counters["quads"] = target.renderer->stats().quads;
  // The share of the window re-composed, and of the frames drawn whole.
  state.counters["redrawn_share"] = redrawn / n / (kW * kH);
  state.counters["full_frames_share"] =
      static_cast<double>(target.renderer->stats().full_frames - full_frames) / n;
}

BENCHMARK_CAPTURE(spin_frame_scene, american, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spin_frame_scene, european, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(spin_frame_composed, american_software, false, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(spin_frame_composed, european_software, true, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(spin_frame_composed, american_gl, false, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(spin_frame_composed, european_gl, true, true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
