// The roulette spin: entry and /api/init, the spin's bet form, the waiting
// spin until the number comes, the run to it and the result, the buttons,
// and every failure path of its requests.

#include <algorithm>

#include "games/live_roulette/live_board.h"
#include "games/live_roulette/roulette_spin.h"
#include "tests/games/live_roulette/lifting_fixture.h"

namespace orv::test {
namespace {

using games::roulette_spin;

// Plays the roulette spin through its buttons while the test answers the recorded requests. A good
// /api/init answer opens betting, the first stake brings out the spin button, and a press sends
// /api/bet and closes betting. The ball then circles until the answer names a number; after the
// run a second /api/init brings the new balance and the next round. The tests count both requests
// to tell which stage was reached, and a visit must be entered before anything is staked.
class RouletteSpinTest : public LiftingFixture {
 protected:
  roulette_spin& spin() { return *c.m().game<roulette_spin>(); }
  // Enters screen 12 from the lobby and answers its /api/init.
  void enter(double credit = 1000) {
    c.press("rouletteSpin_icon");
    ASSERT_EQ(c.screen(), 12);
    ASSERT_EQ(c.http.last("/api/init").field("game_id"), "65");
    answer_init(credit);
  }
  // The spin button shows only while there is a stake, so place one first. Some tests hold the
  // returned reference across later requests and answer it late, so it has to stay valid until
  // then.
  RecordedRequest& press_spin() {
    c.press("rltSpin_spin_btn");
    return c.http.last("/api/bet");
  }
  bool shown(std::initializer_list<const char*> names) {
    return std::all_of(names.begin(), names.end(), [&](const char* n) { return c.visible(n); });
  }
  // True only when none of the clips is visible. Negating shown() would be weaker, as it would
  // pass with a single clip hidden.
  bool hidden(std::initializer_list<const char*> names) {
    return std::none_of(names.begin(), names.end(), [&](const char* n) { return c.visible(n); });
  }
};

TEST_F(RouletteSpinTest, EntryOpensBettingOnAGoodInitAnswer) {
  c.press("rouletteSpin_icon");
  EXPECT_TRUE(hidden({"home_btn", "rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn",
                      "rltSpin_rebet_btn", "rules", "gameunavailable", "roulette_networkerror"}));
  EXPECT_EQ(c.text("rltSpin_userName"), "ann");
  answer_init(1000);
  EXPECT_EQ(c.text("hand_id"), "17RTS250");
  EXPECT_EQ(c.text("rltSpin_balance_txt"), "1000");
  EXPECT_TRUE(c.visible("home_btn"));
  EXPECT_TRUE(spin().betting_open);
  EXPECT_EQ(sounds_played().back(), "playplease");
  // The spin and its companions wait for the first chip.
  EXPECT_TRUE(hidden({"rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn"}));
  c.press("gamerules");
  EXPECT_TRUE(c.visible("rules"));
  c.press("rules/close_btn");
  EXPECT_FALSE(c.visible("rules"));
}

TEST_F(RouletteSpinTest, ABalanceUnderFiveLeavesOnlyTheHomeButton) {
  enter(4);
  EXPECT_FALSE(spin().betting_open);
  EXPECT_TRUE(c.visible("home_btn"));
  // Tries a stake although betting never opened; the unchanged 4 shows that it was not taken.
  place("pt17");
  EXPECT_EQ(balance(), 4);
}

TEST_F(RouletteSpinTest, TheSpinSendsItsFormAndWaits) {
  enter(1000);
  choose_chip(10);
  place("pt17");
  EXPECT_TRUE(shown({"rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn"}));
  // Opens the rules so that the hidden check after the spin has something to prove.
  c.press("gamerules");
  auto& bet = press_spin();
  EXPECT_EQ(bet.field("dev"), "2");
  EXPECT_EQ(bet.field("uniqid"), "250");
  // The balance goes out with the stake already taken off: 1000 - 10 = 990.
  EXPECT_EQ(bet.field("current_balance"), "990");
  EXPECT_EQ(bet.field("bet"), "10");
  EXPECT_EQ(bet.field("game_id"), "65");
  // One entry per board position, 156 in all, with pt17 at index 19.
  std::string values = "0";
  for (int i = 1; i < 156; ++i) values += i == 19 ? ",10" : ",0";
  EXPECT_EQ(bet.field("bet_values"), values);
  // One entry per wheel number from 0 to 36, holding what that number would pay: 10 on 17 pays 10
  // * 35 = 350, and the others pay nothing.
  std::string data = "[0";
  for (int n = 1; n <= 36; ++n) data += n == 17 ? ",350" : ",0";
  EXPECT_EQ(bet.field("bet_data"), data + "]");
  EXPECT_FALSE(bet.has_field("uid"));
  EXPECT_EQ(bet.query_value("api_token"), c.m().record.api);
  // Betting closed: buttons gone, the rules with them; the ball circles faint.
  EXPECT_TRUE(hidden({"home_btn", "rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn", "rules"}));
  EXPECT_TRUE(clip("score")->playing());
  auto* ball = c.t.get("screen/container/wheel/ball");
  EXPECT_TRUE(ball->visible());
  EXPECT_DOUBLE_EQ(ball->alpha(), 0.3);
  c.t.advance(100);
  // The ball's coordinates are measured from the centre of its circle, so their length is the
  // radius, whatever angle it has reached.
  const double r = std::hypot(ball->x(), ball->y());
  EXPECT_NEAR(r, 148, 1e-9);
  // A second press sends nothing.
  place("pt18");
  EXPECT_EQ(c.http.count("/api/bet"), 1u);
  // The chip on pt18 came after betting closed, so only the first 10 is missing from the balance.
  EXPECT_EQ(balance(), 990);
}

TEST_F(RouletteSpinTest, TheNumberComesTheBallRunsAndTheResultShows) {
  enter(1000);
  choose_chip(10);
  place("pt17");
  place("split_17_20");
  place("black");
  press_spin().respond(R"({"status":true,"win_position":"17"})");
  auto* ball = c.t.get("screen/container/wheel/ball");
  EXPECT_DOUBLE_EQ(ball->alpha(), 1);
  // The number alone does not ask for the new balance; the second /api/init is sent by the end of
  // the run.
  EXPECT_EQ(c.http.count("/api/init"), 1u);
  finish_run();
  const auto* mark17 = c.t.get("screen/container/wheel/mark17");
  const Point mark{mark17->x(), mark17->y()};
  // Ball and mark are both children of the wheel, so their coordinates compare directly, however
  // far the wheel has turned.
  EXPECT_NEAR(ball->x(), mark.x, 1e-9);
  EXPECT_NEAR(ball->y(), mark.y, 1e-9);
  EXPECT_EQ(c.text("winval_timer_txt"), "17");
  EXPECT_EQ(c.t.get_as<TextField>("screen/winval_timer_txt")->color(), 0xFFCC00u);
  // The three stakes of 10 all win on 17: the number pays 350, the split 175 and black 20.
  EXPECT_EQ(c.text("Total_won_txt"), std::to_string(350 + 175 + 20));
  EXPECT_EQ(frame("score"), 54);
  EXPECT_FALSE(clip("score")->playing());
  EXPECT_EQ(c.text("history/hst_9"), "17");
  EXPECT_EQ(c.t.get("screen/history/hst_9")->x(), 35) << "black numbers stand in their own column";
  EXPECT_EQ(sounds_played().back(), "sound_17");
  // The three winning stacks wait on the screen; the board is empty.
  EXPECT_EQ(chips_on_screen(), 3u);
  EXPECT_TRUE(chips("pt17").empty());
  EXPECT_EQ(spin().total_bets, 0);
  EXPECT_EQ(balance(), 970) << "nothing comes back before the balance answer";
  // Must hold before the next line, which would otherwise answer the wrong request. The answered
  // balance fits the spin: 970 + 545 = 1515.
  ASSERT_EQ(c.http.count("/api/init"), 2u);
  answer_init(1515, 251);
  EXPECT_EQ(c.text("hand_id"), "17RTS251");
  seconds(2.1);
  EXPECT_EQ(chips_on_screen(), 0u);
  // The next opening offers the last spin's stakes again.
  EXPECT_TRUE(c.visible("rltSpin_rebet_btn"));
  c.press("rltSpin_rebet_btn");
  EXPECT_EQ(spin().total_bets, 30);
  // Rebet takes the same three stakes again: 1515 - 30 = 1485.
  EXPECT_EQ(balance(), 1485);
  EXPECT_TRUE(shown({"rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn"}));
  EXPECT_FALSE(c.visible("rltSpin_rebet_btn"));
}

// Covers both ways to an empty board: taking back the only chip, which returns its 10, and
// clearing all. Either one must hide the spin button and its companions.
TEST_F(RouletteSpinTest, TheLastStakeTakenBackHidesTheSpin) {
  enter(1000);
  choose_chip(10);
  place("pt17");
  c.t.right_press("screen/pt17");
  EXPECT_EQ(balance(), 1000);
  EXPECT_TRUE(hidden({"rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn", "rltSpin_rebet_btn"}));
  place("red");
  c.press("rltSpin_clearAll_btn");
  EXPECT_EQ(c.text("totalBets_text"), "0");
  EXPECT_TRUE(hidden({"rltSpin_spin_btn", "rltSpin_clearAll_btn", "rltSpin_doubleUp_btn"}));
}

// The failures fall into two groups. An answer that cannot be read or never arrives shows the
// network panel and clears the stakes; a readable answer without an accepted number shows the
// unavailable panel and leaves them drawn. The refused case carries a valid number, 3, so its
// status alone decides.
TEST_F(RouletteSpinTest, FailuresOfTheSpin) {
  struct failure {
    const char* what;
    std::function<void(RecordedRequest&)> answer;
    const char* panel;
    double stakes_left;  // still drawn under the panel
  };
  const failure cases[] = {
      {"not JSON", [](RecordedRequest& r) { r.respond("<html>"); }, "roulette_networkerror", 0},
      {"refused", [](RecordedRequest& r) { r.respond(R"({"status":false,"win_position":3})"); }, "gameunavailable", 10},
      {"number off the wheel", [](RecordedRequest& r) { r.respond(R"({"status":true,"win_position":37})"); },
       "gameunavailable", 10},
      {"no number", [](RecordedRequest& r) { r.respond(R"({"status":1})"); }, "gameunavailable", 10},
      {"I/O error", [](RecordedRequest& r) { r.fail_io(); }, "roulette_networkerror", 0},
      {"security error", [](RecordedRequest& r) { r.fail_security(); }, "roulette_networkerror", 0},
  };
  for (const auto& f : cases) {
    SCOPED_TRACE(f.what);
    enter(1000);
    choose_chip(10);
    place("pt17");
    f.answer(press_spin());
    EXPECT_TRUE(c.visible(f.panel));
    EXPECT_EQ(spin().total_bets, f.stakes_left);
    EXPECT_EQ(chips("pt17").size(), f.stakes_left ? 1u : 0u);
    // Holds for both groups, even where the stakes are gone from the board.
    EXPECT_EQ(balance(), 990) << "nothing comes back locally";
    // The wheel has stopped and no run starts.
    const double turn = c.t.get("screen/container/wheel")->rotation();
    // Lets the time of a run pass, so a run started by mistake would turn the wheel or ask for a
    // new balance.
    finish_run();
    EXPECT_EQ(c.t.get("screen/container/wheel")->rotation(), turn);
    EXPECT_EQ(c.http.count("/api/init"), 1u);
    c.click(f.panel);
    EXPECT_EQ(c.screen(), 2);
    // Without this the next case would count this visit's /api/init as well and fail its check for
    // exactly one.
    c.http.clear();
  }
}

TEST_F(RouletteSpinTest, AnswersAfterLeavingChangeNothing) {
  enter(1000);
  choose_chip(10);
  place("pt17");
  auto& bet = press_spin();
  // Called directly because the home button is hidden while the spin waits for its answer.
  spin().rltSpin_gotoLobby_fn();
  ASSERT_EQ(c.screen(), 2);
  bet.respond(R"({"status":true,"win_position":17})");
  finish_run();
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.http.count("/api/init"), 1u);
}

TEST_F(RouletteSpinTest, InitRefusedClosesUnderTheUnavailablePanel) {
  c.press("rouletteSpin_icon");
  c.http.last("/api/init").respond(R"({"status":false})");
  EXPECT_TRUE(c.visible("gameunavailable"));
  EXPECT_FALSE(spin().betting_open);
  c.click("gameunavailable");
  EXPECT_EQ(c.screen(), 2);
}

// Unlike the test before, a new visit is already open when the old answer arrives. A handler that
// looked only at the current screen would take it for its own, so a number, an error and a refusal
// must each leave the new visit betting, with no run and no panel.
TEST_F(RouletteSpinTest, ABetAnswerOfAnEndedVisitChangesNothing) {
  struct Case {
    const char* what;
    void (*answer)(RecordedRequest&);
  } cases[] = {
      {"a number", [](RecordedRequest& r) { r.respond(R"({"status":true,"win_position":"17"})"); }},
      {"an I/O error", [](RecordedRequest& r) { r.fail_io(); }},
      {"a refusal", [](RecordedRequest& r) { r.respond(R"({"status":false})"); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    enter();
    c.click("pt17");
    auto& bet = press_spin();
    spin().rltSpin_gotoLobby_fn();
    enter();  // the next visit, betting open
    ASSERT_TRUE(spin().betting_open);
    k.answer(bet);
    EXPECT_TRUE(spin().betting_open);
    EXPECT_FALSE(spin().running);
    EXPECT_TRUE(hidden({"roulette_networkerror", "gameunavailable"}));
    // Back to the lobby, where the next case's enter() presses the icon.
    spin().rltSpin_gotoLobby_fn();
  }
}

}  // namespace
}  // namespace orv::test
