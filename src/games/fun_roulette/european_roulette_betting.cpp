/*
 * Handles the player's hands on the board: choosing a chip, placing and removing stakes, the hover
 * glow and the rebet. A press is mapped to a board index, and that index reaches the stake, the
 * chip clip and the cover list alike. Placing or removing a stake moves money between the balance,
 * the position's value and total_bet in one go, so their overall sum stays the same. The press
 * handlers are hooked and unhooked as betting opens and closes, while the hover has its own pair
 * of methods and can outlast them.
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

// The twelve outside positions that also take the hover's pointer-out handler.
constexpr const char* kOutside[] = {"first_1to18", "first_19to36", "odd",      "even",     "red",      "black",
                                    "column_1",    "column_2",     "column_3", "twelve_1", "twelve_2", "twelve_3"};

std::string number_text(double v) { return net::shortest_decimal(v); }
std::string number_text(net::money v) { return net::shortest_decimal(v); }

}  // namespace

// ---- Chips ----------------------------------------------------------------------

void european_roulette::arm_chips(bool armed) {
  NewRoul_coins_armed = armed;
  for (int v : kChipValues) {
    auto* chip = obj("NewRoul_coin_" + number_text(v));
    if (!chip) continue;
    if (armed) chip->on_click.on(this, &european_roulette::NewRoul_coin_select_fn);
    else chip->on_click.off(this, &european_roulette::NewRoul_coin_select_fn);
  }
}

void european_roulette::NewRoul_coin_select_fn(const PointerEvent& e) {
  // The chip is recognised by its name; a target that matches none leaves the chosen value as it
  // was.
  for (int v : kChipValues)
    if (e.current_target && e.current_target->name() == "NewRoul_coin_" + number_text(v)) NewRoul_coin_value = v;
  NewRoul_coin_display_fn();
}

void european_roulette::NewRoul_coin_display_fn() {
  for (int v : kChipValues)
    if (auto* chip = obj<Clip>("NewRoul_coin_" + number_text(v))) chip->goto_and_stop(v == NewRoul_coin_value ? 2 : 1);
}

// ---- The board ------------------------------------------------------------------

std::array<net::money, european_board::size> european_roulette::stakes() const {
  std::array<net::money, european_board::size> out{};
  for (std::size_t i = 0; i < european_board::size; ++i) out[i] = NewRoul_positions_array[i].value;
  return out;
}

std::optional<std::size_t> european_roulette::index_of(const PointerEvent& e) const {
  for (std::size_t i = 0; i < european_board::size; ++i)
    if (NewRoul_positions_array[i].clip.get() == e.current_target) return i;
  return std::nullopt;
}

void european_roulette::value_setting_NewRoul_fn() {
  // The second bound matters because NewRoul_bet_array is empty after startup_values until a
  // restore or a rebet fills it.
  for (std::size_t i = 0; i < european_board::size && i < NewRoul_bet_array.size(); ++i) {
    if (NewRoul_bet_array[i] > 0) {
      // Only the position's stake is written. Balance and total_bet are the caller's job, as
      // NewRoul_previous_fn shows.
      NewRoul_positions_array[i].value = NewRoul_bet_array[i];
      display_NewRoul_coins_fn(i, NewRoul_bet_array[i]);
    }
  }
}

void european_roulette::display_NewRoul_coins_fn(std::size_t index, net::money stake) {
  auto& p = NewRoul_positions_array[index];
  Clip* chip = p.coins_array.get();
  // A position keeps one chip clip, made on its first stake and repainted for later ones, so
  // adding to a stake does not pile up clips.
  if (!chip) {
    Clip* clip = p.clip.get();
    if (!clip) return;
    chip = european_art::add_stake_chip(*clip);
    p.coins_array = chip->ref_as<Clip>();
  }
  european_art::paint_stake_chip(*chip, stake);
  if (auto* txt = chip->find_as<TextField>("txt")) txt->set_text(number_text(stake));
}

void european_roulette::NewRoul_reset_values_fn() {
  for (auto& p : NewRoul_positions_array) {
    // The clip is destroyed before its reference is dropped, as the reference is the way to reach
    // it. rebet_value is left alone, so the last stakes can still be placed again.
    if (auto* chip = p.coins_array.get()) chip->destroy();
    p.coins_array.reset();
    p.value = 0;
  }
}

void european_roulette::add_betting_NewRoul_fn() {
  for (auto& p : NewRoul_positions_array) {
    Clip* clip = p.clip.get();
    if (!clip) continue;
    clip->on_press.on(this, &european_roulette::Roul_add_coin_fn);
    clip->on_over.on(this, &european_roulette::Roul_display_glow_fn);
    clip->on_right_press.on(this, &european_roulette::Roul_add_right_click_coin_fn);
  }
}

void european_roulette::remove_betting_NewRoul_fn() {
  if (!on_screen()) return;
  for (auto& p : NewRoul_positions_array) {
    Clip* clip = p.clip.get();
    if (!clip) continue;
    // The hover handler stays on, so the player can still see what a position covers after betting
    // has closed.
    clip->on_press.off(this, &european_roulette::Roul_add_coin_fn);
    clip->on_right_press.off(this, &european_roulette::Roul_add_right_click_coin_fn);
  }
  stop_NewRoul_betting();
}

void european_roulette::add_hover_handlers() {
  for (auto& p : NewRoul_positions_array)
    if (Clip* clip = p.clip.get()) clip->on_over.on(this, &european_roulette::Roul_display_glow_fn);
}

void european_roulette::remove_hover_handlers(bool unlit) {
  for (auto& p : NewRoul_positions_array) {
    Clip* clip = p.clip.get();
    if (!clip) continue;
    clip->on_over.off(this, &european_roulette::Roul_display_glow_fn);
    if (unlit) clip->goto_and_stop(1);
  }
}

void european_roulette::place_chip(std::size_t index) {
  auto& p = NewRoul_positions_array[index];
  // Callers check balance and stake limit beforehand. With a balance of 100, a stake of 10 that is
  // the whole total and a coin of 25, this leaves a balance of 75, a stake of 35 and a total of
  // 35.
  m().record.game_balance -= NewRoul_coin_value;
  p.value += NewRoul_coin_value;
  total_bet += NewRoul_coin_value;
  display_NewRoul_coins_fn(index, p.value);
  show_total();
  show_balance();
  play(m().sounds.bet_snd);
  // The rebet is withdrawn because it sets total_bet outright instead of adding to the chips
  // already down.
  offer_rebet(false);
  light(kBetOk, true);
}

void european_roulette::Roul_add_coin_fn(const PointerEvent& e) {
  const auto index = index_of(e);
  if (!index) return;
  if (m().record.game_balance < NewRoul_coin_value) return;
  // An earlier repeat ends before the bet point moves, so two presses cannot feed the timer at
  // once.
  stop_NewRoul_betting();
  NewRoul_bet_point = index;
  Roultimer36->start();
  // A release anywhere ends the repeat, the position's own included.
  m().platform().stage.on_release.on(this, &european_roulette::stop_NewRoul_betting);
  if (Clip* clip = NewRoul_positions_array[*index].clip.get())
    clip->on_release.on(this, &european_roulette::stop_NewRoul_betting);
  // A stake may reach the limit but not pass it: 4950 plus 50 is placed, 4950 plus 100 is not.
  if (NewRoul_positions_array[*index].value + NewRoul_coin_value <= kStakeLimit) place_chip(*index);
}

void european_roulette::Roultimer36_addCoins() {
  if (!NewRoul_bet_point) return;
  const std::size_t index = *NewRoul_bet_point;
  auto& p = NewRoul_positions_array[index];
  // Both limits are tested again on each tick, since every chip placed changes the balance and the
  // stake.
  if (m().record.game_balance < NewRoul_coin_value || p.value + NewRoul_coin_value > kStakeLimit) return;
  place_chip(index);
  if (Clip* clip = p.clip.get()) {
    clip->on_release.on(this, &european_roulette::stop_NewRoul_betting);
    // Once the repeat has placed a chip, moving off the position ends it too.
    clip->on_out.on(this, &european_roulette::stop_NewRoul_betting);
  }
}

void european_roulette::stop_NewRoul_betting() {
  // The timer exists only after the screen set-up, hence the test.
  if (Roultimer36) Roultimer36->stop();
  m().platform().stage.on_release.off(this, &european_roulette::stop_NewRoul_betting);
}

void european_roulette::Roul_add_right_click_coin_fn(const PointerEvent& e) {
  stop_NewRoul_betting();
  const auto index = index_of(e);
  if (!index) return;
  auto& p = NewRoul_positions_array[*index];
  if (p.value > 0) {
    // The whole stake comes back, not one coin: a stake of 35 returns 35 even when the chosen coin
    // is 5.
    total_bet -= p.value;
    m().record.game_balance += p.value;
    show_total();
    show_balance();
    if (auto* chip = p.coins_array.get()) chip->destroy();
    p.coins_array.reset();
    p.value = 0;
  }
  if (total_bet < 1) light(kBetOk, false);
}

// ---- Hover ------------------------------------------------------------------------

void european_roulette::Roul_display_glow_fn(const PointerEvent& e) {
  const auto index = index_of(e);
  if (!index) return;
  Clip* clip = NewRoul_positions_array[*index].clip.get();
  if (!clip) return;
  clip->goto_and_stop(2);
  // Board indices match between positions and cover lists. The split of 0 and 1 is at index 39, so
  // its cover list lights the straights at indices 2 and 3.
  NewRoul_glow_positions(european_board::newPosArr[*index]);
  clip->on_out.on(this, &european_roulette::Roulhide_glow_fn);
  for (const char* name : kOutside)
    if (auto* outside = obj(name)) outside->on_out.on(this, &european_roulette::Roulhide_glow_fn);
}

void european_roulette::Roulhide_glow_fn(const PointerEvent& e) {
  if (!on_screen()) return;
  if (auto* clip = dynamic_cast<Clip*>(e.current_target)) clip->goto_and_stop(1);
  // All 37 straights go dark, not just the covered ones, so the cover list is not needed again.
  // The two trios come first on the board, which puts number n at n + 2.
  for (int n = 0; n <= 36; ++n)
    if (Clip* pt = NewRoul_positions_array[static_cast<std::size_t>(n) + 2].clip.get()) pt->goto_and_stop(1);
  set_text("NewRoul_info_txt", "");
}

void european_roulette::NewRoul_glow_positions(const cover_list& numbers) {
  for (auto n : numbers)
    if (Clip* pt = NewRoul_positions_array[static_cast<std::size_t>(n) + 2].clip.get()) pt->goto_and_stop(2);
}

// ---- Rebet --------------------------------------------------------------------------

void european_roulette::offer_rebet(bool offered) {
  light(kRebet, offered);
  // The flag guards the click and the light guards the Enter key, so the two are set together.
  NewRoul_previous_armed = offered;
}

void european_roulette::NewRoul_previous_bet_fn() {
  if (NewRoul_previous_armed) NewRoul_previous_fn();
}

void european_roulette::NewRoul_previous_fn() {
  // Besides money and time, this needs a round with no bet accepted or being sent, or the stakes
  // would change after the bet.
  if (!(previous_total > 0 && previous_total <= m().record.game_balance && !bet_accepted &&
        round_time_remaining >= 11 && !bet_send))
    return;
  light(kBetOk, true);
  // The total is replaced, not added to, which relies on a board without stakes. A previous total
  // of 60 with a balance of 200 gives a total of 60 and a balance of 140.
  total_bet = previous_total;
  m().record.game_balance -= previous_total;
  show_total();
  show_balance();
  NewRoul_bet_array.assign(european_board::size, 0);
  // The saved stakes go through NewRoul_bet_array so that value_setting_NewRoul_fn can set the
  // values and draw the chips just as it does for a restored round.
  for (std::size_t i = 0; i < european_board::size; ++i) NewRoul_bet_array[i] = NewRoul_positions_array[i].rebet_value;
  value_setting_NewRoul_fn();
  offer_rebet(false);
}

}  // namespace orv::games
