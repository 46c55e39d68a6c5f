// The ten-number wheel's betting: the chips, the board's positions and their
// stacks, odd, even, double, clear, the previous round's stakes and the
// insufficient-balance pop-up.

#include "games/live_tables/ten_number_wheel.h"

#include <algorithm>
#include <string>

#include "app/main_screen.h"
#include "games/live_tables/table_kit.h"
#include "games/live_tables/ten_number_wheel_art.h"
#include "games/live_tables/ten_number_wheel_names.h"
#include "net/number_text.h"
#include "platform/scene/scroll_pane.h"
#include "platform/system/trace.h"

namespace orv::games {

using namespace ten_number_wheel_names;

// ---- Board ---------------------------------------------------------------------------

std::array<net::money, 10> ten_number_wheel::stakes() const {
  // The result is a copy, indexed by number, with 0 where nothing is staked. Later bets do not
  // alter it.
  std::array<net::money, 10> out{};
  for (std::size_t n = 0; n < 10; ++n) out[n] = zbtproTimer_positions_array[n].value;
  return out;
}

// Names that are not on the screen are skipped. This changes visibility alone; handlers are added
// and removed in wire_board.
void ten_number_wheel::show_buttons(std::initializer_list<const char*> names, bool shown) {
  for (const char* name : names)
    if (auto* b = obj(name)) b->set_visible(shown);
}

// The field is looked up once and then kept as a reference on the position. If that reference is
// empty the search runs again, and the result is null when the clip or its field is absent, so
// callers test it.
TextField* ten_number_wheel::bet_text(zbtpro_position& p) {
  if (auto* t = p.bet_txt.get()) return t;
  Clip* c = p.clip.get();
  auto* t = c ? c->find_as<TextField>("bet_txt") : nullptr;
  if (t) p.bet_txt = t->ref_as<TextField>();
  return t;
}

// A chip may already be gone, so each reference is checked before it is destroyed. The stake
// itself is left alone: this removes the picture, not the bet.
void ten_number_wheel::remove_stack(zbtpro_position& p) {
  for (auto& chip : p.coins_array)
    if (auto* c = chip.get()) c->destroy();
  p.coins_array.clear();
}

// Wipes the board for a new round. Stakes are dropped without going back to the balance, unlike in
// the clear handler, so calling this while bets are open would lose the player's money.
void ten_number_wheel::zbtproTimer_reset_values_fn() {
  // 1.
  for (const char* name : {"zbt_wheel_glow", "zbtproTimer_inner_wheel"})
    if (auto* c = obj<Clip>(name)) {
      c->goto_and_stop(1);
      c->set_visible(false);
    }
  ZBPT_timer_whl_rotation_val = kStartSpeed;
  // 2.
  for (auto& p : zbtproTimer_positions_array) {
    p.value = 0;
    if (auto* c = p.clip.get()) {
      c->goto_and_stop(1);
      if (auto* t = bet_text(p)) t->set_text("");
    }
    remove_stack(p);
  }
  // 3.
  zbtproTimer_win_amount = 0;
  zbtproTimer_totalBet = 0;
  set_text("zbtproTimer_totalBet_txt", "0.00");
  set_text("zbtproTimer_totalwin_txt", "0.00");
  show_balance();
}

// Adding and removing go through one function so that the same event and handler are named both
// times; a mismatch would leave a handler attached.
void ten_number_wheel::wire_chips(bool on) {
  for (int v : kChipValues)
    if (auto* chip = obj(chip_name(v))) {
      if (on) chip->on_click.on(this, &ten_number_wheel::zbtproTimer_coin_select_fn);
      else chip->on_click.off(this, &ten_number_wheel::zbtproTimer_coin_select_fn);
    }
}

void ten_number_wheel::wire_board(bool on) {
  for (auto& p : zbtproTimer_positions_array)
    if (auto* c = p.clip.get()) {
      if (on) c->on_press.on(this, &ten_number_wheel::zbtproTimer_addBetMouseEvent_fn);
      else c->on_press.off(this, &ten_number_wheel::zbtproTimer_addBetMouseEvent_fn);
    }
  wire_chips(on);
  // The slot is a pointer to the event member, which lets one helper serve both presses and
  // clicks. Each name keeps its own event for wiring and unwiring alike.
  auto wire = [&](const char* name, ObjectEvent<const PointerEvent&> DisplayObject::*slot, void (ten_number_wheel::*fn)()) {
    if (auto* o = obj(name)) {
      if (on) (o->*slot).on(this, fn);
      else (o->*slot).off(this, fn);
    }
  };
  wire(kDouble, &DisplayObject::on_press, &ten_number_wheel::zbtproTimer_double_fn);
  wire(kClear, &DisplayObject::on_press, &ten_number_wheel::zbtproTimer_clearAll_mouseEvent_fn);
  wire(kPrevious, &DisplayObject::on_click, &ten_number_wheel::zbtproTimer_prevBet_mouseEvent_fn);
  wire(kOdd, &DisplayObject::on_click, &ten_number_wheel::zbtproTimer_odd_bet_fn);
  wire(kEven, &DisplayObject::on_click, &ten_number_wheel::zbtproTimer_even_bet_fn);
  wire("info_btn", &DisplayObject::on_press, &ten_number_wheel::zbtpro_showinfo_fn);
}

// It can show the button but never hides it, so a caller that may need it gone hides it first.
// With previous stakes of 40 and a balance of 30 nothing happens.
void ten_number_wheel::show_previous_if_usable() {
  const bool usable = zbtproTimer_previous_total > 0 && zbtproTimer_previous_total <= main().record.game_balance;
  if (usable) show_buttons({kPrevious}, true);
}

void ten_number_wheel::zbtproTimer_enableEvents_fn() {
  zbtpro_round_bets_open = true;
  // 1.
  game_started = 1;
  // 2.
  zbtproTimer_reset_values_fn();
  // 3.
  wire_board(true);
  // 4.
  if (auto* pop = obj<Clip>("zbt_pop_plc_chips")) pop->goto_and_play(2);
  // 5.
  show_buttons({kOdd, kEven}, true);
  // Comes after the reset, when the board is empty, which is the one state in which the previous
  // stakes can be placed.
  show_previous_if_usable();
  // 6.
  zbtproTimer_gamestarted = true;
  // 7.
  play(zbtproTimer_pls_bets_snd);
  // 8.
  for (int b = 1; b <= 5; ++b)
    if (auto* p = obj<Clip>(popup_name(b))) p->goto_and_play(11);
  // 9.
  zbtproTimer_displayhistory_fn();
  trace("ten-number wheel: betting opens, " + plain(zbtproTimer_actual_time) + " s left");
}

// Ends betting but leaves the stakes and the total as they are, since they are what the round is
// played for.
void ten_number_wheel::zbtproTimer_disableAllEvents_fn() {
  // 1.
  wire_board(false);
  // 2.
  show_buttons({kOdd, kEven, kDouble, kPrevious, kClear}, false);
  // 3.
  if (auto* glow = obj<Clip>("zbt_wheel_glow")) {
    glow->goto_and_stop(1);
    glow->set_visible(false);
  }
  // 4.
  if (auto* pop = obj<Clip>("zbt_pop_nomre_chips")) pop->goto_and_play(2);
  // 5.
  if (auto* r = obj(kResult)) r->set_visible(false);
  set_text(std::string(kResult) + "/win_position_text", "");
  // 6.
  ZBPT_timer_whl_rotation_valrecieved = false;
  socket_value_recieved = false;
  server_value_recieved = false;
  // 7.
  zbtproTimer_win_amount = 0;
  set_text("zbtproTimer_totalwin_txt", "0.00");
  // 8.
  play(zbtproTimer_noMre_bets_snd);
  // 9.
  if (auto* pop = obj<Clip>("insufficient_balance")) {
    pop->goto_and_stop(1);
    pop->set_visible(false);
  }
}

// Every chip goes back to frame 1 before one is lit, so two can never look chosen. If the event
// came from none of them, the coin value stays and its chip is lit again.
void ten_number_wheel::zbtproTimer_coin_select_fn(const PointerEvent& e) {
  for (int v : kChipValues)
    if (auto* chip = obj<Clip>(chip_name(v))) {
      chip->goto_and_stop(1);
      if (chip == e.current_target) zbtproTimer_coinValue = v;
    }
  if (auto* chosen = obj<Clip>(chip_name(zbtproTimer_coinValue))) chosen->goto_and_stop(2);
  play(zbtproTimer_coin_select_snd);
}

// The position is found by comparing objects, not names. An event from anything else gives no
// number, and the caller then places no bet.
std::optional<std::size_t> ten_number_wheel::number_of(const PointerEvent& e) const {
  for (std::size_t n = 0; n < 10; ++n)
    if (zbtproTimer_positions_array[n].clip.get() == e.current_target) return n;
  return std::nullopt;
}

void ten_number_wheel::zbtproTimer_addBetMouseEvent_fn(const PointerEvent& e) {
  if (auto n = number_of(e)) zbtproTimer_addBets_fn(*n);
}

bool ten_number_wheel::balance_covers(net::money amount) { return main().record.game_balance >= amount; }

// The balance has to cover one more coin, and the number's stake with that coin may reach
// kNumberLimit but not pass it.
bool ten_number_wheel::can_place(std::size_t number) {
  return balance_covers(zbtproTimer_coinValue) &&
         zbtproTimer_positions_array[number].value + zbtproTimer_coinValue <= kNumberLimit;
}

void ten_number_wheel::show_insufficient() {
  if (auto* pop = obj<Clip>("insufficient_balance")) {
    pop->set_visible(true);
    pop->bring_to_front();
    pop->goto_and_play(2);
  }
}

// A coin can be refused for two reasons, but the pop-up speaks only of the balance. A number at
// its limit refuses the coin silently.
void ten_number_wheel::zbtproTimer_addBets_fn(std::size_t number) {
  if (can_place(number)) {
    zbtproTimer_addCoin_fn(number);
    play(zbtproTimer_chipplace);
  } else if (!balance_covers(zbtproTimer_coinValue)) {
    show_insufficient();
  }
}

// Checks again because the odd and even buttons come here directly. The same amount leaves the
// balance and joins both the stake and the total, so balance plus total bet stays constant while
// betting.
void ten_number_wheel::zbtproTimer_addCoin_fn(std::size_t number) {
  if (!can_place(number)) return;
  auto& p = zbtproTimer_positions_array[number];
  // 1.
  main().record.game_balance -= zbtproTimer_coinValue;
  p.value += zbtproTimer_coinValue;
  zbtproTimer_totalBet += zbtproTimer_coinValue;
  // 2.
  zbtproTimer_displayCoin_fn(number);
  // 3.
  set_text("zbtproTimer_totalBet_txt", net::two_decimals(zbtproTimer_totalBet));
  show_balance();
  set_text("zbtproTimer_totalwin_txt", "");
  // 4.
  show_buttons({kClear, kDouble}, true);
  // The previous stakes may only go on an empty board, so their button disappears with the first
  // coin.
  show_buttons({kPrevious}, false);
}

// Builds the stack anew from the stake instead of adding a chip, so the chips always match the
// amount, whether it came from a coin, a doubling or the previous round.
void ten_number_wheel::zbtproTimer_displayCoin_fn(std::size_t number) {
  auto& p = zbtproTimer_positions_array[number];
  Clip* clip = p.clip.get();
  auto* txt = clip ? bet_text(p) : nullptr;
  if (p.value <= 0) {
    // The chips are left as they are: every caller with a stake of 0 removed them.
    if (txt) txt->set_text("");
    return;
  }
  if (txt) txt->set_text(plain(p.value));
  // The old chips must go first: the height of each new chip is taken from the number already in
  // the list.
  remove_stack(p);
  if (!clip) return;
  for (double d : table_kit::chip_stack(p.value, kChipValues)) {
    auto* chip = clip->add_child(ten_number_wheel_art::make_coin(d));
    chip->set_scale(kStackScale);
    // Each chip stands 1 higher than the one before: the first at -0.01, the second at -1.01.
    chip->set_position(0, -(static_cast<double>(p.coins_array.size()) + 0.01));
    // The clip holds the chip as its child; the list keeps a reference so that remove_stack can
    // find it later.
    p.coins_array.push_back(chip->ref());
  }
  // The stake's text stays readable above its chips.
  if (txt) txt->bring_to_front();
}

// Each number is tried on its own. With a coin of 10 and a balance of 30, and no number at its
// limit, 1, 3 and 5 get a coin and 7 and 9 are passed over without a pop-up.
void ten_number_wheel::zbtproTimer_odd_bet_fn() {
  for (std::size_t n : {1, 3, 5, 7, 9}) zbtproTimer_addCoin_fn(n);
  play(zbtproTimer_button_snd);
}

// Number 0 counts as even here.
void ten_number_wheel::zbtproTimer_even_bet_fn() {
  for (std::size_t n : {0, 2, 4, 6, 8}) zbtproTimer_addCoin_fn(n);
  play(zbtproTimer_button_snd);
}

void ten_number_wheel::zbtproTimer_double_fn() {
  auto& balance = main().record.game_balance;
  // The balance must cover the whole total before anything is doubled, so the loop cannot overdraw
  // it. Stakes of 20 and 30 with a balance of 60 become 40 and 60, leaving 10.
  if (zbtproTimer_totalBet > 0 && balance >= zbtproTimer_totalBet) {
    for (std::size_t n = 0; n < 10; ++n) {
      auto& p = zbtproTimer_positions_array[n];
      // A stake above kDoubleLimit stays as it is while the others double, so the total may grow
      // by less than twice.
      if (p.value <= 0 || p.value > kDoubleLimit) continue;
      balance -= p.value;
      zbtproTimer_totalBet += p.value;
      p.value *= 2;
      zbtproTimer_displayCoin_fn(n);
    }
    set_text("zbtproTimer_totalBet_txt", net::two_decimals(zbtproTimer_totalBet));
    show_balance();
    show_buttons({kPrevious}, false);
    play(zbtproTimer_button_snd);
  } else if (balance < zbtproTimer_totalBet) {
    show_insufficient();
  }
}

// Gives the whole total back and empties the board. The refund comes first, so the check on the
// previous stakes below already sees the restored balance.
void ten_number_wheel::zbtproTimer_clearAll_mouseEvent_fn() {
  if (!(zbtproTimer_totalBet > 0)) return;
  // 1.
  main().record.game_balance += zbtproTimer_totalBet;
  zbtproTimer_totalBet = 0;
  // 2.
  for (auto& p : zbtproTimer_positions_array) {
    p.value = 0;
    if (p.clip.get())
      if (auto* t = bet_text(p)) t->set_text("");
    remove_stack(p);
  }
  // 3.
  set_text("zbtproTimer_totalBet_txt", "0.00");
  show_balance();
  // 4.
  show_buttons({kClear, kDouble, kPrevious}, false);
  // The button was hidden just above, so it returns only if the previous stakes are affordable
  // now.
  show_previous_if_usable();
  // 5.
  play(zbtproTimer_removechip);
}

void ten_number_wheel::zbtproTimer_rebet_setting_fn() {
  // A round without betting leaves no stakes to offer again.
  zbtproTimer_previous_total = round_total();
  // Total and single stakes are stored together because the previous-bet handler charges the one
  // and places the others; they must describe the same round.
  for (std::size_t n = 0; n < 10; ++n) zbtproTimer_positions_array[n].rebet = round_stake(n);
}

void ten_number_wheel::zbtproTimer_prevBet_mouseEvent_fn() {
  auto& balance = main().record.game_balance;
  // All or nothing: the previous stakes go down only if the balance covers them all and the board
  // is empty. The second condition matters because the loop below overwrites stakes instead of
  // adding to them.
  if (!(zbtproTimer_previous_total > 0 && zbtproTimer_previous_total <= balance && zbtproTimer_totalBet == 0))
    return;
  // 1.
  zbtproTimer_totalBet = zbtproTimer_previous_total;
  balance -= zbtproTimer_previous_total;
  // 2.
  for (std::size_t n = 0; n < 10; ++n) {
    auto& p = zbtproTimer_positions_array[n];
    p.value = p.rebet;
    // Runs for numbers without a stake too, which blanks their text.
    zbtproTimer_displayCoin_fn(n);
  }
  // 3.
  set_text("zbtproTimer_totalwin_txt", "");
  set_text("zbtproTimer_totalBet_txt", net::two_decimals(zbtproTimer_totalBet));
  show_balance();
  // 4.
  show_buttons({kDouble, kClear}, true);
  show_buttons({kPrevious}, false);
}

void ten_number_wheel::insufficient_balance_hide_fn() {
  // The same clip serves both ways: showing it plays from frame 2, dismissing it from frame 11.
  if (auto* pop = obj<Clip>("insufficient_balance")) pop->goto_and_play(11);
}

}  // namespace orv::games
