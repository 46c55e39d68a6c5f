#pragma once
// green_60_table: the green 60-second live roulette of screen 9.
//
// Rounds of 60 seconds that its table server drives over port 3058, betting
// closed 50 seconds in, /api/init with game id "7". Everything it does is the
// live table engine's; the green table is the engine's reference, so its
// profile holds the engine's defaults and it adds only its set-up, its launch
// from the lobby and the names its handlers go by.

#include <memory>

#include "games/live_roulette/live_table.h"

namespace orv::games {

class green_60_table : public live_table {
 public:
  static constexpr int kScreen = 9;
  static table_profile green_profile();

  explicit green_60_table(app::main_screen& main);

  void register_screens() override;
  void startup_values() override;

  void green_60_screen_setup();

  // ---- Handlers under the table's names ---------------------------------------
  void connect_60_fn() { connect(); }
  void onConnection_60_fn() { on_connection(); }
  void onData_60_fn(const std::string& text) { on_data(text); }
  void displayTimer_60_fn() { display_timer(); }
  void initialise_fn() { initialise_ring(); }
  void value_timer_60_fn() { bet_close_fn(); }
  void startTimer_60_fn() { round_end(); }
  void getvaluesfromserver_60_fn() { getvaluesfromserver(); }
  void close_game_60_fn() { close_game(); }
  void close_game_60() { goto_lobby(); }
  void goto_lobby_60_fn() { goto_lobby(); }
  void movetolobby_60_fn() { movetolobby(); }
  void clearCoins_60_fn() { clearCoins(); }
  void clearAll_60_fn() { clearAll(); }
  void zeroValue_60_fn() { zeroValue(); }
  void rebet_60_fn_add() { rebet_add(); }
  void rebet_60_fn() { rebet(); }
  void double_values_60_fn() { double_values(); }
  void rebet_coin_60_fn1(std::size_t index) { redraw_stack(index); }
  void addListeners_60_fn() { open_betting(); }
  void removelisteners_60_fn() { close_betting(); }
  void rotateball_60_fn() { rotateball(); }
  void roulette_history_60_fn() { history_redraw(); }
  net::money temp_calculation_60_fnimer(double n) const { return live_board::win(stakes(), n).value_or(0); }

  // ---- State under the table's names ------------------------------------------
  std::unique_ptr<TextSocket>& roulette_socket_60 = socket;
  std::unique_ptr<Timer>& again_timer_60 = again_timer;
  std::unique_ptr<Timer>& value_timer_60 = value_timer;
  std::optional<std::string>& bank_status_timer_60 = bank_status;
  double& return_value_60 = return_value;
  double& angle_60 = angle;
  net::money& total_bets_60_temp = total_bets_temp;
  double& roulette_time_fix_60 = time_fix;
  bool& roulette_no_more_bets_60 = no_more_bets;
  net::money& coin_value_60 = coin_value;
  net::money& total_bets_60 = total_bets;
  net::money& total_won_60 = total_won;
  std::array<double, kHistory>& history_array_60 = history;
  std::array<position, live_board::kPositions>& positions_60 = positions;
};

}  // namespace orv::games
