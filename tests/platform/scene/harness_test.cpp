// The harness refuses to press what a player could not press.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/test_stage.h"

namespace {

using orv::DisplayObject;

DisplayObject* square(DisplayObject* parent, const char* name, double x, double y, double size) {
  auto* o = parent->add<DisplayObject>(name);
  o->set_position(x, y);
  o->graphics().begin_fill(0).rect(0, 0, size, size).end_fill();
  return o;
}

// The button spans 0..100 and the sticker 25..75, so a press aimed at (50, 50) would hit the
// sticker; the harness has to find a free point such as (10, 10).
TEST(TestStage, AimsAroundWhatCoversTheCentre) {
  orv::test::TestStage t;
  auto* bt = square(&t.stage, "bt", 0, 0, 100);
  square(&t.stage, "sticker", 25, 25, 50);  // covers the button's centre
  int presses = 0;
  bt->on_press.on(&presses, [&](const orv::PointerEvent&) { ++presses; });
  t.press("bt");
  EXPECT_EQ(presses, 1);
}

TEST(TestStage, FailsOnObjectsThatTakeNoPress) {
  orv::test::TestStage t;
  auto* bt = square(&t.stage, "bt", 0, 0, 100);
  // Passes when the click reports exactly one non-fatal failure whose message contains the given
  // text.
  EXPECT_NONFATAL_FAILURE(t.click("nothing"), "no object 'nothing'");
  bt->set_visible(false);
  EXPECT_NONFATAL_FAILURE(t.click("bt"), "hidden");
  bt->set_visible(true);
  // Spans -10..190, so no point of the button is left free.
  square(&t.stage, "cover", -10, -10, 200);
  EXPECT_NONFATAL_FAILURE(t.click("bt"), "covered");
}

}  // namespace
