// Draws screen 17 offscreen as a player sees it mid-round (stakes, a hover,
// the history) and during a spin, and checks that the pictures were made. With ORVANTA_SHOTS set
// to a directory the picture is kept there for a look.

#include <gtest/gtest.h>

#include "games/fun_roulette/european_roulette.h"
#include "tests/support/stage_shot.h"
#include "tests/games/fun_roulette/european_fixture.h"

namespace orv::test {
namespace {

class EuropeanScreenshot : public EuropeanFixture {
 protected:
  void shoot(const std::string& name) { shoot_stage(c.t.stage, name); }
};

TEST_F(EuropeanScreenshot, Screen17) {
  enter({{"roulette_history", json::array{0, 32, 15, 19, 4, 21, 2, 25, 17, 34}}, {"win_position", 32}});
  choose_chip(25);
  place("pt17");
  place("split_0_3");
  place("red", 2);
  choose_chip(5);
  place("corner_8_9_11_12");
  place("street_4");
  place("line_7");
  place("twelve_3");
  place("trio_1");
  place("first_19to36");
  c.t.hover("screen/column_2");
  seconds(12);
  c.t.advance(400);  // BET OK half-way through its pulse
  shoot("screen17");
}

TEST_F(EuropeanScreenshot, Screen17DuringASpin) {
  enter({{"roulette_history", json::array{0, 32, 15, 19, 4, 21, 2, 25, 17, 34}}, {"win_position", 32}});
  choose_chip(10);
  place("pt20");
  place("split_17_20");
  place("black");
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  auto& g = *c.m().game<games::european_roulette>();
  answer_win(20, orv::net::json_number(*games::NewRoul_win_calculation(g.stakes(), 20.0)), {20, 0, 32, 15, 19, 4, 21, 2, 25, 17});
  seconds(5);  // the round end starts the spin
  c.t.advance(1200);  // past the ball's hidden frames, mid-spin
  ASSERT_TRUE(c.visible("container/wheel/ball"));
  ASSERT_TRUE(clip("NewRoul_Center")->playing());
  shoot("screen17_spin");
}

}  // namespace
}  // namespace orv::test
