#pragma once
// triple_chance: the three-digit number game of screen 10.
//
// Rounds of 120 seconds that the server times, over the round requests with
// game id "17". The result, 000 to 999, comes to rest on three digit wheels.
// The player stakes in three windows: the last digit (single, paid 9 times),
// the last two digits (double, 90 times) or all three (triple, 900 times, on
// a grid of 100 cells that shows one hundred at a time behind ten tabs).
// Chips go on cells only while a window is zoomed; rows, columns and the
// whole hundred take one chip per cell, and every placing repeats while held.
//
// The round itself is the round engine's; this class holds the game's
// differences as rules and hooks: its start keys, the twelve stake lists of
// its bet, its answers' statuses ("expired", "fail"), its win check, the
// clock restart of its time answer, and everything on the screen.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json/object.hpp>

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

class triple_chance : public round_engine {
 public:
  static constexpr int kScreen = 10;
  static constexpr double kRoundSeconds = 120;
  static constexpr int kSingleLimit = 5000, kDoubleLimit = 1000, kGridLimit = 100;
  static constexpr double kSinglePays = 9, kDoublePays = 90, kTriplePays = 900;

  // The wheels' angle tables, by digit: where each wheel begins its slow-down
  // (wheels 1 and 3, wheel 2) and where it comes to rest (wheels 1 and 3,
  // wheel 2).
  static constexpr std::array<double, 10> tripple_wheel_pos = {351, 315, 279, 243, 207, 171, 135, 99, 63, 27};
  static constexpr std::array<double, 11> tripple_wheel_pos1 = {9, 333, 297, 261, 225, 189, 153, 117, 81, 45, 9};
  static constexpr std::array<double, 10> last_posArr1 = {1440, 1404, 1368, 1332, 1296,
                                                          1260, 1224, 1188, 1152, 1116};
  static constexpr std::array<double, 10> last_posArr2 = {-1080, -756, -792, -828, -864,
                                                          -900,  -936, -972, -1008, -1044};

  static round_rules triple_rules();

  // The three windows.
  enum class window { single, dbl, triple };

  // A bet cell, with the fields the cell object carries.
  struct cell {
    Ref<Clip> clip;
    window in = window::single;
    int index = 0;           // the digit, or the last two digits
    net::money betLimit = 0;
    net::money value = 0;        // single and double: the stake; grid: the working copy
    int hundred = 0;         // grid: the hundred the working copy was taken from
    std::string string_no;   // the label (the working copy for the grid)
    std::array<net::money, 10> values{};          // grid: the stake on each hundred
    std::array<std::string, 10> string_nos;   // grid: the label of each hundred
  };

  // The stakes as the server exchanges them: 10 single, 100 double and ten
  // lists of 100 for the hundreds.
  struct stake_arrays {
    std::vector<net::money> single, dbl;
    std::array<std::vector<net::money>, 10> triple;
    void zero();
    bool empty() const { return single.empty(); }
  };

  explicit triple_chance(app::main_screen& main);
  ~triple_chance() override;

  void register_screens() override;
  void startup_values() override;

  // ---- Rounds (the protocol's steps are the engine's) ----------------------------
  void triple_chance_game_selection() { game_selection(); }
  void complete_tripplefun_login(const std::string& answer) { complete_roulette_login(answer); }
  void triple_chance_screen_setup();
  void tripple_initial_conditions();
  void tripple_take_fn() { roulette_take_fn(); }
  void close_tripple_game_fn() { close_roulette_game_fn(); }
  void tripple_exit_fn();
  void completed_timefix_fn(const std::string& answer) override;

  // ---- Windows and cells ------------------------------------------------------------
  void functionForPushingObjects();
  void value_setting_tripple_fn() { value_setting_tripple_fn(tripple_stakes); }
  void numberDisplayingfN(int hundred);
  void reset_tripple_values_fn();
  void tripple_select_fn(const PointerEvent& e);
  void tripple_fun_coin_select_fn(const PointerEvent& e);
  void tripple_fun_coin_display_fn();
  void single_window_zoom(const PointerEvent& e) { zoom(window::single); }
  void double_window_zoom(const PointerEvent& e) { zoom(window::dbl); }
  void tripple_window_zoom(const PointerEvent& e) { zoom(window::triple); }
  void tripple_window_zoomout();
  void window_zoom_out();

  // ---- Bets and cancels ---------------------------------------------------------------
  void add_betting_tripple_fn();
  void addCoinListeners();
  void remove_betting_tripple_fn();
  void add_tripple_coin_fn(const PointerEvent& e);
  void stop_single_timer_betting();
  void tripple_single_timer_fn();
  void tripple_betting_fn(cell& c);
  void tripple_row_bet_fn(const PointerEvent& e);
  void tripple_row_timer_fn();
  void stop_tripple_row_betting();
  void tripple_column_bet_fn(const PointerEvent& e);
  void tripple_column_timer_fn();
  void stop_tripple_column_betting();
  void hundred_bet_fn(const PointerEvent& e);
  void tripple_hundred_timer_fn();
  void stop_tripple_hundred_betting();
  void single_bet_canceling_fn();
  void double_bet_canceling_fn();
  void tripple_bet_canceling_fn();
  void double_specific_bet_canceling();
  void tripple_cancelling_fn(cell& c);
  void tripple_previous_bet_fn() { tripple_previous_fn(); }
  void tripple_previous_fn();
  void tripple_bet_ok_fn1() { tripple_bet_keyboard(); }
  void tripple_bet_keyboard();

  // ---- Wheels and result ------------------------------------------------------------------
  void rotate_tripple_fun_wheel_fn();
  void tripple_rotate_wheel_fn();
  void wheel_bg_invisible_fn();
  void DisplyWin_no();
  void tripple_history_fn();
  void WheelZooming_fN(const PointerEvent& e);

  // The client's return of the cells' stakes for a result 0 to 999.
  net::money tripple_win_calculation(int result) const;

  // ---- The game's own state ------------------------------------------------------------
  double tripple_win_position = 0;
  // The digits of the last result (hundreds, tens, units); -1 while none is
  // held. They stay held after a spin: only a result or start answer changes them.
  double tripple_pos_1 = -1, tripple_pos_2 = -1, tripple_pos_3 = -1;
  stake_arrays tripple_stakes;           // tripple_SingleArray, tripple_DoubleArray, tripple_Array0..9
  stake_arrays tripple_previous_stakes;  // the previous bet's
  std::vector<double> tripple_history_singles, tripple_history_doubles, tripple_history_tripples;

  std::array<cell, 10> single_cells;
  std::array<cell, 100> double_cells;
  std::array<cell, 100> grid_cells;
  std::vector<cell*> triplePosArr;
  int startIndex = 0;
  net::money tripple_fun_coin_value = 1;

  std::string cancel_str;
  cell* tripple_single_object = nullptr;
  Ref<Clip> tripple_row_object, tripple_column_object, tripple_hundred_object;
  int tripple_row_number = 0, tripple_column_number = 0;
  window tripple_row_window = window::dbl, tripple_column_window = window::dbl;
  std::unique_ptr<Timer> tripple_single_timer, tripple_row_timer, tripple_column_timer, tripple_hundred_timer;

  double tripple_num = 15;
  double rotationtime_setter = 40;
  double tripple_rotation_count1 = 0, tripple_rotation_count2 = 0, tripple_rotation_count3 = 0;
  bool zoomVarbl = true;
  // A bet answered "fail" this round: the server holds no stake of it.
  bool tripple_bet_refused = false;

 protected:
  // ---- The engine's hooks ---------------------------------------------------------------
  void add_bet_fields(Params& form) override;
  void restore_round(const boost::json::object& answer) override;
  net::money restored_total() const override;
  bet_verdict read_bet_answer(const std::optional<boost::json::object>& answer) override;
  result_verdict read_result_answer(const std::optional<boost::json::object>& answer) override;
  take_verdict read_take_answer(const std::optional<boost::json::object>& answer) override;
  net::money expected_win(const boost::json::object& answer) override;
  void store_result(const boost::json::object& answer) override;
  void take_accepted(const boost::json::object& answer) override;
  void take_not_taken() override;
  void show_message(const std::string& text) override;
  void tick_display() override;
  void betting_time_over() override;
  void after_automatic_bet(bool sent) override;
  void bet_request_screen() override;
  void bet_not_accepted() override;
  void expired_screen() override { remove_betting_tripple_fn(); }
  void chips_enabled(bool on) override { arm_chips(on); }
  void start_spin() override { rotate_tripple_fun_wheel_fn(); }
  void take_pressed() override;
  void take_button_rest() override { light("tripple_take_btn", false); }
  void show_take_balance(const std::string& text) override { set_text("winner_box/tripple_balance_txt", text); }
  void show_take_win(const std::string& text) override { set_text("score_box/tripple_total_won_txt", text); }
  void closing_screen() override;

 private:
  template <class T = DisplayObject>
  T* obj(std::string_view name);
  DisplayObject* window_object(window w);
  cell* cell_of(const DisplayObject* clip);
  cell& cell_in(window w, int index) { return w == window::single ? single_cells[index] : w == window::dbl ? double_cells[index] : grid_cells[index]; }
  void value_setting_tripple_fn(const stake_arrays& from);
  void draw(cell& c, net::money value, const std::string& label);
  void zoom(window w);
  void wire_zoom_clicks(bool armed);
  void wire_zoom_out(std::optional<window> w);
  void place_row(window w, int row);
  void place_column(window w, int column);
  void place_hundred();
  // The state of a row's or a column's press.
  struct line_press {
    Ref<Clip>& object;
    int& number;
    window& where;
    const std::unique_ptr<Timer>& timer;
  };
  void press_line(const PointerEvent& e, const line_press& line, const char* cancel,
                  void (triple_chance::*place)(window, int), void (triple_chance::*stop)());
  void take_shown_hundred(cell& c);
  void choose_tab(int hundred, const std::string& label);
  void arm_chips(bool armed);
  void set_wheels(double h, double t, double u);
  void show_result_arrow();
  void mark_winner(cell& c, const std::string& label);
  void restart(const std::unique_ptr<Timer>& timer);
  void light(const char* button, bool lit);
  void set_text(std::string_view name, const std::string& text);
  void show_balance();
  void show_total();
  void play(const std::unique_ptr<Sound>& sound);
  void shrink_wheel_view();
  void unwire_stage();
  // Ends the holds' repeats, by whatever path the screen is left.
  void screen_left();

  std::unordered_map<const DisplayObject*, cell*> cell_by_clip_;
  Ref<DisplayObject> spin_root_;  // the screen whose frames drive the spin
  bool shrink_after_spin_ = false;  // the spin grew the wheel view
};

// A result 0 to 999 as its three digits; nothing for any other value.
std::optional<std::array<int, 3>> tripple_digits(double n);

}  // namespace orv::games
