#pragma once
// The live roulette tables' side of the stand-in: one table server per table,
// each on a socket of its own, running rounds on its own clock, and the
// tables' /api/init.
//
// A table is data: its socket's name, its game id, its round length and its
// bet-close second. Every table runs the same round: "start_timer" with the
// history at each round start to every joined client; "roll_no" a little after
// the bet close; at the round end the number joins the history and every
// player's stakes of the round are settled from the stakes alone, with the
// live tables' payout factors (the client's win_values are never read).
// "initial_start" from a client (with its API token) is answered with where
// the round stands and the history. A "values" that comes after the bet close,
// for another player, or with stakes the balance does not cover is not taken.
//
//   live.add({"green60", "7", 60, 50});   // the green table, one line

#include <boost/asio/steady_timer.hpp>
#include <boost/json.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stand_in/stand_in.h"

namespace orv::stand_in {

struct LiveTableConfig {
  std::string socket_name;  // the socket server's name ("green60")
  std::string game_id;      // its /api/init game id ("7")
  int round_seconds = 60;
  int bet_close = 50;       // the elapsed second of the bet close
  // The pause after a round's end before the next "start_timer": the client's
  // ball run and result take it, so a result stays on the screen a moment.
  int break_seconds = 6;
};

class LiveRouletteTable {
 public:
  LiveRouletteTable(StandIn& stand_in, LiveTableConfig config);
  const LiveTableConfig& config() const { return config_; }

  // The round now and the seconds gone in it (past the round length during
  // the break), by the service's clock.
  long long round() const;
  double elapsed() const;
  // Runs what fell due by the clock: round starts, the roll, settlements.
  void step();

  // The next drawn number, in place of a random one; -1 draws none (the round
  // ends without a number, and its stakes are refunded).
  void force_next_number(int n) { forced_ = n; }
  const std::vector<int>& history() const { return history_; }  // oldest first

  std::function<double()> now;  // seconds of the service's clock

  boost::json::object init_answer(Account& a);

 private:
  struct player_stakes {
    std::string username;
    std::vector<double> stakes;
    double total = 0;
  };
  void on_message(TextSocketServer::Connection& c, const std::string& text);
  void send(TextSocketServer::Connection& c, const boost::json::object& o);
  void send_joined(const boost::json::object& o);
  void begin_round(long long round);
  void roll();
  void settle(long long round);
  boost::json::array history_json() const;
  double cycle() const { return config_.round_seconds + config_.break_seconds; }

  StandIn& stand_in_;
  LiveTableConfig config_;
  TextSocketServer& server_;
  std::map<std::uint64_t, std::string> joined_;  // connection id -> username
  long long current_ = -1;
  bool rolled_ = false;
  bool settled_ = false;
  int number_ = -1;
  std::optional<int> forced_;
  std::vector<int> history_;
  std::map<std::string, player_stakes> stakes_;  // of the current round, by username
  std::mt19937 random_{std::random_device{}()};
  double play_id_ = 1000;
};

class LiveRouletteTables : public Service {
 public:
  explicit LiveRouletteTables(StandIn& stand_in);
  LiveRouletteTable& add(LiveTableConfig config);
  LiveRouletteTable* table(const std::string& game_id);
  // Moves the clock's beginning back, so the rounds running now are that far on.
  void begin_earlier(double seconds) { epoch_ -= seconds; }
  double now() const;
  // Tests run the clock themselves: the service stops its own ticking.
  void set_clock(std::function<double()> clock);

  void on_start() override;
  void on_stop() override;

 private:
  void tick();
  StandIn& stand_in_;
  double epoch_;
  std::function<double()> clock_;
  std::vector<std::unique_ptr<LiveRouletteTable>> tables_;
  std::unique_ptr<boost::asio::steady_timer> timer_;
  bool ticking_ = true;
};

}  // namespace orv::stand_in
