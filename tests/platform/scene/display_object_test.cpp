// The display list's tree, lookups, coordinates and change tracking.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/clip.h"
#include "platform/scene/fit_screen.h"
#include "tests/support/test_stage.h"

namespace {

using orv::DisplayObject;
using orv::Point;

TEST(Lookup, ByNameAndPathWithMissingNamesReported) {
  orv::test::TestStage t;
  auto* board = t.stage.add<DisplayObject>("board");
  auto* pt17 = board->add<orv::Clip>("pt17", 2);
  EXPECT_EQ(t.stage.find("board/pt17"), pt17);
  EXPECT_EQ(board->child("pt17"), pt17);
  EXPECT_EQ(t.stage.find_as<orv::Clip>("board/pt17"), pt17);
  EXPECT_TRUE(t.traces.empty());

  EXPECT_EQ(t.stage.find("board/pt99"), nullptr);
  EXPECT_EQ(t.stage.find("nothing/pt17"), nullptr);
  EXPECT_EQ(t.stage.find_as<orv::TextField>("board/pt17"), nullptr);
  EXPECT_EQ(board->child("pt18"), nullptr);
  // One trace for each of the four failed lookups, the wrong type included; the assertion ends the
  // test before traces[0] could be read from an empty list.
  ASSERT_EQ(t.traces.size(), 4u);
  EXPECT_NE(t.traces[0].find("board/pt99"), std::string::npos);
  EXPECT_EQ(t.stage.try_find("board/pt99"), nullptr);
  EXPECT_EQ(t.traces.size(), 4u) << "try_find is quiet";
  // The path leaves out the stage, so it can be passed to stage.find() as it is.
  EXPECT_EQ(pt17->path(), "board/pt17");
}

// A parent with many children finds them through an index of names; after
// every change a lookup must still give the first child of that name in the
// order of the children, as a walk over them does.
TEST(Lookup, AmongManyChildrenFollowsEveryChange) {
  orv::test::TestStage t;
  auto* screen = t.stage.add<DisplayObject>("screen");
  std::vector<DisplayObject*> made;
  // With i % 30, bet0 to bet9 occur twice, as made[i] and made[i + 30], and bet10 to bet29 once,
  // so both the handover to a second child and the loss of a lone one are covered.
  for (int i = 0; i < 40; ++i) made.push_back(screen->add<DisplayObject>("bet" + std::to_string(i % 30)));
  auto first_named = [&](const std::string& name) -> DisplayObject* {
    for (auto& c : screen->children())
      if (c->name() == name) return c.get();
    return nullptr;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another, so their order matters. made holds plain pointers: made[4]
  // must not be used after its change, whereas the bet7 added at index 0 goes to the end of made
  // and leaves the other indices as they were. Moving made[39], the second bet9, to index 0 makes
  // it the first of its name; taking out made[25] leaves no bet25 in screen.
  const std::vector<Change> changes = {
      {"nothing yet", [] {}},
      {"the first of a pair brought to the front", [&] { made[3]->bring_to_front(); }},
      {"a pair's first removed", [&] { made[4]->destroy(); }},
      {"a new one added last under a name taken", [&] { screen->add<DisplayObject>("bet5"); }},
      {"a new one added first under a name taken",
       [&] { made.push_back(screen->add_child_at(std::make_unique<DisplayObject>("bet7"), 0)); }},
      {"a pair's first renamed to a new name", [&] { made[0]->set_name("total"); }},
      {"one renamed to a name a later one has", [&] { made[2]->set_name("bet21"); }},
      {"one moved to the back", [&] { screen->set_child_index(made[39], 0); }},
      {"one taken out to another parent", [&] { orv::reparent(made[25], &t.stage); }},
      {"a new one added last under a new name", [&] { screen->add<DisplayObject>("bet99"); }},
      {"all removed", [&] { screen->remove_children(); }},
      {"one added again", [&] { screen->add<DisplayObject>("bet1"); }},
  };
  std::vector<std::string> names = {"total", "bet99", "nothing"};
  for (int i = 0; i < 30; ++i) names.push_back("bet" + std::to_string(i));
  // All names are looked up after each change, not just the one touched, so a stale entry left for
  // another name shows up too.
  for (const auto& change : changes) {
    change.apply();
    for (const auto& name : names) {
      EXPECT_EQ(screen->try_find(name), first_named(name)) << change.what << ": " << name;
      EXPECT_EQ(t.stage.try_find("screen/" + name), first_named(name)) << change.what << ": " << name;
    }
  }
}

TEST(Coordinates, ReparentKeepsTheLookOnTheStage) {
  orv::test::TestStage t;
  auto* table = t.stage.add<DisplayObject>("table");
  table->set_position(200, 100);
  table->set_scale(0.5);
  table->set_rotation(30);
  auto* position = table->add<DisplayObject>("position");
  position->set_position(300, 40);
  position->set_rotation(-10);
  auto* chip = position->add<DisplayObject>("chip");
  chip->set_position(5, -3);
  // The parents scale evenly; only the chip itself has an uneven scale, so its place under the new
  // parent can be expressed by position, rotation and scale without shear.
  chip->set_scale_x(1.2);
  chip->set_z(5);
  chip->graphics().begin_fill(0).circle(0, 0, 10).end_fill();
  auto* screen = t.stage.add<DisplayObject>("screen");
  screen->set_position(-20, 7);
  screen->set_scale(1.5);

  Point probes[] = {{0, 0}, {10, 0}, {0, 10}, {-7, 3}};
  Point before[4];
  // Taken before the move; the origin fixes the position, and the points on the two axes fix
  // rotation and each scale.
  for (int i = 0; i < 4; ++i) before[i] = chip->local_to_global(probes[i]);
  orv::reparent(chip, screen);
  EXPECT_EQ(chip->parent(), screen);
  EXPECT_EQ(screen->child_index(chip), 0);
  for (int i = 0; i < 4; ++i) {
    Point after = chip->local_to_global(probes[i]);
    EXPECT_NEAR(after.x, before[i].x, 1e-9) << i;
    EXPECT_NEAR(after.y, before[i].y, 1e-9) << i;
  }
  // The perspective shrink comes from z, so reparent must not fold it into the scale as well, or
  // it would count twice.
  EXPECT_EQ(chip->z(), 5) << "the depth stays a depth";
}

TEST(Coordinates, DepthShrinksByPerspective) {
  orv::test::TestStage t;
  auto* ball = t.stage.add<DisplayObject>("ball");
  ball->set_position(100, 100);
  ball->graphics().begin_fill(0).circle(0, 0, 10).end_fill();
  ball->set_z(7);
  // The factor is f / (f + z); to be above 0.99 at z = 7, it needs f above 693. Only the distance
  // from the ball's origin shrinks: 10 becomes 10 * k.
  double k = orv::DisplayObject::kFocalLength / (orv::DisplayObject::kFocalLength + 7);
  EXPECT_LT(k, 1);
  EXPECT_GT(k, 0.99) << "a depth of 7 looks slightly smaller";
  Point edge = ball->local_to_global({10, 0});
  EXPECT_NEAR(edge.x, 100 + 10 * k, 1e-9);
  EXPECT_EQ(ball->local_to_global({0, 0}), (Point{100, 100})) << "shrinks about its own origin";
}

TEST(ChangeTracking, ContentVersionIsForTheDrawingNotTheTransform) {
  orv::test::TestStage t;
  auto* label = t.stage.add<orv::TextField>("label", "0");
  auto* shape = t.stage.add<DisplayObject>("shape");
  // Adding the objects marks the stage changed, so the flag is cleared for the check below to
  // reflect the four setters alone.
  t.stage.clear_changed();
  auto v = label->content_version();
  label->set_position(10, 10);
  label->set_alpha(0.5);
  label->set_rotation(5);
  label->set_visible(false);
  EXPECT_EQ(label->content_version(), v);
  EXPECT_TRUE(t.stage.changed());
  label->set_text("12");
  EXPECT_GT(label->content_version(), v);
  v = label->content_version();
  label->set_text("12");
  EXPECT_EQ(label->content_version(), v) << "the same text is no change";

  auto sv = shape->content_version();
  shape->graphics().begin_fill(0xFF0000);
  EXPECT_GT(shape->content_version(), sv);

  t.stage.clear_changed();
  auto loose = std::make_unique<DisplayObject>("loose");
  loose->set_x(5);
  EXPECT_FALSE(t.stage.changed()) << "objects off the display change nothing shown";
  t.stage.add_child(std::move(loose));
  EXPECT_TRUE(t.stage.changed());

  int renders = 0;
  t.loop.set_render_hook([&] {
    ++renders;
    // The hook has to clear the flag, or the stage would still count as changed at the next frame.
    t.stage.clear_changed();
  });
  t.advance(1000);
  EXPECT_EQ(renders, 1) << "one render for the change, none while idle";
}

TEST(FitScreen, StretchesTheStageOverAnyWindow) {
  struct Case {
    int w, h;
    Point window, stage;
  };
  // Each axis scales by itself against a stage of 1366 x 768: in the 1080 x 2400 window, x is 540
  // * 1366 / 1080 = 683 and y is 1200 * 768 / 2400 = 384.
  Case cases[] = {
      {1366, 768, {683, 384}, {683, 384}},
      {2732, 768, {1366, 384}, {683, 384}},   // twice as wide: x only
      {1080, 2400, {540, 1200}, {683, 384}},  // a portrait phone: both, apart
      {800, 600, {0, 0}, {0, 0}},             // top-left aligned
      {800, 600, {800, 600}, {1366, 768}},
  };
  for (auto& c : cases) {
    orv::ScreenFit fit = orv::fit_screen(c.w, c.h);
    Point s = fit.window_to_stage(c.window);
    EXPECT_NEAR(s.x, c.stage.x, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(s.y, c.stage.y, 1e-9) << c.w << "x" << c.h;
    Point w = fit.stage_to_window(s);
    EXPECT_NEAR(w.x, c.window.x, 1e-9);
    EXPECT_NEAR(w.y, c.window.y, 1e-9);
  }
  // A window of no size gets scale 1, since a scale of 0 could not be undone when mapping back to
  // the stage.
  EXPECT_EQ(orv::fit_screen(0, 0).scale_x, 1);
}

}  // namespace
