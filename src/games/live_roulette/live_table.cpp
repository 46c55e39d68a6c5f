#include "games/live_roulette/live_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/fun_roulette/board_layout.h"
#include "games/live_roulette/live_table_art.h"
#include "net/api_request.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/system/trace.h"

namespace orv::games {

namespace json = boost::json;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string plain(double v) { return net::shortest_decimal(v); }
std::string plain(net::money v) { return net::shortest_decimal(v); }

Color number_colour(int n) {
  if (n == 0) return 0x00CC00;
  return board_layout::is_red(n) ? 0xFF0000 : 0xFFCC00;
}

}  // namespace

live_table::live_table(app::main_screen& main, table_profile profile)
    : game_module(main), profile_(std::move(profile)) {
  history.fill(kNaN);
}

live_table::~live_table() {
  stop_frames();
  if (join_timer) join_timer->stop();
  if (socket) socket->close();
}

bool live_table::on_screen() const {
  return const_cast<live_table*>(this)->m().current_screen() == profile_.screen;
}

DisplayObject* live_table::find_object(std::string_view name) const {
  if (!on_screen() || name.empty()) return nullptr;
  return const_cast<live_table*>(this)->m().object(name);
}

void live_table::set_text(const std::string& name, const std::string& text) {
  if (auto* t = obj<TextField>(name)) t->set_text(text);
}

void live_table::show(const std::string& name, bool shown) {
  if (auto* o = obj(name)) o->set_visible(shown);
}

void live_table::play(const std::string& sound) {
  if (sound.empty()) return;
  // One prompt at a time: the next one takes the place of the last.
  prompt_snd_ = m().platform().sounds.make(sound);
  prompt_snd_->play();
}

std::string live_table::format(net::money v, live_number_format f) const {
  if (f == live_number_format::two_decimals) return net::two_decimals(v);
  return plain(v);
}

void live_table::show_balance() { set_text(profile_.names.balance_txt, plain(m().record.game_balance)); }

void live_table::show_total() { set_text(profile_.names.total_txt, format(total_bets, profile_.total_format)); }

// ---- Visit --------------------------------------------------------------------------

void live_table::screen_setup() {
  const auto& n = profile_.names;
  ++visit_;
  closed_ = false;
  show(n.networkerror, false);
  show(n.doublebt, false);
  show(n.home_btn, false);
  show(n.refund, false);
  set_text(n.info_txt, "");
  auto& loop = m().platform().loop;
  stop_clocks();
  again_timer = std::make_unique<Timer>(loop, 1, 1);
  value_timer = std::make_unique<Timer>(loop, 1, 1);
  if (socket) socket->close();
  socket = m().platform().sockets.create();
  bank_status = "high";
  return_value = -1;
  total_bets_temp = 0;
  time_fix = 0;
  no_more_bets = true;
  betting_open = false;
  running = false;
  set_text(n.winval_txt, "");
  show(n.gameunavailable, false);
  show(n.ball, false);
  start_frames();
  show(n.stand, false);
  show(n.value_tip, false);
  show(n.tip, false);
  coin_value = 2;
  total_bets = 0;
  total_won = 0;
  show(n.rebet, false);
  history.fill(kNaN);
  start_angles = live_board::start_angle_table;
  for (std::size_t i = 0; i < live_board::kPositions; ++i) {
    auto& p = positions[i];
    p = position{};
    if (auto* clip = obj<Clip>(european_board::positions[i].name.view())) {
      p.clip = clip->ref_as<Clip>();
      clip->on_over.on(this, &live_table::toolTip);
      clip->on_out.on(this, &live_table::remove_tip);
    }
    p.minvalue = profile_.limits[i].min;
    p.maxvalue = profile_.limits[i].max;
  }
  click_snd_ = profile_.sounds.click.empty() ? nullptr : m().platform().sounds.make(profile_.sounds.click);
  wheel_snd_ = profile_.sounds.wheel.empty() ? nullptr : m().platform().sounds.make(profile_.sounds.wheel);
  // A table without a port has no socket (the roulette spin). A live table
  // waits for its server with a notice; a silent one is a lost connection.
  end_join_wait();
  if (profile_.port) {
    show(n.connect_notice, true);
    join_timer = std::make_unique<Timer>(loop, kJoinWaitMs, 1);
    join_timer->complete.on(this, &live_table::join_wait_over);
    join_timer->start();
    connect();
  }
  for (const char* b : live_board::chip_buttons)
    if (auto* chip = obj(n.chip_prefix + b)) chip->on_press.on(this, &live_table::addcoin_value);
  if (auto* home = obj(n.home_btn)) home->on_click.on(this, &live_table::goto_lobby);
  if (auto* panel = obj(n.networkerror)) panel->on_click.on(this, &live_table::goto_lobby);
}

void live_table::close_game() {
  if (closed_) return;
  closed_ = true;
  if (auto* stand = obj(profile_.names.stand)) stand->stop_tweens();
  stop_frames();
  running = false;
  end_join_wait();
  // Closed in any state: one still connecting would otherwise connect later
  // and greet the table for a visit that has ended.
  if (socket) socket->close();
  stop_clocks();
  // Zeroed before the board is cleared, so nothing goes back to the balance:
  // stakes sent are the server's to settle, stakes not sent never reached it,
  // and the lobby's credit answer brings the server's figure.
  zeroValue();
  clearCoins();
  betting_open = false;
  closing();
}

void live_table::goto_lobby() {
  close_game();
  m().show_screen(2);
}

void live_table::movetolobby() {
  show(profile_.names.gameunavailable, false);
  goto_lobby();
}

// ---- Socket ------------------------------------------------------------------------

void live_table::connect() {
  socket->on_data.on(this, &live_table::on_data);
  socket->on_connected.on(this, &live_table::on_connection);
  socket->on_io_error.on(this, &live_table::socket_failed);
  socket->on_closed.on(this, &live_table::socket_failed);
  socket->on_security_error.on(this, &live_table::socket_failed);
  const auto& settings = m().platform().settings;
  socket->connect(m().record.server_ip, profile_.port ? settings.*(profile_.port) : 0);
}

void live_table::on_connection() {
  if (!on_screen() || closed_) return;
  getvaluesfromserver();
  json::object hello{{"hello", "initial_start"}, {"api", m().record.api}};
  socket->send(json::serialize(hello));
}

void live_table::socket_failed() {
  if (!on_screen() || closed_) return;
  close_game();
  show_network_error();
}

void live_table::join_wait_over() {
  if (!on_screen() || closed_) return;
  close_game();
  show_network_error();
}

void live_table::end_join_wait() {
  if (join_timer) {
    join_timer->stop();
    join_timer->complete.off(this, &live_table::join_wait_over);
  }
  show(profile_.names.connect_notice, false);
}

void live_table::show_network_error() { show(profile_.names.networkerror, true); }

void live_table::on_data(const std::string& text) {
  if (!on_screen() || closed_) return;
  const auto o = net::read_object(text);
  if (!o) return;
  const auto kind = net::text_at(*o, "messsage");
  if (!kind) return;
  // The server's word on where the round stands ends the wait for it.
  if (*kind == "initial_start" || *kind == "start_timer") end_join_wait();
  if (*kind == "initial_start") initial_start(*o);
  else if (*kind == "history") {
    take_history(net::member(*o, "history"));
    history_redraw();
  } else if (*kind == "start_timer") start_timer(*o);
  else if (*kind == "roll_no") roll_no(*o);
}

void live_table::take_history(const json::value* h) {
  history.fill(kNaN);
  if (!h || !h->is_array()) return;
  const auto& a = h->as_array();
  for (std::size_t i = 0; i < kHistory && i < a.size(); ++i) {
    // Only pockets are results: 50, empty places and anything off the wheel
    // show blank. An empty text or null is an empty place, not the zero.
    const auto& v = a[i];
    std::optional<double> number;
    if (v.is_number()) number = net::to_number(v);
    else if (v.is_string()) number = net::parse_decimal(v.get_string());
    if (!number) continue;
    if (auto n = live_board::pocket(*number)) history[i] = *n;
  }
}

void live_table::initial_start(const json::object& o) {
  const auto& n = profile_.names;
  const int R = profile_.round_length, B = profile_.bet_close;
  set_text(n.won_txt, "");
  show(n.refund, false);
  const double told = net::number_at(o, "time_left");
  if (std::isnan(told)) return;
  // Whole seconds of the round: a fraction is cut off (the clock ticks whole
  // seconds and must meet its bet close), a time before the round's start
  // counts from its start, and one past its length is the whole round gone.
  const auto left = static_cast<int>(std::clamp(std::floor(told), 0.0, static_cast<double>(R)));
  time_fix = left;
  if (left < R) {
    new_round_clock(R - left);
    const double roll = net::number_at(o, "roll_no");
    if (roll != -1) {
      const auto pocket = live_board::pocket(roll);
      return_value = pocket ? *pocket : -1;
      if (pocket) angle = start_angles[static_cast<std::size_t>(*pocket)];
    }
  }
  if (left < B) {
    new_bet_close_timer(B - left);
    if (m().record.game_balance >= 2 && !no_more_bets) {
      open_betting();
      show(n.tip, false);
    }
  }
}

void live_table::start_timer(const json::object& o) {
  const auto& n = profile_.names;
  // A round start that comes after the bet close but before the round end
  // ends that round first: its stakes are out, and its result or refund is due.
  if (again_timer && again_timer->running() && value_timer && !value_timer->running()) round_end();
  show(n.refund, false);
  set_text(n.won_txt, "");
  show(n.home_btn, true);
  time_fix = 0;
  take_history(net::member(o, "history"));
  history_redraw();
  start_timer_opening();
  new_round_clock(profile_.round_length);
  new_bet_close_timer(profile_.bet_close);
}

void live_table::roll_no(const json::object& o) {
  const auto pocket = live_board::pocket(net::number_at(o, "numb"));
  // A number off the wheel is no number: the round ends with the refund.
  return_value = pocket ? *pocket : -1;
  if (pocket) angle = start_angles[static_cast<std::size_t>(*pocket)];
}

void live_table::new_round_clock(int ticks) {
  auto& loop = m().platform().loop;
  if (again_timer) {
    again_timer->stop();
    again_timer->tick.off(this, &live_table::display_timer);
    again_timer->complete.off(this, &live_table::round_end);
  }
  again_timer = std::make_unique<Timer>(loop, 1000, ticks);
  again_timer->start();
  initialise_ring();
  show(profile_.names.clock_clip, true);
  again_timer->tick.on(this, &live_table::display_timer);
  again_timer->complete.on(this, &live_table::round_end);
}

void live_table::new_bet_close_timer(int ticks) {
  auto& loop = m().platform().loop;
  if (value_timer) {
    value_timer->stop();
    value_timer->complete.off(this, &live_table::bet_close_fn);
  }
  value_timer = std::make_unique<Timer>(loop, 1000, ticks);
  value_timer->start();
  value_timer->complete.on(this, &live_table::bet_close_fn);
}

void live_table::stop_clocks() {
  if (again_timer) {
    again_timer->stop();
    again_timer->tick.off(this, &live_table::display_timer);
    again_timer->complete.off(this, &live_table::round_end);
  }
  if (value_timer) {
    value_timer->stop();
    value_timer->complete.off(this, &live_table::bet_close_fn);
  }
}

// ---- Round clock -------------------------------------------------------------------

void live_table::display_timer() {
  if (!again_timer) return;
  const double elapsed = again_timer->current_count() + time_fix;
  set_text(profile_.names.clock_txt, "Time left:" + plain(profile_.round_length - elapsed));
  draw_ring(elapsed);
  if (elapsed == 10) play(profile_.sounds.secondsleft);
}

void live_table::draw_ring(double elapsed) {
  const double R = profile_.round_length;
  ring_limit = std::floor((elapsed * 100 / R) * 3.6);
  auto* clock = obj(profile_.names.clock_clip);
  auto* layer = clock ? clock->try_find(profile_.names.ring_layer) : nullptr;
  if (layer) {
    const Color colour = elapsed > profile_.ring_red_after      ? 0xFF0000
                         : elapsed > profile_.ring_yellow_after ? 0xFFFF7F
                                                                : 0x33CC33;
    auto& g = layer->graphics();
    g.clear().line_style(3, colour, 1);
    layer->set_alpha(0.4);
    const double r = profile_.ring_radius;
    for (double i = ring_limit; i <= 360; ++i) {
      const double a = i * std::numbers::pi / 180;
      g.move_to(0, 0).line_to(std::sin(a) * r, -std::cos(a) * r).line_to(0, 0);
    }
  }
  if (ring_limit > 360) {
    ring_limit = 360;
    initialise_ring();
  }
}

void live_table::initialise_ring() {
  auto* clock = obj(profile_.names.clock_clip);
  ring_limit = 0;
  if (!clock) return;
  while (auto* old = clock->try_find(profile_.names.ring_layer)) old->destroy();
  auto* layer = clock->add<DisplayObject>(profile_.names.ring_layer);
  layer->set_mouse_enabled(false);
  layer->graphics().line_style(3, 0xFF0000).move_to(0, -profile_.ring_radius);
  layer->set_position(0, 0);
  // The clock's text and face stay above the ring.
  if (auto* face = clock->try_find("face")) face->bring_to_front();
}

// ---- Bet close and round end ---------------------------------------------------------

json::object live_table::values_message(const live_board::stakes& s) {
  const auto& r = m().record;
  json::array bets, wins;
  for (net::money v : s) bets.push_back(net::json_number(v));
  for (net::money v : live_board::possible_wins(s)) wins.push_back(net::json_number(v));
  json::object o;
  o["hello"] = "values";
  const bool green = profile_.keys == live_values_keys::green;
  if (green) {
    o["param2"] = nullptr;
    o["phpsessid"] = net::json_text(r.phpsessid);
  }
  o["uid"] = net::json_number(r.uid);
  o["uniqid"] = net::json_number(r.uniqid);
  o["dev"] = r.dev;
  o["total_bet"] = net::json_number(total_bets);
  o["current_balance"] = net::json_number(r.game_balance);
  if (green) {
    o["agent_id"] = r.agent_id;
    o["stock_id"] = r.stock_id;
  }
  o["bet_values"] = std::move(bets);
  o["win_values"] = std::move(wins);
  if (profile_.keys != live_values_keys::blue) o["bankstatus"] = net::json_text(bank_status);
  if (!green) {
    o["agent_id"] = r.agent_id;
    o["stock_id"] = r.stock_id;
  }
  return o;
}

void live_table::bet_close_fn() {
  if (!on_screen() || closed_) return;
  no_more_bets = true;
  return_value = -1;
  const auto s = stakes();
  const auto message = values_message(s);
  if (socket && socket->connected()) socket->send(net::serialize_shortest(message));
  play(profile_.sounds.no_more);
  close_betting();
}

void live_table::round_end() {
  if (!on_screen() || closed_) return;
  initialise_ring();
  set_text(profile_.names.clock_txt, "");
  show(profile_.names.clock_clip, false);
  if (again_timer) again_timer->stop();
  if (return_value != -1) {
    rebet_add();
    rotateball();
  } else {
    show(profile_.names.refund, true);
    zeroValue();
    clearCoins();
    getvaluesfromserver();
  }
  no_more_bets = true;
}

// ---- Balance request ----------------------------------------------------------------

void live_table::getvaluesfromserver() {
  const std::uint64_t visit = visit_;
  net::api_handlers h;
  h.complete = [this, visit](const std::string& answer) { init_complete(answer, visit); };
  h.io_error = [this, visit] { init_failed(visit); };
  h.security_error = [this, visit] { init_failed(visit); };
  m().api().send("init", net::api_query::token, m().record.api, {{"game_id", profile_.game_id}}, std::move(h));
}

void live_table::init_failed(std::uint64_t visit) {
  if (!visit_open(visit)) return;
  close_game();
  show_network_error();
}

void live_table::init_complete(const std::string& answer, std::uint64_t visit) {
  if (!visit_open(visit)) return;
  const auto& n = profile_.names;
  const auto o = net::read_object(answer);
  if (!o) return init_unreadable();
  if (!net::strict_true(net::member(*o, "status"))) return init_refused();
  auto& r = m().record;
  r.game_balance = net::money_at(*o, "credit");
  show_balance();
  if (profile_.keeps_bank_status) {
    const auto* setting = net::member(*o, "setting");
    if (!setting || setting->is_null()) bank_status.reset();
    else if (setting->is_string()) bank_status = std::string(setting->get_string());
    else bank_status = json::serialize(*setting);
  }
  r.uid = net::number_at(*o, "user_id");
  r.uniqid = net::number_at(*o, "play_id");
  set_text(n.hand_id, plain(r.uid) + profile_.hand_infix + plain(r.uniqid));
  init_good();
}

void live_table::init_unreadable() {
  show(profile_.names.gameunavailable, false);
  close_game();
  show_network_error();
}

void live_table::init_refused() {
  const auto& n = profile_.names;
  // The table stops under the panel; its stakes stay drawn until the press.
  stop_frames();
  running = false;
  // The table is stopped under its panel: the wait for the server is over too.
  end_join_wait();
  show(n.gameunavailable, true);
  wire_unavailable_exit();
  if (socket) socket->close();
  stop_clocks();
}

void live_table::wire_unavailable_exit() {
  if (auto* panel = obj(profile_.names.gameunavailable)) panel->on_click.on(this, &live_table::movetolobby);
}

void live_table::stop_wheel() {
  stop_frames();
  running = false;
}

void live_table::play_click() {
  if (click_snd_) click_snd_->play();
}

bool live_table::open_for_bets() const { return !running && value_timer && value_timer->running(); }

void live_table::init_good() {
  no_more_bets = false;
  show(profile_.names.home_btn, true);
  if (m().record.game_balance >= 5 && open_for_bets()) {
    set_text(profile_.names.total_txt, "");
    open_betting();
  }
}

void live_table::start_timer_opening() {
  if (m().record.game_balance >= 2 && !no_more_bets && !running) open_betting();
}

// ---- Opening and closing of betting ------------------------------------------------------

void live_table::wire_betting(bool on) {
  const auto& n = profile_.names;
  for (auto& p : positions) {
    Clip* clip = p.clip.get();
    if (!clip) continue;
    if (on) clip->on_click.on(this, &live_table::addcoin);
    else clip->on_click.off(this, &live_table::addcoin);
  }
  auto wire = [&](const std::string& name, Event<const PointerEvent&> DisplayObject::*event, void (live_table::*fn)()) {
    auto* o = obj(name);
    if (!o) return;
    if (on) (o->*event).on(this, fn);
    else (o->*event).off(this, fn);
  };
  wire(n.clear_all, &DisplayObject::on_press, &live_table::clearAll);
  wire(n.rebet, &DisplayObject::on_press, &live_table::rebet);
  wire(n.doublebt, &DisplayObject::on_click, &live_table::double_values);
  betting_open = on;
}

void live_table::open_betting() {
  const auto& n = profile_.names;
  set_text(n.info_txt, "");
  set_text(n.total_txt, "");
  show(n.stand, false);
  show(n.tip, false);
  for (const auto* b : {&n.clear_all, &n.rebet, &n.home_btn, &n.doublebt}) show(*b, true);
  clearCoins();
  set_text(n.total_txt, format(0, profile_.total_format));
  wire_betting(true);
  play(profile_.sounds.playplease);
}

void live_table::close_betting() {
  const auto& n = profile_.names;
  set_text(n.info_txt, "");
  for (const auto* b : {&n.clear_all, &n.rebet, &n.home_btn, &n.doublebt}) show(*b, false);
  wire_betting(false);
}

// ---- Chips and stakes -----------------------------------------------------------------------

void live_table::addcoin_value(const PointerEvent& e) {
  if (!e.current_target) return;
  for (std::size_t i = 0; i < live_board::chip_buttons.size(); ++i) {
    if (e.current_target->name() != profile_.names.chip_prefix + live_board::chip_buttons[i]) continue;
    coin_value = live_board::chip_values[i];
    if (auto* arrow = obj(profile_.names.arrw)) arrow->set_position(e.current_target->x(), e.current_target->y());
  }
}

void live_table::addcoin(const PointerEvent& e) {
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (positions[i].clip.get() == e.current_target) return place_chip(i);
}

void live_table::place_chip(std::size_t index) {
  const auto& n = profile_.names;
  auto& p = positions[index];
  net::money& B = m().record.game_balance;
  const net::money c = coin_value;
  set_text(n.winval_txt, "");
  if (B - c >= 0 && p.value + c <= p.maxvalue && total_bets + c <= live_board::kTotalLimit) {
    if (p.value + c >= p.minvalue || profile_.minimum_message.empty()) {
      p.value += c;
      B -= c;
      total_bets += c;
      redraw_stack(index);
      set_text(n.info_txt, "");
      if (click_snd_) click_snd_->play();
      chip_accepted(index);
    } else {
      set_text(n.info_txt, profile_.minimum_message);
    }
  } else if (B - c < 0) {
    balance_refused();
  } else if (p.value + c > p.maxvalue) {
    set_text(n.info_txt, "Maximum allowed bet is : " + plain(p.maxvalue));
  } else {
    set_text(n.info_txt, "Total allowed bet is : 50000");
  }
  show_balance();
  show_total();
}

void live_table::balance_refused() { set_text(profile_.names.info_txt, "Insufficient Balance"); }

net::money live_table::clear_bets(std::size_t index) {
  auto& p = positions[index];
  for (auto& chip : p.array)
    if (auto* c = chip.get()) c->destroy();
  p.array.clear();
  total_bets -= p.value;
  m().record.game_balance += p.value;
  return 0;
}

void live_table::clearCoins() {
  set_text(profile_.names.winval_txt, "");
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i].value = clear_bets(i);
  total_bets = 0;
  show_balance();
  set_text(profile_.names.total_txt, format(0, profile_.total_format));
}

void live_table::clearAll() {
  clearCoins();
  set_text(profile_.names.total_txt, format(0, profile_.total_format));
}

void live_table::zeroValue() {
  for (auto& p : positions) p.value = 0;
  total_bets = 0;
}

void live_table::rebet_add() {
  for (auto& p : positions) p.temp_value = p.value;
  total_bets_temp = total_bets;
}

void live_table::rebet() {
  net::money& B = m().record.game_balance;
  const net::money S = total_bets_temp;
  if (B > 0 && B + total_bets >= S) {
    clearCoins();
    total_bets = S;
    B -= S;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      positions[i].value = positions[i].temp_value;
      redraw_stack(i);
    }
  }
  show_balance();
  show_total();
}

void live_table::double_values() {
  net::money& B = m().record.game_balance;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    auto& p = positions[i];
    if (2 * p.value <= p.maxvalue && B - p.value >= 0) {
      B -= p.value;
      total_bets += p.value;
      p.value *= 2;
      if (p.value > 0) redraw_stack(i);
    }
  }
  show_balance();
  show_total();
}

void live_table::redraw_stack(std::size_t index) {
  auto& p = positions[index];
  for (auto& chip : p.array)
    if (auto* c = chip.get()) c->destroy();
  p.array.clear();
  Clip* clip = p.clip.get();
  if (!clip) return;
  for (double d : live_board::chip_stack(p.value)) {
    const std::size_t k = p.array.size();
    DisplayObject* chip = live_art::make_chip(*clip, d, k);
    chip->set_y(-(static_cast<double>(k) + 0.01));
    p.array.push_back(chip->ref());
  }
}

live_board::stakes live_table::stakes() const {
  live_board::stakes s{};
  for (std::size_t i = 0; i < positions.size(); ++i) s[i] = positions[i].value;
  return s;
}

// ---- Hover ------------------------------------------------------------------------------

void live_table::toolTip(const PointerEvent& e) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    Clip* clip = positions[i].clip.get();
    if (!clip || clip != e.current_target) continue;
    clip->goto_and_stop(2);
    for (auto number : european_board::newPosArr[i])
      if (Clip* pt = positions[static_cast<std::size_t>(number) + 2].clip.get()) pt->goto_and_stop(2);
    const net::money s = positions[i].value;
    if (s > 0) {
      if (auto* tip = obj(profile_.names.value_tip)) {
        if (auto* txt = tip->find_as<TextField>("txt")) txt->set_text(plain(s));
        tip->set_position(e.stage.x, e.stage.y + 40);
        tip->set_visible(true);
        tip->bring_to_front();
      }
    }
    return;
  }
}

void live_table::remove_tip(const PointerEvent& e) {
  if (!on_screen()) return;
  show(profile_.names.value_tip, false);
  if (auto* clip = dynamic_cast<Clip*>(e.current_target)) clip->goto_and_stop(1);
  for (int n = 0; n <= 36; ++n)
    if (Clip* pt = positions[static_cast<std::size_t>(n) + 2].clip.get()) pt->goto_and_stop(1);
}

// ---- Wheel and ball --------------------------------------------------------------------

void live_table::start_frames() {
  stop_frames();
  if (!on_screen()) return;
  DisplayObject* root = m().screen();
  frame_root_ = root->ref();
  root->on_enter_frame.on(this, &live_table::wheel_turn);
  wheel_turning_ = true;
}

void live_table::stop_frames() {
  if (auto* root = frame_root_.get()) {
    root->on_enter_frame.off(this, &live_table::wheel_turn);
    root->on_enter_frame.off(this, &live_table::ballRotation);
  }
  frame_root_.reset();
  wheel_turning_ = false;
}

void live_table::wheel_turn() {
  if (auto* wheel = obj(profile_.names.wheel)) wheel->set_rotation(wheel->rotation() + 2);
}

void live_table::rotateball() {
  // The run keeps the number and the angle it starts with: a number that comes
  // during the run belongs to the next round.
  run_number = return_value;
  run_angle = angle;
  i_number = live_board::kRunCounter;
  rotation_no = live_board::kRunRadius;
  show(profile_.names.stand, true);
  show(profile_.names.ball, true);
  if (auto* ball = obj(profile_.names.ball)) ball->set_z(0);
  show_balance();
  running = true;
  if (auto* root = frame_root_.get()) root->on_enter_frame.on(this, &live_table::ballRotation);
  run_started();
}

void live_table::run_started() {
  if (wheel_snd_) wheel_snd_->play();
}

void live_table::ballRotation() {
  if (!running) return;
  if (i_number > 0) {
    auto* ball = obj(profile_.names.ball);
    if (ball) ball->set_position(std::cos(run_angle) * rotation_no, std::sin(run_angle) * rotation_no);
    if (i_number < 40) {
      if (profile_.depth_jitter && ball) ball->set_z(m().platform().random() * 7);
      run_angle += 0.1;
    }
    run_angle -= 0.2;
    rotation_no -= 0.4;
    i_number -= 1.5;
    return;
  }
  ball_run_end();
}

void live_table::ball_run_end() {
  const auto& n = profile_.names;
  running = false;
  if (auto* root = frame_root_.get()) root->on_enter_frame.off(this, &live_table::ballRotation);
  m().platform().sounds.stop_all();
  const auto pocket = live_board::pocket(run_number);
  if (!pocket) return;
  const int number = *pocket;
  const std::string num = std::to_string(number);
  auto* ball = obj(n.ball);
  if (auto* mark = obj(n.wheel + "/mark" + num); ball && mark) {
    ball->set_position(mark->x(), mark->y());
    ball->set_z(0);
  }
  if (auto* tip = obj(n.tip); tip && positions[number + 2].clip) {
    Clip* pt = positions[number + 2].clip.get();
    tip->set_position(pt->x(), pt->y());
    tip->set_visible(true);
  }
  total_won = live_board::win(stakes(), number).value_or(0);
  if (profile_.sounds.callout)
    if (Sound* s = m().sounds.callout(number)) s->play();
  run_chips(number);
  if (auto* t = obj<TextField>(n.winval_txt)) {
    t->set_text(num);
    t->set_color(number_colour(number));
  }
  std::rotate(history.begin(), history.begin() + 1, history.end());
  history.back() = number;
  history_redraw();
  set_text(n.won_txt, format(total_won, profile_.won_format));
  getvaluesfromserver();
  run_finished(number);
}

void live_table::run_chips(int) {}

void live_table::run_finished(int) {
  // The stakes go; the chips of a winning round stay until betting opens
  // again, and the stand hides 2 seconds after the result.
  zeroValue();
  if (total_won == 0) {
    // The chips go with nothing back (the stakes are 0); the result stays shown.
    for (std::size_t i = 0; i < positions.size(); ++i) clear_bets(i);
    total_bets = 0;
  }
  hide_wheel_stand_later();
}

void live_table::hide_wheel_stand_later() {
  auto* stand = obj(profile_.names.stand);
  if (!stand) return;
  TweenOptions o;
  o.on_complete = [this] { show(profile_.names.stand, false); };
  stand->tween(2000, TweenTo{}, std::move(o));
}

void live_table::history_redraw() {
  const auto& style = profile_.history;
  for (std::size_t m = 0; m < kHistory; ++m) {
    auto* t = obj<TextField>(profile_.names.history_prefix + std::to_string(m));
    if (!t) continue;
    const double v = history[m];
    const auto pocket = live_board::pocket(v);
    if (!pocket) {
      t->set_text("");
      continue;
    }
    t->set_text(std::to_string(*pocket));
    const bool black = *pocket != 0 && !board_layout::is_red(*pocket);
    t->set_color(black ? style.black : number_colour(*pocket));
    const double x = black ? style.black_x : style.red_x;
    if (!std::isnan(x)) t->set_x(x);
  }
}

}  // namespace orv::games
