#pragma once
// Triple chance's side of the stand-in (game id "17"): rounds of 120
// seconds whose result is a number from 000 to 999.
//
// The start restores the player's round (stakes, untaken win, last result,
// the three histories, the seconds passed); the bet takes the twelve comma
// lists of stakes (10 single, 100 double and 100 for each hundred), checked
// against `total_bet` and the balance; the result request answers "wait"
// until the round's result is drawn and then the win it computes from the
// stakes it was sent; the take collects the win.

#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stand_in/fun_roulette_service.h"

namespace orv::stand_in {

class TripleChanceRounds : public RoundGame {
 public:
  static constexpr double kSinglePays = 9, kDoublePays = 90, kTriplePays = 900;

  // The stakes of one bet.
  struct stakes {
    std::vector<double> single = std::vector<double>(10, 0);
    std::vector<double> dbl = std::vector<double>(100, 0);
    std::array<std::vector<double>, 10> triple;
    stakes() { triple.fill(std::vector<double>(100, 0)); }
    double total() const;
    // What they return for a result 0 to 999, stakes included.
    double settle(int result) const;
  };

  // The next round's result, in place of a random one.
  void force_next_result(int result) { forced_ = result; }
  // Results wait until this many seconds of a round have passed.
  double result_after = 115;
  // Bets are taken until this many seconds have passed (10 left, and a
  // little slack for a client clock a second or two behind).
  double bets_until = 112;

  double round_seconds() const override { return 120; }
  ApiAnswer start(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer bet(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer win(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer take(ApiRequest& r, Account& a, double passed) override;
  ApiAnswer session_ended(const std::string& what) override;
  void set_round(long long round) override { round_ = round; }

 private:
  struct player {
    long long stake_round = -1;
    stakes staked;
    double untaken = 0;
    long long settled_round = -1;
    double game_play = 0;
  };
  player& of(const Account& a);
  int result_of(long long round);
  void add_histories(boost::json::object& o) const;

  long long round_ = 0;
  std::map<long long, int> results_;
  std::vector<int> history_;  // newest first
  std::optional<int> forced_;
  std::mt19937 random_{std::random_device{}()};
  std::map<std::string, player> players_;
};

}  // namespace orv::stand_in
