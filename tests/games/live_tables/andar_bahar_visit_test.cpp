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

using AndarBaharJoinEnds = AndarBaharFixture;

constexpr const char* kJoinFailed = "Could Not Connect To Server";

// The join is over: its socket closed, a word in the lobby, and the icon
// taking presses again.
void expect_failed_join(ClientFixture& c, RecordedSocket& s) {
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(s.state(), RecordedSocket::State::closed_by_client);
  EXPECT_EQ(c.text("error_txt"), kJoinFailed);
  const auto before = c.sockets.count();
  c.press("andarbahar_icon");
  EXPECT_EQ(c.sockets.count(), before + 1) << "the icon took no press after the failed join";
}

TEST_F(AndarBaharJoinEnds, AStateThatCannotBeUsedEndsTheJoin) {
  json::array negative(24, json::value(0));
  negative[3] = -10;
  json::array fraction(24, json::value(0));
  fraction[3] = 10.5;
  json::array huge(24, json::value(0));
  huge[3] = 1e12;
  const json::object bad[] = {
      initial_start({{"andar_bahar_timeleft", 1e10}}),
      initial_start({{"andar_bahar_timeleft", 46}}),
      initial_start({{"andar_bahar_timeleft", -1}}),
      initial_start({{"andar_bahar_timeleft", "soon"}}),
      initial_start({{"andar_bahar_history", json::array{1, 2, 3, 4}}}),
      initial_start({{"andar_bahar_history", json::array{1, 2, 3, 4, 54}}}),
      initial_start({{"andar_bahar_history", "1,2,3,4,5"}}),
      initial_start({{"total_bet", 20}, {"andar_bahar_bets", json::array(23, json::value(0))}}),
      initial_start({{"total_bet", 20}, {"andar_bahar_take", 5}, {"winning_position", 0}}),
      initial_start({{"total_bet", 20}, {"andar_bahar_bets", negative}}),
      initial_start({{"total_bet", 20}, {"andar_bahar_bets", fraction}}),
      initial_start({{"total_bet", 20}, {"andar_bahar_bets", huge}}),
  };
  for (const auto& m : bad) {
    SCOPED_TRACE(json::serialize(m));
    join();
    auto& s = table();
    s.receive_json(m);
    expect_failed_join(c, s);
    table().connect_ok();
    table().close_by_server();
  }
  // A fraction of a second is dropped; the join goes on.
  join();
  table().receive_json(initial_start({{"andar_bahar_timeleft", 30.5}}));
  ASSERT_EQ(c.screen(), 18);
  EXPECT_EQ(g().andar_bahar_remaining_timer, 30);
}

TEST_F(AndarBaharJoinEnds, AJoinWithNoStateWithinTenSecondsEnds) {
  for (bool connects : {false, true}) {
    SCOPED_TRACE(connects ? "connected, never answered" : "never connected");
    c.press("andarbahar_icon");
    auto& s = table();
    if (connects) s.connect_ok();
    c.t.advance(9900);
    EXPECT_NE(s.state(), RecordedSocket::State::closed_by_client);
    EXPECT_EQ(c.text("error_txt"), "");
    c.t.advance(100);
    expect_failed_join(c, s);
    table().close_by_server();
    c.m().lobby().show_status("");
  }
}

TEST_F(AndarBaharJoinEnds, TheWaitEndsWithTheJoin) {
  // Entered in time: the wait never fires on screen 18.
  enter();
  seconds(12);
  EXPECT_EQ(c.screen(), 18);
  EXPECT_TRUE(table().connected());
  c.click("ab_close_btn");
  // Refused in time: nothing is written later.
  join();
  table().receive(R"({"messsage":"initial_start_fail"})");
  seconds(12);
  EXPECT_EQ(c.text("error_txt"), "");
  // A wait that ends while another game is shown only closes its socket.
  join();
  auto& s = table();
  c.press("fun_rlt_europen_icon");
  c.http.last("/api/start").respond_json(json::object{{"status", true}, {"credit", 1000}, {"roulette_time", 0}});
  ASSERT_EQ(c.screen(), 17);
  seconds(10);
  EXPECT_EQ(c.screen(), 17);
  EXPECT_EQ(s.state(), RecordedSocket::State::closed_by_client);
}


using AndarBaharTrust = AndarBaharFixture;

TEST_F(AndarBaharTrust, ATakeOkWithAnUnreadableHistoryStillFinishesTheTake) {
  enter({{"andar_bahar_timeleft", 20}, {"game_balance", 1000}});
  place("andar_bahar_bahar");
  to_left(5);
  table().receive(R"({"messsage":"bet_ok"})");
  send_result(3, "bahar", {1, 3});
  to_left(0);
  deal(2);
  ASSERT_TRUE(g().andar_bahar_take_active);
  const auto history = g().andar_bahar_history;
  const int latest = frame("ab_history4");
  c.click("andar_bahar_take_btn");
  table().receive(R"({"messsage":"take_ok","balance":1009.5,"game_history":[12,40,7]})");
  c.t.advance(500);
  EXPECT_FALSE(g().andar_bahar_take_active);
  EXPECT_EQ(balance(), 1009.5);
  EXPECT_EQ(c.text("andar_bahar_score_txt"), "1009.50");
  EXPECT_EQ(g().andar_bahar_history, history);
  EXPECT_EQ(frame("ab_history4"), latest);
  EXPECT_TRUE(g().betting_open());
  EXPECT_FALSE(playing("andar_bahar_take_btn"));
}

TEST_F(AndarBaharTrust, ABetOkIsTakenOnlyForStakesInFlight) {
  enter({{"andar_bahar_timeleft", 20}});
  // None sent: the word of acceptance is not the table's answer to anything.
  table().receive(R"({"messsage":"bet_ok"})");
  EXPECT_FALSE(g().andar_bahar_bet_accepted);
  EXPECT_FALSE(c.visible("andar_bahar_dealer"));
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Game over. Make Bet.");
  // Placed, not yet sent: still no answer, and the stakes still go at the mark.
  place("andar_bahar_red");
  table().receive(R"({"messsage":"bet_ok"})");
  EXPECT_FALSE(g().andar_bahar_bet_accepted);
  EXPECT_NE(c.text("andar_bahar_msg_txt"), "Your Bet Has Been Accepted.");
  to_left(5);
  ASSERT_EQ(sent("bet_values").size(), 1u);
  table().receive(R"({"messsage":"bet_ok"})");
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Your Bet Has Been Accepted.");
  EXPECT_EQ(frame("andar_bahar_dealer"), 2);
}

TEST_F(AndarBaharTrust, RestoredStakesAreDrawnWithABoundedStack) {
  json::array bets(24, json::value(0));
  bets[17] = 100000000;
  bets[0] = 30;
  enter({{"total_bet", 100000030}, {"andar_bahar_bets", bets}, {"andar_bahar_timeleft", 20}});
  EXPECT_EQ(stake("andar_bahar_red"), 100000000);
  auto& red = g().andar_bahar_positions[board::kRed];
  EXPECT_GE(red.coin_array.size(), 1u);
  EXPECT_LE(red.coin_array.size(), board::kMaxStackChips);
  EXPECT_EQ(c.text("andar_bahar_red/bet_text"), "100000000");
  // A small stake is drawn whole.
  EXPECT_EQ(g().andar_bahar_positions[board::screen_of_wire(0)].coin_array.size(), 1u);
}

using AndarBaharLeaving = AndarBaharFixture;

TEST_F(AndarBaharLeaving, ALateRefusalThatSendsThePlayerBackStopsTheTable) {
  // A launch asked before the join; its refusal comes while screen 18 is shown.
  c.press("fun_rlt_europen_icon");
  auto& start = c.http.last("/api/start");
  enter({{"andar_bahar_timeleft", 20}});
  place("andar_bahar_red");
  start.respond_json(json::object{{"status", false}, {"message", "User blocked"}});
  ASSERT_EQ(c.screen(), 1);
  EXPECT_EQ(table().state(), RecordedSocket::State::closed_by_client);
  EXPECT_FALSE(g().andar_bahar_timer->running());
  EXPECT_FALSE(g().slot_timer->running());
  seconds(30);
  EXPECT_TRUE(sent("bet_values").empty());
}

TEST_F(AndarBaharLeaving, ALostTableShowsItsNoticeThenTheLobby) {
  struct Case {
    const char* name;
    void (*fail)(RecordedSocket&);
  };
  const Case cases[] = {
      {"I/O error", [](RecordedSocket& s) { s.fail_io(); }},
      {"security error", [](RecordedSocket& s) { s.fail_security(); }},
      {"close by the table", [](RecordedSocket& s) { s.close_by_server(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    enter({{"andar_bahar_timeleft", 20}});
    place("andar_bahar_dice");
    land();
    const orv::net::money before = balance();
    k.fail(table());
    EXPECT_EQ(c.screen(), 18);
    EXPECT_TRUE(c.visible("ab_network_error"));
    EXPECT_FALSE(g().andar_bahar_timer->running());
    EXPECT_FALSE(c.sounds.playing("ab_baground_snd"));
    EXPECT_EQ(balance(), before);
    // The board is closed under the notice.
    EXPECT_FALSE(g().betting_open());
    c.press("ab_network_error");
    EXPECT_EQ(c.screen(), 2);
  }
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
