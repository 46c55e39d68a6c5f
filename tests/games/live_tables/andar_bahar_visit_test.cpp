// Scenario tests of andar bahar's visit as a whole: a take that finishes in a
// later round, joins that cannot go on, what the table may send that the
// client must not trust, and every way off screen 18.

#include <gtest/gtest.h>

#include "lobby/lobby_screen.h"
#include "tests/games/live_tables/andar_bahar_fixture.h"

namespace orv::test {
namespace {

namespace board = games::andar_bahar_board;

class AndarBaharTakeLater : public AndarBaharFixture {
 protected:
  // Enters with a win of 600 to collect and lets that round end, so that the
  // next round runs while the win still waits.
  void enter_with_win_past_round_end() {
    json::array bets(24, json::value(0));
    bets[22] = 100;
    enter({{"total_bet", 100}, {"andar_bahar_bets", bets}, {"andar_bahar_take", 600},
           {"winning_position", 13}, {"andar_bahar_timeleft", 8}});
    to_left(0);
    ASSERT_TRUE(g().andar_bahar_take_active);
  }
  void take() {
    c.click("andar_bahar_take_btn");
    table().receive(R"({"messsage":"take_ok","balance":1600,"game_history":[53,12,40,7,20]})");
    c.t.advance(500);
    ASSERT_FALSE(g().andar_bahar_take_active);
  }
};

TEST_F(AndarBaharTakeLater, ATakeAfterTheResultCameOpensBettingWithTimeLeft) {
  enter_with_win_past_round_end();
  seconds(2);
  // The ended round's result comes while the win still waits.
  table().receive_json(win_values(20, "bahar", 0, {20}));
  to_left(38);
  take();
  EXPECT_TRUE(g().betting_open());
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Game over. Make Bet.");
  place("andar_bahar_red");
  EXPECT_EQ(stake("andar_bahar_red"), 10);
}

TEST_F(AndarBaharTakeLater, ATakeWhileTheResultIsStillAwaitedKeepsBettingClosedUntilItsDeal) {
  enter_with_win_past_round_end();
  to_left(40);
  take();
  // The ended round's result is not in: a stake now could be judged by it.
  EXPECT_FALSE(g().betting_open());
  place("andar_bahar_red");
  EXPECT_EQ(stake("andar_bahar_red"), 0);
  // It comes and is dealt at once; the lost round opens betting.
  send_result(20, "bahar", {20});
  deal(1);
  EXPECT_EQ(c.sounds.plays("ab_lose_snd"), 1);
  EXPECT_TRUE(g().betting_open());
  place("andar_bahar_red");
  EXPECT_EQ(stake("andar_bahar_red"), 10);
}

using AndarBaharVisits = AndarBaharFixture;

TEST_F(AndarBaharVisits, TheClockCorrectionOfAVisitHoldsIntoTheNext) {
  enter({{"andar_bahar_timeleft", 40}});
  to_left(22);
  table().receive(R"({"messsage":"reset_time"})");
  ASSERT_EQ(g().ab_tim_fixer, -2);
  c.click("ab_close_btn");
  ASSERT_EQ(c.screen(), 2);
  enter({{"andar_bahar_timeleft", 6}});
  to_left(0);
  seconds(1);
  EXPECT_EQ(c.text("andar_bahar_timer_text"), "0:42");
}

}  // namespace
}  // namespace orv::test
