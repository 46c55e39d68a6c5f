// The winning chips: lifted off their stacks onto the screen where they
// stood, flown off when asked, removed at once by the closing.

#include <gtest/gtest.h>

#include "games/live_roulette/flying_chips.h"
#include "tests/support/test_stage.h"

namespace orv::games {
namespace {

// Members are initialised in the order they are declared, and each display object is added to one
// declared above it, so the stage must stay first and the order must not change.
struct board {
  test::TestStage t;
  DisplayObject* screen = t.stage.add<DisplayObject>("screen");
  DisplayObject* felt = screen->add<DisplayObject>("felt");
  DisplayObject* a = felt->add<DisplayObject>("pt17");
  DisplayObject* b = felt->add<DisplayObject>("red");
  std::vector<Ref<DisplayObject>> stack_a, stack_b;

  board() {
    felt->set_position(100, 50);
    a->set_position(10, 20);
    b->set_position(300, 40);
    for (int k = 0; k < 3; ++k) stack_a.push_back(chip(*a, k));
    for (int k = 0; k < 2; ++k) stack_b.push_back(chip(*b, k));
  }
  static Ref<DisplayObject> chip(DisplayObject& p, int k) {
    auto* c = p.add<DisplayObject>("Coin10");
    c->graphics().begin_fill(0xff0000).circle(0, 0, 10).end_fill();
    // Chip k sits k pixels above the base of its stack, with a small extra 0.01.
    c->set_y(-(k + 0.01));
    return c->ref();
  }
};

TEST(FlyingChips, LiftedWhereTheyStoodThenGoneTwoSecondsAfterTheFlight) {
  board s;
  flying_chips f;
  f.lift(*s.screen, *s.a, s.stack_a);
  f.lift(*s.screen, *s.b, s.stack_b);
  EXPECT_TRUE(s.stack_a.empty());
  EXPECT_TRUE(s.stack_b.empty());
  EXPECT_EQ(s.a->num_children(), 0u);
  ASSERT_EQ(f.size(), 5u);
  // The places add up the parents' offsets: 100 + 10 and 50 + 20 for the first stack, 100 + 300
  // and 50 + 40 for the second, then one pixel up per chip. The extra 0.01 does not show in them.
  const Point want[] = {{110, 70}, {110, 69}, {110, 68}, {400, 90}, {400, 89}};
  for (std::size_t i = 0; i < 5; ++i) {
    auto* chip = f.chips()[i].get();
    EXPECT_EQ(chip->parent(), s.screen);
    EXPECT_EQ(s.screen->child_index(chip), static_cast<int>(s.screen->num_children() - 5 + i)) << "on top";
    EXPECT_DOUBLE_EQ(chip->x(), want[i].x) << i;
    EXPECT_DOUBLE_EQ(chip->y(), want[i].y) << i;
  }
  s.t.advance(5000);
  EXPECT_EQ(f.size(), 5u) << "the chips wait until their flight is asked for";
  f.fly();
  s.t.advance(1000);
  EXPECT_EQ(f.size(), 5u);
  f.fly();  // asked again mid-flight: no chip starts over
  // 2100 ms after the first fly(). Had the second call restarted the flight, only 1100 ms would
  // have passed and the chips would still be there.
  s.t.advance(1100);
  EXPECT_EQ(f.size(), 0u);
  EXPECT_EQ(s.screen->num_children(), 1u);
}

TEST(FlyingChips, ClearingRemovesWaitingAndFlyingChipsAtOnce) {
  board s;
  flying_chips f;
  f.lift(*s.screen, *s.a, s.stack_a);
  f.fly();
  s.t.advance(500);
  f.lift(*s.screen, *s.b, s.stack_b);
  // At this point three chips are in flight and two are waiting, so both kinds are cleared
  // together. The time that follows shows that the cut-off flight has nothing left to do.
  f.clear();
  EXPECT_EQ(f.size(), 0u);
  EXPECT_EQ(s.screen->num_children(), 1u);
  s.t.advance(3000);
  EXPECT_EQ(s.screen->num_children(), 1u);
}

}  // namespace
}  // namespace orv::games
