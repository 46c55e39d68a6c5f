// The ten-number wheel's /api/init answer and table messages, with the player
// betting and the clock running through the rounds.

#include <string>

#include "fuzz/live_table.h"

using namespace orv;

namespace {

fuzz::LiveTable ten_number_wheel() {
  // The one HTTP answer gives the table a credit of 1000, which the bets below draw on.
  fuzz::LiveTable t{"zorbit_icon", &Settings::ten_number_wheel_port,
                    {{"/api/init", R"({"status":true,"credit":1000,"play_id":500})"}}, {}, {}};
  // Both "Initial_start" messages and "Start_game" carry ten history and ten bonus entries; the
  // two "angle_no" results differ in having a win amount of 0 or 90.
  t.messages = {
      R"({"message":"Initial_start","time":30,"history":[0,0,0,0,0,0,0,0,0,0],"bonus":[1,1,1,1,1,1,1,1,1,1]})",
      R"({"message":"Initial_start","time":5,"history":[3,1,4,1,5,9,2,6,5,3],"bonus":[1,2,1,3,1,1,5,1,1,2]})",
      R"({"message":"Start_game","history":[3,1,4,1,5,9,2,6,5,3],"bonus":[1,2,1,3,1,1,5,1,1,2]})",
      R"({"message":"angle_no","win_no":7,"bonus":3,"win_amount":0})",
      R"({"message":"angle_no","win_no":2,"bonus":1,"win_amount":90})",
  };
  // The names are put together from a prefix and the chip's value, giving "zbtproTimer_coin_5" up
  // to "zbtproTimer_coin_500". They must match the screen's object names exactly.
  for (const char* chip : {"5", "10", "50", "100", "500"}) t.buttons.push_back(std::string("zbtproTimer_coin_") + chip);
  for (int n = 0; n < 10; ++n) t.buttons.push_back("zbtproTimer_bet" + std::to_string(n));
  for (const char* b : {"zbtproTimer_odd_btn", "zbtproTimer_even_btn", "zbtproTimer_double_btn", "zbtproTimer_clear_btn",
                        "zbtproTimer_previous_btn", "zbtproTimer_close_btn", "info_btn", "network_error",
                        "game_unavailable", "zorbit_icon"})
    t.buttons.emplace_back(b);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and const from then on, so no input can change the table for the
  // next.
  static const fuzz::LiveTable table = ten_number_wheel();
  fuzz::Input in(data, size);
  try {
    // A StepNotTaken ends this input quietly; any other exception escapes to the fuzzer.
    fuzz::play_table(table, in);
  } catch (const orv::test::StepNotTaken&) {
  }
  return 0;
}
