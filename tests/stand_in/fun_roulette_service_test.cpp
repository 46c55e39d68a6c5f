// The stand-in's round games for the American fun roulette: the round clock,
// bets settled from the stakes sent, "wait" until the result, the take, and
// the refusals.

#include <atomic>
#include <cmath>
#include <string>

#include "games/fun_roulette/american_board.h"
#include "stand_in/fun_roulette_service.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;
using games::american_board;

class FunRouletteStandIn : public RoundGameStandInTest {
 protected:
  FunRouletteStandIn() : RoundGameStandInTest(120) {}  // the start of a round

  static std::string stakes(std::initializer_list<std::pair<const char*, double>> on) {
    std::string out = "[";
    for (std::size_t i = 0; i < american_board::size; ++i) {
      double v = 0;
      for (auto& [name, stake] : on)
        if (american_board::positions[i].name == std::string_view(name)) v = stake;
      out += (i ? "," : "") + std::to_string(static_cast<int>(v));
    }
    return out + "]";
  }

  void force(int n) {
    server->invoke([&] {
      static_cast<RouletteRounds*>(server->service<RoundGames>()->game("16"))->force_next_result(n);
    });
  }
};

TEST_F(FunRouletteStandIn, ARoundSettledFromTheStakesSent) {
  clock = 120 + 14;
  auto start = api("start", "uid=1&game_id=16&phpsessionid=null");
  EXPECT_EQ(start.at("status"), true);
  EXPECT_EQ(start.at("roulette_time").to_number<double>(), 14);
  EXPECT_EQ(start.at("credit").to_number<double>(), 10000);
  EXPECT_TRUE(start.contains("pt00_value"));
  EXPECT_TRUE(start.at("roulette_history").is_array());

  // The client's own figures are ignored: its returns list claims 99999.
  auto bet = api("bet", "game_id=16&dev=2&bet_values=" + stakes({{"pt37", 10}, {"split_0_37", 5}}) +
                            "&roulette_win_values=99999&current_balance=9985&total_bet=1&game_play=0");
  EXPECT_EQ(bet.at("status"), true);
  EXPECT_EQ(server->credit("alice"), 9985);
  // A stake already standing in the round is not replaced.
  EXPECT_EQ(api("bet", "game_id=16&dev=2&bet_values=" + stakes({{"red", 1}})).at("status"), false);

  clock = 120 + 54;
  EXPECT_EQ(api("win", "uid=1&game_id=16&dev=2").at("status"), "wait");
  force(37);
  clock = 120 + 55;
  auto win = api("win", "uid=1&game_id=16&dev=2");
  EXPECT_EQ(win.at("status"), true);
  EXPECT_EQ(win.at("winNumber").to_number<double>(), 37);
  EXPECT_EQ(win.at("winAmount").to_number<double>(), 10 * 36 + 5 * 18);
  EXPECT_EQ(win.at("history").as_array().front().to_number<double>(), 37);
  // Asking again gives the same result and does not pay twice.
  EXPECT_EQ(api("win", "uid=1&game_id=16&dev=2").at("winAmount").to_number<double>(), 450);

  clock = 180 + 3;
  EXPECT_EQ(api("start", "uid=1&game_id=16").at("roulette_won_amount").to_number<double>(), 450);
  auto take = api("take", "phpsessid=null&uid=1&game_id=16&dev=2");
  EXPECT_EQ(take.at("status"), true);
  EXPECT_EQ(take.at("balance").to_number<double>(), 9985 + 450);
  EXPECT_EQ(server->credit("alice"), 10435);
  EXPECT_EQ(api("take", "uid=1&game_id=16&dev=2").at("status"), false);
}

TEST_F(FunRouletteStandIn, Refusals) {
  clock = 120 + 5;
  struct Case {
    const char* what;
    std::string form;
  } cases[] = {
      {"not a list", "game_id=16&bet_values=5"},
      {"too short", "game_id=16&bet_values=[1,2]"},
      {"a negative stake", "game_id=16&bet_values=" + stakes({{"pt1", -5}})},
      {"more than the credit", "game_id=16&bet_values=" + stakes({{"pt1", 20000}})},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(api("bet", k.form).at("status"), false);
  }
  EXPECT_EQ(server->credit("alice"), 10000);
  clock = 120 + 53;
  EXPECT_EQ(api("bet", "game_id=16&bet_values=" + stakes({{"pt1", 5}})).at("status"), false);
  // A session that has ended.
  auto expired = api("bet", "game_id=16&bet_values=" + stakes({{"pt1", 5}}), "not-a-token");
  EXPECT_EQ(expired.at("msg"), "Expired");
  EXPECT_EQ(api("start", "uid=1&game_id=16", "not-a-token").at("message"), "User blocked");
}

TEST_F(FunRouletteStandIn, TheTimeAnswerGivesTheSecondsPassed) {
  clock = 120 + 31.6;
  EXPECT_EQ(api("time", "game_id=16").at("seconds").to_number<double>(), 31);
}

// The client asks at 30 seconds left and runs its next round for 60 plus
// (its seconds left - the answer): its round after next then ends on the
// stand-in's round boundary, whichever way its clock was off.
TEST_F(FunRouletteStandIn, TheTimeAnswerBringsAClientClockBackOnTheRounds) {
  for (double off : {-8.0, -3.0, -1.0, 0.0, 1.0, 3.0, 8.0}) {
    SCOPED_TRACE(off);
    const double asked_at = 120 + 30 + off;  // the client shows 30 left
    clock = asked_at;
    const double seconds = api("time", "game_id=16").at("seconds").to_number<double>();
    const double fix = 30 - seconds;
    const double client_round_end = asked_at + 30 + 60 + fix;
    EXPECT_EQ(client_round_end, 240);
    // Within the client's tolerance of 8 either way.
    EXPECT_LE(std::abs(fix), 8);
  }
  // A part second the stand-in has begun counts as not yet passed: the
  // client ends less than a second late.
  clock = 120 + 30.6;
  const double fix = 30 - api("time", "game_id=16").at("seconds").to_number<double>();
  EXPECT_NEAR(120 + 30.6 + 30 + 60 + fix, 240, 1);
}

TEST_F(FunRouletteStandIn, ABetWhoseResultWasNeverAskedIsSettledLater) {
  clock = 120 + 10;
  force(1);
  api("bet", "game_id=16&bet_values=" + stakes({{"pt1", 2}}));
  clock = 240 + 10;
  EXPECT_EQ(api("start", "uid=1&game_id=16").at("roulette_won_amount").to_number<double>(), 72);
}

TEST_F(FunRouletteStandIn, AResultDrawnLateTakesItsRoundsPlaceInTheHistory) {
  // Alice bets in round 2 and asks nothing more; bob's result request draws
  // round 3's result first; alice's next request settles round 2 then.
  const std::string bob =
      std::string(login("username=bob&password=builder&dev=2").json().at("api_token").as_string());
  clock = 120 + 10;
  api("bet", "game_id=16&bet_values=" + stakes({{"pt1", 2}}));
  clock = 180 + 56;
  force(5);
  auto win = api("win", "uid=2&game_id=16&dev=2", bob);
  ASSERT_EQ(win.at("winNumber").to_number<double>(), 5);
  const double rotation = win.at("roulette_bot_rotation").to_number<double>();
  force(7);
  clock = 240 + 3;
  auto start = api("start", "uid=1&game_id=16");
  EXPECT_EQ(start.at("roulette_history"), (json::array{5, 7}));
  EXPECT_EQ(start.at("win_position").to_number<double>(), 5);
  EXPECT_EQ(start.at("bot_rotation_value").to_number<double>(), rotation);
}

TEST_F(FunRouletteStandIn, FunTargetSettlesTheNumberWithItsJoker) {
  auto* rounds = static_cast<RouletteRounds*>(server->invoke([&] { return server->service<RoundGames>()->game("18"); }));
  ASSERT_NE(rounds, nullptr);
  struct Case {
    int number, joker;
    double win;
  };
  long long round = 2;
  for (const Case& k : {Case{4, 3, 300}, Case{4, 8, 150}, Case{7, 3, 0}}) {
    SCOPED_TRACE(k.joker);
    clock = round * 60 + 12;
    auto start = api("start", "uid=1&game_id=18&phpsessionid=null");
    EXPECT_EQ(start.at("fortune_time").to_number<double>(), 12);
    EXPECT_TRUE(start.at("fortune_history").is_array());
    EXPECT_TRUE(start.contains("bet9_value"));
    EXPECT_TRUE(start.contains("fortune_joker"));
    EXPECT_FALSE(start.contains("bot_rotation_value"));
    EXPECT_EQ(api("bet", "uid=1&game_id=18&dev=2&bet_values=[0,0,0,0,15,0,0,0,0,0]").at("status"), true);
    server->invoke([&] {
      rounds->force_next_result(k.number);
      rounds->force_next_joker(k.joker);
    });
    clock = round * 60 + 56;
    auto win = api("win", "uid=1&game_id=18&dev=2");
    EXPECT_EQ(win.at("winNumber").to_number<double>(), k.number);
    EXPECT_EQ(win.at("fortune_joker").to_number<double>(), k.joker);
    EXPECT_EQ(win.at("winAmount").to_number<double>(), k.win);
    if (k.win > 0) {
      auto take = api("take", "uid=1&game_id=18&dev=2");
      EXPECT_EQ(take.at("status"), true);
      EXPECT_EQ(take.at("fortune_joker").to_number<double>(), k.joker);
    }
    round += 1;
  }
  EXPECT_EQ(server->credit("alice"), 10000 - 45 + 300 + 150);
  // Ten stakes, no other count.
  clock = round * 60 + 5;
  EXPECT_EQ(api("bet", "uid=1&game_id=18&bet_values=[1,2]").at("status"), false);
}

}  // namespace
}  // namespace orv::stand_in::test
