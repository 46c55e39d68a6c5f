/*
 * Pins down when a repeating timer fires, using a hand-driven clock so that results are exact and
 * need no sleeping. Advancing the clock drives the loop through the deadlines on the way, and tick
 * handlers see the time of their own tick; setting the clock only moves the time, so loop turns
 * must then be made by hand. Handlers append to local logs or counters, which are compared after
 * the time has passed. Handlers are registered under an address, and the tests mostly lend that of
 * a local int whose value is never read.
 */
#include "platform/loop/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/loop.h"

namespace {

struct LoopFixture : ::testing::Test {
  orv::ManualClock clock;
  // Must stay below the clock: members are built in declaration order, and the loop is constructed
  // from it.
  orv::Loop loop{clock};
};

using TimerTest = LoopFixture;

TEST_F(TimerTest, TicksFallOnTheGridWhateverTheAdvanceSteps) {
  orv::Timer timer(loop, 1000);
  std::vector<orv::Ms> at;
  int key = 0;
  timer.tick.on(&key, [&] { at.push_back(clock.now()); });
  clock.advance(250);
  timer.start();  // at 250
  // Uneven steps, including ones that stop just before and on a tick.
  for (orv::Ms step : {3, 997, 1, 999, 1000, 7777, 49223}) clock.advance(step);
  // The steps add up to 60000, so the last advance ends exactly on the sixtieth tick, which must
  // already have fired.
  ASSERT_EQ(clock.now(), 60250);
  ASSERT_EQ(at.size(), 60u);
  for (std::size_t k = 0; k < at.size(); ++k) EXPECT_EQ(at[k], 250 + 1000 * orv::Ms(k + 1)) << k;
  EXPECT_EQ(timer.current_count(), 60);
  EXPECT_TRUE(timer.running());
}

TEST_F(TimerTest, RepeatCountEndsWithOneComplete) {
  orv::Timer timer(loop, 50, 10);
  std::string log;
  int key = 0;
  // The capital marks a tick that finds the timer already stopped: the tenth tick sees running()
  // false, and complete follows it.
  timer.tick.on(&key, [&] { log += timer.running() ? "t" : "T"; });
  timer.complete.on(&key, [&] { log += "C" + std::to_string(timer.current_count()); });
  timer.start();
  clock.advance(10'000);
  EXPECT_EQ(log, "tttttttttTC10");
  EXPECT_FALSE(timer.running());
  // A completed timer starts a fresh run.
  timer.start();
  clock.advance(100);
  EXPECT_EQ(timer.current_count(), 2);
}

TEST_F(TimerTest, LateLoopCatchesUpInOrderWithoutShiftingTheSchedule) {
  orv::Timer timer(loop, 1000);
  std::vector<int> counts;
  int key = 0;
  timer.tick.on(&key, [&] { counts.push_back(timer.current_count()); });
  timer.start();
  // Ticks due at 1000, 2000 and 3000 are now pending; three turns deliver them singly and the
  // fourth finds nothing due before 4000.
  clock.set(3500);  // the loop was stalled for 3.5 s
  loop.turn();
  EXPECT_EQ(counts, (std::vector<int>{1})) << "one tick per turn, no storm";
  loop.turn();
  loop.turn();
  loop.turn();
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(loop.next_deadline(), 4000) << "the fourth tick keeps its place";
}

TEST_F(TimerTest, StopResetAndRestartInsideTheTick) {
  struct Case {
    const char* name;
    std::function<void(orv::Timer&)> in_first_tick;
    std::vector<orv::Ms> ticks;
    int completes;
  };
  std::vector<Case> cases = {
      {"stop", [](orv::Timer& t) { t.stop(); }, {1000}, 0},
      {"reset", [](orv::Timer& t) { t.reset(); }, {1000}, 0},
      {"restart after last tick", [](orv::Timer& t) { t.start(); }, {1000, 2000}, 1},
      {"reset and start", [](orv::Timer& t) { t.reset(); t.start(); }, {1000, 2000, 3000, 4000}, 1},
      {"delay change", [](orv::Timer& t) { t.set_delay(300); }, {1000, 1300, 1600, 1900}, 0},
  };
  for (auto& c : cases) {
    // Shadows the fixture's clock and loop so that each case counts its times from zero.
    orv::ManualClock clock;
    orv::Loop loop(clock);
    // A repeat count of 0 sets no end, so the delay case must stop its clock at 1900, right on its
    // last expected tick.
    orv::Timer timer(loop, 1000, c.name == std::string("delay change") ? 0 : 3);
    if (c.name == std::string("restart after last tick")) timer.set_repeat_count(1);
    std::vector<orv::Ms> ticks;
    int completes = 0, key = 0;
    bool first = true;
    timer.tick.on(&key, [&] {
      ticks.push_back(clock.now());
      // Acts once only; otherwise the restarting cases would begin a new run at every tick and
      // never complete.
      if (first) {
        first = false;
        c.in_first_tick(timer);
      }
    });
    timer.complete.on(&key, [&] { ++completes; });
    timer.start();
    clock.advance(c.name == std::string("delay change") ? 1900 : 10'000);
    EXPECT_EQ(ticks, c.ticks) << c.name;
    // Restarting within the final tick cancels that run's complete, so the single one counted
    // comes from the second run, at 2000.
    EXPECT_EQ(completes, c.completes) << c.name;
  }
}

TEST_F(TimerTest, DestroyedOrReplacedInsideItsOwnTick) {
  auto timer = std::make_unique<orv::Timer>(loop, 100);
  orv::Timer other(loop, 100);
  std::string log;
  int key = 0;
  other.tick.on(&key, [&] { log += "o"; });
  timer->tick.on(&key, [&] {
    log += "old";
    timer = std::make_unique<orv::Timer>(loop, 30, 2);  // the old one dies here
    // The captures are still read here after the old timer is gone, so a running handler has to
    // outlive the timer it was registered on.
    timer->tick.on(&key, [&] { log += "new"; });
    timer->start();
  });
  timer->start();
  other.start();
  clock.advance(200);
  // Old ticks at 100 then dies; the other still ticks at 100 and 200; the new
  // one ticks at 130 and 160 and never again.
  EXPECT_EQ(log, "oldonewnewo");

  auto doomed = std::make_unique<orv::Timer>(loop, 10);
  // This is the unique_ptr's reset, which destroys the timer, not the timer's own reset.
  doomed->tick.on(&key, [&] { doomed.reset(); });
  doomed->start();
  clock.advance(100);
  EXPECT_EQ(doomed, nullptr);
}

TEST_F(TimerTest, DroppedTimerNeverFires) {
  int ticks = 0, key = 0;
  {
    orv::Timer timer(loop, 100);
    timer.tick.on(&key, [&] { ++ticks; });
    timer.start();
    clock.advance(99);
  }
  clock.advance(1000);
  EXPECT_EQ(ticks, 0);
  // The destructor must also withdraw the deadline, or the loop would still wake for a timer that
  // no longer exists.
  EXPECT_EQ(loop.next_deadline(), orv::Loop::kNever);
}

TEST_F(TimerTest, WiringTwiceKeepsOneHandler) {
  struct Owner {
    int n = 0;
    void on_tick() { ++n; }
  } owner;
  orv::Timer timer(loop, 100, 3);
  timer.tick.on(&owner, &Owner::on_tick);
  timer.tick.on(&owner, &Owner::on_tick);
  timer.start();
  timer.start();  // starting a running timer changes nothing either
  clock.advance(1000);
  // Registering the same object and method again replaces the first entry; two entries would have
  // given 6.
  EXPECT_EQ(owner.n, 3);
}

TEST_F(TimerTest, SimultaneousTicksRunInStartOrderThenTheFrame) {
  std::string log;
  int key = 0;
  orv::Timer b(loop, 500), a(loop, 1000);
  a.tick.on(&key, [&] { log += "a"; });
  b.tick.on(&key, [&] { log += "b"; });
  loop.frame.on(&key, [&] {
    if (clock.now() == 1000) log += "F";
  });
  // At 1000 both are due. Although b has ticked since a was started, it still goes first, because
  // ties follow the order of the start calls.
  b.start();
  a.start();
  clock.advance(1000);
  EXPECT_EQ(log, "bbaF");
}

TEST_F(TimerTest, SetRepeatCountBelowTheCountStopsWithoutComplete) {
  orv::Timer timer(loop, 100);
  int completes = 0, key = 0;
  timer.complete.on(&key, [&] { ++completes; });
  timer.start();
  clock.advance(500);
  timer.set_repeat_count(3);
  EXPECT_FALSE(timer.running());
  clock.advance(500);
  // Five ticks had passed when the limit dropped to 3; the count stays at 5 rather than being cut
  // to the limit.
  EXPECT_EQ(timer.current_count(), 5);
  EXPECT_EQ(completes, 0);
}

// Does without the fixture because the loop has to be destroyed while the timer is still in scope.
TEST(TimerLifetime, TimerMayOutliveItsLoop) {
  auto clock = std::make_unique<orv::ManualClock>();
  auto loop = std::make_unique<orv::Loop>(*clock);
  orv::Timer timer(*loop, 100);
  timer.start();
  loop.reset();
  EXPECT_FALSE(timer.running());
  timer.start();  // no loop: nothing happens
  EXPECT_FALSE(timer.running());
}

}  // namespace
