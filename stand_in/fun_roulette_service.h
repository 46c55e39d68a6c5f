#pragma once
// The round games' side of the stand-in: /api/start, /api/bet, /api/win,
// /api/take and /api/time, routed by `game_id` to one RoundGame per game.
//
// RoundGames owns the five routes (a path has one handler) and keeps the
// round clock: rounds of the game's length from the service's start, the
// same for every player. A RoundGame answers for one game id. The fun
// roulettes share RouletteRounds: a board given as its positions' wire keys,
// the number of outcomes and the settlement of a stake list for an outcome;
// the European table is one more RouletteRounds with its own board.
//
// The stand-in decides each round's result at random (a test may force the
// next one), keeps the balance, and settles every bet from the stakes it was
// sent: the client's own win figures are never read.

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

class RoundGame {
 public:
  virtual ~RoundGame() = default;
  virtual ApiAnswer start(ApiRequest& r, Account& a, double passed) = 0;
  virtual ApiAnswer bet(ApiRequest& r, Account& a, double passed) = 0;
  virtual ApiAnswer win(ApiRequest& r, Account& a, double passed) = 0;
  virtual ApiAnswer take(ApiRequest& r, Account& a, double passed) = 0;
  virtual double round_seconds() const { return 60; }
  // The answer to a request (not a start) whose token has no live session.
  virtual ApiAnswer session_ended(const std::string& what);
  // A new round has begun (the clock's round number).
  virtual void set_round(long long round) = 0;
};

class RoundGames : public Service {
 public:
  explicit RoundGames(StandIn& stand_in);

  // Adds the game that answers for `game_id`.
  void add(const std::string& game_id, std::unique_ptr<RoundGame> game);
  RoundGame* game(const std::string& game_id);

  // The clock: seconds since the service began (tests may set their own).
  std::function<double()> now;
  // Moves the service's beginning `seconds` back, so that the rounds running
  // now are that far on (a scripted session need not wait for a round to
  // come round). Call before any request is served.
  void begin_earlier(double seconds) { epoch_ -= seconds; }

 private:
  ApiAnswer dispatch(ApiRequest& r, const std::string& what);

  double epoch_;
  std::map<std::string, std::unique_ptr<RoundGame>> games_;
};

// How a board of one-number results settles, and what its answers are
// called: the fun roulettes' boards, and fun target's ten spots with a joker.
struct RouletteBoard {
  std::vector<std::string> wire_keys;  // position keys of the start answer, in board order
  int outcomes = 38;                   // 0 .. outcomes-1
  // What the stakes (in board order) return for an outcome, stakes included,
  // under the round's joker (0 on a board without jokers).
  std::function<double(const std::vector<double>& stakes, int outcome, int joker)> settle;
  // Keys of the start answer.
  std::string total_key = "roulette_total_bet";
  std::string won_key = "roulette_won_amount";
  std::string time_key = "roulette_time";
  // The answers carry the wheel's angle (the roulettes) or not.
  bool wheel_angles = true;
  // Jokers 1 .. jokers drawn with each result, under joker_key; 0: none.
  int jokers = 0;
  std::string joker_key = "fortune_joker";
};

class RouletteRounds : public RoundGame {
 public:
  RouletteRounds(RouletteBoard board, std::string history_key = "roulette_history");

  // The next round's result, in place of a random one.
  void force_next_result(int outcome) { forced_ = outcome; }
  // The next round's joker, in place of a random one.
  void force_next_joker(int joker) { forced_joker_ = joker; }
  // Results wait until this many seconds of a round have passed.
  double result_after = 55;
  // Bets are taken until this many seconds have passed (10 left, and a
  // little slack for a client clock a second or two behind).
  double bets_until = 52;

  ApiAnswer start(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer bet(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer win(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer take(ApiRequest& r, Account& a, double passed) override;
  void set_round(long long round) override;

 private:
  struct player {
    long long stake_round = -1;
    std::vector<double> stakes;
    double total = 0;
    double untaken = 0;
    long long settled_round = -1;
    double game_play = 0;
  };
  struct result {
    int number;
    double rotation;
    int joker;
  };
  player& of(const Account& a);
  result result_of(long long round);
  // The newest rounds' results, newest first.
  boost::json::array history() const;
  std::optional<result> last_result() const;
  static constexpr std::size_t kHistory = 10;

  RouletteBoard board_;
  std::string history_key_;
  long long round_ = 0;
  std::map<long long, result> results_;  // by round, the newest kHistory
  std::optional<int> forced_;
  std::optional<int> forced_joker_;
  std::mt19937 random_{std::random_device{}()};
  std::map<std::string, player> players_;
};

// The American fun roulette's board: 160 positions over 0 to 36 and 00 (37).
RouletteBoard american_roulette_board();

}  // namespace orv::stand_in
