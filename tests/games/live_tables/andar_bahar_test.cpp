// Scenario tests of andar bahar: the join from the lobby, the round clock and
// its correction, the stakes and their one sending, the result with its win
// check and deal, the take and the closing.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/games/live_tables/andar_bahar_fixture.h"

namespace orv::test {
namespace {

namespace board = games::andar_bahar_board;

using AndarBaharJoin = AndarBaharFixture;

// The second press comes while the first join still waits and must open no second table socket.
// The join message goes out once the socket is connected, and the lobby stays on screen 2 until
// the state message brings screen 18.
TEST_F(AndarBaharJoin, APressJoinsOnceAndTheTableStateShowsTheScreen) {
  c.press("andarbahar_icon");
  c.press("andarbahar_icon");
  ASSERT_EQ(c.sockets.created().size(), 2u);  // the login socket and one table socket
  auto& t = table();
  EXPECT_EQ(t.port, kPort);
  t.connect_ok();
  auto join = t.last_sent_json().as_object();
  EXPECT_EQ(json::serialize(join),
            R"({"action":"initial_join","token":"tok1","uid":42,"agent_id":"ag","stock_id":"st"})");
  EXPECT_EQ(c.screen(), 2);
  // Balance and time arrive as strings here, while later tests send them as numbers, so the client
  // has to read both forms.
  t.receive_json(initial_start({{"game_balance", "812.5"}, {"andar_bahar_timeleft", "30"}}));
  EXPECT_EQ(c.screen(), 18);
  EXPECT_EQ(balance(), 812.5);
  EXPECT_EQ(c.text("andar_bahar_score_txt"), "812.50");
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Game over. Make Bet.");
  EXPECT_EQ(frame("winning_card"), 7);
  EXPECT_TRUE(c.sounds.playing("ab_baground_snd"));
  // A second state message while the game is shown changes nothing.
  t.receive_json(initial_start({{"game_balance", 5}}));
  EXPECT_EQ(balance(), 812.5);
  EXPECT_EQ(c.screen(), 18);
}

// Each of these failures must end the join quietly: the lobby stays, its error text stays empty,
// and the icon is ready for another press.
TEST_F(AndarBaharJoin, FailuresDuringTheJoinLetTheIconTakePressesAgain) {
  struct Case {
    const char* name;
    void (*fail)(RecordedSocket&);
  };
  const Case cases[] = {
      {"I/O error", [](RecordedSocket& s) { s.fail_io(); }},
      {"security error", [](RecordedSocket& s) { s.fail_security(); }},
      {"close by the table", [](RecordedSocket& s) { s.close_by_server(); }},
      {"initial_start_fail", [](RecordedSocket& s) { s.receive(R"({"messsage":"initial_start_fail"})"); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Counted before join(), which opens one socket. The press after the failure opens a second,
    // hence before + 2 below.
    const auto before = c.sockets.count();
    join();
    k.fail(table());
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(c.text("error_txt"), "");
    c.press("andarbahar_icon");
    EXPECT_EQ(c.sockets.count(), before + 2) << "the icon took no press after the failure";
    // Ends this second join as well, with the same close the third case covers, so that the next
    // case starts with the icon free.
    table().connect_ok();
    table().close_by_server();
  }
}

// The state message arrives while screen 17 is shown and must not pull the player over to screen
// 18. The closed_by_client state proves that the client itself dropped the socket.
TEST_F(AndarBaharJoin, AStateMessageAfterAnotherGameWasOpenedOnlyClosesTheSocket) {
  join();
  c.press("fun_rlt_europen_icon");
  c.http.last("/api/start").respond_json(json::object{{"status", true}, {"credit", 1000}, {"roulette_time", 0}});
  ASSERT_EQ(c.screen(), 17);
  auto& t = table();
  t.receive_json(initial_start());
  EXPECT_EQ(c.screen(), 17);
  EXPECT_EQ(t.state(), RecordedSocket::State::closed_by_client);
}

TEST_F(AndarBaharJoin, ANewJoinClosesTheSocketOfAnEarlierOne) {
  join();
  // Held by reference because table() names the newer socket after the next press. The recorder
  // must therefore keep its sockets in place when it adds one.
  auto& first = table();
  // The lobby shown anew wires the icon again while the first join still waits.
  c.m().show_screen(4);
  c.m().show_screen(2);
  c.press("andarbahar_icon");
  EXPECT_EQ(first.state(), RecordedSocket::State::closed_by_client);
  EXPECT_NE(&table(), &first);
}

using AndarBaharClock = AndarBaharFixture;

// Entry with 7 seconds left puts the mark two ticks away: the first tick shows 0:06 with betting
// still open, the second reaches 5 and closes it, starts the slot wheel and hides the winning
// card.
TEST_F(AndarBaharClock, AShortFirstRoundThenFullRoundsWithTheFiveSecondMark) {
  enter({{"andar_bahar_timeleft", 7}});
  EXPECT_TRUE(g().betting_open());
  seconds(1);
  EXPECT_EQ(c.text("andar_bahar_timer_text"), "0:06");
  // The ring's frame is 45 less the seconds left: 45 - 6 = 39 here, and 45 - 44 = 1 at the start
  // of a full round.
  EXPECT_EQ(frame("ab_timer"), 39);
  seconds(1);
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "No More Bets.");
  EXPECT_FALSE(g().betting_open());
  EXPECT_TRUE(c.visible("andar_bahar_slot_wheel_base"));
  EXPECT_TRUE(playing("andar_bahar_slot_wheel_base"));
  EXPECT_FALSE(c.visible("winning_card"));
  EXPECT_EQ(c.sounds.plays("ab_slot_snd"), 1);
  // Nobody bet: nothing goes out, and the result deals at the round end.
  EXPECT_TRUE(sent("bet_values").empty());
  // The result comes at the mark but is held until the round ends 5 seconds later, and the deal
  // starts then.
  send_result(14, "andar", {14});
  seconds(5);
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "This is Demo Game.");
  // One card takes 345 ms to deal, so 400 ms covers it. The clock does not wait for the deal: 1.4
  // seconds after the round end one tick has passed, which gives the 0:44 below.
  c.t.advance(400);
  EXPECT_EQ(c.sounds.plays("ab_lose_snd"), 1);
  EXPECT_TRUE(g().betting_open());
  // The next round is 45 seconds long.
  seconds(1);
  EXPECT_EQ(c.text("andar_bahar_timer_text"), "0:44");
}

// With 0 seconds left there is no round to join, so the clock starts a full 45 seconds and its
// first tick shows 0:44. Betting stays closed although plenty of time is on the clock.
TEST_F(AndarBaharClock, AnEntryWithNoTimeLeftWaitsAFullRoundWithBettingClosed) {
  enter({{"andar_bahar_timeleft", 0}});
  EXPECT_FALSE(g().betting_open());
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Please Bet to Start Game. Minimum bet = 10");
  seconds(1);
  EXPECT_EQ(c.text("andar_bahar_timer_text"), "0:44");
  EXPECT_EQ(frame("ab_timer"), 1);
}

// On reset_time the client stores 20 less the seconds left as its correction and adds it to the 45
// seconds of the following round. The running round keeps its length.
TEST_F(AndarBaharClock, ResetTimeCorrectsTheRoundsAfterTheCurrentOneWithinItsBounds) {
  struct Case {
    int left_at_mark;
    bool closes;
    int next_round;
  };
  // With 22 left the correction is 20 - 22 = -2 and the next round lasts 43 seconds; with 16 left
  // it is 4 and the round lasts 49. Corrections of -4 to 4 are accepted, while 5 (15 left) and -5
  // (25 left) already close the game.
  const Case cases[] = {{22, false, 43}, {17, false, 48}, {16, false, 49}, {24, false, 41},
                        {25, true, 0},   {15, true, 0},   {30, true, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.left_at_mark);
    enter({{"andar_bahar_timeleft", 40}});
    to_left(k.left_at_mark);
    table().receive(R"({"messsage":"reset_time"})");
    if (k.closes) {
      EXPECT_EQ(c.screen(), 2);
      continue;
    }
    // The correction replaces the earlier one and is not added to it: the second case expects 3
    // although the first left -2 behind.
    EXPECT_EQ(g().ab_tim_fixer, 20 - k.left_at_mark);
    to_left(4);
    send_result(1, "andar", {1});
    to_left(0);
    seconds(1);
    char first[16];
    std::snprintf(first, sizeof first, "0:%02d", k.next_round - 1);
    EXPECT_EQ(c.text("andar_bahar_timer_text"), first);
    // Past 45 seconds the clock's ring and sound wait.
    if (k.next_round > 45) {
      // At 47 seconds left, 45 less the time would fall below the first frame, so the ring rests
      // on 45, where the end of the last round left it.
      EXPECT_EQ(frame("ab_timer"), 45);
    }
    c.click("ab_close_btn");
    ASSERT_EQ(c.screen(), 2);
  }
}

using AndarBaharBoard = AndarBaharFixture;

TEST_F(AndarBaharBoard, StakesUnderTheBalanceTheSideRuleAndTheHelpTexts) {
  enter({{"game_balance", 95}});
  // Ten presses of 10 against a balance of 95: nine are taken, the tenth would need more than the
  // 5 left and is refused, so the stake stops at 90.
  place("andar_bahar_hearts", 10);
  EXPECT_EQ(stake("andar_bahar_hearts"), 90);
  EXPECT_EQ(c.text("andar_bahar_score_txt"), "5.00");
  EXPECT_EQ(c.text("andar_bahar_total_bet_txt"), "90");
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), board::kHelpSuit);
  c.click("andar_bahar_clear_all");
  EXPECT_EQ(balance(), 95);
  struct Case {
    const char* position;
    std::string_view help;
  };
  const Case cases[] = {{"andar_bahar_card13", board::kHelpCard}, {"andar_bahar_red", board::kHelpColour},
                        {"andar_bahar_big", board::kHelpSize},    {"andar_bahar_7", board::kHelpSeven},
                        {"andar_bahar_andar", board::kHelpSide}};
  for (const auto& k : cases) {
    place(k.position);
    EXPECT_EQ(c.text("andar_bahar_msg_txt"), k.help) << k.position;
  }
  // Bahar is refused while andar holds a stake, without even its help text.
  place("andar_bahar_7");
  // The 7 is pressed just before so that its help text is on show. Had the refused press written
  // anything, the message would no longer be kHelpSeven.
  place("andar_bahar_bahar");
  EXPECT_EQ(stake("andar_bahar_bahar"), 0);
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), board::kHelpSeven);
  // A right press empties the position it hits. With andar's stake gone, the side rule no longer
  // bars bahar.
  c.t.right_press("screen/andar_bahar_andar");
  place("andar_bahar_bahar");
  EXPECT_EQ(stake("andar_bahar_bahar"), 10);
}

// A stack is drawn from the position's total, not from the chips that were pressed, so three chips
// of 10 appear as a single 25.
TEST_F(AndarBaharBoard, ChipStacksCountedOutFromTheLargestDown) {
  enter({{"game_balance", 100000}});
  struct Case {
    int chip, presses;
    std::vector<std::string> chips;
  };
  // 40 gives 25, then 10, and the last 5 has no chip; 16000 gives 10000, 5000 and 1000. The bet
  // text carries the full amount, including a remainder that is not drawn.
  const std::vector<Case> cases = {{10, 3, {"25"}},
                                   {10, 4, {"25", "10"}},
                                   {5000, 1, {"5000"}},
                                   {25, 1, {"25"}},
                                   {1000, 16, {"10000", "5000", "1000"}}};
  for (const auto& k : cases) {
    choose_chip(k.chip);
    place("andar_bahar_red", k.presses);
    land();
    auto& p = g().andar_bahar_positions[board::kRed];
    std::vector<std::string> got;
    // Chips lie from the largest at the bottom upwards, each 5 higher than the one before. Their x
    // varies between -10 and 10, so the test checks a range there and not a value.
    for (std::size_t i = 0; i < p.coin_array.size(); ++i) {
      auto* chip = p.coin_array[i].get();
      ASSERT_NE(chip, nullptr);
      got.push_back(chip->name().substr(std::string("andar_bahar_child_coin_").size()));
      EXPECT_EQ(chip->y(), -5.0 * static_cast<double>(i));
      EXPECT_GE(chip->x(), -10);
      EXPECT_LT(chip->x(), 10);
    }
    EXPECT_EQ(got, k.chips) << k.chip << " x " << k.presses;
    EXPECT_EQ(c.text("andar_bahar_red/bet_text"), std::to_string(k.chip * k.presses));
    EXPECT_EQ(frame("andar_bahar_red/symbol"), 12);
    c.click("andar_bahar_clear_all");
  }
  EXPECT_EQ(c.text("andar_bahar_red/bet_text"), "");
  EXPECT_EQ(frame("andar_bahar_red/symbol"), 1);
  EXPECT_EQ(balance(), 100000);
}

TEST_F(AndarBaharBoard, TheChosenChipPulsesWhileBettingIsOpen) {
  enter();
  choose_chip(50);
  EXPECT_EQ(frame("andar_bahar_coin_50"), 2);
  EXPECT_EQ(frame("andar_bahar_coin_10"), 1);
  EXPECT_EQ(c.sounds.plays("ab_chipsss_snd"), 1);
  c.t.advance(100);
  // The scale is compared with the zoom value read back from the game, so the test does not depend
  // on how many animation steps fit into 100 ms.
  const double z = g().zoom_value;
  EXPECT_GT(z, 1);
  EXPECT_DOUBLE_EQ(clip("andar_bahar_coin_50")->scale_x(), 1.3 + std::sin(z) / 10);
  EXPECT_DOUBLE_EQ(clip("andar_bahar_coin_50")->scale_y(), 1 + std::sin(z) / 10);
  // At the mark the pulse goes back to its starting value of 1, and the further 500 ms show that
  // it has really stopped.
  to_left(5);
  EXPECT_EQ(g().zoom_value, 1);
  c.t.advance(500);
  EXPECT_EQ(g().zoom_value, 1);
}

// The stake counts from the press, as other tests read it without land(). The stack is redrawn
// when the flying chip arrives, so until then the position's coin_array is empty.
TEST_F(AndarBaharBoard, TheFlyingChipLandsOnItsPositionBeforeTheStackIsDrawn) {
  enter();
  choose_chip(100);
  place("andar_bahar_spade");
  // While in flight the chip is a child of the screen itself, starting at the x of the chip button
  // it came from. It must be gone from there once landed, or it would be seen beside the stack.
  auto* flying = c.t.stage.try_find("screen/andar_bahar_child_coin_100");
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->x(), c.t.position("screen/andar_bahar_coin_100").x);
  EXPECT_TRUE(g().andar_bahar_positions[board::kSpade].coin_array.empty());
  EXPECT_TRUE(playing("andar_bahar_bet_ok_btn"));
  land();
  EXPECT_EQ(c.t.stage.try_find("screen/andar_bahar_child_coin_100"), nullptr);
  EXPECT_EQ(g().andar_bahar_positions[board::kSpade].coin_array.size(), 1u);
  EXPECT_EQ(c.sounds.plays("ab_chips_snd"), 1);
}

TEST_F(AndarBaharBoard, CancelLastClearAllAndRebet) {
  enter({{"andar_bahar_timeleft", 20}});
  place("andar_bahar_card5", 2);
  place("andar_bahar_big");
  // 1000 less 20 on card5 and 10 on big is 970; emptying big brings it to 980.
  c.t.right_press("screen/andar_bahar_big");
  EXPECT_EQ(balance(), 980);
  // Cancel last after the last position was emptied gives nothing back.
  c.click("andar_bahar_cancel_specific");
  EXPECT_EQ(balance(), 980);
  EXPECT_EQ(c.sounds.plays("ab_button_snd"), 2);
  // Cancel last still points at big, which is empty. It must not fall back to card5, the position
  // staked before it.
  EXPECT_EQ(stake("andar_bahar_card5"), 20);
  place("andar_bahar_small");
  c.click("andar_bahar_cancel_specific");
  EXPECT_EQ(stake("andar_bahar_small"), 0);
  EXPECT_EQ(c.text("andar_bahar_total_bet_txt"), "20");
  // Lost round: the rebet memory holds 20 on card5 and is offered once.
  to_left(5);
  send_result(1, "andar", {1});
  to_left(0);
  deal(1);
  ASSERT_TRUE(g().betting_open());
  ASSERT_TRUE(c.visible("andar_bahar_rebet"));
  EXPECT_EQ(frame("andar_bahar_rebet") >= 2, true);
  c.click("andar_bahar_rebet");
  EXPECT_EQ(stake("andar_bahar_card5"), 20);
  // The rebet also sets the last position, so that cancel last would act on the restored stake.
  EXPECT_EQ(g().specific_bet, board::card_position(5));
  EXPECT_FALSE(c.visible("andar_bahar_rebet"));
  EXPECT_TRUE(c.visible("andar_bahar_clear_all"));
  c.click("andar_bahar_clear_all");
  EXPECT_EQ(balance(), 980);
  EXPECT_FALSE(c.visible("andar_bahar_clear_all"));
  EXPECT_FALSE(c.visible("andar_bahar_cancel_specific"));
}

// The rebet memory holds 300 here, three chips of 100, and the offer depends on whether the
// current balance covers that whole sum.
TEST_F(AndarBaharBoard, RebetIsNotOfferedAboveTheBalanceAndHiddenAtTheFirstStake) {
  enter({{"andar_bahar_timeleft", 20}, {"game_balance", 300}});
  choose_chip(100);
  place("andar_bahar_hearts", 3);
  to_left(5);
  table().receive(R"({"messsage":"bet_ok"})");
  // Written straight into the record before the result, so that the next betting phase finds 250
  // against a rebet of 300.
  c.m().record.game_balance = 250;
  send_result(40, "andar", {40});
  to_left(0);
  deal(1);
  EXPECT_TRUE(g().betting_open());
  EXPECT_FALSE(c.visible("andar_bahar_rebet"));
  // With a balance enough for it, the rebet goes at the first stake placed.
  c.m().record.game_balance = 1000;
  // Called directly to open the betting controls again with the new balance, without playing
  // another round.
  g().andar_bahar_betting_addlisteners();
  ASSERT_TRUE(c.visible("andar_bahar_rebet"));
  place("andar_bahar_clubs");
  EXPECT_FALSE(c.visible("andar_bahar_rebet"));
}

TEST(AndarBaharPayout, EveryPositionPaysItsFactorOnTheCardsThatWinIt) {
  // Each case: a card and side, the positions that win, the rest lose.
  struct Case {
    int card;
    const char* side;
    std::vector<std::size_t> winners;
  };
  // Cards run in blocks of 13: 1-13 hearts, 14-26 dice, 27-39 spade, 40-52 clubs. The value is the
  // place in the block, so 45 is 45 - 39 = 6. Values below 7 are small and those above it big; 7
  // wins its own position and kSeven, but neither size. Side "x" shows that whatever is not
  // "andar" counts as bahar.
  const Case cases[] = {
      {7, "andar", {7, board::kSeven, board::kHearts, board::kRed, board::kAndar}},
      {39, "bahar", {board::kCard13, board::kSpade, board::kBlack, board::kBig, board::kBahar}},
      {14, "x", {1, board::kDice, board::kRed, board::kSmall, board::kBahar}},
      {52, "andar", {board::kCard13, board::kClubs, board::kBlack, board::kBig, board::kAndar}},
      {45, "bahar", {6, board::kClubs, board::kBlack, board::kSmall, board::kBahar}},
      {21, "andar", {8, board::kDice, board::kRed, board::kBig, board::kAndar}},
  };
  for (const auto& k : cases) {
    for (std::size_t i = 0; i < board::kPositions; ++i) {
      board::stakes s{};
      s[i] = 10;
      const bool wins = std::find(k.winners.begin(), k.winners.end(), i) != k.winners.end();
      // The factor includes the stake: 10 on bahar returns 19.50, which is a gain of 9.50. Staking
      // one position at a time keeps a wrong winner from hiding in a sum.
      EXPECT_EQ(board::returns(s, k.card, k.side), wins ? 10 * board::kScreenOrder[i].factor : 0)
          << board::kScreenOrder[i].name << " on card " << k.card;
    }
  }
  // The worked figure, summed in its order.
  board::stakes s{};
  // Card 33 is the 7 of spade, so bahar, spade, black and both seven positions pay. The 25 on
  // small must add nothing.
  s[board::kBahar] = 10;
  s[board::kSpade] = 25;
  s[board::kBlack] = 50;
  s[7] = 10;
  s[board::kSeven] = 10;
  s[board::kSmall] = 25;
  EXPECT_EQ(board::returns(s, 33, "bahar"), 450.75);
  // The round trip over every index shows that the two mappings are inverse to each other, so no
  // two wire places share a position on screen.
  for (std::size_t w = 0; w < board::kPositions; ++w) EXPECT_EQ(board::wire_of_screen(board::screen_of_wire(w)), w);
  EXPECT_EQ(board::screen_of_wire(12), board::kCard13);
  EXPECT_EQ(board::screen_of_wire(0), 1u);
}

using AndarBaharRound = AndarBaharFixture;

TEST_F(AndarBaharRound, BalancesStayExactDecimals) {
  // A balance of 100.1 less four chips of 10: as doubles it would go out as
  // 60.099999999999994.
  enter({{"andar_bahar_timeleft", 20}, {"game_balance", 100.1}});
  choose_chip(10);
  place("andar_bahar_card1", 4);
  EXPECT_EQ(c.text("andar_bahar_score_txt"), "60.10");
  c.click("andar_bahar_bet_ok_btn");
  to_left(5);
  // The raw text is searched because a parsed number would lose the very digits in question. The
  // name hides the fixture's sent() for the rest of this test.
  std::string sent;
  for (const auto& m : table().sent())
    if (m.find("\"bet_values\"") != std::string::npos) sent = m;
  EXPECT_NE(sent.find("\"current_balance\":60.1,\"total_bet\":40,"), std::string::npos) << sent;
}

TEST_F(AndarBaharRound, TheStakesGoOnceInWireOrderAndTheBoardClosesToThem) {
  enter({{"andar_bahar_timeleft", 20}});
  choose_chip(25);
  place("andar_bahar_card13");
  place("andar_bahar_card1", 2);
  place("andar_bahar_bahar");
  c.click("andar_bahar_bet_ok_btn");
  c.click("andar_bahar_bet_ok_btn");
  to_left(5);
  auto bets = sent("bet_values");
  ASSERT_EQ(bets.size(), 1u);
  // The wire has its own order: card1 is place 0, card13 place 12, andar 22 and bahar 23.
  // Positions without a stake go out as 0, so the list has 24 entries whatever was bet.
  json::array details(24, json::value(0));
  details[12] = 25;
  details[0] = 50;
  details[23] = 25;
  // Comparing serialized text also fixes the order of the keys. The figures are 25 + 50 + 25 = 100
  // staked, which leaves 900 of 1000.
  EXPECT_EQ(json::serialize(bets[0]), json::serialize(json::object{{"action", "bet_values"},
                                                                   {"current_balance", 900},
                                                                   {"total_bet", 100},
                                                                   {"play_id", 101},
                                                                   {"play_details", details},
                                                                   {"agent_id", "ag"},
                                                                   {"stock_id", "st"}}));
  EXPECT_EQ(frame("andar_bahar_bet_ok_btn"), 1);
  // The board takes no more stakes this round.
  place("andar_bahar_red");
  EXPECT_EQ(stake("andar_bahar_red"), 0);
  EXPECT_FALSE(c.visible("andar_bahar_clear_all"));
  table().receive(R"({"messsage":"bet_ok"})");
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Your Bet Has Been Accepted.");
  EXPECT_TRUE(c.visible("andar_bahar_dealer"));
  EXPECT_EQ(frame("andar_bahar_dealer"), 2);
}

TEST_F(AndarBaharRound, TheStakesGoAtTheMarkWhenBetOkWasNotPressed) {
  enter({{"andar_bahar_timeleft", 20}});
  place("andar_bahar_7");
  // One second before the mark nothing may have gone out yet; the tick to 5 sends the stakes.
  to_left(6);
  EXPECT_TRUE(sent("bet_values").empty());
  seconds(1);
  EXPECT_EQ(sent("bet_values").size(), 1u);
  c.click("ab_close_btn");
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(table().state(), RecordedSocket::State::closed_by_client);
}

// Cards are dealt one by one until one matches the winning card in value; its suit does not
// matter. Whatever remains in the list is ignored.
TEST_F(AndarBaharRound, TheDealGoesLeftThenRightAndStopsAtTheWinningValue) {
  struct Case {
    int card;
    std::vector<int> cards;
    std::size_t dealt;
  };
  const Case cases[] = {
      {26, {5, 39, 13, 52}, 2},  // 39 has the value 13
      {26, {26}, 1},
      {7, {1, 2, 3}, 3},  // the list ends without a match: the deal ends all the same
      {7, {}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.card);
    enter({{"andar_bahar_timeleft", 8}});
    to_left(5);
    json::array cards;
    for (int n : k.cards) cards.push_back(n);
    send_result(k.card, "bahar", cards);
    to_left(0);
    EXPECT_EQ(frame("winning_card"), k.card);
    EXPECT_FALSE(c.visible("andar_bahar_slot_wheel_base"));
    // Exactly 345 ms for each expected card. With an empty list no time passes at all, so that
    // deal has to finish at the round end itself.
    for (std::size_t i = 0; i < k.dealt; ++i) c.t.advance(345);
    const auto& dealt = g().andar_bahar_card_distribut_cards;
    ASSERT_EQ(dealt.size(), k.dealt);
    for (std::size_t i = 0; i < dealt.size(); ++i) {
      auto* card = dealt[i].get();
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->x(), i % 2 == 0 ? 308 : 1058);
      EXPECT_EQ(card->y(), 440);
      EXPECT_EQ(card->scale_x(), 1.4);
      EXPECT_EQ(card->current_frame(), k.cards[i]);
    }
    // -1 means that no deal is under way.
    EXPECT_EQ(g().andar_bahar_card_distribution_no, -1);
    EXPECT_EQ(c.sounds.plays("ab_card_snd"), static_cast<int>(k.dealt));
    EXPECT_EQ(c.sounds.plays("ab_lose_snd"), 1);
    EXPECT_TRUE(g().betting_open());
    c.click("ab_close_btn");
    ASSERT_EQ(c.screen(), 2);
    // The play counts add up over the loop, and each case expects exactly one lose sound.
    c.sounds.clear_log();
  }
}

TEST_F(AndarBaharRound, TheWinCheckComparesTheTablesFigureExactly) {
  struct Case {
    json::value amount;
    bool stays;
  };
  // 25 on andar returns 25 x 1.95 = 48.75, accepted as number or string. A figure 0.05 short, or 0
  // for a winning stake, closes the game.
  const Case cases[] = {{48.75, true}, {"48.75", true}, {48.7, false}, {0, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(json::serialize(k.amount));
    enter({{"andar_bahar_timeleft", 20}});
    choose_chip(25);
    place("andar_bahar_andar");
    to_left(5);
    table().receive_json(win_values(1, "andar", k.amount, {1}));
    EXPECT_EQ(c.screen(), k.stays ? 18 : 2);
    if (c.screen() == 18) c.click("ab_close_btn");
  }
}

// A take is finished when two things have happened: the tenth tick of the count-down and the
// table's take_ok. Either may come first, and until both are in, the take stays active.
TEST_F(AndarBaharRound, AWinIsTakenWithTheCountDownAndTakeOkInEitherOrder) {
  for (bool ok_first : {true, false}) {
    SCOPED_TRACE(ok_first ? "take_ok before the tenth tick" : "take_ok after it");
    enter({{"andar_bahar_timeleft", 20}, {"game_balance", 1000}});
    place("andar_bahar_bahar");
    to_left(5);
    table().receive(R"({"messsage":"bet_ok"})");
    send_result(3, "bahar", {1, 3});
    to_left(0);
    deal(2);
    ASSERT_TRUE(g().andar_bahar_take_active);
    EXPECT_EQ(c.text("andar_bahar_total_win_txt"), "19.50");
    EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Congratulations!!! You Win.");
    EXPECT_TRUE(playing("andar_bahar_take_btn"));
    EXPECT_EQ(c.sounds.plays("ab_win_snd"), 1);
    EXPECT_TRUE(playing("andar_bahar_bahar/symbol"));
    c.click("andar_bahar_take_btn");
    c.click("andar_bahar_take_btn");
    // The second click must not send another take.
    ASSERT_EQ(sent("take").size(), 1u);
    EXPECT_EQ(json::serialize(sent("take")[0]), R"({"action":"take"})");
    // The stakes leave the board at the press of Take, before the table has answered.
    EXPECT_EQ(stake("andar_bahar_bahar"), 0);
    if (ok_first)
      table().receive(R"({"messsage":"take_ok","balance":"1009.5","game_history":[12,40,7,53,3]})");
    std::vector<std::string> wins, balances;
    for (int k = 1; k <= 10; ++k) {
      c.t.advance(50);
      wins.push_back(c.text("andar_bahar_total_win_txt"));
      balances.push_back(c.text("andar_bahar_score_txt"));
    }
    // The first tick rounds 19.50 up to 20.00, so the shown balance drops from 990.00 to 989.50
    // and both still add up to 1009.50. At the last tick the win is 0 and the balance holds the
    // full sum.
    EXPECT_EQ(wins, (std::vector<std::string>{"20.00", "11.00", "4.00", "2.00", "1.00", "1.00", "1.00", "1.00",
                                              "1.00", "0.00"}));
    EXPECT_EQ(balances.front(), "989.50");
    EXPECT_EQ(balances.back(), "1009.50");
    EXPECT_EQ(g().andar_bahar_take_active, !ok_first);
    if (!ok_first) table().receive(R"({"messsage":"take_ok","balance":1009.5,"game_history":[12,40,7,53,3]})");
    EXPECT_FALSE(g().andar_bahar_take_active);
    EXPECT_EQ(balance(), 1009.5);
    EXPECT_TRUE(g().betting_open());
    EXPECT_TRUE(g().andar_bahar_card_distribut_cards.empty());
    EXPECT_EQ(frame("winning_card"), 3);
    EXPECT_EQ(c.text("andar_bahar_total_bet_txt"), "0");
    c.click("ab_close_btn");
    ASSERT_EQ(c.screen(), 2);
    c.sounds.clear_log();
  }
}

// A player who comes back with a win still to collect gets the stakes, the winning card and the
// take button restored, and betting stays closed until the win is taken.
TEST_F(AndarBaharRound, ARestoredEntryWithAnUntakenWin) {
  json::array bets(24, json::value(0));
  bets[12] = 50;
  bets[22] = 100;
  enter({{"total_bet", 150}, {"andar_bahar_bets", bets}, {"andar_bahar_take", 600}, {"winning_position", 13},
         {"andar_bahar_timeleft", 12}});
  EXPECT_EQ(stake("andar_bahar_card13"), 50);
  EXPECT_EQ(stake("andar_bahar_andar"), 100);
  // Restored stacks are drawn at once, with no chip flying in: no land() is needed here.
  EXPECT_EQ(g().andar_bahar_positions[board::kCard13].coin_array.size(), 1u);
  EXPECT_EQ(c.text("andar_bahar_msg_txt"), "Please Take the winning Points.");
  EXPECT_TRUE(playing("andar_bahar_take_btn"));
  EXPECT_TRUE(playing("andar_bahar_card13/symbol"));
  EXPECT_FALSE(playing("andar_bahar_andar/symbol"));
  EXPECT_EQ(frame("winning_card"), 13);
  EXPECT_FALSE(g().betting_open());
  EXPECT_EQ(c.text("andar_bahar_total_win_txt"), "600.00");
  // The marks pass without slot wheel, guard or sending until Take.
  to_left(5);
  EXPECT_FALSE(c.visible("andar_bahar_slot_wheel_base"));
  EXPECT_TRUE(sent("bet_values").empty());
  // This runs past the 8 seconds allowed for a result after the mark, which would otherwise have
  // closed the game.
  seconds(10);
  EXPECT_EQ(c.screen(), 18);
  // A result meanwhile is stored, neither checked nor dealt.
  table().receive_json(win_values(20, "bahar", 5, {20}));
  // The amount of 5 does not come from any stake on the board, so a win check here would have
  // closed the game.
  EXPECT_EQ(c.screen(), 18);
  EXPECT_TRUE(g().andar_bahar_card_distribut_cards.empty());
  c.click("andar_bahar_take_btn");
  table().receive(R"({"messsage":"take_ok","balance":1600,"game_history":[53,12,40,7,20]})");
  c.t.advance(500);
  EXPECT_EQ(balance(), 1600);
  EXPECT_FALSE(g().andar_bahar_take_active);
}

TEST_F(AndarBaharRound, ALateResultIsDealtAtOnceAndBettingWaitsForIt) {
  enter({{"andar_bahar_timeleft", 20}});
  place("andar_bahar_hearts");
  to_left(5);
  table().receive(R"({"messsage":"bet_ok"})");
  to_left(0);
  // The round ended without its result: betting stays closed for it.
  EXPECT_TRUE(g().winning_card_no_waiting);
  EXPECT_FALSE(g().betting_open());
  place("andar_bahar_red");
  EXPECT_EQ(stake("andar_bahar_red"), 0);
  // 5 seconds from the mark to the round end and 2 more make 7, just inside the 8 that the client
  // waits for a result.
  c.t.advance(2000);
  send_result(27, "andar", {27});
  EXPECT_FALSE(g().winning_card_no_waiting);
  EXPECT_TRUE(c.visible("winning_card"));
  EXPECT_FALSE(c.visible("andar_bahar_slot_wheel_base"));
  deal(1);
  EXPECT_EQ(c.sounds.plays("ab_lose_snd"), 1);
  EXPECT_TRUE(g().betting_open());
  EXPECT_EQ(balance(), 990);
}

TEST_F(AndarBaharRound, AResultThatDoesNotFitIsNotRead) {
  enter({{"andar_bahar_timeleft", 20}});
  place("andar_bahar_hearts");
  to_left(5);
  // The winning card and the dealt cards must lie in 1 to 52, and the history needs five entries.
  // A 53 is refused as a card but allowed in the history, as the take_ok messages above show; 60
  // is not.
  const json::object bad[] = {
      win_values(0, "andar", 0, {1}),
      win_values(53, "andar", 0, {1}),
      win_values(1, "andar", 0, {1, 53}),
      win_values(1, "andar", 0, {1}, {12, 40, 7, 1}),
      win_values(1, "andar", 0, {1}, {12, 40, 7, 60, 1}),
  };
  for (const auto& m : bad) {
    table().receive_json(m);
    // Still -1, so nothing of the message was kept, and the game stays open for a proper result.
    // No time passes in this loop, so the wait for the result cannot run out.
    EXPECT_EQ(g().winning_card_no, -1) << json::serialize(m);
    EXPECT_EQ(c.screen(), 18);
  }
}

// The wait starts at the mark and reaches 3 seconds into the next round. It applies without any
// stake too, as nobody has bet here.
TEST_F(AndarBaharRound, NoResultWithinEightSecondsOfTheMarkCloses) {
  enter({{"andar_bahar_timeleft", 20}});
  to_left(5);
  seconds(7);
  EXPECT_EQ(c.screen(), 18);
  seconds(1);
  EXPECT_EQ(c.screen(), 2);
}

TEST_F(AndarBaharRound, FailuresOnTheTableCloseTheGameStraightToTheLobby) {
  // The socket's own faults show a notice first (see the visit tests).
  const char* failures[] = {R"({"messsage":"bet_failed"})", R"({"messsage":"win_mismatch"})",
                            R"({"messsage":"take_failed"})"};
  for (const char* f : failures) {
    SCOPED_TRACE(f);
    enter({{"andar_bahar_timeleft", 20}});
    place("andar_bahar_dice");
    land();
    // Taken after the stake was paid, so an equal balance afterwards means that the 10 was not put
    // back.
    const orv::net::money before = balance();
    table().receive(f);
    EXPECT_EQ(c.screen(), 2);
    EXPECT_EQ(balance(), before);  // stakes are not given back locally
    EXPECT_FALSE(g().andar_bahar_bet_accepted);
    EXPECT_FALSE(c.sounds.playing("ab_baground_snd"));
    EXPECT_FALSE(g().andar_bahar_timer->running());
  }
}

}  // namespace
}  // namespace orv::test
