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

#include "games/fun_roulette/european_board.h"
#include "games/rounds/round_engine.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv::app {
class main_screen;
}

namespace orv::games {

class european_roulette : public round_engine {
 public:
  static constexpr int kScreen = 17;
  static constexpr int kStakeLimit = 5000;
  static constexpr std::array<int, 8> kChipValues = {1, 5, 10, 25, 50, 100, 500, 1000};

  // The game's differences from the round protocol, as data.
  static round_rules european_rules();

  // One of the 156 positions of the board, as this screen holds it.
  struct NewRoul_position {
    Ref<Clip> clip;
    net::money value = 0;        // this round's stake
    net::money rebet_value = 0;  // the stake of the last round spun, or the restored one
    Ref<Clip> coins_array;   // its one chip `coinsss`, if any
    double betVal = 0;       // payout factor, stake included
  };

  explicit european_roulette(app::main_screen& main);
  ~european_roulette() override;

  void register_screens() override;
  void startup_values() override;

  // ---- Rounds (the protocol's steps are the engine's) --------------------------
  void european_fun_game_selection() { game_selection(); }
  void complete_EurpeanRoulette_login(const std::string& answer) { complete_roulette_login(answer); }
  void NewRoul_bet_ok_fn1();
  void NewRoul_bet_keyboard();
  void NewRoul_take_fn() { roulette_take_fn(); }
  void NewRoul_keyBoard_fn(const KeyEvent& key);
  void close_NewRoul_game_fn() { close_roulette_game_fn(); }
  void NewRoul_exit_fn();

  // ---- Betting and wheel -------------------------------------------------------
  void european_roulette_screen_setup();
  void NewRoul_coin_select_fn(const PointerEvent& e);
  void NewRoul_coin_display_fn();
  void NewRoul_initial_conditions();
  void value_setting_NewRoul_fn();
  void display_NewRoul_coins_fn(std::size_t index, net::money stake);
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
  std::array<net::money, european_board::size> stakes() const;

  // ---- The game's own state --------------------------------------------------------
  double NewRoul_win_position = 0;
  std::vector<double> NewRoul_history;
  std::vector<net::money> NewRoul_bet_array;
  double RoulTime_fix = 0;
  std::array<NewRoul_position, european_board::size> NewRoul_positions_array;
  net::money NewRoul_coin_value = 1;
  std::unique_ptr<Timer> Roultimer36;
  std::optional<std::size_t> NewRoul_bet_point;
  bool NewRoul_coins_armed = false;
  bool NewRoul_previous_armed = false;
  double NewRoul_ball_angle = 0;
  double NewRoul_ball_rotationno = 0;
  double NewRoul_ball_radius = 100;
  double ballposx = 0, ballposy = 0;

 protected:
  // ---- The engine's hooks ------------------------------------------------------------
  void add_bet_fields(Params& form) override;
  void restore_round(const boost::json::object& answer) override;
  net::money restored_total() const override;
  result_verdict read_result_answer(const std::optional<boost::json::object>& answer) override;
  net::money expected_win(const boost::json::object& answer) override;
  void store_result(const boost::json::object& answer) override;
  void take_accepted(const boost::json::object& answer) override;
  void take_not_taken() override;
  void show_message(const std::string& text) override;
  void tick_display() override;
  void betting_time_over() override;
  void bet_request_screen() override;
  void expired_screen() override;
  void chips_enabled(bool on) override { arm_chips(on); }
  void start_spin() override { rotate_NewRoul_wheel_fn(); }
  void take_pressed() override;
  void take_button_rest() override { light(kTake, false); }
  void show_take_balance(const std::string& text) override { set_text("NewRoulBalance_txt", text); }
  void show_take_win(const std::string& text) override { set_text("NewRoul_total_won_txt", text); }
  void closing_screen() override;

 private:
  static constexpr const char* kBetOk = "NewRoul_bet_ok_btn";
  static constexpr const char* kTake = "NewRoul_take_btn";
  static constexpr const char* kRebet = "NewRoul_previous_btn";

  template <class T = DisplayObject>
  T* obj(std::string_view name);
  std::optional<std::size_t> index_of(const PointerEvent& e) const;
  void place_chip(std::size_t index);
  void light(const char* button, bool lit);
  bool lit(const char* button);
  void offer_rebet(bool offered);
  void arm_chips(bool armed);
  // The hover ends; `unlit` also puts every position back to its unlit look.
  void remove_hover_handlers(bool unlit);
  void add_hover_handlers();
  void set_text(const char* name, const std::string& text);
  void show_balance();
  void show_total();
  void place_ball_on(double number);
  void take_history(const boost::json::value* history);
  void play(const std::unique_ptr<Sound>& sound);
  void unwire_stage();

  Ref<DisplayObject> spin_root_;  // the screen whose frames drive the spin
};

}  // namespace orv::games
