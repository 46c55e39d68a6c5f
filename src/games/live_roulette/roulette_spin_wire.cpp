/*
 * Turns one spin into the text fields of its bet request, and reads from the answer whether the
 * bet was taken and which number came. Reading the number is strict: a missing or malformed one
 * becomes -1, so callers must test for that before they use the result.
 */
#include "games/live_roulette/roulette_spin_wire.h"

#include <cmath>

#include "net/number_text.h"
#include "net/wire_value.h"

namespace orv::games::roulette_spin_wire {

Params bet_form(const std::string& dev, double uniqid, net::money current_balance, net::money total,
                std::span<const net::money, european_board::size> stakes,
                std::span<const net::money, european_board::numbers> wins) {
  using net::shortest_decimal;
  return {
      {"dev", dev},
      {"uniqid", shortest_decimal(uniqid)},
      {"current_balance", shortest_decimal(current_balance)},
      {"bet", shortest_decimal(total)},
      {"bet_values", net::shortest_decimal_list(stakes)},
      {"bet_data", "[" + net::shortest_decimal_list(wins) + "]"},
      {"game_id", kGameId},
  };
}

bool accepted(const boost::json::object& answer) { return net::loose_true(net::member(answer, "status")); }

int win_position(const boost::json::object& answer) {
  // Only a number or a text of one: null, true and the empty text are no number here.
  const auto* v = net::member(answer, "win_position");
  // Starting at -1 makes a missing member or unreadable text fail the range test below. A value
  // such as 17.5 passes the range but fails the whole-number test.
  double n = -1;
  if (v && v->is_number()) n = net::to_number(v);
  if (v && v->is_string()) n = net::parse_decimal(v->get_string()).value_or(-1);
  // Not-a-number fails both comparisons.
  if (!(n >= 0 && n <= 36) || std::floor(n) != n) return -1;
  return static_cast<int>(n);
}

}  // namespace orv::games::roulette_spin_wire
