// Pointer and keyboard dispatch through the stage.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "tests/support/test_stage.h"

namespace {

using orv::DisplayObject;
using orv::PointerEvent;

DisplayObject* box(DisplayObject* parent, const char* name, double x, double y, double size = 100) {
  auto* o = parent->add<DisplayObject>(name);
  o->set_position(x, y);
  o->graphics().begin_fill(0x808080).rect(0, 0, size, size).end_fill();
  return o;
}

struct Input : ::testing::Test {
  orv::test::TestStage t;
  std::string log;
  // Its address serves as the owner under which the tests wire their handlers; the value is never
  // read.
  int key = 0;

  // Logs "tag:current<target " for a press, so that bubbling shows as several entries with the
  // same target. A target that is already gone prints as "?".
  void record(DisplayObject* o, const char* tag) {
    auto note = [this, tag](const PointerEvent& e) {
      log += std::string(tag) + ":" + e.current_target->name() + "<" +
             (e.target ? e.target->name() : "?") + " ";
    };
    o->on_press.on(&key, note);
  }
};

TEST_F(Input, PressBubblesFromTheHitObjectToTheStage) {
  auto* screen = t.stage.add<DisplayObject>("screen");
  auto* board = box(screen, "board", 100, 100, 300);
  // pt17 is not recorded, so the log begins with board, its parent; screen is passed in silence on
  // the way to the stage.
  box(board, "pt17", 10, 10, 20);
  record(board, "p");
  record(&t.stage, "p");
  t.press("screen/board/pt17");
  EXPECT_EQ(log, "p:board<pt17 p:stage<pt17 ");
  log.clear();
  t.press_at({1300, 700});
  EXPECT_EQ(log, "p:stage<stage ") << "a press on nothing reaches the stage";
}

TEST_F(Input, ClickNeedsPressAndReleaseOnTheSameObject) {
  auto* a = box(&t.stage, "a", 0, 0);
  auto* b = box(&t.stage, "b", 200, 0);
  int clicks = 0, releases_anywhere = 0;
  a->on_click.on(&key, [&](const PointerEvent&) { ++clicks; });
  // Counts the release in click("a"), the one on b, the one on a and the last one over the empty
  // stage: four in all, while clicks stays at 1.
  t.stage.on_release.on(&key, [&](const PointerEvent&) { ++releases_anywhere; });
  t.click("a");
  EXPECT_EQ(clicks, 1);
  t.press("a");
  t.release("b");
  EXPECT_EQ(clicks, 1);
  t.press("b");
  t.release("a");
  EXPECT_EQ(clicks, 1);
  t.release_at({900, 700});
  EXPECT_EQ(releases_anywhere, 4) << "the stage hears every release";
  (void)b;
}

TEST_F(Input, WiringAHandlerTwiceKeepsOne) {
  struct Game {
    int clicks = 0;
    void on_bet(const PointerEvent&) { ++clicks; }
  } game;
  auto* bt = box(&t.stage, "bet_bt", 0, 0);
  bt->on_click.on(&game, &Game::on_bet);
  bt->on_click.on(&game, &Game::on_bet);
  t.click("bet_bt");
  EXPECT_EQ(game.clicks, 1);
  // Owner and method together name the handler to remove. One off() undoes both on() calls, so the
  // next click adds nothing.
  bt->on_click.off(&game, &Game::on_bet);
  t.click("bet_bt");
  EXPECT_EQ(game.clicks, 1);
}

TEST_F(Input, OverAndOutFollowThePointerWithoutBubbling) {
  auto* pos = box(&t.stage, "pos", 0, 0, 100);
  auto* label = box(pos, "label", 10, 10, 30);
  auto* other = box(&t.stage, "other", 300, 0, 100);
  auto note = [&](const char* tag) {
    return [this, tag](const PointerEvent& e) { log += std::string(tag) + e.current_target->name() + " "; };
  };
  for (auto* o : {pos, label, other}) {
    o->on_over.on(&key, note("+"));
    o->on_out.on(&key, note("-"));
  }
  t.move_to({80, 80});
  // An over that bubbled would add a second +pos here, and label's out an early -pos at the next
  // move.
  t.move_to({20, 20});  // onto the label: still on pos, no out for it
  t.move_to({85, 85});
  t.hover("other");
  t.move_to({1000, 700});
  EXPECT_EQ(log, "+pos +label -label -pos +other -other ");
  log.clear();
  t.press("pos");  // a touch press without a move first still brings the over
  EXPECT_EQ(log, "+pos ");
}

TEST_F(Input, APressLandsWhereTheOverHandlersLeftTheStage) {
  // The press is hit-tested after the over it brings: what the over's
  // handler put on top or hid is what the press finds.
  auto* pos = box(&t.stage, "pos", 0, 0);
  // pos is recorded so that a press wrongly given to it would show; neither expected log has a
  // p:pos entry.
  record(pos, "p");
  record(&t.stage, "p");
  pos->on_over.on(&key, [&](const PointerEvent&) { record(box(&t.stage, "cover", 0, 0), "p"); });
  t.press_at({50, 50});
  EXPECT_EQ(log, "p:cover<cover p:stage<cover ");

  log.clear();
  // Moving away first ends the hover on pos, so that the next press there brings a fresh over.
  t.move_to({1000, 700});
  t.stage.try_find("cover")->destroy();
  pos->on_over.clear();
  pos->on_over.on(&key, [&](const PointerEvent&) { pos->set_visible(false); });
  t.press_at({50, 50});
  EXPECT_EQ(log, "p:stage<stage ");
}

TEST_F(Input, RightPressIsItsOwnEvent) {
  auto* pos = box(&t.stage, "pos", 0, 0);
  int presses = 0, rights = 0;
  pos->on_press.on(&key, [&](const PointerEvent&) { ++presses; });
  pos->on_right_press.on(&key, [&](const PointerEvent&) { ++rights; });
  t.right_press("pos");
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(rights, 1);
}

TEST_F(Input, ObjectsDestroyedByTheirOwnHandlers) {
  // A close button that destroys the whole screen from its click handler; the
  // screen's ancestors (the stage) still hear the click, the dead ones do not.
  auto* screen = t.stage.add<DisplayObject>("screen");
  auto* close = box(screen, "close_bt", 0, 0);
  int stage_clicks = 0, screen_clicks = 0;
  screen->on_click.on(&key, [&](const PointerEvent&) { ++screen_clicks; });
  // e.target is a handle that turns null when its object dies. The handler on close_bt has
  // destroyed the screen before the click gets here, so a handler further up cannot count on a
  // target.
  t.stage.on_click.on(&key, [&](const PointerEvent& e) {
    ++stage_clicks;
    EXPECT_EQ(e.target.get(), nullptr) << "the target is gone";
  });
  // Runs first, at close_bt, and destroys both it and screen. The screen's own on_click would be
  // next on the way up, so screen_clicks stays 0.
  close->on_click.on(&key, [&](const PointerEvent&) { screen->destroy(); });
  close->on_out.on(&key, [&](const PointerEvent&) { ADD_FAILURE() << "dead objects hear nothing"; });
  t.click("screen/close_bt");
  EXPECT_EQ(t.stage.num_children(), 0u);
  EXPECT_EQ(stage_clicks, 1);
  EXPECT_EQ(screen_clicks, 0);
  t.move_to({500, 500});  // the hovered object is gone: no out, no crash

  // An object destroyed by its own press: no release or click reaches it.
  auto* chip = box(&t.stage, "chip", 0, 0);
  chip->on_press.on(&key, [&](const PointerEvent&) { chip->destroy(); });
  t.click("chip");
  EXPECT_EQ(t.stage.try_find("chip"), nullptr);
}

TEST_F(Input, TypingGoesToTheFocusedFieldFilteredAndCut) {
  auto* stake = t.stage.add<orv::TextField>("stake");
  stake->set_editable(true);
  stake->set_allowed("0-9");
  stake->set_max_chars(4);
  stake->set_size(80, 30);
  auto* password = t.stage.add<orv::TextField>("password");
  password->set_editable(true);
  password->set_password(true);
  password->set_position(0, 100);
  password->set_size(80, 30);
  int changes = 0;
  stake->on_change.on(&key, [&] { ++changes; });
  std::string keys;
  t.stage.on_key_down.on(&key, [&](const orv::KeyEvent& k) { keys += std::to_string(k.code) + " "; });

  t.type("12");
  EXPECT_EQ(stake->text(), "") << "nothing has the focus yet";
  t.click("stake");
  // The filter leaves 12345 and the limit of four cuts the 5. The whole string counts as one
  // change, as do the backspace and the 9, which makes 3.
  t.type("1a2-3 45");
  EXPECT_EQ(stake->text(), "1234");
  t.key(orv::key::backspace);
  t.type("9");
  EXPECT_EQ(stake->text(), "1239");
  EXPECT_EQ(changes, 3);
  // Key-down codes are logged apart from typed text: type() adds none, so the log holds just
  // backspace, enter and space.
  t.key(orv::key::enter);
  t.key(orv::key::space);
  EXPECT_EQ(keys, "8 13 32 ");

  t.click("password");
  // The ä takes two bytes in UTF-8, so the text is five bytes long but shows four stars: masking
  // goes by character.
  t.type("pä$s");
  EXPECT_EQ(password->text(), "pä$s");
  EXPECT_EQ(password->display_text(), "****");
  t.press_at({1000, 700});
  t.type("x");
  EXPECT_EQ(password->text(), "pä$s") << "a press elsewhere takes the focus away";
}

TEST(TextField, AllowedCharacterSpecs) {
  struct Case {
    const char* spec;
    const char* typed;
    const char* kept;
  };
  // Characters after ^ are taken out: "^ " starts from everything, "A-Z^Q" from the range before
  // it. A backslash makes the hyphen a plain character, and an empty spec allows all input.
  Case cases[] = {
      {"", "aZ9 _", "aZ9 _"},
      {"0-9", "a1b2.", "12"},
      {"0-9.", "1.5x", "1.5"},
      {"a-zA-Z_", "Ab_9 c", "Ab_c"},
      {"^ ", "a b c", "abc"},
      {"A-Z^Q", "AQZ", "AZ"},
      {"\\-0-9", "-12a", "-12"},
  };
  for (auto& c : cases) {
    orv::TextField f;
    f.set_allowed(c.spec);
    f.type(c.typed);
    EXPECT_EQ(f.text(), c.kept) << c.spec;
  }
}

TEST(TextField, HoldsWellFormedUtf8Only) {
  // Typed or set from code, an ill-formed part becomes one U+FFFD.
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string given, kept;
  };
  // The number of marks depends on where a sequence stops being a possible start: F0 9F 98 could
  // still begin a character and becomes one mark, while 80 cannot follow E0, so E0, 80 and AF each
  // get their own. "\x80" and "a" are separate literals because the a would otherwise be read as
  // part of the hex escape.
  const Case cases[] = {
      {"well formed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"cut short at the end", "a\xC3", "a" + bad},
      {"cut short before a letter", "\xC3(", bad + "("},
      {"four bytes cut short", "\xF0\x9F\x98x", bad + "x"},
      {"stray continuation", "\x80" "a", bad + "a"},
      {"overlong two bytes", "\xC0\xAF", bad + bad},
      {"overlong three bytes", "\xE0\x80\xAF", bad + bad + bad},
      {"surrogate", "\xED\xA0\x80", bad + bad + bad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
      {"never a lead byte", "\xFFz", bad + "z"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Text gets in by three ways, typing, set_text and the constructor, and each must mend it
    // alike.
    orv::TextField typed;
    typed.type(k.given);
    EXPECT_EQ(typed.text(), k.kept);
    orv::TextField set;
    set.set_text(k.given);
    EXPECT_EQ(set.text(), k.kept);
    EXPECT_EQ(orv::TextField("f", k.given).text(), k.kept);
  }
}

}  // namespace
