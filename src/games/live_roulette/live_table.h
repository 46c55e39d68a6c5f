#pragma once
// live_table: the engine of the live roulette tables.
//
// A live table follows its server's rounds over a text socket of its own: the
// server says where the round stands when the client joins ("initial_start"),
// announces every round ("start_timer") with the result history and names the
// round's number ("roll_no"); the client runs the round clock with its ring,
// closes betting at a fixed second and sends its stakes and its possible wins
// in one "values" message, then either runs the ball to the number or, when
// none came, shows the refund notice, and asks /api/init for the balance.
//
// What differs from table to table is data, in a table_profile (port, game id,
// round length, bet close, gate, limits and their messages, number formats,
// sounds, object names), and a few virtual hooks at the points where a table
// does steps of its own (the opening and closing of betting, the good balance
// answer, the start of a round, the start and end of the ball run). The green
// table is the reference: every hook's default is its behaviour.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "app/game_module.h"
#include "games/live_roulette/live_board.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/net/text_socket.h"
#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"
#include "platform/system/settings.h"

namespace orv::games {

// The names of a table's screen objects that the engine drives.
struct live_table_objects {
  std::string clock_clip = "needle";
  std::string ring_layer = "circle_60";
  std::string clock_txt = "display_txt";
  std::string refund = "refund";
  // Shown while the table waits for its server's word on the round.
  std::string connect_notice = "table_connect";
  std::string won_txt = "Total_won_txt";
  std::string home_btn = "home_btn";
  std::string balance_txt = "balance_txt";
  std::string total_txt = "total_bets_text";
  std::string info_txt = "info_txt";
  std::string winval_txt = "winval_timer_txt";
  std::string clear_all = "clear_all";
  std::string rebet = "rebet";
  std::string doublebt = "doublebt";
  std::string tip = "tip";
  std::string value_tip = "value_tip";
  std::string networkerror = "roulette_networkerror";
  std::string gameunavailable = "gameunavailable";
  std::string hand_id = "hand_id";
  // The wheel (a clip holding the ball and the pocket marks "mark0" .. "mark36").
  std::string wheel = "wheel_stand/container/wheel";
  std::string ball = "wheel_stand/container/wheel/ball";
  // The stand shown only for the ball run (green); empty: the wheel always shows.
  std::string stand = "wheel_stand";
  std::string arrw = "arrw";
  // Chip buttons: the prefix and coin01, coin11 .. coin17.
  std::string chip_prefix;
  std::string history_prefix = "hst_";
};

// Which of the tables' "values" key orders a table sends.
enum class live_values_keys { green, mini_timer, blue };

// How a table shows a figure: the plain shortest number, or two decimals.
enum class live_number_format { plain, two_decimals };

struct live_table_sounds {
  // Packaged sound names; an empty name plays nothing.
  std::string click;        // an accepted chip
  std::string wheel;        // the ball run
  std::string secondsleft;  // elapsed 10
  std::string no_more;      // the bet close
  std::string playplease;   // an opening of betting
  bool callout = true;      // the number's call-out at the end of the run
};

struct live_history_style {
  // The x of red numbers and zero, and of black ones; not-a-number leaves x alone.
  double red_x = std::numeric_limits<double>::quiet_NaN();
  double black_x = std::numeric_limits<double>::quiet_NaN();
  Color black = 0xFFCC00;
};

struct table_profile {
  int screen = 0;
  std::string game_id;
  std::uint16_t Settings::*port = nullptr;
  int round_length = 60;
  // The elapsed second of the bet close.
  int bet_close = 50;
  live_board::limit_table limits = live_board::green_limits;
  // The refusal for a stake under the minimum; empty: never refused for it.
  std::string minimum_message = "Minimum Bet is 10.";
  live_number_format total_format = live_number_format::plain;
  live_number_format won_format = live_number_format::plain;
  std::string hand_infix = "RT6";
  live_values_keys keys = live_values_keys::green;
  // Whether the table keeps /api/init's "setting" as its bank status.
  bool keeps_bank_status = true;
  double ring_radius = 53;
  // The ring turns red after this elapsed second, pale yellow after the next.
  int ring_red_after = 50;
  int ring_yellow_after = 30;
  // The ball's depth jitter over the last frames of a run.
  bool depth_jitter = false;
  live_table_sounds sounds;
  live_history_style history;
  live_table_objects names;
};

class live_table : public app::game_module {
 public:
  static constexpr std::size_t kHistory = 10;
  // How long a live table waits, from its set-up, for the server to say where
  // the round stands before it gives the join up as a lost connection.
  static constexpr int kJoinWaitMs = 10000;

  // One position of the board as the table holds it.
  struct position {
    Ref<Clip> clip;
    net::money value = 0;       // this round's stake
    net::money temp_value = 0;  // the rebet memory's share
    std::vector<Ref<DisplayObject>> array;  // the chips of the stack, bottom first
    net::money minvalue = 2;
    net::money maxvalue = 5000;
  };

  live_table(app::main_screen& main, table_profile profile);
  ~live_table() override;

  const table_profile& profile() const { return profile_; }
  bool on_screen() const;

  // ---- Visit -------------------------------------------------------------------
  // The set-up's shared steps: entry values, timers, socket, wiring.
  void screen_setup();
  // The closing operation: idempotent; gives no stake back to the balance.
  void close_game();
  // Closing, then the lobby.
  void goto_lobby();
  // The game-unavailable panel's press: hides it, closes, shows the lobby.
  void movetolobby();

  // ---- Socket and round ----------------------------------------------------------
  void connect();
  void on_connection();
  void on_data(const std::string& text);
  void display_timer();
  void initialise_ring();
  void bet_close_fn();
  void round_end();

  // ---- Balance request -------------------------------------------------------------
  void getvaluesfromserver();

  // ---- Board -------------------------------------------------------------------------
  void addcoin_value(const PointerEvent& e);
  void addcoin(const PointerEvent& e);
  void place_chip(std::size_t index);
  net::money clear_bets(std::size_t index);
  virtual void clearCoins();
  void clearAll();
  virtual void zeroValue();
  void rebet_add();
  void rebet();
  void double_values();
  void redraw_stack(std::size_t index);
  live_board::stakes stakes() const;

  // ---- Hover --------------------------------------------------------------------------
  void toolTip(const PointerEvent& e);
  void remove_tip(const PointerEvent& e);

  // ---- Wheel and ball -----------------------------------------------------------------
  void wheel_turn();
  void rotateball();
  void ballRotation();
  void ball_run_end();
  void history_redraw();

  // ---- State -----------------------------------------------------------------------------
  std::unique_ptr<TextSocket> socket;
  std::unique_ptr<Timer> again_timer;  // round clock
  std::unique_ptr<Timer> value_timer;  // bet-close timer
  std::unique_ptr<Timer> join_timer;   // the wait for the server's first word on the round
  std::optional<std::string> bank_status;
  double return_value = -1;  // the round's number
  double angle = 0;          // the ball's start angle of the round
  double time_fix = 0;
  bool no_more_bets = true;  // the betting gate: true = closed
  net::money coin_value = 2;
  net::money total_bets = 0;
  net::money total_bets_temp = 0;
  net::money total_won = 0;
  std::array<double, kHistory> history{};  // not-a-number: an empty place
  std::array<double, live_board::kNumbers> start_angles = live_board::start_angle_table;
  std::array<position, live_board::kPositions> positions;
  double ring_limit = 0;  // the first degree of the ring
  // The ball run: the number and angle it started with, its radius and counter.
  double run_number = -1;
  double run_angle = 0;
  double rotation_no = 0;
  double i_number = 0;
  bool running = false;
  bool betting_open = false;

 protected:
  // ---- Hooks: the green table's behaviour unless a table says otherwise ------
  // The opening and closing of betting.
  virtual void open_betting();
  virtual void close_betting();
  // Besides the shared steps of an accepted chip.
  virtual void chip_accepted(std::size_t index) {}
  // A chip the balance does not cover.
  virtual void balance_refused();
  // After the good balance answer's shared steps (balance, bank status, ids,
  // hand id): the gate and what it opens.
  virtual void init_good();
  // After "start_timer" has reset the round's texts and history, before the
  // clocks are replaced: what the round's start opens.
  virtual void start_timer_opening();
  // The table's own steps at the start of the ball run, after the shared ones.
  virtual void run_started();
  // What becomes of the chips at the end of a run, once the win is known and
  // before the result is shown (the lift of the winning chips).
  virtual void run_chips(int n);
  // The last step of a run's end, after the balance request.
  virtual void run_finished(int n);
  // Whether the round is open for bets: its bet close still ahead and no ball
  // run under way (a round start may well come while the ball still runs).
  virtual bool open_for_bets() const;
  // A refused balance answer, and one that cannot be read.
  virtual void init_refused();
  virtual void init_unreadable();
  // Wires the game-unavailable panel's press when a refusal shows it; a table
  // whose set-up wired it already wires nothing more.
  virtual void wire_unavailable_exit();
  // The table's own last step of its closing operation.
  virtual void closing() {}
  // Whether a handler of that visit may still act: the visit is the one
  // under way, not closed, and its screen is shown.
  bool visit_open(std::uint64_t visit) const { return visit == visit_ && !closed_ && on_screen(); }
  std::uint64_t visit() const { return visit_; }
  // The table's click sound (an accepted chip), if it has one.
  void play_click();
  // Stops the wheel's turn and a ball run under way.
  void stop_wheel();
  // The screen's named object, or null when the table's screen is not shown.
  template <class T = DisplayObject>
  T* obj(std::string_view name) const {
    DisplayObject* o = find_object(name);
    return o ? dynamic_cast<T*>(o) : nullptr;
  }
  DisplayObject* find_object(std::string_view name) const;
  void set_text(const std::string& name, const std::string& text);
  void show(const std::string& name, bool shown);
  void play(const std::string& sound);
  std::string format(net::money v, live_number_format f) const;
  void show_balance();
  void show_total();
  // Wires or unwires the positions' click and the three buttons.
  void wire_betting(bool on);

  app::main_screen& m() { return main(); }
  void hide_wheel_stand_later();

 private:
  void initial_start(const boost::json::object& o);
  void start_timer(const boost::json::object& o);
  void roll_no(const boost::json::object& o);
  void take_history(const boost::json::value* h);
  void new_round_clock(int ticks);
  void new_bet_close_timer(int ticks);
  void stop_clocks();
  void draw_ring(double elapsed);
  void init_complete(const std::string& answer, std::uint64_t visit);
  void init_failed(std::uint64_t visit);
  void socket_failed();
  void join_wait_over();
  void end_join_wait();
  void show_network_error();
  void start_frames();
  void stop_frames();
  boost::json::object values_message(const live_board::stakes& s);

  table_profile profile_;
  std::unique_ptr<Sound> click_snd_, wheel_snd_, prompt_snd_;
  Ref<DisplayObject> frame_root_;  // the screen whose frames turn the wheel
  bool wheel_turning_ = false;
  bool closed_ = true;
  std::uint64_t visit_ = 0;
};

}  // namespace orv::games
