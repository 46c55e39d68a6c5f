/*
 * Keeps the finished rounds of a visit in parallel lists and turns them into text rows for the
 * results grid, where one index picks out the same round in every list.
 */
#include "games/live_roulette/mini_timer_results.h"

#include "net/number_text.h"

namespace orv::games {

void mini_timer_results::record(net::money won, double number, net::money play, const std::string& hand_id) {
  wonArr.push_back(won);
  ballPosArr.push_back(number);
  playArr.push_back(play);
  iDArr.push_back(hand_id);
}

void mini_timer_results::clear() {
  iDArr.clear();
  ballPosArr.clear();
  playArr.clear();
  wonArr.clear();
}

std::vector<GridRow> mini_timer_results::rows() const {
  std::vector<GridRow> out;
  using net::shortest_decimal;
  // size() counts wonArr alone, so the other lists must be just as long; record() and clear()
  // therefore always touch all four.
  for (std::size_t i = 0; i < size(); ++i)
    out.push_back({{"No", std::to_string(i + 1)},
                   {"HandId", iDArr[i]},
                   {"Ball", shortest_decimal(ballPosArr[i])},
                   {"Play", shortest_decimal(playArr[i])},
                   {"Won", shortest_decimal(wonArr[i])}});
  return out;
}

std::vector<GridColumn> gameHistory_columns() {
  return {{"No", "No", 50}, {"HandId", "HandId", 100}, {"Ball", "Ball Position", 100}, {"Play", "Play", 50},
          {"Won", "Won", 70}};
}

}  // namespace orv::games
