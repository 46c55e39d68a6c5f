#include "games/fun_wheels/fun_target.h"

#include <cmath>

#include "app/main_screen.h"
#include "games/fun_wheels/fun_target_art.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/text_field.h"

namespace orv::games {

namespace json = boost::json;

namespace {

std::string spot_name(std::size_t n) { return "fortune_bet" + std::to_string(n); }
std::string number_text(double v) { return net::shortest_decimal(v); }
std::string number_text(net::money v) { return net::shortest_decimal(v); }

// A number that names a spot: a whole number from 0 to 9.
bool is_spot(double n) { return n >= 0 && n < fun_target::kNumbers && std::floor(n) == n; }
// A joker the ring can show: one of its frames.
bool is_joker(double j) { return j >= 1 && j <= fun_target::kJokers && std::floor(j) == j; }

// The spin's speed, in degrees per frame, at its start; it falls by a tenth a frame.
constexpr double kSpinSpeed = 15;
constexpr double kSpinSlowing = 0.1;
constexpr double kLandingSpeed = 3;
constexpr Ms kLandingMessageDelay = 2500;
static_assert(fun_target::kJokers == fun_target_art::kJokerFrames);

}  // namespace

round_rules fun_target::fun_target_rules() {
  round_rules r;
  r.game_id = "18";
  r.screen = kScreen;
  r.time_key = "fortune_time";
  r.total_bet_key = "fortune_total_bet";
  r.won_amount_key = "fortune_won_amount";
  r.start_history_keys = {"fortune_history"};
  r.history_keys = {"history"};
  r.player_id = round_rules::player::uid;
  r.start_sends_session = true;
  r.take_sends_session = false;
  r.bet_names_player = true;
  r.unreadable_start_closes_socket = false;
  r.on_expired = round_rules::expiry::screen1_keeping_socket;
  r.round_end_off_screen = true;
  r.correction_ends_with_visit = true;
  // The result is stored, and may start the spin, before its check.
  r.win_check_first = false;
  // A true bet answer that finds no stake shows nothing here.
  r.bet_below_minimum_text = "";
  return r;
}

fun_target::fun_target(app::main_screen& main) : round_engine(main, fun_target_rules()) {
  round_timer = std::make_unique<Timer>(m().platform().loop, 1, 1);
  landing_message_timer_ = std::make_unique<Timer>(m().platform().loop, kLandingMessageDelay, 1);
  landing_message_timer_->complete.on(this, [this] {
    if (on_screen()) show_message("Please Bet to Start Game . Minimum Bet = 1");
  });
}

fun_target::~fun_target() {
  stop_spin();
  unwire_stage();
}

void fun_target::screen_left() {
  // Whatever leads away (closing, "Expired", a start answer that shows the
  // log-in), nothing of this visit goes on: no hold, no spin, no message due.
  stop_spin();
  remove_betting_fortune_fn();
  unwire_stage();
  landing_message_timer_->stop();
}

void fun_target::unwire_stage() { m().platform().stage.on_release.off(this, &fun_target::stop_fortune_betting); }

void fun_target::register_screens() {
  m().register_screen(
      kScreen, [](DisplayObject& root) { fun_target_art::build_screen(root); }, [this] { fun_target_screen_setup(); },
      [this] { screen_left(); });
  m().lobby().set_launch("funtarget_icon", [this] { fortune_fun_game_selection(); });
}

void fun_target::startup_values() {
  startup_round_values();
  fortune_coinValue = 1;
  fortune_bet_point.reset();
  fortune_bet_array.clear();
  fortune_joker = 8;
  fortune_history.clear();
  fortune_win_position = 0;
}

// ---- small helpers ----

template <class T>
T* fun_target::obj(const std::string& name) {
  if (!on_screen()) return nullptr;
  return m().object<T>(name);
}
// The betting's file looks its objects up through this.
template DisplayObject* fun_target::obj<DisplayObject>(const std::string&);

void fun_target::set_text(const std::string& name, const std::string& text) {
  if (auto* t = obj<TextField>(name)) t->set_text(text);
}

void fun_target::to_frame(const std::string& name, int frame) {
  if (auto* c = obj<Clip>(name)) c->goto_and_stop(frame);
}

void fun_target::play_clip(const std::string& name) {
  if (auto* c = obj<Clip>(name)) c->play();
}

void fun_target::set_visible(const std::string& name, bool shown) {
  if (auto* o = obj(name)) o->set_visible(shown);
}

void fun_target::show_balance() { set_text("fortuneBalance_txt", two_decimals(m().record.game_balance)); }
void fun_target::show_total() { set_text("fortune_total_bet_txt", number_text(total_bet)); }
void fun_target::show_message(const std::string& text) { set_text("fortune_info_txt", text); }

void fun_target::rest_wheel_on(double number) {
  if (!is_spot(number)) return;
  if (auto* wheel = obj("fortune_wheel"))
    wheel->set_rotation(fortune_lastpositionArray[static_cast<std::size_t>(number)]);
}

void fun_target::show_joker(double joker) {
  if (is_joker(joker)) to_frame("inner_circle", static_cast<int>(joker));
}

void fun_target::take_history(const json::value* history) {
  fortune_history.clear();
  if (!history || !history->is_array()) return;
  for (const auto& v : history->as_array()) fortune_history.push_back(net::to_number(v));
}

std::array<net::money, fun_target::kNumbers> fun_target::stakes() const {
  std::array<net::money, kNumbers> out{};
  for (std::size_t i = 0; i < kNumbers; ++i) out[i] = fortune_positions_array[i].value;
  return out;
}

std::optional<std::size_t> fun_target::spot_of(const PointerEvent& e) const {
  for (std::size_t i = 0; i < kNumbers; ++i)
    if (fortune_positions_array[i].clip.get() == e.current_target) return i;
  return std::nullopt;
}

// ---- start answer ----

void fun_target::restore_round(const json::object& o) {
  // A joker or a last result out of range leaves the ring and the wheel as they are.
  if (const double j = net::number_at(o, "fortune_joker"); is_joker(j)) fortune_joker = j;
  if (const double w = net::number_at(o, "win_position"); is_spot(w)) fortune_win_position = w;
  take_history(net::member(o, "fortune_history"));
  fortune_bet_array.assign(kNumbers, 0);
  for (std::size_t n = 0; n < kNumbers; ++n) {
    // A stake that is missing, not a number or below 0 is no stake: a
    // negative one would give points back through the rebet or the total.
    const net::money v = net::money_at(o, "bet" + std::to_string(n) + "_value");
    fortune_bet_array[n] = v > 0 ? v : 0;
    previous_bet_value[n] = fortune_bet_array[n];
  }
}

net::money fun_target::restored_total() const {
  net::money sum = 0;
  for (net::money v : fortune_bet_array) sum += v;
  return sum;
}

// ---- set-up and entry ----

void fun_target::fun_target_screen_setup() {
  // 1. The controller holds on screen 16 by itself.
  // 2.
  set_visible("fortune_previous_btn", false);
  enter_round_screen();
  spinning_ = false;
  cancel_last_armed_ = false;
  // 3.
  fortune_coinValue = 1;
  // 4.
  for (std::size_t n = 0; n < kNumbers; ++n) {
    auto& spot = fortune_positions_array[n];
    auto* clip = obj<Clip>(spot_name(n));
    spot.clip = clip ? clip->ref_as<Clip>() : Ref<Clip>{};
    spot.value = 0;
    spot.position = static_cast<double>(n);
  }
  fortune_bet_point.reset();
  // 5.
  arm_chips(true);
  fortune_coin_display_fn();
  // 6.
  fortuneHistory_fn();
  // 7.
  show_total();
  set_text("fortune_total_won_txt", number_text(won_amount));
  show_balance();
  set_text("fortune_time_txt", "0 : " + number_text(round_time_remaining));
  // 8.
  fortune_reset_values_fn();
  value_setting_fortune_fn();
  // 9.
  fortune_initial_conditions();
  // 10.
  fortune_bet_timer = std::make_unique<Timer>(m().platform().loop, 150, 0);
  fortune_bet_timer->tick.on(this, &fun_target::fortune_bet_timer_addCoins);
  // 11.
  if (auto* c = obj("fortune_cancel_bet")) {
    c->on_click.on(this, &fun_target::fortune_bet_canceling_fn);
    c->on_press.on(this, &fun_target::fortune_cancel_mouse_down_fn);
    c->on_release.on(this, &fun_target::fortune_cancel_mouse_up_fn);
  }
  // Cancel last acts only once a placed chip has armed it.
  if (auto* c = obj("fortune_cancel_spc")) c->on_click.on(this, &fun_target::fortune_specific_bet_canceling);
  if (auto* c = obj("fortune_previous_btn")) c->on_click.on(this, &fun_target::fortune_previous_bet_fn);
  if (auto* c = obj("fortune_bet_ok_btn")) c->on_click.on(this, &fun_target::fortune_bet_ok_fn1);
  // 12.
  access_win_value_count = 5;
  take_count = 5;
  if (auto* c = obj("fortune_take_btn")) c->on_click.on(this, &fun_target::fortune_take_fn);
  to_frame("time_blink", 1);
  if (auto* c = obj("fortune_exit_btn")) c->on_click.on(this, &fun_target::fortune_exit_fn);
  // A hold ends wherever it is let go: the stage hears every release.
  m().platform().stage.on_release.on(this, &fun_target::stop_fortune_betting);
}

void fun_target::fortune_initial_conditions() {
  // 1.
  for (const char* name : {"fortune_take_btn", "fortune_bet_ok_btn", "fortune_cancel_bet", "fortune_cancel_spc"})
    to_frame(name, 1);
  to_frame("diamond", 1);
  // 2.
  rest_wheel_on(fortune_win_position);
  show_joker(fortune_joker);
  // 3.
  if (!(total_bet > 0) && !(won_amount > 0) && round_time_remaining >= 11) {
    show_message("Please Bet to Start Game . Minimum Bet = 1");
    add_betting_fortune_fn();
  } else if (won_amount > 0) {
    play_clip("fortune_take_btn");
    show_message("Congratulation!!! you Win.");
  } else if (round_time_remaining <= 5) {
    access_win_value();
  }
}

// ---- round clock ----

void fun_target::tick_display() {
  if (!rotation_wait && round_time_remaining < 60) {
    if (m().sounds.timer_snd) m().sounds.timer_snd->play();
    set_text("fortune_time_txt", "0 : " + number_text(round_time_remaining));
    if (round_time_remaining < 10) {
      arm_chips(false);
      to_frame("diamond", 1);
    }
  }
  if (round_time_remaining >= 11 && round_time_remaining <= 15) play_clip("time_blink");
}

void fun_target::betting_time_over() {
  to_frame("diamond", 1);
  to_frame("fortune_bet_ok_btn", 1);
  to_frame("fortune_cancel_bet", 1);
  set_visible("fortune_previous_btn", false);
  to_frame("time_blink", 1);
  for (auto& spot : fortune_positions_array)
    if (spot.value == 0)
      if (auto* c = spot.clip.get()) c->goto_and_stop(1);
  remove_betting_fortune_fn();
}

void fun_target::after_automatic_bet(bool sent) {
  if (!sent && !bet_accepted && !(won_amount > 0)) show_message("Bet Time Over");
}

// ---- bet ----

void fun_target::fortune_bet_keyboard() {
  if (!bet_allowed()) return;
  to_frame("fortune_bet_ok_btn", 1);
  to_frame("fortune_cancel_bet", 1);
  remove_betting_fortune_fn();
  roulette_bet_ok_fn();
}

void fun_target::bet_request_screen() {
  to_frame("fortune_bet_ok_btn", 1);
  remove_betting_fortune_fn();
}

void fun_target::add_bet_fields(Params& form) {
  form.push_back({"bet_values", "[" + net::shortest_decimal_list(stakes()) + "]"});
}

// ---- result ----

result_verdict fun_target::read_result_answer(const std::optional<json::object>& answer) {
  const result_verdict v = round_engine::read_result_answer(answer);
  // A result that names no spot cannot be read. Which jokers come is the
  // server's affair: one the ring cannot show still gives the result.
  if (v == result_verdict::result && !is_spot(net::number_at(*answer, "winNumber"))) return result_verdict::closing;
  return v;
}

net::money fun_target::expected_win(const json::object& answer) {
  // Only called for a result whose number names a spot (read_result_answer).
  const auto n = static_cast<std::size_t>(net::number_at(answer, "winNumber"));
  const double factor = net::number_at(answer, "fortune_joker") == kDoublingJoker ? 20 : 10;
  return fortune_positions_array[n].value * factor;
}

void fun_target::store_result(const json::object& answer) {
  held_result = net::number_at(answer, "winNumber");
  // The ring rests on the last joker it could show; the win check has read
  // the answer's own figure.
  if (const double j = net::number_at(answer, "fortune_joker"); is_joker(j)) fortune_joker = j;
  take_history(net::member(answer, "history"));
}

// ---- take ----

void fun_target::take_pressed() {
  if (m().sounds.take_snd) m().sounds.take_snd->play();
  show_message("you can either Make a Bet or press BETOK button");
}

void fun_target::take_not_taken() {
  // What the count-up showed is put back, and TAKE works again.
  show_balance();
  set_text("fortune_total_won_txt", number_text(won_amount));
  play_clip("fortune_take_btn");
}

void fun_target::take_accepted(const json::object& answer) {
  set_text("fortune_total_won_txt", "0");
  set_text("fortune_total_bet_txt", "0");
  fortune_reset_values_fn();
  if (round_time_remaining >= 11) {
    set_visible("fortune_previous_btn", true);
    add_betting_fortune_fn();
  }
  take_history(net::member(answer, "history"));
  rest_wheel_on(net::number_at(answer, "winNumber"));
  show_joker(net::number_at(answer, "fortune_joker"));
  fortuneHistory_fn();
  arm_chips(true);
}

// ---- closing ----

void fun_target::closing_screen() {
  stop_spin();
  if (on_screen()) remove_betting_fortune_fn();
  unwire_stage();
}

// ---- spin ----

void fun_target::rotate_fortune_wheel_fn() {
  if (held_result == -1) return;
  // 1.
  cancel_last_armed_ = false;
  // 2. The result answer took only a number that names a spot.
  final_position = held_result;
  // 3.
  previous_total = total_bet;
  for (std::size_t n = 0; n < kNumbers; ++n) previous_bet_value[n] = fortune_positions_array[n].value;
  // 4.
  fortune_wheel_rotationValue = fortune_wheelArray[static_cast<std::size_t>(final_position)];
  numb = kSpinSpeed;
  // 5.
  show_message("");
  if (m().sounds.wheel_snd) m().sounds.wheel_snd->play();
  if (!(won_amount > 0)) show_message("For Amusement Only. No Cash Value");
  // 6.
  if (auto* d = obj<Clip>("diamond")) d->stop();
  // 7.
  spinning_ = true;
  m().platform().loop.frame.on(this, &fun_target::fortune_rotate_wheel_fn);
}

void fun_target::stop_spin() {
  spinning_ = false;
  m().platform().loop.frame.off(this, &fun_target::fortune_rotate_wheel_fn);
}

void fun_target::fortune_rotate_wheel_fn() {
  // The spin belongs to its screen: off it, it ends without landing.
  if (!on_screen()) {
    stop_spin();
    return;
  }
  // 1.
  fortune_wheel_rotationValue += numb;
  numb -= kSpinSlowing;
  if (auto* wheel = obj("fortune_wheel")) wheel->set_rotation(fortune_wheel_rotationValue);
  // 2.
  if (numb > kLandingSpeed) {
    play_clip("inner_circle");
    return;
  }
  landing();
}

void fun_target::landing() {
  // 1.
  arm_chips(true);
  // 2.
  show_joker(fortune_joker);
  // 3.
  rest_wheel_on(final_position);
  // 4.
  stop_spin();
  // 5.
  m().platform().sounds.stop_all();
  play_clip("diamond");
  if (m().sounds.for_wheel_end_snd) m().sounds.for_wheel_end_snd->play();
  // 6.
  const bool won = land_round();
  // 7.
  if (auto* c = fortune_positions_array[static_cast<std::size_t>(final_position)].clip.get()) c->play();
  // 8.
  fortuneHistory_fn();
  if (won) {
    // 9.
    if (m().sounds.win_snd) m().sounds.win_snd->play();
    set_text("fortune_total_won_txt", number_text(won_amount));
    play_clip("fortune_take_btn");
    show_message("Congratulation!!! you Win.");
  } else {
    // 10.
    if (m().sounds.lose_snd) m().sounds.lose_snd->play();
    if (bet_accepted) {
      bet_accepted = false;
      total_bet = 0;
      show_total();
      fortune_reset_values_fn();
      show_message("Game Over Press Prev Bet Button Or Make bet.");
      if (previous_total > 0 && previous_total <= m().record.game_balance &&
          round_time_remaining >= 11)
        set_visible("fortune_previous_btn", true);
    }
    if (round_time_remaining >= 11) add_betting_fortune_fn();
  }
  // 11. (land_round() has consumed the held result.)
  // 12.
  landing_message_timer_->reset();
  landing_message_timer_->start();
}

}  // namespace orv::games
