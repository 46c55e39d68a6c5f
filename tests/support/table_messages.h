// The servers' good first words for the games whose scenarios the tests and
// the benches both play: one place to change when a message gains a field.
#pragma once

#include <boost/json.hpp>

#include <utility>

namespace orv::test {

namespace detail {
inline boost::json::object with(boost::json::object a, boost::json::object overrides) {
  for (auto& [k, v] : overrides) a[k] = std::move(v);
  return a;
}
}  // namespace detail

// Andar bahar's table state: a fresh join with 30 seconds left and 1000 points.
inline boost::json::object andar_bahar_initial_start(boost::json::object overrides = {}) {
  namespace json = boost::json;
  return detail::with({{"messsage", "initial_start"},
                       {"andar_bahar_history", json::array{53, 53, 12, 40, 7}},
                       {"andar_bahar_timeleft", 30},
                       {"andar_bahar_play_id", 100},
                       {"game_balance", 1000},
                       {"andar_bahar_take", 0},
                       {"total_bet", 0},
                       {"andar_bahar_bets", json::array(24, json::value(0))},
                       {"winning_position", 7}},
                      std::move(overrides));
}

// The American roulette's start answer: a fresh round of 60 seconds, 1000
// points, an empty board.
inline boost::json::object american_start_answer(boost::json::object overrides = {}) {
  namespace json = boost::json;
  return detail::with({{"status", true},
                       {"credit", 1000},
                       {"roulette_total_bet", 0},
                       {"game_play", 7},
                       {"roulette_won_amount", 0},
                       {"win_position", 12},
                       {"bot_rotation_value", 30},
                       {"roulette_history", json::array{5, 37, 0, 12, 2, 9}},
                       {"roulette_time", 0}},
                      std::move(overrides));
}

// The European roulette's start answer, in the same words as the American's:
// a fresh round of 60 seconds, 1000 points, an empty board.
inline boost::json::object european_start_answer(boost::json::object overrides = {}) {
  namespace json = boost::json;
  return detail::with(american_start_answer({{"win_position", 17}, {"roulette_history", json::array{5, 0, 12}}}),
                      std::move(overrides));
}

// Fun target's start answer: a fresh round, 1000 points, no stakes, joker 8.
inline boost::json::object fun_target_start_answer(boost::json::object overrides = {}) {
  namespace json = boost::json;
  return detail::with({{"status", true},
                       {"credit", 1000},
                       {"fortune_total_bet", 0},
                       {"game_play", 7},
                       {"fortune_won_amount", 0},
                       {"win_position", 4},
                       {"fortune_joker", 8},
                       {"fortune_history", json::array{5, 0, 9}},
                       {"fortune_time", 0}},
                      std::move(overrides));
}

// Triple chance's start answer: a fresh round of 120 seconds, 1000 points, no
// stakes.
inline boost::json::object triple_chance_start_answer(boost::json::object overrides = {}) {
  namespace json = boost::json;
  return detail::with({{"status", true},
                       {"credit", 1000},
                       {"tripple_total_bet", 0},
                       {"game_play", 7},
                       {"tripple_won_amount", 0},
                       {"tripple_win_position", 0},
                       {"tripple_history_singles", json::array{}},
                       {"tripple_history_doubles", json::array{}},
                       {"tripple_history_tripples", json::array{}},
                       {"tripple_time", 0}},
                      std::move(overrides));
}

}  // namespace orv::test
