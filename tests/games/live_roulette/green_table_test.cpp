// Scenario tests of the green 60-second table: the client at screen 9 on the
// manual clock, the test playing the table server and /api/init.

#include <cmath>

#include "games/live_roulette/live_board.h"
#include "net/number_text.h"
#include "tests/games/live_roulette/green_fixture.h"

namespace orv::test {
namespace {

using games::live_board::start_angle_table;

// Gives these scenarios their own suite name; the state and the helpers come from the fixture,
// which logs in and stands in the lobby before each test.
class GreenTable : public GreenFixture {};

TEST_F(GreenTable, ConnectionAsksTheBalanceThenSendsInitialStart) {
  launch();
  EXPECT_EQ(table->host, c.m().record.server_ip);
  // Accepting the connection sends two things: the balance request over HTTP and one message on
  // the socket. The exact counts catch either of them going out twice.
  ASSERT_EQ(c.http.count("/api/init"), 1u);
  auto& init = c.http.last("/api/init");
  EXPECT_EQ(init.field("game_id"), "7");
  EXPECT_EQ(init.query_value("api_token"), "tok1");
  ASSERT_EQ(table->sent_json().size(), 1u);
  EXPECT_EQ(table->last_sent_json(), (json::value{{"hello", "initial_start"}, {"api", "tok1"}}));
  // Until the first good answer the home button and betting stay closed.
  EXPECT_FALSE(c.visible("home_btn"));
  answer_init();
  EXPECT_EQ(c.text("balance_txt"), "1000");
  EXPECT_EQ(c.text("hand_id"), "17RT6250");
  EXPECT_EQ(c.m().record.uid, 17);
  EXPECT_EQ(c.m().record.uniqid, 250);
  EXPECT_TRUE(c.visible("home_btn"));
  // The good answer alone opens this gate, though no round has started yet; betting itself also
  // needs a round under way.
  EXPECT_FALSE(g().no_more_bets);
}

TEST_F(GreenTable, JoiningMidRoundRunsTheRestOfTheRound) {
  launch();
  answer_init();
  // Despite its name, `time_left` carries the seconds already gone: 60 - 12 = 48 ticks remain on
  // the clock, and the bet close comes 10 before the end, after 38.
  initial_start(12);
  ASSERT_TRUE(g().again_timer->running());
  EXPECT_EQ(g().again_timer->repeat_count(), 48);
  EXPECT_EQ(g().value_timer->repeat_count(), 38);
  EXPECT_TRUE(g().betting_open);
  seconds(1);
  EXPECT_EQ(c.text("display_txt"), "Time left:47");
  place("pt5", 10);
  // 1 + 36 = 37 seconds after joining, one tick short of the bet close at 38, so nothing has been
  // sent yet.
  seconds(36);
  EXPECT_TRUE(values_sent().empty());
  seconds(1);  // the tick that shows 10 seconds left
  EXPECT_EQ(c.text("display_txt"), "Time left:10");
  ASSERT_EQ(values_sent().size(), 1u);
  EXPECT_FALSE(g().betting_open);
  EXPECT_FALSE(c.visible("home_btn"));
}

TEST_F(GreenTable, JoiningTooLateForTheRoundWaitsOrKeepsTheBetClosed) {
  // `clock_ticks` is 60 less the whole seconds gone and `bet_close_ticks` is 50 less them, with
  // negative times counted as 0. 49 gives 11 and 1; 12.5 is cut to 12 and gives 48 and 38.
  // `number` is the value kept for the round, where -1 stands for none.
  struct Case {
    double time_left, roll;
    int clock_ticks, bet_close_ticks;  // 0: that timer does not run
    double number;
  } cases[] = {
      {60, 17, 0, 0, -1},    // the whole round gone: wait for start_timer
      {61, 17, 0, 0, -1},    // past the round's length: the same
      {55, 17, 5, 0, 17},    // after the bet close: the clock runs, the number is taken
      {49, -1, 11, 1, -1},   // before it: betting opens
      {12.5, 17, 48, 38, 17},  // whole seconds: the fraction is cut off
      {-3, 17, 60, 50, 17},    // before the round's start: counted from its start
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.time_left);
    launch();
    answer_init();
    // What the last round left shown goes with every "initial_start".
    c.t.get_as<TextField>("screen/Total_won_txt")->set_text("20");
    c.t.get("screen/refund")->set_visible(true);
    // The text and the notice planted just above must be gone after this message, including in the
    // cases where no timer starts.
    initial_start(k.time_left, k.roll);
    EXPECT_EQ(c.text("Total_won_txt"), "");
    EXPECT_FALSE(c.visible("refund"));
    EXPECT_EQ(g().again_timer->running(), k.clock_ticks > 0);
    if (k.clock_ticks > 0) {
      EXPECT_EQ(g().again_timer->repeat_count(), k.clock_ticks);
    }
    EXPECT_EQ(g().value_timer->running(), k.bet_close_ticks > 0);
    if (k.bet_close_ticks > 0) {
      EXPECT_EQ(g().value_timer->repeat_count(), k.bet_close_ticks);
    }
    // Betting is open exactly when the bet close still lies ahead; the running clock alone is not
    // enough, as the 55 case shows.
    EXPECT_EQ(g().betting_open, k.bet_close_ticks > 0);
    EXPECT_EQ(g().return_value, k.number);
    if (k.clock_ticks > 0) {
      seconds(1);
      EXPECT_EQ(c.text("display_txt"), "Time left:" + std::to_string(k.clock_ticks - 1));
    }
    // The bet close hides the home button, and some of the cases are past it, so the test shows
    // the button itself to be able to leave through it.
    c.t.get("screen/home_btn")->set_visible(true);
    c.click("home_btn");
    ASSERT_EQ(c.screen(), 2);
  }
}

TEST_F(GreenTable, ValuesOfAWorkedRound) {
  enter_betting();
  // Five stakes that all meet around 17, chosen so that the win table holds overlapping payouts
  // and fractions.
  for (const char* p : {"pt17", "split_17_20", "corner_13_14_16_17", "column_2", "red"}) place(p, 10);
  EXPECT_EQ(balance(), 950);
  seconds(50);
  auto v = values_sent();
  ASSERT_EQ(v.size(), 1u);
  std::vector<std::string> keys;
  for (auto& kv : v[0]) keys.emplace_back(kv.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"hello", "param2", "phpsessid", "uid", "uniqid", "dev", "total_bet",
                                            "current_balance", "agent_id", "stock_id", "bet_values", "win_values",
                                            "bankstatus"}));
  EXPECT_EQ(v[0]["param2"], nullptr);
  EXPECT_EQ(v[0]["phpsessid"], nullptr);
  EXPECT_EQ(v[0]["uid"], 17);
  EXPECT_EQ(v[0]["uniqid"], 250);
  EXPECT_EQ(v[0]["dev"], "2");
  EXPECT_EQ(v[0]["total_bet"], 50);
  EXPECT_EQ(v[0]["current_balance"], 950);
  EXPECT_EQ(v[0]["bankstatus"], "low");
  const auto& bets = v[0]["bet_values"].as_array();
  // The stakes travel as one entry for each board position. The number n sits at index n + 2, so
  // pt17 is entry 19.
  ASSERT_EQ(bets.size(), 156u);
  double sum = 0;
  // to_number takes integers and fractions alike, so the sum does not depend on how a whole amount
  // was written.
  for (auto& b : bets) sum += b.to_number<double>();
  EXPECT_EQ(sum, 50);
  EXPECT_EQ(bets[19], 10);  // pt17
  EXPECT_EQ(bets[154], 10);  // red
  // Indexed by the number that falls. 17 collects 350 straight, 175 from the split, 87.5 from the
  // corner and 30 from the column: 642.5. 14 gets 87.5 + 30 + 20 for red = 137.5, and 16 lies
  // outside the column: 87.5 + 20 = 107.5.
  const std::vector<double> expected = {0,  20, 30,    20,    0,  50,    0,     20, 30, 20, 0,  30, 20,
                                        87.5, 137.5, 0, 107.5, 642.5, 20, 20, 205, 20, 0,  50, 0,  20,
                                        30, 20, 0,  30, 20, 0,  50, 0,  20, 30, 20};
  std::vector<double> wins;
  for (auto& w : v[0]["win_values"].as_array()) wins.push_back(w.to_number<double>());
  EXPECT_EQ(wins, expected);
  // The fractions travel in their shortest form.
  EXPECT_NE(table->sent().back().find(",87.5,137.5,0,107.5,642.5,"), std::string::npos) << table->sent().back();
}

TEST_F(GreenTable, AnEmptyRoundBeforeTheBalanceAnswerStillSendsValues) {
  launch();
  // 40 seconds are gone, so the bet close comes 10 seconds later. The balance request is left
  // unanswered throughout, and the bank status sent is the one the table starts a visit with.
  initial_start(40);
  seconds(10);
  auto v = values_sent();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0]["bankstatus"], "high");
  EXPECT_EQ(v[0]["total_bet"], 0);
  for (auto& w : v[0]["win_values"].as_array()) EXPECT_EQ(w, 0);
}

TEST_F(GreenTable, BankStatusFollowsTheSetting) {
  // A text goes out unchanged, a number goes out as its text, and a missing setting goes out as
  // null, not as the starting "high".
  struct Case {
    json::value setting;
    json::value sent;
  } cases[] = {{"medium", "medium"}, {7, "7"}, {nullptr, nullptr}};
  for (const auto& k : cases) {
    launch();
    json::object a = init_answer();
    if (k.setting.is_null()) a.erase("setting");
    else a["setting"] = k.setting;
    c.http.last("/api/init").respond_json(a);
    start_timer();
    seconds(50);
    ASSERT_EQ(values_sent().size(), 1u);
    EXPECT_EQ(values_sent()[0]["bankstatus"], k.sent);
    // Each pass needs a new visit, and launch() begins with the lobby's icon, so the table is left
    // here.
    c.m().show_screen(2);
  }
}

TEST_F(GreenTable, BalancesStayExactDecimals) {
  // A credit of 100.1 less seven chips of 2 and three of 10: as doubles the
  // balance would show and go out as 56.099999999999994.
  enter_betting(100.1);
  // 7 * 2 + 3 * 10 = 44 staked, and 100.1 - 44 = 56.1 exactly.
  place("pt17", 2, 7);
  place("red", 10, 3);
  EXPECT_EQ(c.text("balance_txt"), "56.1");
  seconds(50);
  ASSERT_EQ(values_sent().size(), 1u);
  std::string sent;
  for (const auto& m : table->sent())
    if (m.find("\"values\"") != std::string::npos) sent = m;
  // The raw message is checked because a rounding error such as 56.099999999999994 must show
  // neither on the screen nor on the wire.
  EXPECT_NE(sent.find("\"total_bet\":44,\"current_balance\":56.1,"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("56.09"), std::string::npos) << sent;
}

TEST_F(GreenTable, PlaceChipRule) {
  // `balance` is the credit at entry, before the earlier chips are paid; `stake` is what must lie
  // on the position afterwards. The minimum is held against the whole stake, so a chip of 2 is
  // refused on an empty split but accepted on top of 10. Maxima go by position: one corner takes
  // 8000, another only 6000.
  struct Case {
    const char* position;
    int before_chip, before_times, chip;
    double balance;
    int stake;
    const char* message;
  } cases[] = {
      {"split_1_2", 0, 0, 2, 1000, 0, "Minimum Bet is 10."},
      {"split_1_2", 10, 1, 2, 1000, 12, ""},
      {"trio_1", 0, 0, 5, 1000, 0, "Minimum Bet is 10."},
      {"pt0", 0, 0, 2, 1000, 2, ""},
      {"column_1", 0, 0, 2, 1000, 0, "Minimum Bet is 10."},
      {"pt3", 3000, 1, 3000, 10000, 3000, "Maximum allowed bet is : 5000"},
      {"pt3", 1000, 2, 3000, 10000, 5000, ""},
      {"corner_10_11_13_14", 3000, 2, 3000, 10000, 6000, "Maximum allowed bet is : 8000"},
      {"corner_8_9_11_12", 3000, 1, 3000, 10000, 6000, ""},
      {"corner_8_9_11_12", 3000, 2, 2, 10000, 6000, "Maximum allowed bet is : 6000"},
      {"red", 0, 0, 100, 50, 0, "Insufficient Balance"},
      {"red", 0, 0, 50, 50, 50, ""},  // the whole balance
      {"pt7", 0, 0, 3000, 2999, 0, "Insufficient Balance"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.position) + " " + std::to_string(k.chip));
    enter_betting(k.balance);
    if (k.before_times) place(k.position, k.before_chip, k.before_times);
    // Read after the earlier chips are down, so that the differences below belong to the one chip
    // under test.
    const orv::net::money before = balance(), total = g().total_bets;
    place(k.position, k.chip);
    EXPECT_EQ(stake(k.position), k.stake);
    EXPECT_EQ(c.text("info_txt"), k.message);
    // What the chip really cost: 12 - 10 = 2 for the accepted split, and 3000 - 3000 = 0 for the
    // refused pt3. Balance and total must move by the same amount, or not at all.
    const orv::net::money taken = k.stake - (k.before_times ? k.before_chip * k.before_times : 0);
    EXPECT_EQ(balance(), before - taken);
    EXPECT_EQ(g().total_bets, total + taken);
    EXPECT_EQ(c.text("balance_txt"), net::shortest_decimal(balance()));
    c.click("home_btn");
  }
}

TEST_F(GreenTable, TheTotalMayReachFiftyThousandButNotPassIt) {
  enter_betting(100000);
  place("pt1", 3000);
  for (const char* p : {"red", "black", "odd", "even", "first_1to18", "first_19to36"}) {
    choose_chip(3000);
    for (int i = 0; i < 2; ++i) c.click(p);
  }
  // 3000 on pt1 and two chips of 3000 on each of six outside bets: 3000 + 36000 = 39000.
  ASSERT_EQ(g().total_bets, 39000);
  place("twelve_1", 3000, 3);  // 48000
  place("twelve_1", 1000, 2);  // 50000 exactly
  EXPECT_EQ(g().total_bets, 50000);
  // The balance still holds 50000, so only the limit on the total can refuse these 10.
  place("twelve_2", 10);
  EXPECT_EQ(c.text("info_txt"), "Total allowed bet is : 50000");
  // A chip past both the maximum (3000 + 3000 > 5000) and the total gets the maximum's message.
  place("pt1", 3000);
  EXPECT_EQ(c.text("info_txt"), "Maximum allowed bet is : 5000");
  EXPECT_EQ(stake("pt1"), 3000);
  EXPECT_EQ(g().total_bets, 50000);
  EXPECT_EQ(balance(), 50000);
}

TEST_F(GreenTable, ChipStacks) {
  struct Case {
    int chip, times;
    std::vector<std::string> names;
  } cases[] = {
      {0, 0, {}},
      {2, 1, {"Coin2"}},
      {1000, 3, {"Coin3000"}},  // 3000 is redrawn as one chip
      {1000, 5, {"Coin3000", "Coin1000", "Coin1000"}},
  };
  for (const auto& k : cases) {
    enter_betting(20000);
    if (k.times) place("pt9", k.chip, k.times);
    EXPECT_EQ(chips("pt9"), k.names);
    // Index 11 is pt9, by the same offset of two that puts pt17 at 19.
    auto& arr = g().positions[11].array;
    for (std::size_t i = 0; i < arr.size(); ++i) EXPECT_DOUBLE_EQ(arr[i].get()->y(), -(double(i) + 0.01));
    c.click("home_btn");
  }
  // Stakes of 11 and 13, and 665: one rest of 1 shows no chip.
  using games::live_board::chip_stack;
  // The stack is built from the largest chip down, and a rest smaller than the smallest chip is
  // dropped: 11 shows 10, and 13 shows 10 and 2. The stake itself keeps the full amount.
  EXPECT_EQ(chip_stack(11), (std::vector<double>{10}));
  EXPECT_EQ(chip_stack(13), (std::vector<double>{10, 2}));
  EXPECT_EQ(chip_stack(665), (std::vector<double>{500, 100, 50, 10, 5}));
  EXPECT_EQ(chip_stack(9), (std::vector<double>{5, 2, 2}));
  // Sixteen chips of 3000 make 48000, and two of 1000 fill it up to 50000.
  EXPECT_EQ(chip_stack(50000).size(), 18u);
}

TEST_F(GreenTable, DoubleKeepsWhatItsMaximumOrTheBalanceRefuses) {
  enter_betting(3050);
  place("pt1", 3000);
  place("red", 10);
  // pt1 would reach 6000, over its maximum of 5000, and keeps its stake. The doubling goes on to
  // red, which takes 10 of the 40 left.
  c.click("doublebt");
  EXPECT_EQ(stake("pt1"), 3000);
  EXPECT_EQ(stake("red"), 20);
  EXPECT_EQ(balance(), 30);
  EXPECT_EQ(chips("red"), (std::vector<std::string>{"Coin10", "Coin10"}));
  c.click("home_btn");

  enter_betting(170);
  place("pt0", 100);
  place("pt1", 10, 2);
  ASSERT_EQ(balance(), 50);
  // Doubling pt0 needs 100 and only 50 are left, so it is skipped; pt1 needs 20 and gets them. The
  // total becomes 100 + 40 = 140.
  c.click("doublebt");
  EXPECT_EQ(stake("pt0"), 100);
  EXPECT_EQ(stake("pt1"), 40);
  EXPECT_EQ(balance(), 30);
  EXPECT_EQ(c.text("total_bets_text"), "140");
}

TEST_F(GreenTable, DoubleMayTakeTheTotalPastFiftyThousand) {
  enter_betting(100000);
  for (const char* p : {"red", "black", "odd", "even", "first_1to18"}) place(p, 3000, 2);
  ASSERT_EQ(g().total_bets, 30000);
  // A single chip is held to the total of 50000, but doubling is not: 30000 becomes 60000. The
  // balance of 70000 covers it, and each position stays within its own maximum.
  c.click("doublebt");
  EXPECT_EQ(g().total_bets, 60000);
}

TEST_F(GreenTable, RebetGivesTheLastSpunRoundAgain) {
  enter_betting();
  // Before any ball run: the stakes on the board go back, the board is empty.
  place("pt4", 10);
  c.click("rebet");
  EXPECT_EQ(stake("pt4"), 0);
  EXPECT_EQ(balance(), 1000);
  place("pt4", 10);
  place("red", 50);
  seconds(50);
  roll_no(4);
  seconds(10);
  // 4.1 seconds outlast the ball run, whose end is what makes this round's stakes the ones to
  // repeat.
  c.t.advance(4100);
  // Won: pt4 and red pay; the next round's balance comes from the server.
  answer_init({{"credit", 1400}});
  start_timer();
  EXPECT_EQ(g().total_bets, 0);
  place("pt8", 5);
  // The 5 on pt8 goes back first, then the remembered 60 are taken: 1395 + 5 - 60 = 1340.
  c.click("rebet");
  EXPECT_EQ(stake("pt4"), 10);
  EXPECT_EQ(stake("red"), 50);
  EXPECT_EQ(stake("pt8"), 0);
  EXPECT_EQ(balance(), 1340);
  EXPECT_EQ(c.text("total_bets_text"), "60");
  // A second press gives the same board again.
  c.click("rebet");
  EXPECT_EQ(g().total_bets, 60);
  EXPECT_EQ(balance(), 1340);
}

TEST_F(GreenTable, RebetWithNothingToPayChangesNothing) {
  enter_betting(10);
  place("pt4", 10);
  // Set by hand to a remembered total that the balance and the board together cannot pay. The
  // refusal must come before any stake is taken off the board.
  g().total_bets_temp = 100;
  c.click("rebet");  // 0 + 10 does not cover 100
  EXPECT_EQ(stake("pt4"), 10);
  EXPECT_EQ(balance(), 0);
  c.click("rebet");  // no balance at all
  EXPECT_EQ(stake("pt4"), 10);
}

TEST_F(GreenTable, RoundWithoutANumberShowsTheRefund) {
  enter_betting();
  place("pt5", 10);
  roll_no(5);  // before the bet close: discarded
  seconds(50);
  // Counted just before the round's end, so that the one request of the refund is told apart from
  // the earlier one of the connection.
  const auto before = c.http.count("/api/init");
  seconds(10);
  EXPECT_TRUE(c.visible("refund"));
  EXPECT_EQ(stake("pt5"), 0);
  EXPECT_TRUE(chips("pt5").empty());
  EXPECT_EQ(balance(), 990);  // nothing back locally: the server's balance follows
  EXPECT_EQ(c.http.count("/api/init"), before + 1);
  EXPECT_FALSE(c.visible("needle"));
  answer_init({{"credit", 1000}});
  EXPECT_EQ(c.text("balance_txt"), "1000");
  start_timer();
  EXPECT_FALSE(c.visible("refund"));
}

TEST_F(GreenTable, NumbersOffTheWheelAreNoNumber) {
  // Above the wheel, a fraction, below zero, and a text that is no number: each ends the round as
  // if nothing had come, with a refund notice and no ball run.
  for (json::value n : {json::value(37), json::value(2.5), json::value(-3), json::value("x")}) {
    SCOPED_TRACE(json::serialize(n));
    enter_betting();
    seconds(50);
    roll_no(n);
    seconds(10);
    EXPECT_TRUE(c.visible("refund"));
    EXPECT_FALSE(g().running);
    g().goto_lobby_60_fn();
  }
  // A number that comes as a text of digits is the number.
  enter_betting();
  seconds(50);
  roll_no("23");
  seconds(10);
  EXPECT_TRUE(g().running);
}

TEST_F(GreenTable, TheBallRunsOneHundredTwentyFramesIntoThePocket) {
  enter_betting();
  place("pt17", 10);
  seconds(50);
  roll_no(17);
  EXPECT_EQ(g().angle, start_angle_table[17]);
  // Stops one millisecond before the round's end, so that the ball's resting place is read before
  // the first frame can move it.
  c.t.advance(9999);
  auto* ball = c.t.get("screen/wheel_stand/container/wheel/ball");
  int moving = 0;
  Point last{ball->x(), ball->y()};
  c.t.advance(1);
  ASSERT_TRUE(g().running);
  EXPECT_TRUE(c.visible("wheel_stand"));
  // Steps of 1 ms are finer than a frame, so each move is seen separately. The bound of 6000 ms
  // ends the loop even if the run does not.
  for (int ms = 0; g().running && ms < 6000; ++ms) {
    c.t.advance(1);
    if (g().running && (ball->x() != last.x || ball->y() != last.y)) {
      ++moving;
      last = {ball->x(), ball->y()};
    }
  }
  // The frame that ends the run moves nothing of the run: the moves counted are the run's.
  EXPECT_EQ(moving, 120);
  EXPECT_NEAR(std::hypot(last.x, last.y), 100.4, 1e-9);
  // The run turns the ball back by 21.3 radians from the start angle of its number. remainder()
  // brings the result into the range from -pi to pi, the one atan2 answers in.
  EXPECT_NEAR(std::atan2(last.y, last.x), std::remainder(start_angle_table[17] - 21.3, 2 * M_PI), 1e-9);
  EXPECT_NEAR(ball->x(), c.t.get("screen/wheel_stand/container/wheel/mark17")->x(), 1e-9);
  EXPECT_NEAR(ball->y(), c.t.get("screen/wheel_stand/container/wheel/mark17")->y(), 1e-9);
  EXPECT_EQ(ball->z(), 0);  // no depth jitter on this table
  EXPECT_EQ(c.text("winval_timer_txt"), "17");
  EXPECT_EQ(c.t.get_as<TextField>("screen/winval_timer_txt")->color(), 0xFFCC00u);
  // 10 on a single number pays 35 times: 350.
  EXPECT_EQ(c.text("Total_won_txt"), "350");
  EXPECT_EQ(c.text("hst_9"), "17");
  EXPECT_TRUE(c.visible("tip"));
  EXPECT_EQ(c.t.position("screen/tip").x, c.t.position("screen/pt17").x);
  EXPECT_TRUE((c.sounds.plays("sound_17") > 0));
  // A win keeps the chips until betting opens; the stand hides 2 seconds on.
  EXPECT_EQ(chips("pt17").size(), 1u);
  // The stake is already zero while its chip is still shown, so the picture on the felt must not
  // be read as money at stake.
  EXPECT_EQ(stake("pt17"), 0);
  seconds(2);
  EXPECT_FALSE(c.visible("wheel_stand"));
}

TEST_F(GreenTable, ALosingRunClearsTheChipsAtOnce) {
  enter_betting();
  place("pt17", 10);
  seconds(50);
  roll_no(0);
  seconds(10);
  c.t.advance(4100);
  EXPECT_FALSE(g().running);
  // Unlike after a win, no chip waits for the next betting; the stack is gone as soon as the run
  // ends.
  EXPECT_TRUE(chips("pt17").empty());
  EXPECT_EQ(c.text("Total_won_txt"), "0");
  EXPECT_EQ(c.t.get_as<TextField>("screen/winval_timer_txt")->color(), 0x00CC00u);
  EXPECT_EQ(c.text("winval_timer_txt"), "0");
  EXPECT_EQ(balance(), 990);
}

TEST_F(GreenTable, ANumberDuringTheRunBelongsToTheNextRound) {
  enter_betting();
  seconds(50);
  roll_no(17);
  seconds(10);
  c.t.advance(1000);
  // Comes one second into the run. It must change neither the pocket the ball is heading for nor
  // the number shown at the end.
  roll_no(3);
  c.t.advance(3100);
  EXPECT_FALSE(g().running);
  EXPECT_EQ(c.text("winval_timer_txt"), "17");
  EXPECT_NEAR(c.t.get("screen/wheel_stand/container/wheel/ball")->x(),
              c.t.get("screen/wheel_stand/container/wheel/mark17")->x(), 1e-9);
}

TEST_F(GreenTable, AnEarlyStartTimerEndsTheRoundFirst) {
  enter_betting();
  place("pt17", 10);
  seconds(50);
  roll_no(17);
  seconds(5);
  // 55 seconds in, with the number known: the old round is ended at once and its ball runs, while
  // the new round's clock already counts.
  start_timer();  // five seconds early
  EXPECT_TRUE(g().running);
  // The stakes went out at 50 seconds, and ending the round early must not send them a second
  // time.
  ASSERT_EQ(values_sent().size(), 1u);
  c.t.advance(4100);
  EXPECT_EQ(c.text("winval_timer_txt"), "17");
  answer_init();
  // The new round runs its own 60 seconds and sends its own stakes once.
  EXPECT_EQ(g().again_timer->repeat_count(), 60);
  // The new clock started with the message, before the run, so its bet close falls within these 50
  // seconds. Nothing was staked in the new round, hence a total of 0.
  seconds(50);
  EXPECT_EQ(values_sent().size(), 2u);
  EXPECT_EQ(values_sent()[1]["total_bet"], 0);
}

TEST_F(GreenTable, BetweenRoundsTheLaterOfInitAndStartTimerOpensBetting) {
  enter_betting();
  seconds(60);  // refund: init asked at once
  EXPECT_FALSE(g().betting_open);
  // The round is under way now, but the request made at the refund is unanswered; opening here
  // would allow stakes against the old balance.
  start_timer();
  EXPECT_FALSE(g().betting_open);  // the gate is closed until the answer
  answer_init();
  EXPECT_TRUE(g().betting_open);
  // A balance under 5 opens the gate only; the next round opens betting.
  seconds(60);
  answer_init({{"credit", 4}});
  EXPECT_FALSE(g().betting_open);
  start_timer();
  EXPECT_TRUE(g().betting_open);
}

TEST_F(GreenTable, ALateBalanceAnswerDuringTheRunOpensNoBetting) {
  launch();  // the connection's /api/init is still under way
  // Kept by reference, because the end of the run sends a newer request and last() would then no
  // longer find this one.
  auto& first = c.http.last("/api/init");
  initial_start(55, 17);
  seconds(5);  // the round end: the ball runs to 17
  ASSERT_TRUE(g().running);
  start_timer();  // the next round starts while the ball runs
  // Both usual conditions are met here, a balance answer and a started round; the running ball is
  // what must keep betting closed.
  first.respond_json(init_answer());
  EXPECT_FALSE(g().betting_open);
  place("pt5", 10);
  EXPECT_EQ(stake("pt5"), 0);
  EXPECT_EQ(balance(), 1000);
  c.t.advance(4100);  // the run ends and asks the balance again
  EXPECT_EQ(g().total_won, 0);
  EXPECT_FALSE(g().betting_open);
  // This answers the request made at the run's end, and with the ball at rest it opens betting for
  // the round already under way.
  answer_init();
  EXPECT_TRUE(g().betting_open);
}

TEST_F(GreenTable, HoverLightsWhatAPositionCovers) {
  enter_betting();
  place("split_17_20", 10);
  // The stake counts from the next entry of the pointer.
  c.t.move_to({5, 760});
  c.t.hover("screen/split_17_20");
  EXPECT_EQ(frame("split_17_20"), 2);
  EXPECT_EQ(lit_numbers(), (std::vector<int>{17, 20}));
  ASSERT_TRUE(c.visible("value_tip"));
  EXPECT_EQ(c.text("value_tip/txt"), "10");
  // The tip hangs 40 below the point the pointer aims at, at the same x.
  const Point at = *c.t.aim("screen/split_17_20");
  EXPECT_EQ(c.t.position("screen/value_tip").x, at.x);
  EXPECT_EQ(c.t.position("screen/value_tip").y, at.y + 40);
  c.t.move_to({5, 760});
  EXPECT_FALSE(c.visible("value_tip"));
  EXPECT_EQ(frame("split_17_20"), 1);
  EXPECT_TRUE(lit_numbers().empty());

  struct Case {
    const char* position;
    std::vector<int> lit;
  } cases[] = {{"pt17", {17}},
               {"trio_2", {0, 2, 3}},
               {"corner_32_33_35_36", {32, 33, 35, 36}},
               {"twelve_2", {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}}};
  for (const auto& k : cases) {
    c.t.hover(std::string("screen/") + k.position);
    EXPECT_EQ(lit_numbers(), k.lit) << k.position;
    EXPECT_FALSE(c.visible("value_tip"));
  }
  // Straight from a street to a number: only the number stays lit.
  c.t.hover("screen/street_12");
  // The pointer goes over without passing empty felt, so the street's twelve-and-under numbers
  // must be put out by the change itself: 34 and 36 go dark while 35 stays lit.
  c.t.hover("screen/pt35");
  EXPECT_EQ(lit_numbers(), (std::vector<int>{35}));
  EXPECT_EQ(frame("street_12"), 1);
}

TEST_F(GreenTable, InitFailures) {
  enum class outcome { refused, unreadable, io, security };
  // `chips_stay` tells the two kinds of failure apart: a refusal by the server leaves the winning
  // chips on the felt, while an unreadable answer or a failed request clears them.
  struct Case {
    outcome what;
    const char* panel;
    bool chips_stay;
  } cases[] = {{outcome::refused, "gameunavailable", true},
               {outcome::unreadable, "roulette_networkerror", false},
               {outcome::io, "roulette_networkerror", false},
               {outcome::security, "roulette_networkerror", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.panel);
    enter_betting();
    place("pt6", 10);
    seconds(55);
    roll_no(6);
    // 55 + 9.2 = 64.2 seconds: the round ends at 60 and the run is over before this moment. 6 wins
    // with a chip on pt6, so there are chips that can stay or go.
    c.t.advance(9200);  // round end and the ball run: the init goes out
    auto& init = c.http.last("/api/init");
    ASSERT_TRUE(init.pending());
    switch (k.what) {
      case outcome::refused: init.respond_json(json::object{{"status", false}}); break;
      case outcome::unreadable: init.respond("<html>"); break;
      case outcome::io: init.fail_io(); break;
      case outcome::security: init.fail_security(); break;
    }
    EXPECT_TRUE(c.visible(k.panel));
    // Whatever the failure, the clock stops and the socket is closed, so no further round can
    // start behind the panel.
    EXPECT_FALSE(g().again_timer->running());
    EXPECT_FALSE(table->connected());
    EXPECT_EQ(!chips("pt6").empty(), k.chips_stay);
    c.click(k.panel);
    EXPECT_EQ(c.screen(), 2);
  }
}

TEST_F(GreenTable, ALateAnswerOfAnEarlierVisitChangesNothing) {
  launch();
  auto& first = c.http.last("/api/init");
  c.m().show_screen(2);
  launch();
  // The answer belongs to the visit that was left. Neither its credit of 5 nor its opening of the
  // gate may reach the new visit, whose own request is still pending.
  first.respond_json(init_answer({{"credit", 5}}));
  EXPECT_EQ(balance(), 1000);
  EXPECT_TRUE(g().no_more_bets);
}

TEST_F(GreenTable, ALostSocketShowsTheNetworkPanelAndGivesNothingBack) {
  // The two moments lie on either side of the bet close at 50 seconds. In both the 10 staked stay
  // off the balance: 1000 - 10 = 990.
  for (int seconds_in : {10, 55}) {  // stakes not yet sent, and sent
    enter_betting();
    place("pt5", 10);
    seconds(seconds_in);
    table->close_by_server();
    EXPECT_TRUE(c.visible("roulette_networkerror"));
    EXPECT_EQ(balance(), 990);
    EXPECT_TRUE(chips("pt5").empty());
    // The closing is done once: the panel's press leads to the lobby.
    c.click("roulette_networkerror");
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(balance(), 990);
  }
}

TEST_F(GreenTable, LeavingDuringTheRunAfterTheNextRoundStartGivesNothingBack) {
  // The next round's start usually comes while the ball still runs.
  for (bool by_home : {true, false}) {
    SCOPED_TRACE(by_home ? "home" : "socket closed");
    enter_betting();
    place("pt5", 10);
    seconds(55);
    ASSERT_EQ(values_sent().size(), 1u);
    roll_no(17);
    seconds(5);  // the round end: the ball runs
    ASSERT_TRUE(g().running);
    // From here the table is in the new round with the old ball still running. Leaving must not
    // treat the 10 already sent as a stake that can be handed back, which would show 1000.
    start_timer();
    if (by_home) c.click("home_btn");
    else table->close_by_server();
    EXPECT_EQ(balance(), 990);
    // The home button leads straight to the lobby; a lost socket first shows a panel that has to
    // be pressed.
    if (!by_home) c.click("roulette_networkerror");
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(balance(), 990);
  }
}

TEST_F(GreenTable, LeavingWhileTheSocketStillConnectsClosesIt) {
  c.press("rltGreen_60_icon");
  table = &c.sockets.last(c.settings.green_port);
  ASSERT_TRUE(table->connecting());
  // The connection was not accepted yet, so no balance request has gone out, and the pending
  // attempt has to be closed by the client itself.
  g().goto_lobby();
  EXPECT_EQ(table->state(), RecordedSocket::State::closed_by_client);
  EXPECT_EQ(c.http.count("/api/init"), 0u);
}

TEST_F(GreenTable, EveryLiveTableGivesASilentServerTenSeconds) {
  struct Table {
    const char* icon;
    int screen;
    // A pointer to a member of Settings, so that each row names its port and the loop reads it
    // from the client's settings.
    std::uint16_t Settings::*port;
    const char* networkerror;
  } tables[] = {
      {"rltGreen_60_icon", 9, &Settings::green_port, "roulette_networkerror"},
      {"rlt_miniTimer_icon", 11, &Settings::mini_timer_port, "Mivra40_networkerror"},
      {"rltBlue_60_icon", 14, &Settings::blue_port, "roulette_networkerror"},
  };
  // An accepted connection alone does not count as an answer. Only a message from the server,
  // either of the two kinds sent below, ends the wait.
  enum class server { never_connects, silent, answers, starts_a_round };
  for (const auto& t : tables) {
    for (auto kind : {server::never_connects, server::silent, server::answers, server::starts_a_round}) {
      SCOPED_TRACE(std::string(t.icon) + " " + std::to_string(static_cast<int>(kind)));
      c.press(t.icon);
      ASSERT_EQ(c.screen(), t.screen);
      auto& sock = c.sockets.last(c.settings.*(t.port));
      EXPECT_TRUE(c.visible("table_connect"));
      if (kind != server::never_connects) sock.connect_ok();
      // The time adds up to the limit exactly: 9000 + 999 + 1 = 10000 ms. The server that does
      // speak speaks at 9000, and the panel must not show at 9999.
      c.t.advance(9000);
      EXPECT_TRUE(c.visible("table_connect"));
      if (kind == server::answers)
        sock.receive_json(json::object{{"messsage", "initial_start"}, {"time_left", 60}, {"roll_no", -1}});
      if (kind == server::starts_a_round) sock.receive_json(json::object{{"messsage", "start_timer"}, {"history", {}}});
      c.t.advance(999);
      EXPECT_FALSE(c.visible(t.networkerror));
      c.t.advance(1);
      const bool heard = kind == server::answers || kind == server::starts_a_round;
      EXPECT_FALSE(c.visible("table_connect"));
      EXPECT_EQ(c.visible(t.networkerror), !heard);
      EXPECT_EQ(sock.state() == RecordedSocket::State::closed_by_client, !heard);
      if (heard) {
        // A further minute shows that the wait was really ended by the message, not merely put
        // off.
        c.t.advance(60000);
        EXPECT_FALSE(c.visible(t.networkerror));
        c.m().show_screen(2);
      } else {
        c.click(t.networkerror);
        EXPECT_EQ(c.screen(), 2);
      }
    }
  }
}

TEST_F(GreenTable, ARefusalBeforeTheServerSpeaksEndsTheWaitForIt) {
  launch();
  c.http.last("/api/init").respond_json(json::object{{"status", false}});
  ASSERT_TRUE(c.visible("gameunavailable"));
  EXPECT_FALSE(c.visible("table_connect"));
  // Past the ten seconds given to a silent server: the refusal has stopped that wait, so no second
  // panel comes over the first.
  seconds(11);
  EXPECT_FALSE(c.visible("roulette_networkerror"));
  EXPECT_TRUE(c.visible("gameunavailable"));
  c.click("gameunavailable");
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(GreenTable, ASecondVisitStartsAfresh) {
  enter_betting();
  place("pt5", 10);
  choose_chip(500);
  // Entry i goes to the field hst_i, counted from 0. The list has nine entries, so hst_9 gets
  // nothing, and a bad entry leaves its own place empty without moving the ones after it.
  receive({{"messsage", "history"}, {"history", json::array{1, 2, 50, 40, "", 36, nullptr, "0", 0}}});
  EXPECT_EQ(c.text("hst_1"), "2");
  EXPECT_EQ(c.text("hst_2"), "");  // 50: no result
  EXPECT_EQ(c.text("hst_3"), "");  // off the wheel: left out
  EXPECT_EQ(c.text("hst_4"), "");  // an empty text: an empty place, not the zero
  EXPECT_EQ(c.text("hst_5"), "36");
  EXPECT_EQ(c.text("hst_6"), "");  // null: an empty place too
  EXPECT_EQ(c.text("hst_7"), "0");  // the zero as a text and as a number
  EXPECT_EQ(c.text("hst_8"), "0");
  EXPECT_EQ(c.text("hst_9"), "");  // missing
  EXPECT_EQ(c.t.get_as<TextField>("screen/hst_1")->color(), 0xFFFFFFu);
  c.click("home_btn");
  launch();
  // The chip of 500, the stake and the history of the first visit are all gone; 2 is the chip a
  // visit starts with.
  EXPECT_EQ(g().coin_value, 2);
  EXPECT_EQ(g().total_bets, 0);
  EXPECT_EQ(g().bank_status, std::optional<std::string>("high"));
  // An empty history place holds NaN, which is unequal even to itself, so it has to be tested with
  // isnan.
  EXPECT_TRUE(std::isnan(g().history[5]));
  EXPECT_FALSE(c.visible("wheel_stand"));
  EXPECT_FALSE(c.visible("doublebt"));
}

TEST_F(GreenTable, TheClockRingShrinksBySixDegreesASecond) {
  enter_betting();
  auto layer = [&] { return c.t.get("screen/needle/circle_60"); };
  seconds(1);
  EXPECT_EQ(g().ring_limit, 6);
  EXPECT_EQ(layer()->alpha(), 0.4);
  seconds(58);
  // 59 seconds have passed at 6 degrees each: 59 * 6 = 354, one step short of the full circle.
  EXPECT_EQ(g().ring_limit, 354);
  seconds(1);  // the last tick: one spoke at 12 o'clock, then the clock hides
  EXPECT_FALSE(c.visible("needle"));
  EXPECT_EQ(c.text("display_txt"), "");
}

TEST_F(GreenTable, ThePromptsPlayAtTheirMoments) {
  enter_betting();
  EXPECT_TRUE((c.sounds.plays("playplease") > 0));
  // The second prompt comes 10 seconds into the round, with 50 left; the last one comes with the
  // bet close, 40 seconds later.
  seconds(10);
  EXPECT_TRUE((c.sounds.plays("secondsleft") > 0));
  seconds(40);
  EXPECT_TRUE((c.sounds.plays("no_more_sound") > 0));
}

}  // namespace
}  // namespace orv::test
