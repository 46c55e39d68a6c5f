// The stand-in's ten-number wheel: /api/init for game 74, the table's round
// messages, stakes taken from "Bet_values" and the win settled from them.

#include <atomic>
#include <string>

#include "stand_in/ten_number_wheel_service.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;

class TenNumberWheelStandIn : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    token = alice_token();
    uid = uid_of("alice");
    server->invoke([&] { wheel()->now = [this] { return clock.load(); }; });
  }
  TenNumberWheelService* wheel() { return server->service<TenNumberWheelService>(); }
  // Moves the table's clock and runs its schedule up to it.
  void at(double t) {
    clock = t;
    server->invoke([&] { wheel()->step(); });
  }
  json::object init(const std::string& form) {
    return post(server->http_port(), "/api/init?api_token=" + token, form).json().as_object();
  }
  std::uint16_t port() { return server->socket_port("ten_number_wheel"); }
  static json::object next(Framed& f) {
    auto text = f.receive();
    if (!text) return {};
    return json::parse(*text).as_object();
  }
  void join(Framed& f) {
    f.send(json::object{{"action", "Initial_start"}, {"api_token", token}, {"user_id", uid},
                        {"agent_id", "a"}, {"stock_id", "s"}, {"current_balance", 10000}, {"dev", "2"}});
  }
  double credit() { return *server->credit("alice"); }

  std::string token;
  std::int64_t uid = 0;
  std::atomic<double> clock{54 * 3 + 10};  // 10 seconds into a cycle of 54
};

TEST_F(TenNumberWheelStandIn, InitAnswersForTheTokensOwnUser) {
  auto good = init("uid=" + std::to_string(uid) + "&game_id=74");
  EXPECT_EQ(good.at("status"), true);
  EXPECT_EQ(good.at("credit").to_number<double>(), 10000);
  EXPECT_TRUE(good.contains("play_id"));
  EXPECT_EQ(init("uid=" + std::to_string(uid + 1) + "&game_id=74").at("status"), false);
  EXPECT_EQ(post(server->http_port(), "/api/init?api_token=nope", "uid=1&game_id=74").json().at("status"), false);
}

TEST_F(TenNumberWheelStandIn, ARoundIsSettledFromTheStakesSent) {
  Framed f(port());
  join(f);
  auto start = next(f);
  EXPECT_EQ(start.at("message"), "Initial_start");
  EXPECT_EQ(start.at("time").to_number<double>(), 30);
  EXPECT_EQ(start.at("history").as_array().size(), 10u);
  EXPECT_EQ(start.at("bonus").as_array().size(), 10u);

  // A total that is not the stakes' sum, or a stake that is no finite
  // number, is refused; a good one is taken.
  f.send(json::object{{"action", "Bet_values"}, {"unique_id", 1}, {"current_balance", 9970}, {"total_bet", 25},
                      {"bet_values", json::array{0, 0, 0, 20, 0, 0, 0, 10, 0, 0}}, {"api_token", token}});
  f.send(json::object{{"action", "Bet_values"}, {"unique_id", 1}, {"current_balance", 9970}, {"total_bet", "nan"},
                      {"bet_values", json::array{0, 0, 0, "nan", 0, 0, 0, 10, 0, 0}}, {"api_token", token}});
  f.send(json::object{{"action", "Bet_values"}, {"unique_id", 1}, {"current_balance", 9970}, {"total_bet", 30},
                      {"bet_values", json::array{0, 0, 0, 20, 0, 0, 0, 10, 0, 0}}, {"api_token", token}});
  ASSERT_TRUE(server->wait_until([&] { return *server->credit("alice") == 9970; }));
  server->invoke([&] { wheel()->force_next_result(3, 2); });
  at(54 * 3 + 42.5);
  auto result = next(f);
  EXPECT_EQ(result.at("message"), "angle_no");
  EXPECT_EQ(result.at("win_no").to_number<double>(), 3);
  EXPECT_EQ(result.at("bonus").to_number<double>(), 2);
  EXPECT_EQ(result.at("win_amount").to_number<double>(), 20 * 9 * 2);
  EXPECT_EQ(credit(), 9970 + 360);

  at(54 * 4 + 0.5);
  auto round = next(f);
  EXPECT_EQ(round.at("message"), "Start_game");
  EXPECT_EQ(round.at("history").as_array().back().to_number<double>(), 3);
  EXPECT_EQ(round.at("bonus").as_array().back().to_number<double>(), 2);
  // A round without stakes wins nothing.
  server->invoke([&] { wheel()->force_next_result(3, 2); });
  at(54 * 4 + 43);
  EXPECT_EQ(next(f).at("win_amount").to_number<double>(), 0);
}

TEST_F(TenNumberWheelStandIn, AStrangerIsNotServed) {
  Framed f(port());
  f.send(json::object{{"action", "Initial_start"}, {"api_token", "nope"}, {"user_id", uid}});
  EXPECT_FALSE(f.receive());
  EXPECT_TRUE(f.ended());
}

}  // namespace
}  // namespace orv::stand_in::test
