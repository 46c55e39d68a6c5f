// The andar bahar betting: the chips, the board's positions and their stacks,
// the cancels, the rebet and the board's return for a card.

#include "games/live_tables/andar_bahar.h"

#include <cmath>
#include <string>

#include "app/main_screen.h"
#include "games/live_tables/andar_bahar_names.h"
#include "games/live_tables/andar_bahar_table_art.h"
#include "net/number_text.h"

namespace orv::games {

namespace board = andar_bahar_board;

using namespace andar_bahar_names;

// ---- Board ---------------------------------------------------------------------------------

void andar_bahar::andar_bahar_coin_selection_addlisteners() {
  // A chip whose clip is not found is skipped here and in andar_bahar_display_coin_selection, so
  // both work with fewer chips on the screen.
  for (int v : board::kChipValues)
    if (auto* chip = clip(chip_name(v)))
      chip->on_press.on(this, &andar_bahar::andar_bahar_coin_selection_fn);
}

// Finds the pressed chip by comparing each chip's clip with the event's current target. The first
// match sets the value for the next stakes; without a match the old choice stands and no sound
// plays.
void andar_bahar::andar_bahar_coin_selection_fn(const PointerEvent& e) {
  for (int v : board::kChipValues) {
    if (clip(chip_name(v)) != e.current_target) continue;
    andar_bahar_coin_value = v;
    play(ab_chipsss_sound);
    andar_bahar_display_coin_selection();
    return;
  }
}

// Redraws the whole row from andar_bahar_coin_value, with the chosen chip on frame 2 and the
// others on frame 1, so it can be called at any time to bring the chips in line with the value.
void andar_bahar::andar_bahar_display_coin_selection() {
  for (int v : board::kChipValues) {
    auto* chip = clip(chip_name(v));
    if (!chip) continue;
    const bool chosen = v == andar_bahar_coin_value;
    chip->goto_and_stop(chosen ? 2 : 1);
    // A chip that lost the choice comes back to its resting size.
    if (!chosen) {
      // coin_zoom_fn scales just the chosen chip, so without this reset a chip that was chosen
      // before would keep the last size the pulse gave it.
      chip->set_scale_x(andar_bahar_art::kChipRestScaleX);
      chip->set_scale_y(1);
    }
  }
  zoom_value = 1;
}

void andar_bahar::coin_zoom_fn() {
  // Runs once a frame while the pulse is on, with zoom_value as the angle of a sine. The width
  // swings between 1.2 and 1.4 and the height between 0.9 and 1.1; at 0.1 a frame one full swing
  // takes about 63 frames.
  zoom_value += 0.1;
  if (auto* chip = clip(chip_name(andar_bahar_coin_value))) {
    chip->set_scale_x(1.3 + std::sin(zoom_value) / 10);
    chip->set_scale_y(1 + std::sin(zoom_value) / 10);
  }
}

void andar_bahar::start_pulse() {
  if (auto* root = main().screen(); root && on_screen()) {
    root->on_enter_frame.on(this, &andar_bahar::coin_zoom_fn);
    // Set only when the listener was really added, because stop_pulse relies on it to know whether
    // there is one to take off.
    pulsing_ = true;
  }
}

void andar_bahar::stop_pulse() {
  if (auto* root = main().screen(); root && pulsing_) root->on_enter_frame.off(this, &andar_bahar::coin_zoom_fn);
  pulsing_ = false;
}

void andar_bahar::show_betting_buttons(bool shown) {
  for (const char* name : {"andar_bahar_clear_all", "andar_bahar_cancel_specific"})
    if (auto* b = obj(name)) b->set_visible(shown);
}

void andar_bahar::light_bet_ok(bool lit) {
  if (auto* ok = clip(kBetOk)) {
    if (lit) ok->play();
    else ok->goto_and_stop(1);
  }
}

// Keeps the button's look and its listener together: a hidden rebet button is stopped and has no
// press handler.
void andar_bahar::offer_rebet(bool offered) {
  auto* rebet = clip("andar_bahar_rebet");
  if (!rebet) return;
  if (offered) {
    rebet->set_visible(true);
    rebet->goto_and_play(2);
    rebet->on_press.on(this, &andar_bahar::andar_bahar_rebet_fn);
  } else {
    rebet->set_visible(false);
    rebet->stop();
    rebet->on_press.off(this, &andar_bahar::andar_bahar_rebet_fn);
  }
}

void andar_bahar::andar_bahar_betting_addlisteners() {
  // Away from the table's screen nothing is wired and betting_open_ keeps its value.
  if (!on_screen()) return;
  // 1.
  show_message("Game over. Make Bet.");
  // 2.
  for (auto& p : andar_bahar_positions) {
    if (auto* c = p.clip.get()) {
      c->on_press.on(this, &andar_bahar::andar_bahar_betting_fn);
      c->on_right_press.on(this, &andar_bahar::andar_bahar_clearbetting_fn);
    }
  }
  // 3.
  if (andar_bahar_total_rebet > 0 && andar_bahar_total_rebet <= main().record.game_balance) offer_rebet(true);
  // 4.
  if (auto* all = obj("andar_bahar_clear_all")) all->on_press.on(this, &andar_bahar::andar_bahar_clear_all_fn);
  if (auto* last = obj("andar_bahar_cancel_specific"))
    last->on_press.on(this, &andar_bahar::andar_bahar_cancel_specific_fn);
  // Stakes may already lie on the board when betting opens, so the two cancel buttons follow the
  // total instead of starting hidden.
  show_betting_buttons(andar_bahar_total_bet > 0);
  // 5.
  betting_open_ = true;
  start_pulse();
}

// Closes betting but leaves the stakes, their chips and andar_bahar_total_bet as they are, since
// the round is still to be played for them.
void andar_bahar::andar_bahar_betting_removelisteners() {
  // 1.
  show_message("No More Bets.");
  // 2., 3.
  stop_taking_stakes();
  offer_rebet(false);
  // 4.
  zoom_value = 1;
  stop_pulse();
  betting_open_ = false;
  // 5.
  if (auto* card = clip(kWinningCard)) card->set_visible(false);
  // -1 is no card, so andar_bahar_winning_calculation returns 0 until a new winning card is set.
  winning_card_no = -1;
  // 6.
  remove_dealt_cards();
}

void andar_bahar::stop_taking_stakes() {
  for (auto& p : andar_bahar_positions) {
    auto* c = p.clip.get();
    if (!c) continue;
    c->on_press.off(this, &andar_bahar::andar_bahar_betting_fn);
    c->on_right_press.off(this, &andar_bahar::andar_bahar_clearbetting_fn);
    // Frame 1 is the symbol's plain look; display_coins_fn puts it on frame 12 when a stake is
    // drawn.
    if (auto* symbol = c->find_as<Clip>(kSymbol)) symbol->goto_and_stop(1);
  }
  for (const char* name : {"andar_bahar_clear_all", "andar_bahar_cancel_specific"}) {
    if (auto* b = obj(name)) {
      // Each button has one of these two handlers wired, so taking both off lets one loop serve
      // both names.
      b->on_press.off(this, &andar_bahar::andar_bahar_clear_all_fn);
      b->on_press.off(this, &andar_bahar::andar_bahar_cancel_specific_fn);
      b->set_visible(false);
    }
  }
}

// The pointer leads into andar_bahar_positions and holds only until that vector is changed; null
// means that the event's target is no position.
andar_bahar::bet_position* andar_bahar::position_of(const PointerEvent& e) {
  for (auto& p : andar_bahar_positions)
    if (p.clip.get() == e.current_target) return &p;
  return nullptr;
}

// Takes a stake of one chip. The money moves at once and the flying chip is display only: with a
// balance of 100 and a chip of 25, the balance reads 75 and the total 25 before the chip lands.
void andar_bahar::andar_bahar_betting_fn(const PointerEvent& e) {
  bet_position* p = position_of(e);
  if (!p) return;
  // 1.
  if (p->index == board::kAndar && andar_bahar_positions[board::kBahar].bet > 0) return;
  // Andar and bahar exclude each other: while one holds a stake, a press on the other does
  // nothing.
  if (p->index == board::kBahar && andar_bahar_positions[board::kAndar].bet > 0) return;
  // 2.
  auto& balance = main().record.game_balance;
  // A chip equal to the whole balance may still be staked; a larger one leaves balance and board
  // untouched.
  if (balance >= andar_bahar_coin_value) {
    andar_bahar_message_display_fn(*p);
    p->bet += andar_bahar_coin_value;
    andar_bahar_total_bet += andar_bahar_coin_value;
    balance -= andar_bahar_coin_value;
    // Remembered by index for andar_bahar_cancel_specific_fn, which gives back this position's
    // stake.
    specific_bet = p->index;
    light_bet_ok(true);
    DisplayObject* root = main().screen();
    auto* from = obj(chip_name(andar_bahar_coin_value));
    auto* to = p->clip.get();
    if (root && from && to) {
      auto* chip = andar_bahar_art::add_chip(*root, andar_bahar_coin_value.to_double());
      // The chip flies above the board, so it must not catch presses meant for the positions below
      // it.
      chip->set_mouse_enabled(false);
      chip->set_mouse_children(false);
      // The chip and the position are separate clips with their own coordinates, so both origins
      // are turned into global points before the flight is set from one to the other.
      const Point a = from->local_to_global({0, 0});
      const Point b = to->local_to_global({0, 0});
      chip->set_position(a.x, a.y);
      auto ref = chip->ref();
      const std::size_t index = p->index;
      // The end of the flight gets a reference and an index, not raw pointers, and
      // complete_coin_moving checks both before use.
      chip->tween(500, {.x = b.x, .y = b.y},
                  {.on_complete = [this, ref, index] { complete_coin_moving(ref, index); }});
    }
  }
  // 3.
  if (andar_bahar_total_bet > 0) {
    show_betting_buttons(true);
    show_texts();
    // A rebet fills an empty board, so the offer goes as soon as a stake lies on it.
    offer_rebet(false);
  }
}

void andar_bahar::andar_bahar_message_display_fn(const bet_position& p) {
  show_message(board::kScreenOrder[p.index].help);
}

// Draws the position from its stake at landing time. After two quick presses the first landing
// already shows both stakes, and a stake taken back during the flight leaves no chips.
void andar_bahar::complete_coin_moving(Ref<DisplayObject> chip, std::size_t index) {
  if (auto* c = chip.get()) c->destroy();
  if (index < andar_bahar_positions.size()) display_coins_fn(andar_bahar_positions[index]);
}

void andar_bahar::display_coins_fn(bet_position& p) {
  // 1.
  play(ab_chips_sound);
  auto* c = p.clip.get();
  if (!c) return;
  auto* base = c->find("base");
  auto* symbol = c->find_as<Clip>(kSymbol);
  // 2.
  if (!p.coin_array.empty()) {
    // The stack is rebuilt from nothing each time, because a larger stake may need quite different
    // chips, not just one more on top.
    for (auto& chip : p.coin_array)
      if (auto* o = chip.get()) o->destroy();
    if (symbol) symbol->goto_and_stop(1);
    p.coin_array.clear();
  }
  // 3.
  if (!(p.bet > 0) || !base) return;
  for (double d : board::stack_chips(p.bet)) p.coin_array.push_back(andar_bahar_art::add_chip(*base, d)->ref());
  auto& random = main().platform().random;
  for (std::size_t k = 0; k < p.coin_array.size(); ++k) {
    if (auto* chip = p.coin_array[k].get()) {
      // Each chip lies 5 higher than the one below, so a seventh stands at -30. The sideways shift
      // spreads around 0, and without a random source it is exactly 0.
      chip->set_y(-5.0 * static_cast<double>(k));
      chip->set_x(-10 + (random ? random() : 0.5) * 20);
    }
  }
  if (auto* text = c->find_as<TextField>("bet_text")) text->set_text(net::shortest_decimal(p.bet));
  if (symbol) symbol->goto_and_stop(12);
}

// Clears the stake and its display but touches neither balance nor total, so a caller that returns
// money must do that itself. rebet_value stays for the next rebet.
void andar_bahar::clear_coins_display_fn(bet_position& p) {
  p.bet = 0;
  auto* c = p.clip.get();
  if (c)
    if (auto* text = c->find_as<TextField>("bet_text")) text->set_text("");
  if (!p.coin_array.empty()) {
    for (auto& chip : p.coin_array)
      if (auto* o = chip.get()) o->destroy();
    p.coin_array.clear();
    if (c)
      if (auto* symbol = c->find_as<Clip>(kSymbol)) symbol->goto_and_stop(1);
  }
}

void andar_bahar::clear_board() {
  for (auto& p : andar_bahar_positions) clear_coins_display_fn(p);
}

void andar_bahar::andar_bahar_clearbetting_fn(const PointerEvent& e) {
  bet_position* p = position_of(e);
  if (!p || !(p->bet > 0)) return;
  give_back(*p);
}

// Gives back the position's whole stake, not its last chip: three presses with a 10 chip come back
// as 30.
void andar_bahar::andar_bahar_cancel_specific_fn() {
  if (!specific_bet || *specific_bet >= andar_bahar_positions.size()) return;
  give_back(andar_bahar_positions[*specific_bet]);
}

// The balance and the total must be changed before clear_coins_display_fn, which sets p.bet to 0.
void andar_bahar::give_back(bet_position& p) {
  main().record.game_balance += p.bet;
  andar_bahar_total_bet -= p.bet;
  clear_coins_display_fn(p);
  if (!(andar_bahar_total_bet > 0)) {
    show_betting_buttons(false);
    light_bet_ok(false);
  }
  play(ab_button_sound);
  show_texts();
}

void andar_bahar::andar_bahar_clear_all_fn() {
  // The total is paid back in one sum, which is right only while it equals the sum of the
  // positions' stakes; each path that changes a stake has to keep the two in step.
  main().record.game_balance += andar_bahar_total_bet;
  andar_bahar_total_bet = 0;
  clear_board();
  show_betting_buttons(false);
  show_texts();
  light_bet_ok(false);
  play(ab_button_sound);
}

void andar_bahar::andar_bahar_rebet_fn() {
  // 1.
  auto& balance = main().record.game_balance;
  // Needs an earlier total, a balance that covers it and an empty board, since the loop below
  // overwrites each position's stake. The balance is charged the total, so the rebet values must
  // add up to it.
  if (andar_bahar_total_rebet > 0 && andar_bahar_total_rebet <= balance && !(andar_bahar_total_bet > 0)) {
    andar_bahar_total_bet = andar_bahar_total_rebet;
    balance -= andar_bahar_total_bet;
    show_texts();
    for (auto& p : andar_bahar_positions) {
      p.bet = p.rebet_value;
      if (p.bet > 0) {
        display_coins_fn(p);
        // After the loop this is the last staked position in screen order, the one the cancel
        // button then clears.
        specific_bet = p.index;
      }
    }
    if (andar_bahar_total_bet > 0) {
      show_betting_buttons(true);
      show_texts();
      light_bet_ok(true);
    }
  }
  // 2.
  offer_rebet(false);
}

void andar_bahar::andar_bahar_betok_event_fn() {
  play(ab_button_sound);
  sending_bet_values_fn();
}

// Also sets andar_bahar_winning_symbol. Card 20 is dice with value 7, so a stake of 10 on dice
// returns 37.5 and 10 on seven returns 120, stakes included. For -1 or the back the result is 0
// and the symbol stays.
net::money andar_bahar::andar_bahar_winning_calculation() {
  const int card = static_cast<int>(winning_card_no);
  if (!board::is_card(card)) return 0;
  andar_bahar_winning_symbol = board::suit_name(board::suit_of(card));
  return board::returns(board_stakes(), card, andar_bahar_winning_side);
}

}  // namespace orv::games
