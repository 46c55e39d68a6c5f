// Andar bahar's table messages, with the player betting, taking and leaving
// and the clock running through the rounds.

#include "fuzz/live_table.h"
#include "games/live_tables/andar_bahar_board.h"
#include "net/number_text.h"

using namespace orv;
namespace board = games::andar_bahar_board;

namespace {

fuzz::LiveTable andar_bahar() {
  // The fields go by position: icon, port, answers, messages, buttons. With no answers listed,
  // play_table's good-answer step matches no path and fails the pending request instead.
  fuzz::LiveTable t{"andarbahar_icon", &Settings::andar_bahar_port, {}, {}, {}};
  // play_table takes the low seven bits of a byte modulo these 11 entries, and the top bit asks
  // for a burst: 0x83 repeats the first win_values. Inserting an entry changes what existing
  // inputs select.
  t.messages = {
      R"({"messsage":"initial_start","andar_bahar_history":[53,53,12,40,7],"andar_bahar_timeleft":30,)"
      R"("andar_bahar_play_id":100,"game_balance":1000,"andar_bahar_take":0,"total_bet":0,)"
      R"("andar_bahar_bets":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"winning_position":7})",
      R"({"messsage":"initial_start","andar_bahar_history":[53,12,40,7,20],"andar_bahar_timeleft":12,)"
      R"("andar_bahar_play_id":100,"game_balance":1000,"andar_bahar_take":600,"total_bet":150,)"
      R"("andar_bahar_bets":[0,0,0,0,0,0,0,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,100,0],"winning_position":13})",
      R"({"messsage":"initial_start_fail"})",
      R"({"messsage":"win_values","winning_card_no":7,"winning_side":"andar","winning_amount":0,)"
      R"("game_history":[53,12,40,7,7],"distributing_cards":[1,20,7]})",
      R"({"messsage":"win_values","winning_card_no":3,"winning_side":"bahar","winning_amount":19.5,)"
      R"("game_history":[53,12,40,7,3],"distributing_cards":[1,3]})",
      R"({"messsage":"reset_time"})",
      R"({"messsage":"bet_ok"})",
      R"({"messsage":"bet_failed"})",
      R"({"messsage":"win_mismatch"})",
      R"({"messsage":"take_ok","balance":1009.5,"game_history":[12,40,7,53,3]})",
      R"({"messsage":"take_failed"})",
  };
  for (double v : board::kChipValues) t.buttons.push_back("andar_bahar_coin_" + net::shortest_decimal(v));
  for (const auto& p : board::kScreenOrder) t.buttons.emplace_back(p.name);
  // tap ignores a name that is not found or not shown, so the lobby's icon can stand in this list
  // and takes a click only while it is on screen.
  for (const char* b : {"andar_bahar_bet_ok_btn", "andar_bahar_take_btn", "andar_bahar_clear_all",
                        "andar_bahar_cancel_specific", "andar_bahar_rebet", "ab_close_btn", "andarbahar_icon"})
    t.buttons.emplace_back(b);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::LiveTable table = andar_bahar();
  fuzz::Input in(data, size);
  try {
    // A StepNotTaken ends this input alone, and the next enter_game clears up what it left;
    // broken() traps, so the catch does not hide it.
    fuzz::play_table(table, in);
  } catch (const orv::test::StepNotTaken&) {
  }
  return 0;
}
