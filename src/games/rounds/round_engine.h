#pragma once
// round_engine: the HTTP round protocol of the four round games (the American
// and the European fun roulette, triple chance, fun target), written once.
//
// A round game is a class derived from round_engine. The engine owns the round
// state and every request of the cycle: start (the launch from the lobby), bet,
// win (the result request, with its "wait" polling and its five sends), take
// (with the ten-step count-up and its three sends), time (the clock
// correction), the one-second round clock with its steps at 30, 10 and 5
// seconds and its round end, and the closing operation. The game supplies what
// differs, as data (round_rules) and as the protected hooks below: its stakes
// on the wire, what it restores from a start answer, its win check, and
// everything it shows.
//
// The fields and handlers carry the names under which the protocol was first
// written, the American game's (round_timer, round_time_left,
// game_play, access_win_value_count, completed_betok, ...); the other games
// name the same steps their own way (round_timer, game_play, ...) and
// may alias them.
//
// Screens: every answer and error of the bet, win, take and time requests acts
// only while the game's screen is shown when it arrives; only the bet's
// in-flight reset and the take's count reset happen on any screen. The start
// answer acts on any screen and holds back only the change of screen, which
// happens only from the lobby.
//
// Using it (a game's constructor and set-up):
//
//   my_game(main_screen& m) : round_engine(m, my_rules()) {}
//   void register_screens() override {
//     main().register_screen(rules().screen, build, [this] { my_setup(); });
//     main().lobby().set_launch("my_icon", [this] { game_selection(); });
//   }
//   void my_setup() { enter_round_screen(); ...; }
//
// Public interface (stable):
//   round_rules                        the game's data (id, screen, keys, policies, texts)
//   game_selection()                   the launch: posts /api/start
//   roulette_bet_ok_fn()               the bet request (BET OK after its own test, or automatic)
//   bet_allowed()                      BET OK's test: not accepted, stakes, 11+ s left, none in flight
//   roulette_take_fn()                 TAKE
//   access_win_value()                 the result request
//   close_roulette_game_fn()           the closing operation
//   enter_round_screen()               the round steps of the screen's set-up (also
//                                      clears a waiting spin and, unless the game keeps
//                                      it, the clock correction)
//   land_round()                       the landing's round steps; true when the round won
//   startup_round_values()             the screen-1 values of the round state
//   on_screen(), seconds_left()        helpers
//   the round-state fields below       read and written by the game
// Every handler of a request outcome is public too, so a game's tests and a
// game that must reorder a step can reach them; they are virtual only where a
// game's Part states a different answer (the time answer).

#include <boost/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_module.h"
#include "net/money.h"
#include "net/number_text.h"
#include "platform/loop/timer.h"
#include "platform/net/params.h"

namespace orv::app {
class main_screen;
}

namespace orv::games {

// What an answer means to the round; each game may read its answers its own
// way (triple chance's bet status "fail", fun target's ten spots).
enum class bet_verdict {
  accepted,      // status true
  expired,       // the session ended: rules().on_expired decides where to
  not_accepted,  // refused but left on the board (bet_not_accepted() hook)
  closing,       // the closing operation
  nothing,       // dropped
};
enum class result_verdict { wait, result, closing, nothing };
enum class take_verdict { taken, closing, nothing };

struct round_rules {
  std::string game_id;        // "16"
  int screen = 0;             // 15
  double round_seconds = 60;  // length of a full round

  // Keys of the start answer.
  std::string time_key = "roulette_time";  // seconds of the round already passed
  std::string total_bet_key = "roulette_total_bet";
  std::string won_amount_key = "roulette_won_amount";
  // History keys: an answer whose history is there and is not a list cannot be read.
  std::vector<std::string> start_history_keys = {"roulette_history"};
  std::vector<std::string> history_keys = {"history"};  // win and take answers

  // Who the requests name: the record's uid or its login_uid (as a number).
  enum class player { uid, login_uid } player_id = player::uid;
  // The start alone may name the player otherwise (triple chance: login_uid).
  std::optional<player> start_player_id;
  bool start_sends_session = true;  // start: phpsessionid
  bool take_sends_session = true;   // take: phpsessid
  bool bet_names_player = false;    // bet: uid

  // A start answer that cannot be read shows screen 1; some games close the
  // login socket first.
  bool unreadable_start_closes_socket = false;
  // A bet answer "Expired".
  enum class expiry { screen1_closing_socket, screen1_keeping_socket, lobby } on_expired =
      expiry::screen1_closing_socket;
  // A round end while the screen is not shown: do nothing, so the clock stops
  // (American, triple chance), or keep running rounds (European, fun target).
  bool round_end_off_screen = false;
  // A clock correction not yet used when the game is left ends with the visit
  // (American, triple chance, fun target), or carries into the round after the
  // next visit's first round end (European).
  bool correction_ends_with_visit = true;
  // The win check runs before anything of the result is stored (the
  // roulettes), or after (fun target, triple chance).
  bool win_check_first = true;

  // Texts of the message line set by the protocol; empty: none is shown.
  std::string bet_accepted_text = "Your Bet has been Accepted";
  std::string bet_below_minimum_text = "Your Bet is Less Than Minimum Bet";
  std::string take_winning_points_text = "Please Take The Winning Points";
};

class round_engine : public app::game_module {
 public:
  round_engine(app::main_screen& main, round_rules rules);
  ~round_engine() override;

  const round_rules& rules() const { return rules_; }

  // ---- round state, under the same names in every round game ----
  std::unique_ptr<Timer> round_timer;  // the round clock
  double round_time_left = 0;          // length in seconds of the clock's current run
  double round_time_remaining = 0;     // seconds left, recomputed at every tick
  net::money total_bet = 0;
  bool bet_accepted = false;
  bool bet_send = false;  // a bet request is in flight
  net::money won_amount = 0;  // the untaken win
  net::money won_amount_store = 0;
  bool win_recieved = false;
  double held_result = -1;  // the held result; -1 for none
  double final_position = 0;
  bool rotation_wait = false;
  double game_play = 0;
  net::money previous_total = 0;  // the rebet memory's total
  double access_win_value_count = 5;
  double take_count = 5;
  std::unique_ptr<Timer> win_wait;
  // The take count-up.
  std::unique_ptr<Timer> take_timer;
  net::money act_bal = 0, balance_temp = 0, temp_winAmt = 0, tempWinAmt_1 = 0;
  // The clock correction for the next round end: the shared one of the
  // controller unless the game keeps its own (set_own_time_fix()).
  double& time_fix();

  // ---- the protocol ----
  void game_selection();
  void complete_roulette_login(const std::string& answer);

  void roulette_timer_fn();
  void roulette_timercomplete_fn();
  // The clock's steps at 10 seconds left (betting closes, the automatic bet)
  // and at 5 (the result request unless a win is untaken), as a tick runs
  // them; a game whose clock can jump past them runs them itself.
  void ten_seconds_step();
  void five_seconds_step();

  bool bet_allowed() const;
  void roulette_bet_ok_fn();
  void completed_betok(const std::string& answer);
  void bet_failed();  // I/O and security errors

  void access_win_value();
  void completed_access_win_value(const std::string& answer);
  void access_win_failed();
  void complete_win_wait();

  void roulette_take_fn();
  void take_timer_fn();
  void take_timer_cmplt();
  void roulette_take_call_fn();
  void completed_roulette_take_fn(const std::string& answer);
  void take_failed();

  void roulette_timefix_fn();
  virtual void completed_timefix_fn(const std::string& answer);

  void close_roulette_game_fn();

  // ---- for the game ----
  bool on_screen() const;
  double seconds_left() const { return round_time_remaining; }
  // The round steps of the screen's set-up: result and in-flight flags
  // cleared, an idle one-second wait, five sends for the result and the take.
  void enter_round_screen();
  // The landing's round steps: the stored win becomes the round's win, the
  // play counter rises, the held result is consumed. True when it won.
  bool land_round();
  // Stops the round clock and starts a new run of run_length(seconds).
  void start_round_clock(double seconds);
  // What a run of the clock may last, whatever figure it was worked out
  // from: whole seconds, at least one and at most the round's length plus the
  // largest correction kept; a figure that is not a number gives a full round.
  double run_length(double seconds) const;
  // The largest clock correction a time answer may give; beyond it the game closes.
  static constexpr double kLargestCorrection = 8;
  void stop_round_clock();
  // The round state's values at every showing of screen 1.
  void startup_round_values();
  void won_amount_stores() override { won_amount_store = 0; }

 protected:
  // A game with a clock correction of its own (the European roulette).
  void set_own_time_fix(double* field) { own_time_fix_ = field; }
  app::main_screen& m() const { return *main_; }

  // ---- requests ----
  // The player field of the requests (uid or login_uid, as rules say).
  Params player_fields() const;
  Params player_fields(round_rules::player who) const;
  // The game's fields of the bet beside game_id, dev, current_balance,
  // total_bet and game_play: its stakes (and returns list).
  virtual void add_bet_fields(Params& form) = 0;

  // ---- answers ----
  // The game's keys of a true start answer (stakes, last result, history ...),
  // after the engine has taken credit, total, game_play and the untaken win.
  virtual void restore_round(const boost::json::object& answer) = 0;
  // The sum of the stakes restore_round() put back: the round's total when
  // the answer's own total cannot be read.
  virtual net::money restored_total() const { return 0; }
  // Sets `into` from the answer's key when that reads as a finite number, and
  // says so; otherwise `into` keeps its value (a wheel angle that cannot be
  // read leaves the wheel where it is).
  static bool take_if_number(const boost::json::object& answer, std::string_view key, double& into);
  // How a bet, win or take answer reads; the defaults are the American rules
  // (strict status for the bet, "wait"/true/"Fail" for the win, loose for the
  // take; unreadable answers close the game).
  virtual bet_verdict read_bet_answer(const std::optional<boost::json::object>& answer);
  virtual result_verdict read_result_answer(const std::optional<boost::json::object>& answer);
  virtual take_verdict read_take_answer(const std::optional<boost::json::object>& answer);
  // The client's own return for the result of a true win answer (win check).
  virtual net::money expected_win(const boost::json::object& answer) = 0;
  // The game's part of a matching result: the held result (held_result),
  // the final position, the wheel angle, the history.
  virtual void store_result(const boost::json::object& answer) = 0;
  // The game's part of a true take answer, after the engine's (balance, play
  // counter, win and total zeroed, acceptance and waiting cleared): rest the
  // wheel, rebet button, betting, history, chips.
  virtual void take_accepted(const boost::json::object& answer) = 0;

  // ---- screen hooks ----
  virtual void launched() {}                          // after the start request is posted
  virtual void show_message(const std::string&) {}    // the message line
  virtual void tick_display() {}                      // a tick's display (step 1 of a tick)
  virtual void betting_time_over() {}                 // 10 seconds left: buttons rest, betting closes
  virtual void after_automatic_bet(bool /*sent*/) {}  // 10 seconds left, after the automatic bet's test
  virtual void bet_request_screen() {}                // the bet goes: BET OK rests, betting closes
  virtual void bet_not_accepted() {}                  // bet_verdict::not_accepted
  virtual void expired_screen() {}                    // bet "Expired": betting closes
  virtual void chips_enabled(bool /*on*/) {}
  virtual void start_spin() = 0;
  virtual void take_pressed() {}                      // TAKE took: sound, message, board
  virtual void take_button_rest() {}
  // A take answer that leaves the win untaken (neither taken nor closing),
  // after the count-up is stopped: the screen shows the win as not collected.
  virtual void take_not_taken() {}
  // The count-up's two texts (only called while the screen is shown).
  virtual void show_take_balance(const std::string& /*text*/) {}
  virtual void show_take_win(const std::string& /*text*/) {}
  virtual void closing_screen() {}                    // the game's closing steps (betting, spin)

 private:
  void send(const std::string& name, Params fields, std::function<void(const std::string&)> complete,
            std::function<void()> failed);
  void completed_result(const std::string& answer, std::uint64_t landings_at_send);
  bool history_readable(const boost::json::object& o, const std::vector<std::string>& keys) const;
  void store_and_spin(const boost::json::object& answer);

  app::main_screen* main_;
  round_rules rules_;
  double* own_time_fix_ = nullptr;
  std::uint64_t landings_ = 0;  // spins landed; a result answer knows its round by it
};

using net::two_decimals;

}  // namespace orv::games
