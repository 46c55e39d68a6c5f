/*
 * Runs a visit to the single-zero roulette screen: restores the round from the start answer, sends
 * the bet, spins the wheel and shows the outcome. The round engine calls in through the overridden
 * hooks, while buttons, keys and frames call in through handlers. read_result_answer vets a
 * result, store_result keeps its number in held_result, and rotate_NewRoul_wheel_fn turns that
 * into a spin which the screen's frames advance until it lands. The stakes sit in
 * NewRoul_positions_array and their sum in total_bet; the two are changed separately, so code that
 * touches one has to keep the other in step.
 */
#include "games/fun_roulette/european_roulette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/fun_roulette/european_table_art.h"
#include "games/fun_roulette/european_wheel.h"
#include "lobby/lobby_screen.h"
#include "net/api_request.h"
#include "net/number_text.h"
#include "net/wire_value.h"

namespace orv::games {

namespace {

// A number that names a pocket: a whole number from 0 to 36.
bool is_pocket(double n) { return european_board::winner_list_of(n) != nullptr; }

std::string number_text(double v) { return net::shortest_decimal(v); }
std::string number_text(net::money v) { return net::shortest_decimal(v); }

}  // namespace

// The constructor passes the result to the base class before any member of this class exists, so
// this stays static and uses only constants.
round_rules european_roulette::european_rules() {
  round_rules r;
  r.game_id = "19";
  r.screen = kScreen;
  r.player_id = round_rules::player::login_uid;
  r.start_sends_session = false;
  r.take_sends_session = false;
  r.bet_names_player = true;
  r.unreadable_start_closes_socket = true;
  r.on_expired = round_rules::expiry::screen1_closing_socket;
  r.round_end_off_screen = true;
  r.correction_ends_with_visit = false;
  r.win_check_first = true;
  // The European round end writes nothing when it waits with a win untaken.
  r.take_winning_points_text = "";
  return r;
}

european_roulette::european_roulette(app::main_screen& main) : round_engine(main, european_rules()) {
  // The engine is handed the address of the member, not its value, so the zero that startup_values
  // writes later is seen through the same pointer.
  set_own_time_fix(&RoulTime_fix);
  round_timer = std::make_unique<Timer>(m().platform().loop, 1, 1);
}

// The stage is not owned by this object, so its handlers come off here; otherwise a later key or
// release would call into a destroyed game.
european_roulette::~european_roulette() { unwire_stage(); }

// Off screen every lookup gives null, so callers test the pointer and helpers such as light and
// set_text then quietly do nothing.
template <class T>
T* european_roulette::obj(std::string_view name) {
  if (!on_screen()) return nullptr;
  return m().object<T>(name);
}
// The betting's file looks its objects up through these.
template DisplayObject* european_roulette::obj<DisplayObject>(std::string_view);
// The template's body is visible only in this file, so a further type used from another source
// file needs its own line here or the link fails.
template Clip* european_roulette::obj<Clip>(std::string_view);

void european_roulette::register_screens() {
  // Both this callback and the launch one below hold this object's pointer, so the game has to
  // outlive any call of them.
  m().register_screen(
      kScreen, [](DisplayObject& root) { european_art::build_screen(root); },
      [this] { european_roulette_screen_setup(); });
  m().lobby().set_launch("fun_rlt_europen_icon", [this] { european_fun_game_selection(); });
}

void european_roulette::startup_values() {
  // The round state, and with it a clock that never starts: a clock of an
  // earlier visit stops here.
  startup_round_values();
  NewRoul_win_position = 0;
  NewRoul_history.clear();
  NewRoul_bet_array.clear();
  RoulTime_fix = 0;
  NewRoul_coin_value = 1;
}

// ---- Start answer ------------------------------------------------------------------

void european_roulette::restore_round(const boost::json::object& o) {
  // A last result that names no pocket leaves the ball where it was.
  const double win_position = net::number_at(o, "win_position");
  if (is_pocket(win_position)) {
    NewRoul_win_position = win_position;
    final_position = win_position;
  }
  take_if_number(o, "bot_rotation_value", m().bot_rotation_value);
  take_history(net::member(o, "roulette_history"));
  // Sizing the list to the full board first lets the loop write by board index, the same index the
  // positions and factors use.
  NewRoul_bet_array.assign(european_board::size, 0);
  for (std::size_t i = 0; i < european_board::size; ++i) {
    // A stake that is missing or not a number is no stake.
    const net::money v = net::money_at(o, european_board::positions[i].wire_key.view());
    // One not-a-number stake would otherwise spread through the sum in restored_total.
    NewRoul_bet_array[i] = v.is_nan() ? 0 : v;
  }
}

net::money european_roulette::restored_total() const {
  net::money sum = 0;
  for (net::money v : NewRoul_bet_array) sum += v;
  return sum;
}

void european_roulette::take_history(const boost::json::value* history) {
  // The old list goes first, so an answer without a history array leaves the list empty rather
  // than stale.
  NewRoul_history.clear();
  if (!history || !history->is_array()) return;
  for (const auto& v : history->as_array()) NewRoul_history.push_back(net::to_number(v));
}

// ---- Round clock --------------------------------------------------------------

void european_roulette::tick_display() {
  // While the spin waits for its result the clock shows nothing new.
  if (rotation_wait) return;
  const double left = round_time_remaining;
  // The chip choice closes below 10 seconds, a little after the 11 second bound under which
  // betting and the rebet are no longer opened.
  if (left < 10) arm_chips(false);
  if (auto* clock = obj<Clip>("NewRoul_Timer")) {
    // The frame is the remaining time cut to a whole number, while the text shows the value
    // itself: 9.5 seconds gives frame 9 and the text 9.5.
    clock->goto_and_stop(static_cast<int>(left));
    if (auto* txt = clock->find_as<TextField>("txt")) txt->set_text(number_text(left));
  }
}

void european_roulette::betting_time_over() {
  light(kBetOk, false);
  light(kRebet, false);
  // Passing true also returns each position to frame 1, so no glow stays behind when the handlers
  // that would clear it may no longer fire.
  remove_hover_handlers(true);
  remove_betting_NewRoul_fn();
}

// ---- Bet ------------------------------------------------------------------------

void european_roulette::NewRoul_bet_ok_fn1() { NewRoul_bet_keyboard(); }

// The BET OK button and the Enter key both end up here, so the bet_allowed test covers the two of
// them.
void european_roulette::NewRoul_bet_keyboard() {
  if (!bet_allowed()) return;
  light(kBetOk, false);
  // Chip presses and a running hold-repeat end before the engine's bet step, so the stakes it goes
  // on to send no longer change under the player's hand.
  remove_betting_NewRoul_fn();
  roulette_bet_ok_fn();
  remove_hover_handlers(false);
}

void european_roulette::bet_request_screen() {
  light(kBetOk, false);
  remove_betting_NewRoul_fn();
}

void european_roulette::add_bet_fields(Params& form) {
  // Both fields come from one snapshot, so the returns always belong to the stakes sent with them.
  // A lone stake of 5 on the straight 17 sits at board index 19 of bet_values and gives 5 * 36 =
  // 180 as the return for number 17. Only bet_values gets brackets.
  const auto s = stakes();
  form.push_back({"bet_values", "[" + net::shortest_decimal_list(s) + "]"});
  form.push_back({"roulette_win_values", NewRoul_win_values(s)});
}

void european_roulette::expired_screen() { remove_betting_NewRoul_fn(); }

// ---- Result ---------------------------------------------------------------------

result_verdict european_roulette::read_result_answer(const std::optional<boost::json::object>& answer) {
  // The engine judges the answer first, and only its result verdict leads to the pocket test,
  // which relies on that verdict meaning an answer is present. A winNumber of 37 or 2.5 then
  // becomes closing.
  const result_verdict v = round_engine::read_result_answer(answer);
  // A result that names no pocket cannot be read; nothing of it is kept.
  if (v == result_verdict::result && !is_pocket(net::number_at(*answer, "winNumber"))) return result_verdict::closing;
  return v;
}

net::money european_roulette::expected_win(const boost::json::object& answer) {
  const auto s = stakes();
  // The win is worked out from the stakes on this screen, stake included. With 10 on the straight
  // 17 and 10 on odd, number 17 gives 10 * 36 + 10 * 2 = 380. A number without a winner list gives
  // not-a-number instead of 0, so it cannot pass for a plain loss.
  const auto ours = NewRoul_win_calculation(s, net::number_at(answer, "winNumber"));
  return ours ? *ours : net::money::not_a_number();
}

void european_roulette::store_result(const boost::json::object& answer) {
  const double n = net::number_at(answer, "winNumber");
  held_result = n;
  final_position = n;
  // The wheel angle is taken before the spin, which then subtracts its steps from this value.
  take_if_number(answer, "roulette_bot_rotation", m().bot_rotation_value);
  // The new history is only stored here. The landing draws it, so the boxes do not show the number
  // before the ball does.
  take_history(net::member(answer, "history"));
}

// ---- Take -------------------------------------------------------------------------

void european_roulette::take_pressed() {
  play(m().sounds.take_snd);
  set_text("NewRoul_info_txt", "This is Bet Time");
}

void european_roulette::take_not_taken() {
  // What the count-up showed is put back, and TAKE works again.
  show_balance();
  set_text("NewRoul_total_won_txt", number_text(won_amount));
  light(kTake, true);
}

void european_roulette::take_accepted(const boost::json::object& o) {
  set_text("NewRoul_total_won_txt", number_text(won_amount));
  show_total();
  place_ball_on(net::number_at(o, "winNumber"));
  // This clears chips and stakes but not total_bet, so the total shown above is whatever the
  // engine left there.
  NewRoul_reset_values_fn();
  if (round_time_remaining >= 11) {
    offer_rebet(true);
    add_betting_NewRoul_fn();
  }
  take_history(net::member(o, "history"));
  NewRoul_history_fn();
  arm_chips(true);
}

// ---- Messages, keys, closing, exit ------------------------------------------------------

void european_roulette::show_message(const std::string& text) { set_text("NewRoul_info_txt", text); }

void european_roulette::NewRoul_keyBoard_fn(const KeyEvent& key) {
  if (!on_screen()) return;
  if (key.code == key::enter) {
    // The lit rebet goes first. Enter therefore places the previous stakes, which puts the rebet
    // light out, and a second Enter sends the bet.
    if (lit(kRebet)) NewRoul_previous_bet_fn();
    else NewRoul_bet_keyboard();
  } else if (key.code == key::space) {
    NewRoul_take_fn();
  }
}

void european_roulette::closing_screen() {
  if (on_screen()) remove_betting_NewRoul_fn();
  // The spin is unhooked through the kept reference, since the root that drives it need not be the
  // current screen any more.
  if (auto* root = spin_root_.get()) root->on_enter_frame.off(this, &european_roulette::NewRoul_rotate_wheel_fn);
  spin_root_.reset();
  unwire_stage();
  // Nothing of the visit shows after it: the wait's request and the count-up
  // would have no screen to act on.
  if (win_wait) win_wait->stop();
  if (take_timer) take_timer->stop();
  if (Roultimer36) Roultimer36->stop();
  // A visit leaves no result waiting for a spin (the engine drops a waiting
  // round end): the next visit starts from its own start answer and result.
  win_recieved = false;
  m().platform().sounds.stop_all();
}

void european_roulette::NewRoul_exit_fn() {
  close_NewRoul_game_fn();
  // The exit sound follows the closing because closing_screen stops all sounds and would cut it
  // off.
  play(m().sounds.exit_snd);
}

void european_roulette::unwire_stage() {
  auto& stage = m().platform().stage;
  stage.on_key_down.off(this, &european_roulette::NewRoul_keyBoard_fn);
  stage.on_release.off(this, &european_roulette::stop_NewRoul_betting);
}

// ---- Screen set-up ---------------------------------------------------------------------

void european_roulette::european_roulette_screen_setup() {
  light(kRebet, false);
  NewRoul_previous_armed = true;
  if (auto* c = obj<Clip>("NewRoul_Center")) c->goto_and_stop(1);
  if (auto* x = obj<Clip>("NewRoul_exit_btn")) x->goto_and_stop(1);
  enter_round_screen();
  for (std::size_t i = 0; i < european_board::size; ++i) {
    // Each entry is rebuilt, which drops stakes and references of an earlier visit. A position
    // whose clip is not found keeps an empty reference, and the board's loops skip it.
    auto& p = NewRoul_positions_array[i];
    p = NewRoul_position{};
    if (auto* clip = obj<Clip>(european_board::positions[i].name.view())) p.clip = clip->ref_as<Clip>();
    p.betVal = NewRoul_betVal[i];
  }
  arm_chips(true);
  NewRoul_coin_value = 1;
  NewRoul_coin_display_fn();
  NewRoul_history_fn();
  if (auto* wheel = obj("container/wheel")) wheel->set_rotation(m().bot_rotation_value);
  place_ball_on(NewRoul_win_position);
  show_total();
  set_text("NewRoul_total_won_txt", number_text(won_amount > 0 ? won_amount : 0));
  show_balance();
  if (auto* clock = obj<Clip>("NewRoul_Timer")) {
    clock->goto_and_stop(static_cast<int>(round_time_remaining));
    if (auto* txt = clock->find_as<TextField>("txt")) txt->set_text(number_text(round_time_remaining));
  }
  // The order from here matters: the board is cleared first, and the restored stakes are put on by
  // value_setting_NewRoul_fn at the end. Clearing later would wipe them.
  NewRoul_reset_values_fn();
  NewRoul_initial_conditions();
  // Total and rebet stakes are both taken from the restored round, so a rebet charges exactly the
  // sum of the chips it puts down.
  previous_total = total_bet;
  for (std::size_t i = 0; i < european_board::size; ++i)
    NewRoul_positions_array[i].rebet_value = i < NewRoul_bet_array.size() ? NewRoul_bet_array[i] : 0;
  value_setting_NewRoul_fn();
  NewRoul_bet_point.reset();
  // The hold-repeat timer is only built here; Roul_add_coin_fn starts it on a press.
  Roultimer36 = std::make_unique<Timer>(m().platform().loop, 150, 0);
  Roultimer36->tick.on(this, &european_roulette::Roultimer36_addCoins);
  m().platform().stage.on_key_down.on(this, &european_roulette::NewRoul_keyBoard_fn);
  if (auto* b = obj(kRebet)) b->on_click.on(this, &european_roulette::NewRoul_previous_bet_fn);
  if (auto* b = obj(kBetOk)) b->on_click.on(this, &european_roulette::NewRoul_bet_ok_fn1);
  if (auto* b = obj(kTake)) b->on_click.on(this, &european_roulette::NewRoul_take_fn);
  if (auto* b = obj("NewRoul_exit_btn")) b->on_click.on(this, &european_roulette::NewRoul_exit_fn);
}

void european_roulette::NewRoul_initial_conditions() {
  light(kTake, false);
  light(kBetOk, false);
  // An empty board with 30 seconds left opens betting. A win of 180 lights TAKE whatever the clock
  // says, because it is tested before the time. A restored bet of 20 with 4 seconds left asks for
  // the result at once, and with 8 seconds left nothing happens here.
  if (total_bet == 0 && won_amount <= 0 && round_time_remaining >= 11) {
    set_text("NewRoul_info_txt", "Your Minimum Bet is 1");
    add_betting_NewRoul_fn();
  } else if (won_amount > 0) {
    light(kTake, true);
    set_text("NewRoul_info_txt", "Please Take The Winning Points And Your Minimum Bet is 1");
  } else if (round_time_remaining <= 5) {
    access_win_value();
  }
}

// ---- Spin ---------------------------------------------------------------------------

void european_roulette::rotate_NewRoul_wheel_fn() {
  // A held_result of -1 means that no result is waiting, so there is nothing to spin for.
  if (held_result == -1) return;
  final_position = held_result;
  previous_total = total_bet;
  // The stakes are copied now because a loss or an accepted take clears them, and the rebet needs
  // them together with previous_total.
  for (auto& p : NewRoul_positions_array) p.rebet_value = p.value;
  // final_position is used as an index, which relies on read_result_answer having let only 0 to 36
  // through.
  NewRoul_ball_angle = european_wheel::NewRoul_bankstatus_array[static_cast<std::size_t>(final_position)];
  NewRoul_ball_rotationno = european_wheel::kSpinSteps;
  NewRoul_ball_radius = european_wheel::NewRoul_ball_radius;
  set_text("NewRoul_info_txt", "");
  if (auto* ball = obj("container/wheel/ball")) ball->set_visible(true);
  play(m().sounds.roul_wheel_start_snd);
  if (auto* c = obj<Clip>("NewRoul_Center")) c->play();
  if (DisplayObject* root = on_screen() ? m().screen() : nullptr) {
    // The reference is kept so that landing or closing can take the handler off the same root it
    // was put on.
    spin_root_ = root->ref();
    root->on_enter_frame.on(this, &european_roulette::NewRoul_rotate_wheel_fn);
  }
}

void european_roulette::NewRoul_rotate_wheel_fn() {
  set_text("NewRoul_info_txt", total_bet > 0 ? "REAL GAME!!!" : " FOR AMUSEMENT ONLY!");
  auto* wheel = obj("container/wheel");
  auto* ball = obj("container/wheel/ball");
  if (NewRoul_ball_rotationno > 0) {
    // The position is worked out before the angle advances, so the first frame shows the ball at
    // the starting angle of the winning number.
    ballposx = std::cos(NewRoul_ball_angle) * NewRoul_ball_radius;
    ballposy = std::sin(NewRoul_ball_angle) * NewRoul_ball_radius;
    const auto step = european_wheel::step_at(NewRoul_ball_rotationno);
    if (ball) ball->set_visible(step.ball_shown);
    m().bot_rotation_value -= step.wheel_degrees;
    NewRoul_ball_angle += step.ball_radians;
    NewRoul_ball_rotationno -= european_wheel::kStepDown;
    if (on_screen()) {
      if (wheel) wheel->set_rotation(m().bot_rotation_value);
      if (ball) ball->set_position(ballposx, ballposy);
    } else {
      // With the screen gone the remaining steps are dropped, and the next call goes straight to
      // the landing below.
      NewRoul_ball_rotationno = 0;
    }
    return;
  }
  // The wheel stops.
  if (wheel) wheel->set_rotation(m().bot_rotation_value);
  // The ball is set on the pocket's own mark, so the final place does not depend on rounding in
  // the summed angles.
  place_ball_on(final_position);
  m().platform().sounds.stop_all();
  if (auto* c = obj<Clip>("NewRoul_Center")) c->goto_and_stop(1);
  play(m().sounds.roul_wheel_end_snd);
  // land_round comes before the texts below, which show the round's state as it leaves it.
  const bool won = land_round();
  NewRoul_history_fn();
  if (won) {
    play(m().sounds.win_snd);
    set_text("NewRoul_total_won_txt", number_text(won_amount));
    light(kTake, true);
    set_text("NewRoul_info_txt", "Congratulation!!! you Win.");
  } else {
    if (total_bet > 0) play(m().sounds.lose_snd);
    if (bet_accepted) {
      bet_accepted = false;
      total_bet = 0;
      show_total();
      NewRoul_reset_values_fn();
      set_text("NewRoul_info_txt", "Game Over Press Prev Bet Button Or Make bet.");
      // The rebet is offered only if the balance covers it and time remains: a previous total of
      // 50 against a balance of 40 stays dark.
      if (previous_total > 0 && previous_total <= m().record.game_balance &&
          round_time_remaining >= 11)
        offer_rebet(true);
    }
    if (round_time_remaining >= 11) add_betting_NewRoul_fn();
  }
  if (auto* root = spin_root_.get()) root->on_enter_frame.off(this, &european_roulette::NewRoul_rotate_wheel_fn);
  spin_root_.reset();
  play(m().sounds.roul_wheel_end_snd);
  add_hover_handlers();
  arm_chips(true);
}

void european_roulette::place_ball_on(double number) {
  // A number that names no pocket leaves the ball where it is.
  if (!is_pocket(number)) return;
  auto* ball = obj("container/wheel/ball");
  // Ball and mark are both children of the wheel, so the mark's coordinates fit the ball directly,
  // at any wheel angle.
  auto* mark = obj("container/wheel/mark" + number_text(number));
  if (ball && mark) ball->set_position(mark->x(), mark->y());
}

// ---- History ------------------------------------------------------------------------

void european_roulette::NewRoul_history_fn() {
  for (std::size_t i = 0; i < 10 && i < NewRoul_history.size(); ++i) {
    auto* clip = obj<Clip>("Roulhst_" + std::to_string(i));
    if (!clip) continue;
    const double n = NewRoul_history[i];
    // The pocket test comes first because converting not-a-number or a huge value to int is
    // undefined.
    const bool red = is_pocket(n) && board_layout::is_red(static_cast<int>(n));
    // Red shows frame 2 and zero frame 3. Everything else, a value that is no pocket included,
    // shows frame 1.
    clip->goto_and_stop(red ? 2 : n == 0 ? 3 : 1);
    if (auto* txt = clip->find_as<TextField>("txt")) txt->set_text(number_text(n));
  }
}

// ---- Small helpers ------------------------------------------------------------------

void european_roulette::light(const char* button, bool on) {
  auto* b = obj<Clip>(button);
  if (!b) return;
  // The clip itself holds the button's state: playing means lit, resting on frame 1 means dark.
  // lit reads it back from there, with no separate flag.
  if (on) b->play();
  else b->goto_and_stop(1);
}

bool european_roulette::lit(const char* button) {
  auto* b = obj<Clip>(button);
  return b && b->playing();
}

void european_roulette::set_text(const char* name, const std::string& text) {
  if (auto* t = obj<TextField>(name)) t->set_text(text);
}

void european_roulette::show_balance() { set_text("NewRoulBalance_txt", two_decimals(m().record.game_balance)); }

void european_roulette::show_total() { set_text("NewRoul_total_bet_txt", number_text(total_bet)); }

void european_roulette::play(const std::unique_ptr<Sound>& sound) {
  if (sound) sound->play();
}

}  // namespace orv::games
