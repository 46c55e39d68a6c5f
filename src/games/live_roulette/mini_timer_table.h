#pragma once
// mini_timer_table: the "Mini Timer" live roulette of screen 11.
//
// Rounds of 40 seconds that its table server drives over port 13415, betting
// closed 30 seconds in, /api/init with game id "15", totals and wins shown
// with two decimals. Beside the engine's round it keeps this visit's results
// for its results board, shows its rules panel and results board only while
// betting is open, and shows a message box for a chip the balance does not
// cover. Its rebet offers the double.

#include <string>

#include "games/live_roulette/lifting_table.h"
#include "games/live_roulette/mini_timer_results.h"

namespace orv::games {

class mini_timer_table : public lifting_table {
 public:
  static constexpr int kScreen = 11;
  static table_profile mini_timer_profile();

  explicit mini_timer_table(app::main_screen& main);

  void register_screens() override;

  void mini_timer_screen_setup();
  void gameHistory_boardVisiblefN();
  void gameHistory_boardClosefN();
  void msgBox_enablingfN();
  void clear_all_button() override;
  // Zeroing, like clear all, does nothing unless screen 11 is shown.
  void zeroValue() override;
  void rebet_button() override;

  // ---- Handlers under the table's names -----------------------------------------
  void connect_40_fn() { connect(); }
  void value_timer_40_fn() { bet_close_fn(); }
  void startTimer_40_fn() { round_end(); }
  void getvaluesfromserver_40_fn() { getvaluesfromserver(); }
  void close_game_40_fn() { close_game(); }
  void close_game_40() { goto_lobby(); }
  void goto_lobby_40_fn() { goto_lobby(); }
  void movetolobby_40_fn() { movetolobby(); }
  void addListeners_40_fn() { open_betting(); }
  void removelisteners_40_fn() { close_betting(); }
  void final_removal_40_fn() { final_chips.fly(); }
  void Mivra40_display_rules_fn() { display_rules(); }
  void Mivra40_close_rules_fn() { close_rules(); }
  net::money temp_calculation_40_fnimer(double n) const { return live_board::win(stakes(), n).value_or(0); }

  // ---- State under the table's names ----------------------------------------------
  double& return_value_40 = return_value;
  double& roulette_time_fix_40 = time_fix;
  bool& roulette_no_more_bets_40 = no_more_bets;
  net::money& coin_value_40 = coin_value;
  net::money& total_bets_40 = total_bets;
  net::money& total_bets_40_temp = total_bets_temp;
  net::money& total_won_40 = total_won;
  std::string player_name;
  std::string game_name;
  // The hand id of the round now open; it outlasts the visit.
  std::string handId;
  mini_timer_results results;

 protected:
  void open_betting() override;
  void close_betting() override;
  void chip_accepted(std::size_t) override {}
  void balance_refused() override;
  void init_good() override;
  void init_refused() override;
  void init_unreadable() override { init_refused(); }
  void start_timer_opening() override;
  void run_started() override;
  void record_result(int n) override;
  void board_emptied() override {}

 private:
  std::string hand_id_text() const;
};

}  // namespace orv::games
