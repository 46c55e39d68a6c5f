/*
 * Plays the American fun roulette on the round engine: it supplies the game's screen steps, its
 * wire fields and the wheel. An answer goes through store_result into held_result,
 * rotate_roulette_wheel_fn picks it up and starts a frame handler, and that handler ends in
 * roulette_landing, which settles the round and opens the board again or leaves a win to be taken.
 * In held_result, -1 means that nothing waits and kNoPocket that a round must end without a spin.
 * The frame and stage handlers are registered outside the screen, so they have to be taken off
 * when the game closes or is destroyed.
 */
#include "games/fun_roulette/american_roulette.h"

#include <cmath>
#include <string>

#include "app/main_screen.h"
#include "games/fun_roulette/american_table_art.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/text_field.h"

namespace orv::games {

namespace json = boost::json;

namespace {

// Not-a-number fails the comparisons, and 12.5, 38 and -1 are refused as well, so a number that
// passes can safely index a table of 38 pockets.
bool whole_result(double n) { return n >= 0 && n <= double_zero && std::floor(n) == n; }

// The held result of a true answer whose number names no pocket: such a
// number is covered by no position, so it is a lost round, landed without a
// spin.
constexpr double kNoPocket = -2;

}  // namespace

round_rules american_roulette::rules_of_the_game() {
  round_rules r;
  r.game_id = "16";
  r.screen = kScreen;
  return r;
}

american_roulette::american_roulette(app::main_screen& main) : round_engine(main, rules_of_the_game()) {
  roulette_bankstatus_array = american_art::kBallStartAngles;
}

american_roulette::~american_roulette() {
  // The loop and the stage would otherwise go on calling handlers on a destroyed object.
  stop_spin();
  unwire_stage();
}

void american_roulette::unwire_stage() {
  // Undoes the two registrations at the end of american_roulette_screen_setup; a handler added to
  // the stage there needs its counterpart here.
  auto& stage = m().platform().stage;
  stage.on_release.off(this, &american_roulette::stop_roulette_betting);
  stage.on_key_down.off(this, &american_roulette::roulette_stake_box_key);
}

void american_roulette::register_screens() {
  m().register_screen(
      kScreen, [](DisplayObject& root) { american_art::build_screen(root); },
      [this] { american_roulette_screen_setup(); });
  m().lobby().set_launch("fun_rlt_america_icon", [this] { roulette_fun_game_selection(); });
}

void american_roulette::startup_values() {
  startup_round_values();
  // Pocket 0 is where the set-up lays the ball when no round has been restored, and the empty bet
  // array below makes every rebet value 0.
  roulette_win_position = 0;
  roulette_history.clear();
  roulette_bet_array.clear();
  roulette_coin_value = 1;
  roulette_bankstatus_array = american_art::kBallStartAngles;
  roulette_ball_radius = american_art::kBallRadius;
}

void american_roulette::roulette_fun_game_selection() { game_selection(); }

void american_roulette::launched() {
  if (m().sounds.load_snd) m().sounds.load_snd->play();
}

// ---- small helpers ----

Clip* american_roulette::clip(const char* name) { return on_screen() ? m().object<Clip>(name) : nullptr; }

void american_roulette::set_text(const char* name, const std::string& text) {
  // Round steps can arrive after the player has left the screen; the text is then dropped. clip,
  // and through it rest, guards in the same way.
  if (!on_screen()) return;
  if (auto* t = m().object<TextField>(name)) t->set_text(text);
}

void american_roulette::rest(const char* name) {
  if (auto* c = clip(name)) c->goto_and_stop(1);
}

void american_roulette::show_message(const std::string& text) { set_text("roulette_info_txt", text); }

void american_roulette::hide_result_markers() {
  if (!on_screen()) return;
  if (auto* t = m().object("roulette_table/tip")) t->set_visible(false);
  if (auto* t = m().object("roulette_table/tip_0")) t->set_visible(false);
}

void american_roulette::ball_on_mark(double result) {
  // The ball and the marks are both children of the wheel, so a mark's position can be copied as
  // it is and the ball then turns with the wheel. 00 uses "mark37". A number that is no pocket
  // leaves the ball where it lies.
  if (!on_screen() || !whole_result(result)) return;
  auto* ball = m().object("container/wheel/ball");
  auto* mark = m().object("container/wheel/mark" + net::shortest_decimal(result));
  if (ball && mark) ball->set_position(mark->x(), mark->y());
}

std::ptrdiff_t american_roulette::index_of(const DisplayObject* c) const {
  // -1 stands for a clip that is not a board position, so callers must test the sign before using
  // the result as an index.
  auto it = index_by_clip_.find(c);
  return it == index_by_clip_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

std::array<net::money, american_board::size> american_roulette::stakes() const {
  // The result has the fixed length of 160 that the board's stake_list demands, even while
  // roulette_positions_array is still empty.
  std::array<net::money, american_board::size> out{};
  for (std::size_t i = 0; i < roulette_positions_array.size() && i < out.size(); ++i)
    out[i] = roulette_positions_array[i].value;
  return out;
}

// ---- set-up ----

void american_roulette::american_roulette_screen_setup() {
  // 1. The controller holds on screen 15 by itself.
  // 2.
  if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(false);
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  if (auto* box = m().object("add_text_bet")) box->set_visible(false);
  hide_result_markers();
  if (auto* view = m().object("container")) {
    view->set_scale_x(0.544);
    view->set_scale_y(0.31);
  }
  big_view = false;
  betting_open = false;
  spinning_ = false;
  // 3.
  enter_round_screen();
  // 4.
  roulette_coin_value = 1;
  rest("container/diamond");
  if (auto* ball = m().object("container/wheel/ball")) ball->set_visible(true);
  // 5.
  if (auto* field = m().object<TextField>("add_text_bet/inputText")) {
    field->set_allowed("0-9");
    field->set_max_chars(4);
  }
  // 6.
  roulette_positions_array.assign(american_board::size, {});
  // The map is keyed by clip pointers, so those of an earlier showing have to go before the new
  // ones are entered.
  index_by_clip_.clear();
  for (std::size_t i = 0; i < american_board::size; ++i) {
    auto* c = m().object<Clip>("roulette_table/" + std::string(american_board::positions[i].name.view()));
    // A position without a clip keeps its place in the array with no clip set. Closing the gap
    // would shift every later stake against the board order used on the wire.
    if (!c) continue;
    roulette_positions_array[i].clip = c->ref_as<Clip>();
    index_by_clip_[c] = i;
  }
  roulette_bet_point = -1;
  // 7.
  chips_on();
  roulette_coin_display_fn();
  // 8.
  roulette_history_fn();
  // 9.
  if (auto* wheel = m().object("container/wheel")) wheel->set_rotation(m().bot_rotation_value);
  // The pocket is 0 after startup_values, or the win_position that restore_round read from the
  // answer.
  ball_on_mark(roulette_win_position);
  // 10.
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  set_text("roulette_total_won_txt", net::shortest_decimal(won_amount));
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  set_text("roulette_time_txt", "0 : " + net::shortest_decimal(round_time_remaining));
  // 11.
  roulette_reset_values_fn();
  // 12.
  roulette_initial_conditions();
  // 13.
  previous_total = total_bet;
  // A restored bet becomes the one that the previous-bet button can repeat; positions beyond the
  // end of roulette_bet_array get 0.
  for (std::size_t i = 0; i < roulette_positions_array.size(); ++i)
    roulette_positions_array[i].rebet_value = i < roulette_bet_array.size() ? roulette_bet_array[i] : 0;
  // 14.
  value_setting_roulette_fn();
  // 15.
  timer36 = std::make_unique<Timer>(m().platform().loop, 150, 0);
  timer36->tick.on(this, &american_roulette::timer36_addCoins);
  // 16.
  if (auto* c = m().object("roulette_cancel_spc"))
    c->on_click.on(this, &american_roulette::roulette_specific_bet_canceling);
  if (auto* c = m().object("roulette_cancel_bet")) {
    c->on_click.on(this, &american_roulette::roulette_total_bet_canceling);
    c->on_press.on(this, &american_roulette::roulette_cancel_mouse_down_fn);
    c->on_release.on(this, &american_roulette::roulette_cancel_mouse_up_fn);
  }
  if (auto* c = m().object("roulette_previous_btn"))
    c->on_click.on(this, &american_roulette::roulette_previous_bet_fn);
  if (auto* c = m().object("roulette_bet_ok_btn")) c->on_click.on(this, &american_roulette::roulette_bet_ok_fn1);
  // 17.
  access_win_value_count = 5;
  take_count = 5;
  if (auto* c = m().object("roulette_take_btn")) c->on_click.on(this, [this](const PointerEvent&) { roulette_take_fn(); });
  rest("time_blink");
  if (auto* c = m().object("roulette_exit_btn")) c->on_click.on(this, &american_roulette::roulette_exit_fn);
  // A hold that slid off its position ends wherever it is let go; the stage
  // hears every release. The typed-stake box takes its Enter and Escape here.
  auto& stage = m().platform().stage;
  stage.on_release.on(this, &american_roulette::stop_roulette_betting);
  stage.on_key_down.on(this, &american_roulette::roulette_stake_box_key);
}

// Chooses the opening state from the stake, the win and the clock. With no stake, no win and 20
// seconds left, betting opens; with a win waiting, the take button plays whatever the clock says;
// with a stake, no win and 3 seconds left, the result is asked for. In the remaining cases, such
// as no stake at 8 seconds, the screen just waits for the next step.
void american_roulette::roulette_initial_conditions() {
  // 1.
  if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(false);
  rest("roulette_take_btn");
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  rest("roulette_cancel_spc");
  // 2. to 5.
  if (!(total_bet > 0) && !(won_amount > 0) && round_time_remaining >= 11) {
    show_message("Please Bet to Start Game . Minimum Bet = 1");
    add_betting_roulette_fn();
  } else if (won_amount > 0) {
    if (auto* take = clip("roulette_take_btn")) take->play();
    show_message("Congratulation!!! you Win.");
  } else if (round_time_remaining <= 5) {
    access_win_value();
  }
}

// ---- buttons ----

void american_roulette::roulette_bet_ok_fn1() { roulette_bet_keyboard(); }

void american_roulette::roulette_bet_keyboard() {
  if (m().sounds.bet_snd) m().sounds.bet_snd->play();
  // The bet sound has already answered the press, even when the bet is refused here. Once it is
  // allowed, betting is taken off before roulette_bet_ok_fn, so that the board does not change
  // under a bet on its way.
  if (!bet_allowed()) return;
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  remove_betting_roulette_fn();
  roulette_bet_ok_fn();
}

void american_roulette::roulette_exit_fn() { close_roulette_game_fn(); }

// ---- the round's screen steps ----

void american_roulette::tick_display() {
  // During rotation_wait neither the tick nor the clock text is updated, but the blink below still
  // follows the clock. It starts in the seconds from 15 down to 11, the last ones in which this
  // screen opens betting; the chips go off below 10.
  if (!rotation_wait) {
    if (m().sounds.timer_snd) m().sounds.timer_snd->play();
    set_text("roulette_time_txt", "0 : " + net::shortest_decimal(round_time_remaining));
    if (round_time_remaining < 10) chips_off();
  }
  if (round_time_remaining >= 11 && round_time_remaining <= 15)
    if (auto* blink = clip("time_blink")) blink->play();
}

void american_roulette::betting_time_over() {
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  rest("time_blink");
  hide_result_markers();
  remove_betting_roulette_fn();
}

void american_roulette::bet_request_screen() {
  rest("roulette_bet_ok_btn");
  remove_betting_roulette_fn();
}

void american_roulette::expired_screen() {
  remove_betting_roulette_fn();
  // Releases and keys reach the stage whatever it shows, so an expired screen must stop listening
  // there too.
  unwire_stage();
}

void american_roulette::chips_enabled(bool on) { on ? chips_on() : chips_off(); }

void american_roulette::take_pressed() {
  roulette_reset_values_fn();
  if (m().sounds.take_snd) m().sounds.take_snd->play();
  show_message(" You Can Either Make Bet Or Press BETOK Button");
}

void american_roulette::take_button_rest() { rest("roulette_take_btn"); }

void american_roulette::show_take_balance(const std::string& text) { set_text("roulette_balance_txt", text); }

void american_roulette::show_take_win(const std::string& text) { set_text("roulette_total_won_txt", text); }

void american_roulette::take_not_taken() {
  // Puts back what show_take_balance and show_take_win may have changed, from the record and
  // won_amount, and plays the take button again because the win is still waiting.
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  set_text("roulette_total_won_txt", net::shortest_decimal(won_amount));
  if (auto* take = clip("roulette_take_btn")) take->play();
}

void american_roulette::closing_screen() {
  // The betting handlers sit on the screen's objects and can only be removed while it shows; the
  // spin and the stage handlers have to go in either case.
  if (on_screen()) remove_betting_roulette_fn();
  stop_spin();
  unwire_stage();
}

// ---- the wire ----

void american_roulette::add_bet_fields(Params& form) {
  // One copy of the stakes feeds both fields, so the returns always belong to the values sent.
  // With 10 on pt17 alone, bet_values has 10 at index 20, after three trios and pt0 to pt16, and
  // roulette_win_values has 360 at index 17. Only the first list is in brackets.
  const auto s = stakes();
  std::string values = "[";
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i) values += ",";
    values += net::shortest_decimal(s[i]);
  }
  values += "]";
  form.push_back({"bet_values", values});
  form.push_back({"roulette_win_values", american_board::roulette_win_values(s)});
}

void american_roulette::restore_round(const json::object& answer) {
  // Touches fields only, no screen object, so it can run before the screen exists;
  // american_roulette_screen_setup shows the values later.
  roulette_win_position = final_position = net::number_at(answer, "win_position");
  take_if_number(answer, "bot_rotation_value", m().bot_rotation_value);
  roulette_history.clear();
  if (auto* h = net::member(answer, "roulette_history"); h && h->is_array()) roulette_history = h->get_array();
  roulette_bet_array.assign(american_board::size, 0);
  for (std::size_t i = 0; i < american_board::size; ++i) {
    const net::money stake = net::money_at(answer, american_board::positions[i].wire_key.view());
    // A position the answer leaves out holds nothing: a not-a-number stake
    // would spoil every later bet's figures.
    roulette_bet_array[i] = stake.is_nan() ? 0 : stake;
  }
}

net::money american_roulette::restored_total() const {
  // Depends on restore_round having turned missing stakes into 0; a single not-a-number would
  // otherwise spoil the sum.
  net::money sum = 0;
  for (net::money v : roulette_bet_array) sum += v;
  return sum;
}

net::money american_roulette::expected_win(const json::object& answer) {
  const auto s = stakes();
  // A winNumber that names no pocket yields 0 here, which agrees with the lost round that
  // store_result makes of it.
  return american_board::roulette_win_calculation(s, net::number_at(answer, "winNumber"));
}

void american_roulette::store_result(const json::object& answer) {
  const double n = net::number_at(answer, "winNumber");
  if (!whole_result(n)) {
    // Nothing of it goes to the wheel or the history: the ball stays.
    held_result = kNoPocket;
    return;
  }
  // The number waits here until rotate_roulette_wheel_fn shows it; nothing on the screen moves
  // yet. The wheel angle taken next is the one from which the spin starts turning.
  held_result = final_position = n;
  take_if_number(answer, "roulette_bot_rotation", m().bot_rotation_value);
  roulette_history.clear();
  if (auto* h = net::member(answer, "history"); h && h->is_array()) roulette_history = h->get_array();
}

void american_roulette::take_accepted(const json::object& answer) {
  set_text("roulette_total_won_txt", "0");
  set_text("roulette_total_bet_txt", "0");
  ball_on_mark(net::number_at(answer, "winNumber"));
  hide_result_markers();
  // The board opens again only with 11 seconds or more on the clock; later than that the player
  // waits for the next round.
  if (round_time_remaining >= 11) {
    if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(true);
    add_betting_roulette_fn();
  }
  roulette_history.clear();
  if (auto* h = net::member(answer, "history"); h && h->is_array()) roulette_history = h->get_array();
  roulette_history_fn();
  chips_on();
}

// ---- wheel and result ----

void american_roulette::rotate_roulette_wheel_fn() {
  // No answer is waiting, so there is nothing to spin for.
  if (held_result == -1) return;
  const bool pocket = held_result != kNoPocket;
  // 1.
  if (pocket) final_position = held_result;
  // 2.
  previous_total = total_bet;
  // Keeps this round's stakes for the previous-bet button before the landing resets the board;
  // previous_total is saved above for the same reason, as the landing sets total_bet to 0.
  for (auto& p : roulette_positions_array) p.rebet_value = p.value;
  landing_without_spin_ = !pocket;
  if (!pocket) {
    // It lands as a spin would, in the next round: on the first frame after
    // that round's clock has counted its first second.
    roulette_ball_rotationno = 0;
    spinning_ = true;
    m().platform().loop.frame.on(this, &american_roulette::roulette_rotate_wheel_fn);
    return;
  }
  // 3.
  roulette_ball_angle = roulette_bankstatus_array[static_cast<std::size_t>(final_position)];
  // The handler takes 3 off per frame, so a spin lasts 117 frames. Each spin makes the same steps,
  // which leaves the pocket's own start angle to decide where the ball ends up.
  roulette_ball_rotationno = 350;
  roulette_ball_radius = american_art::kBallRadius;
  // 4.
  show_message("");
  if (auto* ball = m().object("container/wheel/ball")) ball->set_visible(true);
  hide_result_markers();
  // 5.
  if (m().sounds.roul_wheel_start_snd) m().sounds.roul_wheel_start_snd->play();
  if (auto* d = clip("container/diamond")) d->play();
  // 6.
  if (!(won_amount > 0)) show_message("For Amusement Only . No Cash Value");
  // 7.
  spinning_ = true;
  m().platform().loop.frame.on(this, &american_roulette::roulette_rotate_wheel_fn);
  // 8.
  if (auto* view = m().object("container")) {
    view->tween(500, {.x = 672.6, .y = 250, .scale_x = 0.95, .scale_y = 0.6});
    if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(true);
  }
}

void american_roulette::stop_spin() {
  // The flag and the frame handler belong together; clearing just one would leave a spin that is
  // half over.
  spinning_ = false;
  m().platform().loop.frame.off(this, &american_roulette::roulette_rotate_wheel_fn);
}

void american_roulette::roulette_rotate_wheel_fn() {
  // The spin belongs to its screen: off it, it ends without landing.
  if (!on_screen()) {
    stop_spin();
    return;
  }
  auto* wheel = m().object("container/wheel");
  auto* ball = m().object("container/wheel/ball");
  if (roulette_ball_rotationno > 0) {
    // The spot is worked out before the angle moves on, so the first frame shows the ball exactly
    // at its start angle. It is measured from the wheel's origin, as the ball is the wheel's
    // child.
    const double bx = roulette_ball_radius * std::cos(roulette_ball_angle);
    const double by = roulette_ball_radius * std::sin(roulette_ball_angle);
    double wheel_step, ball_step;
    // The counter sets three speeds: 17 frames from 350 to 302, 37 from 299 to 191 and 63 from 188
    // to 2. The wheel turns back 170 + 333 + 378 = 881 degrees in all, while the ball runs the
    // other way by 8.5 + 14.8 + 12.6 = 35.9 radians. Changing a band or a step moves the ball's
    // last spot away from its mark, and the landing would show a jump.
    if (roulette_ball_rotationno >= 300) {
      wheel_step = -10;
      ball_step = 0.5;
    } else if (roulette_ball_rotationno >= 190) {
      wheel_step = -9;
      ball_step = 0.4;
    } else {
      wheel_step = -6;
      ball_step = 0.2;
    }
    // The angle is kept in the controller, so a later showing of the screen finds the wheel as it
    // was left.
    m().bot_rotation_value += wheel_step;
    roulette_ball_angle += ball_step;
    roulette_ball_rotationno -= 3;
    if (wheel) wheel->set_rotation(m().bot_rotation_value);
    if (ball) {
      ball->set_visible(true);
      ball->set_position(bx, by);
    }
    return;
  }
  // The handler stays registered and tests again at the next frame until the clock leaves 0.
  if (landing_without_spin_ && round_time_remaining == 0) return;
  roulette_landing(!landing_without_spin_);
}

void american_roulette::roulette_landing(bool spun) {
  auto* ball = m().object("container/wheel/ball");
  // Has to come before the win and lose sounds below, because it stops every sound that is
  // playing. A round without a pocket has no mark or number to show and skips it.
  if (spun) landing_on_the_wheel();
  // 4. (and 7.: the held result is consumed)
  const bool won = land_round();
  roulette_history_fn();
  if (won) {
    // 5.
    if (m().sounds.win_snd) m().sounds.win_snd->play();
    // Betting stays closed after a win; take_accepted opens it once the win has been taken.
    set_text("roulette_total_won_txt", net::shortest_decimal(won_amount));
    if (auto* take = clip("roulette_take_btn")) take->play();
    show_message("Congratulation!!! you Win.");
  } else {
    // 6.
    if (m().sounds.lose_snd) m().sounds.lose_snd->play();
    // Only a bet that was accepted is cleared away. A round without one still plays the lose
    // sound, but its total and message stay.
    if (bet_accepted) {
      bet_accepted = false;
      total_bet = 0;
      set_text("roulette_total_bet_txt", "0");
      roulette_reset_values_fn();
      show_message("Game Over Press Prev Bet Button Or Make bet.");
      // The previous bet is offered only if it can be paid and there is time to place it: a
      // previous total of 50 against a balance of 40 keeps the button hidden. previous_total dates
      // from the start of the spin, so the reset of total_bet above does not affect it.
      if (previous_total > 0 && previous_total <= m().record.game_balance &&
          round_time_remaining >= 11)
        if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(true);
    }
    if (round_time_remaining >= 11) add_betting_roulette_fn();
  }
  // 7.
  stop_spin();
  if (ball) ball->set_visible(true);
  // 8. A round landed without a spin never grew the wheel view.
  if (auto* view = m().object("container"); view && spun)
    view->tween(500, {.x = 672.6, .y = 176, .scale_x = 0.55, .scale_y = 0.3},
                {.delay = 2000, .on_complete = [this] { roulette_wheel_bg_invisible_fn(); }});
  // 9.
  chips_on();
}

void american_roulette::landing_on_the_wheel() {
  // 1.
  if (auto* wheel = m().object("container/wheel")) wheel->set_rotation(m().bot_rotation_value);
  // Replaces the spot computed in the last spinning frame with the exact place of the pocket's
  // mark.
  ball_on_mark(final_position);
  // 2.
  const double n = final_position;
  if (whole_result(n)) {
    auto* tip = m().object("roulette_table/tip");
    auto* tip0 = m().object("roulette_table/tip_0");
    // 0 and 00 share a marker of their own, tip_0, and the other marker is hidden so that a single
    // result shows. The position's name is pt37 for 00, as "00" appears only in the wire key.
    const bool zero = n == 0 || n == double_zero;
    auto* spot = m().object("roulette_table/pt" + net::shortest_decimal(n));
    auto* shown = zero ? tip0 : tip;
    if (shown && spot) {
      shown->set_position(spot->x(), spot->y());
      shown->set_visible(true);
      shown->bring_to_front();
    }
    if (auto* hidden = zero ? tip : tip0) hidden->set_visible(false);
  }
  // 3.
  m().platform().sounds.stop_all();
  if (auto* d = clip("container/diamond")) d->stop();
  if (m().sounds.roul_wheel_end_snd) m().sounds.roul_wheel_end_snd->play();
}

void american_roulette::roulette_wheel_bg_invisible_fn() {
  // This runs more than two seconds after the landing, when the player may have left the screen.
  // The scales set below are those of the set-up, which differ slightly from where the tween ends.
  if (!on_screen()) return;
  if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(false);
  if (auto* view = m().object("container")) {
    view->set_scale_x(0.544);
    view->set_scale_y(0.31);
  }
  show_message("Please Bet to Start Game . Minimum Bet = 1");
}

void american_roulette::roulette_history_fn() {
  if (!on_screen()) return;
  // Shows the first five entries; with fewer, the remaining fields keep the text they had.
  for (std::size_t i = 0; i < 5 && i < roulette_history.size(); ++i) {
    auto* t = m().object<TextField>("hst_" + std::to_string(i));
    if (!t) continue;
    // An entry of 37 is shown as a green "00" and 0 as a green "0". The range and whole-number
    // tests come before is_red, so that the cast to int receives nothing but 1 to 36; everything
    // else stays white.
    const double n = net::to_number(roulette_history[i]);
    Color colour = 0xFFFFFF;
    std::string text = net::shortest_decimal(n);
    if (n == 0) {
      colour = 0x00CC00;
      text = "0";
    } else if (n == double_zero) {
      colour = 0x00CC00;
      text = "00";
    } else if (n >= 1 && n <= 36 && n == std::floor(n) && board_layout::is_red(static_cast<int>(n))) {
      colour = 0xFF0000;
    }
    t->set_text(text);
    t->set_color(colour);
  }
}

}  // namespace orv::games
