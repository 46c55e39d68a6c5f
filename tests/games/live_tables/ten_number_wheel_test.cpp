// Scenario tests of the ten-number wheel: entry, the gates of betting, the
// clock, the stakes sent, the spin, the win check, the you-win count-up, the
// guard, the board's rules and the info window.

#include <cmath>
#include <string>
#include <vector>

#include "net/number_text.h"
#include "tests/games/live_tables/ten_number_wheel_fixture.h"

namespace orv::test {
namespace {

using Wheel = TenNumberWheelFixture;

// Rotation in degrees at which the wheel rests on n. The numbers lie 36 degrees apart: 0 rests at
// 144, 3 at 36, 4 at 0 and 8 at -144. For 9 the formula would give -180, which points the same way
// as 180, but the tests compare rotations exactly and expect 180, so 9 has its own branch.
double rest_angle(int n) { return n == 9 ? 180 : 144 - 36 * n; }

// ---- Entry ----------------------------------------------------------------------------

TEST_F(Wheel, EntryAsksTheBalanceAndGreetsTheTable) {
  c.m().record.user_name = "ann";
  launch();
  auto& init = c.http.last("/api/init");
  EXPECT_EQ(init.field("game_id"), "74");
  EXPECT_EQ(init.field("uid"), "42");
  EXPECT_EQ(init.query_value("api_token"), "tok1");
  EXPECT_EQ(c.text("player_txt"), "welcome, ann");
  // Still the lobby's credit from SetUp, since /api/init has not been answered at this point.
  EXPECT_EQ(c.text("zbtproTimerBalance_txt"), "1000.00");
  EXPECT_EQ(c.text("zbtproTimerBalance0_txt"), "1000.00");
  EXPECT_TRUE(c.visible("zbt_connect"));
  EXPECT_EQ(frame("zbtpro_timer_inner_wheel_position"), 6);
  EXPECT_EQ(frame("zbtproTimer_coin_5"), 2);

  EXPECT_EQ(table().port, kPort);
  table().connect_ok();
  // The greeting goes out on connecting, without waiting for the balance answer, so
  // current_balance below is the lobby's 1000.
  auto m = last_sent();
  EXPECT_EQ(m.at("action"), "Initial_start");
  EXPECT_EQ(m.at("api_token"), "tok1");
  EXPECT_EQ(num(m, "user_id"), 42);
  EXPECT_EQ(m.at("agent_id"), "ag");
  EXPECT_EQ(m.at("stock_id"), "st");
  EXPECT_EQ(num(m, "current_balance"), 1000);
  EXPECT_EQ(m.at("dev"), "2");
  // Both must travel as JSON numbers, unlike dev, which goes as the text "2".
  EXPECT_TRUE(m.at("user_id").is_number());
  EXPECT_TRUE(m.at("current_balance").is_number());

  answer_init(1234.5, 77);
  EXPECT_EQ(c.text("zbtproTimerBalance_txt"), "1234.50");
  // The play_id is kept as answered here. By the time the stakes are sent it is one higher: an
  // answer of 500 goes to the table as 501.
  EXPECT_EQ(g().unique_id, 77);
  // The cover stays until the table's round message is in too.
  EXPECT_TRUE(c.visible("zbt_connect"));
  // A time of 0 means no round is under way, yet the message still counts as the table's arrival
  // and lifts the cover. The last history entry is the newest result and places the wheel: 3 gives
  // 144 - 108 = 36 degrees.
  initial_start(0, json::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 3});
  EXPECT_FALSE(c.visible("zbt_connect"));
  EXPECT_EQ(rotation(), rest_angle(3));
}

// Leaving must cut the visit off from its request and its socket. The references taken before
// leave() still reach the first visit's doubles after the second launch, so a late answer can be
// played into the old request while the new one is pending.
TEST_F(Wheel, AnswersOfAnEarlierVisitAreIgnored) {
  launch();
  auto& first = c.http.last("/api/init");
  auto& first_socket = table();
  leave();
  ASSERT_EQ(c.screen(), 2);
  launch();
  // The earlier visit's answer, late: nothing of it counts.
  first.respond_json(json::object{{"status", true}, {"credit", 5}, {"play_id", 1}});
  EXPECT_EQ(c.text("zbtproTimerBalance_txt"), "1000.00");
  EXPECT_FALSE(g().server_value_recieved);
  EXPECT_FALSE(first_socket.listened_to());
  answer_init(900, 10);
  EXPECT_EQ(c.text("zbtproTimerBalance_txt"), "900.00");
}

// Losing the table ends the visit even though its balance request is still pending. Whatever that
// request brings later, a credit, a refusal or an I/O error, must not touch the balance, swap the
// panel or play a sound.
TEST_F(Wheel, ABalanceAnswerAfterTheTableClosedChangesNothing) {
  struct Case {
    const char* name;
    std::string answer;  // empty: an I/O error
  };
  const Case cases[] = {{"credit", R"({"status":true,"credit":5,"play_id":9})"},
                        {"refused", R"({"status":false})"},
                        {"io error", ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    launch();
    table().connect_ok();
    auto& init = c.http.last("/api/init");
    table().close_by_server();
    ASSERT_TRUE(c.visible("network_error"));
    // Counted after the panel is up, so a sound made by the closing itself does not enter the
    // comparison.
    const auto sounds = c.sounds.log().size();
    if (k.answer.empty()) init.fail_io();
    else init.respond(k.answer);
    EXPECT_EQ(c.text("zbtproTimerBalance_txt"), "1000.00");
    EXPECT_EQ(balance(), 1000);
    EXPECT_FALSE(g().server_value_recieved);
    EXPECT_TRUE(c.visible("network_error"));
    EXPECT_FALSE(c.visible("game_unavailable"));
    EXPECT_EQ(c.sounds.log().size(), sounds);
    leave();
    ASSERT_EQ(c.screen(), 2);
  }
}

// An answer that arrives but cannot be accepted shows game_unavailable and closes the table at
// once. A request that fails shows network_error and leaves the socket connected until the panel
// is pressed. The status must be the JSON value true: the text "true" is refused even with a
// credit beside it.
TEST_F(Wheel, BalanceFailuresShowTheirPanels) {
  struct Case {
    const char* name;
    std::string answer;  // empty: an I/O error
    const char* panel;
    bool closes;
  };
  const Case cases[] = {{"refused", R"({"status":false})", "game_unavailable", true},
                        {"status as text", R"({"status":"true","credit":5})", "game_unavailable", true},
                        {"unreadable", "<html>", "game_unavailable", true},
                        {"io error", "", "network_error", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    launch();
    table().connect_ok();
    if (k.answer.empty()) c.http.last("/api/init").fail_io();
    else c.http.last("/api/init").respond(k.answer);
    EXPECT_TRUE(c.visible(k.panel));
    EXPECT_EQ(table().connected(), !k.closes);
    c.press(k.panel);
    EXPECT_EQ(c.screen(), 2);
    EXPECT_FALSE(table().connected());
  }
}

// ---- Gates ------------------------------------------------------------------------------

TEST_F(Wheel, BettingOpensOnceBothArrivalsAreInWhateverTheirOrder) {
  struct Case {
    const char* name;
    bool init_first;
    double time;
    int wait;  // seconds between the round message and a late balance answer
    bool opens;
  };
  // Betting needs both arrivals and more than 5 seconds left at the moment the second one comes. A
  // round of 12 with the balance 4 seconds late opens at 8; a round of 10 with the balance 5
  // seconds late is at 5 and stays closed.
  const Case cases[] = {
      {"balance then round", true, 20, 0, true},   {"round then balance", false, 20, 0, true},
      {"balance at 8 left", false, 12, 4, true},   {"balance at 5 left", false, 10, 5, false},
      {"round with 5 left", true, 5, 0, false},    {"round with 6 left", true, 6, 0, true},
      {"no round under way", true, 0, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    launch();
    table().connect_ok();
    if (k.init_first) answer_init();
    initial_start(k.time);
    seconds(k.wait);
    if (!k.init_first) answer_init();
    EXPECT_EQ(open(), k.opens);
    if (k.opens) {
      // The clock runs from the round message, not from the opening of betting, so the wait for
      // the balance is already taken off: 12 - 4 leaves 8.
      EXPECT_EQ(g().zbtproTimer_actual_time, k.time - k.wait);
    }
    leave();
  }
}

// Start_game carries no time, so the client runs a full round of 40 seconds, which reads 39 after
// the first. Initial_start with time 0 leaves the client between rounds, the state in which
// Start_game is accepted.
TEST_F(Wheel, StartGameOpensBettingOnlyWithTheBalanceIn) {
  launch();
  table().connect_ok();
  initial_start(0);
  answer_init();
  EXPECT_FALSE(open());
  start_game(json::array{0, 1, 2, 3, 4, 5, 6, 7, 8, 2});
  EXPECT_TRUE(open());
  EXPECT_EQ(rotation(), rest_angle(2));
  seconds(1);
  EXPECT_EQ(c.text("fortune_time_txt"), "00 : 39");
  // Taken only between rounds.
  start_game();
  EXPECT_EQ(c.text("fortune_time_txt"), "00 : 39");
}

// Joining below the 5-second mark skips the moment at which stakes are sent, so no Bet_values goes
// out. The round itself still counts: the wheel spins at 0 and takes a result, whose win must be 0
// because nothing was staked.
TEST_F(Wheel, ARoundWithThreeSecondsLeftSendsNothingAndStillSpins) {
  enter(3);
  EXPECT_FALSE(open());
  // Drops the greeting sent on connecting, so that an empty list later proves no stakes went out.
  table().clear_sent();
  std::vector<std::string> clock;
  for (int i = 0; i < 3; ++i) {
    seconds(1);
    clock.push_back(c.text("fortune_time_txt"));
  }
  EXPECT_EQ(clock, (std::vector<std::string>{"00 : 02", "00 : 01", "00 : 00"}));
  EXPECT_TRUE(table().sent().empty());
  EXPECT_TRUE(c.visible("zbtproTimer_inner_wheel"));
  angle_no(6, 1, 0);
  frames(181);
  EXPECT_EQ(rotation(), rest_angle(6));
  EXPECT_EQ(c.text("zbtpro_timer_inner_wheel_position/win_position_text"), "6");
}

// ---- Clock and stakes sent --------------------------------------------------------------

TEST_F(Wheel, ClockAndTimeBarFollowTheRound) {
  // The bar's mask moves 5 units for each second gone from a 40-second round: x = 965 + 5 * (40 -
  // seconds left). It stands at 965 until the first tick, even when joining at 30; that tick then
  // takes it to 965 + 5 * 11 = 1020, and at 0 it reaches 965 + 200 = 1165.
  enter(30);
  const double start_x = c.t.get("screen/zbt_timer_masktop")->x();
  EXPECT_EQ(start_x, 965);
  seconds(1);
  EXPECT_EQ(c.text("fortune_time_txt"), "00 : 29");
  EXPECT_EQ(c.t.get("screen/zbt_timer_masktop")->x(), 965 + 5 * 11);
  EXPECT_EQ(c.t.get("screen/zbt_timer_mask")->mask(), c.t.get("screen/zbt_timer_masktop"));
  seconds(19);
  EXPECT_EQ(c.text("fortune_time_txt"), "00 : 10");
  // Played from its frame 2 (a stage frame may have come in the same instant).
  EXPECT_TRUE(c.t.get_as<Clip>("screen/zbt_timer_pop_lst")->playing());
  EXPECT_LE(frame("zbt_timer_pop_lst"), 3);
  EXPECT_EQ(c.sounds.plays("sfx_last_chance"), 1);
  seconds(10);
  EXPECT_EQ(c.text("fortune_time_txt"), "00 : 00");
  EXPECT_EQ(c.t.get("screen/zbt_timer_masktop")->x(), 1165);
}

// The time is cut down to whole seconds and capped at the 40 of one round, and a number sent as
// text is read too. Without whole seconds the clock could step over the exact 5 at which betting
// closes and the stakes are sent.
TEST_F(Wheel, TheTablesTimeIsTakenInWholeSecondsOfOneRound) {
  struct Case {
    const char* name;
    json::value time;
    int whole;  // the seconds the clock runs
  };
  const Case cases[] = {{"a fraction", 12.5, 12}, {"a fraction as text", "20.9", 20}, {"more than a round", 1e12, 40}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    launch();
    answer_init();
    table().connect_ok();
    table().receive_json(json::object{{"message", "Initial_start"}, {"time", k.time}, {"history", ten(0)}, {"bonus", ten(1)}});
    ASSERT_TRUE(open());
    seconds(1);
    EXPECT_EQ(c.text("fortune_time_txt"), "00 : " + std::to_string(k.whole - 1));
    // One second has passed, so whole - 1 are left and 40 - (whole - 1) = 41 - whole are gone. For
    // 12 that is 965 + 5 * 29 = 1110.
    EXPECT_EQ(c.t.get("screen/zbt_timer_masktop")->x(), 965 + 5 * (41 - k.whole));
    // Betting still closes with 5 seconds left and the stakes go.
    table().clear_sent();
    // With the second already played this makes whole - 6 seconds gone, so 6 are left and betting
    // is still open. The next second reaches 5 and closes it.
    seconds(k.whole - 7);
    EXPECT_TRUE(open());
    seconds(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(c.text("fortune_time_txt"), "00 : 05");
    ASSERT_FALSE(table().sent().empty());
    EXPECT_EQ(last_sent().at("action"), "Bet_values");
    leave();
  }
}

// The close at 5 seconds left does three things together: it disarms the board, sends the stakes
// and keeps their total for the previous-bet button. Three chips of 10 leave 1000 - 30 = 970, and
// that reduced balance is what goes to the table.
TEST_F(Wheel, StakesGoToTheTableWithFiveSecondsLeft) {
  enter(30);
  choose(10);
  place(3, 2);
  place(7);
  EXPECT_EQ(balance(), 970);
  seconds(24);
  EXPECT_TRUE(open());
  seconds(1);
  EXPECT_FALSE(open());
  auto m = last_sent();
  EXPECT_EQ(m.at("action"), "Bet_values");
  EXPECT_EQ(num(m, "unique_id"), 501);
  EXPECT_EQ(num(m, "current_balance"), 970);
  EXPECT_EQ(num(m, "total_bet"), 30);
  // One entry for each number from 0 to 9, in order, with zeros where nothing is staked; the place
  // in the array is the number.
  EXPECT_EQ(m.at("bet_values"), (json::array{0, 0, 0, 20, 0, 0, 0, 10, 0, 0}));
  EXPECT_EQ(m.at("api_token"), "tok1");
  EXPECT_EQ(g().zbtproTimer_previous_total, 30);
  // The stakes stay on view through the spin.
  EXPECT_EQ(c.text("zbtproTimer_bet3/bet_txt"), "20");
  EXPECT_FALSE(c.visible("zbtpro_timer_inner_wheel_position"));
  EXPECT_EQ(c.sounds.plays("sfx_nomoregames"), 1);
}

TEST_F(Wheel, BalancesStayExactDecimals) {
  // A credit of 100.1 less seven chips of 2 and three of 10: as doubles the
  // balance would go out as 56.099999999999994.
  enter(30, 100.1);
  choose(2);
  place(3, 7);
  choose(10);
  place(7, 3);
  EXPECT_EQ(c.text("zbtproTimerBalance_txt"), "56.10");
  seconds(25);
  ASSERT_FALSE(table().sent().empty());
  // The raw text is searched because the digits as written are what matters here. The comma after
  // 56.1 belongs to the search: without it a longer figure such as 56.12 would match as well.
  const std::string sent = table().sent().back();
  EXPECT_NE(sent.find("\"current_balance\":56.1,"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\"bet_values\":[0,0,0,14,0,0,0,30,0,0]"), std::string::npos) << sent;
}

// The chips left on view from an earlier round are not stakes of this one. Sending them would
// stake money that was never taken from the balance in this round, so the message must carry zeros
// although the board still shows 10 on number 3.
TEST_F(Wheel, ARoundWithoutBettingSendsNoStakesWhateverTheBoardShows) {
  enter(30);
  choose(10);
  place(3);
  seconds(30);
  angle_no(4, 1, 0);
  frames(181);
  // The balance answer of the stop never comes: the next round opens no betting.
  start_game();
  EXPECT_FALSE(open());
  EXPECT_EQ(c.text("zbtproTimer_bet3/bet_txt"), "10");
  // A round opened by Start_game lasts 40 seconds, so 35 bring it to the 5 left at which the
  // message is sent.
  seconds(35);
  auto m = last_sent();
  EXPECT_EQ(m.at("action"), "Bet_values");
  EXPECT_EQ(num(m, "total_bet"), 0);
  EXPECT_EQ(m.at("bet_values"), ten(0));
  // Nothing to offer again in the round after.
  EXPECT_EQ(g().zbtproTimer_previous_total, 0);
}

// ---- Spin, result and win check ------------------------------------------------------------

TEST_F(Wheel, TheSpinComesToRestOnTheNumberInFrame181) {
  // These rest at 144, 0 and 180 degrees; 9 is the number outside the formula of rest_angle.
  for (int n : {0, 4, 9}) {
    SCOPED_TRACE(n);
    enter(30);
    // The sound log and the request log run on over the visits of this loop, so counts are
    // compared with those taken just before.
    const int spins = c.sounds.plays("sfx_simplerotation");
    seconds(30);
    EXPECT_EQ(c.sounds.plays("sfx_simplerotation"), spins + 1);
    const double before = rotation();
    frames(3);
    // While the result is awaited the wheel turns 20 degrees a frame, and the rotation is not
    // wrapped at 360, so plain differences hold.
    EXPECT_NEAR(rotation(), before + 60, 1e-9);
    angle_no(n, 1, 0);
    // The result makes the wheel jump to a fixed offset from its resting angle. The slowing turn
    // therefore always covers the same distance, 6 * 360 - 171 = 1989 degrees in 180 frames,
    // whatever the angle at which the result arrived.
    EXPECT_EQ(rotation(), rest_angle(n) + 170);
    EXPECT_EQ(frame("zbtpro_timer_inner_wheel_position"), 1);
    EXPECT_FALSE(c.visible("zbtproTimer_inner_wheel"));
    frames(180);
    // One degree short, after turning six times less 171 degrees.
    EXPECT_NEAR(rotation(), rest_angle(n) + 6 * 360 - 1, 1e-6);
    EXPECT_FALSE(c.visible("zbt_wheel_glow"));
    const auto inits = c.http.count("/api/init");
    frames(1);
    // Frame 181 sets the resting angle itself instead of adding a last step, which removes the six
    // turns and any rounding from the sum. That is why this check is exact while the one before it
    // allows a tolerance.
    EXPECT_EQ(rotation(), rest_angle(n));
    EXPECT_TRUE(c.visible("zbt_wheel_glow"));
    // Coming to rest asks for the balance again, and the next round opens betting only once that
    // request is answered.
    EXPECT_EQ(c.http.count("/api/init"), inits + 1);
    EXPECT_EQ(g().zbtproTimer_history_val.back(), n);
    EXPECT_EQ(g().game_started, 0);
    // No win: the strip shows the result at once.
    EXPECT_EQ(c.text("history_box_9/number_txt"), std::to_string(n));
    frames(5);
    EXPECT_EQ(rotation(), rest_angle(n));
    leave();
  }
}

// A stake of 20 pays 20 * 9 = 180 as the base win and 180 * 3 = 540 with the bonus. The table's
// figure must equal the client's own. After a win the round stays in progress until the pop-up
// opens, whereas a round without a win ends as soon as the wheel rests.
TEST_F(Wheel, AWinWithABonusPassesTheCheckAndCountsUp) {
  enter(30);
  choose(10);
  place(7, 2);
  seconds(30);
  angle_no(7, 3, 540);
  EXPECT_FALSE(c.visible("network_error"));
  // The result sets this clip to the frame of its bonus: 3 here, 1 for a result without one.
  EXPECT_EQ(frame("zbtpro_timer_inner_wheel_position"), 3);
  EXPECT_EQ(g().gameSummaryId, (std::vector<double>{501}));
  EXPECT_EQ(g().gameSummaryWon, (std::vector<orv::net::money>{540}));
  frames(181);
  EXPECT_EQ(c.text("zbtproTimer_totalwin_txt"), "540.00");
  // A win shows in the strip once its figures are final.
  EXPECT_EQ(c.text("history_box_9/number_txt"), "0");
  EXPECT_EQ(g().game_started, 1);
  // The result sound's end opens the pop-up of bonus 3; the base win 180 counts from 50.
  ASSERT_TRUE(until([&] { return c.visible("youwin_base3"); }));
  EXPECT_EQ(g().game_started, 0);
  // The pop-up may already have had its first frame.
  const orv::net::money from = g().minNum;
  EXPECT_TRUE(from == 50 || from == 51) << from;
  frames(10);
  EXPECT_EQ(c.text("youwin_base3/zbtpro_timer_youwon/youwon_txt"), net::two_decimals(from + 10));
  // The total runs along as the bonus times the counted base win, so both texts reach their final
  // figures together.
  EXPECT_EQ(c.text("youwin_base3/zbtpro_timer_youwon/totwon_txt"), net::two_decimals(3 * (from + 10)));
  // The you-win sound bounds the count-up: its end shows the final figures.
  ASSERT_TRUE(until([&] { return c.sounds.log().back().kind == RecordingSoundBank::Entry::complete &&
                                 c.sounds.log().back().name == "sfx_youwin"; }));
  EXPECT_EQ(c.text("youwin_base3/zbtpro_timer_youwon/youwon_txt"), "180.00");
  EXPECT_EQ(c.text("youwin_base3/zbtpro_timer_youwon/totwon_txt"), "540.00");
  // The newest box: the number beside the bonus mark of 3.
  EXPECT_EQ(frame("history_box_9"), 8);
  EXPECT_EQ(c.text("history_box_9/number_txt"), "");
  EXPECT_EQ(c.text("history_box_9/bonusnumber_txt"), "7");
  EXPECT_EQ(frame("history_box_9/bns"), 3);
  frames(5);
  EXPECT_EQ(c.text("youwin_base3/zbtpro_timer_youwon/youwon_txt"), "180.00");
  // The next round's opening puts the pop-up away.
  answer_init(1500, 600);
  start_game();
  EXPECT_TRUE(open());
  frames(6);
  EXPECT_FALSE(c.visible("youwin_base3"));
}

// The start follows the base win, not the amount paid: 90 counts from 0, 900 from 50 and 4500 from
// 500. The second case pays 1800, and dividing by its bonus of 2 gives the 900 that decides.
TEST_F(Wheel, TheCountUpStartsByTheSizeOfTheBaseWin) {
  struct Case {
    double stake;
    int bonus;
    double from;
  };
  // Base wins of 90, 900 and 4500 (a bonus divides the win first: 100 x 9 x 2 is 900 a bonus).
  const Case cases[] = {{10, 1, 0}, {100, 2, 50}, {500, 1, 500}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stake);
    // The usual credit of 1000 is raised so that the balance covers each of the stakes with room
    // to spare.
    enter(30, 10000);
    choose(k.stake);
    place(2);
    seconds(30);
    angle_no(2, k.bonus, k.stake * 9 * k.bonus);
    frames(181);
    const std::string pop = "youwin_base" + std::to_string(k.bonus);
    ASSERT_TRUE(until([&] { return c.visible(pop); }));
    const orv::net::money from = g().minNum;
    EXPECT_TRUE(from == k.from || from == k.from + 1) << from;
    leave();
  }
}

// The client works out the win from its own stakes and accepts nothing else. With 20 on number 7
// and a bonus of 3 it expects exactly 540; on a number without a stake it expects 0. Each mismatch
// closes the table, stops the sounds and shows game_unavailable.
TEST_F(Wheel, AResultThatFailsTheCheckLeavesTheGame) {
  struct Case {
    const char* name;
    json::value number, bonus, win;
  };
  const Case cases[] = {{"win one too many", 7, 3, 541},  {"win a hundredth too many", 7, 3, 540.01},
                        {"win a hundredth short", 7, 3, 539.99}, {"win on a number not staked", 2, 1, 90},
                        {"number 10", 10, 1, 0},          {"number -1", -1, 1, 0},
                        {"number 2.5", 2.5, 1, 0},        {"bonus 0", 7, 0, 0},
                        {"bonus 6", 7, 6, 1080},          {"win not a number", 7, 1, "lots"},
                        // The check is exact: no figure near the client's own passes for it.
                        {"win a millionth over", 7, 3, 540.000001},
                        {"win with more decimals than money keeps", 7, 3, 540.0000001}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    enter(30);
    choose(10);
    place(7, 2);
    seconds(30);
    angle_no(k.number, k.bonus, k.win);
    // The table is there but its word is refused: not a lost connection.
    EXPECT_TRUE(c.visible("game_unavailable"));
    EXPECT_FALSE(c.visible("network_error"));
    EXPECT_FALSE(table().connected());
    EXPECT_EQ(c.sounds.log().back().kind, RecordingSoundBank::Entry::stop_all);
    // The wheel is stopped: no frame turns it further.
    const double r = rotation();
    frames(3);
    EXPECT_EQ(rotation(), r);
    c.press("game_unavailable");
    EXPECT_EQ(c.screen(), 2);
  }
}

// A known message with lists of the wrong length or entries out of range ends the game: history
// needs ten numbers from 0 to 9, bonus ten from 1 to 5. Digits sent as text are read as numbers. A
// message the client does not recognise is dropped and the table stays connected.
TEST_F(Wheel, TheTableMessagesAreChecked) {
  struct Case {
    const char* name;
    json::object message;
    bool fails;
  };
  const Case cases[] = {
      {"history of nine", {{"message", "Initial_start"}, {"time", 20}, {"history", json::array{1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"bonus", ten(1)}}, true},
      {"history entry 10", {{"message", "Initial_start"}, {"time", 20}, {"history", json::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {"bonus", ten(1)}}, true},
      {"bonus entry 6", {{"message", "Initial_start"}, {"time", 20}, {"history", ten(1)}, {"bonus", ten(6)}}, true},
      {"numbers as texts", {{"message", "Initial_start"}, {"time", "20"}, {"history", json::array{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}}, {"bonus", ten(2)}}, false},
      {"another message", {{"message", "hello"}}, false},
      {"messsage spelt with three s", {{"messsage", "Initial_start"}, {"time", 20}}, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    launch();
    answer_init();
    table().connect_ok();
    table().receive_json(k.message);
    EXPECT_EQ(c.visible("game_unavailable"), k.fails);
    EXPECT_FALSE(c.visible("network_error"));
    EXPECT_EQ(table().connected(), !k.fails);
    leave();
  }
  // Not JSON: dropped.
  launch();
  table().connect_ok();
  table().receive("not json");
  EXPECT_FALSE(c.visible("network_error"));
}

// Once the wheel has stopped, a second result must not be kept, or it could be taken for the
// result of the next round. The wheel stays on 1, at 144 - 36 = 108 degrees, and the table is not
// treated as faulty.
TEST_F(Wheel, AResultIsTakenOnlyWhileARoundAwaitsIt) {
  enter(30);
  seconds(30);
  angle_no(1, 1, 0);
  frames(181);
  // After the stop and before betting opens again: ignored.
  angle_no(5, 1, 0);
  EXPECT_FALSE(g().ZBPT_timer_whl_rotation_valrecieved);
  EXPECT_EQ(rotation(), rest_angle(1));
  EXPECT_FALSE(c.visible("network_error"));
}

// ---- Guard and failures --------------------------------------------------------------------

TEST_F(Wheel, NoResultWithinTenSecondsOfTheSpinLeavesTheGame) {
  enter(30);
  seconds(30);
  seconds(9);
  EXPECT_FALSE(c.visible("network_error"));
  seconds(1);
  EXPECT_TRUE(c.visible("network_error"));
  EXPECT_FALSE(table().connected());
}

// A result that comes too early is not saved up for the spin. By the time the wheel turns the flag
// is down again, so the round still waits for a result of its own and the guard runs out.
TEST_F(Wheel, AResultDuringBettingIsClearedByTheCloseAndTheGuardFires) {
  enter(30);
  angle_no(3, 1, 0);
  seconds(30);
  EXPECT_FALSE(g().ZBPT_timer_whl_rotation_valrecieved);
  seconds(10);
  EXPECT_TRUE(c.visible("network_error"));
}

// Without the balance the client only watches: the 40-second clock runs and the wheel spins, but a
// result is not taken, so the guard ends the visit. With the balance in, a round joined too late
// for betting does take its result.
TEST_F(Wheel, ARoundWithoutTheBalanceAnswerTakesNoResult) {
  launch();
  table().connect_ok();
  initial_start(0);
  start_game();
  EXPECT_FALSE(open());
  seconds(40);
  angle_no(3, 1, 0);
  EXPECT_FALSE(g().ZBPT_timer_whl_rotation_valrecieved);
  seconds(10);
  EXPECT_TRUE(c.visible("network_error"));
}

// A close by the server, an I/O error and a security error must end alike. The stake already
// placed stays deducted, 1000 - 10 = 990, because the client cannot tell whether the table will
// still settle it; the next visit takes its balance from the server.
TEST_F(Wheel, ALostTableClosesTheGame) {
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    enter(30);
    choose(10);
    place(1);
    if (how == 0) table().close_by_server();
    else if (how == 1) table().fail_io();
    else table().fail_security();
    EXPECT_TRUE(c.visible("network_error"));
    // The board is disarmed and the clock stopped.
    EXPECT_FALSE(c.visible("zbtproTimer_odd_btn"));
    const std::string clock = c.text("fortune_time_txt");
    seconds(3);
    EXPECT_EQ(c.text("fortune_time_txt"), clock);
    // Nothing was given back locally.
    EXPECT_EQ(balance(), 990);
    c.press("network_error");
    EXPECT_EQ(c.screen(), 2);
  }
}

// ---- Board ----------------------------------------------------------------------------------

TEST_F(Wheel, StakesFollowTheBalanceAndTheLimits) {
  struct Case {
    const char* name;
    double balance, chip;
    std::vector<int> presses;
    std::vector<double> stakes;  // on 0 to 9 afterwards, as far as given
    double balance_after;
    bool popup;
  };
  const Case cases[] = {
      {"the second press is not covered", 12.5, 10, {4, 4}, {0, 0, 0, 0, 10}, 2.5, true},
      {"a press that would pass 5000", 100000, 500, std::vector<int>(11, 3), {0, 0, 0, 5000}, 95000, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    enter(30, k.balance);
    choose(k.chip);
    for (int n : k.presses) place(n);
    for (std::size_t i = 0; i < k.stakes.size(); ++i) EXPECT_EQ(stake(static_cast<int>(i)), k.stakes[i]);
    EXPECT_EQ(balance(), k.balance_after);
    EXPECT_EQ(c.visible("insufficient_balance"), k.popup);
    leave();
  }
}

// The limit includes 5000 itself. The presses add up to 4500 + 400 + 50 + 40 + 5 = 4995, one more
// 5 lands exactly on the limit, and the next is refused without a pop-up although the balance
// would cover it.
TEST_F(Wheel, TheLastChipUpToTheLimitIsPlaced) {
  enter(30, 100000);
  choose(500);
  place(3, 9);
  choose(100);
  place(3, 4);
  choose(50);
  place(3);
  choose(10);
  place(3, 4);
  choose(5);
  place(3);
  EXPECT_EQ(stake(3), 4995);
  place(3);
  EXPECT_EQ(stake(3), 5000);
  place(3);
  EXPECT_EQ(stake(3), 5000);
  EXPECT_FALSE(c.visible("insufficient_balance"));
}

// The buttons place the chosen chip number by number, in ascending order, for as long as the
// balance lasts. From 250 a chip of 100 reaches 1 and 3; the remaining 50 does not cover 5. Unlike
// a single press this opens no pop-up. The 50 then pays for exactly five chips of 10 on the even
// numbers.
TEST_F(Wheel, OddAndEvenPlaceWhatTheBalanceCovers) {
  enter(30, 250);
  choose(100);
  c.click("zbtproTimer_odd_btn");
  EXPECT_EQ(stake(1), 100);
  EXPECT_EQ(stake(3), 100);
  EXPECT_EQ(stake(5), 0);
  EXPECT_EQ(balance(), 50);
  EXPECT_FALSE(c.visible("insufficient_balance"));
  // One click for the whole button, not one for each chip it places.
  EXPECT_EQ(c.sounds.plays("zbt_pro_timer_btnclick"), 1);
  choose(10);
  c.click("zbtproTimer_even_btn");
  for (int n : {0, 2, 4, 6, 8}) EXPECT_EQ(stake(n), 10);
  EXPECT_EQ(balance(), 0);
}

TEST_F(Wheel, DoubleDoublesStakesOfUpTo2500AgainstTheWholeTotal) {
  enter(30, 100000);
  choose(500);
  place(2, 6);
  choose(100);
  place(5);
  EXPECT_EQ(g().zbtproTimer_totalBet, 3100);
  // A balance equal to the total.
  c.m().record.game_balance = 3100;
  c.press("zbtproTimer_double_btn");
  EXPECT_EQ(stake(2), 3000);
  EXPECT_EQ(stake(5), 200);
  EXPECT_EQ(g().zbtproTimer_totalBet, 3200);
  EXPECT_EQ(balance(), 3000);
  EXPECT_EQ(c.text("zbtproTimer_bet5/bet_txt"), "200");
  // The stack is built for the new stake: 200 is two chips of 100.
  EXPECT_EQ(g().zbtproTimer_positions_array[5].coins_array.size(), 2u);
  // Now the balance is below the total: the pop-up, and nothing changes.
  c.m().record.game_balance = 3199;
  c.press("zbtproTimer_double_btn");
  EXPECT_TRUE(c.visible("insufficient_balance"));
  EXPECT_EQ(stake(5), 200);
  EXPECT_EQ(balance(), 3199);
  c.press("insufficient_balance/insuf/ok_btn");
  frames(6);
  EXPECT_FALSE(c.visible("insufficient_balance"));
}

// Clearing gives the stakes back to the balance, 960 + 40 = 1000, and does not make them a
// previous bet: that offer comes only from stakes sent in a played round. Taking it charges the
// balance again, 970 - 30 = 940, and then makes way for the double button.
TEST_F(Wheel, ClearAndPreviousBet) {
  enter(30);
  choose(10);
  place(0);
  place(9, 3);
  EXPECT_TRUE(c.visible("zbtproTimer_clear_btn"));
  c.press("zbtproTimer_clear_btn");
  EXPECT_EQ(balance(), 1000);
  EXPECT_EQ(c.text("zbtproTimer_bet9/bet_txt"), "");
  EXPECT_TRUE(g().zbtproTimer_positions_array[9].coins_array.empty());
  EXPECT_FALSE(c.visible("zbtproTimer_clear_btn"));
  EXPECT_FALSE(c.visible("zbtproTimer_previous_btn"));
  place(9, 3);
  seconds(30);
  angle_no(1, 1, 0);
  frames(181);
  answer_init(970, 600);
  start_game();
  // The board starts empty; previous offers the round just played.
  EXPECT_EQ(stake(9), 0);
  EXPECT_TRUE(c.visible("zbtproTimer_previous_btn"));
  c.click("zbtproTimer_previous_btn");
  EXPECT_EQ(stake(9), 30);
  EXPECT_EQ(balance(), 940);
  EXPECT_EQ(c.text("zbtproTimer_bet9/bet_txt"), "30");
  EXPECT_FALSE(c.visible("zbtproTimer_previous_btn"));
  EXPECT_TRUE(c.visible("zbtproTimer_double_btn"));
}

TEST_F(Wheel, PreviousBetIsOfferedOnlyWhenTheBalanceCoversIt) {
  enter(30);
  choose(500);
  place(4);
  seconds(30);
  angle_no(1, 1, 0);
  frames(181);
  answer_init(400, 600);
  start_game();
  EXPECT_FALSE(c.visible("zbtproTimer_previous_btn"));
  // Called directly because the button is hidden. The handler has to check the balance itself, 400
  // against a previous total of 500, and place nothing.
  g().zbtproTimer_prevBet_mouseEvent_fn();
  EXPECT_EQ(stake(4), 0);
  EXPECT_EQ(balance(), 400);
}

TEST_F(Wheel, ChipStacksShowTheStake) {
  struct Case {
    std::vector<double> chips;
    std::vector<std::string> stack;
  };
  // The stake is shown in as few kinds of chip as it breaks into from the largest down: 665 takes
  // one each of 500, 100, 50, 10 and 5, and 9 takes 5, 2 and 2.
  const Case cases[] = {{{500}, {"zbtproCoin500"}},
                        {{500, 100, 50, 10, 5}, {"zbtproCoin500", "zbtproCoin100", "zbtproCoin50", "zbtproCoin10", "zbtproCoin5"}},
                        {{5, 2, 2}, {"zbtproCoin5", "zbtproCoin2", "zbtproCoin2"}},
                        {{10, 2}, {"zbtproCoin10", "zbtproCoin2"}}};
  for (const auto& k : cases) {
    enter(30);
    double total = 0;
    for (double chip : k.chips) {
      choose(chip);
      place(6);
      total += chip;
    }
    const auto& coins = g().zbtproTimer_positions_array[6].coins_array;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < coins.size(); ++i) {
      names.push_back(coins[i]->name());
      EXPECT_EQ(coins[i]->scale_x(), 0.28);
      EXPECT_EQ(coins[i]->scale_y(), 0.28);
      EXPECT_EQ(coins[i]->x(), 0);
      // Each chip sits one unit above the one before it, with a small constant offset: -0.01,
      // -1.01, -2.01 and so on.
      EXPECT_NEAR(coins[i]->y(), -(static_cast<double>(i) + 0.01), 1e-12);
      EXPECT_EQ(coins[i]->parent(), c.t.get("screen/zbtproTimer_bet6"));
    }
    EXPECT_EQ(names, k.stack);
    EXPECT_EQ(c.text("zbtproTimer_bet6/bet_txt"), net::shortest_decimal(total));
    leave();
  }
}

TEST_F(Wheel, TheBoardAnswersOnlyWhileBettingIsOpen) {
  launch();
  answer_init();
  table().connect_ok();
  initial_start(0);
  EXPECT_FALSE(open());
  // Chips answer from entry until betting first closes.
  choose(50);
  EXPECT_EQ(g().zbtproTimer_coinValue, 50);
  start_game();
  // Five of the 40 seconds are left, so betting closes for the first time in this visit. From here
  // the chips are disarmed too, and the chosen value stays at 50.
  seconds(35);
  EXPECT_FALSE(open());
  choose(10);
  EXPECT_EQ(g().zbtproTimer_coinValue, 50);
  c.press("zbtproTimer_bet3");
  EXPECT_EQ(stake(3), 0);
  EXPECT_EQ(balance(), 1000);
}

// ---- History strip and info window ---------------------------------------------------------

TEST_F(Wheel, HistoryBoxesShowBonusMarks) {
  launch();
  answer_init();
  table().connect_ok();
  // Boxes 0 and 1 both hold a 4 and differ only in the bonus, so they show its effect alone: with
  // a bonus of 1 the number stands in number_txt, with a higher one it moves to bonusnumber_txt
  // beside a mark whose frame is the bonus.
  initial_start(0, json::array{4, 4, 0, 1, 2, 3, 5, 6, 7, 9}, json::array{1, 4, 1, 1, 1, 1, 1, 1, 5, 2});
  struct Box {
    int index, frame;
    const char* number;
    const char* bonus_number;
    int mark;
  };
  const Box boxes[] = {{0, 5, "4", "", 1}, {1, 5, "", "4", 4}, {8, 8, "", "7", 5}, {9, 10, "", "9", 2}};
  for (const auto& b : boxes) {
    const std::string box = "history_box_" + std::to_string(b.index);
    SCOPED_TRACE(box);
    EXPECT_EQ(frame(box), b.frame);
    EXPECT_EQ(c.text(box + "/number_txt"), b.number);
    EXPECT_EQ(c.text(box + "/bonusnumber_txt"), b.bonus_number);
    EXPECT_EQ(frame(box + "/bns"), b.mark);
  }
}

// A round enters the list only if something was staked in it, and its id is one above the play_id
// answered before it. The rounds here run as 501, 601, 701 and 801; 601 has no stake, so it leaves
// no row, and the rows are still numbered 1 to 3 without a gap.
TEST_F(Wheel, TheInfoWindowListsTheRoundsOfThisVisitWithAStake) {
  enter(30);
  // Rounds: a win, a round without a stake, a loss, a loss.
  const struct {
    int stake_on;  // -1: none
    int result, bonus;
    double play_id;
  } rounds[] = {{3, 3, 2, 600}, {-1, 1, 1, 700}, {5, 1, 1, 800}, {6, 0, 1, 900}};
  choose(10);
  int left = 30;
  for (const auto& r : rounds) {
    if (r.stake_on >= 0) place(r.stake_on);
    seconds(left);
    // Only the first round was joined with 30 seconds left; those opened by Start_game run for 40.
    left = 40;
    angle_no(r.result, r.bonus, r.stake_on == r.result ? 10 * 9 * r.bonus : 0);
    frames(181);
    // Time for the win of the first round to reach its pop-up. Until then that round is still in
    // progress and Start_game would be ignored.
    seconds(5);
    answer_init(1000, r.play_id);
    start_game();
    ASSERT_TRUE(open());
  }
  c.press("info_btn");
  EXPECT_TRUE(c.visible("zorbit_infowindow"));
  EXPECT_EQ(frame("zorbit_infowindow/rules"), 2);
  EXPECT_TRUE(c.visible("zorbit_infowindow/rules_window"));
  c.press("zorbit_infowindow/history");
  EXPECT_EQ(frame("zorbit_infowindow/history"), 2);
  EXPECT_FALSE(c.visible("zorbit_infowindow/rules_window"));
  const auto& rows = g().summaryObjects;
  ASSERT_EQ(rows.size(), 3u);
  const char* expect[3][4] = {{"1", "501", "10", "180"}, {"2", "701", "10", "0"}, {"3", "801", "10", "0"}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* row = rows[i].get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->y(), 40.0 * static_cast<double>(i));
    EXPECT_EQ(row->parent()->name(), "historyvalues");
    const char* fields[4] = {"slNo_txt", "idNo_txt", "btNo_txt", "wnNo_txt"};
    for (int f = 0; f < 4; ++f) EXPECT_EQ(row->find_as<TextField>(fields[f])->text(), expect[i][f]);
  }
  // The totals cover the listed rows: three stakes of 10, and the single win of 10 * 9 * 2 = 180.
  EXPECT_EQ(c.text("zorbit_infowindow/historywindow/ttbtTxt"), "30");
  EXPECT_EQ(c.text("zorbit_infowindow/historywindow/ttwnTxt"), "180");
  // Pressing the tab again rebuilds the rows, none twice.
  c.press("zorbit_infowindow/history");
  EXPECT_EQ(g().summaryObjects.size(), 3u);
  // Counted on the parent clip as well, since old rows left on the stage would not show in
  // summaryObjects.
  EXPECT_EQ(g().summaryObjects[0]->parent()->num_children(), 3u);
  // Closing betting leaves the window open, its tabs working.
  seconds(35);
  EXPECT_FALSE(open());
  EXPECT_TRUE(c.visible("zorbit_infowindow"));
  c.press("zorbit_infowindow/rules");
  EXPECT_TRUE(c.visible("zorbit_infowindow/rules_window"));
  c.press("zorbit_infowindow/close_btn");
  EXPECT_FALSE(c.visible("zorbit_infowindow"));
  // The info button answers only while betting is open.
  c.press("info_btn");
  EXPECT_FALSE(c.visible("zorbit_infowindow"));
}

}  // namespace
}  // namespace orv::test
