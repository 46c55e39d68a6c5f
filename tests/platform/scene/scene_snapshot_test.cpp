// A kept subtree put back as it stood: whatever was changed after the
// snapshot, the restored tree describes the same as when it was kept, with
// the same objects at the same addresses; a snapshot whose object has died
// refuses to restore and changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/clip.h"
#include "platform/scene/data_grid.h"
#include "platform/scene/scene_snapshot.h"
#include "platform/scene/text_field.h"
#include "tests/support/test_stage.h"

namespace {

using namespace orv;

constexpr Ms kFrame = 1000 / Loop::kFrameRate + 1;

// A small screen with one of each kind the games' screens hold.
struct Built {
  explicit Built(test::TestStage& t) : stage(t.stage) {
    root = t.stage.add<DisplayObject>("screen");
    panel = root->add<DisplayObject>("panel");
    panel->graphics().begin_fill(0x336699).rect(0, 0, 200, 100).end_fill();
    panel->on_click.on(&clicks, [this](const PointerEvent&) { ++clicks; });
    clip = panel->add<Clip>("lamp", 4);
    lit = clip->add<DisplayObject>("lit");
    clip->show_on(lit, 2, 3);
    clip->set_frame_action(4, [](Clip& c) { c.stop(); });
    button = root->add<Button>("ok");
    button->graphics().begin_fill(0xffffff).rect(300, 0, 80, 40).end_fill();
    label = root->add<TextField>("label", "ready");
    label->set_editable(true);
    label->set_y(200);
    // Built empty, as the screens build theirs: what fills it comes later.
    grid = root->add<DataGrid>("grid", 300, 120);
    grid->set_y(300);
    mask = root->add<DisplayObject>("window");
    mask->graphics().begin_fill(0).rect(0, 0, 200, 100).end_fill();
    panel->set_mask(mask);
  }
  Stage& stage;
  DisplayObject *root, *panel, *lit, *mask;
  Clip* clip;
  Button* button;
  TextField* label;
  DataGrid* grid;
  int clicks = 0;
};

TEST(SceneSnapshot, PutsBackWhateverChangedSince) {
  struct Case {
    const char* what;
    std::function<void(Built&, test::TestStage&)> change;
  };
  const std::vector<Case> cases = {
      {"transform, alpha, depth, visibility, mouse flags and name",
       [](Built& b, test::TestStage&) {
         b.panel->set_position(5, 6), b.panel->set_scale(2), b.panel->set_rotation(30);
         b.panel->set_alpha(0.5), b.panel->set_z(7), b.panel->set_visible(false);
         b.panel->set_mouse_enabled(false), b.panel->set_mouse_children(false);
         b.label->set_name("renamed");
       }},
      {"children reordered, added, moved out of the tree and destroyed",
       [](Built& b, test::TestStage& t) {
         b.button->bring_to_front();
         b.panel->add<Clip>("chip", 2)->play();
         reparent(b.clip, &t.stage);
         b.label->add<DisplayObject>("newer")->add_child(b.root->remove_child(b.mask));
       }},
      {"drawing and mask",
       [](Built& b, test::TestStage&) {
         b.panel->graphics().clear().circle(0, 0, 9);
         b.panel->set_mask(nullptr);
         b.button->set_mask(b.mask);
       }},
      {"handlers wired and unwired",
       [](Built& b, test::TestStage&) {
         b.panel->on_click.off(&b.clicks);
         b.panel->on_press.on(&b, [](const PointerEvent&) {});
         b.root->on_enter_frame.on(&b, [] {});
         b.label->on_change.on(&b, [] {});
       }},
      {"a clip's frame, play, actions, spans and look; a button's pointer state",
       [](Built& b, test::TestStage& t) {
         b.clip->goto_and_play(2);
         b.clip->set_total_frames(9);
         b.clip->set_frame_action(1, [](Clip&) {});
         b.clip->show_on(b.lit, 5);
         b.clip->set_frame_look([](Clip&) {});
         t.press("screen/ok");
       }},
      {"a field's text, format and typing",
       [](Built& b, test::TestStage&) {
         b.label->set_text("changed"), b.label->set_color(0xff0000), b.label->set_font_size(30);
         b.label->set_bold(true), b.label->set_align(TextAlign::right), b.label->set_size(5, 5);
         b.label->set_max_chars(2), b.label->set_allowed("0-9"), b.label->set_password(true);
       }},
      {"a grid's rows and columns, its pane's scroll",
       [](Built& b, test::TestStage&) {
         b.grid->set_columns({{"a", "A", 100}, {"b", "B", 100}});
         for (int i = 0; i < 20; ++i) b.grid->add_row({{"a", std::to_string(i)}});
         b.grid->body()->set_scroll_y(100);
       }},
      {"tweens under way",
       [](Built& b, test::TestStage& t) {
         b.panel->tween(1000, {.x = 100});
         b.lit->tween(500, {.alpha = 0});
         t.advance(kFrame);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestStage t;
    Built b(t);
    const std::string before = describe_tree(t.stage);
    SceneSnapshot kept(*b.root);
    c.change(b, t);
    ASSERT_TRUE(kept.restore());
    EXPECT_EQ(describe_tree(t.stage), before);
    EXPECT_EQ(t.stage.wants_frames(), false);
    // The same objects, still wired as built.
    EXPECT_EQ(t.stage.try_find("screen/panel/lamp"), b.clip);
    t.click("screen/panel");
    EXPECT_EQ(b.clicks, 1);
    // A second round of the same changes is put back as well.
    c.change(b, t);
    ASSERT_TRUE(kept.restore());
    EXPECT_EQ(describe_tree(t.stage), before);
  }
}

// Only the objects changed since are put back, so each change must be
// noticed on its own: one change at a time, deep in the tree.
TEST(SceneSnapshot, PutsBackEachChangeMadeAlone) {
  struct Case {
    const char* what;
    std::function<void(Built&, test::TestStage&)> change;
  };
  const std::vector<Case> cases = {
      {"x", [](Built& b, test::TestStage&) { b.lit->set_x(3); }},
      {"scale", [](Built& b, test::TestStage&) { b.lit->set_scale_y(2); }},
      {"rotation", [](Built& b, test::TestStage&) { b.lit->set_rotation(9); }},
      {"alpha", [](Built& b, test::TestStage&) { b.lit->set_alpha(0.2); }},
      {"depth", [](Built& b, test::TestStage&) { b.lit->set_z(4); }},
      {"visibility", [](Built& b, test::TestStage&) { b.button->set_visible(false); }},
      {"mouse", [](Built& b, test::TestStage&) { b.lit->set_mouse_enabled(false); }},
      {"mouse children", [](Built& b, test::TestStage&) { b.lit->set_mouse_children(false); }},
      {"name", [](Built& b, test::TestStage&) { b.lit->set_name("other"); }},
      {"drawing", [](Built& b, test::TestStage&) { b.lit->graphics().rect(0, 0, 1, 1); }},
      {"mask", [](Built& b, test::TestStage&) { b.clip->set_mask(b.lit); }},
      {"handler wired", [](Built& b, test::TestStage&) { b.lit->on_over.on(&b, [](const PointerEvent&) {}); }},
      {"handler unwired", [](Built& b, test::TestStage&) { b.panel->on_click.off(&b.clicks); }},
      {"handlers cleared", [](Built& b, test::TestStage&) { b.panel->on_click.clear(); }},
      {"frame handler", [](Built& b, test::TestStage&) { b.lit->on_enter_frame.on(&b, [] {}); }},
      {"child added", [](Built& b, test::TestStage&) { b.lit->add<DisplayObject>("newer"); }},
      {"child destroyed and made anew", [](Built& b, test::TestStage&) { b.grid->remove_all(); }},
      {"children reordered", [](Built& b, test::TestStage&) { b.root->set_child_index(b.mask, 0); }},
      {"a newer object's child taken",
       [](Built& b, test::TestStage& t) { t.stage.add<DisplayObject>("away")->add_child(b.clip->remove_child(b.lit)); }},
      {"clip frame", [](Built& b, test::TestStage&) { b.clip->goto_and_stop(2); }},
      {"clip playing", [](Built& b, test::TestStage&) { b.clip->play(); }},
      {"clip frames", [](Built& b, test::TestStage&) { b.clip->set_total_frames(8); }},
      {"clip action", [](Built& b, test::TestStage&) { b.clip->set_frame_action(2, [](Clip&) {}); }},
      {"clip look", [](Built& b, test::TestStage&) { b.clip->set_frame_look([](Clip&) {}); }},
      {"clip span", [](Built& b, test::TestStage&) { b.clip->show_on(b.lit, 1); }},
      {"button hovered", [](Built& b, test::TestStage& t) { t.hover("screen/ok"); }},
      {"text", [](Built& b, test::TestStage&) { b.label->set_text("set"); }},
      {"text format", [](Built& b, test::TestStage&) { b.label->set_align(TextAlign::center); }},
      {"editable", [](Built& b, test::TestStage&) { b.label->set_editable(false); }},
      {"allowed", [](Built& b, test::TestStage&) { b.label->set_allowed("a-z"); }},
      {"max chars", [](Built& b, test::TestStage&) { b.label->set_max_chars(3); }},
      {"typing handler", [](Built& b, test::TestStage&) { b.label->on_change.on(&b, [] {}); }},
      {"grid row", [](Built& b, test::TestStage&) { b.grid->add_row({}); }},
      {"pane scroll", [](Built& b, test::TestStage&) {
         b.grid->set_columns({{"a", "A", 100}});
         for (int i = 0; i < 20; ++i) b.grid->add_row({{"a", "x"}});
       }},
      {"tween", [](Built& b, test::TestStage&) { b.lit->tween(1000, {.y = 50}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestStage t;
    Built b(t);
    SceneSnapshot kept(*b.root);
    // A first visit, put back, so that what counts is the change since.
    b.panel->set_x(1);
    ASSERT_TRUE(kept.restore());
    const std::string before = describe_tree(*b.root);
    c.change(b, t);
    ASSERT_TRUE(kept.restore());
    EXPECT_EQ(describe_tree(*b.root), before);
    EXPECT_EQ(t.stage.wants_frames(), false);
  }
}

// The cost of putting back follows what changed: the changed object and
// the way down to it, however many objects stand beside them.
TEST(SceneSnapshot, VisitsOnlyTheWayDownToWhatChanged) {
  test::TestStage t;
  auto* root = t.stage.add<DisplayObject>("screen");
  for (int i = 0; i < 100; ++i) {
    auto* row = root->add<DisplayObject>("row" + std::to_string(i));
    for (int j = 0; j < 3; ++j) row->add<Clip>("cell" + std::to_string(j), 2);
  }
  auto* cell = root->find("row50/cell1");
  int clicks = 0;
  auto wire = [&] { root->find("row7")->on_click.on(&clicks, [&](const PointerEvent&) { ++clicks; }); };
  wire();
  SceneSnapshot kept(*root);
  ASSERT_EQ(kept.size(), 401u);

  cell->set_x(5);
  wire();  // wiring what is already wired changes nothing
  ASSERT_TRUE(kept.restore());
  EXPECT_EQ(kept.last_visited(), 3u);
  EXPECT_EQ(kept.last_put_back(), 1u);
  EXPECT_EQ(cell->x(), 0);

  ASSERT_TRUE(kept.restore());
  EXPECT_EQ(kept.last_visited(), 0u) << "nothing changed since";
}

TEST(SceneSnapshot, RefusesWhenAnObjectOfItIsGone) {
  test::TestStage t;
  Built b(t);
  SceneSnapshot kept(*b.root);
  b.panel->set_x(40);
  b.clip->destroy();
  const std::string now = describe_tree(t.stage);
  EXPECT_FALSE(kept.restore());
  EXPECT_EQ(describe_tree(t.stage), now);
  b.root->destroy();

  // One taken out of the display list and held elsewhere cannot be put back either.
  Built again(t);
  SceneSnapshot kept_again(*again.root);
  auto held = again.panel->remove_child(again.clip);
  EXPECT_FALSE(kept_again.restore());
}

}  // namespace

// A screen taken off the stage to be kept must hear no more than a destroyed
// one would: not the rest of the press that took it off, not the hover or
// the press it held when it comes back.
TEST(SceneSnapshot, AScreenTakenOffTheStageHearsNoMoreOfItsPointer) {
  test::TestStage t;
  Built b(t);
  std::unique_ptr<DisplayObject> away;
  int root_presses = 0, outs = 0, clicks = 0;
  b.root->on_press.on(&root_presses, [&](const PointerEvent&) { ++root_presses; });
  b.panel->on_press.on(&away, [&](const PointerEvent&) { away = t.stage.remove_child(b.root); });
  t.press("screen/panel");
  ASSERT_TRUE(away);
  EXPECT_EQ(root_presses, 0) << "the press went on up a screen no longer shown";

  // Back on the stage: the button hovered and pressed before it left is
  // neither left nor clicked by the pointer's next moves.
  t.stage.add_child(std::move(away));
  t.hover("screen/ok");
  t.press("screen/ok");
  b.button->on_out.on(&outs, [&](const PointerEvent&) { ++outs; });
  b.button->on_click.on(&clicks, [&](const PointerEvent&) { ++clicks; });
  t.stage.let_go(*b.root);
  away = t.stage.remove_child(b.root);
  t.stage.add_child(std::move(away));
  t.move_to({1300, 700});
  EXPECT_EQ(outs, 0) << "a hover from before it left was ended";
  t.release("screen/ok");
  EXPECT_EQ(clicks, 0) << "a press from before it left became a click";
}
