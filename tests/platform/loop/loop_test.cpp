#include "platform/loop/loop.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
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

namespace {

// Many timers due at one instant (a peer made the client start them): a turn
// ticks a bounded share, the frame goes on between shares, and the rest follow
// in start order at the same instant, each tick once.
TEST(Loop, ATurnTicksABoundedShareOfDueTimersInOrder) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  constexpr int kTimers = 3 * orv::Loop::kTimerBudgetHandlers + 10;
  std::vector<int> log;  // timer numbers, -1 for a frame
  int key = 0;
  loop.frame.on(&key, [&] { log.push_back(-1); });
  std::vector<std::unique_ptr<orv::Timer>> timers;
  for (int i = 0; i < kTimers; ++i) {
    timers.push_back(std::make_unique<orv::Timer>(loop, 100, 1));
    timers.back()->tick.on(&key, [&log, i] { log.push_back(i); });
    timers.back()->start();
  }
  clock.set(100);  // frame 3 falls due at 100 ms too
  loop.turn();
  const auto first_turn = std::count_if(log.begin(), log.end(), [](int n) { return n >= 0; });
  EXPECT_GE(first_turn, orv::Loop::kTimerMinHandlers);
  EXPECT_LE(first_turn, orv::Loop::kTimerBudgetHandlers);
  EXPECT_EQ(log.back(), -1) << "the frame waited for every timer";
  EXPECT_LE(loop.next_deadline(), 100) << "the rest are still due";

  clock.advance(0);
  std::vector<int> ticks;
  for (int n : log)
    if (n >= 0) ticks.push_back(n);
  ASSERT_EQ(ticks.size(), static_cast<std::size_t>(kTimers));
  for (int i = 0; i < kTimers; ++i) EXPECT_EQ(ticks[i], i);
  EXPECT_EQ(std::count(log.begin(), log.end(), -1), 1);
  EXPECT_GT(loop.next_deadline(), 100);
}

// Timers started, stopped, restarted and dropped in any order keep the queue
// right: each running timer ticks on its own grid, a stopped or dropped one
// never again.
TEST(Loop, TimersStartedStoppedAndDroppedInAnyOrderTickOnTheirGrids) {
  orv::ManualClock clock;
  orv::Loop loop(clock);
  struct Case { orv::Ms delay; bool stopped; bool dropped; };
  const Case cases[] = {{70, false, false}, {30, true, false}, {30, false, false}, {110, false, true},
                        {70, false, false}, {10, true, true},  {50, false, false}, {10, false, false}};
  std::vector<std::unique_ptr<orv::Timer>> timers;
  std::vector<std::vector<orv::Ms>> at(std::size(cases));
  int key = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    timers.push_back(std::make_unique<orv::Timer>(loop, cases[i].delay));
    timers[i]->tick.on(&key, [&at, &clock, i] { at[i].push_back(clock.now()); });
  }
  // Started out of order, some twice.
  for (std::size_t i : {3u, 0u, 5u, 2u, 7u, 1u, 4u, 6u, 0u, 3u}) timers[i]->start();
  clock.advance(35);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].stopped) timers[i]->stop();
    if (cases[i].dropped) timers[i].reset();
  }
  clock.advance(1000 - 35);
  EXPECT_EQ(loop.timer_count(), 6u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    const orv::Ms until = c.stopped || c.dropped ? 35 : 1000;
    ASSERT_EQ(at[i].size(), static_cast<std::size_t>(until / c.delay));
    for (std::size_t k = 0; k < at[i].size(); ++k) EXPECT_EQ(at[i][k], c.delay * orv::Ms(k + 1));
  }
}

}  // namespace
