#pragma once
// The "Mini Timer" table's results of one visit: four lists kept in step, one
// entry each per result, oldest first, and the rows of the results board that
// shows them under its five columns.

#include <string>
#include <vector>

#include "net/money.h"
#include "platform/scene/data_grid.h"

namespace orv::games {

struct mini_timer_results {
  std::vector<std::string> iDArr;  // the round's hand id
  std::vector<double> ballPosArr;  // the winning number
  std::vector<net::money> playArr;     // the round's total stake
  std::vector<net::money> wonArr;      // the client's win for that number

  // One result, appended in the table's order: win, number, stake, hand id.
  void record(net::money won, double number, net::money play, const std::string& hand_id);
  void clear();
  std::size_t size() const { return wonArr.size(); }

  // The board's rows, oldest first, numbered from 1; figures as plain decimals.
  std::vector<GridRow> rows() const;
};

// The columns of `gameHistory_grid`, left to right.
std::vector<GridColumn> gameHistory_columns();
// The row height of `gameHistory_grid`.
inline constexpr double kGameHistoryRowHeight = 14;

}  // namespace orv::games
