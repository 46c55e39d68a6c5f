// The andar bahar take: a win counted over to the balance, and the board made
// ready for the next round once the table has confirmed it.

#include "games/live_tables/andar_bahar.h"

#include <cstdint>

#include "app/main_screen.h"
#include "games/live_tables/andar_bahar_names.h"
#include "net/number_text.h"

namespace orv::games {

using net::two_decimals;

using namespace andar_bahar_names;

namespace {

// The take count-down's next figure, floor(w / k + 1), in whole points.
net::money count_down_step(net::money w, int k) {
  // Integer units keep the floor exact: 95.50 at k = 3 gives 31 + 1 = 32. A k of 0 would divide by
  // zero.
  if (w.is_nan() || k <= 0) return net::money::not_a_number();
  const std::int64_t step = static_cast<std::int64_t>(k) * net::money::kScale;
  std::int64_t q = w.units() / step;
  // Integer division rounds toward zero, so a negative amount with a remainder goes one lower: -1
  // at k = 2 gives a quotient of 0, corrected to -1.
  if (w.units() % step != 0 && w.units() < 0) --q;
  return net::money(q + 1);
}

}  // namespace

// ---- Take ---------------------------------------------------------------------------------

void andar_bahar::andar_bahar_take_event_fn() { andar_bahar_take_fn(); }

void andar_bahar::andar_bahar_take_fn() {
  // The amount is zeroed in step 4, so a second call during the count ends here and sends no
  // second request.
  if (!(andar_bahar_take_value > 0)) return;
  // The count and the table's confirmation can end in either order; the board is cleared only once
  // both flags are set, so both start false.
  take_timer_completed = false;
  take_completed = false;
  // 1.
  if (auto* take = clip(kTake)) {
    take->goto_and_stop(1);
    take->on_press.off(this, &andar_bahar::andar_bahar_take_event_fn);
  }
  // 2.
  send({{"action", "take"}});
  // 3.
  if (auto* dealer = clip(kDealer)) dealer->set_visible(false);
  clear_board();
  // 4.
  andar_bahar_tempwin_value = andar_bahar_take_value;
  andar_bahar_take_value = 0;
  // Fixed once for the whole count: a balance of 500 and a win of 120 make 620, and each tick
  // shows 620 less what is still to count.
  andar_bahar_temp_finalbalance = main().record.game_balance + andar_bahar_tempwin_value;
  // 5.
  play(ab_button_sound);
  // 6.
  auto& t = *andar_bahar_take_timer;
  t.stop();
  t.reset();
  t.tick.on(this, &andar_bahar::andar_bahar_take_timer_fn);
  t.start();
}

void andar_bahar::andar_bahar_take_timer_fn() {
  if (!on_screen() || andar_bahar_tempwin_value == 0) return;
  const int k = andar_bahar_take_timer->current_count();
  if (k >= 10) {
    set_text(kScoreText, two_decimals(andar_bahar_temp_finalbalance));
    set_text(kTotalWinText, "0.00");
    take_timer_completed = true;
    if (take_completed) andar_bahar_take_main_fn();
    return;
  }
  net::money& w = andar_bahar_tempwin_value;
  // The result is kept for the next tick, so the fall is steep: 51 at k = 3 gives 18, then 5, 2
  // and 1. It never reaches 0 from a positive amount; the tenth tick writes the final figures.
  w = count_down_step(w, k);
  set_text(kScoreText, two_decimals(andar_bahar_temp_finalbalance - w));
  set_text(kTotalWinText, two_decimals(w));
}

void andar_bahar::andar_bahar_take_main_fn() {
  // 1.
  remove_dealt_cards();
  // 2. Not while the ended round's result is still awaited (see the round end).
  if (andar_bahar_remaining_timer > 5 && !winning_card_no_waiting) {
    andar_bahar_betting_addlisteners();
    if (!andar_bahar_history.empty()) show_winning_card(andar_bahar_history.back());
  }
  // 3.
  if (auto* take = clip(kTake)) {
    take->on_press.on(this, &andar_bahar::andar_bahar_take_event_fn);
    take->goto_and_stop(1);
  }
  // 4.
  andar_bahar_take_value = 0;
  andar_bahar_total_bet = 0;
  andar_bahar_take_active = false;
  andar_bahar_bet_accepted = false;
  bet_in_flight_ = false;
  // 5.
  display_andar_bahar_history();
  // The recorded balance replaces the figure the count ended on.
  set_text(kScoreText, two_decimals(main().record.game_balance));
  set_text(kTotalWinText, "0.00");
  set_text(kTotalBetText, "0");
}

}  // namespace orv::games
