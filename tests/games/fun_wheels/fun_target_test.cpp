// Scenario tests of fun target: the client in-process, the test playing the
// server.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/stage.h"
#include "tests/games/fun_wheels/fun_target_fixture.h"

namespace orv::test {
namespace {

namespace json = boost::json;
using FunTarget = FunTargetFixture;
using games::fun_target;

// ---- A whole round ---------------------------------------------------------------

TEST_F(FunTarget, ARoundFromLaunchToTake) {
  // The round below runs on one unbroken clock, so the waits add up: 55 seconds to the result
  // request, 5 to the round end, then the spin. A wait added between the start answer and
  // to_seconds_left(5) would shift every later step, as that helper assumes a full 60 seconds.
  launch();
  auto& start = c.http.last("/api/start");
  EXPECT_EQ(start.field("uid"), "42");
  EXPECT_EQ(start.field("game_id"), "18");
  EXPECT_EQ(start.field("phpsessionid"), "null");
  EXPECT_EQ(c.sounds.plays("loading_sound"), 0);
  EXPECT_EQ(c.screen(), 2) << "the lobby stays until the answer";
  start.respond_json(start_answer());
  ASSERT_EQ(c.screen(), 16);
  EXPECT_EQ(c.text("fortuneBalance_txt"), "1000.00");
  EXPECT_EQ(c.text("fortune_info_txt"), "Please Bet to Start Game . Minimum Bet = 1");
  EXPECT_EQ(c.text("fortune_time_txt"), "0 : 60");
  EXPECT_EQ(wheel(), -105) << "resting on the last result, 4";
  EXPECT_EQ(frame("inner_circle"), 8);
  EXPECT_EQ(c.text("hst_0"), "5");
  EXPECT_EQ(c.text("hst_2"), "9");
  EXPECT_EQ(frame("fortune_coin_1"), 2);

  choose_chip(10);
  EXPECT_EQ(c.sounds.plays("Button_sound"), 1);
  // Two chips of 10 make 20 on the spot. They leave the shown balance at once, 1000 - 20 = 980,
  // before anything is sent to the server.
  place(4, 2);
  EXPECT_EQ(c.text("bet_txt4"), "20");
  EXPECT_EQ(frame("fortune_bet4"), 6);
  EXPECT_EQ(c.text("fortune_total_bet_txt"), "20");
  EXPECT_EQ(c.text("fortuneBalance_txt"), "980.00");
  EXPECT_EQ(c.text("fortune_info_txt"), "you can either Make a Bet or press BETOK button");
  EXPECT_TRUE(playing("fortune_bet_ok_btn"));
  EXPECT_EQ(c.sounds.plays("bet_sound"), 2);

  c.click("fortune_bet_ok_btn");
  EXPECT_EQ(c.sounds.plays("bet_sound"), 2) << "BET OK plays no sound";
  auto& bet = c.http.last("/api/bet");
  EXPECT_EQ(bet.field("uid"), "42");
  EXPECT_EQ(bet.field("game_id"), "18");
  EXPECT_EQ(bet.field("dev"), "2");
  // The list holds one stake per number, by index, so 20 on number 4 is the fifth entry.
  // current_balance is already the balance less the stakes.
  EXPECT_EQ(bet.field("bet_values"), "[0,0,0,0,20,0,0,0,0,0]");
  EXPECT_EQ(bet.field("current_balance"), "980");
  EXPECT_EQ(bet.field("total_bet"), "20");
  EXPECT_EQ(bet.field("game_play"), "7");
  EXPECT_FALSE(bet.has_field("roulette_win_values"));
  EXPECT_EQ(frame("fortune_bet_ok_btn"), 1);
  bet.respond(R"({"status":true})");
  EXPECT_EQ(c.text("fortune_info_txt"), "Your Bet has been Accepted");
  choose_chip(5);
  EXPECT_EQ(g().fortune_coinValue, 10) << "the chips take no clicks once the bet is accepted";

  // The client asks for the result by itself at five seconds left, so the request must exist
  // before answer_win can fill it.
  to_seconds_left(5);
  auto& win = c.http.last("/api/win");
  EXPECT_EQ(win.field("uid"), "42");
  EXPECT_EQ(win.field("game_id"), "18");
  EXPECT_EQ(win.field("dev"), "2");
  answer_win(4, 200, 8, {4, 5, 0});
  seconds(5);  // the round end starts the spin
  EXPECT_EQ(c.sounds.plays("tripple_wheel"), 1);
  EXPECT_EQ(c.text("fortune_info_txt"), "For Amusement Only. No Cash Value");
  c.t.advance(500);
  EXPECT_TRUE(playing("inner_circle")) << "the joker ring runs through its frames";
  // 121 frames at 30 a second take about 4.03 seconds. With the 500 ms above, the 4.2 seconds here
  // end well after the landing but before the closing message is due.
  finish_spin();
  EXPECT_EQ(wheel(), -105);
  EXPECT_FALSE(playing("inner_circle"));
  EXPECT_EQ(frame("inner_circle"), 8);
  EXPECT_TRUE(playing("diamond"));
  EXPECT_EQ(c.sounds.plays("for_wheel_end"), 1);
  EXPECT_EQ(c.sounds.plays("win_sound"), 1);
  EXPECT_EQ(c.text("fortune_total_won_txt"), "200");
  EXPECT_TRUE(playing("fortune_take_btn"));
  EXPECT_TRUE(playing("fortune_bet4")) << "the winning spot's highlight";
  EXPECT_EQ(c.text("fortune_info_txt"), "Congratulation!!! you Win.");
  EXPECT_EQ(c.text("hst_0"), "4");
  EXPECT_EQ(c.text("bet_txt4"), "20") << "a win keeps the stakes until the take";
  // The win answer carries no game_play, so the client itself counts on from the 7 sent with the
  // bet.
  EXPECT_EQ(g().game_play, 8);
  // The invitation to bet comes back 2.5 seconds after the landing; three more seconds are sure to
  // pass it.
  seconds(3);
  EXPECT_EQ(c.text("fortune_info_txt"), "Please Bet to Start Game . Minimum Bet = 1");

  c.click("fortune_take_btn");
  auto& take = c.http.last("/api/take");
  EXPECT_EQ(take.field("uid"), "42");
  EXPECT_EQ(take.field("game_id"), "18");
  EXPECT_EQ(take.field("dev"), "2");
  EXPECT_FALSE(take.has_field("phpsessid"));
  EXPECT_EQ(c.text("fortune_info_txt"), "you can either Make a Bet or press BETOK button");
  EXPECT_EQ(c.sounds.plays("take_sound"), 1);
  EXPECT_EQ(c.text("bet_txt4"), "20") << "the take answer clears the spots, not the click";
  // The won amount runs over into the balance text, 980 + 200 = 1180, and is through within 550
  // ms, while the take request is still unanswered.
  c.t.advance(550);
  EXPECT_EQ(c.text("fortuneBalance_txt"), "1180.00");
  EXPECT_EQ(c.text("fortune_total_won_txt"), "0");
  // The number 6 and joker 3 differ on purpose from the round's 4 and 8. That way the checks can
  // tell whether the wheel and the ring follow the take answer or still show the spin.
  take.respond(R"({"status":true,"balance":1180,"game_play":9,"winNumber":6,"fortune_joker":3,"history":[4,5]})");
  EXPECT_EQ(balance(), 1180);
  EXPECT_EQ(c.text("bet_txt4"), "");
  EXPECT_EQ(frame("fortune_bet4"), 1);
  EXPECT_EQ(c.text("fortune_total_bet_txt"), "0");
  EXPECT_TRUE(c.visible("fortune_previous_btn"));
  EXPECT_EQ(wheel(), -177) << "resting on the take's number";
  EXPECT_EQ(frame("inner_circle"), 3);
  EXPECT_EQ(g().fortune_joker, 8) << "the take shows its joker without keeping it";
  // A new bet carries the game_play of the take answer, 9, and not the 8 the client had counted
  // to.
  place(1);
  c.click("fortune_bet_ok_btn");
  EXPECT_EQ(c.http.last("/api/bet").field("game_play"), "9");
}

// ---- Win check ----------------------------------------------------------------------------

TEST_F(FunTarget, TheWinCheckCountsTheJoker) {
  // 15 on number 4.
  struct Case {
    const char* what;
    // An amount of nullptr means that winAmount is left out of the answer altogether, not sent as
    // a JSON null.
    json::value number, amount, joker;
    bool closes;
  };
  // A hit pays ten times the stake, and joker 3 doubles it: 15 on number 4 must give 150, or 300
  // with joker 3. A number without a stake must give 0. An answer that disagrees with the client's
  // own figure closes the game to the lobby, and numbers sent as text count like numbers.
  const Case cases[] = {
      {"joker 3 doubles", 4, 300, 3, false},
      {"another joker", 4, 150, 8, false},
      {"joker 3, the single figure", 4, 150, 3, true},
      {"another joker, the double figure", 4, 300, 8, true},
      {"texts", "4", "300", "3", false},
      {"another number", 7, 0, 3, false},
      {"another number that pays", 7, 10, 8, true},
      {"no amount", 4, nullptr, 8, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    enter();
    // The 15 is built from two chip values, so the check works on the spot's sum and not on the
    // last chip chosen.
    choose_chip(10);
    place(4);
    choose_chip(5);
    place(4);
    c.click("fortune_bet_ok_btn");
    c.http.last("/api/bet").respond(R"({"status":true})");
    to_seconds_left(5);
    json::object a{{"status", true}, {"winNumber", k.number}, {"fortune_joker", k.joker}, {"history", json::array{}}};
    if (!k.amount.is_null()) a["winAmount"] = k.amount;
    c.http.last("/api/win").respond_json(a);
    EXPECT_EQ(c.screen(), k.closes ? 2 : 16);
    if (!k.closes) {
      EXPECT_EQ(g().won_amount_store, net::to_number(k.amount));
      // A case that stays open has to leave by the exit button, so that the next enter() launches
      // from the lobby with a new start answer.
      c.click("fortune_exit_btn");
    }
  }
}

TEST_F(FunTarget, ResultsThatCannotBeRead) {
  struct Case {
    const char* what;
    std::string answer;
  };
  // Nothing is staked and the amount is 0, which agrees with the win check, so a closing here
  // comes from the field under test. A number has to be whole and from 0 to 9, and a history that
  // is present has to be a list.
  const Case cases[] = {
      {"number 10", R"({"status":true,"winNumber":10,"winAmount":0,"fortune_joker":8})"},
      {"number -1", R"({"status":true,"winNumber":-1,"winAmount":0,"fortune_joker":8})"},
      {"a fraction", R"({"status":true,"winNumber":2.5,"winAmount":0,"fortune_joker":8})"},
      {"no number", R"({"status":true,"winAmount":0,"fortune_joker":8})"},
      {"history not a list", R"({"status":true,"winNumber":2,"winAmount":0,"fortune_joker":8,"history":3})"},
      {"Fail", R"({"status":false,"msg":"Fail"})"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    enter();
    to_seconds_left(5);
    c.http.last("/api/win").respond(k.answer);
    EXPECT_EQ(c.screen(), 2);
  }
  // Any other answer changes nothing, and the round's result is not asked again.
  enter();
  to_seconds_left(5);
  // The count is taken once the request at five seconds left is out. The three seconds that follow
  // stop short of the round end, so a repeated request would show up as a higher count.
  const auto wins = c.http.count("/api/win");
  c.http.last("/api/win").respond(R"({"status":false,"msg":"Later"})");
  seconds(3);
  EXPECT_EQ(c.screen(), 16);
  EXPECT_EQ(c.http.count("/api/win"), wins);
}

// A joker the ring has no frame for must not cost the player the round. It counts as not being 3,
// so 150 is right for a stake of 15 and 300 still closes the game.
TEST_F(FunTarget, AJokerTheRingCannotShowStillGivesTheResult) {
  // 15 on number 4; the ring shows joker 2 from the start answer.
  struct Case {
    const char* what;
    std::optional<json::value> joker;
    double amount;
    bool closes;
  };
  const Case cases[] = {
      {"joker 0", json::value(0), 150, false},
      {"joker 11", json::value(11), 150, false},
      {"no joker", std::nullopt, 150, false},
      {"joker 2.5", json::value(2.5), 150, false},
      {"joker 0, the double figure", json::value(0), 300, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Joker 2 differs from the start-up value 8, so the frame check after the landing can tell a
    // ring that kept its place from one that was reset.
    enter({{"fortune_joker", 2}});
    // Three chips of 5 make the 15 that the amounts in the table are worked out from.
    accepted_bet(4, 5, 3);
    to_seconds_left(5);
    json::object a{{"status", true}, {"winNumber", 4}, {"winAmount", k.amount}, {"history", json::array{4}}};
    if (k.joker) a["fortune_joker"] = *k.joker;
    c.http.last("/api/win").respond_json(a);
    EXPECT_EQ(c.screen(), k.closes ? 2 : 16);
    if (k.closes) continue;
    EXPECT_TRUE(g().win_recieved);
    seconds(5);
    finish_spin();
    EXPECT_EQ(wheel(), fun_target::fortune_lastpositionArray[4]) << "the wheel lands on the number";
    EXPECT_FALSE(playing("inner_circle")) << "the ring stops";
    EXPECT_EQ(frame("inner_circle"), 2) << "on the last joker it could show";
    EXPECT_EQ(c.text("fortune_total_won_txt"), "150");
    EXPECT_EQ(c.text("hst_0"), "4");
    c.click("fortune_exit_btn");
  }
}

TEST_F(FunTarget, AMismatchAfterTheRoundEndStopsTheSpinItStarted) {
  enter();
  to_seconds_left(5);
  // A status that is neither true nor false gives no result and leaves the game open, which lets
  // the clock run out with the result still owing.
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  seconds(5);  // the round ends without a result
  ASSERT_TRUE(g().rotation_wait);
  answer_win(2, 50, 8, {2});  // nothing staked: 50 does not match
  EXPECT_EQ(c.screen(), 2);
  EXPECT_FALSE(g().spinning());
  // The number and the history are written before the amount is compared, so a refused result
  // leaves them behind. Code that reads them after a closing must not take them for a confirmed
  // round.
  EXPECT_EQ(g().held_result, 2) << "what was stored before the check stays";
  EXPECT_EQ(g().fortune_history, std::vector<double>{2});
}

// ---- Round clock ------------------------------------------------------------------------

TEST_F(FunTarget, TenSecondsLeftSendsTheBetOrSaysBetTimeOver) {
  // Ten seconds left is the end of betting. What happens there depends on how far the bet has
  // come: stakes not yet sent go out by themselves, while a bet in flight or accepted must not be
  // sent a second time.
  struct Case {
    const char* what;
    int stake;         // placed before 10 seconds left
    bool bet_ok;       // sent with BET OK at 11 seconds left
    bool answered;     // that bet answered before 10 seconds left
    bool automatic;    // the bet goes by itself at 10
    const char* text;  // the message line right after 10 seconds left
  };
  const Case cases[] = {
      {"nothing staked", 0, false, false, false, "Bet Time Over"},
      {"stakes, no BET OK", 3, false, false, true, "you can either Make a Bet or press BETOK button"},
      {"a bet in flight", 3, true, false, false, "Bet Time Over"},
      {"a bet accepted", 3, true, true, false, "Your Bet has been Accepted"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    enter();
    place(2, k.stake);
    to_seconds_left(11);
    if (k.bet_ok) c.click("fortune_bet_ok_btn");
    if (k.answered) c.http.last("/api/bet").respond(R"({"status":true})");
    // Counted after the BET OK click, so that the difference one second later is the automatic bet
    // alone.
    const auto bets = c.http.count("/api/bet");
    seconds(1);
    EXPECT_EQ(c.http.count("/api/bet"), bets + (k.automatic ? 1 : 0));
    EXPECT_EQ(c.text("fortune_info_txt"), k.text);
    EXPECT_EQ(frame("diamond"), 1);
    EXPECT_EQ(frame("fortune_bet5"), 1);
    // A staked spot keeps frame 6 while the others fall back to frame 1, so the player still sees
    // where the stakes lie.
    EXPECT_EQ(frame("fortune_bet2"), k.stake > 0 ? 6 : 1) << "only the empty spots go out";
    EXPECT_FALSE(c.visible("fortune_previous_btn"));
    if (k.automatic) {
      EXPECT_EQ(c.http.last("/api/bet").field("bet_values"), "[0,0,3,0,0,0,0,0,0,0]");
      c.http.last("/api/bet").respond(R"({"status":true})");
      EXPECT_EQ(c.text("fortune_info_txt"), "Your Bet has been Accepted");
    }
    place(2);
    EXPECT_EQ(g().stakes()[2], k.stake) << "betting is closed";
    c.click("fortune_exit_btn");
  }
  // With a win waiting, neither the bet nor the text.
  enter({{"fortune_won_amount", 40}});
  // The line is emptied first, so that any message written at ten seconds left would be seen.
  c.t.get_as<TextField>("screen/fortune_info_txt")->set_text("");
  to_seconds_left(10);
  EXPECT_EQ(c.text("fortune_info_txt"), "");
}

// An expired session leads to screen 1 and not to the lobby, as other bet failures do. The round
// clock must stop with it, or it would run on behind the log-in.
TEST_F(FunTarget, ExpiredShowsScreenOneWithTheLoginSocketOpen) {
  enter();
  place(3, 2);
  c.click("fortune_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":false,"msg":"Expired"})");
  EXPECT_EQ(c.screen(), 1);
  EXPECT_TRUE(login_socket->connected());
  EXPECT_EQ(login_socket->client_closes, 0);
  EXPECT_FALSE(g().round_timer && g().round_timer->running());
}

TEST_F(FunTarget, OtherBetFailuresCloseAndGiveTheStakeBack) {
  // A refusal with another message, a status that is the text "1" and not a true, and an answer
  // that is no JSON are all treated alike: the stake of 2 returns to the balance, 998 to 1000.
  for (const char* answer : {R"({"status":false,"msg":"Later"})", R"({"status":"1"})", "<html>"}) {
    SCOPED_TRACE(answer);
    enter();
    place(3, 2);
    c.click("fortune_bet_ok_btn");
    c.http.last("/api/bet").respond(answer);
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(balance(), 1000);
  }
  enter();
  place(3, 2);
  c.click("fortune_bet_ok_btn");
  // One failed send is enough to close the game here. A bet is not sent again by itself, unlike a
  // take, which gets three sends.
  c.http.last("/api/bet").fail_io();
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 1000);
}

// At 30 seconds left the client asks for the server's time and puts the difference on the length
// of the next round; the running one keeps its end. With 22 said, the client is 8 behind and the
// next round is 60 + 8 = 68; with 38 it is 60 - 8 = 52. A difference of 9 either way closes the
// game.
TEST_F(FunTarget, TheTimeCorrectionAndItsBounds) {
  struct Case {
    double said;     // at 30 seconds left
    int next_round;  // 0: the game closes
  };
  for (const Case& k : {Case{22, 68}, Case{38, 52}, Case{21, 0}, Case{39, 0}, Case{-1e300, 0}}) {
    SCOPED_TRACE(k.said);
    enter();
    to_seconds_left(30);
    auto& time = c.http.last("/api/time");
    EXPECT_EQ(time.field("game_id"), "18");
    time.respond_json(json::object{{"seconds", k.said}});
    if (k.next_round == 0) {
      EXPECT_EQ(c.screen(), 2);
      EXPECT_EQ(c.m().time_fix, 0) << "the shared correction is not kept";
      continue;
    }
    EXPECT_EQ(c.screen(), 16);
    seconds(25);
    // The round needs a result that passes the win check, or it could not end normally and start
    // the corrected one. Nothing is staked, so the amount is 0.
    answer_win(2, 0);
    seconds(5);  // the round end
    EXPECT_EQ(g().round_time_left, k.next_round);
    // The correction is used up by the round it lengthened or shortened; left in place it would
    // change the following rounds too.
    EXPECT_EQ(c.m().time_fix, 0);
    c.click("fortune_exit_btn");
  }
}

TEST_F(FunTarget, ARunOf63SecondsShowsNoClockForItsFirstThreeTicks) {
  enter();
  to_seconds_left(30);
  // 27 said at 30 left gives 60 + 3 = 63 seconds for the next round.
  c.http.last("/api/time").respond_json(json::object{{"seconds", 27}});
  seconds(25);
  answer_win(2, 0);
  seconds(5);  // the round end: a run of 63 seconds
  ASSERT_EQ(g().round_time_left, 63);
  const std::string shown = c.text("fortune_time_txt");
  const int ticks = c.sounds.plays("tic_sound");
  // These ticks bring the clock to 62, 61 and 60, and none of them writes the text or plays the
  // sound. The fourth reaches 59, the first value shown.
  seconds(3);
  EXPECT_EQ(c.text("fortune_time_txt"), shown);
  EXPECT_EQ(c.sounds.plays("tic_sound"), ticks);
  seconds(1);
  EXPECT_EQ(c.text("fortune_time_txt"), "0 : 59");
  EXPECT_EQ(c.sounds.plays("tic_sound"), ticks + 1);
}

TEST_F(FunTarget, RoundsGoOnOffTheScreenAndTheNextVisitStartsAfresh) {
  // fortune_time counts the seconds already gone, so 50 leaves 10 on the clock.
  enter({{"fortune_time", 50}});
  c.m().show_screen(4);  // left without the closing operation
  const auto wins = c.http.count("/api/win"), times = c.http.count("/api/time");
  seconds(10);  // the round end, off the screen
  EXPECT_TRUE(g().rotation_wait);
  ASSERT_TRUE(g().round_timer);
  EXPECT_TRUE(g().round_timer->running());
  EXPECT_EQ(g().round_time_left, 60);
  // 60 of these seconds use up the next round and 5 go into the one after, which leaves 55.
  // round_time_left holds the length of a run, round_time_remaining what is left of it.
  seconds(65);
  EXPECT_TRUE(g().round_timer->running()) << "rounds go on unseen";
  EXPECT_EQ(g().round_time_remaining, 55);
  // Off the screen the clock passes the points at 30 and 5 seconds left without asking the server
  // for anything.
  EXPECT_EQ(c.http.count("/api/win"), wins);
  EXPECT_EQ(c.http.count("/api/time"), times);

  // The next visit's start answer replaces the clock; the entry clears the wait.
  enter({{"fortune_time", 20}});
  EXPECT_FALSE(g().rotation_wait);
  EXPECT_EQ(c.text("fortune_time_txt"), "0 : 40");
  EXPECT_EQ(c.text("fortune_info_txt"), "Please Bet to Start Game . Minimum Bet = 1");
  const int ticks = c.sounds.plays("tic_sound");
  seconds(1);
  EXPECT_EQ(c.text("fortune_time_txt"), "0 : 39");
  // One more tick sound in one second shows that a single clock runs; the one left over from the
  // last visit would add its own.
  EXPECT_EQ(c.sounds.plays("tic_sound"), ticks + 1);
}

TEST_F(FunTarget, WhatTheEntryOffers) {
  struct Case {
    const char* what;
    json::object start;
    bool betting, take, asks_result;
  };
  // A waiting win comes before the clock: even with 3 seconds left the entry offers the take and
  // does not ask for the result. Without a win, the same 3 seconds make it ask at once. Restored
  // stakes count as an accepted bet, so betting is closed although the round is fresh.
  const Case cases[] = {
      {"a fresh round", {}, true, false, false},
      {"ten seconds left", {{"fortune_time", 50}}, false, false, false},
      {"a win waits", {{"fortune_won_amount", 40}}, false, true, false},
      {"a win waits, 3 seconds left", {{"fortune_won_amount", 40}, {"fortune_time", 57}}, false, true, false},
      {"3 seconds left", {{"fortune_time", 57}}, false, false, true},
      {"restored stakes", {{"fortune_total_bet", 7}, {"bet6_value", "7"}}, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Counted before the entry, as the entry itself may send the request.
    const auto wins = c.http.count("/api/win");
    enter(k.start);
    EXPECT_EQ(playing("fortune_take_btn"), k.take);
    EXPECT_EQ(c.http.count("/api/win"), wins + (k.asks_result ? 1 : 0));
    const orv::net::money before = balance();
    // One chip of 1 tries the table: the balance falls by 1 where betting is open and stays where
    // it is closed.
    place(1);
    EXPECT_EQ(balance(), k.betting ? before - 1 : before);
    c.click("fortune_exit_btn");
  }
  enter({{"fortune_total_bet", 7}, {"bet6_value", "7"}});
  EXPECT_EQ(c.text("bet_txt6"), "7");
  EXPECT_EQ(frame("fortune_bet6"), 5) << "restored stakes stand lit";
  EXPECT_TRUE(g().bet_accepted);
  EXPECT_EQ(g().previous_total, 7);
  EXPECT_EQ(g().previous_bet_value[6], 7);
}

TEST_F(FunTarget, RestoredStakesThatAreNoStake) {
  // The total cannot be read, so the round's total is the sum of the stakes
  // restored; the limit of 5000 is not applied to them.
  enter({{"fortune_total_bet", "x"},
         {"bet0_value", -5},
         {"bet1_value", "-2"},
         {"bet2_value", "abc"},
         {"bet3_value", 7},
         {"bet4_value", "8"},
         {"bet5_value", 6000},
         {"bet6_value", nullptr},
         {"bet7_value", json::array{3}}});
  // Negative figures, unreadable text, null and a list all become 0, while the text "8" is read as
  // 8. The sum is 7 + 8 + 6000 = 6015.
  const std::array<orv::net::money, fun_target::kNumbers> expected = {0, 0, 0, 7, 8, 6000, 0, 0, 0, 0};
  EXPECT_EQ(g().previous_bet_value, expected) << "the rebet memory";
  for (std::size_t n = 0; n < fun_target::kNumbers; ++n) {
    EXPECT_EQ(g().fortune_bet_array[n], expected[n]) << n;
    EXPECT_EQ(c.text("bet_txt" + std::to_string(n)), expected[n] > 0 ? net::shortest_decimal(expected[n]) : "") << n;
  }
  EXPECT_EQ(g().total_bet, 6015);
  EXPECT_TRUE(g().bet_accepted);
}

// ---- Placing ------------------------------------------------------------------------

TEST_F(FunTarget, HoldingASpotRepeatsTheChipEvery150ms) {
  // With a large balance the hold stops at the limit of 5000.
  enter({{"credit", 100000}});
  choose_chip(1000);
  // The press places the first chip at once and starts the repeats, so four repeats of 150 ms
  // bring 1000 up to 5000.
  c.press("fortune_bet2");
  EXPECT_EQ(c.text("bet_txt2"), "1000");
  for (const char* expected : {"2000", "3000", "4000", "5000"}) {
    c.t.advance(150);
    EXPECT_EQ(c.text("bet_txt2"), expected);
  }
  c.t.advance(150);
  EXPECT_EQ(c.text("bet_txt2"), "5000");
  EXPECT_FALSE(g().fortune_bet_timer->running()) << "the repeat at the limit stops the hold";
  c.t.release("screen/fortune_bet2");
  // A press at the limit places nothing, silently.
  c.click("fortune_bet2");
  EXPECT_EQ(g().stakes()[2], 5000);
  EXPECT_EQ(c.text("fortune_info_txt"), "you can either Make a Bet or press BETOK button");
  c.click("fortune_exit_btn");

  // With the balance for two chips: the press and one repeat.
  enter({{"credit", 2000}});
  choose_chip(1000);
  c.press("fortune_bet7");
  // Three repeats would fit into 450 ms. The first spends the last 1000, and the next finds no
  // balance and stops the hold without the "Score Insufficient" text a single press gives.
  c.t.advance(450);
  EXPECT_EQ(g().stakes()[7], 2000);
  EXPECT_FALSE(g().fortune_bet_timer->running());
  EXPECT_EQ(c.text("fortune_info_txt"), "you can either Make a Bet or press BETOK button");
  c.t.release_at({10, 740});

  // A release anywhere ends the hold.
  c.click("fortune_exit_btn");
  // The new entry puts the chip back to 1, so the press and one repeat make 2.
  enter();
  c.press("fortune_bet1");
  c.t.advance(150);
  // The point lies away from the spot, so the hold has to listen for a release on the whole stage.
  // Otherwise the 600 ms below would add four more chips.
  c.t.release_at({10, 740});
  c.t.advance(600);
  EXPECT_EQ(g().stakes()[1], 2);
}

TEST_F(FunTarget, LeavingTheScreenStopsTheGamesTimers) {
  // A hold, when a late start answer of a second press sends the player back
  // to the log-in.
  launch();
  // The second press sends its own start request, and its answer is kept back to arrive while the
  // first visit is under way.
  launch();
  auto starts = c.http.requests("/api/start");
  ASSERT_EQ(starts.size(), 2u);
  starts[0]->respond_json(start_answer());
  ASSERT_EQ(c.screen(), 16);
  c.press("fortune_bet2");
  // 200 ms hold one repeat, so the spot has the pressed chip and one more. The button is not
  // released: leaving the screen has to end the hold.
  c.t.advance(200);
  ASSERT_EQ(g().stakes()[2], 2);
  starts[1]->respond(R"({"status":false,"message":"User blocked"})");
  ASSERT_EQ(c.screen(), 1);
  EXPECT_FALSE(g().fortune_bet_timer && g().fortune_bet_timer->running());
  c.log_in();
  answer_credit();
  // A hold still running would take six more chips in this second, and the new balance would drop
  // below 1000.
  c.t.advance(1000);
  EXPECT_EQ(balance(), 1000);

  // The message 2.5 seconds after a landing belongs to the visit that landed.
  enter();
  to_seconds_left(5);
  answer_win(3, 0);
  seconds(5);
  finish_spin();
  // The exit comes a fraction of a second after the landing, with the 2.5-second message still to
  // come. The next entry writes another text, which the old message would overwrite if its timer
  // had lived on.
  c.click("fortune_exit_btn");
  enter({{"fortune_won_amount", 40}});
  ASSERT_EQ(c.text("fortune_info_txt"), "Congratulation!!! you Win.");
  seconds(3);
  EXPECT_EQ(c.text("fortune_info_txt"), "Congratulation!!! you Win.");
}

TEST_F(FunTarget, PlacingAgainstTheBalance) {
  struct Case {
    double credit;
    bool placed;
    const char* balance_text;
  };
  // A balance equal to the chip is enough and goes down to zero; half a point does not cover a
  // chip of 1 and is left untouched.
  for (const Case& k : {Case{1, true, "0.00"}, Case{0.5, false, "0.50"}}) {
    SCOPED_TRACE(k.credit);
    enter({{"credit", k.credit}});
    place(0);
    EXPECT_EQ(g().stakes()[0], k.placed ? 1 : 0);
    EXPECT_EQ(c.text("fortuneBalance_txt"), k.balance_text);
    if (!k.placed) {
      EXPECT_EQ(c.text("fortune_info_txt"), "Score Insufficient");
    }
    c.click("fortune_exit_btn");
  }
}

TEST_F(FunTarget, CancelLastAndCancelAll) {
  enter();
  c.click("fortune_cancel_spc");  // nothing placed in this visit: nothing to cancel
  place(1, 2);
  place(2, 3);
  EXPECT_EQ(balance(), 995);
  // This takes back the whole stake of the spot pressed last, here three chips, and not just its
  // last chip. The balance goes from 995 to 998.
  c.click("fortune_cancel_spc");
  EXPECT_EQ(g().stakes()[2], 0);
  EXPECT_EQ(c.text("bet_txt2"), "");
  EXPECT_EQ(frame("fortune_bet2"), 1);
  EXPECT_EQ(g().stakes()[1], 2);
  EXPECT_EQ(balance(), 998);
  c.click("fortune_cancel_spc");
  EXPECT_EQ(g().stakes()[1], 2) << "only the spot pressed last";
  c.t.press("screen/fortune_cancel_bet");
  EXPECT_EQ(frame("fortune_cancel_bet"), 6);
  c.t.release("screen/fortune_cancel_bet");
  EXPECT_EQ(frame("fortune_cancel_bet"), 1);
  c.click("fortune_cancel_bet");
  EXPECT_EQ(g().stakes()[1], 0);
  EXPECT_EQ(balance(), 1000);
  EXPECT_EQ(c.text("fortune_total_bet_txt"), "0");
  place(5);
  EXPECT_EQ(g().stakes()[5], 1) << "betting stays open";

  // Not once the bet has gone.
  c.click("fortune_bet_ok_btn");
  c.click("fortune_cancel_bet");
  c.click("fortune_cancel_spc");
  EXPECT_EQ(g().stakes()[5], 1);
  EXPECT_EQ(balance(), 999);
}

TEST_F(FunTarget, NoCancelTouchesAnAcceptedBet) {
  enter();
  accepted_bet(3, 5, 2);
  for (const char* button : {"fortune_cancel_bet", "fortune_cancel_spc"}) {
    SCOPED_TRACE(button);
    c.click(button);
    EXPECT_EQ(g().stakes()[3], 10);
    EXPECT_EQ(g().total_bet, 10);
    EXPECT_EQ(balance(), 990);
    EXPECT_EQ(c.text("bet_txt3"), "10");
  }
}

// A bet that fails gives its stake back, but leaving before the answer does not, since the outcome
// is unknown. A refund here could give the player points the server has already taken: 1000 - 15
// stays 985.
TEST_F(FunTarget, LeavingWithABetInFlightGivesNothingBack) {
  enter();
  choose_chip(5);
  place(3, 3);
  c.click("fortune_bet_ok_btn");
  c.click("fortune_exit_btn");
  ASSERT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 985) << "the server may hold the stakes: its balance comes with the credit";
  // The answer arrives with the player back in the lobby. It must not touch the balance, and
  // bet_send must not stay set for the next visit.
  c.http.last("/api/bet").respond(R"({"status":true})");
  EXPECT_EQ(balance(), 985);
  EXPECT_FALSE(g().bet_send);
}

TEST_F(FunTarget, ATakeWithFiveSecondsOrLessLeftAsksForTheResult) {
  struct Case {
    int passed;  // fortune_time
    int asks;
  };
  // These leave 3, 5 and 6 seconds. The waiting win kept the entry from asking for the result, so
  // the take has to make up for it once five seconds or fewer are left; with 6 left the clock
  // still gets there by itself.
  for (const Case& k : {Case{57, 1}, Case{55, 1}, Case{54, 0}}) {
    SCOPED_TRACE(k.passed);
    enter({{"fortune_time", k.passed}, {"fortune_won_amount", 40}});
    const auto wins = c.http.count("/api/win");
    c.click("fortune_take_btn");
    c.http.last("/api/take").respond(
        R"({"status":true,"balance":1040,"game_play":8,"winNumber":4,"fortune_joker":8,"history":[4]})");
    EXPECT_EQ(c.http.count("/api/win"), wins + k.asks);
    c.click("fortune_exit_btn");
  }
}

TEST_F(FunTarget, BettingStaysClosedUntilARestoredWinIsTaken) {
  enter({{"fortune_won_amount", 40}});
  // Cancelling everything normally leaves betting open, so this checks that it does not open it
  // ahead of the take.
  c.click("fortune_cancel_bet");
  place(3);
  EXPECT_EQ(g().stakes()[3], 0);
  c.click("fortune_bet_ok_btn");
  EXPECT_EQ(c.http.count("/api/bet"), 0u);
  c.click("fortune_take_btn");
  c.http.last("/api/take").respond(R"({"status":true,"balance":1040,"game_play":8,"winNumber":4,"fortune_joker":8})");
  place(3);
  EXPECT_EQ(g().stakes()[3], 1);
}

TEST_F(FunTarget, ALostRoundOffersTheRebet) {
  enter();
  accepted_bet(2, 5, 2);
  to_seconds_left(5);
  answer_win(7, 0, 8, {7});
  seconds(5);
  finish_spin();
  EXPECT_EQ(c.sounds.plays("lose_sound"), 1);
  EXPECT_EQ(c.text("fortune_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
  EXPECT_EQ(g().stakes()[2], 0);
  EXPECT_EQ(frame("fortune_bet7"), 1) << "clearing the spots ends the highlight";
  ASSERT_TRUE(c.visible("fortune_previous_btn"));
  // The lost stake of 10 is not returned. The rebet stakes the same 10 again from the balance, 990
  // to 980, and still waits for BET OK.
  EXPECT_EQ(balance(), 990);
  c.click("fortune_previous_btn");
  EXPECT_FALSE(c.visible("fortune_previous_btn"));
  EXPECT_EQ(g().stakes()[2], 10);
  EXPECT_EQ(frame("fortune_bet2"), 5);
  EXPECT_EQ(balance(), 980);
  EXPECT_TRUE(playing("fortune_bet_ok_btn"));
}

// ---- Spin -----------------------------------------------------------------------------

TEST_F(FunTarget, TheSpinTurns121FramesAndRestsOnTheResult) {
  for (int n = 0; n < fun_target::kNumbers; ++n) {
    SCOPED_TRACE(n);
    enter();
    to_seconds_left(5);
    answer_win(n, 0, 5);
    std::vector<double> angles;
    // The address of key names the listener, so it must outlive the subscription. It is removed
    // below, before key and angles go out of scope at the end of each pass.
    int key = 0;
    c.t.loop.frame.on(&key, [&] { angles.push_back(wheel()); });
    seconds(5);
    finish_spin();
    c.t.loop.frame.off(&key);
    const double start = fun_target::fortune_wheelArray[static_cast<std::size_t>(n)];
    const double rest = fun_target::fortune_lastpositionArray[static_cast<std::size_t>(n)];
    // The frames before the spin all show the old resting angle. Skipping them makes first the
    // index of the first step.
    std::size_t first = 0;
    while (first < angles.size() && angles[first] == angles.front()) ++first;
    ASSERT_GE(angles.size(), first + 121);
    EXPECT_NEAR(angles[first], start + 15, 1e-9);
    // The steps are 15, 14.9 and so on down to 3.1, and 120 of them add up to 120 * (15 + 3.1) / 2
    // = 1086 degrees. The looser tolerance allows for the rounding that builds up over the
    // additions.
    EXPECT_NEAR(angles[first + 119], start + 1086, 1e-6) << "120 steps from 15 down by a tenth";
    // The last step sets the angle from the table and does not add to it, so the comparison can be
    // exact and no rounding is carried into the next round.
    EXPECT_EQ(angles[first + 120], rest) << "the 121st step lands";
    EXPECT_EQ(angles.back(), rest);
    // This ties the two tables together. The rest is the start plus 1092 degrees, three full turns
    // and 12, so a change to one table has to be made in the other or the wheel would jump at the
    // landing.
    EXPECT_NEAR(std::fmod(start + 1089 + 3 - rest, 360), 0, 1e-6);
    EXPECT_EQ(frame("inner_circle"), 5);
    // The winning spot highlights until the first chip puts every spot out.
    EXPECT_TRUE(playing("fortune_bet" + std::to_string(n)));
    // The remainder takes 9 on to 0, so the chip always goes on a spot other than the winner.
    place((n + 1) % fun_target::kNumbers);
    EXPECT_FALSE(playing("fortune_bet" + std::to_string(n)));
    EXPECT_EQ(frame("fortune_bet" + std::to_string(n)), 1);
    c.click("fortune_exit_btn");
  }
}

TEST_F(FunTarget, OutOfRangeFiguresLeaveTheWheelAndTheRing) {
  enter({{"win_position", 6}, {"fortune_joker", 2}});
  ASSERT_EQ(wheel(), -177);
  c.click("fortune_exit_btn");
  // Position 12 and joker 0 are outside what can be shown, so the wheel and the ring keep their
  // state from the visit before. The waiting win is there to allow the take below.
  enter({{"win_position", 12}, {"fortune_joker", 0}, {"fortune_won_amount", 40}});
  EXPECT_EQ(wheel(), -177);
  EXPECT_EQ(frame("inner_circle"), 2);
  c.click("fortune_take_btn");
  c.http.last("/api/take").respond(R"({"status":true,"balance":1040,"game_play":8,"winNumber":"x","fortune_joker":11})");
  EXPECT_EQ(wheel(), -177);
  EXPECT_EQ(frame("inner_circle"), 2);
}

// ---- Take ------------------------------------------------------------------------------

TEST_F(FunTarget, TakeAnswers) {
  struct Case {
    const char* what;
    std::string answer;
    int screen;
  };
  const Case cases[] = {
      {"Fail", R"({"status":false,"msg":"Fail"})", 2},
      {"unreadable", "<html>", 2},
      {"another refusal", R"({"status":false,"msg":"Busy"})", 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    enter({{"fortune_won_amount", 40}});
    c.click("fortune_take_btn");
    // The take is answered part-way through the run of the texts, so a refusal has a half-moved
    // balance and win to put back.
    c.t.advance(200);
    c.http.last("/api/take").respond(k.answer);
    EXPECT_EQ(c.screen(), k.screen);
    if (k.screen == 16) {
      // The texts come back and TAKE plays again.
      EXPECT_EQ(c.text("fortuneBalance_txt"), "1000.00");
      EXPECT_EQ(c.text("fortune_total_won_txt"), "40");
      EXPECT_TRUE(playing("fortune_take_btn"));
      // Long enough for the whole run, so a run not stopped by the refusal would move the balance
      // text again.
      c.t.advance(1000);
      EXPECT_EQ(c.text("fortuneBalance_txt"), "1000.00");
      const auto takes = c.http.count("/api/take");
      c.click("fortune_take_btn");
      EXPECT_EQ(c.http.count("/api/take"), takes + 1) << "TAKE works again";
    }
  }
  // Errors: three sends, then the game closes.
  enter({{"fortune_won_amount", 40}});
  const auto takes = c.http.count("/api/take");
  c.click("fortune_take_btn");
  // Each failure but the last makes the client send again, so last() finds a new request every
  // time.
  for (int i = 0; i < 3; ++i) c.http.last("/api/take").fail_io();
  EXPECT_EQ(c.http.count("/api/take"), takes + 3);
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(FunTarget, ScreenOneSetsTheStartUpValues) {
  // Each value differs from the start-up one, so the checks below fail if screen 1 leaves any of
  // them in place.
  enter({{"fortune_joker", 4}, {"fortune_won_amount", 40}, {"fortune_history", json::array{1, 2}}});
  c.m().show_screen(1);
  EXPECT_EQ(g().fortune_joker, 8);
  EXPECT_EQ(g().won_amount, 0);
  EXPECT_EQ(g().won_amount_store, 0);
  EXPECT_TRUE(g().fortune_history.empty());
  EXPECT_EQ(g().game_play, 0);
  EXPECT_FALSE(g().bet_accepted);
  c.log_in();
  answer_credit();
  // Longer than a whole round, so a clock that outlived the log-out would have passed five seconds
  // left and asked for a result.
  seconds(70);
  EXPECT_EQ(c.http.count("/api/win"), 0u) << "the old clock is gone";
}

}  // namespace
}  // namespace orv::test
