// The "Mini Timer" table: its 40-second rounds with the bet close at 30, its
// ring, its two-decimal texts, its message box, its rebet and double, and the
// results board of the visit.

#include "games/live_roulette/mini_timer_table.h"
#include "tests/games/live_roulette/lifting_fixture.h"

namespace orv::test {
namespace {

using games::mini_timer_table;

class MiniTimerTest : public LiftingFixture {
 protected:
  mini_timer_table& table() { return *c.m().game<mini_timer_table>(); }
  // Set by enter(), or by hand in the tests that join mid-round. It has to point at the current
  // visit's socket before start_round() or roll() is used.
  RecordedSocket* sock = nullptr;

  // Enters screen 11, connects the table and answers its /api/init.
  void enter(double credit = 1000) {
    c.press("rlt_miniTimer_icon");
    ASSERT_EQ(c.screen(), 11);
    sock = &c.sockets.last();
    EXPECT_EQ(sock->port, 13415);
    sock->connect_ok();
    EXPECT_EQ(c.http.last("/api/init").field("game_id"), "15");
    answer_init(credit);
  }
  // The key "messsage" has three s's in all messages the tests send, and the table reacts to that
  // spelling.
  void start_round(json::array history = {}) {
    sock->receive_json(json::object{{"messsage", "start_timer"}, {"history", history}});
  }
  void roll(int n) { sock->receive_json(json::object{{"messsage", "roll_no"}, {"numb", n}}); }
  // Plays one whole round from its start: a number after the bet close, the
  // run to it, and the balance answer.
  void play_round(int number, double credit_after, double play_id = 250) {
    // A negative number plays a round in which no number arrives: the clock still runs its 31 + 9
    // = 40 seconds, but there is no run to wait for before the balance answer.
    start_round();
    seconds(31);
    if (number >= 0) roll(number);
    seconds(9);
    if (number >= 0) finish_run();
    answer_init(credit_after, play_id);
  }
  // Reads the colour back from the first line style among the layer's recorded drawing commands; 0
  // means that no line was drawn.
  Color ring_colour() {
    auto* layer = c.t.get("screen/Mivra_40_needle/circle_40");
    for (auto& cmd : layer->graphics().commands())
      if (auto* ls = std::get_if<Graphics::LineStyle>(&cmd)) return ls->color;
    return 0;
  }
};

TEST_F(MiniTimerTest, ARoundOf40SecondsWithTheBetCloseAt30) {
  enter();
  EXPECT_EQ(sock->sent_json().front(), (json::value{{"hello", "initial_start"}, {"api", c.m().record.api}}));
  EXPECT_FALSE(table().betting_open) << "no round under way yet";
  start_round(json::array{5, 0, 12});
  EXPECT_TRUE(table().betting_open);
  EXPECT_EQ(c.text("Mivra40_total_bets_text"), "0.00");
  EXPECT_EQ(sounds_played().back(), "playplease");
  EXPECT_TRUE(c.visible("Mivra40_clear_all"));
  // The history fills its slots from 0 in the order sent, so the third number, 12, stands in slot
  // 2.
  EXPECT_EQ(c.text("history/Mivra_40_hst_2"), "12");
  choose_chip(10, "Mivra_40_");
  place("red");
  EXPECT_EQ(c.text("Mivra40_total_bets_text"), "10.00");
  seconds(10);
  // The clock counts down to the end of the round, not to the bet close: 40 - 10 = 30.
  EXPECT_EQ(c.text("Mivra40_display_txt"), "Time left:30");
  EXPECT_EQ(sounds_played().back(), "secondsleft");
  seconds(19);
  // At elapsed 29 the greeting is still the only message sent; the tick to 30 sends the stakes.
  EXPECT_EQ(sock->sent().size(), 1u);
  seconds(1);
  ASSERT_EQ(sock->sent().size(), 2u);
  const auto values = sock->last_sent_json().as_object();
  std::vector<std::string> keys;
  for (auto& [k, v] : values) keys.emplace_back(k);
  // Compared as a list, so the order of the keys is pinned as well as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"hello", "uid", "uniqid", "dev", "total_bet", "current_balance",
                                            "bet_values", "win_values", "bankstatus", "agent_id", "stock_id"}));
  EXPECT_EQ(values.at("total_bet"), 10);
  // The stake leaves the balance when the chip is placed, so the message carries 1000 - 10.
  EXPECT_EQ(values.at("current_balance"), 990);
  EXPECT_EQ(sounds_played().back(), "no_more_sound");
  EXPECT_FALSE(table().betting_open);
  for (auto name : {"mivra40_home_btn", "Mivra40_clear_all", "Mivra40_rebet", "Mivra40_doublebt"})
    EXPECT_FALSE(c.visible(name)) << name;
  // The number comes right after the bet close, yet the ball waits for the round end: not running
  // at elapsed 39, running at 40.
  roll(18);
  seconds(9);
  EXPECT_FALSE(table().running);
  seconds(1);
  EXPECT_TRUE(table().running);
  EXPECT_EQ(sounds_played().back(), "roulettesound");
  EXPECT_TRUE(clip("Mivra_40_score")->playing());
  finish_run();
  // The stakes are zeroed before the board is cleared: nothing comes back
  // before the balance answer.
  EXPECT_EQ(balance(), 990);
  EXPECT_EQ(table().total_bets, 0);
  // 18 is red, and an even chance pays twice the stake: 10 x 2. The win shows here while the
  // balance stays at 990.
  EXPECT_EQ(c.text("Mivra40_Total_won_txt"), "20.00");
  EXPECT_EQ(frame("Mivra_40_score"), 57);
  EXPECT_EQ(c.text("history/Mivra_40_hst_9"), "18");
  EXPECT_EQ(c.t.get("screen/history/Mivra_40_hst_9")->x(), 85);
  EXPECT_EQ(sounds_played().back(), "sound_18");
  EXPECT_EQ(chips_on_screen(), 1u);
  // One request on entering and one after the run, which fetches the new balance.
  EXPECT_EQ(c.http.count("/api/init"), 2u);
}

TEST_F(MiniTimerTest, JoiningLateTakesTheRestOfTheRound) {
  c.press("rlt_miniTimer_icon");
  sock = &c.sockets.last();
  sock->connect_ok();
  // 12 seconds in: a clock of 28 ticks and a bet close 18 seconds on.
  sock->receive_json(json::object{{"messsage", "initial_start"}, {"time_left", 12}, {"roll_no", -1}});
  answer_init(1000);
  EXPECT_TRUE(table().betting_open);
  seconds(1);
  // Elapsed is now 13, and 40 - 13 = 27.
  EXPECT_EQ(c.text("Mivra40_display_txt"), "Time left:27");
  seconds(17);
  EXPECT_EQ(sock->sent().size(), 2u) << "values at elapsed 30";
  // Joined past the bet close: the clock runs out the round, no values.
  sock->receive_json(json::object{{"messsage", "initial_start"}, {"time_left", 33}, {"roll_no", 4}});
  EXPECT_FALSE(table().betting_open);
  seconds(7);
  // 33 + 7 = 40. The number came with the joining message, so the ball runs without a separate
  // roll_no.
  EXPECT_TRUE(table().running);
  EXPECT_EQ(sock->sent().size(), 2u);
}

// The ring spans 360 degrees over 40 seconds, so its start moves 360 / 40 = 9 degrees a second: 21
// seconds give 189. The new colour shows one tick after the boundary: 20 is still green and 21
// yellow, 30 still yellow and 31 red.
TEST_F(MiniTimerTest, TheRingShrinksByNineDegreesAndChangesColourAt20And30) {
  enter();
  start_round();
  struct at {
    int elapsed;
    double first_degree;
    Color colour;
  };
  int now = 0;
  for (auto [elapsed, first, colour] : {at{1, 9, 0x33CC33}, at{20, 180, 0x33CC33}, at{21, 189, 0xFFFF7F},
                                        at{30, 270, 0xFFFF7F}, at{31, 279, 0xFF0000}, at{39, 351, 0xFF0000}}) {
    // The elapsed values count from the round start, while the clock moves by steps, hence the
    // difference.
    seconds(elapsed - now);
    now = elapsed;
    EXPECT_EQ(table().ring_limit, first) << elapsed;
    EXPECT_EQ(ring_colour(), colour) << elapsed;
  }
}

TEST_F(MiniTimerTest, TheResultsBoardListsThisVisitsRounds) {
  enter();
  // A winning round, a refunded one, and one without stakes.
  start_round();
  choose_chip(10, "Mivra_40_");
  place("pt17");
  place("split_14_17");
  seconds(31);
  roll(17);
  seconds(9);
  finish_run();
  // From here the play id is 251, which ends the hand id of the next row.
  answer_init(1515, 251);
  play_round(-1, 1515, 251);
  play_round(3, 1515, 251);
  start_round();
  c.press("Mivra40_gameHistory");
  ASSERT_TRUE(c.visible("Mivra40_historyBoard"));
  EXPECT_EQ(c.text("Mivra40_historyBoard/notice/gameName/txt"), "Mini Timer");
  EXPECT_EQ(c.text("Mivra40_historyBoard/notice/playerName/txt"), "ann");
  EXPECT_EQ(c.text("Mivra40_historyBoard/notice/gameID/txt"), "17RT6251");
  auto* grid = c.t.get_as<DataGrid>("screen/Mivra40_historyBoard/gameHistory_grid");
  // Three rounds were played, but the one without a number leaves no row, and the following round
  // takes No 2.
  ASSERT_EQ(grid->row_count(), 2u);
  // Two stakes of 10 make Play 20; the straight pays 10 x 35 = 350 and the split 10 x 17.5 = 175,
  // together 525.
  const GridRow first = {{"No", "1"}, {"HandId", "17RT6250"}, {"Ball", "17"}, {"Play", "20"}, {"Won", "525"}};
  EXPECT_EQ(grid->row(0), first);
  const GridRow second = {{"No", "2"}, {"HandId", "17RT6251"}, {"Ball", "3"}, {"Play", "0"}, {"Won", "0"}};
  EXPECT_EQ(grid->row(1), second);
  EXPECT_EQ(grid->row_height(), 14);
  // Closed and opened again: the same rows, once each.
  c.press("Mivra40_historyBoard/closse");
  EXPECT_FALSE(c.visible("Mivra40_historyBoard"));
  c.press("Mivra40_gameHistory");
  EXPECT_EQ(grid->row_count(), 2u);
  // The bet close hides it, and the button does nothing until betting opens.
  c.press("Mivra40_gamerules");
  seconds(30);
  EXPECT_FALSE(c.visible("Mivra40_historyBoard"));
  EXPECT_FALSE(c.visible("Mivra_40_rules"));
  c.press("Mivra40_gameHistory");
  c.press("Mivra40_gamerules");
  EXPECT_FALSE(c.visible("Mivra40_historyBoard"));
  EXPECT_FALSE(c.visible("Mivra_40_rules"));
  // A new visit starts with an empty board.
  table().goto_lobby_40_fn();
  enter();
  start_round();
  c.press("Mivra40_gameHistory");
  EXPECT_EQ(c.t.get_as<DataGrid>("screen/Mivra40_historyBoard/gameHistory_grid")->row_count(), 0u);
}

TEST_F(MiniTimerTest, ALateBalanceAnswerDuringTheRunOpensNoBetting) {
  c.press("rlt_miniTimer_icon");
  sock = &c.sockets.last();
  sock->connect_ok();
  // Held on to because a later request would become the last one; this answer is to arrive after
  // the round has ended.
  auto& first = c.http.last("/api/init");
  sock->receive_json(json::object{{"messsage", "initial_start"}, {"time_left", 35}, {"roll_no", 17}});
  seconds(5);  // the round end: the ball runs to 17
  start_round();  // the next round starts while the ball runs
  // The new round is within its betting time, but the running ball must keep betting shut.
  first.respond_json(init_answer(1000));
  EXPECT_FALSE(table().betting_open);
  finish_run();
  EXPECT_FALSE(table().betting_open);
  // This answers the request made after the run; only now does betting open, about 4 seconds into
  // the round.
  answer_init(1000, 251);
  EXPECT_TRUE(table().betting_open);
}

TEST_F(MiniTimerTest, ClearAllAndZeroingDoNothingWhileAnotherScreenShows) {
  enter();
  start_round();
  choose_chip(10, "Mivra_40_");
  place("pt5");
  // With the lobby showing, both calls must leave the stakes and the balance alone; a refund would
  // bring the balance back to 1000.
  c.m().show_screen(2);
  table().clearCoins();
  table().zeroValue();
  // The two trios hold indices 0 and 1 and the straights follow from number 0, so pt5 is 2 + 5 =
  // 7.
  EXPECT_EQ(table().positions[7].value, 10);  // pt5
  EXPECT_EQ(table().total_bets, 10);
  EXPECT_EQ(balance(), 990);
}

TEST_F(MiniTimerTest, AChipTheBalanceDoesNotCoverShowsTheMessageBoxUntilOk) {
  enter(50);
  start_round();
  choose_chip(100, "Mivra_40_");
  place("red");
  EXPECT_TRUE(c.visible("msgBox"));
  // The two refusals use different places: a short balance opens the box and leaves this text
  // empty, while a stake under the position's minimum, 2 on a split that needs 10, writes here.
  EXPECT_EQ(c.text("Mivra40_info_txt"), "");
  EXPECT_EQ(balance(), 50);
  choose_chip(2, "Mivra_40_");
  place("split_0_3");
  EXPECT_EQ(c.text("Mivra40_info_txt"), "Minimum allowed bet is : 10");
  play_round(-1, 50);
  // A whole round has passed and the box is still up; it waits for the OK click.
  EXPECT_TRUE(c.visible("msgBox"));
  c.click("msgBox/okBtn");
  EXPECT_FALSE(c.visible("msgBox"));
}

TEST_F(MiniTimerTest, RebetOffersTheDouble) {
  enter();
  start_round();
  choose_chip(10, "Mivra_40_");
  place("red");
  EXPECT_FALSE(c.visible("Mivra40_doublebt"));
  seconds(31);
  // 0 loses the stake on red, hence the answer of 990 and a previous bet to repeat.
  roll(0);
  seconds(9);
  finish_run();
  answer_init(990);
  start_round();
  ASSERT_TRUE(c.visible("Mivra40_rebet"));
  c.press("Mivra40_rebet");
  EXPECT_FALSE(c.visible("Mivra40_rebet"));
  EXPECT_TRUE(c.visible("Mivra40_doublebt"));
  EXPECT_EQ(c.text("Mivra40_total_bets_text"), "10.00");
  c.click("Mivra40_doublebt");
  EXPECT_EQ(c.text("Mivra40_total_bets_text"), "20.00");
  // The rebet takes 10 and the double another 10: 990 - 20 = 970. Clearing then gives back both.
  EXPECT_EQ(balance(), 970);
  c.press("Mivra40_clear_all");
  EXPECT_EQ(c.text("Mivra40_total_bets_text"), "0.00");
  EXPECT_EQ(balance(), 990);
}

TEST_F(MiniTimerTest, InitRefusedOrUnreadableClosesAtOnce) {
  // A refusal and a body that is not JSON must end the same way.
  for (const char* answer : {R"({"status":false})", "<html>"}) {
    SCOPED_TRACE(answer);
    c.press("rlt_miniTimer_icon");
    sock = &c.sockets.last();
    sock->connect_ok();
    sock->receive_json(json::object{{"messsage", "initial_start"}, {"time_left", 5}, {"roll_no", -1}});
    c.http.last("/api/init").respond(answer);
    EXPECT_TRUE(c.visible("Mivra40_gameunavailable"));
    EXPECT_FALSE(sock->connected());
    // Enough to pass the end of the round joined at elapsed 5; no ball may run once the table has
    // closed.
    seconds(40);
    EXPECT_FALSE(table().running);
    c.click("Mivra40_gameunavailable");
    // Back in the lobby, where the next pass of the loop needs to start.
    EXPECT_EQ(c.screen(), 2);
  }
}

}  // namespace
}  // namespace orv::test
