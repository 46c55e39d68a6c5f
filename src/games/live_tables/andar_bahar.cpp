// The andar bahar table: its sounds and screen helpers, the entry to screen
// 18 with the table's state restored, and the closing of a visit.

#include "games/live_tables/andar_bahar.h"

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/live_tables/andar_bahar_names.h"
#include "games/live_tables/andar_bahar_table_art.h"
#include "games/live_tables/table_screen.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/system/trace.h"

namespace orv::games {

namespace json = boost::json;
namespace board = andar_bahar_board;
using net::two_decimals;

using namespace andar_bahar_names;

namespace {

constexpr const char* kJoinFailedText = "Could Not Connect To Server";

}  // namespace

// The timers are only created here, not started. The join timer ticks once, after kJoinWaitMs, and
// is the one that gets its listener here; it lives as long as the module, while startup_values
// replaces the slot and take timers.
andar_bahar::andar_bahar(app::main_screen& main) : game_module(main) {
  auto& loop = main.platform().loop;
  andar_bahar_timer = std::make_unique<Timer>(loop, 1000, 45);
  slot_timer = std::make_unique<Timer>(loop, 1000, 8);
  andar_bahar_take_timer = std::make_unique<Timer>(loop, 50, 10);
  join_timer = std::make_unique<Timer>(loop, kJoinWaitMs, 1);
  join_timer->complete.on(this, &andar_bahar::join_wait_over);
}

andar_bahar::~andar_bahar() {
  if (andar_bahar_socket) andar_bahar_socket->close();
}

void andar_bahar::register_screens() {
  // The last callback is the same stop_table that the closing methods call directly; its guard
  // makes the repeated call harmless.
  main().register_screen(
      kScreen, [](DisplayObject& root) { andar_bahar_art::build_screen(root); },
      [this] { andar_bahar_screen_setup(); }, [this] { stop_table(); });
  main().lobby().set_andar_bahar_join([this](app::lobby_screen&) { ab_join_game_fn(); });
}

void andar_bahar::time_fixers() {
  ab_tim_fixer = 0;
  ab_tim_fixer1 = 0;
}

// Wipes the state of an earlier visit, including the time left, placed bets, total and win that
// the screen set-up restores from. It must therefore run before those are filled for a new visit;
// run afterwards, it would open the table as if the player had no stake.
void andar_bahar::startup_values() {
  andar_bahar_history.clear();
  andar_bahar_bets.clear();
  andar_bahar_placed_bets.clear();
  distributing_cards_array.clear();
  andar_bahar_timeleft = 0;
  andar_bahar_take_value = 0;
  andar_bahar_total_bet = 0;
  andar_bahar_total_rebet = 0;
  andar_bahar_last_won = 0;
  andar_bahar_play_id = 0;
  winning_amount = 0;
  andar_bahar_remaining_timer = 0;
  andar_bahar_winning_side = "bahar";
  andar_bahar_selected_card = 15;
  andar_bahar_winning_symbol = "Spade";
  winning_card_no = -1;
  andar_bahar_card_distribution_no = -1;
  andar_bahar_bet_accepted = false;
  winning_card_no_waiting = false;
  andar_bahar_take_active = false;
  andar_bahar_take_waiting = false;
  take_timer_completed = false;
  take_completed = false;
  auto& loop = main().platform().loop;
  // Fresh timers drop any count and listeners left from an earlier visit, so listeners must be
  // attached after this point.
  slot_timer = std::make_unique<Timer>(loop, 1000, 8);
  andar_bahar_take_timer = std::make_unique<Timer>(loop, 50, 10);
  auto& bank = main().platform().sounds;
  ab_baground_sound = bank.make("ab_baground_snd");
  ab_button_sound = bank.make("ab_button_snd");
  ab_card_sound = bank.make("ab_card_snd");
  ab_chips_sound = bank.make("ab_chips_snd");
  ab_chipsss_sound = bank.make("ab_chipsss_snd");
  ab_clock_sound = bank.make("ab_clock_snd");
  ab_lose_sound = bank.make("ab_lose_snd");
  ab_slot_sound = bank.make("ab_slot_snd");
  ab_win_sound = bank.make("ab_win_snd");
}

// ---- Helpers ------------------------------------------------------------------------

bool andar_bahar::on_screen() const { return const_cast<andar_bahar*>(this)->main().current_screen() == kScreen; }

template <class T>
T* andar_bahar::obj(std::string_view name) const {
  // The cast is there because main() is not const; the lookup itself changes nothing. The result
  // can be null, so callers test it before use.
  return table_kit::object_on<T>(const_cast<andar_bahar*>(this)->main(), kScreen, name);
}
// The betting's own file looks up these kinds too.
template DisplayObject* andar_bahar::obj<DisplayObject>(std::string_view) const;
// The template's body is in this file alone, so a kind used in another file and not listed here
// fails at link time.
template Clip* andar_bahar::obj<Clip>(std::string_view) const;

void andar_bahar::set_text(std::string_view name, const std::string& text) {
  table_kit::set_text_on(main(), kScreen, name, text);
}

void andar_bahar::show_texts() {
  set_text(kTotalBetText, net::shortest_decimal(andar_bahar_total_bet));
  set_text(kScoreText, two_decimals(main().record.game_balance));
}

void andar_bahar::play(const std::unique_ptr<Sound>& s) { table_kit::play(s); }

void andar_bahar::loop_background() {
  if (ab_baground_sound) ab_baground_sound->play(0);
}

void andar_bahar::stop_all_sounds() { main().platform().sounds.stop_all(); }

void andar_bahar::send(const json::object& message) {
  // A send on a socket that is not connected does nothing.
  if (andar_bahar_socket) andar_bahar_socket->send(net::serialize_shortest(message));
}

void andar_bahar::close_socket() {
  if (andar_bahar_socket) andar_bahar_socket->close();
}

void andar_bahar::rearm_icon() {
  // Screen 2 is the lobby; if the player has moved elsewhere, the icon is left alone.
  if (main().current_screen() == 2) main().lobby().wire_andar_bahar_icon();
}

// The wait is stopped first, so that a join which failed early is not reported a second time when
// the timer runs out.
void andar_bahar::join_failed() {
  join_timer->stop();
  close_socket();
  rearm_icon();
  main().lobby().show_status(kJoinFailedText);
}

void andar_bahar::join_wait_over() {
  // The table is already showing, so the join succeeded and this late tick must not close its
  // socket.
  if (on_screen()) return;
  trace("andar bahar: no table state within the join's wait");
  join_failed();
}

// Stakes are placed by each position's own index, which is its place in the screen order, not the
// order on the wire. Before the positions are built the result is all zeros.
andar_bahar_board::stakes andar_bahar::board_stakes() const {
  board::stakes s{};
  for (const auto& p : andar_bahar_positions) s[p.index] = p.bet;
  return s;
}

// ---- Set-up and entry ---------------------------------------------------------------

void andar_bahar::andar_bahar_screen_setup() {
  // 1.
  andar_bahar_coin_value = 10;
  specific_bet.reset();
  andar_bahar_temp_finalbalance = 0;
  andar_bahar_card_distribution_no = -1;
  andar_bahar_card_distribut_cards.clear();
  andar_bahar_tempwin_value = 0;
  take_timer_completed = false;
  take_completed = false;
  betting_open_ = false;
  pulsing_ = false;
  bet_in_flight_ = false;
  // Re-arms stop_table. Without this, leaving a second visit would return at the guard and keep
  // the socket, clock and sounds running.
  table_stopped_ = false;
  // 2.
  show_betting_buttons(false);
  // 3.
  loop_background();
  // 4.
  if (auto* t = clip(kTimer)) t->goto_and_stop(45);
  // 5.
  set_text(kScoreText, two_decimals(main().record.game_balance));
  set_text(kTotalWinText, two_decimals(andar_bahar_take_value));
  set_text(kTotalBetText, net::shortest_decimal(andar_bahar_total_bet));
  // 6.
  andar_bahar_total_rebet = 0;
  ab_tim_fix = 0;
  ab_tim_fixer1 = 0;
  // 7.
  if (auto* dealer = clip(kDealer)) dealer->set_visible(false);
  if (auto* card = clip(kWinningCard)) {
    card->goto_and_stop(1);
    card->set_visible(false);
  }
  if (auto* slot = clip(kSlot)) {
    slot->goto_and_stop(1);
    slot->set_visible(false);
  }
  // 8.
  andar_bahar_positions.clear();
  // A position is added even when its clip is not found, so that the place in the list always
  // equals the index; the restore below looks positions up by that place.
  for (std::size_t i = 0; i < board::kPositions; ++i) {
    bet_position p;
    if (auto* c = clip(board::kScreenOrder[i].name)) p.clip = c->ref_as<Clip>();
    p.index = i;
    andar_bahar_positions.push_back(std::move(p));
  }
  // No time left counts as a full round: 0 gives kRound, while 12 stays 12.
  andar_bahar_remaining_timer = andar_bahar_timeleft > 0 ? andar_bahar_timeleft : kRound;
  // 9.
  initial_andar_bahar_fn();
  // 10.
  andar_bahar_coin_selection_addlisteners();
  andar_bahar_display_coin_selection();
  // 11.
  if (auto* ok = clip(kBetOk)) ok->on_press.on(this, &andar_bahar::andar_bahar_betok_event_fn);
  if (auto* take = clip(kTake)) take->on_press.on(this, &andar_bahar::andar_bahar_take_event_fn);
  if (auto* close = obj("ab_close_btn")) close->on_click.on(this, &andar_bahar::close_ab_game_fn);
}

void andar_bahar::initial_andar_bahar_fn() {
  // 1.
  display_andar_bahar_history();
  // 2.
  if (andar_bahar_timeleft == 0) {
    start_round_clock(static_cast<int>(kRound));
  } else {
    ab_tim_fix = kRound;
    start_round_clock(static_cast<int>(andar_bahar_timeleft));
  }
  // 3.
  show_message("Please Bet to Start Game. Minimum bet = 10");
  // 4.
  const bool restored = andar_bahar_total_bet > 0;
  // A total above zero means the player comes back to a round with stakes already on it, so the
  // board is rebuilt from them.
  if (restored) {
    andar_bahar_total_rebet = andar_bahar_total_bet;
    // The placed bets come in wire order and screen_of_wire finds the matching screen position.
    // The two bounds keep a list that is shorter or longer than the board from being read or
    // written past its end.
    for (std::size_t w = 0; w < andar_bahar_placed_bets.size() && w < board::kPositions; ++w) {
      auto& p = andar_bahar_positions[board::screen_of_wire(w)];
      p.bet = andar_bahar_placed_bets[w];
      // The stake is also kept as the rebet value, just as the total was above, so that the two
      // agree.
      p.rebet_value = p.bet;
    }
    for (auto& p : andar_bahar_positions)
      if (p.bet > 0) display_coins_fn(p);
    show_message("");
    // An untaken win replaces the message just cleared with the request to take it, and sets the
    // take button playing.
    if (andar_bahar_take_value > 0) {
      display_coins_glow(andar_bahar_last_won);
      if (auto* take = clip(kTake)) take->play();
      show_message("Please Take the winning Points.");
    }
  }
  // 5.
  show_winning_card(andar_bahar_last_won);
  // 6.
  if (!restored && andar_bahar_timeleft > 5) andar_bahar_betting_addlisteners();
}

// ---- Closing ---------------------------------------------------------------------------------

void andar_bahar::close_andar_bahar_game() {
  // The table is stopped while its screen is still the current one, so that the lookups by name
  // can reach its clips.
  stop_table();
  // 10.
  main().show_screen(2);
}

void andar_bahar::network_error_andar_bahar() {
  // Everything stops at once, but the player stays on the table until the notice is pressed, which
  // runs the normal close handler. Without a notice on the screen the lobby is shown directly.
  stop_table();
  if (auto* notice = obj("ab_network_error")) {
    notice->set_visible(true);
    notice->bring_to_front();
    notice->on_press.on(this, &andar_bahar::close_ab_game_fn);
  } else {
    main().show_screen(2);
  }
}

void andar_bahar::stop_table() {
  if (table_stopped_) return;
  // Set before the work begins, so a call that comes back in during the clean-up, for instance
  // from closing the socket, returns at once.
  table_stopped_ = true;
  join_timer->stop();
  // 1.
  andar_bahar_bet_accepted = false;
  bet_in_flight_ = false;
  winning_card_no = -1;
  winning_card_no_waiting = false;
  andar_bahar_take_active = false;
  // 2.
  stop_all_sounds();
  // 3.
  close_socket();
  // 4.
  remove_dealt_cards();
  andar_bahar_card_distribution_no = -1;
  // 5.
  clear_board();
  // 6.
  slot_timer->reset();
  slot_timer->stop();
  // The listener is removed as well, so a slot run cut short here cannot carry on the round after
  // the table has closed.
  slot_timer->complete.off(this, &andar_bahar::andar_bahar_slottimer_complete_fn);
  // 7.
  stop_round_clock();
  andar_bahar_take_timer->stop();
  // 8.
  if (auto* slot = clip(kSlot)) {
    slot->goto_and_stop(1);
    slot->set_visible(false);
  }
  // 9.
  stop_pulse();
  betting_open_ = false;
  // Nothing on the board answers under a notice.
  stop_taking_stakes();
  offer_rebet(false);
  // Undoes the listener added in the screen set-up, so a press can no longer ask for a win over
  // the closed socket.
  if (auto* take = clip(kTake)) take->on_press.off(this, &andar_bahar::andar_bahar_take_event_fn);
}

void andar_bahar::remove_dealt_cards() {
  // A card that is already gone gives null and is skipped; the list is emptied afterwards so that
  // no stale entry reaches the next deal.
  for (auto& c : andar_bahar_card_distribut_cards)
    if (auto* card = c.get()) card->destroy();
  andar_bahar_card_distribut_cards.clear();
}

}  // namespace orv::games
