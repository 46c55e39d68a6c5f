/*
 * Drives a live table through a visit: set-up, joining the server, timed rounds, and closing.
 * screen_setup resets the shared state and connects; the server's messages then start two clocks,
 * value_timer for the bet close and again_timer for the round. bet_close_fn sends the stakes,
 * roll_no stores the number, and round_end either starts the ball or refunds. Betting needs both a
 * balance answer, which clears no_more_bets, and a round in its betting time, and these may come
 * in either order. closed_ and the visit number keep late callbacks from acting on a visit that is
 * over.
 */
#include "games/live_roulette/live_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/json.hpp>

#include "app/main_screen.h"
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

// Lookups work while the table's own screen is shown and give null otherwise, so show and set_text
// quietly do nothing for an empty name or after a change of screen.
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
  // getvaluesfromserver carries this number into its callbacks, so an answer asked for in an
  // earlier visit can be told apart.
  ++visit_;
  closed_ = false;
  show(n.networkerror, false);
  show(n.doublebt, false);
  show(n.home_btn, false);
  show(n.refund, false);
  set_text(n.info_txt, "");
  auto& loop = m().platform().loop;
  stop_clocks();
  // Placeholders that are not started: running() is false on them, so open_for_bets refuses until
  // new_bet_close_timer puts a real clock in.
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
    // Reset first, so a stake or clip from an earlier visit cannot remain; where no clip is found
    // it stays null, though the limits are still set.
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
  // Set before anything is torn down: if closing the socket reports back through on_closed,
  // socket_failed sees it and returns, and a second call to close_game does nothing.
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
  // Closing comes before the change of screen, because find_object gives null once another screen
  // is shown and the table's objects could no longer be reset.
  close_game();
  m().show_screen(2);
}

void live_table::movetolobby() {
  show(profile_.names.gameunavailable, false);
  goto_lobby();
}

// ---- Socket ------------------------------------------------------------------------

void live_table::connect() {
  // The handlers go on before connect, so no early event is missed. Failure, closing and a
  // security error end the visit the same way.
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
  // close_game also ends the join wait and hides its notice, so the error panel is shown after it.
  // The panel's press then goes through goto_lobby, where close_game returns at once and the
  // screen still changes.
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
  // The key is matched with three s's as written; a message without it is dropped.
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
  // Blanked first, so a short list leaves its remaining places empty, and a missing one empties
  // the strip. 17, 50, "" and 0 give 17, blank, blank and 0.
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
  // Despite its key this counts the seconds already gone. In a round of 60 with a bet close at 45,
  // 20.7 is cut to 20: the round clock gets 40 ticks and the bet close 25. A time that is not a
  // number starts nothing.
  const double told = net::number_at(o, "time_left");
  if (std::isnan(told)) return;
  // Whole seconds of the round: a fraction is cut off (the clock ticks whole
  // seconds and must meet its bet close), a time before the round's start
  // counts from its start, and one past its length is the whole round gone.
  const auto left = static_cast<int>(std::clamp(std::floor(told), 0.0, static_cast<double>(R)));
  time_fix = left;
  // At the full length no clock starts, and the table waits for start_timer.
  if (left < R) {
    new_round_clock(R - left);
    const double roll = net::number_at(o, "roll_no");
    // A roll of -1 leaves return_value alone. Anything else goes through pocket, so NaN or 40 ends
    // as -1, which round_end takes as no result.
    if (roll != -1) {
      const auto pocket = live_board::pocket(roll);
      return_value = pocket ? *pocket : -1;
      if (pocket) angle = start_angles[static_cast<std::size_t>(*pocket)];
    }
  }
  if (left < B) {
    new_bet_close_timer(B - left);
    // While the balance is still on its way no_more_bets is true and this is skipped; init_good
    // then opens the bets, as the bet close timer is already running.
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
  // If round_end has just refunded the last round, no_more_bets is true and nothing opens here;
  // its balance request leads to init_good, which opens the bets if the new bet close timer is
  // running.
  start_timer_opening();
  new_round_clock(profile_.round_length);
  new_bet_close_timer(profile_.bet_close);
}

void live_table::roll_no(const json::object& o) {
  // The number is stored for round_end to use. It has to come after the bet close, because
  // bet_close_fn sets return_value back to -1.
  const auto pocket = live_board::pocket(net::number_at(o, "numb"));
  // A number off the wheel is no number: the round ends with the refund.
  return_value = pocket ? *pocket : -1;
  if (pocket) angle = start_angles[static_cast<std::size_t>(*pocket)];
}

void live_table::new_round_clock(int ticks) {
  auto& loop = m().platform().loop;
  if (again_timer) {
    // The old clock is stopped and unhooked before it is replaced, so it cannot call round_end for
    // the new round.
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
  // time_fix adds the seconds gone before joining: joined at 20 in a round of 60, the fifth tick
  // makes 25 and shows 35.
  const double elapsed = again_timer->current_count() + time_fix;
  set_text(profile_.names.clock_txt, "Time left:" + plain(profile_.round_length - elapsed));
  draw_ring(elapsed);
  // Exact equality works because both parts are whole numbers; in a round joined at second 10 or
  // later this prompt is not played.
  if (elapsed == 10) play(profile_.sounds.secondsleft);
}

void live_table::draw_ring(double elapsed) {
  const double R = profile_.round_length;
  // Share of the round gone, in degrees: 15 of 60 seconds is 25 percent, so 90.
  ring_limit = std::floor((elapsed * 100 / R) * 3.6);
  auto* clock = obj(profile_.names.clock_clip);
  auto* layer = clock ? clock->try_find(profile_.names.ring_layer) : nullptr;
  if (layer) {
    // Red is tested first, so it wins once both limits are passed.
    const Color colour = elapsed > profile_.ring_red_after      ? 0xFF0000
                         : elapsed > profile_.ring_yellow_after ? 0xFFFF7F
                                                                : 0x33CC33;
    auto& g = layer->graphics();
    const Graphics::Batch redraw(g);
    g.clear().line_style(3, colour, 1);
    layer->set_alpha(0.4);
    const double r = profile_.ring_radius;
    // One spoke a degree from ring_limit to 360, each drawn out and back, so the part shown is the
    // time left. Angle 0 points up and angles run clockwise, as y grows downwards: 90 lands at (r,
    // 0).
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
  // A boost::json object keeps the order of insertion, so the place of these blocks sets the key
  // order of the message: green has agent_id and stock_id before bet_values, the others at the
  // end.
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
  // Forgets any earlier number, so unless roll_no brings a new one before the round ends,
  // round_end refunds.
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
  // Needed when start_timer calls this early, while the clock is still running.
  if (again_timer) again_timer->stop();
  if (return_value != -1) {
    rebet_add();
    rotateball();
  } else {
    show(profile_.names.refund, true);
    // The server's balance replaces the local one, so the stakes are zeroed to keep clearCoins
    // from returning them as well.
    zeroValue();
    clearCoins();
    getvaluesfromserver();
  }
  // Holds the bets shut until init_good clears it on the next balance answer.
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
    // A missing or null setting clears bank_status; a string is kept as it is, and any other value
    // as its JSON text, so the number 5 becomes "5".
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

// Unlike close_game this leaves closed_ false, so the panel's press can still run the full closing
// through movetolobby.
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
  // Catches the case where the clocks started before the balance came. This path asks for a
  // balance of 5, initial_start and start_timer_opening for 2.
  if (m().record.game_balance >= 5 && open_for_bets()) {
    set_text(profile_.names.total_txt, "");
    open_betting();
  }
}

void live_table::start_timer_opening() {
  if (m().record.game_balance >= 2 && !no_more_bets && !running) open_betting();
}

}  // namespace orv::games
