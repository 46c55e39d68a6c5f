// The stand-in's green table: rounds on its own clock, the table's messages to
// joined clients, stakes settled from the stakes alone, and /api/init.

#include <atomic>

#include "stand_in/live_roulette_service.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;

// Runs the live tables on a clock the test moves by hand, so a round of a minute passes at once
// and each event falls on a known second.
class LiveTableService : public StandInTest {
 protected:
  void SetUp() override {
    // The base creates the server that the clock is then installed in, so it must run first.
    StandInTest::SetUp();
    server->invoke([&] {
      live()->set_clock([this] { return clock.load(); });
      return 0;
    });
  }
  LiveRouletteTables* live() { return server->service<LiveRouletteTables>(); }
  LiveRouletteTable& green() { return *live()->table("7"); }
  // Moves the clock and lets the table act on it.
  void at(double seconds) {
    // Set before the step, which reads the clock to decide what is due.
    clock = seconds;
    server->invoke([&] {
      green().step();
      return 0;
    });
  }
  json::object next(Framed& f) {
    // Messages are taken strictly in order, so a test must read each one it does not care about.
    // When none arrives the empty object makes the caller's at() throw, which ends the test.
    auto text = f.receive();
    EXPECT_TRUE(text.has_value());
    return text ? json::parse(*text).as_object() : json::object{};
  }
  double credit() { return *server->credit("alice"); }
  // Atomic because the test writes it while the server's clock function may read it.
  std::atomic<double> clock{0};
};

// Follows one cycle of the green table: join at 12, stake at 50, number at 52, settlement at 60,
// next round at 66.
TEST_F(LiveTableService, ARoundFromJoinToSettlement) {
  const std::string token = alice_token();
  at(12);
  Framed f(server->socket_port("green60"));
  f.send(json::object{{"hello", "initial_start"}, {"api", token}});
  auto joined = next(f);
  EXPECT_EQ(joined.at("messsage"), "initial_start");
  // Despite its name the figure counts up from the start of the round: 12 at second 12.
  EXPECT_EQ(joined.at("time_left"), 12);
  EXPECT_EQ(joined.at("roll_no"), -1);
  EXPECT_EQ(next(f).at("messsage"), "history");

  const double before = credit();
  at(50);
  json::array bets(156, 0);
  // A single number sits two places after its own value, so 17 is at index 19.
  bets[19] = 10;   // pt17
  bets[154] = 10;  // red
  // The client's own wins are never read: a figure that would pay millions pays nothing.
  f.send(json::object{{"hello", "values"}, {"total_bet", 20}, {"bet_values", bets},
                      {"win_values", json::array(37, 1e6)}});
  server->invoke([&] {
    green().force_next_number(17);
    return 0;
  });
  // A stake gets no reply, so the fall in credit is the sign that it was handled. Moving the clock
  // before that could close the betting first.
  ASSERT_TRUE(server->wait_until([&] { return credit() == before - 20; }));
  at(52);
  auto roll = next(f);
  EXPECT_EQ(roll.at("messsage"), "roll_no");
  EXPECT_EQ(roll.at("numb"), 17);
  at(60);  // the round end settles; the next round starts after the break
  // 17 is black, so the 10 on red is lost, and the 10 on 17 brings back 350. Net of the 20 staked
  // that is 330, the gain /api/init shows below.
  EXPECT_EQ(credit(), before - 20 + 350);
  at(65);
  Framed late(server->socket_port("green60"));
  late.send(json::object{{"hello", "initial_start"}, {"api", token}});
  // At second 65 the figure stays at the round's length of 60 instead of counting on through the
  // break.
  EXPECT_EQ(next(late).at("time_left"), 60);  // the round is over: wait for the next
  at(66);
  auto start = next(f);
  EXPECT_EQ(start.at("messsage"), "start_timer");
  EXPECT_EQ(start.at("history"), (json::array{17}));

  auto init = post(server->http_port(), "/api/init?api_token=" + token, "game_id=7");
  EXPECT_EQ(init.json().at("status"), true);
  EXPECT_EQ(init.json().at("credit").to_number<double>(), before + 330);
  EXPECT_EQ(init.json().at("user_id"), uid_of("alice"));
  auto refused = post(server->http_port(), "/api/init?api_token=nope", "game_id=7");
  EXPECT_EQ(refused.json().at("status"), false);
}

// Four stakes are turned away: from a client that never joined, with 155 entries instead of 156,
// with a negative amount, and after the betting has closed.
TEST_F(LiveTableService, StakesItCannotTakeAreNotTaken) {
  const std::string token = alice_token();
  const double before = credit();
  json::array bets(156, 0);
  bets[2] = 10;
  at(30);
  Framed stranger(server->socket_port("green60"));
  stranger.send(json::object{{"hello", "values"}, {"bet_values", bets}});  // never joined
  Framed f(server->socket_port("green60"));
  f.send(json::object{{"hello", "initial_start"}, {"api", token}});
  // The two reads take the join's answer and the history, leaving nothing queued ahead of the
  // later replies.
  next(f);
  next(f);
  f.send(json::object{{"hello", "values"}, {"bet_values", json::array(155, 0)}});  // short
  json::array negative(156, 0);
  negative[3] = -500;
  f.send(json::object{{"hello", "values"}, {"bet_values", negative}});
  // A round without a number sends no roll_no, so start_timer is the next thing f reads at 66.
  server->invoke([&] {
    green().force_next_number(-1);
    return 0;
  });
  at(56);  // after the bet close
  f.send(json::object{{"hello", "values"}, {"bet_values", bets}});
  // A join answered means the message before it was handled.
  f.send(json::object{{"hello", "initial_start"}, {"api", token}});
  EXPECT_EQ(next(f).at("time_left"), 56);
  next(f);
  at(66);
  EXPECT_EQ(next(f).at("messsage"), "start_timer");
  EXPECT_EQ(credit(), before);
}

TEST_F(LiveTableService, ARoundWithoutANumberGivesTheStakesBack) {
  const std::string token = alice_token();
  const double before = credit();
  at(1);
  Framed f(server->socket_port("green60"));
  f.send(json::object{{"hello", "initial_start"}, {"api", token}});
  next(f);
  next(f);
  json::array bets(156, 0);
  bets[154] = 100;
  at(50);
  f.send(json::object{{"hello", "values"}, {"bet_values", bets}});
  server->invoke([&] {
    green().force_next_number(-1);
    return 0;
  });
  ASSERT_TRUE(server->wait_until([&] { return credit() == before - 100; }));
  // One step jumps past the end of the round and the break, and must both return the 100 and start
  // the next round.
  at(66);
  EXPECT_EQ(next(f).at("messsage"), "start_timer");
  EXPECT_EQ(credit(), before);
}

TEST_F(LiveTableService, TheMiniTimerAndBlueTablesRunTheirOwnRounds) {
  const std::string token = alice_token();
  struct table {
    const char* socket;
    const char* game_id;
    double round, bet_close;
  };
  for (auto [socket, game_id, round, bet_close] : {table{"mini_timer", "15", 40, 30}, table{"blue60", "92", 60, 50}}) {
    SCOPED_TRACE(socket);
    // Does what at() does, but for the table of this pass instead of the green one.
    auto step = [&](double t) {
      clock = t;
      server->invoke([&] {
        live()->table(game_id)->step();
        return 0;
      });
    };
    // A round and its break after it make one cycle of the table's clock.
    const double cycle = round + LiveTableConfig{}.break_seconds;
    // Five seconds into the second cycle, so the join must answer 5, counted from that round's
    // start and not from the clock's zero.
    step(cycle + 5);
    Framed f(server->socket_port(socket));
    f.send(json::object{{"hello", "initial_start"}, {"api", token}});
    auto joined = next(f);
    EXPECT_EQ(joined.at("time_left"), 5);
    EXPECT_EQ(next(f).at("messsage"), "history");
    // The number comes two seconds after the betting closes, as at 52 on the green table.
    step(cycle + bet_close + 2);
    EXPECT_EQ(next(f).at("messsage"), "roll_no");
    // Two whole cycles bring the clock to the exact start of the third round.
    step(2 * cycle);
    EXPECT_EQ(next(f).at("messsage"), "start_timer");
    auto init = post(server->http_port(), "/api/init?api_token=" + token, std::string("game_id=") + game_id);
    EXPECT_EQ(init.json().at("status"), true);
  }
}

}  // namespace
}  // namespace orv::stand_in::test
