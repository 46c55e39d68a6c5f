// Start to first frame: from the moment a process is spawned to its first
// SDL_RenderPresent, with what the client's start-up does before it shows
// anything: the sound bank and the 50 shared sounds, the window, a screen of
// text and vector art rasterised. Each run spawns this program again as the
// child (ORV_FIRST_FRAME_CHILD set), which reports its first present on a pipe.
// Needs a display: run it under scripts/test-env.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/loop.h"
#include "platform/media/mixer_sound_bank.h"
#include "platform/media/window.h"
#include "platform/scene/stage.h"
#include "platform/system/display.h"
#include "tests/support/test_screen.h"

extern char** environ;

namespace {

using namespace orv;

// The child: start-up, then one frame, then its end.
[[noreturn]] void run_child(int report_fd) {
  const bool trace = std::getenv("ORV_FIRST_FRAME_TRACE") != nullptr;
  const auto t0 = std::chrono::steady_clock::now();
  auto mark = [&](const char* what) {
    if (trace) {
      std::fprintf(stderr, "%-8s %6.1f ms\n", what,
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  };
  SteadyClock clock;
  Loop loop(clock);
  MixerSoundBank bank(loop);
  std::vector<std::unique_ptr<Sound>> sounds;
  for (int n = 0; n < 38; ++n) sounds.push_back(bank.make("sound_" + std::to_string(n)));
  for (const char* n : {"loading_sound", "Button_sound", "bet_sound", "take_sound", "win_sound", "lose_sound",
                        "tic_sound", "tripple_wheel", "roul_wheel_start", "roul_wheel_end", "for_wheel_end",
                        "exit_sound"}) {
    sounds.push_back(bank.make(n));
  }
  mark("sounds");
  Stage stage(loop);
  test::build_test_screen(stage);
  mark("screen");
  Window::Options o;
  o.fullscreen = std::getenv("ORV_FIRST_FRAME_WINDOWED") == nullptr;
  Window window(loop, stage, o);
  mark("window");
  keep_display_awake();
  window.on_present.on(&window, [&] {
    mark("present");
    const char msg = 'P';
    (void)!::write(report_fd, &msg, 1);
    end_application(loop);
  });
  loop.run();
  std::_Exit(0);
}

const bool child_started = [] {
  if (const char* fd = std::getenv("ORV_FIRST_FRAME_CHILD")) run_child(std::atoi(fd));
  return false;
}();

void start_to_first_frame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under scripts/test-env");
    return;
  }
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const std::string env_fd = "ORV_FIRST_FRAME_CHILD=" + std::to_string(fds[1]);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(env_fd.c_str()));
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid;
    const auto t0 = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) {
      state.SkipWithError("spawn failed");
      return;
    }
    ::close(fds[1]);
    char msg = 0;
    const bool presented = ::read(fds[0], &msg, 1) == 1 && msg == 'P';
    const auto t1 = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!presented) {
      state.SkipWithError("the child never presented");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(start_to_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
