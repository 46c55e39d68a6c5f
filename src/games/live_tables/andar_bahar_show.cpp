// The andar bahar show: the winning card, the deal to the two piles until a
// card of its value lands, the lit positions and the history strip.

#include "games/live_tables/andar_bahar.h"

#include <string>

#include "app/main_screen.h"
#include "games/live_tables/andar_bahar_names.h"
#include "games/live_tables/andar_bahar_table_art.h"
#include "net/number_text.h"

namespace orv::games {

namespace board = andar_bahar_board;
using net::two_decimals;

using namespace andar_bahar_names;

namespace {

// These places repeat the table art: the shoe is drawn at (122, 600) and the ANDAR and BAHAR boxes
// are centred at x 308 and 1058, y 440. Move one there and its point here has to follow.
constexpr Point kShoe{122, 600};
constexpr Point kLeftPile{308, 440};
constexpr Point kRightPile{1058, 440};

}  // namespace

// ---- Deal ---------------------------------------------------------------------------------

void andar_bahar::start_deal() {
  // The wheel stands on the same spot as the winning card, so it is stopped and hidden before the
  // card is shown.
  if (auto* slot = clip(kSlot)) {
    slot->goto_and_stop(1);
    slot->set_visible(false);
  }
  show_winning_card(winning_card_no);
  if (auto* dealer = clip(kDealer)) {
    dealer->goto_and_stop(1);
    dealer->set_visible(true);
  }
  display_coins_glow(winning_card_no);
  andar_bahar_card_distribution_fn();
}

// Deals one card and returns. When that card's tween ends, the Movefn below either ends the deal
// or calls back here for the next card. The counter is -1 while no deal runs, and the round code
// tests for that before it starts one.
void andar_bahar::andar_bahar_card_distribution_fn() {
  // A list that ends without the winning value ends the deal all the same.
  if (distributing_cards_array.empty()) {
    andar_bahar_card_distribution_no = -1;
    andar_bahar_winning_fn111();
    return;
  }
  // 1.
  andar_bahar_card_distribution_no += 1;
  // The first card takes the counter from -1 to 0, which is even and goes left; the second makes
  // it 1 and goes right.
  const bool left = static_cast<long long>(andar_bahar_card_distribution_no) % 2 == 0;
  const Point pile = left ? kLeftPile : kRightPile;
  if (auto* dealer = clip(kDealer)) dealer->goto_and_play(left ? 2 : 13);
  // 2.
  const int number = static_cast<int>(distributing_cards_array.front());
  distributing_cards_array.erase(distributing_cards_array.begin());
  DisplayObject* root = main().screen();
  if (!root) return;
  Clip* card = andar_bahar_art::add_card(*root, "distributing_cards");
  card->set_mouse_enabled(false);
  card->set_mouse_children(false);
  card->set_position(kShoe.x, kShoe.y);
  card->set_scale(0.3);
  card->goto_and_stop(board::kBack);
  andar_bahar_card_distribut_cards.push_back(card->ref_as<Clip>());
  // 3.
  Ref<Clip> ref = card->ref_as<Clip>();
  card->tween(300, {.x = pile.x, .y = pile.y, .scale_x = 1.4, .scale_y = 0.95},
              {.on_complete = [this, ref, number] { andar_bahar_card_distribution_Movefn(ref, number); }});
  play(ab_card_sound);
}

void andar_bahar::andar_bahar_card_distribution_Movefn(Ref<Clip> card, int number) {
  // A tween may end after the screen has been left; the chain of cards then stops here.
  if (!on_screen()) return;
  // 4.
  if (auto* c = card.get()) c->goto_and_stop(number);
  // Values are compared, not whole cards, so the winning value in another suit ends the deal too.
  if (board::value_of(number) == board::value_of(static_cast<int>(winning_card_no))) {
    andar_bahar_card_distribution_no = -1;
    andar_bahar_winning_fn111();
  } else {
    andar_bahar_card_distribution_fn();
  }
}

// Settles the round, once per deal, because the win is added to the take value rather than
// assigned. It is worked out first, before the total is zeroed and the board cleared.
void andar_bahar::andar_bahar_winning_fn111() {
  // 1.
  andar_bahar_take_value += andar_bahar_winning_calculation();
  auto& side = andar_bahar_positions[andar_bahar_winning_side == "andar" ? board::kAndar : board::kBahar];
  if (side.bet > 0)
    if (auto* c = side.clip.get())
      if (auto* symbol = c->find_as<Clip>(kSymbol)) symbol->play();
  // 2.
  andar_bahar_total_bet = 0;
  if (andar_bahar_take_value > 0) {
    // 3.
    set_text(kTotalWinText, two_decimals(andar_bahar_take_value));
    if (auto* take = clip(kTake)) take->play();
    // While this is set, the round clock neither sends stakes nor starts a deal, and this branch
    // leaves betting closed.
    andar_bahar_take_active = true;
    show_message("Congratulations!!! You Win.");
    play(ab_win_sound);
  } else {
    // 4.
    andar_bahar_bet_accepted = false;
    // With nothing in flight, a bet_ok that comes late is ignored.
    bet_in_flight_ = false;
    if (auto* dealer = clip(kDealer)) dealer->set_visible(false);
    clear_board();
    set_text(kTotalBetText, "0");
    andar_bahar_betting_addlisteners();
    play(ab_lose_sound);
  }
  // 5.
  display_andar_bahar_history();
}

// ---- Show --------------------------------------------------------------------------------

void andar_bahar::show_winning_card(double card) {
  if (auto* c = clip(kWinningCard)) {
    // A number that is neither a card nor the back, such as the -1 of a result not yet in, shows
    // the back.
    c->goto_and_stop(board::is_card_or_back(card) ? static_cast<int>(card) : board::kBack);
    c->set_visible(true);
  }
}

void andar_bahar::display_coins_glow(double card) {
  if (!board::is_card(card)) return;
  const int c = static_cast<int>(card);
  andar_bahar_winning_symbol = board::suit_name(board::suit_of(c));
  for (std::size_t i : board::winning_positions(c)) {
    auto& p = andar_bahar_positions[i];
    if (!(p.bet > 0)) continue;
    if (auto* clip = p.clip.get())
      if (auto* symbol = clip->find_as<Clip>(kSymbol)) symbol->play();
  }
}

void andar_bahar::display_andar_bahar_history() {
  for (std::size_t i = 0; i < board::kHistory; ++i) {
    auto* card = clip("ab_history" + std::to_string(i));
    if (!card) continue;
    // A history shorter than the strip leaves the remaining places hidden.
    const double n = i < andar_bahar_history.size() ? andar_bahar_history[i] : board::kBack;
    if (n == board::kBack || !board::is_card(n)) {
      card->set_visible(false);
    } else {
      card->goto_and_stop(static_cast<int>(n));
      card->set_visible(true);
    }
  }
}

}  // namespace orv::games
