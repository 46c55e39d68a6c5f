#pragma once
// Window: the application's one SDL window, its renderer and its input.
//
// Full screen by default (the desktop's mode, no mode switch), else a window
// of the given size. The stage is stretched over it as fit_screen says; every
// resize refits it. The window plugs into the loop: its event pump is the
// loop's input hook and its drawing the render hook, so a frame is drawn only
// in a turn where something visible changed. Between turns the loop sleeps
// until an event arrives (see InputWake) or something falls due.
//
// Input: mouse and touch reach the stage through one path. SDL makes mouse
// events from touches and touches from mouse events; both kinds of copies are
// ignored here, and of several fingers only the first one down points. Keys
// arrive as Flash key codes (Enter 13, Space 32, letters as capitals 65..90),
// typed text goes to the focused field, and closing the window ends the loop
// at once.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/loop/event.h"
#include "platform/media/input_wake.h"
#include "platform/media/renderer.h"
#include "platform/scene/fit_screen.h"

namespace orv {

class Loop;
class Stage;
class Timer;

class Window {
 public:
  struct Options {
    bool fullscreen = true;
    // The size when not full screen.
    int width = 1366, height = 768;
    std::string title = "Orvanta";
    // The software renderer even where a GPU one is available (also when
    // $ORV_RENDERER is "software").
    bool software = false;
    // SDL's GL renderer even where GL is itself a software rasteriser (also
    // when $ORV_RENDERER is "gl"). Without either, GL is kept on a real GPU
    // and the software renderer used where GL would rasterise on the CPU.
    bool gl = false;
    bool vsync = true;
    Color background = 0x000000;
  };

  // Opens the window; throws std::runtime_error when SDL cannot.
  Window(Loop& loop, Stage& stage) : Window(loop, stage, Options{}) {}
  Window(Loop& loop, Stage& stage, Options options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Every pending SDL event to the stage (the loop's input hook).
  void pump();
  // One SDL event to the stage.
  void handle(const SDL_Event& e);
  // Draws the stage and presents it (the loop's render hook).
  void render();

  // Draws the stage and writes what was drawn as a PNG file.
  bool save_screenshot(const std::filesystem::path& file, std::string* error = nullptr);

  // Sets the window's size (not full screen); the stage is refitted.
  void resize(int width, int height);
  // The drawable size in pixels and the fit of the stage to it.
  int pixel_width() const;
  int pixel_height() const;
  ScreenFit fit() const { return fit_screen(pixel_width(), pixel_height()); }

  Renderer& renderer() { return *renderer_; }
  SDL_Window* sdl_window() const { return window_; }
  SDL_Renderer* sdl_renderer() const { return sdl_renderer_; }
  // The SDL render driver in use ("opengl", "software", ...).
  std::string renderer_name() const;

  std::uint64_t presents() const { return presents_; }
  // After each present.
  Event<> on_present;

 private:
  Point to_stage_from_window(double wx, double wy) const;
  Point to_stage_from_touch(double nx, double ny) const;
  void pointer(int action, Point at, double wheel = 0);

  Loop& loop_;
  Stage& stage_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputWake> wake_;
  std::unique_ptr<Timer> settle_;
  std::optional<SDL_FingerID> finger_;
  std::uint64_t presents_ = 0;
  // Faults the window surface's pages in while the first frame is rasterised.
  std::jthread surface_ready_;
  void fault_in_surface();
};

// Whether a GL renderer string (GL_RENDERER) names a rasteriser that runs on
// the CPU (Mesa's llvmpipe, softpipe, swrast and the like).
bool software_rasteriser(std::string_view gl_renderer);

// The Flash key code of an SDL key; 0 for a key that has none.
int flash_key_code(SDL_Keycode key);

}  // namespace orv
