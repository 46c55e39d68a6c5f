#include "games/live_tables/ten_number_wheel.h"

#include <algorithm>
#include <cmath>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/live_tables/table_kit.h"
#include "games/live_tables/table_screen.h"
#include "games/live_tables/ten_number_wheel_art.h"
#include "games/live_tables/ten_number_wheel_names.h"
#include "lobby/lobby_screen.h"
#include "net/api_request.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/scroll_pane.h"
#include "platform/system/trace.h"

namespace orv::games {

namespace json = boost::json;

using namespace ten_number_wheel_names;

ten_number_wheel::ten_number_wheel(app::main_screen& main) : app::game_module(main) {}

ten_number_wheel::~ten_number_wheel() { frame_work(false, false); }

void ten_number_wheel::register_screens() {
  main().register_screen(
      kScreen, [](DisplayObject& root) { ten_number_wheel_art::build_screen(root); },
      [this] { ten_number_wheel_screen_setup(); });
  // No request before the change of screen: the table is reached from its set-up.
  main().lobby().set_launch("zorbit_icon", [this] { main().show_screen(kScreen); });
}

bool ten_number_wheel::on_screen() const {
  return const_cast<ten_number_wheel*>(this)->main().current_screen() == kScreen;
}

template <class T>
T* ten_number_wheel::obj(std::string_view name) const {
  return table_kit::object_on<T>(const_cast<ten_number_wheel*>(this)->main(), kScreen, name);
}
// The betting's own file looks up these kinds too.
template DisplayObject* ten_number_wheel::obj<DisplayObject>(std::string_view) const;
template Clip* ten_number_wheel::obj<Clip>(std::string_view) const;
template ScrollPane* ten_number_wheel::obj<ScrollPane>(std::string_view) const;

void ten_number_wheel::set_text(std::string_view name, const std::string& text) {
  table_kit::set_text_on(main(), kScreen, name, text);
}

void ten_number_wheel::show_balance() {
  const std::string b = net::two_decimals(main().record.game_balance);
  set_text("zbtproTimerBalance_txt", b);
  set_text("zbtproTimerBalance0_txt", b);
}

void ten_number_wheel::play(const std::unique_ptr<Sound>& s) { table_kit::play(s); }

void ten_number_wheel::make_sounds() {
  auto& bank = main().platform().sounds;
  zbtproTimer_coin_select_snd = bank.make("sfx_selectchip");
  zbtproTimer_chipplace = bank.make("sfx_chipplace");
  zbtproTimer_removechip = bank.make("sfx_removechip");
  zbtproTimer_button_snd = bank.make("zbt_pro_timer_btnclick");
  zbtproTimer_pls_bets_snd = bank.make("sfx_place_bets");
  zbtproTimer_lstchs_snd = bank.make("sfx_last_chance");
  zbtproTimer_noMre_bets_snd = bank.make("sfx_nomoregames");
  zbtproTimer_whl_rotation_snd = bank.make("sfx_simplerotation");
  zbtproTimer_wheel_rotation_snd = bank.make("sfx_wheelspin");
  zbtproTimer_wheel_complete_snd = bank.make("sfx_result");
  sfx_youwin1 = bank.make("sfx_youwin");
  sfx_youwin1->complete.on(this, &ten_number_wheel::audioComplete_win);
}

// ---- Entry ---------------------------------------------------------------------------

void ten_number_wheel::ten_number_wheel_screen_setup() {
  ++visit_;
  auto& loop = main().platform().loop;
  // 1.
  make_sounds();
  // 2.
  gameSummaryId.clear();
  gameSummaryBet.clear();
  gameSummaryWon.clear();
  summaryObjects.clear();
  server_value_recieved = false;
  socket_value_recieved = false;
  game_started = 0;
  unique_id = 0;
  waiting_timer = std::make_unique<Timer>(loop, kGuardMs, 1);
  waiting_timer->complete.on(this, &ten_number_wheel::waiting_timer_complete_fn);
  // 3.
  set_text("player_txt", "welcome, " + main().record.user_name);
  show_balance();
  set_text("zbtproTimer_totalBet_txt", "0.00");
  set_text("zbtproTimer_totalwin_txt", "0.00");
  // 4.
  zbtproTimer_gamestarted = false;
  zbtpro_round_bets_open = false;
  zbtproTimer_totalBet = 0;
  zbtproTimer_previous_total = 0;
  zbtproTimer_win_amount = 0;
  zbtproTimer_history_val.assign(10, 0);
  zbtproTimer_history_bon.assign(10, 1);
  // 5.
  for (int b = 1; b <= 5; ++b)
    if (auto* p = obj<Clip>(popup_name(b))) {
      p->set_visible(false);
      p->goto_and_play(11);
    }
  for (const char* name : {"insufficient_balance", "game_unavailable", "network_error"})
    if (auto* o = obj(name)) o->set_visible(false);
  if (auto* glow = obj<Clip>("zbt_wheel_glow")) {
    glow->goto_and_stop(1);
    glow->set_visible(false);
  }
  // 6. The round clock is an idle timer until a round message starts one.
  zbtproTimer_actual_time = 0;
  zbtproTimer_timeleft = 0;
  zbtproTimer_timer = std::make_unique<Timer>(loop, 1, 1);
  ZBPT_timer_whl_rotation_val = kStartSpeed;
  ZBPT_timer_whl_rotation_valrecieved = false;
  zbtproTimer_winNo = 0;
  zbtproTimer_bnsNo = 1;
  for (int n = 0; n < 10; ++n) zbtproTimer_wheelAngle[n] = n == 9 ? 180 : 144 - 36 * n;
  if (auto* r = obj<Clip>(kResult)) {
    r->set_visible(true);
    r->goto_and_stop(6);
  }
  set_text(std::string(kResult) + "/win_position_text", "");
  // 7. The board's entry state.
  show_buttons({kOdd, kEven, kDouble, kPrevious, kClear}, false);
  for (int v : kChipValues)
    if (auto* chip = obj<Clip>(chip_name(v))) chip->goto_and_stop(1);
  wire_chips(true);
  zbtproTimer_coinValue = 5;
  if (auto* chip = obj<Clip>(chip_name(5))) chip->goto_and_stop(2);
  for (std::size_t n = 0; n < 10; ++n) {
    auto& p = zbtproTimer_positions_array[n];
    p = zbtpro_position{};
    if (auto* c = obj<Clip>(kPositionNames[n])) p.clip = c->ref_as<Clip>();
  }
  zbtproTimer_reset_values_fn();
  if (auto* ok = obj("insufficient_balance/insuf/ok_btn"))
    ok->on_press.on(this, &ten_number_wheel::insufficient_balance_hide_fn);
  if (auto* info = obj(kInfo)) info->set_visible(false);
  if (auto* o = obj(std::string(kInfo) + "/rules")) o->on_press.on(this, &ten_number_wheel::show_info_rules_fn);
  if (auto* o = obj(std::string(kInfo) + "/history"))
    o->on_press.on(this, &ten_number_wheel::show_info_history_fn);
  if (auto* o = obj(std::string(kInfo) + "/close_btn"))
    o->on_press.on(this, &ten_number_wheel::close_infowindow_fn);
  if (auto* cover = obj("zbt_connect")) cover->set_visible(true);
  // 8.
  zbtproTimer_accessServer_fn();
  zbtproTimer_connect();
  // 9.
  if (auto* bar = obj("zbt_timer_mask")) bar->set_mask(obj("zbt_timer_masktop"));
  if (auto* top = obj("zbt_timer_masktop")) top->set_x(kMaskStartX);
  minNum = 0;
  zbtproTimer_displayhistory_fn();
  // 10.
  for (const char* name : {"game_unavailable", "network_error", "zbtproTimer_close_btn", "close_zbtp"})
    if (auto* o = obj(name)) o->on_press.on(this, &ten_number_wheel::zbtproTimer_close_fn);
}

// ---- Balance request ---------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_accessServer_fn() {
  const auto& r = main().record;
  const std::uint64_t visit = visit_;
  auto current = [this, visit] { return visit == visit_ && on_screen(); };
  main().api().send(
      "init", net::api_query::token, r.api, {{"uid", net::form_number(r.uid)}, {"game_id", kGameId}},
      {[this, current](const std::string& a) {
         if (current()) completed_zbtproTimer_accessServer_fn(a);
       },
       [this, current] {
         if (current()) zbtproTimer_accessServer_error_fn();
       },
       [this, current] {
         if (current()) zbtproTimer_accessServer_error_fn();
       }});
}

void ten_number_wheel::completed_zbtproTimer_accessServer_fn(const std::string& answer) {
  auto o = net::read_object(answer);
  if (!o || !net::strict_true(net::member(*o, "status"))) {
    zbtproTimer_closing();
    show_panel("game_unavailable");
    return;
  }
  main().record.game_balance = net::money_at(*o, "credit");
  unique_id = net::number_at(*o, "play_id");
  show_balance();
  server_value_recieved = true;
  if (socket_value_recieved && zbtproTimer_actual_time > kCloseAt) zbtproTimer_enableEvents_fn();
  if (socket_value_recieved)
    if (auto* cover = obj("zbt_connect")) cover->set_visible(false);
}

void ten_number_wheel::zbtproTimer_accessServer_error_fn() {
  // The round goes on behind the panel until the player presses it.
  show_panel("network_error");
}

void ten_number_wheel::show_panel(const char* name) {
  if (auto* p = obj(name)) {
    p->set_visible(true);
    p->bring_to_front();
  }
}

void ten_number_wheel::fail_table() {
  show_panel("network_error");
  zbtproTimer_closing();
}

void ten_number_wheel::refuse_table() {
  show_panel("game_unavailable");
  zbtproTimer_closing();
}

// ---- Table socket ---------------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_connect() {
  zbtproTimer_socket = main().platform().sockets.create();
  auto& s = *zbtproTimer_socket;
  // The socket is made anew at every entry, so nothing of an earlier visit's
  // socket can reach this one; its handlers still act only on screen 19.
  s.on_connected.on(this, &ten_number_wheel::zbtproTimer_connect_fn);
  s.on_data.on(this, &ten_number_wheel::zbtproTimer_data_fn);
  s.on_closed.on(this, &ten_number_wheel::zbtproTimer_socketclose_fn);
  s.on_io_error.on(this, [this](const std::string&) { zbtproTimer_socketclose_fn(); });
  s.on_security_error.on(this, [this](const std::string&) { zbtproTimer_socketclose_fn(); });
  s.connect(main().record.server_ip, main().platform().settings.ten_number_wheel_port);
}

void ten_number_wheel::zbtproTimer_connect_fn() {
  if (!on_screen()) return;
  const auto& r = main().record;
  json::object m{{"action", "Initial_start"},
                 {"api_token", r.api},
                 {"user_id", net::json_number(r.uid)},
                 {"agent_id", r.agent_id},
                 {"stock_id", r.stock_id},
                 {"current_balance", net::json_number(r.game_balance)},
                 {"dev", r.dev}};
  zbtproTimer_socket->send(json::serialize(m));
}

void ten_number_wheel::zbtproTimer_socketclose_fn() {
  if (!on_screen()) return;
  fail_table();
}

void ten_number_wheel::zbtproTimer_data_fn(const std::string& text) {
  if (!on_screen()) return;
  auto m = net::read_object(text);
  if (!m) return;
  auto kind = net::text_at(*m, "message");
  if (kind == "Initial_start") take_start(*m);
  else if (kind == "Start_game") take_round(*m);
  else if (kind == "angle_no") take_result(*m);
}

void ten_number_wheel::take_history(const json::object& m, bool& ok) {
  auto history = table_kit::whole_list(net::member(m, "history"), 10, 0, 9);
  auto bonus = table_kit::whole_list(net::member(m, "bonus"), 10, 1, 5);
  ok = history && bonus;
  if (!ok) return;
  zbtproTimer_history_val = *history;
  zbtproTimer_history_bon = *bonus;
}

void ten_number_wheel::set_wheel(double rotation) {
  if (auto* w = obj("ZBPT_wheel")) w->set_rotation(rotation);
}

void ten_number_wheel::start_round_clock(int ticks) {
  stop_round_clock();
  zbtproTimer_timer = std::make_unique<Timer>(main().platform().loop, 1000, ticks);
  zbtproTimer_timer->tick.on(this, &ten_number_wheel::zbtproTimer_displayTimer_fn);
  zbtproTimer_timer->complete.on(this, &ten_number_wheel::zbtproTimer_completeTimer_fn);
  zbtproTimer_timer->start();
}

void ten_number_wheel::stop_round_clock() {
  if (zbtproTimer_timer) zbtproTimer_timer->stop();
  zbtproTimer_timer.reset();
}

void ten_number_wheel::take_start(const json::object& m) {
  bool ok = false;
  take_history(m, ok);
  double time = net::number_at(m, "time");
  if (!ok || !std::isfinite(time)) {
    refuse_table();
    return;
  }
  // Whole seconds, never more than a round has: a clock of fractional
  // seconds would never meet its 5-second step, so betting would stay open
  // through the spin and the stakes would never reach the table.
  time = std::min<double>(kRoundSeconds, std::floor(time));
  // 1.
  socket_value_recieved = true;
  // 2.
  if (time > 0) {
    zbtpro_round_bets_open = false;
    zbtproTimer_actual_time = time;
    zbtproTimer_timeleft = kRoundSeconds - time;
    start_round_clock(static_cast<int>(time));
    zbtproTimer_gamestarted = true;
    if (server_value_recieved && zbtproTimer_actual_time > kCloseAt) zbtproTimer_enableEvents_fn();
  }
  // 3.
  if (server_value_recieved)
    if (auto* cover = obj("zbt_connect")) cover->set_visible(false);
  // 4.
  zbtproTimer_displayhistory_fn();
  set_wheel(zbtproTimer_wheelAngle[static_cast<std::size_t>(zbtproTimer_history_val[9])]);
}

void ten_number_wheel::take_round(const json::object& m) {
  if (game_started != 0) return;
  bool ok = false;
  take_history(m, ok);
  if (!ok) {
    refuse_table();
    return;
  }
  // 1.
  zbtpro_round_bets_open = false;
  zbtproTimer_timeleft = 0;
  start_round_clock(kRoundSeconds);
  zbtproTimer_actual_time = kRoundSeconds;
  // 2.
  zbtproTimer_displayhistory_fn();
  // 3.
  socket_value_recieved = true;
  if (server_value_recieved) zbtproTimer_enableEvents_fn();
  // 4.
  set_wheel(zbtproTimer_wheelAngle[static_cast<std::size_t>(zbtproTimer_history_val[9])]);
}

void ten_number_wheel::take_result(const json::object& m) {
  if (!zbtproTimer_gamestarted) return;
  auto number = table_kit::whole_in(net::member(m, "win_no"), 0, 9);
  auto bonus = table_kit::whole_in(net::member(m, "bonus"), 1, 5);
  const net::money win = net::money_at(m, "win_amount");
  if (!number || !bonus || win.is_nan()) {
    refuse_table();
    return;
  }
  // 1.
  ZBPT_timer_whl_rotation_valrecieved = true;
  zbtproTimer_winNo = *number;
  zbtproTimer_bnsNo = *bonus;
  zbtproTimer_win_amount = win;
  // 2.
  if (auto* inner = obj<Clip>("zbtproTimer_inner_wheel")) {
    inner->goto_and_stop(1);
    inner->set_visible(false);
  }
  if (auto* r = obj<Clip>(kResult)) {
    r->set_visible(true);
    r->goto_and_stop(*bonus);
  }
  set_text(std::string(kResult) + "/win_position_text", "");
  // 3. The slow-down from here turns the wheel 171 degrees less than six
  // turns, so it comes to rest on the number by itself.
  set_wheel(zbtproTimer_wheelAngle[*number] + 170);
  // 4.
  main().platform().sounds.stop_all();
  play(zbtproTimer_wheel_rotation_snd);
  // 5.
  const net::money total = round_total();
  if (total > 0) {
    gameSummaryId.push_back(unique_id);
    gameSummaryBet.push_back(total);
    gameSummaryWon.push_back(win);
  }
  // 6. The win check.
  const net::money ours = round_stake(*number) * kPayout * *bonus;
  // The table is there but its figure is wrong: not a lost connection.
  if (ours != win) refuse_table();
}

net::money ten_number_wheel::round_stake(std::size_t number) const {
  return zbtpro_round_bets_open ? zbtproTimer_positions_array[number].value : 0;
}

net::money ten_number_wheel::round_total() const { return zbtpro_round_bets_open ? zbtproTimer_totalBet : 0; }

void ten_number_wheel::zbtpro_send_bet_values() {
  if (!on_screen() || !zbtproTimer_socket) return;
  unique_id += 1;
  json::array bets;
  for (std::size_t n = 0; n < 10; ++n) bets.push_back(net::json_number(round_stake(n)));
  json::object m{{"action", "Bet_values"},
                 {"unique_id", net::json_number(unique_id)},
                 {"current_balance", net::json_number(main().record.game_balance)},
                 {"total_bet", net::json_number(round_total())},
                 {"bet_values", std::move(bets)},
                 {"api_token", main().record.api}};
  zbtproTimer_socket->send(net::serialize_shortest(m));
}

// ---- Round clock ------------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_displayTimer_fn() {
  const double gone = zbtproTimer_timer->current_count() + zbtproTimer_timeleft;
  // 1.
  zbtproTimer_actual_time = kRoundSeconds - gone;
  // 2.
  const double left = zbtproTimer_actual_time;
  set_text("fortune_time_txt", (left < 10 ? "00 : 0" : "00 : ") + plain(left));
  // 3.
  if (auto* top = obj("zbt_timer_masktop")) top->set_x(kMaskStartX + kMaskStep * gone);
  // 4.
  if (left == kCloseAt) {
    zbtproTimer_disableAllEvents_fn();
    zbtpro_send_bet_values();
    zbtproTimer_rebet_setting_fn();
  }
  // 5.
  if (left == kLastChanceAt) {
    if (auto* pop = obj<Clip>("zbt_timer_pop_lst")) pop->goto_and_play(2);
    play(zbtproTimer_lstchs_snd);
  }
}

void ten_number_wheel::zbtproTimer_completeTimer_fn() {
  // 1.
  frame_work(true, static_cast<bool>(count_up_frames_));
  // 2.
  if (auto* inner = obj<Clip>("zbtproTimer_inner_wheel")) {
    inner->set_visible(true);
    inner->play();
  }
  // 3.
  waiting_timer->reset();
  waiting_timer->start();
  // 4.
  main().platform().sounds.stop_all();
  play(zbtproTimer_whl_rotation_snd);
}

void ten_number_wheel::waiting_timer_complete_fn() {
  if (!on_screen()) return;
  // The result is in when the wheel is slowing down to it, or has stopped.
  if (ZBPT_timer_whl_rotation_valrecieved || !wheel_frames_) return;
  fail_table();
}

// Starts or ends the two per-frame works: the wheel's motion and the count-up.
void ten_number_wheel::frame_work(bool wheel, bool count_up) {
  DisplayObject* root = on_screen() ? main().screen() : nullptr;
  auto set = [&](Ref<DisplayObject>& held, bool on, void (ten_number_wheel::*fn)()) {
    if (auto* old = held.get()) old->on_enter_frame.off(this, fn);
    held.reset();
    if (on && root) {
      held = root->ref();
      root->on_enter_frame.on(this, fn);
    }
  };
  set(wheel_frames_, wheel, &ten_number_wheel::zbtproTimer_rotate_wheel_fn);
  set(count_up_frames_, count_up, &ten_number_wheel::you_win_txt_fn);
}

// ---- Wheel ---------------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_rotate_wheel_fn() {
  auto* wheel = obj("ZBPT_wheel");
  if (!wheel) return;
  // 1.
  wheel->set_rotation(wheel->rotation() + ZBPT_timer_whl_rotation_val);
  // 2.
  if (!ZBPT_timer_whl_rotation_valrecieved) return;
  if (ZBPT_timer_whl_rotation_val > 2) {
    ZBPT_timer_whl_rotation_val -= 0.1;
    return;
  }
  wheel_stop();
}

void ten_number_wheel::wheel_stop() {
  const auto n = static_cast<std::size_t>(zbtproTimer_winNo);
  // 1.
  set_wheel(zbtproTimer_wheelAngle[n]);
  frame_work(false, static_cast<bool>(count_up_frames_));
  // 2.
  zbtproTimer_history_val.erase(zbtproTimer_history_val.begin());
  zbtproTimer_history_bon.erase(zbtproTimer_history_bon.begin());
  zbtproTimer_history_val.push_back(zbtproTimer_winNo);
  zbtproTimer_history_bon.push_back(zbtproTimer_bnsNo);
  // 3.
  if (auto* glow = obj<Clip>("zbt_wheel_glow")) {
    glow->set_visible(true);
    glow->play();
  }
  // 4.
  set_text("zbtproTimer_totalwin_txt", net::two_decimals(zbtproTimer_win_amount));
  set_text(std::string(kResult) + "/win_position_text", plain(zbtproTimer_winNo));
  // 5.
  ZBPT_timer_whl_rotation_valrecieved = false;
  // 6.
  zbtproTimer_accessServer_fn();
  // 7.
  zbtproTimer_gamestarted = false;
  // 8.
  main().platform().sounds.stop_all();
  // 9.
  auto& result = zbtproTimer_wheel_complete_snd;
  if (zbtproTimer_win_amount > 0) {
    result->complete.on(this, &ten_number_wheel::audioComplete);
    play(result);
  } else {
    result->complete.off(this, &ten_number_wheel::audioComplete);
    play(result);
    zbtproTimer_displayhistory_fn();
    game_started = 0;
  }
}

// ---- You win ---------------------------------------------------------------------------

void ten_number_wheel::audioComplete() {
  zbtproTimer_wheel_complete_snd->complete.off(this, &ten_number_wheel::audioComplete);
  if (!on_screen()) return;
  const net::money w = zbtproTimer_win_amount;
  const double b = zbtproTimer_bnsNo;
  const net::money base = w / net::money::from_double(b);
  // 1.
  minNum = base <= 100 ? 0 : base <= 1000 ? 50 : 500;
  // 2.
  if (auto* pop = obj<Clip>(popup_name(static_cast<int>(b)))) {
    pop->set_visible(true);
    if (auto* inner = pop->find("zbtpro_timer_youwon")) inner->set_visible(true);
    pop->bring_to_front();
    pop->goto_and_play(2);
  }
  // 3.
  play(sfx_youwin1);
  frame_work(static_cast<bool>(wheel_frames_), true);
  game_started = 0;
  trace("ten-number wheel: you win " + plain(w));
}

void ten_number_wheel::you_win_txt_fn() {
  const double b = zbtproTimer_bnsNo;
  const net::money base = zbtproTimer_win_amount / net::money::from_double(b);
  if (minNum < base) minNum += 1;
  const std::string pop = popup_name(static_cast<int>(b)) + "/zbtpro_timer_youwon/";
  set_text(pop + "youwon_txt", net::two_decimals(minNum));
  set_text(pop + "totwon_txt", net::two_decimals(minNum * b));
}

void ten_number_wheel::audioComplete_win() {
  if (!on_screen()) return;
  frame_work(static_cast<bool>(wheel_frames_), false);
  const double b = zbtproTimer_bnsNo;
  const std::string pop = popup_name(static_cast<int>(b)) + "/zbtpro_timer_youwon/";
  set_text(pop + "youwon_txt", net::two_decimals(zbtproTimer_win_amount / net::money::from_double(b)));
  set_text(pop + "totwon_txt", net::two_decimals(zbtproTimer_win_amount));
  zbtproTimer_displayhistory_fn();
}

// ---- Closing ---------------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_closing() {
  // 1. A connection still under way is abandoned too: nothing of this visit
  // may talk to the table after it, nor its balance request act.
  if (zbtproTimer_socket) zbtproTimer_socket->close();
  ++visit_;
  // 2.
  zbtproTimer_disableAllEvents_fn();
  // 3.
  frame_work(false, false);
  // 4.
  if (waiting_timer) waiting_timer->reset();
  // 5.
  if (zbtproTimer_timer) zbtproTimer_timer->stop();
  // 6.
  remove_summary_rows();
  // 7.
  main().platform().sounds.stop_all();
}

void ten_number_wheel::zbtproTimer_close_fn() {
  zbtproTimer_closing();
  main().show_screen(2);
}

void ten_number_wheel::remove_summary_rows() {
  for (auto& row : summaryObjects)
    if (auto* r = row.get()) r->destroy();
  summaryObjects.clear();
}

// ---- History strip and info window --------------------------------------------------------

void ten_number_wheel::zbtproTimer_displayhistory_fn() {
  for (std::size_t i = 0; i < 10 && i < zbtproTimer_history_val.size() && i < zbtproTimer_history_bon.size(); ++i) {
    auto* box = obj<Clip>("history_box_" + std::to_string(i));
    if (!box) continue;
    const double n = zbtproTimer_history_val[i], b = zbtproTimer_history_bon[i];
    auto* number = box->find_as<TextField>("number_txt");
    auto* bonus = box->find_as<TextField>("bonusnumber_txt");
    auto* mark = box->find_as<Clip>("bns");
    // 1. and 2.: a boosted result shows its number beside its mark instead
    // of alone; each field is set once, to what it ends with (a flood of
    // start messages sets the strip at every one).
    const bool boosted = b > 1;
    box->goto_and_stop(static_cast<int>(n) + 1);
    if (number) number->set_text(boosted ? std::string() : plain(n));
    if (bonus) bonus->set_text(boosted ? plain(n) : std::string());
    if (mark) mark->goto_and_stop(boosted ? static_cast<int>(b) : 1);
  }
}

void ten_number_wheel::zbtpro_showinfo_fn() {
  if (auto* info = obj(kInfo)) {
    info->set_visible(true);
    info->bring_to_front();
  }
  show_info_rules_fn();
}

void ten_number_wheel::show_info_rules_fn() {
  const std::string w = std::string(kInfo) + "/";
  if (auto* t = obj<Clip>(w + "rules")) t->goto_and_stop(2);
  if (auto* t = obj<Clip>(w + "history")) t->goto_and_stop(1);
  if (auto* o = obj(w + "historywindow")) o->set_visible(false);
  if (auto* o = obj(w + "rules_window")) o->set_visible(true);
  auto* pane = obj<ScrollPane>(w + "rules_window/scrlpanel");
  if (pane && pane->content()) pane->set_source(pane->content());
}

void ten_number_wheel::show_info_history_fn() {
  const std::string w = std::string(kInfo) + "/";
  if (auto* t = obj<Clip>(w + "rules")) t->goto_and_stop(1);
  if (auto* t = obj<Clip>(w + "history")) t->goto_and_stop(2);
  if (auto* o = obj(w + "historywindow")) o->set_visible(true);
  if (auto* o = obj(w + "rules_window")) o->set_visible(false);
  remove_summary_rows();
  auto* pane = obj<ScrollPane>(w + "historywindow/historyscrlpane");
  DisplayObject* rows = pane ? pane->content() : nullptr;
  net::money bets = 0, wins = 0;
  const std::size_t count = std::min({gameSummaryId.size(), gameSummaryBet.size(), gameSummaryWon.size()});
  for (std::size_t i = 0; i < count; ++i) {
    bets += gameSummaryBet[i];
    wins += gameSummaryWon[i];
    if (!rows) continue;
    auto* row = rows->add_child(ten_number_wheel_art::make_historylist());
    row->set_y(40.0 * static_cast<double>(i));
    auto put = [&](const char* field, const std::string& v) {
      if (auto* t = row->find_as<TextField>(field)) t->set_text(v);
    };
    put("slNo_txt", plain(static_cast<double>(i + 1)));
    put("idNo_txt", plain(gameSummaryId[i]));
    put("btNo_txt", plain(gameSummaryBet[i]));
    put("wnNo_txt", plain(gameSummaryWon[i]));
    summaryObjects.push_back(row->ref());
  }
  if (pane && rows) pane->set_source(rows);
  set_text(w + "historywindow/ttbtTxt", plain(bets));
  set_text(w + "historywindow/ttwnTxt", plain(wins));
}

void ten_number_wheel::close_infowindow_fn() {
  if (auto* info = obj(kInfo)) info->set_visible(false);
}

}  // namespace orv::games
