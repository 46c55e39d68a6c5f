// The live roulette engine's betting: opening and closing the board, the
// chips and the stakes with their limits, the cancels, rebet and double, and
// the stake tips.

#include "games/live_roulette/live_table.h"

#include <string>

#include "app/main_screen.h"
#include "games/live_roulette/live_table_art.h"
#include "net/number_text.h"

namespace orv::games {

// ---- Opening and closing of betting ------------------------------------------------------

void live_table::wire_betting(bool on) {
  // A position without a clip, or a button the screen lacks, is skipped, so a table may leave some
  // out. Event and handler must be the same pair for on and off, or a handler would stay wired
  // after the close.
  const auto& n = profile_.names;
  for (auto& p : positions) {
    Clip* clip = p.clip.get();
    if (!clip) continue;
    if (on) clip->on_click.on(this, &live_table::addcoin);
    else clip->on_click.off(this, &live_table::addcoin);
  }
  // Takes the event as a member pointer because the buttons differ: cancel and rebet act on the
  // press, double on the click.
  auto wire = [&](const std::string& name, ObjectEvent<const PointerEvent&> DisplayObject::*event, void (live_table::*fn)()) {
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
  // Stakes still held are paid back to the balance here. Those of a played round must have been
  // dropped by zeroValue before, or the player would get them back.
  clearCoins();
  // clearCoins is virtual; this shows the zero total whatever an override does.
  set_text(n.total_txt, format(0, profile_.total_format));
  wire_betting(true);
  play(profile_.sounds.playplease);
}

// Only the controls go: the stakes, their chips and the total stay as they are for the round.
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
    // The marker and the buttons share one parent, so the button's coordinates can be used
    // unchanged.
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
  // Balance, position maximum and table total are tested on the sums after the chip, and reaching
  // a limit exactly is allowed: with a maximum of 5000, a stake of 4000 takes 1000 more but not
  // 3000.
  if (B - c >= 0 && p.value + c <= p.maxvalue && total_bets + c <= live_board::kTotalLimit) {
    // The minimum also applies to the new sum. With a minvalue of 10 a first chip of 2 is refused,
    // so 10 cannot be built from twos, but a 2 on top of 10 is accepted.
    if (p.value + c >= p.minvalue || profile_.minimum_message.empty()) {
      // Stake, balance and total change together, so balance plus total_bets stays the same; the
      // stack is redrawn after that because it is built from p.value.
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
    set_text(n.info_txt, "Maximum allowed bet is : " + net::shortest_decimal(p.maxvalue));
  } else {
    set_text(n.info_txt, "Total allowed bet is : 50000");
  }
  show_balance();
  show_total();
}

void live_table::balance_refused() { set_text(profile_.names.info_txt, "Insufficient Balance"); }

// Returns the 0 that the caller must store as the position's value. The stake is not reset here,
// so a second call without storing it would pay the stake out twice.
net::money live_table::clear_bets(std::size_t index) {
  auto& p = positions[index];
  for (auto& chip : p.array)
    if (auto* c = chip.get()) c->destroy();
  p.array.clear();
  total_bets -= p.value;
  m().record.game_balance += p.value;
  return 0;
}

// The rebet memory is left alone, so rebet can bring back a layout after a cancel.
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

// Drops the stakes without paying them back, unlike clearCoins. The chip graphics stay on the
// board until the position is next cleared or redrawn.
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
  // Stakes on the board count as funds because clearCoins returns them first. With a balance of
  // 20, 50 staked and 60 remembered, the balance goes to 70 and then to 10. An empty memory simply
  // clears the board.
  if (B > 0 && B + total_bets >= S) {
    clearCoins();
    // Has to follow clearCoins, which sets the total to 0.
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
    // Decided position by position, in order: with a balance of 30 and stakes of 20, 20 and 10,
    // the first doubles, the second is skipped and the third uses up the last 10.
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
    // The chip's place in the pile, read before the chip is added, so the bottom one gets 0 and
    // with it the shadow.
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
    // Positions 0 and 1 come before the numbers, so number n sits at index n + 2: zero at 2, 36 at
    // 38.
    for (auto number : european_board::newPosArr[i])
      if (Clip* pt = positions[static_cast<std::size_t>(number) + 2].clip.get()) pt->goto_and_stop(2);
    const net::money s = positions[i].value;
    if (s > 0) {
      if (auto* tip = obj(profile_.names.value_tip)) {
        if (auto* txt = tip->find_as<TextField>("txt")) txt->set_text(net::shortest_decimal(s));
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
  // Resets all 37 numbers, so it need not know which ones toolTip had lit.
  for (int n = 0; n <= 36; ++n)
    if (Clip* pt = positions[static_cast<std::size_t>(n) + 2].clip.get()) pt->goto_and_stop(1);
}

}  // namespace orv::games
