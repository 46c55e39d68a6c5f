#pragma once
// blue_60_table: the blue 60-second live roulette of screen 14.
//
// Rounds of 60 seconds that its table server drives over port 12006, betting
// closed with 10 seconds left, /api/init with game id "92", the minimum of
// every position 2. Beside the engine's round and the lifting tables' buttons
// it has the racetrack: 41 clips that stake a number with its wheel
// neighbours, or a named sector, through the board's place-chip rule, and that
// light their sector under the pointer.

#include <string>

#include "games/live_roulette/lifting_table.h"
#include "games/live_roulette/racetrack.h"

namespace orv::games {

class blue_60_table : public lifting_table {
 public:
  static constexpr int kScreen = 14;
  static table_profile blue_profile();

  explicit blue_60_table(app::main_screen& main);

  void register_screens() override;

  void blue_60_screen_setup();
  void rltGrn_40_Neighbour_mouseOver(const PointerEvent& e);
  void rltGrn_40_Neighbour_mouseOut(const PointerEvent& e);
  void rltGrn_40_Neighbour_addCoin_fn(const PointerEvent& e);
  // A racetrack bet on the clip of that racetrack index.
  void racetrack_bet(std::size_t index);

  // ---- Handlers under the table's names -----------------------------------------
  void rltBlue_40_socketConnect_fn() { connect(); }
  void rltBlue_40_sendValues() { bet_close_fn(); }
  void rltBlue_40_timerComplete_fn() { round_end(); }
  void rltBlue_40_getServerValues_fn() { getvaluesfromserver(); }
  void rltBlue_40_closeGames_fn() { close_game(); }
  void rltBlue_40_gotoLobby_fn() { goto_lobby(); }
  void rltBlue_40_addBetting_fn() { open_betting(); }
  void rltBlue_40_removeBetting_fn() { close_betting(); }
  void rltBlue_40_removeMovingCoins_fn() { final_chips.fly(); }
  void rltBlue_40_disRules_fn() { display_rules(); }
  void rltBlue_40_closeRules_fn() { close_rules(); }
  net::money rltBlue_40_temp_winCalculation_fn(double n) const { return live_board::win(stakes(), n).value_or(0); }

  // ---- State under the table's names ----------------------------------------------
  // The betting gate: a good /api/init answer has come since entry, the last
  // bet close or the last round end.
  bool rltBlue_40_initRecieved() const { return !no_more_bets; }
  // The seconds left in the round (0 while no round runs).
  double rltBlue_40_remTime() const;
  double& rltBlue_40_winNo = return_value;
  net::money& rltBlue_40_totBet = total_bets;
  net::money& rltBlue_40_totRebet = total_bets_temp;
  net::money& rltBlue_40_totWon = total_won;
  net::money& rltBlue_40_coinValue = coin_value;
  double& rltBlue_40_timeFix = time_fix;

 protected:
  void init_good() override;
  bool open_for_bets() const override;
  void start_timer_opening() override;
  void close_betting() override;
  void run_started() override;
  // The set-up wires the panel's press to the lobby once for the visit.
  void wire_unavailable_exit() override {}
  void wire_extra(bool on) override;

 private:
  Clip* racetrack_clip(std::size_t index);
};

}  // namespace orv::games
