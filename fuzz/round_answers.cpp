// The round games' answers: start, time, bet, win and take, for each game on
// the round engine. The first byte picks the game, the second the answer; the
// rest is the answer's text, and the text every later request is answered
// with while the rounds play on.

#include <functional>
#include <vector>

#include "fuzz/client_harness.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/table_messages.h"

using namespace orv;
namespace json = boost::json;

namespace {

struct RoundGame {
  const char* icon;
  json::object start;                              // a good start: a fresh round
  std::function<void(fuzz::ClientFixture&)> stake;  // places a chip and sends the bet
  const char* won_key;                             // the start answer's untaken win
  const char* take_button;
};

const std::vector<RoundGame>& games() {
  static const std::vector<RoundGame> list = {
      {"fun_rlt_america_icon", test::american_start_answer(),
       [](fuzz::ClientFixture& c) {
         c.click("roulette_coin_5");
         c.click("roulette_table/pt17");
         c.click("roulette_table/pt17");
         c.click("roulette_bet_ok_btn");
       },
       "roulette_won_amount", "roulette_take_btn"},
      {"fun_rlt_europen_icon", test::european_start_answer(),
       [](fuzz::ClientFixture& c) {
         c.click("NewRoul_coin_10");
         c.click("pt17");
         c.click("NewRoul_bet_ok_btn");
       },
       "roulette_won_amount", "NewRoul_take_btn"},
      {"funtarget_icon", test::fun_target_start_answer(),
       [](fuzz::ClientFixture& c) {
         c.click("fortune_coin_10");
         c.click("fortune_bet4");
         c.click("fortune_bet_ok_btn");
       },
       "fortune_won_amount", "fortune_take_btn"},
      {"triplechance_icon",
       {{"status", true}, {"credit", 1000}, {"tripple_total_bet", 0}, {"game_play", 7},
        {"tripple_won_amount", 0}, {"tripple_win_position", 0},
        {"tripple_history_singles", json::array{7, 1}}, {"tripple_history_doubles", json::array{7, 41}},
        {"tripple_history_tripples", json::array{307, 541}}, {"tripple_time", 0}},
       [](fuzz::ClientFixture& c) {
         // The singles' window takes stakes once zoomed, by a press on its title strip.
         if (auto box = c.t.stage.try_find("screen/single_base")->bounds()) c.t.click_at({box->x + 30, box->y + 6});
         c.click("single_base/single_7");
         c.click("tripple_bet_ok_btn");
       },
       "tripple_won_amount", "tripple_take_btn"},
  };
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const RoundGame& game = games()[in.byte() % games().size()];
  const int kind = in.byte() % 5;
  const std::string text(in.part());
  try {
    fuzz::ClientFixture* entered = fuzz::enter_game(game.icon);
    if (!entered) fuzz::broken();  // a good lobby that no longer launches the game
    fuzz::ClientFixture& c = *entered;
    auto& start = c.http.last("/api/start");
    if (kind == 0) {
      start.respond(text);
    } else {
      json::object answer = game.start;
      if (kind == 4) answer[game.won_key] = 50;
      start.respond_json(answer);
      const char* path = kind == 1 ? "/api/time" : kind == 2 ? "/api/bet" : kind == 3 ? "/api/win" : "/api/take";
      if (kind == 2) game.stake(c);
      if (kind == 4) c.click(game.take_button);
      if (auto* r = fuzz::await_request(c, path)) r->respond(text);
    }
    fuzz::play_on(c, in.rest(), 30000);
  } catch (const orv::test::StepNotTaken&) {
  }
  return 0;
}
