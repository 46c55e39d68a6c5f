// The stand-in's triple chance (game "17"): the twelve stake lists checked
// against the total and the balance, "wait" until the result, the win
// settled from the stakes sent, the take, and the session's end.

#include <string>

#include "stand_in/fun_roulette_service.h"
#include "stand_in/triple_chance_service.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;

class TripleChanceStandIn : public RoundGameStandInTest {
 protected:
  TripleChanceStandIn() : RoundGameStandInTest(240) {}  // the start of a round of 120 seconds

  // A list of n zeros, with stakes at some indexes.
  static std::string list(std::size_t n, std::initializer_list<std::pair<std::size_t, int>> on = {}) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
      int v = 0;
      for (auto& [at, stake] : on)
        if (at == i) v = stake;
      out += (i ? "," : "") + std::to_string(v);
    }
    return out;
  }

  // A bet form: a stake on single 7, on double 07 and on 307.
  static std::string bet_form(int single, int dbl, int triple, const std::string& total) {
    std::string f = "uid=1&game_id=17&dev=2&current_balance=0&game_play=0&total_bet=" + total +
                    "&bet_single=" + list(10, {{7, single}}) + "&bet_double=" + list(100, {{7, dbl}});
    for (int h = 0; h < 10; ++h)
      f += "&bet_tripple" + std::to_string(h) + "=" + (h == 3 ? list(100, {{7, triple}}) : list(100));
    return f;
  }

  void force(int n) {
    server->invoke([&] {
      static_cast<TripleChanceRounds*>(server->service<RoundGames>()->game("17"))->force_next_result(n);
    });
  }
};

TEST_F(TripleChanceStandIn, ARoundSettledFromTheTwelveLists) {
  clock = 240 + 30;
  auto start = api("start", "uid=1&game_id=17");
  EXPECT_EQ(start.at("status"), true);
  EXPECT_EQ(start.at("tripple_time").to_number<double>(), 30);
  EXPECT_EQ(start.at("single_bets").as_array().size(), 10u);
  EXPECT_EQ(start.at("tripple_bets9").as_array().size(), 100u);
  EXPECT_TRUE(start.at("tripple_history_tripples").is_array());

  // A total that is not the sum of the stakes, a list of the wrong length,
  // and more than the balance are refused and leave the round open.
  EXPECT_EQ(api("bet", bet_form(1, 1, 1, "4")).at("status"), "fail");
  std::string short_list = bet_form(1, 1, 1, "3");
  short_list.replace(short_list.find("bet_single=") + 11, list(10, {{7, 1}}).size(), "1,2");
  EXPECT_EQ(api("bet", short_list).at("status"), "fail");
  EXPECT_EQ(api("bet", bet_form(10000, 1, 1, "10002")).at("status"), "fail");
  EXPECT_EQ(server->credit("alice"), 10000);
  EXPECT_EQ(api("bet", bet_form(1, 2, 3, "6")).at("status"), true);
  EXPECT_EQ(server->credit("alice"), 9994);
  EXPECT_EQ(api("start", "uid=1&game_id=17").at("tripple_total_bet").to_number<double>(), 6);

  clock = 240 + 114;
  EXPECT_EQ(api("win", "uid=1&game_id=17&dev=2").at("status"), "wait");
  force(307);
  clock = 240 + 115;
  auto win = api("win", "uid=1&game_id=17&dev=2");
  EXPECT_EQ(win.at("status"), true);
  EXPECT_EQ(win.at("winNumber").to_number<double>(), 307);
  EXPECT_EQ(win.at("winAmount").to_number<double>(), 3 * 900 + 2 * 90 + 1 * 9);
  EXPECT_EQ(win.at("tripple_history_doubles").as_array().front().to_number<double>(), 7);

  clock = 360 + 2;  // the next round: the win waits to be taken
  EXPECT_EQ(api("start", "uid=1&game_id=17").at("tripple_won_amount").to_number<double>(), 2889);
  auto take = api("take", "uid=1&game_id=17&dev=2");
  EXPECT_EQ(take.at("status"), true);
  EXPECT_EQ(take.at("balance").to_number<double>(), 9994 + 2889);
  EXPECT_EQ(take.at("winNumber").to_number<double>(), 307);
}

TEST_F(TripleChanceStandIn, ResultsAreWholeNumbersTo999AndTheSessionsEndIsExpired) {
  for (int round = 0; round < 20; ++round) {
    clock = 240 + round * 120 + 116;
    const double n = api("win", "uid=1&game_id=17&dev=2").at("winNumber").to_number<double>();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 999);
  }
  EXPECT_EQ(api("bet", bet_form(1, 0, 0, "1"), "no-such-token").at("status"), "expired");
  EXPECT_EQ(api("time", "game_id=17").at("seconds").to_number<double>(), 116);
}

}  // namespace
}  // namespace orv::stand_in::test
