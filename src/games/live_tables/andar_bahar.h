#pragma once
// andar_bahar: the live card table of screen 18.
//
// A table server runs 45-second rounds for all its players over a socket of
// its own. The player joins from the lobby; the table's first state message
// shows the screen. The client follows the table's clock (corrected by its
// "reset_time" mark), sends the stakes once per round, shows the winning card
// and deals cards to the two piles until one of its value lands, checks the
// table's win against its own figure and collects a win with Take. Every
// failure ends the visit through one closing operation, straight to the lobby.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "app/game_module.h"
#include "games/live_tables/andar_bahar_board.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/net/text_socket.h"
#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"

namespace orv::app {
class main_screen;
}

namespace orv::games {

class andar_bahar : public app::game_module {
 public:
  static constexpr int kScreen = 18;
  static constexpr double kRound = 45;
  // How long a join waits for the table's state before it counts as failed.
  static constexpr int kJoinWaitMs = 10000;

  // One of the 24 positions as the screen holds it.
  struct bet_position {
    Ref<Clip> clip;
    std::size_t index = 0;  // screen index
    net::money bet = 0;
    net::money rebet_value = 0;
    std::vector<Ref<DisplayObject>> coin_array;
  };

  explicit andar_bahar(app::main_screen& main);
  ~andar_bahar() override;

  void register_screens() override;
  void time_fixers() override;
  void startup_values() override;

  // ---- Join and socket ----------------------------------------------------------
  void ab_join_game_fn();
  void connect_andar_bahar_server();
  void onConnection_andar_bahar();
  void onData_andar_bahar(const std::string& text);
  void ioerror_andar_bahar(const std::string& why);
  void socketclose_andar_bahar();
  void securityerror_andar_bahar(const std::string& why);

  // ---- Round ------------------------------------------------------------------------
  void andar_bahar_screen_setup();
  void initial_andar_bahar_fn();
  void andar_bahar_timer_fn();
  void andar_bahar_slottimer_complete_fn();
  void andar_bahar_timer_complete_fn();
  void andar_bahar_card_distribution_fn();
  void andar_bahar_card_distribution_Movefn(Ref<Clip> card, int number);
  void andar_bahar_winning_fn111();
  void sending_bet_values_fn();
  void andar_bahar_take_event_fn();
  void andar_bahar_take_fn();
  void andar_bahar_take_timer_fn();
  void andar_bahar_take_main_fn();
  void close_ab_game_fn() { close_andar_bahar_game(); }
  void close_andar_bahar_game();
  // A lost table: the closing's steps, then its notice; a press on the
  // notice shows the lobby.
  void network_error_andar_bahar();

  // ---- Board ------------------------------------------------------------------------
  void andar_bahar_coin_selection_addlisteners();
  void andar_bahar_coin_selection_fn(const PointerEvent& e);
  void andar_bahar_display_coin_selection();
  void coin_zoom_fn();
  void andar_bahar_betting_addlisteners();
  void andar_bahar_betting_removelisteners();
  void andar_bahar_betting_fn(const PointerEvent& e);
  void andar_bahar_message_display_fn(const bet_position& p);
  void complete_coin_moving(Ref<DisplayObject> chip, std::size_t index);
  void display_coins_fn(bet_position& p);
  void clear_coins_display_fn(bet_position& p);
  void andar_bahar_clearbetting_fn(const PointerEvent& e);
  void andar_bahar_cancel_specific_fn();
  void andar_bahar_clear_all_fn();
  void andar_bahar_rebet_fn();
  void andar_bahar_betok_event_fn();
  net::money andar_bahar_winning_calculation();
  void display_coins_glow(double card);
  void display_andar_bahar_history();

  // The stakes on the board, by screen index.
  andar_bahar_board::stakes board_stakes() const;
  bool betting_open() const { return betting_open_; }
  bool socket_open() const { return andar_bahar_socket && andar_bahar_socket->connected(); }

  // ---- Round state ----------------------------------------------------------------
  std::unique_ptr<TextSocket> andar_bahar_socket;
  double andar_bahar_timeleft = 0;
  double andar_bahar_play_id = 0;
  std::vector<double> andar_bahar_history;
  net::money andar_bahar_take_value = 0;
  net::money andar_bahar_total_bet = 0;
  net::money andar_bahar_total_rebet = 0;
  std::vector<net::money> andar_bahar_placed_bets;
  std::vector<net::money> andar_bahar_bets;
  bool andar_bahar_bet_accepted = false;
  double andar_bahar_last_won = 0;
  double winning_card_no = -1;
  std::string andar_bahar_winning_side = "bahar";
  net::money winning_amount = 0;
  std::string andar_bahar_winning_symbol = "Spade";
  double andar_bahar_selected_card = 15;
  std::vector<double> distributing_cards_array;
  double andar_bahar_card_distribution_no = -1;
  std::vector<Ref<Clip>> andar_bahar_card_distribut_cards;
  bool winning_card_no_waiting = false;
  bool andar_bahar_take_active = false;
  bool andar_bahar_take_waiting = false;
  double andar_bahar_remaining_timer = 0;
  double ab_tim_fix = 0;
  double ab_tim_fixer = 0;
  double ab_tim_fixer1 = 0;
  std::unique_ptr<Timer> andar_bahar_timer;
  std::unique_ptr<Timer> slot_timer;
  std::unique_ptr<Timer> andar_bahar_take_timer;
  // Runs from the press on the icon to the table's state (or any end of the join).
  std::unique_ptr<Timer> join_timer;
  net::money andar_bahar_tempwin_value = 0;
  net::money andar_bahar_temp_finalbalance = 0;
  bool take_timer_completed = false;
  bool take_completed = false;

  // ---- Board state ------------------------------------------------------------------
  std::vector<bet_position> andar_bahar_positions;
  net::money andar_bahar_coin_value = 10;
  double zoom_value = 1;
  std::optional<std::size_t> specific_bet;

  // ---- Sounds -------------------------------------------------------------------------
  std::unique_ptr<Sound> ab_baground_sound, ab_button_sound, ab_card_sound, ab_chips_sound, ab_chipsss_sound,
      ab_clock_sound, ab_lose_sound, ab_slot_sound, ab_win_sound;

 private:
  bool on_screen() const;
  template <class T = DisplayObject>
  T* obj(std::string_view name) const;
  Clip* clip(std::string_view name) const { return obj<Clip>(name); }
  void set_text(std::string_view name, const std::string& text);
  void show_message(std::string_view text) { set_text("andar_bahar_msg_txt", std::string(text)); }
  void show_texts();
  void play(const std::unique_ptr<Sound>& s);
  void loop_background();
  void stop_all_sounds();
  void send(const boost::json::object& message);
  void close_socket();
  void rearm_icon();
  // A join that cannot go on: its socket closed, the icon wired again and a
  // word in the lobby.
  void join_failed();
  void join_wait_over();
  // The closing's steps short of showing the lobby: every timer stopped and
  // the socket closed. Runs once per visit, whatever path leaves screen 18.
  void stop_table();
  bool read_initial_start(const boost::json::object& o);
  void on_initial_start(const boost::json::object& o);
  void on_win_values(const boost::json::object& o);
  void on_reset_time();
  void start_round_clock(int ticks);
  void stop_round_clock();
  void start_deal();
  void remove_dealt_cards();
  void stop_taking_stakes();
  void show_betting_buttons(bool shown);
  void show_winning_card(double card);
  void light_bet_ok(bool lit);
  void offer_rebet(bool offered);
  void start_pulse();
  void stop_pulse();
  bet_position* position_of(const PointerEvent& e);
  void clear_board();
  // Gives a position's stake back to the balance and clears it.
  void give_back(bet_position& p);

  bool betting_open_ = false;
  bool pulsing_ = false;
  // This round's stakes went out and the table has not yet answered them.
  bool bet_in_flight_ = false;
  bool table_stopped_ = true;
};

}  // namespace orv::games
