// The real window under a display (scripts/test-env gives an Xvfb one): the
// test screen shown and screenshotted at two window sizes, real X clicks and
// synthetic SDL events reaching the stage through the stretch, one pointer
// path for mouse and touch, keys and typed text, drawing only on change, and
// closing the window ending the loop at once.

#include <SDL.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <SDL_syswm.h>

#include "platform/media/window.h"
#include "platform/scene/text_field.h"
#include "platform/system/display.h"
#include "tests/support/test_screen.h"
#include "tests/support/test_stage.h"
#include "tests/support/window_harness.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

class UiWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::WindowHarness::available()) GTEST_SKIP() << "no display (run under scripts/test-env)";
  }
  void open(int w, int h) { ui = std::make_unique<test::WindowHarness>(t.loop, t.stage, w, h); }
  Window& window() { return ui->window(); }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  test::TestStage t;
  std::unique_ptr<test::WindowHarness> ui;
};

TEST_F(UiWindow, TestScreenShownAndScreenshotAtTwoSizes) {
  test::build_test_screen(t.stage);
  open(1366, 768);
  EXPECT_EQ(window().pixel_width(), 1366);
  EXPECT_EQ(window().pixel_height(), 768);
  const fs::path big = ui->screenshot("window_1366x768");
  ASSERT_FALSE(big.empty());
  EXPECT_GT(fs::file_size(big), 10'000u);

  ui->resize(1024, 600);
  ASSERT_EQ(window().pixel_width(), 1024);
  ASSERT_EQ(window().pixel_height(), 600);
  EXPECT_DOUBLE_EQ(window().fit().scale_x, 1024 / 1366.0);
  EXPECT_DOUBLE_EQ(window().fit().scale_y, 600 / 768.0);
  ASSERT_FALSE(ui->screenshot("window_1024x600").empty());
  RecordProperty("renderer", window().renderer_name());

  // What the X server shows is what was drawn: a grab of the whole screen.
  if (have("import")) {
    const fs::path grab = test::WindowHarness::shots_dir() / "window_1024x600_x11.png";
    ASSERT_EQ(std::system(("import -window root " + grab.string()).c_str()), 0);
    EXPECT_GT(fs::file_size(grab), 10'000u);
  }
}

TEST_F(UiWindow, RealClicksReachTheStretchedStage) {
  if (!have("xdotool")) GTEST_SKIP() << "no xdotool";
  auto* target = t.stage.add<DisplayObject>("target");
  target->graphics().begin_fill(0xff0000).rect(1000, 500, 200, 100).end_fill();
  int clicks = 0, right = 0;
  target->on_click.on(this, [&](const PointerEvent&) { ++clicks; });
  target->on_right_press.on(this, [&](const PointerEvent&) { ++right; });
  open(1024, 600);
  ASSERT_TRUE(ui->click_stage({1100, 550}, 1));
  ASSERT_TRUE(ui->click_stage({1100, 550}, 3));
  EXPECT_TRUE(ui->turn_until([&] { return clicks == 1 && right == 1; })) << clicks << " " << right;
  // Window pixel (1010, 520) is inside the target's box on an unstretched
  // stage, but on this stretched one it is stage (1347, 666): outside.
  ASSERT_TRUE(ui->click_stage({1010 * 1366 / 1024.0, 520 * 768 / 600.0}, 1));
  ui->turn_until([] { return false; });
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiWindow, MouseAndTouchShareOnePathWithoutCopies) {
  auto* target = t.stage.add<DisplayObject>("target");
  target->graphics().begin_fill(0xff0000).rect(0, 0, 683, 384).end_fill();
  int presses = 0, releases = 0, clicks = 0;
  target->on_press.on(this, [&](const PointerEvent&) { ++presses; });
  target->on_release.on(this, [&](const PointerEvent&) { ++releases; });
  target->on_click.on(this, [&](const PointerEvent&) { ++clicks; });
  open(1366, 768);

  // A touch, with the mouse copies SDL makes of it.
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  push(e);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 341;
  m.button.y = 192;
  push(m);
  // A second finger while the first is down points at nothing.
  SDL_Event second = e;
  second.tfinger.fingerId = 8;
  push(second);
  e.type = SDL_FINGERUP;
  push(e);
  m.type = SDL_MOUSEBUTTONUP;
  push(m);
  t.loop.turn();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 1);

  // The mouse itself: the same counts again.
  m.button.which = 0;
  m.type = SDL_MOUSEBUTTONDOWN;
  push(m);
  m.type = SDL_MOUSEBUTTONUP;
  push(m);
  t.loop.turn();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiWindow, KeysAsFlashCodesAndTextToTheFocusedField) {
  auto* field = t.stage.add<TextField>("name", "");
  field->set_editable(true);
  field->set_max_chars(5);
  t.stage.set_focus(field);
  std::vector<int> codes;
  t.stage.on_key_down.on(this, [&](const KeyEvent& k) { codes.push_back(k.code); });
  open(683, 384);
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_a, SDLK_7, SDLK_KP_ENTER, SDLK_LEFT, SDLK_CAPSLOCK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    push(e);
  }
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "héllo world");
  push(text);
  t.loop.turn();
  EXPECT_EQ(codes, (std::vector<int>{13, 32, 65, 55, 13, 37}));
  EXPECT_EQ(field->text(), "héllo");
}

TEST_F(UiWindow, DrawsOnlyWhenSomethingChanged) {
  auto* label = t.stage.add<TextField>("label", "Credit 10");
  label->set_size(300, 40);
  open(683, 384);
  const auto presents = window().presents();
  const auto rasters = window().renderer().stats().text_rasterisations;
  for (int i = 0; i < 10; ++i) t.loop.turn();
  EXPECT_EQ(window().presents(), presents);
  label->set_x(20);
  t.loop.turn();
  t.loop.turn();
  EXPECT_EQ(window().presents(), presents + 1);
  EXPECT_EQ(window().renderer().stats().text_rasterisations, rasters);
  label->set_text("Credit 12");
  t.loop.turn();
  EXPECT_EQ(window().presents(), presents + 2);
  EXPECT_EQ(window().renderer().stats().text_rasterisations, rasters + 1);
}

TEST(RendererChoice, GlOnTheCpuIsToldFromAGpu) {
  struct Case {
    const char* gl_renderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"Mali-G52", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(software_rasteriser(c.gl_renderer), c.cpu) << c.gl_renderer;
}

// The renderer a window opened with `o` draws with, told by a child process:
// GL drivers loaded and unloaded leave allocations the leak checker cannot
// name, so they are loaded only in a process that ends without its check.
std::string renderer_chosen(const Window::Options& o) {
  int fd[2];
  if (pipe(fd) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fd[0]);
    std::string name = "no window";
    try {
      test::TestStage t;
      Window w(t.loop, t.stage, o);
      name = w.renderer_name();
    } catch (const std::exception& e) {
      name = e.what();
    }
    if (write(fd[1], name.data(), name.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fd[1]);
  std::string got;
  char buf[256];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got;
}

TEST_F(UiWindow, TheRendererFitsTheMachine) {
  // Xvfb offers GL only through Mesa's software rasterisers.
  if (std::getenv("ORV_RENDERER") != nullptr) GTEST_SKIP() << "ORV_RENDERER chooses for the test";
  test::DisplayLock lock;
  Window::Options o;
  o.fullscreen = false;
  o.width = 320;
  o.height = 200;
  // On GL rasterised by the CPU, the client's own software renderer.
  EXPECT_EQ(renderer_chosen(o), "software");
  // Forced either way.
  o.gl = true;
  const std::string gl = renderer_chosen(o);
  EXPECT_TRUE(gl.rfind("opengl", 0) == 0 || gl == "software") << gl;  // software where GL cannot start
  o.gl = false;
  o.software = true;
  EXPECT_EQ(renderer_chosen(o), "software");
}

TEST_F(UiWindow, ASmallChangeReachesTheScreenAlone) {
  auto* bg = t.stage.add<DisplayObject>("bg");
  bg->graphics().begin_fill(0x204060).rect(0, 0, Stage::kWidth, Stage::kHeight).end_fill();
  auto* dot = t.stage.add<DisplayObject>("dot");
  dot->graphics().begin_fill(0xffcc00).rect(0, 0, 40, 40).end_fill();
  dot->set_position(100, 100);
  open(683, 384);
  ASSERT_TRUE(window().renderer().drew_in_place());
  dot->set_position(300, 200);
  t.loop.turn();
  // Where the square was and where it is, not the whole window.
  const auto& rects = window().renderer().damaged();
  ASSERT_FALSE(rects.empty());
  long area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
  EXPECT_LT(area, 683L * 384 / 10);
  // What the X server shows is the new frame: the square moved, the felt back
  // where it was.
  if (!have("import")) GTEST_SKIP() << "no ImageMagick import";
  SDL_Surface* s = SDL_GetWindowSurface(window().sdl_window());
  ASSERT_NE(s, nullptr);
  auto drawn = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch)[x] & 0xffffff;
  };
  EXPECT_EQ(drawn(60, 60), 0x204060u);
  EXPECT_EQ(drawn(160, 110), 0xffcc00u);
  const fs::path grab = fs::temp_directory_path() / ("orv_small_change_" + std::to_string(getpid()) + ".txt");
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window().sdl_window(), &info));
  const std::string cmd = "import -silent -window " + std::to_string(info.info.x11.window) +
                          " -crop 1x1+60+60 -depth 8 txt:- > " + grab.string() + " && import -silent -window " +
                          std::to_string(info.info.x11.window) + " -crop 1x1+160+110 -depth 8 txt:- >> " + grab.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string text;
  {
    FILE* f = std::fopen(grab.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  fs::remove(grab);
  EXPECT_NE(text.find("#204060"), std::string::npos) << text;
  EXPECT_NE(text.find("#FFCC00"), std::string::npos) << text;
}

TEST_F(UiWindow, AChangeThatShowsNothingSendsNothing) {
  auto* shown = t.stage.add<TextField>("shown", "Credit 10");
  shown->set_size(300, 40);
  auto* hidden = t.stage.add<DisplayObject>("hidden");
  hidden->graphics().begin_fill(0xff0000).rect(0, 0, 50, 50).end_fill();
  hidden->set_visible(false);
  open(683, 384);
  const auto presents = window().presents();
  hidden->set_x(200);  // the stage changed, its picture did not
  t.loop.turn();
  EXPECT_EQ(window().presents(), presents);
  EXPECT_TRUE(window().renderer().damaged().empty());
  shown->set_x(40);
  t.loop.turn();
  EXPECT_EQ(window().presents(), presents + 1);
}

TEST_F(UiWindow, ClosingTheWindowEndsTheLoopAtOnce) {
  open(683, 384);
  keep_display_awake();
  EXPECT_TRUE(display_kept_awake());
  bool deferred_ran = false;
  t.loop.defer([&] { deferred_ran = true; });
  SDL_Event q{};
  q.type = SDL_QUIT;
  push(q);
  t.loop.run();  // returns: the quit came in the first turn's input
  EXPECT_TRUE(t.loop.quitting());
  EXPECT_FALSE(deferred_ran);
}

}  // namespace
}  // namespace orv
