/*
 * Takes stakes on ten numbered spots, moving money between the player's balance, each spot and the
 * running total, and keeps the screen's texts and frames in step. A press on a spot places one
 * chip and starts a timer whose ticks place more on the same spot until release, leaving the spot,
 * the stake limit or a short balance stops it. Cancelling returns stakes to the balance, and a
 * rebet takes the previous total out again. Whatever changes a stake must change the balance and
 * the total by the same amount.
 */
#include "games/fun_wheels/fun_target.h"

#include <cmath>

#include "app/main_screen.h"
#include "games/fun_wheels/fun_target_art.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/text_field.h"

namespace orv::games {

namespace {

std::string chip_name(int value) { return "fortune_coin_" + std::to_string(value); }
std::string number_text(double v) { return net::shortest_decimal(v); }
std::string number_text(net::money v) { return net::shortest_decimal(v); }

}  // namespace

// ---- chips ----

void fun_target::arm_chips(bool armed) {
  for (int v : kChipValues) {
    auto* chip = obj(chip_name(v));
    if (!chip) continue;
    if (armed) chip->on_click.on(this, &fun_target::fortune_coin_select_fn);
    else chip->on_click.off(this, &fun_target::fortune_coin_select_fn);
  }
}

// The clicked chip is recognised by its object name, so the names built by chip_name must match
// those on the screen. A click on anything else keeps the current value.
void fun_target::fortune_coin_select_fn(const PointerEvent& e) {
  for (int v : kChipValues)
    if (e.current_target && e.current_target->name() == chip_name(v)) fortune_coinValue = v;
  if (m().sounds.button_snd) m().sounds.button_snd->play();
  fortune_coin_display_fn();
}

// All chips go back to frame 1 before the chosen one is raised to frame 2, so two can't look
// selected at once.
void fun_target::fortune_coin_display_fn() {
  for (int v : kChipValues) to_frame(chip_name(v), 1);
  for (int v : kChipValues)
    if (v == fortune_coinValue) to_frame(chip_name(v), 2);
}

// ---- betting ----

void fun_target::add_betting_fortune_fn() {
  // Betting stays closed while a win waits to be taken, whatever opens it.
  if (won_amount > 0) return;
  for (auto& spot : fortune_positions_array)
    if (auto* c = spot.clip.get()) c->on_press.on(this, &fun_target::add_fortune_coin_fn);
}

void fun_target::remove_betting_fortune_fn() {
  for (auto& spot : fortune_positions_array)
    if (auto* c = spot.clip.get()) c->on_press.off(this, &fun_target::add_fortune_coin_fn);
  // Taking the press handler off doesn't end a repeat already running, so the timer is stopped
  // here as well.
  stop_fortune_betting();
}

// Does no checks of its own: callers first make sure that the balance covers the chip and that the
// spot stays within kStakeLimit. With a chip of 10 on a spot holding 20, the balance drops by 10,
// the spot shows 30 and the total rises by 10.
void fun_target::place_on(std::size_t n) {
  auto& spot = fortune_positions_array[n];
  m().record.game_balance -= fortune_coinValue;
  spot.value += fortune_coinValue;
  total_bet += fortune_coinValue;
  // Once a chip is down the rebet is no longer offered, because fortune_previous_fn overwrites the
  // total instead of adding to it.
  set_visible("fortune_previous_btn", false);
  display_fortune_coins_fn(n);
  show_total();
  show_balance();
  if (m().sounds.bet_snd) m().sounds.bet_snd->play();
  play_clip("fortune_bet_ok_btn");
}

void fun_target::add_fortune_coin_fn(const PointerEvent& e) {
  const auto n = spot_of(e);
  if (!n) return;
  // 1.
  if (m().record.game_balance < fortune_coinValue) {
    show_message("Score Insufficient");
    return;
  }
  // 2.
  show_message("you can either Make a Bet or press BETOK button");
  // Remembered even if the limit then refuses the chip; both the repeat timer and the single-spot
  // cancel work on this number.
  fortune_bet_point = n;
  // 3.
  auto& spot = fortune_positions_array[*n];
  if (spot.value + fortune_coinValue <= kStakeLimit) {
    // The first chip of a round clears frames left on the spots. It has to come before place_on,
    // which makes the total non-zero and puts this spot on frame 6.
    if (total_bet == 0)
      for (auto& s : fortune_positions_array)
        if (auto* c = s.clip.get()) c->goto_and_stop(1);
    place_on(*n);
    to_frame("diamond", 1);
    cancel_last_armed_ = true;
    if (auto* c = spot.clip.get()) {
      c->on_release.on(this, &fun_target::stop_fortune_betting);
      c->on_out.on(this, &fun_target::stop_fortune_betting);
    }
  }
  // 4. The first repeat comes one delay after the press.
  if (fortune_bet_timer) {
    fortune_bet_timer->reset();
    fortune_bet_timer->start();
  }
}

// Checks balance and limit afresh on each tick, as earlier ticks have changed both. The first chip
// that doesn't fit ends the repeat.
void fun_target::fortune_bet_timer_addCoins() {
  if (!fortune_bet_point || !on_screen()) return;
  const auto& spot = fortune_positions_array[*fortune_bet_point];
  if (m().record.game_balance >= fortune_coinValue && spot.value + fortune_coinValue <= kStakeLimit)
    place_on(*fortune_bet_point);
  else
    stop_fortune_betting();
}

void fun_target::stop_fortune_betting() {
  if (fortune_bet_timer) fortune_bet_timer->stop();
}

void fun_target::display_fortune_coins_fn(std::size_t n) {
  const auto& spot = fortune_positions_array[n];
  set_text("bet_txt" + std::to_string(n), number_text(spot.value));
  if (auto* c = spot.clip.get()) c->goto_and_stop(spot.value == 0 ? 1 : 6);
}

void fun_target::fortune_specific_bet_canceling() {
  if (!cancel_last_armed_ || !fortune_bet_point) return;
  auto& spot = fortune_positions_array[*fortune_bet_point];
  // Stakes can be withdrawn down to 11 seconds left; from there on, or once a bet is sent or
  // accepted, they are fixed.
  if (bet_accepted || round_time_remaining < 11 || bet_send || !(spot.value > 0)) return;
  m().record.game_balance += spot.value;
  show_balance();
  total_bet -= spot.value;
  show_total();
  spot.value = 0;
  set_text("bet_txt" + std::to_string(*fortune_bet_point), "");
  if (auto* c = spot.clip.get()) c->goto_and_stop(1);
  if (total_bet < 1)
    for (const char* name : {"fortune_bet_ok_btn", "fortune_cancel_bet", "fortune_cancel_spc"}) to_frame(name, 1);
  add_betting_fortune_fn();
}

void fun_target::fortune_bet_canceling_fn() {
  if (bet_accepted || round_time_remaining < 11 || bet_send) return;
  for (const char* name : {"fortune_bet_ok_btn", "fortune_cancel_bet", "fortune_cancel_spc"}) to_frame(name, 1);
  // Clears the spots but leaves total_bet alone, so the refund below still has the full sum:
  // stakes of 10 and 5 give back 15.
  fortune_reset_values_fn();
  m().record.game_balance += total_bet;
  show_balance();
  total_bet = 0;
  show_total();
  add_betting_fortune_fn();
}

void fun_target::fortune_cancel_mouse_down_fn() { to_frame("fortune_cancel_bet", 6); }
void fun_target::fortune_cancel_mouse_up_fn() { to_frame("fortune_cancel_bet", 1); }

void fun_target::fortune_previous_fn() {
  // 1.
  set_visible("fortune_previous_btn", false);
  to_frame("fortune_cancel_bet", 1);
  play_clip("fortune_bet_ok_btn");
  // 2.
  if (!(previous_total > 0 && previous_total <= m().record.game_balance) || bet_accepted ||
      round_time_remaining < 11 || bet_send)
    return;
  total_bet = previous_total;
  m().record.game_balance -= previous_total;
  // The copy is what value_setting_fortune_fn reads to fill the spots, so it must be in place
  // before that call.
  fortune_bet_array.assign(previous_bet_value.begin(), previous_bet_value.end());
  show_total();
  show_balance();
  value_setting_fortune_fn();
}

void fun_target::fortune_reset_values_fn() {
  for (std::size_t n = 0; n < kNumbers; ++n) {
    auto& spot = fortune_positions_array[n];
    spot.value = 0;
    set_text("bet_txt" + std::to_string(n), "");
    if (auto* c = spot.clip.get()) c->goto_and_stop(1);
  }
}

void fun_target::value_setting_fortune_fn() {
  for (std::size_t n = 0; n < kNumbers && n < fortune_bet_array.size(); ++n) {
    auto& spot = fortune_positions_array[n];
    const net::money stake = fortune_bet_array[n];
    // An entry of zero or less changes only the frame; the spot's value and text stay as they
    // were. Frame 5 marks a stake put back as a whole, unlike frame 6 for chips.
    if (stake > 0) {
      spot.value = stake;
      set_text("bet_txt" + std::to_string(n), number_text(stake));
      if (auto* c = spot.clip.get()) c->goto_and_stop(5);
    } else if (auto* c = spot.clip.get()) {
      c->goto_and_stop(1);
    }
  }
}

void fun_target::fortuneHistory_fn() {
  // A history shorter than ten leaves the remaining texts untouched.
  for (std::size_t i = 0; i < 10 && i < fortune_history.size(); ++i)
    set_text("hst_" + std::to_string(i), number_text(fortune_history[i]));
}

}  // namespace orv::games
