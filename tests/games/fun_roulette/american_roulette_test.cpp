// Scenario tests of the American fun roulette: the whole client in-process,
// the test playing the server.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <boost/json.hpp>

#include "games/fun_roulette/american_roulette.h"
#include "games/fun_roulette/american_table_art.h"
#include "net/number_text.h"
#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace {

namespace json = boost::json;
using orv::Clip;
using orv::games::american_board;
using orv::games::american_roulette;
using orv::test::ClientFixture;
using orv::test::RecordedRequest;

// One logged-in client serves the whole test, and table-driven tests reuse it from case to case.
// Balances, request counts and the game object's fields therefore carry over unless a case resets
// them or measures from a baseline. Throughout these tests number 37 stands for the double zero.
class American : public ::testing::Test {
 protected:
  ClientFixture c;
  // Kept from the login so that tests can tell whether a refusal that leads back to the log-in
  // screen also closed the connection.
  orv::test::RecordedSocket* login_socket = nullptr;

  void SetUp() override {
    c.log_in();
    // Taken only after the login, because it is the login that opens the socket this points at.
    login_socket = &c.sockets.last();
  }

  // Fields in the argument replace or extend the default answer, so a test names just what matters
  // to it. For example {"roulette_time", 50} starts a round with 50 seconds passed and 10 left.
  static json::object start_answer(json::object over = {}) { return orv::test::american_start_answer(std::move(over)); }

  // Works only from the lobby, since it presses the lobby's icon; tests that launch again first
  // leave the table or call show_screen(2).
  void launch(json::object over = {}) {
    c.press("fun_rlt_america_icon");
    c.http.last("/api/start").respond_json(start_answer(std::move(over)));
    // Screen 15 is the roulette table. A failed ASSERT here returns from this helper alone, and
    // the calling test goes on with its next line.
    ASSERT_EQ(c.screen(), 15);
  }

  // The game object must already exist. It can still be read after the table has closed, which the
  // refund checks rely on when they look at total_bet from the lobby.
  american_roulette& g() { return *c.m().game<american_roulette>(); }

  // Plays the clock forward until the round shows `left` seconds.
  void until_left(double left) {
    // Steps of 50 ms divide a second evenly, so the loop stops on the very tick that first shows
    // the value, and later advances count from there. The cap is 1400 x 50 ms = 70 s, enough for
    // the longest corrected round of 68 s. If the value already shows, no time passes.
    for (int i = 0; i < 1400 && g().round_time_remaining != left; ++i) c.t.advance(50);
    ASSERT_EQ(g().round_time_remaining, left);
  }

  // Places `chips` chips of the selected value on a position (the first press
  // of an open period only enlarges the board).
  void place(const std::string& position, int chips = 1) {
    // In the large view the enlarging press is skipped, so the requested number of chips is exact.
    // When betting is closed the board does not enlarge, and the presses simply place nothing.
    if (!g().big_view) c.click("roulette_table/" + position);
    for (int i = 0; i < chips; ++i) c.click("roulette_table/" + position);
  }

  // The name must be one the board knows, because the looked-up index is used without a check. The
  // double zero is found under "pt37".
  orv::net::money stake_on(const std::string& position) {
    return g().roulette_positions_array[*american_board::index_of(position)].value;
  }

  static std::string net_text(double v) { return orv::net::shortest_decimal(v); }
  // Empties the message line so that a later check for "" proves that nothing was written since,
  // and not that an old message happened to match.
  void show_message_blank() { c.t.get_as<orv::TextField>("screen/roulette_info_txt")->set_text(""); }

  // These counts run over the whole life of the client, across visits and loop cases. A test that
  // loops has to compare with a count taken at the start of the case.
  std::size_t wins() { return c.http.count("/api/win"); }
  std::size_t bets() { return c.http.count("/api/bet"); }
  std::size_t takes() { return c.http.count("/api/take"); }

  // A bet of 5 on 17, sent with BET OK and accepted.
  void accepted_bet_on_17() {
    // With 5 on 17 the board's return for a 17 is 5 x 36 = 180. A result answer for 17 must carry
    // that amount, and one for an uncovered number must carry 0.
    c.click("roulette_coin_5");
    place("pt17");
    c.click("roulette_bet_ok_btn");
    c.http.last("/api/bet").respond_json(json::object{{"status", true}, {"msg", "ok"}});
    ASSERT_TRUE(g().bet_accepted);
  }

  // Answers the most recent result request, which after a wait or a second visit need not be the
  // first one sent. The rotation is always 100 and the history starts with the number itself,
  // followed by 5, 37, 0 and 12.
  void answer_win(double number, json::value amount) {
    json::object a{{"status", true},
                   {"winNumber", number},
                   {"roulette_bot_rotation", 100},
                   {"history", json::array{number, 5, 37, 0, 12}}};
    // A null amount leaves the field out altogether, which is how the "missing" case of the win
    // check is built.
    if (!amount.is_null()) a["winAmount"] = amount;
    c.http.last("/api/win").respond_json(a);
  }
};

// The expected figures follow one stake: 1000 - 5 = 995 after placing, 180 won on 17, 995 + 180 =
// 1175 after the take, and 1170 once the rebet has laid the 5 again.
TEST_F(American, ARoundFromLaunchToTake) {
  // Launch: the start request, then the loading sound; the lobby stays.
  c.press("fun_rlt_america_icon");
  auto& start = c.http.last("/api/start");
  EXPECT_EQ(start.query_value("api_token"), "tok1");
  EXPECT_EQ(start.field("uid"), "42");
  EXPECT_EQ(start.field("game_id"), "16");
  EXPECT_EQ(start.field("phpsessionid"), "null");
  EXPECT_EQ(c.sounds.plays("loading_sound"), 1);
  // Pressing the icon does not change the screen; the table appears only when the start answer has
  // come.
  EXPECT_EQ(c.screen(), 2);
  start.respond_json(start_answer());
  ASSERT_EQ(c.screen(), 15);

  // Entry: texts, wheel, ball, history, betting open.
  EXPECT_EQ(c.text("roulette_balance_txt"), "1000.00");
  EXPECT_EQ(c.text("roulette_time_txt"), "0 : 60");
  EXPECT_EQ(c.text("roulette_info_txt"), "Please Bet to Start Game . Minimum Bet = 1");
  EXPECT_EQ(c.t.get("screen/container/wheel")->rotation(), 30);
  EXPECT_EQ(c.t.position("screen/container/wheel/ball"), c.t.position("screen/container/wheel/mark12"));
  // The history holds 37 here, shown as "00" in the green of the zeros. Later checks cover the
  // other two colours: white for 17 and red for 5.
  EXPECT_EQ(c.text("hst_1"), "00");
  EXPECT_EQ(c.t.get_as<orv::TextField>("screen/hst_1")->color(), 0x00CC00u);
  EXPECT_EQ(c.t.frame("screen/roulette_coin_1"), 2);

  // Chips: the first press enlarges, the later ones place.
  c.click("roulette_coin_5");
  EXPECT_EQ(c.t.frame("screen/roulette_coin_5"), 2);
  c.click("roulette_table/pt17");
  EXPECT_TRUE(g().big_view);
  EXPECT_FALSE(c.visible("container"));
  // The press that enlarged the board must cost nothing, so the stake is still 0 and the chip goes
  // down with the second press.
  EXPECT_EQ(stake_on("pt17"), 0);
  c.click("roulette_table/pt17");
  EXPECT_EQ(stake_on("pt17"), 5);
  EXPECT_EQ(c.text("roulette_table/pt17/coinsss/txt"), "5");
  EXPECT_EQ(c.text("roulette_balance_txt"), "995.00");
  EXPECT_EQ(c.text("roulette_total_bet_txt"), "5");
  EXPECT_EQ(c.text("roulette_info_txt"), "You Can Either Make Bet Or Press BETOK Button");
  EXPECT_TRUE(c.t.get_as<Clip>("screen/roulette_bet_ok_btn")->playing());

  // BET OK: the board and the client's returns go out.
  c.click("roulette_bet_ok_btn");
  auto& bet = c.http.last("/api/bet");
  // The bet goes out without a uid, unlike the start, result and take requests checked in this
  // test.
  EXPECT_FALSE(bet.has_field("uid"));
  EXPECT_EQ(bet.field("game_id"), "16");
  EXPECT_EQ(bet.field("dev"), "2");
  // The balance sent is the one left after the stake, 1000 - 5, and it travels as a plain decimal
  // without the two places the screen shows.
  EXPECT_EQ(bet.field("current_balance"), "995");
  EXPECT_EQ(bet.field("total_bet"), "5");
  EXPECT_EQ(bet.field("game_play"), "7");
  auto values = json::parse(bet.field("bet_values")).as_array();
  // One stake for each board position, in board order, so the index of "pt17" also finds its value
  // in the sent list.
  ASSERT_EQ(values.size(), 160u);
  EXPECT_EQ(values[*american_board::index_of("pt17")].to_number<double>(), 5);
  const std::string returns = bet.field("roulette_win_values");
  // 37 commas separate 38 returns, one for each pocket from 0 to 37.
  EXPECT_EQ(std::count(returns.begin(), returns.end(), ','), 37);
  // The commas on both sides make sure that 180 is a whole entry of the list and not part of a
  // longer number.
  EXPECT_NE(returns.find(",180,"), std::string::npos);
  EXPECT_FALSE(g().big_view);
  bet.respond_json(json::object{{"status", true}});
  EXPECT_EQ(c.text("roulette_info_txt"), "Your Bet has been Accepted");

  // The time request at 30, the result request at 5.
  until_left(30);
  EXPECT_EQ(c.http.last("/api/time").field("game_id"), "16");
  c.http.last("/api/time").respond_json(json::object{{"seconds", 30}});
  until_left(5);
  ASSERT_EQ(wins(), 1u);
  auto& win = c.http.last("/api/win");
  EXPECT_EQ(win.field("uid"), "42");
  EXPECT_EQ(win.field("dev"), "2");
  answer_win(17, 180);
  // At 5 seconds left the result is only held. The wheel does not move until the round end.
  EXPECT_TRUE(g().win_recieved);

  // Round end: the spin, then the landing.
  until_left(0);
  // The spin starts on the tick that reaches 0. This further second is already the first of the
  // next round, which is why the clock reads 59 while the wheel still turns.
  c.t.advance(1000);
  EXPECT_EQ(c.sounds.plays("roul_wheel_start"), 1);
  EXPECT_TRUE(g().spinning());
  EXPECT_EQ(g().round_time_remaining, 59);
  c.t.advance(4000);
  EXPECT_FALSE(g().spinning());
  EXPECT_EQ(c.sounds.plays("win_sound"), 1);
  EXPECT_EQ(c.text("roulette_total_won_txt"), "180");
  EXPECT_EQ(c.text("roulette_info_txt"), "Congratulation!!! you Win.");
  EXPECT_TRUE(c.visible("roulette_table/tip"));
  EXPECT_EQ(c.t.position("screen/roulette_table/tip"), c.t.position("screen/roulette_table/pt17"));
  EXPECT_EQ(c.t.position("screen/container/wheel/ball"), c.t.position("screen/container/wheel/mark17"));
  // The wheel comes to rest at the answer's rotation of 100 less 881, that is at -781; the angle
  // is not brought back into one turn.
  EXPECT_DOUBLE_EQ(c.t.get("screen/container/wheel")->rotation(), 100 - 881);
  // The client counts the landed round itself, from 7 to 8. The take answer further down brings 9,
  // and the server's number then replaces the client's own.
  EXPECT_EQ(g().game_play, 8);
  EXPECT_EQ(c.text("hst_0"), "17");
  EXPECT_EQ(c.t.get_as<orv::TextField>("screen/hst_0")->color(), 0xFFFFFFu);
  // The second history field shows the answer's second entry, 5, so the whole list was replaced
  // and the old one was not merely shifted.
  EXPECT_EQ(c.text("hst_1"), "5");
  EXPECT_EQ(c.t.get_as<orv::TextField>("screen/hst_1")->color(), 0xFF0000u);
  EXPECT_TRUE(c.t.get_as<Clip>("screen/roulette_take_btn")->playing());
  // 2.5 s later the wheel view is small again.
  c.t.advance(2600);
  EXPECT_EQ(c.text("roulette_info_txt"), "Please Bet to Start Game . Minimum Bet = 1");
  EXPECT_FALSE(c.visible("container/roulette_wheel_bg"));

  // TAKE: the count-up and the take request.
  c.click("roulette_take_btn");
  auto& take = c.http.last("/api/take");
  EXPECT_EQ(take.field("phpsessid"), "null");
  EXPECT_EQ(take.field("uid"), "42");
  EXPECT_EQ(take.field("game_id"), "16");
  EXPECT_EQ(c.sounds.plays("take_sound"), 1);
  EXPECT_EQ(c.text("roulette_info_txt"), " You Can Either Make Bet Or Press BETOK Button");
  // TAKE clears the winning stake from the table without paying it back: the balance still reads
  // 995.00 before the count-up begins.
  EXPECT_EQ(stake_on("pt17"), 0);
  EXPECT_EQ(c.text("roulette_balance_txt"), "995.00");
  // The count-up moves a tenth of the win every 50 ms. For 180 that is 18 a step: 995 + 18 = 1013
  // on one side and 180 - 18 = 162 on the other.
  c.t.advance(50);
  EXPECT_EQ(c.text("roulette_balance_txt"), "1013.00");
  EXPECT_EQ(c.text("roulette_total_won_txt"), "162.00");
  // Ten steps end the count-up after 500 ms, so by now the balance holds the full 1175 and the won
  // field reads a plain "0".
  c.t.advance(500);
  EXPECT_EQ(c.text("roulette_balance_txt"), "1175.00");
  EXPECT_EQ(c.text("roulette_total_won_txt"), "0");
  // The server's answer settles the account: its balance goes into the record and the win is
  // cleared, which lets betting open again.
  take.respond_json(json::object{{"status", true}, {"balance", 1175}, {"game_play", 9}, {"winNumber", 17},
                                 {"history", json::array{17, 5}}});
  EXPECT_EQ(c.m().record.game_balance, 1175);
  EXPECT_EQ(g().won_amount, 0);
  EXPECT_EQ(g().game_play, 9);
  EXPECT_TRUE(c.visible("roulette_previous_btn"));
  EXPECT_TRUE(g().betting_open);

  // Rebet lays the last spun round again.
  c.click("roulette_previous_btn");
  EXPECT_EQ(stake_on("pt17"), 5);
  EXPECT_EQ(c.m().record.game_balance, 1170);
}

TEST_F(American, BalancesStayExactDecimals) {
  // A credit of 100.1 less fourteen chips of 1 and three of 10: as doubles
  // the balance would be 56.099999999999994 and go out so.
  launch({{"credit", 100.1}});
  c.click("roulette_coin_1");
  place("pt17", 14);
  c.click("roulette_coin_10");
  place("red", 3);
  EXPECT_EQ(c.text("roulette_balance_txt"), "56.10");
  EXPECT_EQ(c.text("roulette_total_bet_txt"), "44");
  c.click("roulette_bet_ok_btn");
  auto& bet = c.http.last("/api/bet");
  EXPECT_EQ(bet.field("current_balance"), "56.1");
  EXPECT_EQ(bet.field("total_bet"), "44");
  // The stake placed but refused by the closing goes back whole: the lobby
  // shows the credit it started from.
  bet.respond(R"({"status":false})");
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.text("balance_txt"), "100.1");
}

TEST_F(American, TheBetGoesByItselfAtTenSecondsLeft) {
  launch();
  // No chip was selected, so the default value of 1 applies and two chips make the total of 2 that
  // is sent later.
  place("pt3", 2);
  until_left(11);
  // The checks at 11 and at 10 pin the automatic bet to one exact tick: neither a second early nor
  // a second late would pass.
  EXPECT_EQ(bets(), 0u);
  until_left(10);
  ASSERT_EQ(bets(), 1u);
  EXPECT_EQ(c.http.last("/api/bet").field("total_bet"), "2");
  EXPECT_FALSE(g().betting_open);
  // A stake already sent goes once only; BET OK does nothing now but sound.
  int sounds = c.sounds.plays("bet_sound");
  c.click("roulette_bet_ok_btn");
  EXPECT_EQ(bets(), 1u);
  EXPECT_EQ(c.sounds.plays("bet_sound"), sounds + 1);
  // Below 10 seconds the chips take no clicks.
  until_left(9);
  c.click("roulette_coin_100");
  EXPECT_EQ(g().roulette_coin_value, 1);
}

TEST_F(American, NoAutomaticBetWithoutStakes) {
  launch();
  // With an empty board the ten-second mark closes betting but sends nothing. The result is still
  // asked for at 5 seconds, as other tests here show for rounds without a bet.
  until_left(10);
  EXPECT_EQ(bets(), 0u);
}

TEST_F(American, WaitAsksAgainEachSecondAndErrorsGiveFiveSends) {
  launch();
  until_left(5);
  ASSERT_EQ(wins(), 1u);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  // 999 ms and then 1 ms pin the repeat to a full second after the wait answer.
  c.t.advance(999);
  EXPECT_EQ(wins(), 1u);
  c.t.advance(1);
  ASSERT_EQ(wins(), 2u);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  c.t.advance(1000);
  ASSERT_EQ(wins(), 3u);
  // Waits do not use up the sends allowed for errors. The third request and its four repeats make
  // five sends, and each repeat goes out at once, without the one-second pause. I/O and security
  // errors share the same allowance, so the fifth failure closes the game.
  for (int i = 0; i < 4; ++i) c.http.last("/api/win").fail_io();
  EXPECT_EQ(wins(), 7u);
  EXPECT_EQ(c.screen(), 15);
  c.http.last("/api/win").fail_security();
  EXPECT_EQ(wins(), 7u);
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(American, AResultAfterTheRoundEndStartsTheSpinAtOnce) {
  launch();
  until_left(5);
  // The repeat goes out one second later, at 4 seconds left, and stays unanswered, so the round
  // ends with no result to spin to.
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  until_left(0);
  c.t.advance(1000);
  EXPECT_TRUE(g().rotation_wait);
  // While the spin waits, the tick is silent and the clock text stands.
  const int ticks = c.sounds.plays("tic_sound");
  const std::string shown = c.text("roulette_time_txt");
  c.t.advance(1000);
  EXPECT_EQ(c.sounds.plays("tic_sound"), ticks);
  EXPECT_EQ(c.text("roulette_time_txt"), shown);
  // Answers the repeated request. Because the round end has already passed, the spin begins inside
  // the answer and not at the next tick.
  answer_win(37, 0);
  EXPECT_FALSE(g().rotation_wait);
  EXPECT_TRUE(g().spinning());
  c.t.advance(4000);
  // Both zeros have a marker of their own, "tip_0"; the other numbers use "tip".
  EXPECT_TRUE(c.visible("roulette_table/tip_0"));
  EXPECT_EQ(c.t.position("screen/roulette_table/tip_0"), c.t.position("screen/roulette_table/pt37"));
  EXPECT_EQ(c.text("hst_0"), "00");
  EXPECT_EQ(c.sounds.plays("lose_sound"), 1);
  // A round without a bet: the message stays, betting opens again.
  EXPECT_EQ(c.text("roulette_info_txt"), "For Amusement Only . No Cash Value");
  EXPECT_TRUE(g().betting_open);
  // No stake was laid in this round or before it, so there is nothing a rebet could restore.
  EXPECT_FALSE(c.visible("roulette_previous_btn"));
}

TEST_F(American, TheWinCheckComparesTheServersWinWithTheBoard) {
  struct Case {
    // The client works out the return itself and closes the game when the server's amount differs.
    // Numbers and numeric text both count, and a difference of half a point is enough.
    const char* what;
    json::value amount;
    bool closes;
  } cases[] = {
      {"the board's return", 180, false},
      {"the same as text", "180", false},
      {"one point more", 181, true},
      {"half a point less", 179.5, true},
      {"missing", nullptr, true},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m().show_screen(2);
    launch();
    accepted_bet_on_17();
    until_left(5);
    // The game object survives from the previous case, so both fields are set to known values
    // first. Otherwise a 180 left over from an accepted case could hide or imitate a change.
    g().won_amount_store = 0;
    g().held_result = -1;
    answer_win(17, k.amount);
    EXPECT_EQ(c.screen(), k.closes ? 2 : 15);
    EXPECT_EQ(g().win_recieved, !k.closes);
    EXPECT_EQ(g().won_amount_store, k.closes ? 0 : 180);
    // A mismatch must be found before anything is stored: neither the amount nor the number may
    // stay behind for a later spin.
    if (k.closes) {
      EXPECT_EQ(g().held_result, -1);
    }
  }
}

TEST_F(American, ResultAnswersThatEndTheGameOrChangeNothing) {
  struct Case {
    const char* what;
    std::string answer;
    bool closes;
  } cases[] = {
      {"Fail", R"({"status":false,"msg":"Fail"})", true},
      {"unreadable", "<html>", true},
      {"history not a list", R"({"status":true,"winNumber":3,"winAmount":0,"history":5})", true},
      {"a number off the wheel with a win", R"({"status":true,"winNumber":38,"winAmount":5})", true},
      {"another refusal", R"({"status":false,"msg":"Later"})", false},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m().show_screen(2);
    launch();
    until_left(5);
    c.http.last("/api/win").respond(k.answer);
    EXPECT_EQ(c.screen(), k.closes ? 2 : 15);
    if (!k.closes) {
      // Not asked again in this round.
      c.t.advance(3000);
      EXPECT_EQ(c.http.requests("/api/win").size(), wins());
    }
  }
}

TEST_F(American, TheTakeGoesThreeTimesBeforeTheGameCloses) {
  // A win not yet collected comes with the start answer, so the table opens with TAKE flashing and
  // no round has to be played.
  launch({{"roulette_won_amount", 50}});
  EXPECT_TRUE(c.t.get_as<Clip>("screen/roulette_take_btn")->playing());
  EXPECT_EQ(c.text("roulette_info_txt"), "Congratulation!!! you Win.");
  c.click("roulette_take_btn");
  ASSERT_EQ(takes(), 1u);
  // The counter rests at 5 and drops to 4 with the first send. It stands at 0 after the third, and
  // a failure then closes the game without another try.
  EXPECT_EQ(g().take_count, 4);
  // A second press while the take is out does nothing.
  c.click("roulette_take_btn");
  EXPECT_EQ(takes(), 1u);
  c.http.last("/api/take").fail_io();
  EXPECT_EQ(takes(), 2u);
  c.http.last("/api/take").fail_security();
  EXPECT_EQ(takes(), 3u);
  EXPECT_EQ(g().take_count, 0);
  c.http.last("/api/take").fail_io();
  EXPECT_EQ(takes(), 3u);
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(American, TakeAnswers) {
  struct Case {
    const char* what;
    std::string answer;
    int screen;
    double won_after;
  } cases[] = {
      {"true", R"({"status":true,"balance":1050,"game_play":3,"winNumber":4})", 15, 0},
      {"1 as text", R"({"status":"1","balance":1050,"game_play":3,"winNumber":4})", 15, 0},
      {"Fail", R"({"status":false,"msg":"Fail"})", 2, 50},
      {"Fail with 0", R"({"status":0,"msg":"Fail"})", 2, 50},
      {"unreadable", "oops", 2, 50},
      {"another refusal", R"({"status":false,"msg":"Busy"})", 15, 50},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m().show_screen(2);
    launch({{"roulette_won_amount", 50}});
    c.click("roulette_take_btn");
    c.http.last("/api/take").respond(k.answer);
    EXPECT_EQ(c.screen(), k.screen);
    // Each kind of answer puts the counter back to its resting value, including those that close
    // the game, so no later take starts with fewer tries.
    EXPECT_EQ(g().take_count, 5);
    // Only a successful take clears the win. After a refusal the 50 stays, whether or not the
    // table closed.
    EXPECT_EQ(g().won_amount, k.won_after);
  }
}

TEST_F(American, AWinUntakenAsksForNoResultRoundAfterRound) {
  launch({{"roulette_won_amount", 50}});
  // This run already passes the 5-second mark once, so the zero count below covers two rounds.
  until_left(0);
  c.t.advance(1000);
  EXPECT_EQ(c.text("roulette_info_txt"), "Please Take The Winning Points");
  until_left(5);
  until_left(1);
  EXPECT_EQ(wins(), 0u);
  // The take answer with 5 or fewer seconds left asks at once.
  c.click("roulette_take_btn");
  c.http.last("/api/take").respond(R"({"status":true,"balance":1050,"game_play":3,"winNumber":4})");
  EXPECT_EQ(wins(), 1u);
}

TEST_F(American, ExpiredLeadsToTheLogInScreenWithTheSocketClosed) {
  launch();
  place("pt1");
  c.click("roulette_bet_ok_btn");
  ASSERT_TRUE(login_socket->connected());
  // "Expired" goes further than other bet refusals, which end in the lobby: it ends the session,
  // shows the log-in screen and drops the socket.
  c.http.last("/api/bet").respond(R"({"status":false,"msg":"Expired"})");
  EXPECT_EQ(c.screen(), 1);
  EXPECT_FALSE(login_socket->connected());
  // The round clock is gone: nothing more is asked for.
  const std::size_t before = c.http.requests().size();
  // 70 seconds is longer than a whole round, so a clock still running would have reached its time
  // request at 30 and its result request at 5.
  c.t.advance(70000);
  EXPECT_EQ(c.http.requests().size(), before);
}

TEST_F(American, StartRefusals) {
  struct Case {
    const char* what;
    std::string answer;
    int screen;
    std::string status;
    bool socket_open;
  } cases[] = {
      {"Game blocked", R"({"status":false,"message":"Game blocked"})", 2, "Could Not Connect To Server", true},
      {"User blocked", R"({"status":false,"message":"User blocked"})", 1, "", false},
      {"another message", R"({"status":false,"message":"Come back later"})", 2, "Come back later", true},
      {"another status", R"({"status":1,"message":"Come back later"})", 2, "", true},
      {"unreadable", "<html>", 1, "", true},
      {"no message", R"({"status":false})", 2, "", true},
      {"a number for a message", R"({"status":false,"message":5})", 2, "5", true},
      {"a message that is neither", R"({"status":false,"message":[1]})", 2, "", true},
      {"a fraction for a message", R"({"status":false,"message":2.5})", 2, "2.5", true},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case needs a client of its own, because some of them end on the log-in screen, and
    // there the lobby icon cannot be pressed for the next one.
    ClientFixture f;
    f.log_in();
    auto* socket = &f.sockets.last();
    f.press("fun_rlt_america_icon");
    f.http.last("/api/start").respond(k.answer);
    EXPECT_EQ(f.screen(), k.screen);
    // The error line belongs to the lobby, so the expected text is not compared in the cases that
    // end on the log-in screen.
    if (k.screen == 2) {
      EXPECT_EQ(f.text("error_txt"), k.status);
    }
    EXPECT_EQ(socket->connected(), k.socket_open);
  }
}

TEST_F(American, UserBlockedShowsTheLogInScreenFromAnyScreen) {
  c.press("fun_rlt_america_icon");
  auto& first = c.http.last("/api/start");
  // The first press leaves the lobby on screen, so a second one sends another start request. That
  // leaves an answer outstanding which can arrive after the table has opened.
  c.press("fun_rlt_america_icon");
  auto& second = c.http.last("/api/start");
  first.respond_json(start_answer());
  ASSERT_EQ(c.screen(), 15);
  second.respond(R"({"status":false,"message":"User blocked"})");
  EXPECT_EQ(c.screen(), 1);
  EXPECT_FALSE(login_socket->connected());
}

TEST_F(American, ARefusedOrFailedBetIsGivenBackOnClosing) {
  struct Case {
    const char* what;
    // The outcomes differ but end alike. A bet is not sent again after a failure, so one I/O or
    // security error is already enough to close the game and return the stake.
    std::function<void(RecordedRequest&)> outcome;
  } cases[] = {
      {"refused", [](RecordedRequest& r) { r.respond(R"({"status":false,"msg":"No"})"); }},
      {"status as text", [](RecordedRequest& r) { r.respond(R"({"status":"true"})"); }},
      {"unreadable", [](RecordedRequest& r) { r.respond("<html>"); }},
      {"I/O error", [](RecordedRequest& r) { r.fail_io(); }},
      {"security error", [](RecordedRequest& r) { r.fail_security(); }},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m().show_screen(2);
    launch();
    place("red", 3);
    EXPECT_EQ(c.m().record.game_balance, 997);
    c.click("roulette_bet_ok_btn");
    k.outcome(c.http.last("/api/bet"));
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(c.m().record.game_balance, 1000);
    // The total has to go to zero together with the refund. If it stayed, a further closing could
    // give the same 3 points back twice.
    EXPECT_EQ(g().total_bet, 0);
    EXPECT_FALSE(g().bet_send);
  }
}

TEST_F(American, LeavingGivesBackOnlyWhatWasNeverSent) {
  launch();
  place("pt8", 4);
  c.click("roulette_exit_btn");
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.m().record.game_balance, 1000);

  launch();
  place("pt8", 4);
  c.click("roulette_bet_ok_btn");
  c.click("roulette_exit_btn");
  EXPECT_EQ(c.screen(), 2);
  // Once the bet is sent, the stake may count on the server, so leaving does not return it: 1000 -
  // 4 stays 996. The next start answer brings the credit that holds.
  EXPECT_EQ(c.m().record.game_balance, 996);
  // The bet answer, arriving on the lobby, only clears the in-flight flag.
  c.http.last("/api/bet").respond(R"({"status":true})");
  EXPECT_FALSE(g().bet_send);
  EXPECT_FALSE(g().bet_accepted);
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(American, AnswersAfterLeavingTheScreenAreDropped) {
  // With 54 seconds passed there are 6 left, so the request at 5 follows one tick after entry.
  launch({{"roulette_time", 54}});
  until_left(5);
  auto& win = c.http.last("/api/win");
  c.click("roulette_exit_btn");
  answer_win(3, 0);
  EXPECT_FALSE(g().win_recieved);
  EXPECT_EQ(c.screen(), 2);
  EXPECT_TRUE(win.answered());

  // A start answer after the lobby was left takes the round but shows nothing;
  // its round end does nothing, so the clock stops.
  c.press("fun_rlt_america_icon");
  auto& start = c.http.last("/api/start");
  // Leaves the lobby while the start request is still out, so that its answer meets a different
  // screen.
  c.m().show_screen(4);
  start.respond_json(start_answer({{"credit", 321}, {"roulette_time", 57}}));
  EXPECT_EQ(c.screen(), 4);
  EXPECT_EQ(c.m().record.game_balance, 321);
  ASSERT_TRUE(g().round_timer->running());
  c.t.advance(3000);
  EXPECT_EQ(g().round_time_remaining, 0);
  c.t.advance(5000);
  EXPECT_FALSE(g().round_timer->running());
  // Still just the request of the first visit. The late start left 3 seconds on the clock, and a
  // real entry with so little time would have asked for the result at once.
  EXPECT_EQ(wins(), 1u);
}

TEST_F(American, APendingWaitStillAsksOnceAfterClosing) {
  launch();
  until_left(5);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  c.click("roulette_exit_btn");
  // Leaving does not cancel the one-second repeat, so one more request goes out from the lobby.
  // Its answer is dropped because the table is no longer shown.
  c.t.advance(1000);
  EXPECT_EQ(wins(), 2u);
  answer_win(3, 0);
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(American, TheTimeAnswerCorrectsTheNextRound) {
  struct Case {
    double seconds;
    bool closes;
    double next_round;
  } cases[] = {{30, false, 60}, {22, false, 68}, {21, true, 0}, {38, false, 52}, {39, true, 0}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.seconds);
    c.m().show_screen(2);
    launch();
    until_left(30);
    c.http.last("/api/time").respond_json(json::object{{"seconds", k.seconds}});
    EXPECT_EQ(c.screen(), k.closes ? 2 : 15);
    if (k.closes) continue;
    EXPECT_EQ(c.m().time_fix, k.next_round - 60);
    until_left(5);
    answer_win(3, 0);
    until_left(0);
    // One second into the new round the clock shows one less than its length, for example "0 : 67"
    // after a correction of 8.
    c.t.advance(1000);
    EXPECT_EQ(g().round_time_left, k.next_round);
    EXPECT_EQ(c.text("roulette_time_txt"), "0 : " + std::to_string(static_cast<int>(k.next_round) - 1));
    // The correction is used up by the one round it lengthens or shortens; if it stayed, the clock
    // would drift by the same amount each round.
    EXPECT_EQ(c.m().time_fix, 0);
  }
}

TEST_F(American, AnUnreadableTimeAnswerClosesAndAFailedOneChangesNothing) {
  launch();
  until_left(30);
  // A time request that fails is simply given up: the round goes on uncorrected. An answer that
  // arrives but cannot be read closes the game.
  c.http.last("/api/time").fail_io();
  EXPECT_EQ(c.screen(), 15);
  c.m().show_screen(2);
  launch();
  until_left(30);
  c.http.last("/api/time").respond("nope");
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(American, WhatTheEntryOffersByTheSecondsLeft) {
  struct Case {
    double passed;
    bool betting;
    bool result_at_entry;
  } cases[] = {{0, true, false}, {49, true, false}, {50, false, false}, {56, false, true}, {59, false, true}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.passed);
    c.m().show_screen(2);
    const std::size_t before = wins();
    launch({{"roulette_time", k.passed}});
    EXPECT_EQ(g().betting_open, k.betting);
    EXPECT_EQ(wins() - before, k.result_at_entry ? 1u : 0u);
    // Asked once in the round: at entry, or at 5 seconds left.
    until_left(1);
    EXPECT_EQ(wins() - before, 1u);
    c.click("roulette_exit_btn");
  }
}

TEST_F(American, ARestoredAcceptedBetWaitsForItsResult) {
  // The double zero arrives as "pt00_value" but lies on the position "pt37". Stakes may come as
  // numbers or as text, here 10 and "20", which add up to the total of 30.
  json::object over{{"roulette_total_bet", 30}, {"roulette_time", 30}, {"pt00_value", 10}, {"red_value", "20"}};
  launch(over);
  // A restored total above zero counts as a bet the server already accepted, so betting stays
  // closed and BET OK has nothing to send.
  EXPECT_TRUE(g().bet_accepted);
  EXPECT_FALSE(g().betting_open);
  EXPECT_EQ(c.text("roulette_table/pt37/coinsss/txt"), "10");
  EXPECT_EQ(c.text("roulette_table/red/coinsss/txt"), "20");
  EXPECT_EQ(c.text("roulette_info_txt"), "");
  c.click("roulette_bet_ok_btn");
  EXPECT_EQ(bets(), 0u);
  until_left(5);
  EXPECT_EQ(wins(), 1u);
  // 00 returns 360 on these stakes.
  answer_win(37, 360);
  EXPECT_EQ(c.screen(), 15);
}

TEST_F(American, PlacingLimits) {
  launch({{"credit", 1.5}});
  place("pt2");
  EXPECT_EQ(c.text("roulette_balance_txt"), "0.50");
  // With 0.50 left the second chip is refused with a message, and the stake already lying there is
  // kept.
  c.click("roulette_table/pt2");
  EXPECT_EQ(c.text("roulette_info_txt"), "Score Insufficient");
  EXPECT_EQ(stake_on("pt2"), 1);

  c.m().show_screen(2);
  launch({{"credit", 20000}});
  c.click("roulette_coin_5000");
  place("black");
  EXPECT_EQ(stake_on("black"), 5000);
  // 5000 is the most a single position takes. The chip over the limit is not placed and not
  // charged, although the balance would cover it.
  c.click("roulette_table/black");
  EXPECT_EQ(stake_on("black"), 5000);
  EXPECT_EQ(c.m().record.game_balance, 15000);
}

TEST_F(American, HoldingAPositionRepeatsTheChip) {
  launch();
  // A click that only enlarges the board, so that the press after it places a chip.
  c.click("roulette_table/pt9");
  c.press("roulette_table/pt9");
  EXPECT_EQ(stake_on("pt9"), 1);
  // A press places its first chip at once and one more after every 150 ms held: 2 chips at 150 ms,
  // 4 at 450 ms.
  c.t.advance(149);
  EXPECT_EQ(stake_on("pt9"), 1);
  c.t.advance(1);
  EXPECT_EQ(stake_on("pt9"), 2);
  c.t.advance(300);
  EXPECT_EQ(stake_on("pt9"), 4);
  c.t.release("screen/roulette_table/pt9");
  c.t.advance(600);
  EXPECT_EQ(stake_on("pt9"), 4);
}

TEST_F(American, TheTypedStakeBoxBlocksPlacing) {
  launch();
  c.click("roulette_table/pt9");
  c.t.right_press("screen/roulette_table/pt10");
  EXPECT_TRUE(c.visible("add_text_bet"));
  // While the box is open a press on the board is turned away with the same message as a short
  // balance, although the balance is ample.
  c.click("roulette_table/pt11");
  EXPECT_EQ(c.text("roulette_info_txt"), "Score Insufficient");
  EXPECT_EQ(stake_on("pt11"), 0);
  until_left(10);
  EXPECT_FALSE(c.visible("add_text_bet"));
}

TEST_F(American, CancelsGiveStakesBack) {
  launch();
  place("pt4", 3);
  place("split_4_5", 2);
  // Cancels the position touched last and no other. The balance goes from 995 to 997 as the 2 on
  // the split come back, and the 3 on pt4 stay.
  c.click("roulette_cancel_spc");
  EXPECT_EQ(stake_on("split_4_5"), 0);
  EXPECT_EQ(stake_on("pt4"), 3);
  EXPECT_EQ(c.m().record.game_balance, 997);
  c.click("roulette_cancel_bet");
  EXPECT_EQ(stake_on("pt4"), 0);
  EXPECT_EQ(c.m().record.game_balance, 1000);
  EXPECT_EQ(c.text("roulette_total_bet_txt"), "0");
  EXPECT_TRUE(g().betting_open);
}

TEST_F(American, ALostAcceptedBetClearsTheBoardAndOffersTheRebet) {
  launch();
  accepted_bet_on_17();
  until_left(5);
  answer_win(4, 0);
  until_left(0);
  c.t.advance(5000);
  EXPECT_EQ(c.text("roulette_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
  EXPECT_EQ(stake_on("pt17"), 0);
  EXPECT_FALSE(g().bet_accepted);
  EXPECT_TRUE(c.visible("roulette_previous_btn"));
  // The lost stake is remembered as the previous total, and this is what lets the rebet button
  // appear.
  EXPECT_EQ(g().previous_total, 5);
}

// ---- the first run, the correction and the waiting spin ----

TEST_F(American, TheFirstRunCountsTheWholeSecondsLeft) {
  struct Case {
    const char* what;
    json::value passed;
    double run;
  } cases[] = {
      {"none passed", 0, 60},         {"part of a second", 0.4, 60},  {"50 and a half", 50.5, 10},
      {"56.9", 56.9, 4},              {"the last second", 59.99, 1},  {"past the end", 75, 1},
      {"below zero", -3, 60},         {"as text", "50.7", 10},         {"not a number", "soon", 60},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m().show_screen(2);
    launch({{"roulette_time", k.passed}});
    EXPECT_EQ(g().round_time_left, k.run);
    EXPECT_EQ(g().round_time_remaining, k.run);
    EXPECT_EQ(c.text("roulette_time_txt"), "0 : " + net_text(k.run));
    // The run's last tick shows 0 and the next round follows at once.
    c.t.advance(static_cast<orv::Ms>(k.run) * 1000 - 1);
    EXPECT_EQ(g().round_time_remaining, 1);
    c.t.advance(1);
    EXPECT_EQ(g().round_time_left, 60);
    c.click("roulette_exit_btn");
  }
}

TEST_F(American, TheCorrectionAndTheWaitingSpinEndWithTheVisit) {
  // A fix of 8 measured in one visit does not reach the next.
  launch();
  until_left(30);
  c.http.last("/api/time").respond_json(json::object{{"seconds", 22}});
  EXPECT_EQ(c.m().time_fix, 8);
  c.click("roulette_exit_btn");
  // The correction was never used, since the round did not end, so it is leaving the table that
  // has to clear it.
  EXPECT_EQ(c.m().time_fix, 0);

  // One of 9 closes the game and is not kept either.
  launch();
  until_left(30);
  c.http.last("/api/time").respond_json(json::object{{"seconds", 21}});
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.m().time_fix, 0);

  // A spin left waiting for its result is forgotten: the next visit ticks
  // aloud and spins only at its own round end.
  launch();
  until_left(5);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  until_left(0);
  c.t.advance(1000);
  ASSERT_TRUE(g().rotation_wait);
  c.click("roulette_exit_btn");
  EXPECT_FALSE(g().rotation_wait);
  c.m().time_fix = 5;  // as another game may leave it
  // 20 seconds passed leave 40, so the first tick shows 39 and is far from this round's own result
  // request. The last result request on record is still that of the earlier visit.
  launch({{"roulette_time", 20}});
  EXPECT_EQ(c.m().time_fix, 0);
  EXPECT_FALSE(g().rotation_wait);
  const int ticks = c.sounds.plays("tic_sound");
  c.t.advance(1000);
  EXPECT_EQ(c.sounds.plays("tic_sound"), ticks + 1);
  EXPECT_EQ(c.text("roulette_time_txt"), "0 : 39");
  // The pending wait's request is answered now, on the new visit: it holds
  // the result for the round end instead of spinning at once.
  c.t.advance(1000);
  answer_win(3, 0);
  EXPECT_FALSE(g().spinning());
  EXPECT_TRUE(g().win_recieved);
}

TEST_F(American, ThreeWaitsThenTheResultSpinsAtOnceAfterTheRoundEnd) {
  // Starts with 7 seconds left, which brings the request at 5 quickly. The three waits are then
  // answered at 5, 4 and 3 seconds, and the fourth request goes out at 2.
  launch({{"roulette_time", 53}});
  until_left(5);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(wins(), static_cast<std::size_t>(i + 1));
    c.http.last("/api/win").respond(R"({"status":"wait"})");
    c.t.advance(999);
    EXPECT_EQ(wins(), static_cast<std::size_t>(i + 1));
    c.t.advance(1);
  }
  ASSERT_EQ(wins(), 4u);
  EXPECT_EQ(g().round_time_remaining, 2);
  until_left(0);
  c.t.advance(1000);
  EXPECT_TRUE(g().rotation_wait);
  EXPECT_FALSE(g().spinning());
  answer_win(8, 0);
  EXPECT_TRUE(g().spinning());
}

TEST_F(American, ASecondResultAnswerOfARoundIsDropped) {
  // Two result requests out at once: one from a visit left at 5 seconds,
  // one from the next visit's entry.
  launch();
  until_left(5);
  auto& earlier = c.http.last("/api/win");
  c.click("roulette_exit_btn");
  // 56 seconds passed leave 4, so this entry sends its own request while the earlier one is still
  // unanswered.
  launch({{"roulette_time", 56}});
  ASSERT_EQ(wins(), 2u);
  auto& later = c.http.last("/api/win");

  // While a result is held, another matching one does not replace it.
  answer_win(3, 0);  // to the later request
  ASSERT_TRUE(later.answered());
  earlier.respond_json(json::object{{"status", true}, {"winNumber", 7}, {"winAmount", 0},
                                    {"roulette_bot_rotation", 10}, {"history", json::array{7}}});
  // The first matching result stays: number and history both remain those of the 3. A replacement
  // would make the wheel land elsewhere than the answer already accepted.
  EXPECT_EQ(g().held_result, 3);
  EXPECT_EQ(g().roulette_history.front().to_number<double>(), 3);

  // After the landing, one more answer of that round holds nothing: the next
  // round end does not spin again.
  until_left(0);
  c.t.advance(5000);
  ASSERT_FALSE(g().spinning());
  ASSERT_EQ(c.sounds.plays("roul_wheel_start"), 1);
  c.m().show_screen(2);
  launch({{"roulette_time", 56}});
  auto& third = c.http.last("/api/win");  // the entry's, before the next landing
  c.click("roulette_exit_btn");
  launch({{"roulette_time", 50}});
  until_left(5);
  answer_win(3, 0);  // this visit's own request
  EXPECT_TRUE(g().win_recieved);
  until_left(0);
  c.t.advance(5000);
  EXPECT_EQ(c.sounds.plays("roul_wheel_start"), 2);
  third.respond_json(json::object{{"status", true}, {"winNumber", 3}, {"winAmount", 0}});
  EXPECT_FALSE(g().win_recieved);
  EXPECT_EQ(g().held_result, -1);
  // This round's own request at 5 seconds gets no answer. A third spin could therefore come only
  // from the late answer, and the count must stay at 2.
  until_left(0);
  c.t.advance(5000);
  EXPECT_EQ(c.sounds.plays("roul_wheel_start"), 2);
}

// ---- refusals, exits and takes ----

TEST_F(American, ATakeLeftUntakenShowsTheWinAgain) {
  launch({{"roulette_won_amount", 50}, {"credit", 200}});
  EXPECT_EQ(c.text("roulette_total_won_txt"), "50");
  c.click("roulette_take_btn");
  EXPECT_FALSE(c.t.get_as<Clip>("screen/roulette_take_btn")->playing());
  c.t.advance(200);
  // The count-up had run 4 steps of 5 when the refusal came. It must be undone, so the balance
  // returns from 220 to the 200 it started from.
  EXPECT_EQ(c.text("roulette_balance_txt"), "220.00");
  c.http.last("/api/take").respond(R"({"status":false,"msg":"Busy"})");
  EXPECT_EQ(c.text("roulette_balance_txt"), "200.00");
  EXPECT_EQ(c.text("roulette_total_won_txt"), "50");
  EXPECT_TRUE(c.t.get_as<Clip>("screen/roulette_take_btn")->playing());
  // The count-up is over: nothing writes the collected figures later.
  c.t.advance(1000);
  EXPECT_EQ(c.text("roulette_balance_txt"), "200.00");
  EXPECT_EQ(c.text("roulette_total_won_txt"), "50");
  // And TAKE works again.
  c.click("roulette_take_btn");
  EXPECT_EQ(takes(), 2u);
}

TEST_F(American, AResultOffTheWheelLeavesTheBallWhereItIs) {
  launch({{"win_position", 38}});
  const auto at_entry = c.t.position("screen/container/wheel/ball");
  // The ball must rest on none of the 38 marks, since 38 names no pocket.
  for (int n = 0; n < 38; ++n)
    EXPECT_NE(at_entry, c.t.position("screen/container/wheel/mark" + std::to_string(n))) << n;

  c.m().show_screen(2);
  launch({{"roulette_won_amount", 50}, {"win_position", 12}});
  const auto before = c.t.position("screen/container/wheel/ball");
  ASSERT_EQ(before, c.t.position("screen/container/wheel/mark12"));
  c.click("roulette_take_btn");
  // The take answer also places the ball. A number off the wheel, here sent as text, is passed
  // over, while the rest of the answer still counts.
  c.http.last("/api/take").respond(R"({"status":true,"balance":1050,"game_play":3,"winNumber":"-1"})");
  EXPECT_EQ(c.screen(), 15);
  EXPECT_EQ(c.t.position("screen/container/wheel/ball"), before);
}

TEST_F(American, AResultThatNamesNoPocketIsALostRound) {
  // Such a number is covered by no position, so with no win it matches: the
  // round is lost without a spin, the ball stays, the history stays.
  for (std::string number : {"38", "-1", "2.5", "\"x\"", ""}) {  // "": no number at all
    SCOPED_TRACE(number);
    c.m().show_screen(2);
    launch();
    accepted_bet_on_17();
    until_left(5);
    const double play = g().game_play;
    // Sounds add up across the cases, so the log is emptied to make the counts below those of this
    // round alone.
    c.sounds.clear_log();
    const std::string with_number = number.empty() ? "" : R"(,"winNumber":)" + number;
    // The answer carries a rotation and a history of its own, so the checks below can show that
    // neither is applied: the wheel keeps its 30 and the first history field its 5.
    c.http.last("/api/win").respond(R"({"status":true,"winAmount":0,"roulette_bot_rotation":200,"history":[1,2,3])" +
                                    with_number + "}");
    ASSERT_EQ(c.screen(), 15);
    until_left(0);
    c.t.advance(1000);
    EXPECT_EQ(c.sounds.plays("roul_wheel_start"), 0);
    EXPECT_EQ(c.sounds.plays("lose_sound"), 1);
    EXPECT_EQ(c.t.get("screen/container/wheel")->rotation(), 30);
    EXPECT_EQ(c.t.position("screen/container/wheel/ball"), c.t.position("screen/container/wheel/mark12"));
    EXPECT_EQ(c.text("hst_0"), "5");
    EXPECT_EQ(c.text("roulette_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
    EXPECT_EQ(g().held_result, -1);
    // The round still counts as played, although no spin was shown for it.
    EXPECT_EQ(g().game_play, play + 1);
    EXPECT_EQ(stake_on("pt17"), 0);
    EXPECT_TRUE(g().betting_open);
    EXPECT_TRUE(c.visible("roulette_previous_btn"));
  }
}

TEST_F(American, BettingStaysClosedUntilARestoredWinIsTaken) {
  launch({{"roulette_won_amount", 50}});
  // Both cancels normally lead back to open betting, so each is tried here. While the 50 wait to
  // be taken, they must not get round the block.
  for (const char* cancel : {"roulette_cancel_bet", "roulette_cancel_spc"}) {
    SCOPED_TRACE(cancel);
    c.click(cancel);
    EXPECT_FALSE(g().betting_open);
    place("pt1");
    EXPECT_EQ(stake_on("pt1"), 0);
    c.click("roulette_bet_ok_btn");
    EXPECT_EQ(bets(), 0u);
  }
  c.click("roulette_take_btn");
  c.http.last("/api/take").respond(R"({"status":true,"balance":1050,"game_play":3,"winNumber":12})");
  EXPECT_TRUE(g().betting_open);
  place("pt1");
  EXPECT_EQ(stake_on("pt1"), 1);
}

TEST_F(American, ATotalThatCannotBeReadIsTheRestoredStakes) {
  json::object start = start_answer({{"pt17_value", 5}, {"split_0_00_value", "2"}});
  start.erase("roulette_total_bet");
  start.erase("bot_rotation_value");
  c.press("fun_rlt_america_icon");
  c.http.last("/api/start").respond_json(start);
  ASSERT_EQ(c.screen(), 15);
  // Without a total from the server the stakes are added up: 5 on 17 and the text "2" on the split
  // make 7. A sum above zero also marks the bet as accepted.
  EXPECT_EQ(g().total_bet, 7);
  EXPECT_TRUE(g().bet_accepted);
  EXPECT_EQ(c.text("roulette_total_bet_txt"), "7");
  EXPECT_EQ(c.t.get("screen/container/wheel")->rotation(), 0) << "the wheel stays where it stood";
  until_left(5);
  // The answer has no rotation either, so the wheel turns on from 0 and ends at -881. The win is
  // the 5 on 17 alone, 5 x 36 = 180, as the split of the zeros does not cover 17.
  c.http.last("/api/win").respond(R"({"status":true,"winNumber":17,"winAmount":180,"history":[17]})");
  until_left(0);
  c.t.advance(5000);
  EXPECT_NEAR(c.t.get("screen/container/wheel")->rotation(), -881, 1e-9);
  EXPECT_EQ(c.text("roulette_total_won_txt"), "180");
}

// ---- placing ----

TEST_F(American, TheBalanceMustStayAboveOne) {
  struct Case {
    double credit;
    int chip;
    bool places;
  } cases[] = {{1, 1, false}, {1.5, 1, true}, {2, 1, true}, {5, 5, true}, {4.99, 5, false}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.credit);
    c.m().show_screen(2);
    launch({{"credit", k.credit}});
    c.click("roulette_coin_" + std::to_string(k.chip));
    place("pt2");
    EXPECT_EQ(stake_on("pt2"), k.places ? k.chip : 0);
    EXPECT_EQ(c.text("roulette_info_txt"),
              k.places ? "You Can Either Make Bet Or Press BETOK Button" : "Score Insufficient");
  }
}

TEST_F(American, OneBelowTheLimitTakesOnlyTheChipThatReachesIt) {
  launch({{"credit", 20000}});
  c.click("roulette_coin_1000");
  place("pt6", 4);
  c.click("roulette_coin_500");
  place("pt6", 1);
  c.click("roulette_coin_100");
  place("pt6", 4);
  c.click("roulette_coin_10");
  place("pt6", 9);
  c.click("roulette_coin_5");
  place("pt6", 1);
  c.click("roulette_coin_1");
  place("pt6", 4);
  // 4 x 1000 + 500 + 4 x 100 + 9 x 10 + 5 + 4 x 1 = 4999. A chip of 5 would make 5004 and is
  // refused whole, not cut down to the 1 that still fits.
  ASSERT_EQ(stake_on("pt6"), 4999);
  c.click("roulette_coin_5");
  place("pt6");
  EXPECT_EQ(stake_on("pt6"), 4999);
  c.click("roulette_coin_1");
  place("pt6");
  EXPECT_EQ(stake_on("pt6"), 5000);
  place("pt6");
  EXPECT_EQ(stake_on("pt6"), 5000);
  EXPECT_EQ(c.m().record.game_balance, 15000);
  // The hold keeps running at the limit, placing nothing.
  c.press("roulette_table/pt6");
  c.t.advance(600);
  EXPECT_EQ(stake_on("pt6"), 5000);
  EXPECT_TRUE(g().timer36->running());
}

TEST_F(American, AHoldEndsAtAReleaseAnywhere) {
  launch();
  c.click("roulette_table/pt9");
  c.press("roulette_table/pt9");
  EXPECT_EQ(stake_on("pt9"), 1);
  // Slid off before the first repeat armed the pointer-out, let go elsewhere.
  const orv::Point away{20, 740};
  auto* hit = c.t.stage.hit(away);
  // The release point must lie neither on the table nor on anything inside it. Otherwise this
  // would be an ordinary release over the board and would prove nothing.
  for (auto* o = hit; o; o = o->parent()) ASSERT_NE(o, c.t.get("screen/roulette_table"));
  c.t.move_to(away);
  c.t.release_at(away);
  // 900 ms would be enough for six repeats, had the hold survived.
  c.t.advance(900);
  EXPECT_EQ(stake_on("pt9"), 1);
  EXPECT_FALSE(g().timer36->running());
}

TEST_F(American, TheTypedStakeBox) {
  struct Case {
    const char* what;
    double credit;
    std::string typed;
    int key;
    double stake;
    std::string message;
  } cases[] = {
      {"a stake", 1000, "25", orv::key::enter, 25, "You Can Either Make Bet Or Press BETOK Button"},
      {"the limit", 9000, "5000", orv::key::enter, 5000, "You Can Either Make Bet Or Press BETOK Button"},
      {"over the limit", 9000, "5001", orv::key::enter, 0, ""},
      {"more than the balance", 20, "25", orv::key::enter, 0, "Score Insufficient"},
      {"the whole balance", 25, "25", orv::key::enter, 25, "You Can Either Make Bet Or Press BETOK Button"},
      {"nothing typed", 1000, "", orv::key::enter, 0, ""},
      {"zero", 1000, "00", orv::key::enter, 0, ""},
      {"Escape", 1000, "25", orv::key::escape, 0, ""},
      {"letters are not taken", 1000, "4x2", orv::key::enter, 42, "You Can Either Make Bet Or Press BETOK Button"},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    c.m().show_screen(2);
    launch({{"credit", k.credit}});
    // The box opens from the small view as well; no enlarging press is needed before the right
    // press.
    c.t.right_press("screen/roulette_table/pt10");
    ASSERT_TRUE(c.visible("add_text_bet"));
    show_message_blank();
    c.t.type(k.typed);
    c.t.key(k.key);
    EXPECT_FALSE(c.visible("add_text_bet"));
    EXPECT_EQ(stake_on("pt10"), k.stake);
    EXPECT_EQ(g().total_bet, k.stake);
    EXPECT_EQ(c.m().record.game_balance, k.credit - k.stake);
    EXPECT_EQ(c.text("roulette_info_txt"), k.message);
    if (k.stake > 0) {
      EXPECT_EQ(c.text("roulette_table/pt10/coinsss/txt"), net_text(k.stake));
      EXPECT_EQ(c.text("roulette_total_bet_txt"), net_text(k.stake));
    }
    // With the box closed, presses place again.
    if (k.credit - k.stake > 1) {
      place("pt11");
      EXPECT_EQ(stake_on("pt11"), 1);
    }
  }
}

TEST_F(American, CancelAndRebetGuards) {
  // Cancel one with no position touched in this visit does nothing: here the
  // stakes come from the rebet of a restored round that was lost.
  launch({{"roulette_total_bet", 5}, {"pt17_value", 5}, {"roulette_time", 50}});
  until_left(5);
  answer_win(4, 0);
  until_left(0);
  c.t.advance(5000);
  ASSERT_TRUE(c.visible("roulette_previous_btn"));
  c.click("roulette_previous_btn");
  ASSERT_EQ(stake_on("pt17"), 5);
  EXPECT_EQ(c.m().record.game_balance, 995);
  c.click("roulette_cancel_spc");
  EXPECT_EQ(stake_on("pt17"), 5);
  EXPECT_EQ(c.m().record.game_balance, 995);
  c.click("roulette_exit_btn");

  // An accepted bet cannot be cancelled.
  launch();
  accepted_bet_on_17();
  c.click("roulette_cancel_spc");
  c.click("roulette_cancel_bet");
  EXPECT_EQ(stake_on("pt17"), 5);
  EXPECT_EQ(c.m().record.game_balance, 995);
  EXPECT_EQ(g().total_bet, 5);
  c.click("roulette_exit_btn");

  // Below 11 seconds a cancel opens no betting.
  launch({{"roulette_time", 49}});
  until_left(10);
  c.click("roulette_cancel_bet");
  EXPECT_FALSE(g().betting_open);
  c.click("roulette_exit_btn");

  // Nor while the bet is in flight.
  launch();
  place("pt4", 2);
  c.click("roulette_bet_ok_btn");
  c.click("roulette_cancel_bet");
  c.click("roulette_cancel_spc");
  EXPECT_EQ(stake_on("pt4"), 2);
  EXPECT_EQ(c.m().record.game_balance, 998);
  c.click("roulette_exit_btn");

  // Rebet over the balance restores nothing, yet hides itself and lights BET OK.
  launch({{"credit", 100}, {"pt1_value", 200}, {"roulette_total_bet", 0}});
  // The remembered total is set by hand and the button is shown the same way, so no round has to
  // be lost first. 200 against a credit of 100 makes the rebet too expensive.
  g().previous_total = 200;
  c.t.get("screen/roulette_previous_btn")->set_visible(true);
  c.click("roulette_previous_btn");
  EXPECT_FALSE(c.visible("roulette_previous_btn"));
  EXPECT_TRUE(c.t.get_as<Clip>("screen/roulette_bet_ok_btn")->playing());
  EXPECT_EQ(c.m().record.game_balance, 100);
  EXPECT_EQ(g().total_bet, 0);
}

// ---- the spin ----

TEST_F(American, TheSpinTurns117FramesAndTheViewShrinks2500msAfterTheLanding) {
  launch();
  until_left(5);
  answer_win(0, 0);
  until_left(1);
  c.t.advance(999);
  ASSERT_FALSE(g().spinning());
  c.t.advance(1);
  ASSERT_TRUE(g().spinning());
  // 117 turning frames, then the landing's.
  int frames = g().roulette_ball_rotationno < 350 ? 1 : 0;
  auto last = c.t.loop.frame_count();
  while (g().spinning()) {
    // Steps of one millisecond let the loop notice each frame change separately; a longer step
    // could pass two frames and count them as one. They also leave the clock within a millisecond
    // of the landing, which the times below are measured from.
    c.t.advance(1);
    if (c.t.loop.frame_count() != last) ++frames, last = c.t.loop.frame_count();
  }
  EXPECT_EQ(frames, 118);
  EXPECT_TRUE(c.visible("roulette_table/tip_0"));
  EXPECT_FALSE(c.visible("roulette_table/tip"));
  EXPECT_EQ(c.t.position("screen/roulette_table/tip_0"), c.t.position("screen/roulette_table/pt0"));
  EXPECT_EQ(c.text("hst_0"), "0");
  EXPECT_EQ(c.t.get_as<orv::TextField>("screen/hst_0")->color(), 0x00CC00u);
  EXPECT_EQ(c.t.position("screen/container/wheel/ball"), c.t.position("screen/container/wheel/mark0"));

  c.t.advance(1990);
  EXPECT_EQ(c.t.get("screen/container")->scale_x(), 0.95);
  // 2400 ms after the landing the large wheel still shows and at 2550 it is gone, which puts the
  // shrinking at 2500 between them.
  c.t.advance(410);
  EXPECT_TRUE(c.visible("container/roulette_wheel_bg"));
  c.t.advance(150);
  EXPECT_FALSE(c.visible("container/roulette_wheel_bg"));
  EXPECT_EQ(c.t.get("screen/container")->scale_x(), 0.544);
  EXPECT_EQ(c.text("roulette_info_txt"), "Please Bet to Start Game . Minimum Bet = 1");
}

// ---- the artwork's geometry ----

TEST_F(American, EveryPositionTakesThePressesAtItsOwnSpot) {
  launch();
  auto* table = c.t.get("screen/roulette_table");
  for (std::size_t i = 0; i < american_board::size; ++i) {
    const std::string name(american_board::positions[i].name.view());
    SCOPED_TRACE(name);
    auto* clip = c.t.get("screen/roulette_table/" + name);
    ASSERT_NE(clip, nullptr);
    const auto spot = orv::games::american_art::position_spot(i);
    EXPECT_EQ(clip->x(), spot.x);
    EXPECT_EQ(clip->y(), spot.y);
    // The hit test takes stage coordinates, so the spot is converted from those of the table. The
    // topmost object there must be the position itself; a split or corner covered by a
    // neighbouring number would send its presses to the wrong bet.
    EXPECT_EQ(c.t.stage.hit(table->local_to_global(spot)), clip);
  }
}

TEST_F(American, SplitsAndCornersSitBetweenTheNumbersTheyCover) {
  launch();
  for (std::size_t i = 0; i < american_board::size; ++i) {
    const auto& p = american_board::positions[i];
    if (p.family != orv::games::bet_family::row_split && p.family != orv::games::bet_family::column_split &&
        p.family != orv::games::bet_family::corner)
      continue;
    SCOPED_TRACE(std::string(p.name.view()));
    const auto spot = orv::games::american_art::position_spot(i);
    // Equally far from the middle of every number it covers, and nearer to
    // them than to any other number.
    double d0 = -1;
    for (auto n : p.covers) {
      const auto cell = orv::games::american_art::position_spot(*american_board::index_of("pt" + std::to_string(n)));
      const double d = std::hypot(cell.x - spot.x, cell.y - spot.y);
      // The first covered number sets the distance, and the others must match it. For a split that
      // puts the spot on the middle line between its two numbers, for a corner at the centre of
      // its four.
      if (d0 < 0) d0 = d;
      EXPECT_NEAR(d, d0, 1e-9);
    }
    // Only 1 to 36 are compared here; the two zeros are left out of the check for nearer numbers.
    for (int n = 1; n <= 36; ++n) {
      if (p.covers.contains(n)) continue;
      const auto cell = orv::games::american_art::position_spot(*american_board::index_of("pt" + std::to_string(n)));
      EXPECT_GT(std::hypot(cell.x - spot.x, cell.y - spot.y), d0);
    }
  }
}

TEST(AmericanWheel, TheBallRestsLieInTheirPocketsInDoubleZeroOrder) {
  using namespace orv::games::american_art;
  // One pocket is 360 / 38, about 9.47 degrees. A resting ball may lie at most half of that, about
  // 4.74 degrees, from the middle of its pocket, or it would show in the neighbouring one.
  const double step = 360.0 / 38;
  for (int k = 0; k < 38; ++k) {
    const int n = kWheelOrder[k];
    SCOPED_TRACE(n);
    // The remainder brings a difference into the range from -180 to 180, so angles on both sides
    // of the full turn compare correctly: 359 against 1 gives -2 and not 358.
    const double off = std::remainder(mark_angle_deg(n) - pocket_angle_deg(n), 360.0);
    EXPECT_LT(std::fabs(off), step / 2);
    // The last pocket is followed by the first again, so the even spacing is checked all the way
    // round, including the seam.
    const int next = kWheelOrder[(k + 1) % 38];
    EXPECT_NEAR(std::remainder(pocket_angle_deg(next) - pocket_angle_deg(n), 360.0), step, 1e-9);
  }
  EXPECT_NEAR(mark_angle_deg(0), 254.3, 0.1);
}

}  // namespace
