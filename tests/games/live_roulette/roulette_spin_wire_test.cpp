// The roulette spin's bet form and the number its answer names.

#include <gtest/gtest.h>

#include <array>

#include "games/live_roulette/roulette_spin_wire.h"
#include "net/wire_value.h"

namespace orv::games {
namespace {

// Checks the wire format of the spin without a scene: the form built from stakes and wins, then
// the number and the status read from an answer. The stakes are indexed by board position and go
// out as a bare comma list, while the wins are indexed by wheel number and go out in brackets. The
// 87.5 on number 3 shows that fractions keep their decimals.
TEST(RouletteSpinWire, FormOfTenOnSeventeen) {
  std::array<net::money, european_board::size> stakes{};
  stakes[*european_board::index_of("pt17")] = 10;
  std::array<net::money, european_board::numbers> wins{};
  wins[17] = 350;
  wins[3] = net::money_from_text("87.5");
  const Params form = roulette_spin_wire::bet_form("2", 250, 990, 10, stakes, wins);
  std::string values = "0";
  for (int i = 1; i < 156; ++i) values += i == 19 ? ",10" : ",0";  // the 20th entry is pt17
  std::string data = "[0,0,0,87.5";
  for (int n = 4; n <= 36; ++n) data += n == 17 ? ",350" : ",0";
  const Params want = {{"dev", "2"},           {"uniqid", "250"},       {"current_balance", "990"}, {"bet", "10"},
                       {"bet_values", values}, {"bet_data", data + "]"}, {"game_id", "65"}};
  EXPECT_EQ(form, want);
}

// Since 0 is a real pocket, -1 stands for no usable number. Digits in a string count, but 2.5 is
// not cut down to 2 and true is not read as 1. Each answer must itself be a JSON object, because
// the result of read_object is dereferenced unchecked.
TEST(RouletteSpinWire, WinPositionOnlyAWholeNumberFromZeroTo36) {
  struct c {
    const char* answer;
    int number;
  };
  for (auto [answer, number] : {c{R"({"win_position":17})", 17}, c{R"({"win_position":"17"})", 17},
                                c{R"({"win_position":0})", 0}, c{R"({"win_position":"36"})", 36},
                                c{R"({"win_position":37})", -1}, c{R"({"win_position":-1})", -1},
                                c{R"({"win_position":2.5})", -1}, c{R"({"win_position":"x"})", -1},
                                c{R"({"win_position":""})", -1}, c{R"({"win_position":null})", -1},
                                c{R"({"win_position":true})", -1}, c{R"({})", -1}})
    EXPECT_EQ(roulette_spin_wire::win_position(*net::read_object(answer)), number) << answer;
}

// The string "1" is accepted like the number, but the string "true" is not; a missing status
// counts as a refusal.
TEST(RouletteSpinWire, AcceptedOnTrueOrOne) {
  struct c {
    const char* answer;
    bool accepted;
  };
  for (auto [answer, accepted] : {c{R"({"status":true})", true}, c{R"({"status":1})", true},
                                  c{R"({"status":"1"})", true}, c{R"({"status":false})", false},
                                  c{R"({"status":"true"})", false}, c{R"({"status":0})", false}, c{R"({})", false}})
    EXPECT_EQ(roulette_spin_wire::accepted(*net::read_object(answer)), accepted) << answer;
}

}  // namespace
}  // namespace orv::games
