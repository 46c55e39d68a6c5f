// Scenario tests of the European fun roulette: the client in-process, the
// test playing the server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "games/fun_roulette/european_roulette.h"
#include "games/fun_roulette/european_wheel.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"
#include "tests/games/fun_roulette/european_fixture.h"

namespace orv::test {
namespace {

// What the game did to the sounds (plays and stops), without the ends of the
// sounds that were playing.
std::vector<std::string> sound_actions(orv::test::ClientFixture& c) {
  // A prefix test: rfind with start 0 can match at the very beginning of the line and nowhere
  // else, so a line with "complete " further in is kept. The order of the log is preserved.
  std::vector<std::string> out;
  for (auto& line : c.sounds.lines())
    if (line.rfind("complete ", 0) != 0) out.push_back(line);
  return out;
}

using European = EuropeanFixture;
using games::european_board;

// Keeps empty pieces: "a,,b" gives three parts, a trailing separator gives an empty last part, and
// an empty text gives one empty part. The size checks on the result therefore count separators
// exactly, and a missing or doubled comma in a bet form shows up as a wrong size or value.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : s) {
    if (ch == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  out.push_back(cur);
  return out;
}

// The name must be one of the board's positions, because the lookup's result is dereferenced here
// without a check.
std::size_t index_of(std::string_view name) { return *european_board::index_of(name); }

// ---- A whole round ---------------------------------------------------------------

TEST_F(European, RoundFromLaunchToTake) {
  launch();
  auto& start = c.http.last("/api/start");
  EXPECT_EQ(start.field("uid"), "42");
  EXPECT_EQ(start.field("game_id"), "19");
  EXPECT_FALSE(start.has_field("phpsessionid"));
  EXPECT_EQ(c.sounds.plays("loading_sound"), 0);
  EXPECT_EQ(c.screen(), 2) << "the lobby stays until the answer";
  answer_start();
  ASSERT_EQ(c.screen(), 17);
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "1000.00");
  EXPECT_EQ(c.text("NewRoul_info_txt"), "Your Minimum Bet is 1");
  EXPECT_EQ(c.text("NewRoul_Timer/txt"), "60");
  expect_near(ball(), mark(17));

  // Two chips of 10, one on a number and one on a colour, give figures that can be followed
  // through the round: a total of 20, a balance of 1000 - 20 = 980, and returns that differ from
  // number to number.
  choose_chip(10);
  place("pt17");
  place("red");
  EXPECT_EQ(chip("pt17"), "10");
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "20");
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "980.00");
  EXPECT_TRUE(lit("NewRoul_bet_ok_btn"));
  EXPECT_EQ(c.sounds.plays("bet_sound"), 2);

  c.click("NewRoul_bet_ok_btn");
  auto& bet = c.http.last("/api/bet");
  EXPECT_EQ(bet.field("uid"), "42");
  EXPECT_EQ(bet.field("game_id"), "19");
  EXPECT_EQ(bet.field("dev"), "2");
  // The stakes have already left the balance when the bet is sent, so the form carries 980, not
  // 1000. It goes as a plain number text, while the screen shows the same amount with two
  // decimals.
  EXPECT_EQ(bet.field("current_balance"), "980");
  EXPECT_EQ(bet.field("total_bet"), "20");
  EXPECT_EQ(bet.field("game_play"), "7");
  const std::string values = bet.field("bet_values");
  ASSERT_EQ(values.front(), '[');
  // The list is sent in square brackets; taking size - 2 characters from index 1 drops both before
  // the split. The result has one entry for each board position, with "0" where nothing is staked.
  auto stakes = split(values.substr(1, values.size() - 2), ',');
  ASSERT_EQ(stakes.size(), 156u);
  EXPECT_EQ(stakes[index_of("pt17")], "10");
  EXPECT_EQ(stakes[index_of("red")], "10");
  EXPECT_EQ(stakes[index_of("black")], "0");
  auto returns = split(bet.field("roulette_win_values"), ',');
  ASSERT_EQ(returns.size(), 37u);
  // Returns include the stake. On 17 the straight pays 10 * 36 = 360 and red adds nothing, since
  // 17 is black. On 1 just the red chip pays, 10 * 2 = 20, and 2 is black with no stake on it.
  EXPECT_EQ(returns[17], "360");
  EXPECT_EQ(returns[1], "20");  // red
  EXPECT_EQ(returns[2], "0");
  // The button goes out as soon as the bet is sent, before the server has answered.
  EXPECT_FALSE(lit("NewRoul_bet_ok_btn"));
  bet.respond(R"({"status":true})");
  EXPECT_EQ(c.text("NewRoul_info_txt"), "Your Bet has been Accepted");

  to_seconds_left(5);
  auto& win = c.http.last("/api/win");
  EXPECT_EQ(win.field("uid"), "42");
  EXPECT_EQ(win.field("game_id"), "19");
  EXPECT_EQ(win.field("dev"), "2");
  // The amount has to agree with the client's own figure for 17, the 360 worked out above; a
  // different amount closes the game, as WinCheckMismatchCloses shows.
  answer_win(17, 360, {17, 5, 0});
  seconds(5);  // round end: the spin starts
  EXPECT_TRUE(clip("NewRoul_Center")->playing());
  EXPECT_EQ(c.sounds.plays("roul_wheel_start"), 1);
  finish_spin();
  EXPECT_FALSE(clip("NewRoul_Center")->playing());
  EXPECT_EQ(c.text("NewRoul_total_won_txt"), "360");
  EXPECT_EQ(c.text("NewRoul_info_txt"), "Congratulation!!! you Win.");
  EXPECT_TRUE(lit("NewRoul_take_btn"));
  EXPECT_EQ(c.sounds.plays("win_sound"), 1);
  EXPECT_EQ(c.sounds.plays("roul_wheel_end"), 2);
  EXPECT_EQ(c.text("Roulhst_0/txt"), "17");
  expect_near(ball(), mark(17));
  EXPECT_EQ(chip("pt17"), "10") << "a win keeps the stakes until the take";

  c.click("NewRoul_take_btn");
  auto& take = c.http.last("/api/take");
  EXPECT_EQ(take.field("uid"), "42");
  EXPECT_EQ(take.field("game_id"), "19");
  EXPECT_FALSE(take.has_field("phpsessid"));
  EXPECT_EQ(c.text("NewRoul_info_txt"), "This is Bet Time");
  EXPECT_EQ(c.sounds.plays("take_sound"), 1);
  EXPECT_FALSE(lit("NewRoul_take_btn"));
  // The count-up moves the win from one text to the other. Half of it has moved after 250 ms: 980
  // + 180 = 1160 on the balance and 360 - 180 = 180 still to come. After 300 ms more it has
  // finished at 1340 and 0, although the server has not answered the take yet.
  c.t.advance(250);
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "1160.00");
  EXPECT_EQ(c.text("NewRoul_total_won_txt"), "180.00");
  c.t.advance(300);
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "1340.00");
  EXPECT_EQ(c.text("NewRoul_total_won_txt"), "0");
  take.respond(R"({"status":true,"balance":1340,"game_play":9,"winNumber":17,"history":[17,5,0]})");
  EXPECT_EQ(balance(), 1340);
  EXPECT_EQ(chip("pt17"), "");
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "0");
  EXPECT_TRUE(lit("NewRoul_previous_btn")) << "the rebet is offered after the take";

  // The next bet carries the counter the take gave.
  place("pt3");
  c.click("NewRoul_bet_ok_btn");
  EXPECT_EQ(c.http.last("/api/bet").field("game_play"), "9");
}

TEST_F(European, EveryRequestNamesTheLoginUidWhileALiveTableReplacedTheUid) {
  // A live table's start-up writes its own uid into the record; this game
  // keeps naming the player by the uid of the log-in.
  c.m().record.uid = 9001;
  // The record's uid was changed after the log-in, so a request built from the record would now
  // say 9001. The round below goes through start, bet, result and take, the four requests checked
  // for the uid 42.
  launch();
  EXPECT_EQ(c.http.last("/api/start").field("uid"), "42");
  answer_start();
  place("pt11", 2);
  c.click("NewRoul_bet_ok_btn");
  EXPECT_EQ(c.http.last("/api/bet").field("uid"), "42");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  EXPECT_EQ(c.http.last("/api/win").field("uid"), "42");
  // Two chips of 1 on pt11 return 2 * 36 = 72, which the client's own check must find as well.
  answer_win(11, 72, {11});
  seconds(5);
  finish_spin();
  c.click("NewRoul_take_btn");
  EXPECT_EQ(c.http.last("/api/take").field("uid"), "42");
  // Goes back over the whole request log, including requests that the steps above did not look at.
  // Those without a uid field are passed over.
  for (auto* r : c.http.requests()) {
    if (r->has_field("uid")) {
      EXPECT_EQ(r->field("uid"), "42");
    }
  }
  EXPECT_EQ(c.m().record.uid, 9001) << "the game does not write the record's uid back";
}

TEST_F(European, BetFormCarriesEveryStakeInBoardOrderAndTheReturnsOfAll37Numbers) {
  enter();
  struct Stake {
    const char* position;
    int chips;  // of 1 point
  };
  // Covers each kind of stake, with both ends of the board order among them (trio_1 is first,
  // black is last), so a list shifted by one place cannot match. The chips add up to 17, which
  // gives the total and the balance 1000 - 17 = 983 checked at the end.
  const Stake placed[] = {{"trio_1", 1},   {"pt0", 2},      {"split_0_3", 1}, {"pt36", 1},  {"corner_1_2_4_5", 3},
                          {"street_12", 1}, {"line_1", 1},  {"column_2", 1},  {"twelve_3", 1}, {"black", 1},
                          {"odd", 1},      {"first_19to36", 2}, {"split_35_36", 1}};
  for (const Stake& s : placed) place(s.position, s.chips);
  c.click("NewRoul_bet_ok_btn");
  auto& bet = c.http.last("/api/bet");

  // Starts from a zero for each position and overwrites the staked ones, so the comparison also
  // catches a stake sent for a position nobody touched. Each position may stand just once in the
  // table above, as a second entry would replace the first instead of adding to it.
  std::vector<std::string> want_stakes(european_board::size, "0");
  for (const Stake& s : placed) want_stakes[index_of(s.position)] = std::to_string(s.chips);
  const std::string values = bet.field("bet_values");
  ASSERT_GE(values.size(), 2u);
  EXPECT_EQ(values.front(), '[');
  EXPECT_EQ(values.back(), ']');
  EXPECT_EQ(split(values.substr(1, values.size() - 2), ','), want_stakes);

  // The returns worked out by hand from the board's rules, stake included.
  auto black = [](int n) {
    // Black is defined as what is neither red nor zero, so the red numbers are the one list to
    // keep right.
    for (int r : {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36})
      if (n == r) return false;
    return n != 0;
  };
  std::vector<std::string> want_returns;
  for (int n = 0; n <= 36; ++n) {
    // Adds up what each stake pays on n. A stake covering k numbers returns 36 / k times itself:
    // 12 for three numbers, 9 for four, 6 for six, 3 for twelve, 2 for eighteen. For n = 0 this
    // gives 12 + 72 + 18 = 102; for n = 36 it gives 36 + 12 + 3 + 4 + 18 = 73.
    double r = 0;
    if (n <= 2) r += 1 * 12;                               // trio_1: 0, 1, 2
    if (n == 0) r += 2 * 36;                               // pt0
    if (n == 0 || n == 3) r += 1 * 18;                     // split_0_3
    if (n == 36) r += 1 * 36;                              // pt36
    if (n == 1 || n == 2 || n == 4 || n == 5) r += 3 * 9;  // corner_1_2_4_5
    if (n >= 34) r += 1 * 12;                              // street_12
    if (n >= 1 && n <= 6) r += 1 * 6;                      // line_1
    // Zero falls outside the column without a test of its own, because 0 % 3 is 0. The odd stake
    // below leaves zero out in the same way.
    if (n % 3 == 2) r += 1 * 3;                            // column_2
    if (n >= 25) r += 1 * 3;                               // twelve_3
    if (black(n)) r += 1 * 2;
    if (n % 2 == 1) r += 1 * 2;                            // odd
    if (n >= 19) r += 2 * 2;                               // first_19to36
    if (n == 35 || n == 36) r += 1 * 18;                   // split_35_36
    want_returns.push_back(std::to_string(static_cast<int>(r)));
  }
  EXPECT_EQ(split(bet.field("roulette_win_values"), ','), want_returns);
  EXPECT_EQ(bet.field("total_bet"), "17");
  EXPECT_EQ(bet.field("current_balance"), "983");
}

// ---- Start answer ------------------------------------------------------------------

TEST_F(European, UnreadableStartAnswerClosesTheLoginSocketAndShowsScreenOne) {
  // Three ways to be unreadable: text that is not JSON, JSON that is a list instead of an object,
  // and an object whose history is a text instead of a list. The last has a good status, so one
  // field of the wrong type is enough to reject the whole answer.
  for (const char* answer : {"<html>", "[1,2]", R"({"status":true,"roulette_history":"5,0"})"}) {
    SCOPED_TRACE(answer);
    ClientFixture& cl = c;
    // The case before ended on screen 1, so a new log-in is needed to launch again. The pointer
    // must move to the new socket too; otherwise the close count below would be read from the
    // socket of the earlier log-in.
    if (cl.screen() != 2) {
      cl.log_in();
      login_socket = &cl.sockets.last();
    }
    launch();
    cl.http.last("/api/start").respond(answer);
    EXPECT_EQ(cl.screen(), 1);
    EXPECT_EQ(login_socket->client_closes, 1);
  }
}

// The refusals that leave the player in the lobby come first, so that each launch can follow the
// one before without a new log-in. "User blocked" has to be last because it ends the log-in. "Game
// blocked" is shown as a fixed text, while "Try later" is shown as the server wrote it.
TEST_F(European, StartRefusals) {
  launch();
  c.http.last("/api/start").respond(R"({"status":false,"message":"Game blocked"})");
  EXPECT_EQ(c.text("error_txt"), "Could Not Connect To Server");
  launch();
  c.http.last("/api/start").respond(R"({"status":false,"message":"Try later"})");
  EXPECT_EQ(c.text("error_txt"), "Try later");
  launch();
  c.http.last("/api/start").respond(R"({"status":"1"})");
  EXPECT_EQ(c.screen(), 2);
  launch();
  c.http.last("/api/start").fail_io();
  EXPECT_EQ(c.screen(), 2);
  launch();
  c.http.last("/api/start").respond(R"({"status":false,"message":"User blocked"})");
  EXPECT_EQ(c.screen(), 1);
  EXPECT_EQ(login_socket->client_closes, 1);
}

TEST_F(European, StartAnswerAwayFromTheLobbyRunsTheClockUnseen) {
  launch();
  auto& start = c.http.last("/api/start");
  // The lobby is left between the request and its answer. With 50 seconds passed, the first round
  // has 10 left, so the 30 seconds below run past its five-second mark and its end, and 20 seconds
  // into the next round.
  c.m().show_screen(4);
  start.respond_json(start_answer({{"roulette_time", 50}}));
  EXPECT_EQ(c.screen(), 4);
  EXPECT_EQ(balance(), 1000);
  seconds(30);
  EXPECT_EQ(c.http.count("/api/win"), 0u) << "nothing is asked for while the screen is not shown";
  EXPECT_EQ(c.http.count("/api/time"), 0u);
}

TEST_F(European, RestoredAcceptedBetStaysClosed) {
  // The total of 15 is the sum of the two stakes, one given as a text and one as a number. A total
  // above zero means that the server already holds this bet, so the board is shown but closed.
  enter({{"roulette_total_bet", 15}, {"pt5_value", "10"}, {"split_0_3_value", 5}});
  EXPECT_EQ(chip("pt5"), "10");
  EXPECT_EQ(chip("split_0_3"), "5");
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "15");
  place("pt8");
  EXPECT_EQ(chip("pt8"), "") << "betting stays closed";
  c.click("NewRoul_bet_ok_btn");
  c.t.key(key::enter);
  // Ten seconds left is where an unsent bet would go out by itself; the restored bet must not be
  // sent a second time there either.
  to_seconds_left(10);
  EXPECT_EQ(c.http.count("/api/bet"), 0u);
}

TEST_F(European, RestoredStakesAreReadFromEveryPositionsKeyAndGoBackOutInTheSameOrder) {
  // Every position its own stake, under its name followed by "_value", some
  // as numeric texts; the sum is the restored accepted total.
  json::object restored{{"credit", 30000}};
  // Gives position i the stake i + 1, so each stake is different and any swap of two positions is
  // noticed. The 156 stakes add up to 156 * 157 / 2 = 12246. The largest, 156, is well below the
  // limit for one position, and the credit of 30000 covers staking them all again.
  double total = 0;
  std::vector<std::string> want(european_board::size);
  for (std::size_t i = 0; i < european_board::size; ++i) {
    const double stake = static_cast<double>(i + 1);
    const std::string key = std::string(european_board::positions[i].name.view()) + "_value";
    if (i % 3 == 0) restored[key] = std::to_string(i + 1);
    else restored[key] = stake;
    want[i] = std::to_string(i + 1);
    total += stake;
  }
  // The keys in the loop are built from the board's own names. These fixed names tie both ends of
  // the order to known texts, so a change of the names in the board cannot pass unnoticed.
  ASSERT_TRUE(restored.contains("trio_1_value"));
  ASSERT_TRUE(restored.contains("black_value"));
  EXPECT_EQ(std::string(european_board::positions.front().name.view()), "trio_1");
  EXPECT_EQ(std::string(european_board::positions.back().name.view()), "black");
  restored["roulette_total_bet"] = total;
  enter(restored);
  for (std::size_t i = 0; i < european_board::size; ++i) {
    const std::string name(european_board::positions[i].name.view());
    EXPECT_EQ(chip(name), want[i]) << name;
  }
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "12246");

  // The restored bet wins on 17 and is taken; the rebet then sends the
  // restored stakes back at the same board indexes.
  auto& g = *c.m().game<games::european_roulette>();
  to_seconds_left(5);
  // The amount comes from the client's own calculation, so the check of the win answer must pass.
  // Here it is just a means to reach the rebet; the payout rules are worked out by hand in the bet
  // form test.
  const orv::net::money win = *games::NewRoul_win_calculation(g.stakes(), 17.0);
  answer_win(17, net::json_number(win), {17});
  seconds(5);
  finish_spin();
  c.click("NewRoul_take_btn");
  c.http.last("/api/take").respond_json(json::object{
      {"status", true}, {"balance", net::json_number(30000 + win)}, {"game_play", 8}, {"winNumber", 17}, {"history", json::array{17}}});
  // The rebet is offered only after the take has been answered. Without this stop, a click on a
  // dark button would do nothing and the comparison below would fail for a reason that is hard to
  // see.
  ASSERT_TRUE(lit("NewRoul_previous_btn"));
  c.click("NewRoul_previous_btn");
  c.click("NewRoul_bet_ok_btn");
  const std::string values = c.http.last("/api/bet").field("bet_values");
  EXPECT_EQ(split(values.substr(1, values.size() - 2), ','), want);
}

TEST_F(European, StartWithPendingWinLightsTakeAndOpensNoBetting) {
  // A won amount in the start answer means a win from before is still to be taken. The client then
  // starts as after a landing: TAKE is lit, the old stakes are shown, and no chip can be placed.
  enter({{"roulette_won_amount", 90}, {"roulette_total_bet", 10}, {"pt9_value", 10}});
  EXPECT_TRUE(lit("NewRoul_take_btn"));
  EXPECT_EQ(c.text("NewRoul_info_txt"), "Please Take The Winning Points And Your Minimum Bet is 1");
  EXPECT_EQ(chip("pt9"), "10");
  place("pt1");
  EXPECT_EQ(chip("pt1"), "");
  // Goes one second past the mark at which the result is normally asked for.
  to_seconds_left(4);
  EXPECT_EQ(c.http.count("/api/win"), 0u) << "no result while a win waits";
  c.t.key(key::space);
  EXPECT_EQ(c.http.count("/api/take"), 1u);
}

TEST_F(European, FirstRoundLengthFromTheStartAnswer) {
  struct Case {
    json::value passed;
    int first_round;
  };
  // The first round is what is left of 60 seconds, held between 1 and 60: 50 passed gives 10, 75
  // passed gives 1 instead of -15, and -3 gives 60 instead of 63. The text "59" counts as a
  // number.
  for (const Case& k : {Case{0, 60}, Case{50, 10}, Case{56, 4}, Case{"59", 1}, Case{75, 1}, Case{-3, 60}}) {
    SCOPED_TRACE(json::serialize(k.passed));
    if (c.screen() != 2) c.m().show_screen(2);
    // The counts below are for one case, so the requests of the case before must be gone.
    c.http.clear();
    launch();
    answer_start({{"roulette_time", k.passed}});
    ASSERT_EQ(c.screen(), 17);
    EXPECT_EQ(c.text("NewRoul_Timer/txt"), std::to_string(k.first_round));
    // Betting is open only with 11 seconds or more.
    place("pt1");
    EXPECT_EQ(chip("pt1"), k.first_round >= 11 ? "1" : "");
    // Stops one second before the round end. For a first round of 1 second the clock does not move
    // at all, so there the request must already have been made on entry.
    seconds(k.first_round - 1);
    // The result is asked for once: at 5 seconds left, or on entry with 5 or fewer.
    ASSERT_EQ(c.http.count("/api/win"), 1u);
    // The amount 0 holds in all the cases: the most that can be on the board is one chip on pt1,
    // and it loses on 2.
    answer_win(2, 0);
    seconds(1);  // the round ends and the spin starts; the next round is 60 seconds long
    seconds(1);
    EXPECT_EQ(c.text("NewRoul_Timer/txt"), "59");
    c.click("NewRoul_exit_btn");
  }
}

// ---- Placing ---------------------------------------------------------------------

TEST_F(European, StakeLimitAndBalance) {
  // The credit is chosen so that the limit of 5000 on one position is met first and the balance
  // second. Four chips of 1000 and one of 500 make 4500; another 1000 would make 5500 and is
  // refused whole, while another 500 lands exactly on the limit. That leaves 1000 for pt7, and
  // then nothing.
  enter({{"credit", 6000}});
  choose_chip(1000);
  place("pt4", 4);
  choose_chip(500);
  place("pt4");
  EXPECT_EQ(chip("pt4"), "4500");
  choose_chip(1000);
  place("pt4");
  EXPECT_EQ(chip("pt4"), "4500") << "a chip over the limit is refused";
  choose_chip(500);
  place("pt4");
  EXPECT_EQ(chip("pt4"), "5000");
  choose_chip(1);
  place("pt4");
  EXPECT_EQ(chip("pt4"), "5000") << "at the limit every chip is refused";
  EXPECT_EQ(balance(), 1000);
  choose_chip(1000);
  place("pt7");
  EXPECT_EQ(balance(), 0);
  // Taken before the refused chip, so that the comparison shows the refusal is silent.
  const auto plays = c.sounds.plays("bet_sound");
  choose_chip(1);
  place("pt8");
  EXPECT_EQ(chip("pt8"), "") << "the balance does not cover the chip";
  EXPECT_EQ(c.sounds.plays("bet_sound"), plays);
}

TEST_F(European, ChipSelectionShowsOneChip) {
  enter();
  // Frame 2 is the chosen chip and frame 1 the others. The chip of 1 is chosen on entry, which is
  // why other tests place without choosing one first.
  EXPECT_EQ(frame("NewRoul_coin_1"), 2);
  choose_chip(25);
  EXPECT_EQ(frame("NewRoul_coin_25"), 2);
  EXPECT_EQ(frame("NewRoul_coin_1"), 1);
  place("black");
  EXPECT_EQ(chip("black"), "25");
  EXPECT_EQ(c.sounds.plays("Button_sound"), 0);
}

TEST_F(European, HoldRepeatEnds) {
  // Each way the hold-repeat ends: a release on the position, a release
  // anywhere else on the stage, and the pointer leaving the position.
  enum class End { release_on_target, release_elsewhere, leave_target };
  for (End end : {End::release_on_target, End::release_elsewhere, End::leave_target}) {
    SCOPED_TRACE(static_cast<int>(end));
    if (c.screen() != 17) {
      c.m().show_screen(2);
      enter();
    }
    // The press itself places the first chip, and the repeat adds one at 150, 300 and 450 ms.
    // After 460 ms that makes 1 + 3 = 4, with 10 ms to spare after the third.
    c.press("pt5");
    EXPECT_EQ(chip("pt5"), "1");
    c.t.advance(460);
    EXPECT_EQ(chip("pt5"), "4") << "one more chip every 150 ms";
    switch (end) {
      case End::release_on_target: c.t.release("screen/pt5"); break;
      case End::release_elsewhere: c.t.release_at({40, 740}); break;
      case End::leave_target: c.t.move_to({40, 740}); break;
    }
    // A repeat still running would add six more chips in this second, so an unchanged 4 shows that
    // it has ended.
    c.t.advance(1000);
    EXPECT_EQ(chip("pt5"), "4");
    c.click("NewRoul_exit_btn");
  }
}

TEST_F(European, HoldRepeatStopsAtTheLimitAndGoesOnWhenTheBalanceIsShort) {
  enter({{"credit", 3}});
  // The three points are used up after 300 ms: one chip at the press and two by the repeat. The
  // rest of the second passes with no balance to place from, and the stake stays at 3.
  c.press("pt5");
  c.t.advance(1000);
  EXPECT_EQ(chip("pt5"), "3");
  EXPECT_EQ(balance(), 0);
  // A right press gives the stake back and ends the repeat for good.
  c.t.right_press("screen/pt5");
  // With 3 points back in the balance, a repeat still running could place again within 150 ms. The
  // position staying empty for a second shows that the right press ended it.
  c.t.advance(1000);
  EXPECT_EQ(chip("pt5"), "");
  EXPECT_EQ(balance(), 3);
}

TEST_F(European, RightPressGivesTheStakeBack) {
  enter();
  // Chips of 5 make 15 on the corner and 5 on pt0, so 1000 falls to 980. The right press gives
  // back the whole stake of the position, not one chip: 980 + 15 = 995, with 5 left as the total.
  choose_chip(5);
  place("corner_1_2_4_5", 3);
  place("pt0");
  EXPECT_EQ(balance(), 980);
  c.t.right_press("screen/corner_1_2_4_5");
  EXPECT_EQ(chip("corner_1_2_4_5"), "");
  EXPECT_EQ(balance(), 995);
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "5");
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "995.00");
  EXPECT_TRUE(lit("NewRoul_bet_ok_btn"));
  c.t.right_press("screen/pt1");  // empty: nothing to give back
  EXPECT_EQ(balance(), 995);
  c.t.right_press("screen/pt0");
  EXPECT_EQ(balance(), 1000);
  EXPECT_FALSE(lit("NewRoul_bet_ok_btn")) << "nothing left to send";
  EXPECT_FALSE(lit("NewRoul_previous_btn"));
}

TEST_F(European, RightPressGivesNothingBackOnceTheBetHasGone) {
  enter();
  choose_chip(5);
  place("pt3", 2);
  c.click("NewRoul_bet_ok_btn");
  // Tried twice, once while the bet is on its way and once after it is accepted. The sending
  // closes the board, not the server's answer, so both presses must leave the 10 points where they
  // are.
  c.t.right_press("screen/pt3");
  EXPECT_EQ(chip("pt3"), "10");
  EXPECT_EQ(balance(), 990);
  c.http.last("/api/bet").respond(R"({"status":true})");
  c.t.right_press("screen/pt3");
  EXPECT_EQ(balance(), 990);
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "10");
}

TEST_F(European, HoverLightsTheCoveredStraights) {
  enter();
  struct Case {
    const char* position;
    std::vector<std::string> lit;
  };
  std::vector<std::string> reds;
  for (int n : {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}) reds.push_back("pt" + std::to_string(n));
  std::sort(reds.begin(), reds.end());
  for (const Case& k : {Case{"trio_2", {"pt0", "pt2", "pt3"}}, Case{"red", reds}, Case{"pt17", {"pt17"}},
                        Case{"street_12", {"pt34", "pt35", "pt36"}},
                        Case{"corner_32_33_35_36", {"pt32", "pt33", "pt35", "pt36"}},
                        Case{"split_0_1", {"pt0", "pt1"}}, Case{"split_14_17", {"pt14", "pt17"}},
                        Case{"line_1", {"pt1", "pt2", "pt3", "pt4", "pt5", "pt6"}},
                        Case{"column_2", {"pt11", "pt14", "pt17", "pt2", "pt20", "pt23", "pt26", "pt29", "pt32",
                                          "pt35", "pt5", "pt8"}},
                        Case{"twelve_1", {"pt1", "pt10", "pt11", "pt12", "pt2", "pt3", "pt4", "pt5", "pt6", "pt7",
                                          "pt8", "pt9"}}}) {
    SCOPED_TRACE(k.position);
    c.t.hover("screen/" + std::string(k.position));
    auto got = lit_straights();
    // Both lists are sorted as texts, which puts pt11 before pt2, because lit_straights returns
    // them in number order. The comparison is then about which numbers are lit, whatever order the
    // table above lists them in.
    std::sort(got.begin(), got.end());
    auto want = k.lit;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // The position under the pointer lights too, in addition to the straights it covers. For a
    // straight such as pt17 the two are the same clip.
    EXPECT_EQ(frame(k.position), 2);
    c.t.move_to({40, 740});
    EXPECT_TRUE(lit_straights().empty());
    EXPECT_EQ(frame(k.position), 1);
  }
}

TEST_F(European, HoverOffAfterTheBetGoes) {
  enter();
  place("pt2");
  c.click("NewRoul_bet_ok_btn");
  // The bet has not been answered at this point: sending it is enough to turn the hover off.
  c.t.hover("screen/red");
  EXPECT_TRUE(lit_straights().empty());
}

TEST_F(European, TheBetLeavesWhatTheHoverLitUntilTenSecondsLeft) {
  // Sent by Enter with the pointer still over a position: the hover ends, but
  // what it lit stays lit until the ten-second step puts every position out.
  enter();
  place("pt2");
  c.t.hover("screen/red");
  const auto lit_reds = lit_straights();
  // Fixes the number of lit straights before the bet goes. Without it, the comparison after the
  // bet would also hold for two empty lists.
  ASSERT_EQ(lit_reds.size(), 18u);
  c.t.key(key::enter);
  ASSERT_EQ(c.http.count("/api/bet"), 1u);
  EXPECT_EQ(lit_straights(), lit_reds);
  EXPECT_EQ(frame("red"), 2);
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(10);
  EXPECT_TRUE(lit_straights().empty());
  EXPECT_EQ(frame("red"), 1);
}

TEST_F(European, HoverComesBackWhenTheWheelStopsAndLeavingAnOutsidePositionEmptiesTheMessage) {
  enter();
  place("pt2");
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  c.t.hover("screen/street_1");
  EXPECT_TRUE(lit_straights().empty()) << "no hover while the bet stands";
  c.t.move_to({40, 740});
  to_seconds_left(5);
  // The chip on pt2 loses on 4, so the round ends without a win to take. That gives the game over
  // message and brings the hover back as soon as the wheel stops.
  answer_win(4, 0, {4});
  seconds(5);
  finish_spin();
  ASSERT_EQ(c.text("NewRoul_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
  c.t.hover("screen/street_1");
  EXPECT_EQ(lit_straights(), (std::vector<std::string>{"pt1", "pt2", "pt3"}));
  EXPECT_EQ(c.text("NewRoul_info_txt"), "Game Over Press Prev Bet Button Or Make bet.") << "the hover writes nothing";
  // It is the leaving that empties the message. The hover itself has just been shown to leave the
  // text alone, so the two steps have to be checked in this order.
  c.t.move_to({40, 740});
  EXPECT_EQ(c.text("NewRoul_info_txt"), "");
  EXPECT_TRUE(lit_straights().empty());
}

// ---- Rebet -----------------------------------------------------------------------

class EuropeanLostRound : public EuropeanFixture {
 protected:
  // A round with 3 on pt2 and 2 on odd, accepted and lost on 4.
  void play_lost_round() {
    // Ends with the rebet offered and nothing on the board. The stakes of 3 and 2 bring 1000 down
    // to 995, and both lose on 4, which is neither 2 nor odd, so the amount 0 agrees with the
    // client's figure. The spin has used about four seconds of the next round, so betting is open.
    enter();
    place("pt2", 3);
    place("odd", 2);
    c.click("NewRoul_bet_ok_btn");
    c.http.last("/api/bet").respond(R"({"status":true})");
    to_seconds_left(5);
    answer_win(4, 0, {4});
    seconds(5);
    finish_spin();
  }
};

TEST_F(EuropeanLostRound, RebetIsLitAndArmed) {
  play_lost_round();
  EXPECT_EQ(c.text("NewRoul_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
  EXPECT_EQ(c.sounds.plays("lose_sound"), 1);
  EXPECT_EQ(chip("pt2"), "");
  EXPECT_TRUE(lit("NewRoul_previous_btn"));
  EXPECT_EQ(balance(), 995);
  // The same stakes are placed again and paid for from the balance, 995 - 5 = 990. They are not
  // sent yet, which is why BET OK lights while the rebet goes out.
  c.click("NewRoul_previous_btn");
  EXPECT_EQ(chip("pt2"), "3");
  EXPECT_EQ(chip("odd"), "2");
  EXPECT_EQ(balance(), 990);
  EXPECT_EQ(c.text("NewRoul_total_bet_txt"), "5");
  EXPECT_TRUE(lit("NewRoul_bet_ok_btn"));
  EXPECT_FALSE(lit("NewRoul_previous_btn"));
  c.click("NewRoul_previous_btn");
  EXPECT_EQ(balance(), 990) << "withdrawn: a second click does nothing";
}

TEST_F(EuropeanLostRound, EnterRebetsWhileOfferedElseSendsTheBet) {
  play_lost_round();
  // The first Enter just puts the stakes back: the count of 1 is the bet of the lost round. The
  // rebet is then withdrawn, so the same key now sends the bet.
  c.t.key(key::enter);
  EXPECT_EQ(chip("pt2"), "3");
  EXPECT_EQ(c.http.count("/api/bet"), 1u);
  c.t.key(key::enter);
  EXPECT_EQ(c.http.count("/api/bet"), 2u) << "with the rebet withdrawn, Enter is BET OK";
}

TEST_F(EuropeanLostRound, PlacingWithdrawsTheRebet) {
  play_lost_round();
  place("pt9");
  EXPECT_FALSE(lit("NewRoul_previous_btn"));
  c.click("NewRoul_previous_btn");
  EXPECT_EQ(chip("pt2"), "");
}

TEST_F(EuropeanLostRound, RebetOverTheBalanceDoesNothing) {
  play_lost_round();
  // The rebet needs 5 points. With 4, the 3 on pt2 alone would still fit, but the rebet is placed
  // whole or not at all, so the board stays empty and the balance stays at 4.
  c.m().record.game_balance = 4;
  c.click("NewRoul_previous_btn");
  EXPECT_EQ(chip("pt2"), "");
  EXPECT_EQ(balance(), 4);
}

// ---- Spin ------------------------------------------------------------------------

TEST_F(European, SpinHidesTheBallForItsFirst17FramesAndLandsOnTheMark) {
  // An angle other than the spin's own starting angle of 0, so that the first frame of the spin
  // can be recognised by the wheel no longer standing at 123.
  enter({{"bot_rotation_value", 123}});
  EXPECT_EQ(c.t.get("screen/container/wheel")->rotation(), 123);
  to_seconds_left(5);
  answer_win(26, 0);  // the wheel's angle for the spin: 0
  struct Shot {
    bool shown;
    Point ball;
    double wheel;
    Point on_wheel;  // the ball in the wheel's coordinates
  };
  std::vector<Shot> frames;
  int key = 0;
  // Records each drawn frame. It is attached before the round end so that no frame of the spin is
  // missed, and the address of the local key identifies it when it is taken off again.
  c.t.loop.frame.on(&key, [&] {
    auto* b = c.t.get("screen/container/wheel/ball");
    frames.push_back({c.t.visible("screen/container/wheel/ball"), ball(),
                      c.t.get("screen/container/wheel")->rotation(), {b->x(), b->y()}});
  });
  seconds(5);  // the round end starts the spin
  finish_spin();
  // The handler refers to local variables of this test, so it must be off before they go out of
  // scope.
  c.t.loop.frame.off(&key);
  // The spin's first frame is the first that turns the wheel.
  std::size_t first = 0;
  while (first < frames.size() && frames[first].wheel == 123) ++first;
  // Guards the indexes below: frames 0 to 116 are the 117 moving ones, and 117 is the stop. The
  // ball is hidden in frames 0 to 16 and shown from 17 on.
  ASSERT_GE(frames.size() - first, 118u);
  for (std::size_t f = 0; f < 117; ++f) EXPECT_EQ(frames[first + f].shown, f >= 17) << "frame " << f + 1;
  // The whole turn of the wheel, counted from the angle 0 given by the win answer.
  EXPECT_NEAR(frames[first + 116].wheel, -881, 1e-9);
  // Every moving frame keeps the ball at radius 100 from the wheel's centre,
  // starting from the start angle of the result.
  for (std::size_t f = 0; f < 117; ++f)
    EXPECT_NEAR(std::hypot(frames[first + f].on_wheel.x, frames[first + f].on_wheel.y), 100, 1e-9) << "frame " << f + 1;
  // The table's entry is an angle in radians, as its use with cos and sin requires. The ball is
  // checked in the wheel's own coordinates here, so the turning of the wheel does not enter into
  // it.
  const double start = games::european_wheel::NewRoul_bankstatus_array[26];
  EXPECT_NEAR(frames[first].on_wheel.x, std::cos(start) * 100, 1e-9);
  EXPECT_NEAR(frames[first].on_wheel.y, std::sin(start) * 100, 1e-9);
  // The stop puts the ball on the result's mark, a short move from its last drawn place.
  expect_near(frames[first + 117].ball, mark(26));
  expect_near(ball(), mark(26));
  const Point last = frames[first + 116].ball;
  // The end of the movement and the mark need not be the same point, but they must be close, or
  // the ball would be seen to jump when the wheel stops.
  EXPECT_LT(std::hypot(last.x - mark(26).x, last.y - mark(26).y), 60);
  EXPECT_EQ(c.text("NewRoul_info_txt"), " FOR AMUSEMENT ONLY!");
}

TEST(EuropeanWheel, MarksFollowThePocketOrder) {
  namespace w = games::european_wheel;
  // Going round from zero, the marks stand in the single-zero order, each
  // within its own slice of the drawn ring.
  for (int i = 0; i < w::kPockets; ++i) {
    const int n = w::pocket_order[static_cast<std::size_t>(i)];
    const double slice = std::fmod(w::kZeroSliceCentre + i * w::kPocketSlice, 360);
    // The difference of two angles, brought into the range -180 to 180, so that neighbours on both
    // sides of zero degrees count as near. For a mark at 1 and a slice at 359: 1 - 359 + 540 =
    // 182, and 182 - 180 = 2 degrees. The added 540 keeps the argument of fmod positive for angles
    // from 0 to 360.
    double d = std::fmod(w::mark_degrees(n) - slice + 540, 360) - 180;
    EXPECT_LT(std::abs(d), w::kPocketSlice / 2) << n;
  }
  EXPECT_NEAR(w::mark_degrees(0), 320.0, 0.05);
}

TEST_F(European, ResultAfterTheRoundEndStartsTheSpinAtOnce) {
  enter();
  // A "wait" answer makes the client ask again one second later, so requests go out at 5, 4 and 3
  // seconds left. A fourth follows at 2 seconds left and stays unanswered past the round end; the
  // late result below is the answer to that one.
  to_seconds_left(5);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  seconds(1);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  seconds(1);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  EXPECT_EQ(c.http.count("/api/win"), 3u);
  seconds(3);  // the round ends without its result
  const std::string clock = c.text("NewRoul_Timer/txt");
  seconds(2);
  EXPECT_EQ(c.text("NewRoul_Timer/txt"), clock) << "the countdown stays while the spin waits";
  EXPECT_EQ(c.http.count("/api/win"), 4u);
  answer_win(3, 0);
  EXPECT_TRUE(clip("NewRoul_Center")->playing());
}

// ---- History -----------------------------------------------------------------------

TEST_F(European, HistoryShowsTenEntries) {
  // Twelve entries are given and ten are shown, so 6 and 27 are dropped. The frame is the pocket's
  // colour: 1 for black, 2 for red, 3 for zero.
  enter({{"roulette_history", json::array{0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27}}});
  struct Case {
    int index;
    const char* text;
    int frame;
  };
  for (const Case& k : {Case{0, "0", 3}, Case{1, "32", 2}, Case{2, "15", 1}, Case{3, "19", 2}, Case{4, "4", 1},
                        Case{5, "21", 2}, Case{6, "2", 1}, Case{7, "25", 2}, Case{8, "17", 1}, Case{9, "34", 2}}) {
    SCOPED_TRACE(k.index);
    EXPECT_EQ(c.text("Roulhst_" + std::to_string(k.index) + "/txt"), k.text);
    EXPECT_EQ(frame("Roulhst_" + std::to_string(k.index)), k.frame);
  }
  // A shorter history leaves the later clips as they were.
  to_seconds_left(5);
  // Just two entries, one as a number and one as a text. They replace the first two clips, while
  // the third keeps the 15 from the start answer.
  answer_win(7, 0, {7, "36"});
  seconds(5);
  finish_spin();
  EXPECT_EQ(c.text("Roulhst_0/txt"), "7");
  EXPECT_EQ(frame("Roulhst_0"), 2);
  EXPECT_EQ(c.text("Roulhst_1/txt"), "36");
  EXPECT_EQ(c.text("Roulhst_2/txt"), "15");
  EXPECT_EQ(c.text("Roulhst_9/txt"), "34");
}

// ---- Win answers ---------------------------------------------------------------------

TEST_F(European, WinNumberThatNamesNoPocketCannotBeRead) {
  // One number above the pockets, one below, one between two pockets, a text that is not a number,
  // and null, which stands for an answer without the field. Each must close the game, since the
  // spin would have no pocket to land in.
  for (json::value n : {json::value(37), json::value(-1), json::value(2.5), json::value("abc"), json::value(nullptr)}) {
    SCOPED_TRACE(json::serialize(n));
    if (c.screen() != 17) enter();
    to_seconds_left(5);
    json::object a{{"status", true}, {"winAmount", 0}, {"history", json::array{}}};
    if (!n.is_null()) a["winNumber"] = n;
    c.http.last("/api/win").respond_json(a);
    EXPECT_EQ(c.screen(), 2) << "closed";
  }
}

TEST_F(European, WinNumberAsTextIsRead) {
  enter();
  place("pt36");
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  // The status, the number and the amount all come as texts. The amount must still pass the check
  // against the client's own figure, 1 * 36 = 36.
  c.http.last("/api/win").respond(R"({"status":"1","winNumber":"36","winAmount":"36","history":[]})");
  EXPECT_EQ(c.screen(), 17);
  seconds(5);
  finish_spin();
  EXPECT_EQ(c.text("NewRoul_total_won_txt"), "36");
}

TEST_F(European, WinCheckMismatchCloses) {
  enter();
  place("pt36");
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  // The client works out 1 * 36 = 36 for the stake on pt36, so half a point too much is already a
  // mismatch. The game closes at once, before any spin.
  answer_win(36, 36.5);
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 999) << "an accepted bet is not given back";
}

TEST_F(European, OtherWinAnswers) {
  struct Case {
    const char* answer;
    int screen;
  };
  // The message "Fail" closes the game, while another refusal leaves it open. The last case has a
  // good status, number and amount, but its history is an object instead of a list, which makes
  // the whole answer unreadable.
  for (const Case& k : {Case{R"({"status":false,"msg":"Fail"})", 2}, Case{R"({"status":false,"msg":"no"})", 17},
                        Case{"garbage", 2}, Case{R"({"status":true,"winNumber":1,"winAmount":0,"history":{}})", 2}}) {
    SCOPED_TRACE(k.answer);
    if (c.screen() != 17) enter();
    to_seconds_left(5);
    c.http.last("/api/win").respond(k.answer);
    EXPECT_EQ(c.screen(), k.screen);
    if (c.screen() == 17) c.click("NewRoul_exit_btn");
  }
}

TEST_F(European, ResultRequestSentFiveTimesThenCloses) {
  enter();
  to_seconds_left(5);
  // The clock does not move in this loop, so each failed request is sent again at once and not
  // after the one-second wait. Four failures make five requests; the fifth failure, this time a
  // security error, is the last one allowed.
  for (int i = 0; i < 4; ++i) c.http.last("/api/win").fail_io();
  EXPECT_EQ(c.screen(), 17);
  EXPECT_EQ(c.http.count("/api/win"), 5u);
  c.http.last("/api/win").fail_security();
  EXPECT_EQ(c.screen(), 2);
}

// ---- Take answers -----------------------------------------------------------------------

class EuropeanWon : public EuropeanFixture {
 protected:
  // A won round: 2 on pt11 wins 72, the take pressed.
  void win_and_take(json::object start = {}) {
    // Returns with the take sent but not answered, so that each test can give its own answer. The
    // balance is then 998 and the win 2 * 36 = 72, still on the server.
    enter(std::move(start));
    place("pt11", 2);
    c.click("NewRoul_bet_ok_btn");
    c.http.last("/api/bet").respond(R"({"status":true})");
    to_seconds_left(5);
    answer_win(11, 72, {11});
    seconds(5);
    finish_spin();
    ASSERT_TRUE(lit("NewRoul_take_btn"));
    c.click("NewRoul_take_btn");
  }
};

TEST_F(EuropeanWon, TakeLeftUntakenPutsTheTextsBackAndLightsTake) {
  win_and_take();
  // Stops the clock in the middle of the count-up, when both texts show amounts in between. The
  // refusal has to bring them back to 998.00 and 72, not leave them where they were.
  c.t.advance(200);
  c.http.last("/api/take").respond(R"({"status":false,"msg":"busy"})");
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "998.00");
  EXPECT_EQ(c.text("NewRoul_total_won_txt"), "72") << "as the landing showed it";
  EXPECT_TRUE(lit("NewRoul_take_btn"));
  // Long enough for the count-up to finish if the refusal had not stopped it.
  c.t.advance(1000);
  EXPECT_EQ(c.text("NewRoulBalance_txt"), "998.00") << "the count-up does not come back";
  c.t.key(key::space);
  EXPECT_EQ(c.http.count("/api/take"), 2u) << "TAKE works again";
}

TEST_F(EuropeanWon, TakeAnswerWithNoPocketLeavesTheBall) {
  win_and_take();
  const Point before = ball();
  // Number 40 is no pocket, yet the balance is still taken over and the game goes on. This differs
  // from the win answer, where such a number closes the game: the spin is over, and here the
  // number merely places the ball.
  c.http.last("/api/take").respond(R"({"status":true,"balance":1070,"game_play":9,"winNumber":40,"history":[]})");
  expect_near(ball(), before);
  EXPECT_EQ(balance(), 1070);
}

TEST_F(EuropeanWon, TakeAnswerMovesTheBallToItsNumber) {
  win_and_take();
  // The ball lies on 11 after the spin and moves to 8, so the number is read from this answer,
  // here as a text.
  c.http.last("/api/take").respond(R"({"status":true,"balance":1070,"game_play":9,"winNumber":"8","history":[]})");
  expect_near(ball(), mark(8));
}

TEST_F(EuropeanWon, TakeSentThreeTimesThenCloses) {
  win_and_take();
  // The click sent the first take, and the two failures here each send it again, which makes
  // three. The third failure, below, closes the game.
  c.http.last("/api/take").fail_io();
  c.http.last("/api/take").fail_io();
  EXPECT_EQ(c.http.count("/api/take"), 3u);
  EXPECT_EQ(c.screen(), 17);
  c.http.last("/api/take").fail_io();
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(EuropeanWon, TakeFailCloses) {
  win_and_take();
  // The text "0" counts as a refusal. With the message "Fail" the game closes, whereas "busy" in
  // the test above leaves the win to be taken again.
  c.http.last("/api/take").respond(R"({"status":"0","msg":"Fail"})");
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(EuropeanWon, NoAutomaticBetOrResultWhileTheWinIsPending) {
  win_and_take();
  // Not taken yet: the answer never comes. Stakes cannot be placed either.
  place("pt1");
  EXPECT_EQ(chip("pt1"), "");
  const auto wins = c.http.count("/api/win");
  // A full round length, so the clock passes both the ten-second mark of the automatic bet and the
  // five-second mark of the result request. The single bet counted below is the one from
  // win_and_take.
  seconds(60);
  EXPECT_EQ(c.http.count("/api/bet"), 1u);
  EXPECT_EQ(c.http.count("/api/win"), wins);
}

TEST_F(European, SpaceWithoutAWinDoesNothing) {
  enter();
  c.t.key(key::space);
  c.t.key(key::enter);  // nothing to rebet, an empty board
  EXPECT_EQ(c.http.count("/api/take"), 0u);
  EXPECT_EQ(c.http.count("/api/bet"), 0u);
}

// ---- Bet --------------------------------------------------------------------------------

TEST_F(European, BetOkDoesNothingWhenItMayNot) {
  enum class Why { empty_board, ten_seconds, accepted, in_flight };
  for (Why why : {Why::empty_board, Why::ten_seconds, Why::accepted, Why::in_flight}) {
    SCOPED_TRACE(static_cast<int>(why));
    if (c.screen() != 17) {
      c.m().show_screen(2);
    } else {
      c.click("NewRoul_exit_btn");
    }
    c.http.clear();
    enter();
    if (why != Why::empty_board) place("pt1");
    if (why == Why::accepted || why == Why::in_flight) {
      c.click("NewRoul_bet_ok_btn");
      if (why == Why::accepted) c.http.last("/api/bet").respond(R"({"status":true})");
    }
    if (why == Why::ten_seconds) {
      to_seconds_left(10);
      // At ten seconds the chip on pt1 has been sent by itself. It is cleared from the log so that
      // a further bet from the click or the key would stand out against a count of zero.
      c.http.clear();  // the automatic bet
    }
    const auto bets = c.http.count("/api/bet");
    // The button and the key are two ways to the same action, so both are tried against each
    // reason.
    c.click("NewRoul_bet_ok_btn");
    c.t.key(key::enter);
    EXPECT_EQ(c.http.count("/api/bet"), bets);
  }
}

TEST_F(European, AutomaticBetAtTenSeconds) {
  enter();
  place("pt30");
  // Stops one second before the automatic bet, to show that it goes at 10 seconds left and not
  // earlier.
  to_seconds_left(11);
  EXPECT_EQ(c.http.count("/api/bet"), 0u);
  seconds(1);
  EXPECT_EQ(c.http.count("/api/bet"), 1u);
  EXPECT_FALSE(lit("NewRoul_bet_ok_btn"));
  place("pt31");
  EXPECT_EQ(chip("pt31"), "") << "betting closed";
  // At 9 seconds left the chips are disarmed as well, one step after the betting has closed, so
  // the chip of 5 stays on frame 1.
  seconds(1);
  choose_chip(5);
  EXPECT_EQ(frame("NewRoul_coin_5"), 1) << "chips disarmed below 10 seconds";
}

TEST_F(European, BetExpiredLeadsToScreenOneWithoutRefund) {
  enter();
  place("pt1", 4);
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":false,"msg":"Expired"})");
  EXPECT_EQ(c.screen(), 1);
  EXPECT_EQ(login_socket->client_closes, 1);
  // Both keys had a use in the game; after it has closed they must reach nothing and leave screen
  // 1 shown.
  c.t.key(key::enter);
  c.t.key(key::space);
  EXPECT_EQ(c.screen(), 1);
}

TEST_F(European, FailedBetsAreGivenBack) {
  struct Case {
    const char* answer;  // nullptr: an I/O error
  };
  // A refusal, a status of 1 where true is expected, an unreadable answer and a failed connection.
  // In none of them has the server accepted the bet, so the 4 points come back, unlike with the
  // message "Expired" above.
  for (const Case& k : {Case{R"({"status":false,"msg":"no"})"}, Case{R"({"status":1})"}, Case{"oops"}, Case{nullptr}}) {
    SCOPED_TRACE(k.answer ? k.answer : "I/O error");
    if (c.screen() != 2) c.m().show_screen(2);
    enter();
    place("pt1", 4);
    EXPECT_EQ(balance(), 996);
    c.click("NewRoul_bet_ok_btn");
    if (k.answer) c.http.last("/api/bet").respond(k.answer);
    else c.http.last("/api/bet").fail_io();
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(balance(), 1000);
  }
}

TEST_F(European, LeavingGivesBackUnsentStakesButNotAnInFlightBet) {
  enter();
  place("pt1", 4);
  c.click("NewRoul_exit_btn");
  EXPECT_EQ(balance(), 1000);
  c.http.last("/api/credit");
  enter();
  place("pt1", 4);
  // From here on the stakes belong to a request the server may still accept, so leaving must not
  // give them back: the balance stays at 1000 - 4 = 996.
  c.click("NewRoul_bet_ok_btn");
  c.click("NewRoul_exit_btn");
  EXPECT_EQ(balance(), 996);
}

// ---- Time correction ------------------------------------------------------------------------

TEST_F(European, TimeCorrection) {
  struct Case {
    int seconds_said;  // at 30 seconds left
    int next_round;    // 0: the game closes
  };
  // The next round takes up the difference at 30 seconds left: 60 + (30 - said). With 22 said it
  // lasts 68 seconds, with 38 said it lasts 52. A difference of 8 either way is still accepted,
  // and one of 9 closes the game.
  for (const Case& k : {Case{22, 68}, Case{38, 52}, Case{21, 0}, Case{39, 0}, Case{30, 60}}) {
    SCOPED_TRACE(k.seconds_said);
    if (c.screen() != 2) c.m().show_screen(2);
    enter();
    to_seconds_left(30);
    auto& time = c.http.last("/api/time");
    EXPECT_EQ(time.field("game_id"), "19");
    time.respond_json(json::object{{"seconds", k.seconds_said}});
    if (k.next_round == 0) {
      EXPECT_EQ(c.screen(), 2);
      continue;
    }
    EXPECT_EQ(c.screen(), 17);
    // Passes the five-second mark, where the result is asked for, and stops one second before the
    // round end. The answer must be there by then, or the countdown would stay while the spin
    // waits.
    seconds(29);
    answer_win(2, 0);
    seconds(1);  // the round end: the next round takes the correction
    seconds(1);
    EXPECT_EQ(c.text("NewRoul_Timer/txt"), std::to_string(k.next_round - 1));
    c.click("NewRoul_exit_btn");
  }
}

TEST_F(European, ACorrectionOutOfBoundsClosesAndSizesNoLaterRound) {
  // The game keeps its correction from one visit into the next, so one that
  // closed the game must not be kept: the next visit's rounds are 60 seconds
  // and play through to a bet and a result.
  auto& g = *c.m().game<games::european_roulette>();
  // One value just past the limit, one far above it, and one so large that it would ruin any clock
  // it got into.
  for (double said : {21.0, 130.0, -1e300}) {
    SCOPED_TRACE(said);
    enter();
    to_seconds_left(30);
    c.http.last("/api/time").respond_json(json::object{{"seconds", said}});
    ASSERT_EQ(c.screen(), 2);
    EXPECT_EQ(g.RoulTime_fix, 0);

    // The first round starts below 30 seconds, so no new time request can replace a correction
    // kept by mistake. If one had been kept, it would show in the length of the round that
    // follows.
    enter({{"roulette_time", 35}});  // 25 seconds left: this round asks no time
    seconds(20);
    answer_win(2, 0);
    seconds(5);  // the round end
    finish_spin();
    EXPECT_EQ(g.round_time_left, 60);
    EXPECT_EQ(c.text("NewRoul_Timer/txt"), "56");
    place("pt2");
    c.click("NewRoul_bet_ok_btn");
    EXPECT_EQ(c.http.last("/api/bet").field("total_bet"), "1");
    c.http.last("/api/bet").respond(R"({"status":true})");
    // The spin has used 4 of the 60 seconds, so 51 more bring the clock from 56 to 5.
    seconds(51);
    EXPECT_EQ(c.http.last("/api/win").answered(), false) << "the result is asked for at 5 seconds";
    answer_win(2, 36);
    seconds(5);
    finish_spin();
    EXPECT_EQ(c.text("NewRoul_total_won_txt"), "36");
    c.click("NewRoul_exit_btn");
  }
}

TEST_F(European, EveryRunOfTheClockIsBounded) {
  auto& g = *c.m().game<games::european_roulette>();
  struct Case {
    double seconds;
    double run;
  };
  // The length is rounded to whole seconds and held between 1 and 68, the longest round a
  // correction of 8 can give. So 0.4 becomes 1, 59.6 becomes 60 and 69 becomes 68. A value that is
  // not a number fails every comparison with a bound, and so needs its own result, the plain 60.
  for (const Case& k : {Case{-1e300, 1}, Case{0, 1}, Case{0.4, 1}, Case{59.6, 60}, Case{68, 68}, Case{69, 68},
                        Case{1e300, 68}, Case{std::nan(""), 60}}) {
    SCOPED_TRACE(k.seconds);
    EXPECT_EQ(g.run_length(k.seconds), k.run);
  }
}

TEST_F(European, ATotalOrAnAngleThatCannotBeRead) {
  auto& g = *c.m().game<games::european_roulette>();
  // The total is taken as the sum of the restored stakes.
  struct Case {
    const char* what;
    json::object overrides;  // a null total is left out of the answer
    double total;
    bool betting_open;
  };
  // In the second case the stakes 5 and "10" add up to 15, and in the third the text "x" gives way
  // to the single stake of 5. A sum above zero counts as an accepted bet, so betting is open in
  // the first case alone.
  const Case cases[] = {
      {"no total, no stake", {{"roulette_total_bet", nullptr}}, 0, true},
      {"no total", {{"roulette_total_bet", nullptr}, {"pt1_value", 5}, {"red_value", "10"}}, 15, false},
      {"total not a number", {{"roulette_total_bet", "x"}, {"pt1_value", 5}}, 5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    json::object start = start_answer(k.overrides);
    // Null marks the cases without a total. The key is removed here, so the client gets an answer
    // where it is absent and not one that holds null.
    if (start.at("roulette_total_bet").is_null()) start.erase("roulette_total_bet");
    launch();
    c.http.last("/api/start").respond_json(start);
    ASSERT_EQ(c.screen(), 17);
    EXPECT_EQ(g.total_bet, k.total);
    EXPECT_EQ(g.bet_accepted, k.total > 0);
    EXPECT_EQ(c.text("NewRoul_total_bet_txt"), net::shortest_decimal(k.total));
    const orv::net::money before = balance();
    place("pt3");
    EXPECT_EQ(balance(), k.betting_open ? before - 1 : before);
    c.click("NewRoul_bet_ok_btn");
    EXPECT_EQ(c.http.count("/api/bet"), k.betting_open ? 1u : 0u);
    if (k.betting_open) {
      EXPECT_EQ(c.http.last("/api/bet").field("total_bet"), "1");
      c.http.last("/api/bet").respond(R"({"status":true})");
    }
    c.click("NewRoul_exit_btn");
    // Where betting was open, the accepted chip of 1 stays paid. Where it was closed, nothing was
    // placed, and the restored stakes are not added to the balance on leaving.
    EXPECT_EQ(balance(), before - (k.betting_open ? 1 : 0)) << "nothing unsent to give back";
    c.http.clear();
  }

  // An angle that cannot be read leaves the wheel where it is, through the spin too.
  enter({{"bot_rotation_value", 40}});
  c.click("NewRoul_exit_btn");
  json::object start = start_answer();
  start.erase("bot_rotation_value");
  launch();
  c.http.last("/api/start").respond_json(start);
  EXPECT_EQ(c.t.get("screen/container/wheel")->rotation(), 40);
  to_seconds_left(5);
  // Written out by hand because answer_win always sends a wheel angle. Without one the spin starts
  // from where the wheel stands, so its turn of -881 ends at 40 - 881 = -841.
  c.http.last("/api/win").respond(R"({"status":true,"winNumber":4,"winAmount":0,"history":[4]})");
  seconds(5);
  finish_spin();
  EXPECT_NEAR(c.t.get("screen/container/wheel")->rotation(), 40 - 881, 1e-9);
  expect_near(ball(), mark(4));
}

TEST_F(European, ACorrectionNotYetUsedCarriesIntoTheNextVisit) {
  // It sets the length of the round after the next visit's first round end,
  // since that first round asks for no correction of its own.
  enter();
  to_seconds_left(30);
  // The server says 22 where the client has 30, so the next round is to last 60 + 8 = 68 seconds.
  // The game is left before any round end can use this, and the text of 67 one second into the
  // later round shows that it was kept.
  c.http.last("/api/time").respond_json(json::object{{"seconds", 22}});
  c.click("NewRoul_exit_btn");
  enter({{"roulette_time", 35}});  // 25 seconds left: this round asks no time
  seconds(20);
  answer_win(2, 0);
  seconds(5);  // the round end
  seconds(1);
  EXPECT_EQ(c.text("NewRoul_Timer/txt"), "67");
}

// ---- Closing ---------------------------------------------------------------------------------

TEST_F(European, ClosingStopsEverySound) {
  enter();
  place("pt1");
  // Drops the sounds of entering and placing, so that the log holds the closing alone. The order
  // matters: stop_all has to come before the exit sound, or it would cut that sound off as well.
  c.sounds.clear_log();
  c.click("NewRoul_exit_btn");
  EXPECT_EQ(c.screen(), 2);
  ASSERT_EQ(c.sounds.lines().size(), 2u);
  EXPECT_EQ(c.sounds.lines()[0], "stop_all");
  EXPECT_EQ(c.sounds.lines()[1], "play exit_sound");

  // A failure closes the same way, without the exit sound.
  enter();
  to_seconds_left(5);
  c.sounds.clear_log();
  c.http.last("/api/win").respond(R"({"status":false,"msg":"Fail"})");
  EXPECT_EQ(c.screen(), 2);
  ASSERT_EQ(c.sounds.lines().size(), 1u);
  EXPECT_EQ(c.sounds.lines()[0], "stop_all");
}

TEST_F(European, ClosedGameLeavesNothingRunning) {
  enter();
  // The press is not released, so the game is left with several things under way at once: a held
  // button, a running clock, an unanswered time request and the one-second wait for the result.
  // The 120 seconds afterwards cover two full rounds.
  c.press("pt1");
  to_seconds_left(5);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  c.click("NewRoul_exit_btn");
  const auto wins = c.http.count("/api/win");
  const auto times = c.http.count("/api/time");
  seconds(120);
  EXPECT_EQ(c.http.count("/api/win"), wins);
  EXPECT_EQ(c.http.count("/api/time"), times);
  EXPECT_EQ(c.screen(), 2);
  // The key and the pointer release arrive after the closing, and must find nothing of the game
  // that still reacts to them.
  c.t.key(key::space);
  c.t.release_at({10, 10});
}

TEST_F(European, RoundEndOffTheScreenRenewsTheClockButSpinsNothing) {
  // The result has come, and screen 17 goes away without the closing
  // operation: the round end that follows has no screen to spin on.
  auto& g = *c.m().game<games::european_roulette>();
  enter();
  to_seconds_left(5);
  answer_win(3, 0, {3});
  ASSERT_TRUE(g.win_recieved);
  // The screen is changed directly, not through the exit button, so the closing steps do not run
  // and the result stays held.
  c.m().show_screen(4);
  c.sounds.clear_log();
  seconds(5);
  EXPECT_TRUE(sound_actions(c).empty()) << "no wheel sound and no stop of the shown screen's sounds";
  EXPECT_EQ(g.round_time_left, 60);
  ASSERT_TRUE(g.round_timer);
  EXPECT_TRUE(g.round_timer->running());
  EXPECT_EQ(g.held_result, 3) << "the result waits, unspun";
  seconds(60);
  EXPECT_TRUE(g.round_timer->running()) << "rounds go on unseen";
  EXPECT_TRUE(sound_actions(c).empty());
}

TEST_F(European, ClosingClearsTheWaitingAndTheResultFlags) {
  auto& g = *c.m().game<games::european_roulette>();
  // The round ends before its result: the waiting flag is set, then the game closes.
  enter();
  to_seconds_left(5);
  // The request sent at five seconds left has no answer, so the round end finds no result and has
  // to set the waiting flag.
  seconds(5);
  ASSERT_TRUE(g.rotation_wait);
  c.click("NewRoul_exit_btn");
  EXPECT_FALSE(g.rotation_wait);

  // The result arrives before the round end, then the game closes.
  enter();
  to_seconds_left(5);
  answer_win(8, 0, {8});
  ASSERT_TRUE(g.win_recieved);
  c.click("NewRoul_exit_btn");
  EXPECT_FALSE(g.win_recieved);

  // A start answer that finds another screen shown runs its rounds unseen;
  // with no result held, their ends spin nothing.
  launch();
  auto& start = c.http.last("/api/start");
  c.m().show_screen(4);
  // With 55 seconds passed, 5 are left, so the six seconds below go just past the first round end.
  // No result is held from the visit before, because its closing cleared the flag.
  start.respond_json(start_answer({{"roulette_time", 55}}));
  c.sounds.clear_log();
  seconds(6);
  EXPECT_TRUE(sound_actions(c).empty());
  EXPECT_TRUE(g.rotation_wait) << "the unseen round end waits for a result";
}

TEST_F(European, ClosingStopsTheOneSecondWaitAndTheTakeCountUp) {
  auto& g = *c.m().game<games::european_roulette>();
  enter();
  to_seconds_left(5);
  c.http.last("/api/win").respond(R"({"status":"wait"})");
  ASSERT_TRUE(g.win_wait->running());
  c.click("NewRoul_exit_btn");
  EXPECT_FALSE(g.win_wait->running());

  enter();
  place("pt11", 2);
  c.click("NewRoul_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  answer_win(11, 72, {11});
  seconds(5);
  finish_spin();
  c.click("NewRoul_take_btn");
  c.t.advance(100);
  ASSERT_TRUE(g.take_timer && g.take_timer->running());
  c.click("NewRoul_exit_btn");
  EXPECT_FALSE(g.take_timer->running());
  // Two steps after 100 ms. The same count after another second shows that the count-up was
  // stopped, not merely hidden with the screen.
  EXPECT_EQ(g.take_timer->current_count(), 2) << "the count-up ends where it was";
  c.t.advance(1000);
  EXPECT_EQ(g.take_timer->current_count(), 2);
}

TEST_F(European, ScreenOneResetsTheRound) {
  enter({{"roulette_won_amount", 50}});
  c.m().show_screen(1);
  // SetUp ran the log-in and the credit answer once, for the first visit; after screen 1 both are
  // repeated by hand. The 70 seconds that follow are longer than a whole round.
  c.log_in();
  answer_credit();
  seconds(70);
  EXPECT_EQ(c.http.count("/api/win"), 0u) << "the old clock is gone";
}

}  // namespace
}  // namespace orv::test
