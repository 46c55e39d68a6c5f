#pragma once
// The roulette spin's bet request and answer on the wire: the seven form
// fields of its /api/bet and the number its answer names.

#include <boost/json/object.hpp>

#include <span>
#include <string>

#include "games/fun_roulette/european_board.h"
#include "platform/net/params.h"

namespace orv::games::roulette_spin_wire {

inline constexpr const char* kGameId = "65";

// The form of one spin, in the order the client writes it: dev, uniqid,
// current_balance, bet, bet_values (the 156 stakes joined by ","), bet_data
// (the 37 possible wins as a JSON array) and game_id.
Params bet_form(const std::string& dev, double uniqid, net::money current_balance, net::money total,
                std::span<const net::money, european_board::size> stakes,
                std::span<const net::money, european_board::numbers> wins);

// Whether the answer's status says the spin was taken: true, or 1 as a
// number or a text.
bool accepted(const boost::json::object& answer);

// The number of an accepted answer: `win_position` as a whole number from 0
// to 36, given as a JSON number or a text; -1 (no number) for anything else.
int win_position(const boost::json::object& answer);

}  // namespace orv::games::roulette_spin_wire
