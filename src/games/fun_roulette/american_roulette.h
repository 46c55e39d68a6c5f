#pragma once
// american_roulette: the American fun roulette of screen 15 (game 16).
//
// The round protocol is the round engine's; this class holds what the
// American screen adds around it: the launch with its loading sound, the
// board of 160 positions with chips, hold-repeat, the typed-stake box, cancels
// and rebet, the normal and big views, the wheel, ball and spin with its
// landing, and the history strip.

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <boost/json.hpp>

#include "games/fun_roulette/american_board.h"
#include "games/rounds/round_engine.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"

namespace orv::games {

// One place on the American board.
struct bet_position {
  Ref<Clip> clip;
  net::money value = 0;        // this round's stake
  net::money rebet_value = 0;  // the stake of the last spun round
  std::vector<Ref<DisplayObject>> coins_array;  // empty, or the one marker
};

class american_roulette : public round_engine {
 public:
  static constexpr int kScreen = 15;
  static round_rules rules_of_the_game();

  explicit american_roulette(app::main_screen& main);
  ~american_roulette() override;

  void register_screens() override;
  void startup_values() override;

  // ---- launch ----
  void roulette_fun_game_selection();

  // ---- screen set-up and entry ----
  void american_roulette_screen_setup();
  void roulette_initial_conditions();

  // ---- buttons ----
  void roulette_bet_ok_fn1();
  void roulette_bet_keyboard();
  void roulette_exit_fn();

  // ---- betting ----
  void roulette_coin_select_fn(const PointerEvent& e);
  void roulette_coin_display_fn();
  void add_betting_roulette_fn();
  void remove_betting_roulette_fn();
  void big_view_fn();
  void add_coin_fn(const PointerEvent& e);
  void timer36_addCoins();
  void stop_roulette_betting();
  void add_right_click_coin_fn(const PointerEvent& e);
  // Enter places the typed stake on the right-pressed position; Escape
  // closes the box.
  void roulette_stake_box_key(const KeyEvent& key);
  void roulette_specific_bet_canceling();
  void roulette_total_bet_canceling();
  void roulette_cancel_mouse_down_fn();
  void roulette_cancel_mouse_up_fn();
  void roulette_previous_bet_fn();
  void roulette_previous_fn();
  void roulette_reset_values_fn();
  void value_setting_roulette_fn();
  void display_roulette_coins_fn(std::size_t index, net::money stake);
  void chips_on();
  void chips_off();

  // ---- wheel and result ----
  void rotate_roulette_wheel_fn();
  void roulette_rotate_wheel_fn();
  // The landing's steps; `spun` when a spin ran to it, so the ball, the
  // result marker and the wheel's sounds go with it.
  void roulette_landing(bool spun);
  void roulette_wheel_bg_invisible_fn();
  void roulette_history_fn();

  // ---- fields of the game ----
  std::vector<net::money> roulette_bet_array;  // restored or rebet stakes, by board index
  double roulette_win_position = 0;
  boost::json::array roulette_history;
  net::money roulette_coin_value = 1;
  std::ptrdiff_t roulette_bet_point = -1;  // board index of the last touched position; -1 none
  std::vector<bet_position> roulette_positions_array;
  std::unique_ptr<Timer> timer36;  // the hold-repeat
  double roulette_ball_angle = 0;
  double roulette_ball_rotationno = 0;
  double roulette_ball_radius = 190;
  std::array<double, 38> roulette_bankstatus_array{};
  // The board is in its big view (from the first press of an open period).
  bool big_view = false;
  bool betting_open = false;
  bool spinning() const { return spinning_; }

  // The stakes on the board, in board order.
  std::array<net::money, american_board::size> stakes() const;

 protected:
  void add_bet_fields(Params& form) override;
  void restore_round(const boost::json::object& answer) override;
  net::money restored_total() const override;
  net::money expected_win(const boost::json::object& answer) override;
  void store_result(const boost::json::object& answer) override;
  void take_accepted(const boost::json::object& answer) override;

  void launched() override;
  void show_message(const std::string& text) override;
  void tick_display() override;
  void betting_time_over() override;
  void bet_request_screen() override;
  void expired_screen() override;
  void chips_enabled(bool on) override;
  void start_spin() override { rotate_roulette_wheel_fn(); }
  void take_pressed() override;
  void take_button_rest() override;
  void show_take_balance(const std::string& text) override;
  void show_take_win(const std::string& text) override;
  void take_not_taken() override;
  void closing_screen() override;

 private:
  void place_on(std::size_t index, net::money amount);
  void close_stake_box();
  void unwire_stage();
  bool placing_allowed() const;
  std::ptrdiff_t index_of(const DisplayObject* clip) const;
  void set_text(const char* name, const std::string& text);
  Clip* clip(const char* name);
  void rest(const char* name);
  void hide_result_markers();
  void ball_on_mark(double result);
  void move_views(bool big);
  void stop_spin();
  void landing_on_the_wheel();

  std::unordered_map<const DisplayObject*, std::size_t> index_by_clip_;
  bool spinning_ = false;
  bool landing_without_spin_ = false;  // the held result names no pocket
};

}  // namespace orv::games
