// Clips: frames, frame actions and the per-frame looks.

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/clip.h"
#include "tests/support/test_stage.h"

namespace {

using orv::Clip;

constexpr orv::Ms kFrame = 1000 / orv::Loop::kFrameRate + 1;  // at least one stage frame

// The pop-up of the games: rests at 1, shows itself over 2..10, hides over 11..15.
Clip* popup(orv::DisplayObject* parent) {
  auto* p = parent->add<Clip>("popup", 15);
  p->set_frame_action(1, [](Clip& c) { c.stop(); });
  p->set_frame_action(10, [](Clip& c) { c.stop(); });
  // Frame 15 hides the clip but does not stop it, so it plays one frame more, wraps to 1 and is
  // stopped by the action there.
  p->set_frame_action(15, [](Clip& c) { c.set_visible(false); });
  p->graphics().begin_fill(0).rect(0, 0, 10, 10).end_fill();
  return p;
}

TEST(Clip, PopupStopsAndHidesItselfAtItsFrames) {
  orv::test::TestStage t;
  Clip* p = popup(&t.stage);
  EXPECT_EQ(p->current_frame(), 1);
  EXPECT_FALSE(p->playing()) << "a new clip stands still";

  p->set_visible(true);
  p->goto_and_play(2);
  // 34 ms is a little over one stage frame, so 7 * 34 = 238 ms holds seven frames: 2 becomes 9.
  t.advance(7 * 34);  // 3 .. 9
  EXPECT_EQ(p->current_frame(), 9);
  t.advance(30 * 34);
  EXPECT_EQ(p->current_frame(), 10);
  EXPECT_FALSE(p->playing());

  p->goto_and_play(11);
  t.advance(4 * 34);
  EXPECT_EQ(p->current_frame(), 15);
  EXPECT_FALSE(p->visible());
  t.advance(kFrame);
  EXPECT_EQ(p->current_frame(), 1) << "wraps to 1, which stops it";
  EXPECT_FALSE(p->playing());

  // Already hidden and played from 11: runs unseen and stays hidden.
  p->goto_and_play(11);
  t.advance(10 * 34);
  EXPECT_FALSE(p->visible());
  EXPECT_EQ(p->current_frame(), 1);
}

TEST(Clip, GotoRunsTheActionOfTheFrameItEnters) {
  orv::test::TestStage t;
  Clip* p = popup(&t.stage);
  // The action runs after play has been switched on, so its stop() has the last word.
  p->goto_and_play(10);
  EXPECT_FALSE(p->playing()) << "frame 10 stops it at once";
  p->goto_and_stop(15);
  EXPECT_FALSE(p->visible());
  std::vector<int> entered;
  // Setting the look runs it at once, which gives the 15 in the result; the jump to 99 clamps to
  // the frame already shown and adds nothing, and the jump to 0 adds the 1.
  p->set_frame_look([&](Clip& c) { entered.push_back(c.current_frame()); });
  p->goto_and_stop(15);  // the frame already shown: nothing runs
  p->goto_and_stop(99);  // clamped to 15
  p->goto_and_stop(0);   // clamped to 1
  EXPECT_EQ(entered, (std::vector<int>{15, 1}));
}

TEST(Clip, PerFrameChildrenMakeASimpleCheckBox) {
  orv::test::TestStage t;
  auto* remember = t.stage.add<Clip>("remember_btn", 2);
  remember->graphics().line_style(2).begin_fill(0xFFFFFF).rect(0, 0, 20, 20).end_fill();
  auto* tick = remember->add<orv::DisplayObject>("tick");
  tick->graphics().line_style(3).move_to(4, 10).line_to(9, 16).line_to(17, 4);
  remember->show_on(tick, 2);
  EXPECT_FALSE(tick->visible());
  remember->on_click.on(remember, [remember](const orv::PointerEvent&) {
    remember->goto_and_stop(remember->current_frame() == 1 ? 2 : 1);
  });
  // Read after the drawing and show_on, which may raise the version themselves, so the later rise
  // comes from the frame change.
  auto before = remember->content_version();
  t.click("remember_btn");
  EXPECT_EQ(t.frame("remember_btn"), 2);
  EXPECT_TRUE(t.visible("remember_btn/tick"));
  EXPECT_GT(remember->content_version(), before) << "the renderer sees a new look";
  t.click("remember_btn");
  EXPECT_FALSE(t.visible("remember_btn/tick"));
}

TEST(Clip, PlaysOnlyOnTheStageAndMayDestroyItselfInAnAction) {
  orv::test::TestStage t;
  auto loose = std::make_unique<Clip>("loose", 5);
  loose->play();
  t.advance(1000);
  EXPECT_EQ(loose->current_frame(), 1) << "off the display, the playhead waits";

  auto* blink = t.stage.add<Clip>("blink", 3);
  blink->play();
  t.advance(3 * 34);
  EXPECT_EQ(blink->current_frame(), 1) << "three frames: 2, 3, then back to 1";

  auto* once = t.stage.add<Clip>("once", 4);
  int looks = 0;
  once->set_frame_look([&](Clip&) { ++looks; });
  // The look for frame 3 is still counted below although this action destroys the clip. From then
  // on the pointer must not be used, so the test asks the stage by name.
  once->set_frame_action(3, [](Clip& c) { c.destroy(); });
  once->play();
  t.advance(1000);
  EXPECT_EQ(t.stage.try_find("once"), nullptr);
  EXPECT_EQ(looks, 1 + 2) << "set_frame_look draws at once, then frames 2 and 3";
}

TEST(Button, LooksFollowThePointer) {
  orv::test::TestStage t;
  auto* bt = t.stage.add<orv::Button>("submit_btn");
  bt->set_position(100, 100);
  auto* face = bt->add<orv::DisplayObject>("face");
  // The button draws nothing itself; the face, covering 100..220 by 100..140 on the stage, gives
  // it the area the pointer hits, and the point (900, 600) is outside it.
  face->graphics().begin_fill(0x336699).round_rect(0, 0, 120, 40, 8).end_fill();
  int clicks = 0, key = 0;
  bt->on_click.on(&key, [&](const orv::PointerEvent& e) {
    ++clicks;
    EXPECT_EQ(e.target.get(), bt) << "its children are not targets";
  });
  t.hover("submit_btn");
  EXPECT_EQ(bt->current_frame(), 2);
  t.press("submit_btn");
  EXPECT_EQ(bt->current_frame(), 3);
  t.release("submit_btn");
  EXPECT_EQ(bt->current_frame(), 2);
  t.move_to({900, 600});
  EXPECT_EQ(bt->current_frame(), 1);
  // Press and release on the button make the single click; hovering and leaving make none.
  EXPECT_EQ(clicks, 1);
}

}  // namespace

TEST(Stage, AsksForFramesOnlyWhileSomethingPlaysListensOrTweens) {
  orv::test::TestStage t;
  auto* clip = t.stage.add<Clip>("blink", 3);
  t.advance(1000);
  EXPECT_EQ(t.loop.next_deadline(), orv::Loop::kNever) << "a still stage: the loop may sleep";
  clip->play();
  // The deadlines below fit a grid of 30 frames a second counted from time 0, rounded down: after
  // 1000 ms the next frame is the 31st, 31 * 1000 / 30 = 1033.
  EXPECT_EQ(t.loop.next_deadline(), 1033) << "on the grid, as if frames had run all along";
  t.advance(34);
  EXPECT_EQ(clip->current_frame(), 2);
  clip->stop();
  t.advance(100);
  EXPECT_EQ(t.loop.next_deadline(), orv::Loop::kNever);
  clip->tween(100, {.x = 10});
  // The clock is at 1000 + 34 + 100 = 1134, past frame 34 at 1133, so frame 35 at 1166 is next.
  EXPECT_EQ(t.loop.next_deadline(), 1166);
  t.advance(200);
  EXPECT_EQ(t.loop.next_deadline(), orv::Loop::kNever);
  // A handler of the loop's own frames wants every one.
  int key = 0;
  t.loop.frame.on(&key, [] {});
  // At 1334, frame 40 at 1333 has passed and frame 41 is due at 1366, although nothing plays or
  // tweens.
  EXPECT_EQ(t.loop.next_deadline(), 1366);
  t.loop.frame.off(&key);
}
