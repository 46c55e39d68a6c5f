#include "stand_in/fun_target_service.h"

#include <string>

namespace orv::stand_in {

RouletteBoard fun_target_board() {
  RouletteBoard b;
  for (int n = 0; n < 10; ++n) b.wire_keys.push_back("bet" + std::to_string(n) + "_value");
  b.outcomes = 10;
  b.settle = [](const std::vector<double>& stakes, int outcome, int joker) {
    return stakes[static_cast<std::size_t>(outcome)] * (joker == 3 ? 20 : 10);
  };
  b.total_key = "fortune_total_bet";
  b.won_key = "fortune_won_amount";
  b.time_key = "fortune_time";
  b.wheel_angles = false;
  b.jokers = 10;
  return b;
}

}  // namespace orv::stand_in
