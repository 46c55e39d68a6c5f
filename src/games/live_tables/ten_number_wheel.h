#pragma once
// ten_number_wheel: the live ten-number wheel of screen 19.
//
// A table server drives 40-second rounds over a socket of its own; the API's
// /api/init brings the balance and the play id at entry and after every spin.
// Betting opens only once both the balance answer and the table's round
// message of a round are in, whatever their order, and closes with 5 seconds
// left, when the stakes go to the table. When the clock runs out the wheel
// spins until the table names the number, its bonus multiplier and the
// player's win; the game checks that win against its own figure (stake on the
// number x 9 x bonus) and leaves on any difference, brings the wheel to rest
// on the number in 181 frames, and counts a win up in its pop-up while the
// you-win sound plays. The board (ten numbers, odd, even, double, clear,
// previous bet), the history strip and the info window live here too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/json/object.hpp>

#include "app/game_module.h"
#include "net/money.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/net/text_socket.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv::app {
class main_screen;
}

namespace orv::games {

class ten_number_wheel : public app::game_module {
 public:
  static constexpr int kScreen = 19;
  static constexpr const char* kGameId = "74";
  static constexpr int kRoundSeconds = 40;
  // Betting closes and the stakes go with this many seconds left.
  static constexpr int kCloseAt = 5;
  static constexpr int kLastChanceAt = 10;
  static constexpr int kNumberLimit = 5000;
  static constexpr int kDoubleLimit = 2500;
  static constexpr double kPayout = 9;
  static constexpr double kStartSpeed = 20;
  static constexpr int kGuardMs = 10000;
  // The time bar's mask: at x 965 when a round begins, 5 units on per second.
  static constexpr double kMaskStartX = 965;
  static constexpr double kMaskStep = 5;
  static constexpr std::array<int, 6> kChipValues = {2, 5, 10, 50, 100, 500};
  static constexpr double kStackScale = 0.28;

  // One number of the board.
  struct zbtpro_position {
    Ref<Clip> clip;
    Ref<TextField> bet_txt;  // found at its first use in a visit
    net::money value = 0;  // this round's stake
    net::money rebet = 0;  // the stake of the round before, for the previous-bet button
    std::vector<Ref<DisplayObject>> coins_array;
  };

  explicit ten_number_wheel(app::main_screen& main);
  ~ten_number_wheel() override;

  void register_screens() override;

  // ---- Round -------------------------------------------------------------------------
  void ten_number_wheel_screen_setup();
  void zbtproTimer_accessServer_fn();
  void completed_zbtproTimer_accessServer_fn(const std::string& answer);
  void zbtproTimer_accessServer_error_fn();
  void zbtproTimer_connect();
  void zbtproTimer_connect_fn();
  void zbtproTimer_data_fn(const std::string& text);
  void zbtpro_send_bet_values();
  void zbtproTimer_socketclose_fn();
  void zbtproTimer_displayTimer_fn();
  void zbtproTimer_completeTimer_fn();
  void waiting_timer_complete_fn();
  void zbtproTimer_rotate_wheel_fn();
  void audioComplete();
  void you_win_txt_fn();
  void audioComplete_win();
  void zbtproTimer_closing();
  void zbtproTimer_close_fn();

  // ---- Board -------------------------------------------------------------------------
  void zbtproTimer_reset_values_fn();
  void zbtproTimer_enableEvents_fn();
  void zbtproTimer_disableAllEvents_fn();
  void zbtproTimer_coin_select_fn(const PointerEvent& e);
  void zbtproTimer_addBetMouseEvent_fn(const PointerEvent& e);
  void zbtproTimer_addBets_fn(std::size_t number);
  void zbtproTimer_addCoin_fn(std::size_t number);
  void zbtproTimer_displayCoin_fn(std::size_t number);
  void zbtproTimer_odd_bet_fn();
  void zbtproTimer_even_bet_fn();
  void zbtproTimer_double_fn();
  void zbtproTimer_clearAll_mouseEvent_fn();
  void zbtproTimer_rebet_setting_fn();
  void zbtproTimer_prevBet_mouseEvent_fn();
  void insufficient_balance_hide_fn();
  void zbtproTimer_displayhistory_fn();
  void zbtpro_showinfo_fn();
  void show_info_rules_fn();
  void show_info_history_fn();
  void close_infowindow_fn();

  // The stakes on 0 to 9.
  std::array<net::money, 10> stakes() const;

  // ---- Round state ---------------------------------------------------------------------
  bool server_value_recieved = false;
  bool socket_value_recieved = false;
  double game_started = 0;
  bool zbtproTimer_gamestarted = false;
  double zbtproTimer_actual_time = 0;
  double zbtproTimer_timeleft = 0;
  std::unique_ptr<Timer> zbtproTimer_timer;
  std::unique_ptr<Timer> waiting_timer;
  double ZBPT_timer_whl_rotation_val = kStartSpeed;
  bool ZBPT_timer_whl_rotation_valrecieved = false;
  double zbtproTimer_winNo = 0;
  double zbtproTimer_bnsNo = 1;
  net::money zbtproTimer_win_amount = 0;
  std::array<double, 10> zbtproTimer_wheelAngle{};
  std::vector<double> zbtproTimer_history_val;
  std::vector<double> zbtproTimer_history_bon;
  double unique_id = 0;
  std::vector<double> gameSummaryId;
  std::vector<net::money> gameSummaryBet, gameSummaryWon;
  std::vector<Ref<DisplayObject>> summaryObjects;
  net::money minNum = 0;
  // Whether betting opened in the round under way: a round without it has no
  // stakes of its own, whatever the board still shows of the round before.
  bool zbtpro_round_bets_open = false;

  // ---- Board state ----------------------------------------------------------------------
  net::money zbtproTimer_coinValue = 5;
  net::money zbtproTimer_totalBet = 0;
  net::money zbtproTimer_previous_total = 0;
  std::array<zbtpro_position, 10> zbtproTimer_positions_array;

  // ---- Sounds ---------------------------------------------------------------------------
  std::unique_ptr<Sound> zbtproTimer_coin_select_snd;
  std::unique_ptr<Sound> zbtproTimer_chipplace;
  std::unique_ptr<Sound> zbtproTimer_removechip;
  std::unique_ptr<Sound> zbtproTimer_button_snd;
  std::unique_ptr<Sound> zbtproTimer_pls_bets_snd;
  std::unique_ptr<Sound> zbtproTimer_lstchs_snd;
  std::unique_ptr<Sound> zbtproTimer_noMre_bets_snd;
  std::unique_ptr<Sound> zbtproTimer_whl_rotation_snd;
  std::unique_ptr<Sound> zbtproTimer_wheel_rotation_snd;
  std::unique_ptr<Sound> zbtproTimer_wheel_complete_snd;
  std::unique_ptr<Sound> sfx_youwin1;

  std::unique_ptr<TextSocket> zbtproTimer_socket;

 private:
  bool on_screen() const;
  template <class T = DisplayObject>
  T* obj(std::string_view name) const;
  void set_text(std::string_view name, const std::string& text);
  void show_balance();
  void show_panel(const char* name);
  // The table's word is refused (a value that cannot be, a win that does not
  // match): the game-unavailable panel and the closing.
  void refuse_table();
  void fail_table();
  void open_betting_if_ready();
  void start_round_clock(int ticks);
  void stop_round_clock();
  void take_history(const boost::json::object& message, bool& ok);
  void take_start(const boost::json::object& message);
  void take_round(const boost::json::object& message);
  void take_result(const boost::json::object& message);
  void wheel_stop();
  void set_wheel(double rotation);
  void frame_work(bool wheel, bool count_up);
  net::money round_stake(std::size_t number) const;
  net::money round_total() const;
  bool balance_covers(net::money amount);
  bool can_place(std::size_t number);
  void show_insufficient();
  void show_previous_if_usable();
  void show_buttons(std::initializer_list<const char*> names, bool shown);
  void wire_board(bool on);
  void wire_chips(bool on);
  void remove_stack(zbtpro_position& p);
  void remove_summary_rows();
  // The info window's tabs and their windows, with the rules' or the history's in front.
  void show_info_tab(bool rules);
  void play(const std::unique_ptr<Sound>& s);
  void make_sounds();
  std::optional<std::size_t> number_of(const PointerEvent& e) const;

  // The visit under way: an answer or socket event of an earlier one is stale.
  std::uint64_t visit_ = 0;
  Ref<DisplayObject> wheel_frames_;     // the screen whose frames turn the wheel
  Ref<DisplayObject> count_up_frames_;  // and count the win up

  // The objects found by name in this visit: a flood of start messages
  // reopens the betting at every one, some seventy lookups each. An entry of
  // an earlier visit is looked up again (and its slot reused).
  struct Found {
    Ref<DisplayObject> object;
    std::uint64_t visit = 0;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  DisplayObject* found(std::string_view name) const;
  // The stake's field of a position.
  TextField* bet_text(zbtpro_position& p);
  mutable std::unordered_map<std::string, Found, NameHash, std::equal_to<>> found_;
};

}  // namespace orv::games
