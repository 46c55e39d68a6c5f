// The stand-in's roulette spin: /api/init gives the play id that the next
// /api/bet must carry; the bet is settled from the stakes sent, never from
// the client's own figures, and refused when it does not add up.

#include <string>

#include "games/fun_roulette/european_board.h"
#include "stand_in/roulette_spin_service.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;
using games::european_board;

class RouletteSpinStandIn : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    token = alice_token();
    server->set_credit("alice", 1000);
  }

  json::object api(const std::string& what, const std::string& form) {
    return post(server->http_port(), "/api/" + what + "?api_token=" + token, form).json().as_object();
  }
  std::string init_play_id() {
    auto a = api("init", "game_id=65");
    EXPECT_EQ(a.at("status"), true);
    return std::to_string(a.at("play_id").to_number<std::int64_t>());
  }
  static std::string stakes(std::initializer_list<std::pair<const char*, const char*>> on) {
    std::string out;
    for (std::size_t i = 0; i < european_board::size; ++i) {
      std::string v = "0";
      for (auto& [name, stake] : on)
        if (european_board::positions[i].name == std::string_view(name)) v = stake;
      out += (i ? "," : "") + v;
    }
    return out;
  }
  static std::string form(const std::string& play, const std::string& bet, const std::string& values) {
    // bet_data says the player wins a fortune whatever comes: it must not count.
    std::string wins = "[";
    for (int n = 0; n < 37; ++n) wins += (n ? "," : "") + std::string("99999");
    return "dev=2&uniqid=" + play + "&current_balance=0&bet=" + bet + "&bet_values=" + values +
           "&bet_data=" + wins + "]&game_id=65";
  }
  void force(int n) { server->invoke([&] { server->service<RouletteSpin>()->force_next_result(n); }); }

  std::string token;
};

TEST_F(RouletteSpinStandIn, InitGivesBalanceUserAndAFreshPlayId) {
  auto a = api("init", "game_id=65");
  EXPECT_EQ(a.at("status"), true);
  EXPECT_EQ(a.at("credit").to_number<double>(), 1000);
  EXPECT_EQ(a.at("user_id").to_number<std::int64_t>(), uid_of("alice"));
  auto b = api("init", "game_id=65");
  EXPECT_NE(a.at("play_id"), b.at("play_id"));
  EXPECT_EQ(post(server->http_port(), "/api/init?api_token=nope", "game_id=65").json().at("status"), false);
}

TEST_F(RouletteSpinStandIn, SpinsSettledFromTheStakesWithTheBoard) {
  struct spin {
    int number;
    double credit_after;  // from 1000, 10 on pt17, 10 on split_17_20 and 10 on red
  };
  for (auto [number, credit_after] : {spin{17, 1000 - 30 + 350 + 175}, spin{20, 1000 - 30 + 175},
                                      spin{1, 1000 - 30 + 20}, spin{0, 1000 - 30}}) {
    server->set_credit("alice", 1000);
    const auto play = init_play_id();
    force(number);
    auto a = api("bet", form(play, "30", stakes({{"pt17", "10"}, {"split_17_20", "10"}, {"red", "10"}})));
    EXPECT_EQ(a.at("status"), true) << number;
    EXPECT_EQ(a.at("win_position").to_number<int>(), number);
    EXPECT_EQ(server->credit("alice"), credit_after) << number;
  }
}

TEST_F(RouletteSpinStandIn, BetsThatDoNotAddUpAreRefusedAndChangeNothing) {
  const auto ten_on_red = stakes({{"red", "10"}});
  struct refusal {
    const char* why;
    std::string form;
  };
  const std::string play = init_play_id();
  const refusal cases[] = {
      {"another play id", form("1", "10", ten_on_red)},
      {"total not the stakes' sum", form(play, "5", ten_on_red)},
      {"nothing staked", form(play, "0", stakes({}))},
      {"a stake that is not a number", form(play, "10", stakes({{"red", "10"}, {"black", "x"}}))},
      {"a negative stake", form(play, "0", stakes({{"red", "10"}, {"black", "-10"}}))},
      {"155 stakes", form(play, "0", stakes({}).substr(2))},
      {"more than the balance", form(play, "2000", stakes({{"red", "2000"}}))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(api("bet", c.form).at("status"), false) << c.why;
    EXPECT_EQ(server->credit("alice"), 1000) << c.why;
  }
  // A play id is used once: its first good bet takes it.
  EXPECT_EQ(api("bet", form(play, "10", ten_on_red)).at("status"), true);
  EXPECT_EQ(api("bet", form(play, "10", ten_on_red)).at("status"), false);
}

}  // namespace
}  // namespace orv::stand_in::test
