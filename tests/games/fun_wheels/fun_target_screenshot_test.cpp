// Draws screen 16 offscreen as a player sees it mid-round (stakes on three
// spots, the history) and during a spin, and checks that the pictures were
// made. With ORVANTA_SHOTS set to a directory the pictures are kept there.

#include <gtest/gtest.h>

#include "tests/support/stage_shot.h"
#include "tests/games/fun_wheels/fun_target_fixture.h"

namespace orv::test {
namespace {

class FunTargetScreenshot : public FunTargetFixture {
 protected:
  void shoot(const std::string& name) { shoot_stage(c.t.stage, name); }
  void a_round_with_stakes() {
    enter({{"fortune_history", boost::json::array{3, 7, 0, 9, 4, 4, 1, 6, 2, 8}}, {"win_position", 3},
           {"fortune_joker", 3}});
    choose_chip(50);
    place(3, 2);
    choose_chip(10);
    place(7);
    choose_chip(500);
    place(0);
  }
};

TEST_F(FunTargetScreenshot, Screen16) {
  a_round_with_stakes();
  seconds(13);
  c.t.advance(400);  // BET OK half-way through its pulse (24 frames at 30 a second)
  shoot("screen16");
}

TEST_F(FunTargetScreenshot, Screen16DuringASpin) {
  a_round_with_stakes();
  c.click("fortune_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  answer_win(7, 100, 8, {7, 3, 7, 0, 9, 4, 4, 1, 6, 2});
  seconds(5);  // the round end starts the spin
  c.t.advance(1500);
  ASSERT_TRUE(g().spinning());
  shoot("screen16_spin");
}

}  // namespace
}  // namespace orv::test
