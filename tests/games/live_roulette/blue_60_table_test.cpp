// The blue 60-second table: the bet close with 10 seconds left, the betting
// gate by the order in which the round start and the balance answer come, the
// racetrack's placements and hover, and the rules panel.

#include <algorithm>

#include "games/live_roulette/blue_60_table.h"
#include "games/live_roulette/racetrack.h"
#include "tests/games/live_roulette/lifting_fixture.h"

namespace orv::test {
namespace {

using games::blue_60_table;

// The tests play the table server through `sock`, which stays null until connect() has run, so
// start_round() and roll() may be called only after it. Round time passes through seconds(), and a
// round lasts 60 of them.
class Blue60Test : public LiftingFixture {
 protected:
  blue_60_table& table() { return *c.m().game<blue_60_table>(); }
  RecordedSocket* sock = nullptr;

  // Enters screen 14 and connects its socket; the /api/init is left pending.
  void connect() {
    c.press("rltBlue_60_icon");
    ASSERT_EQ(c.screen(), 14);
    // A fresh entry opens a new socket, so `sock` is taken again on each connect(); a pointer kept
    // from an earlier visit would feed the wrong connection.
    sock = &c.sockets.last();
    EXPECT_EQ(sock->port, 12006);
    sock->connect_ok();
    EXPECT_EQ(c.http.last("/api/init").field("game_id"), "92");
  }
  // Connected, a round just begun and betting open with `credit`.
  void betting(double credit) {
    connect();
    start_round();
    answer_init(credit);
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on with
    // its next line.
    ASSERT_TRUE(table().betting_open);
  }
  void start_round() { sock->receive_json(json::object{{"messsage", "start_timer"}, {"history", json::array{}}}); }
  void roll(int n) { sock->receive_json(json::object{{"messsage", "roll_no"}, {"numb", n}}); }
  orv::net::money stake(const std::string& position) {
    // The lookup result is dereferenced without a check, so `position` must be a name the board
    // knows.
    return table().positions[*games::european_board::index_of(position)].value;
  }
  std::vector<std::string> lit_clips() {
    std::vector<std::string> out;
    // The names come out in clip index order, not in wheel order, so expected lists must be
    // written the same way, with the sector button after the numbers.
    for (std::size_t i = 0; i < games::racetrack::kClips; ++i)
      if (frame("racetrack/" + games::racetrack::clip_name(i)) == 2) out.push_back(games::racetrack::clip_name(i));
    return out;
  }
  std::size_t clicks() {
    // The count runs over the whole list of sounds played, so a test takes it before and after a
    // step and compares the difference.
    const auto s = sounds_played();
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), "click1"));
  }
};

TEST_F(Blue60Test, BettingClosesWithTenSecondsLeft) {
  betting(1000);
  EXPECT_EQ(sounds_played().back(), "playplease");
  choose_chip(10);
  place("red");
  seconds(10);
  EXPECT_EQ(sounds_played().back(), "secondsleft");
  EXPECT_DOUBLE_EQ(table().rltBlue_40_remTime(), 50);
  // 10 + 39 = 49 seconds gone: betting is still open and the socket has carried only the
  // connection's own message. The 50th second closes betting and sends the stakes.
  seconds(39);
  EXPECT_TRUE(table().betting_open);
  EXPECT_EQ(sock->sent().size(), 1u);
  seconds(1);
  EXPECT_EQ(c.text("display_txt"), "Time left:10");
  ASSERT_EQ(sock->sent().size(), 2u);
  const auto values = sock->last_sent_json().as_object();
  std::vector<std::string> keys;
  for (auto& [k, v] : values) keys.emplace_back(k);
  // The object keeps its keys in the order they were sent, so this checks the order of the fields
  // as well as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"hello", "uid", "uniqid", "dev", "total_bet", "current_balance",
                                            "bet_values", "win_values", "agent_id", "stock_id"}));
  EXPECT_EQ(values.at("total_bet"), 10);
  EXPECT_FALSE(table().betting_open);
  EXPECT_FALSE(table().rltBlue_40_initRecieved());
  EXPECT_EQ(sounds_played().back(), "no_more_sound");
  for (auto name : {"home_btn", "rltBlue_40_clearAll_btn", "rltBlue_40_rebet_btn", "rltBlue_40_doubleUp_btn"})
    EXPECT_FALSE(c.visible(name)) << name;
  // The number comes after the bet close and waits there; the ball starts only when the full 60
  // seconds are over.
  roll(7);
  seconds(10);
  EXPECT_TRUE(table().running);
  EXPECT_TRUE(clip("score")->playing());
  finish_run();
  // 7 is red, so the 10 on red brings back 20. The score clip holds three frames to a number,
  // counted from zero: (7 + 1) * 3 = 24.
  EXPECT_EQ(c.text("Total_won_txt"), "20");
  EXPECT_EQ(frame("score"), 24);
  EXPECT_EQ(c.text("history/rltBlue_40_hst_9"), "7");
  EXPECT_EQ(c.t.get("screen/history/rltBlue_40_hst_9")->x(), 80);
}

TEST_F(Blue60Test, TheGateOpensBettingWithWhicheverComesSecond) {
  struct order {
    const char* what;
    bool init_first;
  };
  for (auto [what, init_first] : {order{"balance answer, then the round", true}, order{"round, then the balance", false}}) {
    SCOPED_TRACE(what);
    connect();
    if (init_first) {
      answer_init(1000);
      EXPECT_TRUE(table().rltBlue_40_initRecieved());
      EXPECT_FALSE(table().betting_open) << "no round under way";
      start_round();
    } else {
      start_round();
      EXPECT_FALSE(table().betting_open) << "the gate is still closed";
      answer_init(1000);
    }
    EXPECT_TRUE(table().betting_open);
    // Leaving for the lobby lets the next pass press the icon again and start with a closed gate.
    table().rltBlue_40_gotoLobby_fn();
  }
}

TEST_F(Blue60Test, TheRoundEndClosesTheGateALateBalanceAnswerOpened) {
  connect();
  auto& first_init = c.http.last("/api/init");
  start_round();
  // 52 seconds is past the bet close at 50, but 8 seconds before the round's end.
  seconds(52);
  // The balance answer of the connection comes after the bet close.
  first_init.respond_json(init_answer(1000));
  // The late answer opens the gate, yet betting stays closed because this round's close has
  // passed. Were the gate left open at the round's end, the next start would open betting on an
  // outdated balance.
  EXPECT_TRUE(table().rltBlue_40_initRecieved());
  EXPECT_FALSE(table().betting_open);
  seconds(8);  // the round ends without a number
  EXPECT_TRUE(c.visible("refund"));
  EXPECT_FALSE(table().rltBlue_40_initRecieved());
  start_round();
  EXPECT_FALSE(table().betting_open) << "new stakes wait for the round end's balance";
  answer_init(1000, 251);
  EXPECT_TRUE(table().betting_open);
}

TEST_F(Blue60Test, ALateBalanceAnswerDuringTheRunOpensNoBetting) {
  connect();
  auto& first = c.http.last("/api/init");
  // 55 of the 60 seconds are already gone, so the bet close is past and 5 seconds remain. The 17
  // sent along is taken as this round's number.
  sock->receive_json(json::object{{"messsage", "initial_start"}, {"time_left", 55}, {"roll_no", 17}});
  seconds(5);  // the round end: the ball runs to 17
  ASSERT_TRUE(table().running);
  start_round();  // the next round starts while the ball runs: 60 seconds left
  // The reference was taken before the run, because its end sends a new request and last() would
  // then give that one. The old answer finds a round under way but a ball still running, so
  // betting stays closed.
  first.respond_json(init_answer(1000));
  EXPECT_FALSE(table().betting_open);
  finish_run();
  EXPECT_FALSE(table().betting_open);
  answer_init(1000, 251);
  EXPECT_TRUE(table().betting_open);
}

TEST_F(Blue60Test, ARefusalsPanelLeadsToTheLobbyOnce) {
  betting(1000);
  choose_chip(10);
  place("pt5");
  seconds(52);
  seconds(8);  // the round ends without a number and asks the balance
  c.http.last("/api/init").respond_json(json::object{{"status", false}});
  ASSERT_TRUE(c.visible("gameunavailable"));
  // One handler: the set-up's way to the lobby, not a second one beside it.
  EXPECT_EQ(c.t.get("screen/gameunavailable")->on_click.size(), 1u);
  // Each entry to the lobby asks /api/credit, so the count shows how often the lobby was entered.
  // Two handlers on the panel would add 2 instead of 1.
  const auto lobby_entries = c.http.count("/api/credit");
  c.click("gameunavailable");
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.http.count("/api/credit"), lobby_entries + 1);
}

TEST_F(Blue60Test, TheRunsEndGivesNoStakeBackBeforeTheBalanceAnswer) {
  betting(1000);
  choose_chip(10);
  place("pt5");
  place("red");
  seconds(52);
  roll(17);  // black: both stakes lose
  seconds(8);
  ASSERT_TRUE(table().running);
  finish_run();
  // 1000 - 10 - 10 = 980. Both stakes were lost, so the end of the run clears the board without
  // adding anything to the balance.
  EXPECT_EQ(balance(), 980);
  EXPECT_EQ(table().total_bets, 0);
  EXPECT_EQ(stake("pt5"), 0);
  EXPECT_TRUE(chips("pt5").empty());
  EXPECT_EQ(c.text("rltBlue_40_balance_txt"), "980");
}

TEST_F(Blue60Test, RacetrackBetsGoThroughThePlaceChipRule) {
  betting(250);
  choose_chip(100);
  const auto before = clicks();
  // 250 pays for two chips of 100. The third split would need 100 from the 50 left, so it is
  // refused and the two splits before it stay staked.
  c.click("racetrack/nb_tier");
  EXPECT_EQ(stake("split_5_8"), 100);
  EXPECT_EQ(stake("split_10_11"), 100);
  EXPECT_EQ(stake("split_13_16"), 0);
  EXPECT_EQ(c.text("info_txt"), "Insufficient Balance");
  EXPECT_EQ(c.text("rltBlue_40_balance_txt"), "50");
  EXPECT_EQ(c.text("totalBets_text"), "200");
  EXPECT_EQ(clicks() - before, 2u) << "one click per chip taken";
  EXPECT_TRUE(c.visible("rltBlue_40_doubleUp_btn"));
  EXPECT_TRUE(c.visible("rltBlue_40_clearAll_btn"));
}

TEST_F(Blue60Test, ARefusedBetPointLeavesTheRestStaked) {
  // The credit covers exactly six chips of 3000. One goes to pt0 and leaves 15000, so the limit on
  // the position refuses the second, not the balance.
  betting(3000 * 6);
  choose_chip(3000);
  place("pt0");
  place("pt0");  // 6000 would pass 5000
  EXPECT_EQ(c.text("info_txt"), "Maximum allowed bet is : 5000");
  // pt0 is refused again, while its four neighbours take 3000 each: 15000 - 12000 = 3000. The
  // message is empty at the end because a later accepted chip wipes the refusal.
  c.click("racetrack/nb0");
  EXPECT_EQ(stake("pt0"), 3000);
  for (auto p : {"pt3", "pt15", "pt26", "pt32"}) EXPECT_EQ(stake(p), 3000) << p;
  EXPECT_EQ(c.text("info_txt"), "") << "the last bet point took its chip";
  EXPECT_EQ(balance(), 3000);
  // Its chips are ordinary stakes: a right press takes back one of them.
  c.t.right_press("screen/pt3");
  EXPECT_EQ(stake("pt3"), 0);
  EXPECT_EQ(stake("pt15"), 3000);
  EXPECT_EQ(balance(), 6000);
}

TEST_F(Blue60Test, ARacetrackBetStopsAtTheTotalLimit) {
  betting(60000);
  choose_chip(3000);
  for (auto p : {"red", "black", "odd", "even", "first_1to18"}) place(p, 3);  // 45000
  EXPECT_EQ(table().total_bets, 45000);
  // The first split brings the total to 48000; another 3000 would make 51000, over the limit of
  // 50000. The balance still holds 12000, so the total is what stops the bet.
  c.click("racetrack/nb_voisins");
  EXPECT_EQ(stake("split_4_7"), 3000);
  EXPECT_EQ(stake("split_18_21"), 0);
  EXPECT_EQ(table().total_bets, 48000);
  EXPECT_EQ(c.text("info_txt"), "Total allowed bet is : 50000");
}

TEST_F(Blue60Test, OrphelinsCoverSeventeenTwice) {
  betting(1000);
  choose_chip(10);
  c.click("racetrack/nb_orphelins");
  EXPECT_EQ(table().total_bets, 50);
  seconds(50);
  const auto wins = sock->last_sent_json().at("win_values").as_array();
  // 17 lies in two of the splits, and each pays 10 * 17.5 = 175, together 350. Number 1 gets 350
  // from a single straight chip at 35 times, and 20 lies in one split only.
  EXPECT_EQ(wins[17].to_number<double>(), 350);
  EXPECT_EQ(wins[1].to_number<double>(), 350);
  EXPECT_EQ(wins[20].to_number<double>(), 175);
}

TEST_F(Blue60Test, TheRacetrackLightsItsSectorWhateverTheBetting) {
  connect();
  c.t.hover("screen/racetrack/nb5");
  EXPECT_EQ(lit_clips(), (std::vector<std::string>{"nb5", "nb10", "nb16", "nb23", "nb24"}));
  c.t.hover("screen/racetrack/nb_zerospiel");
  EXPECT_EQ(lit_clips(), (std::vector<std::string>{"nb0", "nb3", "nb12", "nb15", "nb26", "nb32", "nb35",
                                                   "nb_zerospiel"}));
  // The pointer moves off the racetrack, which must put out every clip the hover lit.
  c.t.move_to({1360, 760});
  EXPECT_TRUE(lit_clips().empty());
  // Betting is closed: a click stakes nothing.
  c.click("racetrack/nb5");
  EXPECT_EQ(table().total_bets, 0);
}

TEST_F(Blue60Test, TheRulesWorkWhileBettingIsOpen) {
  connect();
  c.press("rltBlue_40_gamerules");
  EXPECT_FALSE(c.visible("rltBlue_40_rules"));
  start_round();
  answer_init(1000);
  c.press("rltBlue_40_gamerules");
  EXPECT_TRUE(c.visible("rltBlue_40_rules"));
  // The bet close at 50 seconds hides the open panel, and from then on the button no longer brings
  // it back.
  seconds(50);
  EXPECT_FALSE(c.visible("rltBlue_40_rules"));
  c.press("rltBlue_40_gamerules");
  EXPECT_FALSE(c.visible("rltBlue_40_rules"));
}

}  // namespace
}  // namespace orv::test
