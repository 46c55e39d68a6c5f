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
