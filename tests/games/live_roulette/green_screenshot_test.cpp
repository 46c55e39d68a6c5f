// Draws screen 9 offscreen as a player sees it in betting (stacks, a hover,
// the history and the clock), during the ball run and at the result, and
// checks that the pictures were made. With ORVANTA_SHOTS set to a directory
// the pictures are kept there for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/stage_shot.h"
#include "tests/games/live_roulette/green_fixture.h"

namespace orv::test {
namespace {

class GreenScreenshot : public GreenFixture {
 protected:
  void shoot(const std::string& name) { shoot_stage(c.t.stage, name); }
  void bet_a_board() {
    enter_betting(20000);
    receive({{"messsage", "history"}, {"history", json::array{0, 32, 15, 19, 4, 21, 2, 25, 17, 34}}});
    place("pt17", 100, 3);
    place("pt17", 5);
    place("split_17_20", 50);
    place("corner_13_14_16_17", 10, 2);
    place("red", 1000, 4);
    place("column_2", 500);
    place("street_4", 10);
    place("line_7", 50, 2);
    place("trio_1", 10);
    place("twelve_3", 3000, 2);
    place("pt0", 2, 3);
  }
};

TEST_F(GreenScreenshot, Screen9Betting) {
  bet_a_board();
  c.t.move_to({5, 760});
  c.t.hover("screen/red");
  seconds(22);
  shoot("screen9_betting");
}

TEST_F(GreenScreenshot, Screen9BallRunAndResult) {
  bet_a_board();
  seconds(50);
  roll_no(17);
  seconds(10);
  c.t.advance(2000);
  ASSERT_TRUE(g().running);
  shoot("screen9_ballrun");
  c.t.advance(2200);
  ASSERT_FALSE(g().running);
  shoot("screen9_result");
  c.t.advance(2000);
  shoot("screen9_after");
}

TEST_F(GreenScreenshot, Screen9Connecting) {
  launch();
  ASSERT_TRUE(c.visible("table_connect"));
  shoot("screen9_connecting");
}

TEST_F(GreenScreenshot, Screen9Refund) {
  bet_a_board();
  seconds(60);  // no number: the refund notice
  ASSERT_TRUE(c.visible("refund"));
  shoot("screen9_refund");
}

}  // namespace
}  // namespace orv::test
