// The ten-number wheel's round: the balance request, the table's socket and
// its messages, the stakes sent at the close and the round clock.

#include "games/live_tables/ten_number_wheel.h"

#include <algorithm>
#include <cmath>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/live_tables/table_kit.h"
#include "games/live_tables/ten_number_wheel_names.h"
#include "net/api_request.h"
#include "net/number_text.h"
#include "net/wire_value.h"

namespace orv::games {

namespace json = boost::json;

using namespace ten_number_wheel_names;

// ---- Balance request ---------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_accessServer_fn() {
  const auto& r = main().record;
  const std::uint64_t visit = visit_;
  // An answer can arrive after the player has left or come back. The visit number is copied when
  // the request is sent, and the three callbacks drop an answer unless that number still matches
  // and the screen is up.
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
  // The balance goes out with the stakes, and the play id is the number that
  // zbtpro_send_bet_values raises by one before it sends them.
  main().record.game_balance = net::money_at(*o, "credit");
  unique_id = net::number_at(*o, "play_id");
  show_balance();
  server_value_recieved = true;
  // The balance answer and the table's first message can come in either order. Whichever is second
  // finds the other's flag set, opens betting if enough time is left, and lifts the cover.
  // wheel_stop asks for the balance again after a spin; while the clock still stands at 0, that
  // answer opens nothing.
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

// Used when the connection is lost or no result comes in time; refuse_table is for a table that
// answers with something unusable.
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
  // An I/O or security error ends the table just as a close does, so the error text is not used.
  s.on_io_error.on(this, [this](const std::string&) { zbtproTimer_socketclose_fn(); });
  s.on_security_error.on(this, [this](const std::string&) { zbtproTimer_socketclose_fn(); });
  // Connecting comes last, so no event of the new socket can arrive before its handler is set.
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
  // The table answers this with a message of the same name, which take_start handles.
  zbtproTimer_socket->send(json::serialize(m));
}

void ten_number_wheel::zbtproTimer_socketclose_fn() {
  if (!on_screen()) return;
  fail_table();
}

void ten_number_wheel::zbtproTimer_data_fn(const std::string& text) {
  if (!on_screen()) return;
  auto m = net::read_object(text);
  // Text that is not a JSON object is dropped and the table stays open, and so does a message of
  // any other kind. The three handlers below are the ones that refuse the table over bad content.
  if (!m) return;
  auto kind = net::text_at(*m, "message");
  if (kind == "Initial_start") take_start(*m);
  else if (kind == "Start_game") take_round(*m);
  else if (kind == "angle_no") take_result(*m);
}

void ten_number_wheel::take_history(const json::object& m, bool& ok) {
  // Both lists are read before either is stored, so a bad one leaves the old pair in place. The
  // two run side by side: entry i of the bonuses belongs to entry i of the numbers.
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
  // A running clock is stopped and freed first, so two start messages in a row cannot leave two
  // clocks ticking.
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
  bool strip_shown = false;
  // With a time of 0 there is no round to join: the history and the wheel are still set, and the
  // clock waits for the next Start_game.
  if (time > 0) {
    zbtpro_round_bets_open = false;
    zbtproTimer_actual_time = time;
    // This is the part of the round already gone on joining. In a 40-second round joined with 25
    // left it is 15, so the first tick counts 1 + 15 = 16 gone and shows 24.
    zbtproTimer_timeleft = kRoundSeconds - time;
    start_round_clock(static_cast<int>(time));
    zbtproTimer_gamestarted = true;
    if (server_value_recieved && zbtproTimer_actual_time > kCloseAt) {
      zbtproTimer_enableEvents_fn();
      strip_shown = true;
    }
  }
  // 3.
  if (server_value_recieved)
    if (auto* cover = obj("zbt_connect")) cover->set_visible(false);
  // 4. The opening of the betting has just shown this history (a flood of
  // start messages would draw the strip twice at every one).
  if (!strip_shown) zbtproTimer_displayhistory_fn();
  // Entry 9 is the newest result, so the wheel stands where the last round left it.
  set_wheel(zbtproTimer_wheelAngle[static_cast<std::size_t>(zbtproTimer_history_val[9])]);
}

void ten_number_wheel::take_round(const json::object& m) {
  // A new round is dropped while this is set, so it cannot reset the clock and the wheel in the
  // middle of another. wheel_stop clears it after a round without a win, audioComplete after a
  // win.
  if (game_started != 0) return;
  bool ok = false;
  take_history(m, ok);
  if (!ok) {
    refuse_table();
    return;
  }
  // 1.
  zbtpro_round_bets_open = false;
  // A full round starts with nothing gone, so the tick count alone gives the time used.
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
  // wheel_stop clears this flag, so a result that arrives after the wheel has stopped changes
  // nothing.
  if (!zbtproTimer_gamestarted) return;
  auto number = table_kit::whole_in(net::member(m, "win_no"), 0, 9);
  auto bonus = table_kit::whole_in(net::member(m, "bonus"), 1, 5);
  // The table's own figure is what gets shown and listed. It is also checked at the end against
  // stake times payout times bonus: 20 on the winning number with a payout of 9 and a bonus of 3
  // must give 540, or the table is refused.
  const net::money win = net::money_at(m, "win_amount");
  if (!number || !bonus || win.is_nan()) {
    refuse_table();
    return;
  }
  // 1.
  ZBPT_timer_whl_rotation_valrecieved = true;
  // These are stored only after the three values have passed the check above. wheel_stop and the
  // count-up read them later, when the message itself is gone.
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
  // The badge shows the bonus at once, but the number stays blank until wheel_stop writes it, so
  // the result is not given away during the spin.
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
    // The three lists grow together, one entry a round, and rounds without a stake are left out.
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
  // Stakes can lie on the board while betting has not opened for this round. They count as 0 here
  // and in round_total, so the message, the win check and the history agree on what was staked.
  return zbtpro_round_bets_open ? zbtproTimer_positions_array[number].value : 0;
}

net::money ten_number_wheel::round_total() const { return zbtpro_round_bets_open ? zbtproTimer_totalBet : 0; }

void ten_number_wheel::zbtpro_send_bet_values() {
  if (!on_screen() || !zbtproTimer_socket) return;
  // The id is raised before the message is built, so a play id of 1200 is sent as 1201.
  // take_result later lists the round under the same number.
  unique_id += 1;
  json::array bets;
  // Ten values go out, with 0 for a number without a stake, because the place in the list is what
  // names the number.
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
  // The clock's own count starts at 0 even when the player joins late, so the seconds gone before
  // that are added.
  const double gone = zbtproTimer_timer->current_count() + zbtproTimer_timeleft;
  // 1.
  zbtproTimer_actual_time = kRoundSeconds - gone;
  // 2.
  const double left = zbtproTimer_actual_time;
  // The extra 0 keeps two digits: 9 seconds left reads 00 : 09.
  set_text("fortune_time_txt", (left < 10 ? "00 : 0" : "00 : ") + plain(left));
  // 3.
  if (auto* top = obj("zbt_timer_masktop")) top->set_x(kMaskStartX + kMaskStep * gone);
  // 4.
  if (left == kCloseAt) {
    // Input is shut off before the stakes are sent, so they cannot change after the table has
    // them. The test above needs an exact match, which whole seconds give once in a round that
    // starts above the closing time.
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

// The wheel starts to turn without knowing its number; take_result supplies it, before or during
// the spin. A count-up that is still running from the last win is carried on.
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
  // The wait runs from the start of the spin, and waiting_timer_complete_fn fails the table if no
  // result has come by its end.
  waiting_timer->start();
  // 4.
  main().platform().sounds.stop_all();
  play(zbtproTimer_whl_rotation_snd);
}

void ten_number_wheel::waiting_timer_complete_fn() {
  if (!on_screen()) return;
  // The result is in when the wheel is slowing down to it, or has stopped.
  if (ZBPT_timer_whl_rotation_valrecieved || !wheel_frames_) return;
  // Reached only while the wheel is still turning with no number to stop on.
  fail_table();
}

}  // namespace orv::games
