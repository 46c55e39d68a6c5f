#include "platform/media/window.h"

#include <cctype>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <string_view>
#include <vector>

#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/media/painter.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv {

namespace {

// The longest the loop sleeps between two event pumps where nothing wakes it
// for SDL's events: this bounds the input latency there.
constexpr Ms kPumpInterval = 10;

// How long a zoom must have stopped before its drawings are made crisp.
constexpr Ms kSettleDelay = 70;

// Blocks at least this large are mapped on their own.
[[maybe_unused]] constexpr int kMmapThreshold = 128 * 1024;

// GL_RENDERER of the GL context `r` draws with; empty when it draws with
// something else (Direct3D, Metal) or the string cannot be read.
std::string gl_renderer_string(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether the machine has a graphics device GL could draw with. Without one,
// Mesa's GL is a software rasteriser, known without paying for its start (a
// tenth of a second and more): loading it only to read its name is skipped.
bool gpu_device_present() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return true;  // GL's own renderer string tells
#endif
}

}  // namespace

bool software_rasteriser(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

int flash_key_code(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
  if (k == SDLK_KP_0) return 96;
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
  if (k > 32 && k < 127) return static_cast<int>(k);
  return 0;
}

Window::Window(Loop& loop, Stage& stage, Options o) : loop_(loop), stage_(stage) {
  // The first frame's text needs fontconfig loaded and its faces opened: that
  // runs beside the window's opening (joined before this returns or throws),
  // so the first pixels come sooner.
  std::jthread text_ready(painter::warm_up_text, TextField().font());
#ifdef __GLIBC__
  // The renderer's pictures are large blocks made and dropped with each
  // screen. glibc raises its mmap threshold after freeing such a block, so
  // that later ones come from the heap and stay resident when freed; a fixed
  // threshold hands each back to the system as soon as it is dropped.
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
  // One pointer path: no mouse events made from touches reach us as touches
  // and vice versa (the copies SDL still makes are dropped in handle()).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (const char* r = std::getenv("ORV_RENDERER")) {
    if (std::string_view(r) == "software") o.software = true, o.gl = false;
    if (std::string_view(r) == "gl") o.gl = true, o.software = false;
  }
  if (!o.software && !o.gl && !gpu_device_present()) o.software = true;
  // Software means software throughout: SDL would otherwise back the window's
  // surface with a GPU renderer of its own.
  if (o.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("no video: ") + SDL_GetError());
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no window: " + why);
  }
  if (!o.software) {
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // GL rasterised on the CPU draws every frame whole and hands the X server
    // the whole window; the software renderer re-composes and sends only
    // what changed, so there it is the cheaper of the two.
    if (sdl_renderer_ && !o.gl && software_rasteriser(gl_renderer_string(sdl_renderer_))) {
      SDL_DestroyRenderer(sdl_renderer_);
      sdl_renderer_ = nullptr;
      o.software = true;
    }
  }
  if (o.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_renderer_) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no renderer: " + why);
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_);
  renderer_->set_background(o.background);
  fault_in_surface();
  SDL_StartTextInput();

  loop_.set_input_hook([this] { pump(); });
  loop_.set_render_hook([this] { render(); });
  wake_ = std::make_unique<InputWake>(loop_, window_);
  loop_.set_input_pending_check(&InputWake::input_pending);
  loop_.set_max_sleep(wake_->complete() ? 0 : kPumpInterval);
  loop_.request_render();
}

// The software renderer composes the first frame straight into the window's
// surface, whose memory nothing has touched yet: a page fault for every 4 KiB
// of it (some milliseconds for a whole window) in the middle of that frame.
// A helper thread faults the pages in meanwhile, without writing a byte, while
// the first frame's drawings are rasterised. Should the surface go first (a
// resize), the kernel refuses a range no longer mapped, or populates what took
// its place, leaving its bytes as they are.
void Window::fault_in_surface() {
#ifdef MADV_POPULATE_WRITE
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return;
  // The software renderer draws on the window's surface, so this is that surface.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !surface->pixels) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(surface->pixels) / page * page;
  const auto to = reinterpret_cast<std::uintptr_t>(surface->pixels) + static_cast<std::uintptr_t>(surface->pitch) * surface->h;
  surface_ready_ = std::jthread([from, to] { ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
#endif
}

Window::~Window() {
  if (surface_ready_.joinable()) surface_ready_.join();
  settle_.reset();
  loop_.set_input_hook(nullptr);
  loop_.set_render_hook(nullptr);
  loop_.set_max_sleep(0);
  loop_.set_input_pending_check(nullptr);
  wake_.reset();
  SDL_StopTextInput();
  renderer_.reset();
  SDL_DestroyRenderer(sdl_renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::pixel_width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_renderer_, &w, &h);
  return w;
}

int Window::pixel_height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_renderer_, &w, &h);
  return h;
}

std::string Window::renderer_name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_renderer_, &info) != 0) return "";
  return info.name;
}

void Window::resize(int width, int height) {
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, width, height);
  loop_.request_render();
}

Point Window::to_stage_from_window(double wx, double wy) const {
  // Mouse positions are in window points; the drawable may have more pixels.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const double px = ww > 0 ? wx * pixel_width() / ww : wx;
  const double py = wh > 0 ? wy * pixel_height() / wh : wy;
  return fit().window_to_stage({px, py});
}

Point Window::to_stage_from_touch(double nx, double ny) const {
  return fit().window_to_stage({nx * pixel_width(), ny * pixel_height()});
}

void Window::pointer(int action, Point at, double wheel) {
  stage_.dispatch({static_cast<PointerAction>(action), at, wheel});
}

void Window::pump() {
  SDL_Event e;
  while (!loop_.quitting() && SDL_PollEvent(&e)) handle(e);
}

void Window::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      loop_.quit();
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(static_cast<int>(PointerAction::move), to_stage_from_window(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const Point at = to_stage_from_window(e.button.x, e.button.y);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        pointer(static_cast<int>(down ? PointerAction::press : PointerAction::release), at);
      } else if (e.button.button == SDL_BUTTON_RIGHT && down) {
        pointer(static_cast<int>(PointerAction::right_press), at);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      double amount = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
      pointer(static_cast<int>(PointerAction::wheel), stage_.pointer(), amount);
      break;
    }
    case SDL_FINGERDOWN:
      if (finger_) break;
      finger_ = e.tfinger.fingerId;
      pointer(static_cast<int>(PointerAction::press), to_stage_from_touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (finger_ != e.tfinger.fingerId) break;
      pointer(static_cast<int>(PointerAction::move), to_stage_from_touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (finger_ != e.tfinger.fingerId) break;
      finger_.reset();
      pointer(static_cast<int>(PointerAction::release), to_stage_from_touch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      if (int code = flash_key_code(e.key.keysym.sym)) stage_.dispatch_key(code);
      break;
    case SDL_TEXTINPUT:
      stage_.dispatch_text(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          // The window's pixels may be new or lost: the next frame is drawn whole.
          renderer_->invalidate();
          loop_.request_render();
          break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      renderer_->forget();
      loop_.request_render();
      break;
    default: break;
  }
}

void Window::render() {
  stage_.clear_changed();
  renderer_->draw(stage_, pixel_width(), pixel_height());
  if (renderer_->settling()) {
    // Drawn crisp when the zoom has stopped: a draw a couple of frames on,
    // unless one comes first.
    if (!settle_) {
      settle_ = std::make_unique<Timer>(loop_, kSettleDelay, 1);
      settle_->tick.on(this, [this] { loop_.request_render(); });
    }
    settle_->reset();
    settle_->start();
  }
  const std::vector<SDL_Rect>& damaged = renderer_->damaged();
  // A change that shows nothing (an object moved while hidden) leaves the
  // picture as it is: nothing to draw or send.
  if (damaged.empty()) return;
  if (renderer_->drew_in_place()) {
    // The window's pixels are already the new frame; the display is sent the
    // rectangles that changed, not the whole window.
    SDL_RenderFlush(sdl_renderer_);
    SDL_UpdateWindowSurfaceRects(window_, damaged.data(), static_cast<int>(damaged.size()));
  } else {
    SDL_RenderPresent(sdl_renderer_);
  }
  ++presents_;
  on_present.emit();
}

bool Window::save_screenshot(const std::filesystem::path& file, std::string* error) {
  const int w = pixel_width(), h = pixel_height();
  stage_.clear_changed();
  // Drawn whole: a GL back buffer holds nothing of the frames before.
  renderer_->invalidate();
  renderer_->draw(stage_, w, h);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  const bool read = SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
  SDL_RenderPresent(sdl_renderer_);
  ++presents_;
  on_present.emit();
  if (!read) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return write_png(file, pixels.data(), w, h, w * 4, error);
}

}  // namespace orv
