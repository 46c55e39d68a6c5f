/*
 * Turns presses, held presses, typed figures and rebets into stakes on the board, and cancels back
 * into balance. An open period starts in add_betting_roulette_fn, whose press handler first
 * switches to the big view and then gives way to add_coin_fn; remove_betting_roulette_fn undoes
 * both. Chip and typed stakes go through place_on after the caller has checked balance and limit.
 * The record's balance, total_bet and the positions' values must move together. roulette_bet_point
 * links the steps: a press or right press sets it, and the repeat, the typed box and the single
 * cancel act on it.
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

namespace {

constexpr int kChipValues[8] = {1, 5, 10, 50, 100, 500, 1000, 5000};
// Inclusive ceiling for one position: 4990 plus a 10 chip makes 5000 and is placed, 4990 plus a 50
// chip is refused.
constexpr int kPositionLimit = 5000;

// Places of the objects that move between the board's two views.
struct view_place {
  const char* name;
  double normal_x, normal_y, big_x, big_y;
};
// The normal places repeat those at which the art code builds the objects, so closing the big view
// returns them to where they began. Change both together.
constexpr view_place kViewPlaces[] = {
    {"roulette_cancel_bet", 505.2, 680, 505.2, 691.2},     {"roulette_cancel_spc", 854.95, 680, 884.95, 691.2},
    {"roulette_coin_1", 56, 338, 612, 137},                {"roulette_coin_5", 147, 338, 692, 137},
    {"roulette_coin_10", 240, 338, 772, 137},              {"roulette_coin_50", 331, 338, 535, 195},
    {"roulette_coin_100", 56, 391, 606, 195},              {"roulette_coin_500", 147, 391, 677, 195},
    {"roulette_coin_1000", 240, 391, 748, 195},            {"roulette_coin_5000", 331, 391, 819, 195},
    {"roulette_bet_ok_btn", 1281.95, 320, 1150.95, 270.4},
};

std::string chip_name(int value) { return "roulette_coin_" + std::to_string(value); }

}  // namespace

// ---- chips ----

void american_roulette::chips_on() {
  if (!on_screen()) return;
  for (int v : kChipValues)
    if (auto* c = m().object(chip_name(v))) c->on_click.on(this, &american_roulette::roulette_coin_select_fn);
}

void american_roulette::chips_off() {
  if (!on_screen()) return;
  for (int v : kChipValues)
    if (auto* c = m().object(chip_name(v))) c->on_click.off(this, &american_roulette::roulette_coin_select_fn);
}

// The chip is recognised by its clip's name; a target that matches none leaves the chosen value as
// it was.
void american_roulette::roulette_coin_select_fn(const PointerEvent& e) {
  for (int v : kChipValues)
    if (e.current_target && e.current_target->name() == chip_name(v)) roulette_coin_value = v;
  if (m().sounds.button_snd) m().sounds.button_snd->play();
  roulette_coin_display_fn();
}

void american_roulette::roulette_coin_display_fn() {
  for (int v : kChipValues)
    if (auto* c = clip(chip_name(v).c_str())) c->goto_and_stop(1);
  for (int v : kChipValues)
    if (v == roulette_coin_value)
      if (auto* c = clip(chip_name(v).c_str())) c->goto_and_stop(2);
}

// ---- betting ----

void american_roulette::add_betting_roulette_fn() {
  // Betting stays closed while a win waits to be taken, whatever opens it.
  if (!on_screen() || betting_open || won_amount > 0) return;
  // The flag makes a repeated call harmless, which the cancels rely on: they call this method
  // whether or not betting is still open.
  betting_open = true;
  big_view = false;
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    // Only the view-opening handler goes on here. big_view_fn swaps it for add_coin_fn, so chips
    // are pressed down in the big view.
    p.clip->on_press.on(this, &american_roulette::big_view_fn);
    p.clip->on_right_press.on(this, &american_roulette::add_right_click_coin_fn);
  }
}

void american_roulette::move_views(bool big) {
  constexpr Ms kMove = 500;
  if (auto* table = m().object("roulette_table")) {
    // The board rises by 100 units and its vertical scale grows from 0.942 to 1.25, into the room
    // the hidden wheel leaves.
    if (big) table->tween(kMove, {.x = 702.2, .y = 473.45, .scale_x = 0.95, .scale_y = 1.25});
    else table->tween(kMove, {.x = 702.2, .y = 573.45, .scale_x = 0.956, .scale_y = 0.942});
  }
  for (const auto& p : kViewPlaces) {
    auto* o = m().object(p.name);
    if (!o) continue;
    TweenTo to{.x = big ? p.big_x : p.normal_x, .y = big ? p.big_y : p.normal_y};
    if (big && std::string_view(p.name).starts_with("roulette_coin_")) {
      to.scale_x = 1.017;
      to.scale_y = 1.25;
    }
    o->tween(kMove, to);
  }
}

void american_roulette::big_view_fn() {
  if (!on_screen() || big_view) return;
  big_view = true;
  move_views(true);
  if (auto* view = m().object("container")) view->set_visible(false);
  hide_result_markers();
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    p.clip->on_press.off(this, &american_roulette::big_view_fn);
    p.clip->on_press.on(this, &american_roulette::add_coin_fn);
  }
}

void american_roulette::remove_betting_roulette_fn() {
  if (!on_screen()) return;
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    // Both press handlers come off, because the period may end before or after the first press has
    // swapped them.
    p.clip->on_press.off(this, &american_roulette::big_view_fn);
    p.clip->on_press.off(this, &american_roulette::add_coin_fn);
    p.clip->on_right_press.off(this, &american_roulette::add_right_click_coin_fn);
  }
  betting_open = false;
  big_view = false;
  move_views(false);
  if (auto* view = m().object("container")) {
    view->set_visible(true);
    // The unequal scales flatten the round wheel into an ellipse: its bowl, 500 units across,
    // shows as 272 by 155.
    view->set_scale_x(0.544);
    view->set_scale_y(0.31);
  }
  close_stake_box();
  // timer36_addCoins does not look at betting_open, so a repeat left running could go on placing
  // chips after the close.
  if (timer36) timer36->stop();
}

// A balance of exactly 1 places nothing, even with the 1 chip, and an open stake box blocks chips.
// The position limit is not tested here; callers add that test.
bool american_roulette::placing_allowed() const {
  const net::money balance = m().record.game_balance;
  auto* box = m().object("add_text_bet");
  const bool box_hidden = !box || !box->visible();
  return balance >= roulette_coin_value && box_hidden && balance > 1;
}

// Tests nothing itself, so callers must have checked balance and limit. With a balance of 200, a
// 50 chip on a position holding 100 leaves 150 in the balance and 150 on the position, and
// total_bet rises by 50.
void american_roulette::place_on(std::size_t index, net::money amount) {
  auto& p = roulette_positions_array[index];
  m().record.game_balance -= amount;
  p.value += amount;
  total_bet += amount;
  display_roulette_coins_fn(index, p.value);
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  // A rebet overwrites total_bet instead of adding to it, so it is no longer offered once a stake
  // is down.
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  if (m().sounds.bet_snd) m().sounds.bet_snd->play();
  if (auto* ok = clip("roulette_bet_ok_btn")) {
    if (total_bet > 0) ok->play();
    else ok->goto_and_stop(1);
  }
}

void american_roulette::add_coin_fn(const PointerEvent& e) {
  const auto index = index_of(e.current_target);
  if (index < 0) return;
  // 1.
  if (!placing_allowed()) {
    show_message("Score Insufficient");
    return;
  }
  // 2.
  show_message("You Can Either Make Bet Or Press BETOK Button");
  // 3.
  auto& p = roulette_positions_array[static_cast<std::size_t>(index)];
  // Until the first repeat, a release ends the hold but sliding off the position does not;
  // timer36_addCoins attaches the out handlers.
  p.clip->on_release.on(this, &american_roulette::stop_roulette_betting);
  p.clip->on_out.off(this, &american_roulette::stop_roulette_betting);
  // 4. to 6.
  if (timer36) timer36->stop();
  hide_result_markers();
  // The repeat places on this position, which is why the timer is stopped before the index
  // changes.
  roulette_bet_point = index;
  // 7.
  if (p.value + roulette_coin_value <= kPositionLimit) place_on(static_cast<std::size_t>(index), roulette_coin_value);
  // 8. The first repeat comes one delay after the press.
  if (timer36) {
    // The repeat starts even when the limit refused this chip; each tick makes its own tests.
    timer36->reset();
    timer36->start();
  }
}

// One tick of the hold. At the limit, or with too little balance, it places nothing, shows no
// message and leaves the timer alone.
void american_roulette::timer36_addCoins() {
  if (roulette_bet_point < 0 || !on_screen()) return;
  auto& point = roulette_positions_array[static_cast<std::size_t>(roulette_bet_point)];
  // 1.
  if (placing_allowed() && point.value + roulette_coin_value <= kPositionLimit)
    place_on(static_cast<std::size_t>(roulette_bet_point), roulette_coin_value);
  // 2.
  for (auto& p : roulette_positions_array) {
    // The whole board is wired, since the pointer may have moved to another position before the
    // first tick.
    if (!p.clip) continue;
    p.clip->on_release.on(this, &american_roulette::stop_roulette_betting);
    p.clip->on_out.on(this, &american_roulette::stop_roulette_betting);
  }
}

void american_roulette::stop_roulette_betting() {
  if (timer36) timer36->stop();
}

void american_roulette::add_right_click_coin_fn(const PointerEvent& e) {
  const auto index = index_of(e.current_target);
  if (index < 0) return;
  if (timer36) timer36->stop();
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  auto& p = roulette_positions_array[static_cast<std::size_t>(index)];
  // The box serves empty positions only; on a staked one nothing opens and roulette_bet_point
  // keeps its earlier value.
  if (p.value != 0) return;
  if (auto* box = m().object("add_text_bet")) {
    // Over the position, in the screen's units.
    const Point at = p.clip->local_to_global({0, 0});
    const Point in_root = m().screen()->global_to_local(at);
    box->set_position(in_root.x, in_root.y);
    box->set_visible(true);
    box->bring_to_front();
    if (auto* field = m().object<TextField>("add_text_bet/inputText")) {
      field->set_text("");
      m().platform().stage.set_focus(field);
    }
  }
  roulette_bet_point = index;
}

void american_roulette::close_stake_box() {
  if (auto* box = m().object("add_text_bet")) box->set_visible(false);
  auto& stage = m().platform().stage;
  // Focus is dropped only when this field holds it, so another focused object is left undisturbed.
  if (auto* field = m().object<TextField>("add_text_bet/inputText"); field && stage.focus() == field)
    stage.set_focus(nullptr);
}

void american_roulette::roulette_stake_box_key(const KeyEvent& key) {
  if (!on_screen() || (key.code != key::enter && key.code != key::escape)) return;
  auto* box = m().object("add_text_bet");
  if (!box || !box->visible()) return;
  std::string digits;
  if (auto* field = m().object<TextField>("add_text_bet/inputText")) digits = field->text();
  // The text is read before this, and the box closes whatever follows, so a refused figure closes
  // it too.
  close_stake_box();
  if (key.code == key::escape || roulette_bet_point < 0 || digits.empty()) return;
  // The field takes up to four digits, so the figure is a whole number below 10000.
  int amount = 0;
  // Builds the figure digit by digit: 250 goes 2, 25, 250. Any other character abandons the entry.
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return;
    amount = amount * 10 + (ch - '0');
  }
  if (!(amount > 0)) return;
  // The placing tests of a press, with the typed figure for the chip.
  const net::money balance = m().record.game_balance;
  // placing_allowed compares the balance with the chosen chip, so it cannot judge a typed amount.
  if (!(balance >= amount && balance > 1)) {
    show_message("Score Insufficient");
    return;
  }
  const auto index = static_cast<std::size_t>(roulette_bet_point);
  if (roulette_positions_array[index].value + amount > kPositionLimit) return;
  show_message("You Can Either Make Bet Or Press BETOK Button");
  hide_result_markers();
  place_on(index, amount);
}

// Takes back the whole stake of the last touched position, not just its last chip. With 30 there
// in a total of 80, the balance gains 30 and the total falls to 50; a second call on the same
// position gives back 0.
void american_roulette::roulette_specific_bet_canceling() {
  if (bet_accepted || round_time_remaining < 11 || bet_send || !(total_bet > 0) ||
      roulette_bet_point < 0)
    return;
  auto& p = roulette_positions_array[static_cast<std::size_t>(roulette_bet_point)];
  m().record.game_balance += p.value;
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  total_bet -= p.value;
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  for (auto& c : p.coins_array)
    if (auto* marker = c.get()) marker->destroy();
  p.coins_array.clear();
  p.value = 0;
  if (total_bet < 1) {
    rest("roulette_bet_ok_btn");
    rest("roulette_cancel_bet");
    rest("roulette_cancel_spc");
  }
  add_betting_roulette_fn();
}

void american_roulette::roulette_total_bet_canceling() {
  if (bet_accepted || round_time_remaining < 11 || bet_send) return;
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  roulette_reset_values_fn();
  // The refund must come before the total is zeroed. roulette_reset_values_fn has cleared the
  // positions without touching money.
  m().record.game_balance += total_bet;
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  total_bet = 0;
  set_text("roulette_total_bet_txt", "0");
  add_betting_roulette_fn();
}

void american_roulette::roulette_cancel_mouse_down_fn() {
  if (auto* c = clip("roulette_cancel_bet")) c->goto_and_stop(6);
}

void american_roulette::roulette_cancel_mouse_up_fn() { rest("roulette_cancel_bet"); }

void american_roulette::roulette_previous_bet_fn() { roulette_previous_fn(); }

void american_roulette::roulette_previous_fn() {
  // 1.
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  rest("roulette_cancel_bet");
  if (auto* ok = clip("roulette_bet_ok_btn")) ok->play();
  // 2.
  if (!(previous_total > 0 && previous_total <= m().record.game_balance) ||
      bet_accepted || round_time_remaining < 11 || bet_send)
    return;
  // The whole rebet is charged here in one sum, because value_setting_roulette_fn writes only
  // positions and markers. previous_total must therefore equal the sum of the rebet values.
  total_bet = previous_total;
  m().record.game_balance -= previous_total;
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  roulette_bet_array.assign(american_board::size, 0);
  for (std::size_t i = 0; i < roulette_positions_array.size(); ++i)
    roulette_bet_array[i] = roulette_positions_array[i].rebet_value;
  value_setting_roulette_fn();
  hide_result_markers();
}

// Keeps rebet_value, so the last spun round can still be repeated, and leaves balance and total to
// the caller.
void american_roulette::roulette_reset_values_fn() {
  for (auto& p : roulette_positions_array) {
    if (!(p.value > 0) && p.coins_array.empty()) continue;
    for (auto& c : p.coins_array)
      if (auto* marker = c.get()) marker->destroy();
    p.coins_array.clear();
    p.value = 0;
  }
}

// Zero entries are skipped, not written, so a stake already on such a position stays.
void american_roulette::value_setting_roulette_fn() {
  for (std::size_t i = 0; i < roulette_bet_array.size() && i < roulette_positions_array.size(); ++i) {
    const net::money stake = roulette_bet_array[i];
    if (!(stake > 0)) continue;
    roulette_positions_array[i].value = stake;
    display_roulette_coins_fn(i, stake);
  }
}

void american_roulette::display_roulette_coins_fn(std::size_t index, net::money stake) {
  auto& p = roulette_positions_array[index];
  if (!p.clip) return;
  DisplayObject* marker = p.coins_array.empty() ? nullptr : p.coins_array.front().get();
  // One marker shows the position's whole stake, so later chips only change its text. A new one is
  // made when there is none or the held reference has gone empty.
  if (!marker) {
    p.coins_array.clear();
    marker = p.clip->add_child(american_art::make_coin_marker());
    p.coins_array.push_back(marker->ref());
  }
  if (auto* t = marker->find_as<TextField>("txt")) t->set_text(net::shortest_decimal(stake));
}

}  // namespace orv::games
