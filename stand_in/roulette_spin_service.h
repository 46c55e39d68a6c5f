#pragma once
// The roulette spin's side of the stand-in: its /api/init (game_id "65"),
// which gives the balance, the user id and the play id of the next spin, and
// its /api/bet, which takes the 156 stakes of one spin, draws the number,
// settles the stakes with the board and answers the number in `win_position`.
//
// Every spin is settled from the stakes sent (`bet_values`); the client's own
// possible wins (`bet_data`) are never read. A bet is refused when it is not
// for the play id last given out, when a stake cannot be read, when its stakes
// do not add up to its `bet` or when the balance does not cover them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stand_in/stand_in.h"

namespace orv::stand_in {

class RouletteSpin : public Service {
 public:
  static constexpr const char* kGameId = "65";

  explicit RouletteSpin(StandIn& stand_in);

  // The next spin's number, in place of a random one.
  void force_next_result(int number) { forced_ = number; }
  // What a spin's stakes (156, board order) win on a number, stakes not included.
  static double settle(const std::vector<double>& stakes, int number);

 private:
  ApiAnswer init(ApiRequest& r);
  ApiAnswer bet(ApiRequest& r);

  StandIn& stand_in_;
  std::map<std::string, std::int64_t> play_ids_;  // by user name: the play id given out last
  std::int64_t next_play_id_ = 1000;
  std::optional<int> forced_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace orv::stand_in
