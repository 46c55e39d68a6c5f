#pragma once
// The andar bahar table of the stand-in, on a socket of its own.
//
// One table for every player: rounds of 45 seconds on the table's own clock
// from the moment it starts, a "reset_time" mark to every joined player at 20
// seconds left, and at each round's end a winning card drawn at random (a test
// may force the next one), the cards dealt until one of its value, and each
// player's bets of the round settled from the stakes that player sent. A win
// waits with the table until the player takes it; a player who joins again is
// given the round's stakes and an untaken win back.

#include <boost/asio.hpp>
#include <boost/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stand_in/stand_in.h"

namespace orv::stand_in {

class AndarBaharTable : public Service {
 public:
  static constexpr int kRound = 45;
  static constexpr int kResetMark = 20;

  explicit AndarBaharTable(StandIn& stand_in);

  void on_start() override;
  void on_stop() override;

  // What the table keeps of one player, by account name.
  struct Player {
    std::array<double, 24> bets{};  // wire order
    double total_bet = 0;
    long long bet_round = -1;  // the round the bets were placed in
    double take = 0;           // a win not yet taken
    double winning_card = 53;  // the card of that win
    double play_id = 0;
  };

  // The next round's result: its winning card and the cards dealt (ending
  // with the first of the card's value), and the side.
  struct Result {
    int card = 1;
    std::vector<int> dealt;
    std::string side;
  };
  void force_next(Result r) { forced_ = std::move(r); }
  // A result drawn from a shuffled deck.
  Result draw();

  // Seconds left in the running round (45 .. 1).
  int seconds_left() const { return kRound - static_cast<int>(second_ % kRound); }
  long long round() const { return second_ / kRound; }
  const std::vector<double>& history() const { return history_; }
  Player* player(const std::string& username);
  // Moves the table's clock on by one second, as its timer does (tests).
  void tick();
  // Starts the clock this many seconds into its first round (before start).
  void begin_at(int seconds) { second_ = seconds; }
  // The table's own timer stays off: a test moves the clock with tick().
  bool manual_clock = false;

 private:
  void schedule();
  void on_message(TextSocketServer::Connection& c, const std::string& text);
  void on_join(TextSocketServer::Connection& c, const boost::json::object& m);
  void on_bet(TextSocketServer::Connection& c, const boost::json::object& m);
  void on_take(TextSocketServer::Connection& c);
  void end_round();
  void send(TextSocketServer::Connection& c, const boost::json::object& m);
  std::string joined_name(const TextSocketServer::Connection& c) const;

  StandIn& stand_in_;
  TextSocketServer& server_;
  boost::asio::steady_timer timer_;
  std::chrono::steady_clock::time_point epoch_;
  long long second_ = 0;
  long long ticks_ = 0;
  bool running_ = false;
  std::mt19937 rng_{std::random_device{}()};
  std::optional<Result> forced_;
  std::vector<double> history_;
  std::map<std::string, Player> players_;
};

}  // namespace orv::stand_in
