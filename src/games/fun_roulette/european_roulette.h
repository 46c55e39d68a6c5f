#pragma once
// european_roulette: the single-zero fun roulette of screen 17.
//
// Rounds of 60 seconds that the server times, over the round requests with
// game id "19" on the European board. The game keeps its own copy of the
// stakes and the balance, computes what its stakes return for every number,
// and leaves as soon as the server's win for a result differs from its own.
// Everything the player sees and does on the screen (chips, placing with a
// hold-repeat, the right press that gives a stake back, the hover that shows
// what a position covers, the rebet, the spin and the history) lives here too.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "app/game_module.h"
#include "games/fun_roulette/european_board.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv::app {
class main_screen;
}

namespace orv::games {

class european_roulette : public app::game_module {
 public:
  static constexpr int kScreen = 17;
  static constexpr const char* kGameId = "19";
  static constexpr double kStakeLimit = 5000;
  static constexpr std::array<double, 8> kChipValues = {1, 5, 10, 25, 50, 100, 500, 1000};

  // One of the 156 positions of the board, as this screen holds it.
  struct NewRoul_position {
    Ref<Clip> clip;
    double value = 0;        // this round's stake
    double rebet_value = 0;  // the stake of the last round spun, or the restored one
    Ref<Clip> coins_array;   // its one chip `coinsss`, if any
    double betVal = 0;       // payout factor, stake included
  };

  explicit european_roulette(app::main_screen& main);
  ~european_roulette() override;

  void register_screens() override;
  void startup_values() override;

  // ---- Rounds ----------------------------------------------------------------
  void european_fun_game_selection();
  void complete_EurpeanRoulette_login(const std::string& answer);
  void NewRoul_timer_fn();
  void NewRoul_timercomplete_fn();
  void NewRoul_bet_ok_fn1();
  void NewRoul_bet_keyboard();
  void NewRoul_bet_ok_fn();
  void Roulcompleted_betok(const std::string& answer);
  void Roulbet_error();
  void Roulaccess_win_value();
  void completed_Roulaccess_win_value(const std::string& answer);
  void Roulaccess_win_value_error();
  void complete_Roulwin_wait();
  void NewRoul_take_fn();
  void Roultake_timer_fn();
  void Roultake_timer_cmplt();
  void NewRoul_take_call_fn();
  void completed_NewRoul_take_fn(const std::string& answer);
  void NewRoul_take_error();
  void NewRoul_timefix_fn();
  void completed_Roultimefix_fn(const std::string& answer);
  void NewRoul_keyBoard_fn(const KeyEvent& key);
  void close_NewRoul_game_fn();
  void NewRoul_exit_fn();

  // ---- Betting and wheel -------------------------------------------------------
  void european_roulette_screen_setup();
  void NewRoul_coin_select_fn(const PointerEvent& e);
  void NewRoul_coin_display_fn();
  void NewRoul_initial_conditions();
  void value_setting_NewRoul_fn();
  void display_NewRoul_coins_fn(std::size_t index, double stake);
  void NewRoul_reset_values_fn();
  void add_betting_NewRoul_fn();
  void remove_betting_NewRoul_fn();
  void Roul_add_coin_fn(const PointerEvent& e);
  void Roultimer36_addCoins();
  void stop_NewRoul_betting();
  void Roul_add_right_click_coin_fn(const PointerEvent& e);
  void Roul_display_glow_fn(const PointerEvent& e);
  void Roulhide_glow_fn(const PointerEvent& e);
  void NewRoul_glow_positions(const cover_list& numbers);
  void NewRoul_previous_bet_fn();
  void NewRoul_previous_fn();
  void rotate_NewRoul_wheel_fn();
  void NewRoul_rotate_wheel_fn();
  void NewRoul_history_fn();

  // The stakes on the board, by board index.
  std::array<double, european_board::size> stakes() const;
  bool screen_shown() const;

  // ---- Round state -----------------------------------------------------------
  double NewRoul_total_bet = 0;
  bool NewRoul_bet_accepted = false;
  bool NewRoul_bet_send = false;
  double NewRoul_won_amount = 0;
  double NewRoul_won_amount_store = 0;
  double NewRoul_win_position = 0;
  double NewRoul_finalposition = 0;
  double NewRoul_pos_1 = -1;
  bool NewRoul_win_recieved = false;
  bool NewRoul_game_rotation_wait = false;
  double NewRoul_previous_total = 0;
  double NewRoul_time_left = 0;
  double NewRoul_time_remaining = 0;
  std::unique_ptr<Timer> NewRoul_timer;
  std::unique_ptr<Timer> NewRoul_win_wait;
  double NewRoul_gamePlay = 0;
  std::vector<double> NewRoul_history;
  std::vector<double> NewRoul_bet_array;
  double NewRoul_take_count = 5;
  double Roulaccess_win_value_count = 5;
  double RoulTime_fix = 0;
  double Roulact_bal = 0, Roulbalance_temp = 0, Roultemp_winAmt = 0, RoultempWinAmt_1 = 0;
  std::unique_ptr<Timer> Roultake_timer;

  // ---- Betting and spin state ------------------------------------------------
  std::array<NewRoul_position, european_board::size> NewRoul_positions_array;
  double NewRoul_coin_value = 1;
  std::unique_ptr<Timer> Roultimer36;
  std::optional<std::size_t> NewRoul_bet_point;
  bool NewRoul_coins_armed = false;
  bool NewRoul_previous_armed = false;
  double NewRoul_ball_angle = 0;
  double NewRoul_ball_rotationno = 0;
  double NewRoul_ball_radius = 100;
  double ballposx = 0, ballposy = 0;

 private:
  app::main_screen& m() { return main(); }
  const app::main_screen& m() const;
  template <class T = DisplayObject>
  T* obj(std::string_view name);
  std::optional<std::size_t> index_of(const PointerEvent& e) const;
  void place_chip(std::size_t index);
  void light(const char* button, bool lit);
  bool lit(const char* button);
  void offer_rebet(bool offered);
  void arm_chips(bool armed);
  void remove_hover_handlers();
  void add_hover_handlers();
  void set_text(const char* name, const std::string& text);
  void show_balance();
  void show_total();
  void place_ball_on(double number);
  void take_history(const boost::json::value* history);
  void new_round_clock(double ticks);
  void play(const std::unique_ptr<Sound>& sound);
  void unwire_stage();

  Ref<DisplayObject> spin_root_;  // the screen whose frames drive the spin
};

// A number with two decimals, as the balance and the take count-up show it.
std::string two_decimals(double v);

}  // namespace orv::games
