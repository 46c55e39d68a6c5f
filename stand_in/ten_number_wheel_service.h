#pragma once
// The ten-number wheel's table in the stand-in: /api/init for game "74" and
// the table socket, on which the table names its messages in `message`.
//
// One cycle for every player: a 40-second betting round that begins with
// "Start_game", then the spin, during which the table decides the number and
// a bonus multiplier from 1 to 5 at random and sends each player "angle_no"
// with the win it settles from the stakes that player sent with "Bet_values"
// (stake on the number x 9 x bonus): the client's own figures are never read.
// The next "Start_game" follows once a client has had time to bring its wheel
// to rest and show the result.

#include <boost/asio/steady_timer.hpp>
#include <boost/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stand_in/stand_in.h"

namespace orv::stand_in {

class TenNumberWheelService : public Service {
 public:
  static constexpr const char* kGameId = "74";
  static constexpr double kRoundSeconds = 40;
  static constexpr double kStakeLimit = 5000;

  explicit TenNumberWheelService(StandIn& stand_in);

  // The result comes this long after a round's clock has run out, and the
  // next round begins this long after it: time for a client to bring its
  // wheel to rest (about 6 seconds) and to show a win to its final figures.
  double result_after = 2;
  double spin_seconds = 14;
  double cycle_seconds() const { return kRoundSeconds + spin_seconds; }

  // The clock: seconds since the service began (tests may set their own).
  std::function<double()> now;
  // Moves the service's beginning back, so that the round running now is
  // that far on. Call before it serves anyone.
  void begin_earlier(double seconds) { epoch_ -= seconds; }
  // The next result, in place of a random one.
  void force_next_result(int number, int bonus) { forced_ = {number, bonus}; }
  // Runs the table's schedule up to now (the service's own timer does this
  // every tenth of a second).
  void step();

  void on_start() override;
  void on_stop() override;

 private:
  struct player {
    std::string username;  // empty until a good "Initial_start"
    long long stake_cycle = -1;
    std::array<double, 10> stakes{};
  };
  struct result {
    int number;
    int bonus;
  };

  ApiAnswer init(ApiRequest& r);
  void on_message(TextSocketServer::Connection& c, const std::string& text);
  void on_closed(TextSocketServer::Connection& c);
  void initial_start(TextSocketServer::Connection& c, const boost::json::object& m);
  void bet_values(TextSocketServer::Connection& c, const boost::json::object& m);
  void settle(long long cycle);
  result draw();
  boost::json::object with_history(const char* message) const;
  void arm();

  StandIn& stand_in_;
  TextSocketServer& server_;
  boost::asio::steady_timer timer_;
  double epoch_;
  long long cycle_ = -1;
  bool settled_ = false;
  std::vector<int> history_;  // oldest first, ten entries
  std::vector<int> bonus_;
  std::optional<result> forced_;
  std::mt19937 random_{std::random_device{}()};
  std::map<std::uint64_t, player> players_;
  bool running_ = false;
};

}  // namespace orv::stand_in
