// Draws the roulette spin, the "Mini Timer" and the blue table offscreen as a
// player sees them: stakes on the board with a hover, and the result of a
// spin. With ORVANTA_SHOTS set to a directory the pictures are kept there.


#include "tests/support/stage_shot.h"
#include "tests/games/live_roulette/lifting_fixture.h"

namespace orv::test {
namespace {

// Takes each table from the lobby icon to a chosen moment and draws the stage there. The test
// plays the server, answering requests and sending socket messages, and moves the clock by hand,
// so the order of messages and waits decides what a picture shows. The few assertions only make
// sure that a panel is up before it is drawn.
class TablesScreenshot : public LiftingFixture {
 protected:
  void shoot(const std::string& name) { shoot_stage(c.t.stage, name); }
  // Stakes 740 in all: 10, 20 and 10 around 17, then 100 each on red and the column, and 500 on
  // the first twelve. The prefix applies to the chip buttons only; the positions have the same
  // names on each table.
  void some_stakes(const std::string& prefix = "") {
    choose_chip(10, prefix);
    place("pt17");
    place("split_17_20", 2);
    place("corner_13_14_16_17");
    choose_chip(100, prefix);
    place("red");
    place("column_2");
    choose_chip(500, prefix);
    place("twelve_1");
  }
};

TEST_F(TablesScreenshot, Screen12) {
  c.press("rouletteSpin_icon");
  answer_init(5000);
  some_stakes();
  c.t.hover("screen/split_17_20");
  shoot("screen12");
  // Moves the pointer off the board so the hover does not show in the later pictures.
  c.t.move_to({10, 760});
  c.press("rltSpin_spin_btn");
  seconds(0.5);
  shoot("screen12-waiting");
  c.http.last("/api/bet").respond(R"({"status":true,"win_position":17})");
  finish_run();
  shoot("screen12-result");
}

TEST_F(TablesScreenshot, Screen11) {
  c.press("rlt_miniTimer_icon");
  auto& sock = c.sockets.last();
  sock.connect_ok();
  answer_init(5000);
  sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{5, 0, 12, 33, 8, 19, 26, 1, 14, 36}}});
  some_stakes("Mivra_40_");
  seconds(8);
  c.t.hover("screen/corner_13_14_16_17");
  shoot("screen11");
  c.t.move_to({10, 760});
  seconds(23);
  sock.receive_json(json::object{{"messsage", "roll_no"}, {"numb", 17}});
  seconds(9);
  finish_run();
  c.http.last("/api/init").respond_json(init_answer(5800, 251));
  // The new history drops the oldest entry, 5, and adds the 17 just rolled at the end.
  sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{0, 12, 33, 8, 19, 26, 1, 14, 36, 17}}});
  c.press("Mivra40_gameHistory");
  shoot("screen11-results");
}

TEST_F(TablesScreenshot, Screen11Connecting) {
  c.press("rlt_miniTimer_icon");
  ASSERT_TRUE(c.visible("table_connect"));
  shoot("screen11-connecting");
}

TEST_F(TablesScreenshot, Screen14) {
  c.press("rltBlue_60_icon");
  auto& sock = c.sockets.last();
  sock.connect_ok();
  sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{5, 0, 12, 33, 8, 19, 26, 1, 14, 36}}});
  answer_init(5000);
  some_stakes();
  // The last chip chosen was 500; going back to 10 makes the tier click stake 10 on each of its
  // six splits.
  choose_chip(10);
  c.click("racetrack/nb_tier");
  seconds(14);
  c.t.hover("screen/racetrack/nb_orphelins");
  shoot("screen14");
  c.t.move_to({10, 760});
  seconds(38);
  sock.receive_json(json::object{{"messsage", "roll_no"}, {"numb", 17}});
  seconds(8);
  c.t.advance(2500);
  shoot("screen14-run");
  finish_run();
  shoot("screen14-result");
  // A round without a number: the refund notice.
  c.http.last("/api/init").respond_json(init_answer(5000, 251));
  sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{}}});
  // No roll_no arrives during this minute, which is what brings up the refund notice.
  seconds(60);
  ASSERT_TRUE(c.visible("refund"));
  shoot("screen14-refund");
}

}  // namespace
}  // namespace orv::test
