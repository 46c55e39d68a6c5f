#pragma once
// fun_target: the ten-number wheel with a joker of screen 16 (game 18).
//
// Rounds of 60 seconds on the round engine. A stake on the number that comes
// up returns ten times the stake, twenty times when the round's joker is 3.
// The engine runs the requests and the clock; this class holds what the
// screen adds: the ten spots with press and hold, cancel last and cancel all,
// the rebet, the wheel with its joker ring and its 121-frame spin, the landing
// and the ten-entry history.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "games/rounds/round_engine.h"
#include "platform/loop/timer.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"

namespace orv::games {

class fun_target : public round_engine {
 public:
  static constexpr int kScreen = 16;
  static constexpr int kNumbers = 10;
  static constexpr int kStakeLimit = 5000;
  static constexpr std::array<int, 8> kChipValues = {1, 5, 10, 50, 100, 500, 1000, 5000};
  // The jokers the ring shows, 1 to kJokers (its frames); 3 doubles the payout.
  static constexpr int kJokers = 10;
  static constexpr double kDoublingJoker = 3;
  // Angles of the wheel, by number: where a spin starts and where it rests.
  static constexpr std::array<double, kNumbers> fortune_wheelArray = {27, 351, 315, 279, 243, 207, 171, 135, 99, 63};
  static constexpr std::array<double, kNumbers> fortune_lastpositionArray = {39,   3,    -33,  -69, -105,
                                                                             -141, -177, 147,  111, 75};

  static round_rules fun_target_rules();

  // One of the ten spots.
  struct fortune_spot {
    Ref<Clip> clip;
    net::money value = 0;     // this round's stake
    double position = 0;  // the spot's number
  };

  explicit fun_target(app::main_screen& main);
  ~fun_target() override;

  void register_screens() override;
  void startup_values() override;

  // ---- Rounds (the protocol's steps are the engine's) ----
  void fortune_fun_game_selection() { game_selection(); }
  void fortune_initial_conditions();
  void fortune_bet_ok_fn1() { fortune_bet_keyboard(); }
  void fortune_bet_keyboard();
  void fortune_take_fn() { roulette_take_fn(); }
  void close_fortune_game_fn() { close_roulette_game_fn(); }
  void fortune_exit_fn() { close_fortune_game_fn(); }

  // ---- The board and the wheel ----
  void fun_target_screen_setup();
  void fortune_coin_select_fn(const PointerEvent& e);
  void fortune_coin_display_fn();
  void add_betting_fortune_fn();
  void remove_betting_fortune_fn();
  void add_fortune_coin_fn(const PointerEvent& e);
  void fortune_bet_timer_addCoins();
  void stop_fortune_betting();
  void display_fortune_coins_fn(std::size_t spot);
  void fortune_specific_bet_canceling();
  void fortune_bet_canceling_fn();
  void fortune_cancel_mouse_down_fn();
  void fortune_cancel_mouse_up_fn();
  void fortune_previous_bet_fn() { fortune_previous_fn(); }
  void fortune_previous_fn();
  void fortune_reset_values_fn();
  void value_setting_fortune_fn();
  void fortuneHistory_fn();
  void rotate_fortune_wheel_fn();
  void fortune_rotate_wheel_fn();

  // The stakes on the spots, by number.
  std::array<net::money, kNumbers> stakes() const;
  bool spinning() const { return spinning_; }
  bool cancel_last_armed() const { return cancel_last_armed_; }

  // ---- The game's own state ----
  net::money fortune_coinValue = 1;
  std::optional<std::size_t> fortune_bet_point;
  std::vector<net::money> fortune_bet_array;
  std::array<net::money, kNumbers> previous_bet_value{};  // previous_bet0_value .. previous_bet9_value
  double fortune_win_position = 0;
  double fortune_joker = 8;
  std::vector<double> fortune_history;
  double numb = 0;
  double fortune_wheel_rotationValue = 0;
  std::array<fortune_spot, kNumbers> fortune_positions_array;
  std::unique_ptr<Timer> fortune_bet_timer;

 protected:
  // ---- The engine's hooks ----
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
  void after_automatic_bet(bool sent) override;
  void bet_request_screen() override;
  void expired_screen() override { remove_betting_fortune_fn(); }
  void chips_enabled(bool on) override { arm_chips(on); }
  void start_spin() override { rotate_fortune_wheel_fn(); }
  void take_pressed() override;
  void take_button_rest() override { to_frame("fortune_take_btn", 1); }
  void show_take_balance(const std::string& text) override { set_text("fortuneBalance_txt", text); }
  void show_take_win(const std::string& text) override { set_text("fortune_total_won_txt", text); }
  void closing_screen() override;

 private:
  template <class T = DisplayObject>
  T* obj(const std::string& name);
  std::optional<std::size_t> spot_of(const PointerEvent& e) const;
  void place_on(std::size_t spot);
  void arm_chips(bool armed);
  void set_text(const std::string& name, const std::string& text);
  void to_frame(const std::string& name, int frame);
  void play_clip(const std::string& name);
  void set_visible(const std::string& name, bool shown);
  void show_balance();
  void show_total();
  void rest_wheel_on(double number);
  void show_joker(double joker);
  void take_history(const boost::json::value* history);
  void landing();
  void stop_spin();
  void unwire_stage();
  // Ends what belongs to the screen (holds, spin, stage handlers), by whatever path it is left.
  void screen_left();

  bool spinning_ = false;
  bool cancel_last_armed_ = false;
  std::unique_ptr<Timer> landing_message_timer_;
};

}  // namespace orv::games
