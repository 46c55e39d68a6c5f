// Whether the stage wants frames: kept as a count of the objects that play,
// listen to frames or tween, which must follow every change to the tree and to
// each object's own work. (Debug builds also check each answer against a walk
// of the whole stage.)

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/clip.h"
#include "tests/support/test_stage.h"

namespace {

using orv::Clip;
using orv::DisplayObject;

// One millisecond more than the quotient, so that advancing by kFrame passes a full frame period
// even where the division rounds down: at 30 frames a second it would give 34, not 33.
constexpr orv::Ms kFrame = 1000 / orv::Loop::kFrameRate + 1;

struct Step {
  std::string what;
  std::function<void()> act;
  bool wants;
};

void run(orv::test::TestStage& t, const std::vector<Step>& steps) {
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(t.stage.wants_frames(), s.wants) << "after: " << s.what;
  }
}

TEST(FrameWork, FollowsTheTreeAsSubtreesComeAndGo) {
  orv::test::TestStage t;
  // A screen built off the stage, with a playing clip two levels down.
  auto built = std::make_unique<DisplayObject>("screen");
  DisplayObject* screen = built.get();
  DisplayObject* box = screen->add<DisplayObject>("box");
  Clip* wheel = box->add<Clip>("wheel", 8);
  // Played while off any stage, so no stage can count it yet; add_child has to pick it up along
  // with the subtree.
  wheel->play();
  auto spare = std::make_unique<DisplayObject>("spare");
  std::unique_ptr<DisplayObject> taken;

  // The clip leaves box before box is destroyed, so that destruction must not subtract it a second
  // time. It then leaves and returns with the screen, still playing without another play().
  run(t, {
             {"an empty stage", [] {}, false},
             {"the built screen added", [&] { t.stage.add_child(std::move(built)); }, true},
             {"the playing clip moved off the stage",
              [&] { orv::reparent(wheel, spare.get()); }, false},
             {"moved back under another parent", [&] { orv::reparent(wheel, screen); }, true},
             {"its old parent destroyed", [&] { box->destroy(); }, true},
             {"the screen taken out", [&] { taken = t.stage.remove_child(screen); }, false},
             {"put back", [&] { t.stage.add_child(std::move(taken)); }, true},
             {"the stage emptied", [&] { t.stage.remove_children(); }, false},
         });

  // Two workers in one subtree: losing one leaves the other counted.
  DisplayObject* a = t.stage.add<DisplayObject>("a");
  Clip* c1 = a->add<Clip>("c1", 3);
  Clip* c2 = a->add<DisplayObject>("deep")->add<Clip>("c2", 3);
  // The playing clips go 2, 1, 0 while the answer reads true, true, false, so a plain yes/no flag
  // cleared at the first loss would fail the second step.
  run(t, {
             {"two playing clips", [&] { c1->play(), c2->play(); }, true},
             {"one destroyed", [&] { c1->destroy(); }, true},
             {"the other's parent destroyed", [&] { a->child("deep")->destroy(); }, false},
         });
  (void)c2;
}

TEST(FrameWork, FollowsEachObjectsOwnWork) {
  orv::test::TestStage t;
  Clip* clip = t.stage.add<Clip>("clip", 5);
  DisplayObject* chip = t.stage.add<DisplayObject>("chip");
  int frames = 0;
  auto count = [&] { ++frames; };

  // Steps build on each other. set_total_frames(4) brings the answer back without a new play():
  // the clip keeps its playing state while it has a single frame, though it is not counted then.
  run(t, {
             {"play", [&] { clip->play(); }, true},
             {"stop", [&] { clip->stop(); }, false},
             {"goto_and_play", [&] { clip->goto_and_play(2); }, true},
             {"one frame left: nothing to play", [&] { clip->set_total_frames(1); }, false},
             {"frames again", [&] { clip->set_total_frames(4); }, true},
             {"goto_and_stop", [&] { clip->goto_and_stop(3); }, false},
             {"a frame action that stops the clip",
              [&] {
                clip->set_frame_action(2, [](Clip& c) { c.stop(); });
                // Frame 4 is the last, so play wraps to 1 and then reaches 2, where the action
                // stops the clip from inside the advance.
                clip->goto_and_play(4);
                t.advance(3 * kFrame);  // 4, 1, 2
              },
              false},
             {"a listener", [&] { chip->on_enter_frame.on(&frames, count); }, true},
             {"the same listener again, then off once",
              [&] {
                // A count raised for each on() would stay one too high after the single off(), and
                // the stage would go on wanting frames.
                chip->on_enter_frame.on(&frames, count);
                chip->on_enter_frame.off(&frames);
              },
              false},
             {"a listener that unwires itself at its frame",
              [&] {
                chip->on_enter_frame.on(chip, [chip] { chip->on_enter_frame.off(chip); });
                t.advance(kFrame);
              },
              false},
             {"listeners cleared", [&] {
                chip->on_enter_frame.on(&frames, count);
                chip->on_enter_frame.clear();
              }, false},
             {"a tween", [&] { chip->tween(100, {.x = 50}); }, true},
             {"the tween ended", [&] { t.advance(200); }, false},
             {"a tween whose end starts another",
              [&] {
                // The first tween ends within the 150 ms and starts the second from its own end,
                // so work drops and rises inside one advance. Another 150 makes 300 in all, enough
                // for both 100 ms tweens.
                chip->tween(100, {.x = 0}, {.on_complete = [chip] { chip->tween(100, {.alpha = 0}); }});
                t.advance(150);
              },
              true},
             {"the second ended", [&] { t.advance(150); }, false},
             {"tweens stopped deep from the stage",
              [&] {
                chip->tween(1000, {.y = 9});
                // dot lies two levels below the stage, and its tween alone would keep frames
                // wanted if the stop reached no further than direct children.
                t.stage.add<DisplayObject>("holder")->add<DisplayObject>("dot")->tween(1000, {.x = 9});
                t.stage.stop_tweens(true);
              },
              false},
             {"the stage's own listener", [&] { t.stage.on_enter_frame.on(&t, [] {}); }, true},
         });
}

}  // namespace
