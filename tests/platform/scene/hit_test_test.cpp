// Hit testing: which object a press at a stage point reaches.

#include <gtest/gtest.h>

#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "tests/support/test_stage.h"

namespace {

using orv::DisplayObject;
using orv::Point;

struct HitTest : ::testing::Test {
  orv::test::TestStage t;
  DisplayObject* board = nullptr;
  DisplayObject* square = nullptr;
  DisplayObject* disc = nullptr;

  void SetUp() override {
    // board at (400, 300), scaled 2 x 0.5 and turned 90 degrees clockwise:
    // its local (u, v) lands at stage (400 - 0.5 v, 300 + 2 u).
    board = t.stage.add<DisplayObject>("board");
    board->set_position(400, 300);
    board->set_scale_x(2);
    board->set_scale_y(0.5);
    board->set_rotation(90);
    square = board->add<DisplayObject>("square");
    square->graphics().begin_fill(0xFF0000).rect(0, 0, 40, 40).end_fill();
    disc = board->add<DisplayObject>("disc");
    disc->set_position(100, 0);
    disc->graphics().begin_fill(0x00FF00, 0).circle(0, 0, 20).end_fill();  // invisible fill still hits
  }
};

TEST_F(HitTest, ShapesAreFoundThroughScaledAndRotatedParents) {
  struct Case {
    Point at;
    const char* expect;  // name of the hit object, "stage" for none
  };
  Case cases[] = {
      {{400 - 0.5 * 20, 300 + 2 * 20}, "square"},   // the square's centre
      {{400 - 0.5 * 39, 300 + 2 * 1}, "square"},    // near a corner
      {{400 + 1, 300 + 2 * 20}, "stage"},           // just outside, on the unrotated side
      {{400 - 0.5 * 20, 300 - 2}, "stage"},
      {{400 - 0.5 * 0, 300 + 2 * 100}, "disc"},     // the disc's centre, u = 100
      {{400 - 0.5 * 18, 300 + 2 * 100}, "disc"},    // inside the circle, v = 18
      {{400 - 0.5 * 15, 300 + 2 * 115}, "stage"},   // inside its box, outside the circle
  };
  for (auto& c : cases) {
    EXPECT_EQ(t.stage.hit(c.at)->name(), c.expect) << c.at.x << "," << c.at.y;
  }
  EXPECT_TRUE(square->hit_test_point({390, 340}));
  Point back = square->global_to_local(square->local_to_global({13, 7}));
  EXPECT_NEAR(back.x, 13, 1e-9);
  EXPECT_NEAR(back.y, 7, 1e-9);
}

TEST_F(HitTest, HiddenMaskedAndMouseDisabledObjectsTakeNoPress) {
  Point centre{390, 340};
  square->set_visible(false);
  EXPECT_EQ(t.stage.hit(centre), &t.stage);
  square->set_visible(true);
  board->set_visible(false);
  EXPECT_EQ(t.stage.hit(centre), &t.stage) << "a hidden parent hides its children";
  board->set_visible(true);

  // A mask that covers only the top half of the square (stage y < 340).
  auto* mask = t.stage.add<DisplayObject>("mask");
  mask->graphics().begin_fill(0).rect(300, 200, 200, 140).end_fill();
  square->set_mask(mask);
  EXPECT_EQ(t.stage.hit({390, 330}), square);
  EXPECT_EQ(t.stage.hit({390, 350}), &t.stage);
  EXPECT_NE(t.stage.hit({350, 250}), mask) << "a mask takes no presses itself";
  square->set_mask(nullptr);

  square->set_mouse_enabled(false);
  EXPECT_EQ(t.stage.hit(centre), &t.stage);
}

TEST_F(HitTest, ClickThroughTextReachesTheClipThatHoldsIt) {
  auto* chip = t.stage.add<orv::Clip>("chip", 2);
  chip->set_position(800, 100);
  chip->graphics().begin_fill(0x0000FF).circle(30, 30, 30).end_fill();
  auto* label = chip->add<orv::TextField>("label", "100");
  label->set_size(60, 60);
  EXPECT_EQ(t.stage.hit({830, 130}), label) << "a text field takes presses by default";
  label->set_mouse_enabled(false);
  EXPECT_EQ(t.stage.hit({830, 130}), chip);
  // Outside the circle but inside the text box: nothing of the chip is there.
  EXPECT_EQ(t.stage.hit({802, 102}), &t.stage);

  label->set_mouse_enabled(true);
  chip->set_mouse_children(false);
  EXPECT_EQ(t.stage.hit({802, 102}), chip) << "a parent that takes its children's hits";
}

TEST_F(HitTest, TopmostChildWinsAndBringToFrontChangesIt) {
  auto* under = t.stage.add<DisplayObject>("under");
  under->graphics().begin_fill(0).rect(0, 0, 50, 50).end_fill();
  auto* over = t.stage.add<DisplayObject>("over");
  over->graphics().begin_fill(0).rect(25, 25, 50, 50).end_fill();
  EXPECT_EQ(t.stage.hit({30, 30}), over);
  under->bring_to_front();
  EXPECT_EQ(t.stage.hit({30, 30}), under);
  EXPECT_EQ(t.stage.child_index(under), int(t.stage.num_children()) - 1);
}

TEST_F(HitTest, LinesTakePressesAlongTheirWidth) {
  auto* line = t.stage.add<DisplayObject>("line");
  line->graphics().line_style(6, 0xFFFFFF).move_to(1000, 500).line_to(1200, 500);
  EXPECT_EQ(t.stage.hit({1100, 502}), line);
  EXPECT_EQ(t.stage.hit({1100, 505}), &t.stage);
  auto* outline = t.stage.add<DisplayObject>("outline");
  outline->graphics().line_style(2).rect(1000, 600, 100, 100);
  EXPECT_EQ(t.stage.hit({1000, 650}), outline);
  EXPECT_EQ(t.stage.hit({1050, 650}), &t.stage) << "an outline without fill is hollow";
}

}  // namespace
