#pragma once
// roulette_spin: the roulette of screen 12 that spins when the player asks.
//
// No socket and no round clock: /api/init (game id "65") opens betting, the
// spin button posts the stakes and the client's possible wins to /api/bet,
// the ball circles in the waiting spin until the answer names the number in
// `win_position`, then runs to it, and the result asks /api/init again.
// Everything else (board, limits, stacks, hover, ball run, result, lifted
// chips, panels, closing) is the live table engine's and the lifting tables'.

#include <memory>
#include <string>

#include "games/live_roulette/lifting_table.h"

namespace orv::games {

class roulette_spin : public lifting_table {
 public:
  static constexpr int kScreen = 12;
  static table_profile spin_profile();
  static lifting_objects spin_objects();
  // The ball of the waiting spin: its radius, its step per frame (radians)
  // and its opacity.
  static constexpr double kWaitRadius = 148, kWaitStep = 0.5, kWaitAlpha = 0.3;

  explicit roulette_spin(app::main_screen& main);
  ~roulette_spin() override;

  void register_screens() override;

  void roulette_spin_screen_setup();
  void rltSpin_spin_fn();
  void rltSpin_betValuesComplete_fn(const std::string& answer);
  void rltSpin_betValuesIoErr_fn();
  void rltSpin_betValuesSecErr_fn() { rltSpin_betValuesIoErr_fn(); }
  void rltSpin_simpleBallRotation_fn();

  // ---- Handlers under the table's names -----------------------------------------
  void rltSpin_getServerValues_fn() { getvaluesfromserver(); }
  void rltSpin_closeGames_fn() { close_game(); }
  void rltSpin_gotoLobby_fn() { goto_lobby(); }
  void rltSpin_disRules_fn() { display_rules(); }
  void rltSpin_closeRules_fn() { close_rules(); }
  void rltSpin_addBetting_fn() { open_betting(); }
  void rltSpin_removeBetting_fn() { close_betting(); }
  void rltSpin_removeMovingCoins_fn() { final_chips.fly(); }
  net::money rltSpin_temp_winCalculation_fn(double n) const { return live_board::win(stakes(), n).value_or(0); }

  // ---- State under the table's names ----------------------------------------------
  double& rltSpin_winNo = return_value;
  net::money& rltSpin_totBet = total_bets;
  net::money& rltSpin_totRebet = total_bets_temp;
  net::money& rltSpin_totWon = total_won;
  net::money& rltSpin_coinValue = coin_value;
  double& rltSpin_rotAngle = angle;
  double& rltSpin_rotNo = rotation_no;
  std::unique_ptr<Sound> rltSpin_wheelSound;
  bool waiting = false;

 protected:
  void open_betting() override;
  void init_good() override;
  void init_refused() override;
  void run_started() override;
  void closing() override;

 private:
  void stop_waiting_spin();
  void bet_refused();
};

}  // namespace orv::games
