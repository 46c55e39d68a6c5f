/*
 * Adds shared betting controls and an end-of-run step to the live table engine. open_betting and
 * close_betting wire and unwire the same handlers, and wire_positions keeps betting_open in step
 * with them, which right_press and display_rules test before acting. The stake buttons appear when
 * a chip is accepted or a rebet passes, and go when the board is emptied or betting closes; an
 * emptied board may bring rebet back. run_chips lifts the winning chips first and then zeroes and
 * clears the board.
 */
#include "games/live_roulette/lifting_table.h"

#include "app/main_screen.h"

namespace orv::games {

lifting_table::lifting_table(app::main_screen& main, table_profile profile, lifting_objects extras)
    : live_table(main, std::move(profile)), extras_(std::move(extras)) {}

void lifting_table::lifting_setup() {
  if (auto* score = obj<Clip>(extras_.score)) score->goto_and_stop(1);
  final_chips.clear();
  show(extras_.rules_panel, false);
  if (auto* close = obj(extras_.rules_panel + "/close_btn")) close->on_press.on(this, &lifting_table::close_rules);
}

// An empty name, or one not found on the shown screen, is passed over, so a table may leave an
// optional object out. Unwiring needs the same event and method as the wiring.
void lifting_table::wire(const std::string& name, ObjectEvent<const PointerEvent&> DisplayObject::*event,
                         void (lifting_table::*fn)(), bool on) {
  auto* o = obj(name);
  if (!o) return;
  if (on) (o->*event).on(this, fn);
  else (o->*event).off(this, fn);
}

void lifting_table::wire_positions(bool on) {
  live_table* engine = this;
  for (auto& p : positions) {
    Clip* clip = p.clip.get();
    if (!clip) continue;
    if (on) {
      clip->on_click.on(engine, &live_table::addcoin);
      clip->on_right_press.on(this, &lifting_table::right_press);
    } else {
      clip->on_click.off(engine, &live_table::addcoin);
      clip->on_right_press.off(this, &lifting_table::right_press);
    }
  }
  betting_open = on;
}

void lifting_table::play_new(const std::string& sound) {
  effect_ = m().platform().sounds.make(sound);
  effect_->play();
}

void lifting_table::play_score() {
  if (auto* score = obj<Clip>(extras_.score)) score->play();
}

// ---- Rules -------------------------------------------------------------------------

void lifting_table::display_rules() {
  if (!betting_open) return;
  show(extras_.rules_panel, true);
  if (auto* panel = obj(extras_.rules_panel)) panel->bring_to_front();
}

void lifting_table::close_rules() { show(extras_.rules_panel, false); }

// ---- Stakes -----------------------------------------------------------------------

void lifting_table::right_press(const PointerEvent& e) {
  if (!betting_open) return;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (positions[i].clip.get() != e.current_target) continue;
    positions[i].value = clear_bets(i);
    show_balance();
    show_total();
    if (total_bets == 0) board_emptied();
    return;
  }
}

void lifting_table::board_emptied() {
  stake_buttons(false);
  offer_rebet(0);
}

void lifting_table::stake_buttons(bool shown) {
  const auto& n = profile().names;
  show(n.doublebt, shown);
  show(n.clear_all, shown);
  show(extras_.spin_button, shown);
}

// Shows the button but does not hide it. With a memory of 50, a balance of 40 offers nothing and
// 50 does; a memory of 0 offers nothing even with least at 0.
void lifting_table::offer_rebet(net::money least) {
  const net::money S = total_bets_temp;
  const bool covered = least > 0 ? S >= least : S > 0;
  if (m().record.game_balance >= S && covered) {
    show(profile().names.rebet, true);
    wire(profile().names.rebet, &DisplayObject::on_press, &lifting_table::rebet_button, true);
  }
}

void lifting_table::clearCoins() {
  if (on_screen()) live_table::clearCoins();
}

void lifting_table::clear_all_button() {
  if (!on_screen()) return;
  play_new("click1");
  // offer_rebet compares the balance as clearAll leaves it, so it has to come after.
  clearAll();
  stake_buttons(false);
  offer_rebet(0);
}

void lifting_table::rebet_button() {
  const net::money B = m().record.game_balance;
  // Taken before rebet() runs: 30 in the balance and 20 on the board meet a memory of 50, while a
  // balance of 0 fails whatever is down. rebet() is called either way; the test decides the click
  // and the buttons.
  const bool passes = B > 0 && B + total_bets >= total_bets_temp;
  show(profile().names.rebet, false);
  rebet();
  if (!passes) return;
  play_click();
  stake_buttons(true);
}

void lifting_table::double_button() {
  play_new("click1");
  double_values();
}

void lifting_table::chip_accepted(std::size_t) {
  show(profile().names.rebet, false);
  stake_buttons(true);
}

// ---- Opening and closing -------------------------------------------------------------

void lifting_table::open_betting() {
  const auto& n = profile().names;
  set_text(n.info_txt, "");
  set_text(n.total_txt, "");
  show(n.tip, false);
  play(profile().sounds.playplease);
  wire_positions(true);
  offer_rebet(0);
  wire(n.doublebt, &DisplayObject::on_click, &lifting_table::double_button, true);
  wire(n.clear_all, &DisplayObject::on_press, &lifting_table::clear_all_button, true);
  wire(extras_.rules_button, &DisplayObject::on_press, &lifting_table::display_rules, true);
  wire_extra(true);
}

void lifting_table::close_betting() {
  const auto& n = profile().names;
  set_text(n.info_txt, "");
  show(n.rebet, false);
  stake_buttons(false);
  wire_positions(false);
  wire(n.doublebt, &DisplayObject::on_click, &lifting_table::double_button, false);
  wire(n.clear_all, &DisplayObject::on_press, &lifting_table::clear_all_button, false);
  wire(n.rebet, &DisplayObject::on_press, &lifting_table::rebet_button, false);
  wire(extras_.rules_button, &DisplayObject::on_press, &lifting_table::display_rules, false);
  wire_extra(false);
  show(extras_.rules_panel, false);
}

// ---- End of the run --------------------------------------------------------------------

void lifting_table::run_chips(int n) {
  // Three frames per number: 0 stops at frame 3, 17 at 54, 36 at 111.
  if (auto* score = obj<Clip>(extras_.score)) score->goto_and_stop((n + 1) * 3);
  record_result(n);
  if (DisplayObject* screen = m().screen()) {
    // n is used as an index without a check, so callers must pass a pocket from 0 to 36.
    for (auto p : european_board::Roul_winArr[static_cast<std::size_t>(n)]) {
      auto& pos = positions[p];
      if (Clip* clip = pos.clip.get()) final_chips.lift(*screen, *clip, pos.array);
    }
  }
  // Zeroed before clearing so that clearing returns nothing to the balance, and after the lift,
  // which is given the stacks in pos.array.
  zeroValue();
  clearCoins();
}

}  // namespace orv::games
