// Tweens and enter-frame handlers: timing, replacement and their end with
// the objects they belong to.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/clip.h"
#include "tests/support/test_stage.h"

namespace {

using orv::DisplayObject;
using orv::TweenTo;

TEST(Tween, MovesOverItsDurationAfterItsDelayAndCallsBack) {
  orv::test::TestStage t;
  auto* chip = t.stage.add<DisplayObject>("chip");
  chip->set_position(100, 400);
  int done = 0;
  chip->tween(2000, TweenTo{.x = 0, .y = 400, .scale = 0.5},
              {.delay = 1000, .on_complete = [&] { ++done; }});
  t.advance(900);
  chip->set_x(300);  // moved during the delay: the tween starts from here
  // Time 2000 is the whole delay plus 1000 of the 2000 the move takes, so the chip is half way: x
  // from 300 to 0 stands at 150, scale from 1 to 0.5 at 0.75. A start taken at the call would give
  // 50.
  t.advance(100 + 1000);
  EXPECT_NEAR(chip->x(), 150, 1e-9);
  EXPECT_NEAR(chip->scale_x(), 0.75, 1e-9);
  EXPECT_EQ(done, 0);
  t.advance(999);
  EXPECT_EQ(done, 0);
  // The end falls at 3000 and this lands at 3033. The exact comparisons below hold only if the
  // last step sets the target values themselves.
  t.advance(34);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(chip->x(), 0) << "ends exactly on its values";
  EXPECT_EQ(chip->scale_y(), 0.5);
  EXPECT_FALSE(chip->tweening());
}

TEST(Tween, EasingsStartAndEndOnTheirValues) {
  for (orv::Ease e : {orv::ease::linear, orv::ease::quad_in, orv::ease::quad_out, orv::ease::quad_in_out,
                      orv::ease::cubic_in, orv::ease::cubic_out, orv::ease::cubic_in_out,
                      orv::ease::sine_in_out, orv::ease::back_out, orv::ease::bounce_out}) {
    EXPECT_NEAR(e(0), 0, 1e-9);
    EXPECT_NEAR(e(1), 1, 1e-9);
  }
  orv::test::TestStage t;
  auto* o = t.stage.add<DisplayObject>("o");
  o->tween(1000, {.alpha = 0}, {.ease = orv::ease::quad_in});
  // Half the time, squared, is 0.25 of the way, so alpha going from 1 to 0 stands at 0.75; a
  // linear ease would give 0.5.
  t.advance(500);
  EXPECT_NEAR(o->alpha(), 0.75, 1e-9);
}

TEST(Tween, ANewTweenOfAPropertyReplacesTheRunningOne) {
  orv::test::TestStage t;
  auto* wheel = t.stage.add<DisplayObject>("wheel");
  std::string log;
  wheel->tween(1000, {.scale = 3}, {.on_complete = [&] { log += "zoom-in "; }});
  t.advance(500);
  wheel->tween(1000, {.scale = 1.3}, {.on_complete = [&] { log += "zoom-out "; }});
  t.advance(2000);
  EXPECT_EQ(log, "zoom-out ") << "the replaced tween never calls back";
  EXPECT_DOUBLE_EQ(wheel->scale_x(), 1.3);

  // Taking only some properties leaves the old tween running with the rest.
  log.clear();
  wheel->tween(1000, {.x = 100, .y = 100}, {.on_complete = [&] { log += "xy "; }});
  // x passes to the new tween while the older one keeps y. They end at 500 and 1000, which gives
  // the order in the log, and the older one must not write x again when it ends.
  wheel->tween(500, {.x = -50}, {.on_complete = [&] { log += "x "; }});
  t.advance(1000);
  EXPECT_EQ(log, "x xy ");
  EXPECT_EQ(wheel->x(), -50);
  EXPECT_EQ(wheel->y(), 100);

  // A tween of nothing is a timer that replaces nothing.
  log.clear();
  wheel->tween(1000, {.x = 0}, {.on_complete = [&] { log += "move "; }});
  wheel->tween(2000, {}, {.delay = 2000, .on_complete = [&] { log += "wait "; }});
  t.advance(5000);
  EXPECT_EQ(log, "move wait ");
}

TEST(Tween, CallbacksMayChainTweensOrDestroyTheObject) {
  orv::test::TestStage t;
  auto* card = t.stage.add<DisplayObject>("card");
  auto* other = t.stage.add<DisplayObject>("other");
  std::string log;
  card->tween(300, {.x = 100}, {.on_complete = [&] {
    log += "dealt ";
    // Runs after the outer callback has returned; its references reach the test's own card and
    // log, which outlive both callbacks.
    card->tween(300, {.y = 50}, {.on_complete = [&] {
      log += "landed ";
      card->destroy();
    }});
  }});
  // Due at 900, but the card is destroyed near 600, after two tweens of 300, so this callback must
  // go with it. The other object's tween still ends at 1000.
  card->tween(900, {.alpha = 0.5}, {.on_complete = [&] { log += "never "; }});
  other->tween(1000, {.x = 10}, {.on_complete = [&] { log += "other "; }});
  t.advance(2000);
  EXPECT_EQ(log, "dealt landed other ");
  EXPECT_EQ(t.stage.try_find("card"), nullptr);
}

TEST(Tween, DestroyingAScreenEndsItsTweensAndFrameHandlersSilently) {
  orv::test::TestStage t;
  auto* screen = t.stage.add<DisplayObject>("screen");
  auto* wheel = screen->add<DisplayObject>("wheel_base");
  auto* chip = screen->add<DisplayObject>("chips")->add<DisplayObject>("chip");
  auto* center = screen->add<orv::Clip>("center", 46);
  int calls = 0, frames = 0, actions = 0;
  wheel->tween(1000, {.scale = 3}, {.delay = 2000, .on_complete = [&] { ++calls; }});
  chip->tween(500, {.x = 0, .y = 400}, {.on_complete = [&] { ++calls; }});
  wheel->on_enter_frame.on(&frames, [&] { ++frames; });
  center->set_frame_action(46, [&](orv::Clip&) { ++actions; });
  center->play();
  t.advance(100);
  int frames_before = frames;
  // Without a frame counted before the destroy, the equality further down would prove nothing.
  EXPECT_GT(frames_before, 0);
  screen->destroy();  // leaving the screen
  t.advance(10'000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(frames, frames_before);
  EXPECT_EQ(actions, 0);
}

TEST(Tween, StopTweensEndsThemWithoutCallbacksAndOffStageTheyWait) {
  orv::test::TestStage t;
  auto* stand = t.stage.add<DisplayObject>("wheel_stand");
  auto* ball = stand->add<DisplayObject>("ball");
  int calls = 0;
  stand->tween(2000, {}, {.delay = 2000, .on_complete = [&] { ++calls; }});
  ball->tween(500, {.alpha = 0}, {.on_complete = [&] { ++calls; }});
  // The argument true takes the children along: the ball's tween stops too, before its first step,
  // which leaves alpha at 1.
  stand->stop_tweens(true);
  t.advance(5000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ball->alpha(), 1);

  auto loose = std::make_unique<DisplayObject>("loose");
  loose->tween(100, {.x = 10});
  t.advance(1000);
  EXPECT_EQ(loose->x(), 0) << "tweens step only on the stage";
  // Ownership moves to the stage, so the object is reached through the returned pointer from here
  // on.
  auto* back = t.stage.add_child(std::move(loose));
  t.advance(1000);
  EXPECT_EQ(back->x(), 10);
}

TEST(EnterFrame, RunsEachStageFrameAndDiesWithItsObject) {
  orv::test::TestStage t;
  auto* ball = t.stage.add<DisplayObject>("ball");
  ball->set_visible(false);
  int frames = 0;
  ball->on_enter_frame.on(ball, [&] {
    // The object ends while its own handler is still running; the dispatch must survive that and
    // make no eleventh call.
    if (++frames == 10) ball->destroy();  // a frame handler that ends its object
  });
  t.advance(1000);
  EXPECT_EQ(frames, 10) << "hidden objects get frames too; none after death";
}

}  // namespace
