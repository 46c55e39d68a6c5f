// The stand-in's andar bahar table over its real socket: the join with the
// restored state, the bets booked once, the result settled from the stakes
// it was sent, the take, and the reset mark.

#include <gtest/gtest.h>

#include "games/live_tables/andar_bahar_board.h"
#include "stand_in/andar_bahar_service.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;

class AndarBaharTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StandIn::Options o;
    o.accounts.set_password("alice", kAlicePassword, 1000);
    server = std::make_unique<StandIn>(std::move(o));
    // Set before the background thread starts, so no round time passes except through ticks() and
    // the exact 45 seconds expected after a join holds.
    server->service<AndarBaharTable>()->manual_clock = true;
    server->start_background();
    // The password in form encoding: + is the space, %26 the ampersand, %25 the percent sign and
    // %2B the plus.
    auto r = post(server->http_port(), "/api/login?1", "username=alice&password=wonder+land%26100%25%2B&dev=2");
    token = std::string(r.json().at("api_token").as_string());
    uid = server->invoke([&] { return server->accounts().find("alice")->uid; });
  }

  AndarBaharTable& table() { return *server->service<AndarBaharTable>(); }
  void ticks(int n) {
    // The table is advanced inside invoke, like the other accesses to the running server's state,
    // rather than from the test's own thread.
    server->invoke([&] {
      for (int i = 0; i < n; ++i) table().tick();
    });
  }
  std::unique_ptr<Framed> join() {
    auto s = std::make_unique<Framed>(server->socket_port("andar_bahar"));
    s->send(json::object{{"action", "initial_join"}, {"token", token}, {"uid", uid}, {"agent_id", "a"},
                         {"stock_id", "b"}});
    return s;
  }
  // With nothing received, the failure is recorded and an empty object returned, so a caller's
  // at() throws instead of an empty optional being read.
  json::object next(Framed& s) {
    auto text = s.receive();
    EXPECT_TRUE(text);
    return text ? json::parse(*text).as_object() : json::object{};
  }
  json::object bet(json::array details, double total) {
    return {{"action", "bet_values"}, {"current_balance", 0}, {"total_bet", total}, {"play_id", 8},
            {"play_details", std::move(details)}, {"agent_id", "a"}, {"stock_id", "b"}};
  }

  std::unique_ptr<StandIn> server;
  std::string token;
  std::int64_t uid = 0;
};

TEST_F(AndarBaharTableTest, AJoinNeedsTheTokenAndUidOfOneAccount) {
  Framed s(server->socket_port("andar_bahar"));
  s.send(json::object{{"action", "initial_join"}, {"token", token}, {"uid", uid + 1}});
  EXPECT_EQ(s.receive_kind(), "initial_start_fail");
  auto good = join();
  auto m = next(*good);
  EXPECT_EQ(m.at("messsage"), "initial_start");
  EXPECT_EQ(m.at("andar_bahar_timeleft"), 45);
  EXPECT_EQ(m.at("andar_bahar_history").as_array().size(), 5u);
  EXPECT_EQ(m.at("andar_bahar_bets").as_array().size(), 24u);
  EXPECT_EQ(m.at("game_balance"), 10000);
}

TEST_F(AndarBaharTableTest, ARoundBookedSettledFromItsStakesAndTaken) {
  auto s = join();
  next(*s);
  json::array details(24, json::value(0));
  details[22] = 100;  // andar
  details[0] = 10;    // card1
  s->send(bet(details, 110));
  EXPECT_EQ(s->receive_kind(), "bet_ok");
  s->send(bet(details, 110));
  EXPECT_EQ(s->receive_kind(), "bet_failed");  // one bet a round
  // 10000 - 110: the refused second bet took nothing more.
  EXPECT_EQ(server->credit("alice"), 9890);
  // A join during the round brings the stakes back.
  auto again = join();
  auto restored = next(*again);
  EXPECT_EQ(restored.at("total_bet"), 110);
  EXPECT_EQ(restored.at("andar_bahar_bets").as_array()[22], 100);
  again.reset();

  server->invoke([&] { table().force_next({14, {5, 27}, "andar"}); });
  // 25 ticks and then 20 use up the 45 seconds of the round, and the forced result has to be in
  // place before the last of them.
  ticks(25);
  EXPECT_EQ(s->receive_kind(), "reset_time");
  ticks(20);
  auto w = next(*s);
  EXPECT_EQ(w.at("messsage"), "win_values");
  EXPECT_EQ(w.at("winning_card_no"), 14);
  EXPECT_EQ(w.at("winning_side"), "andar");
  EXPECT_EQ(w.at("distributing_cards"), (json::array{5, 27}));
  EXPECT_EQ(w.at("game_history").as_array().back(), 14);
  // 195 + 120 = 315. The stakes left the credit when the bet was booked, so these factors include
  // the stake: the take ends at 9890 + 315 = 10205.
  const double expected = 100 * 1.95 + 10 * 12;
  EXPECT_EQ(w.at("winning_amount").to_number<double>(), expected);
  // The untaken win comes back with a new join, then the take pays it.
  auto later = join();
  auto back = next(*later);
  EXPECT_EQ(back.at("andar_bahar_take").to_number<double>(), expected);
  EXPECT_EQ(back.at("winning_position"), 14);
  EXPECT_EQ(back.at("total_bet"), 110);
  later->send(json::object{{"action", "take"}});
  auto t = next(*later);
  EXPECT_EQ(t.at("messsage"), "take_ok");
  EXPECT_EQ(t.at("balance").to_number<double>(), 9890 + expected);
  later->send(json::object{{"action", "take"}});
  EXPECT_EQ(later->receive_kind(), "take_failed");
}

TEST_F(AndarBaharTableTest, BetsThatDoNotFitAreRefused) {
  auto s = join();
  next(*s);
  // One entry short of the 24 positions; the other lists have the right length but hold a negative
  // stake, more than the 10000 credit, or no stake at all.
  json::array short_list(23, json::value(10));
  json::array negative(24, json::value(0));
  negative[3] = -10;
  json::array too_much(24, json::value(0));
  too_much[3] = 20000;
  for (auto& d : {short_list, negative, too_much, json::array(24, json::value(0))}) {
    s->send(bet(d, 0));
    EXPECT_EQ(s->receive_kind(), "bet_failed") << json::serialize(d);
  }
  EXPECT_EQ(server->credit("alice"), 10000);
}

TEST(AndarBaharDraw, TheDealEndsWithTheFirstCardOfTheWinningValue) {
  // Never started, so draw() can be called straight from the test's thread without invoke.
  StandIn server;
  auto& t = *server.service<AndarBaharTable>();
  for (int i = 0; i < 200; ++i) {
    auto r = t.draw();
    ASSERT_FALSE(r.dealt.empty());
    for (std::size_t k = 0; k + 1 < r.dealt.size(); ++k)
      EXPECT_NE(games::andar_bahar_board::value_of(r.dealt[k]), games::andar_bahar_board::value_of(r.card));
    EXPECT_EQ(games::andar_bahar_board::value_of(r.dealt.back()), games::andar_bahar_board::value_of(r.card));
    // Cards go to the sides in turn, andar first: a deal of three runs andar, bahar, andar, so an
    // odd count ends on andar.
    EXPECT_EQ(r.side, r.dealt.size() % 2 == 1 ? "andar" : "bahar");
  }
}

}  // namespace
}  // namespace orv::stand_in::test
