#include "platform/loop/loop.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "platform/loop/timer.h"

namespace {

TEST(Loop, FramesFallOnAThirtyPerSecondGridOnlyWhileListenedTo) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  clock.advance(5010);
  EXPECT_EQ(loop.frame_count(), 0u) << "no listener, no frames";
  EXPECT_EQ(loop.next_deadline(), orv::Loop::kNever);

  std::vector<orv::Ms> at;
  int key = 0;
  loop.frame.on(&key, [&] { at.push_back(clock.now()); });
  clock.advance(990);
  ASSERT_EQ(at.size(), 30u);
  EXPECT_EQ(at.front(), 5033);
  EXPECT_EQ(at[1], 5066);
  EXPECT_EQ(at[2], 5100);
  EXPECT_EQ(at.back(), 6000);
  loop.frame.off(&key);
  clock.advance(1000);
  EXPECT_EQ(loop.frame_count(), 30u);
}

TEST(Loop, LateFramesAreSkippedNotReplayed) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  int frames = 0, key = 0;
  loop.frame.on(&key, [&] { ++frames; });
  clock.advance(100);
  ASSERT_EQ(frames, 3);
  clock.set(1100);
  loop.turn();
  loop.turn();
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(loop.next_deadline(), 1133);
}

TEST(Loop, DeferredCallsRunNextTurnInOrder) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  std::string log;
  loop.defer([&] {
    log += "a";
    loop.defer([&] { log += "c"; });
  });
  loop.defer([&] { log += "b"; });
  EXPECT_EQ(log, "");
  loop.turn();
  EXPECT_EQ(log, "ab");
  loop.turn();
  EXPECT_EQ(log, "abc");
}

TEST(Loop, AdvanceRunsIoCompletionsAtTheInstantTheyBecomeReady) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  orv::Timer timer(loop, 1000, 1);
  std::vector<std::string> log;
  int key = 0;
  timer.tick.on(&key, [&] {
    log.push_back("tick@" + std::to_string(clock.now()));
    boost::asio::post(loop.io(), [&] {
      log.push_back("io@" + std::to_string(clock.now()));
      loop.defer([&] { log.push_back("deferred@" + std::to_string(clock.now())); });
    });
  });
  timer.start();
  clock.advance(5000);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@1000", "io@1000", "deferred@1000"}));
}

TEST(Loop, QuitEndsRunAtOnce) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  orv::Timer timer(loop, 1000);
  std::string log;
  int key = 0;
  timer.tick.on(&key, [&] {
    log += "t";
    if (timer.current_count() == 3) {
      loop.defer([&] { log += "never"; });
      loop.quit();
    }
  });
  loop.frame.on(&key, [&] {
    if (timer.current_count() == 3) log += "frame-after-quit";
  });
  timer.start();
  loop.run();  // a manual clock jumps from deadline to deadline
  EXPECT_EQ(log, "ttt");
  EXPECT_EQ(clock.now(), 3000);
}

TEST(Loop, RenderHookRunsOnlyAfterARequest) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  int renders = 0, key = 0;
  loop.set_render_hook([&] { ++renders; });
  loop.frame.on(&key, [&] {
    if (loop.frame_count() % 10 == 0) loop.request_render();
  });
  clock.advance(1000);
  EXPECT_EQ(renders, 3);
}

// With the real clock the loop sleeps inside the io_context: I/O work that
// completes while a far timer is pending wakes it long before that timer.
TEST(Loop, RealClockSleepWakesForIo) {
  orv::SteadyClock clock;
  orv::Loop loop(clock);
  orv::Timer far(loop, 60'000);
  far.start();
  boost::asio::steady_timer io_timer(loop.io(), std::chrono::milliseconds(20));
  bool fired = false;
  io_timer.async_wait([&](auto) {
    fired = true;
    loop.quit();
  });
  auto t0 = std::chrono::steady_clock::now();
  loop.run();
  EXPECT_TRUE(fired);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
}

}  // namespace
