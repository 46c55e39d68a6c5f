// The andar bahar round: the join, the table's socket and its messages, the
// round clock, the table's result and the stakes sent once a round.

#include "games/live_tables/andar_bahar.h"

#include <cmath>
#include <cstdio>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/live_tables/andar_bahar_names.h"
#include "games/live_tables/table_kit.h"
#include "net/wire_value.h"
#include "platform/system/trace.h"

namespace orv::games {

namespace json = boost::json;
namespace board = andar_bahar_board;

using namespace andar_bahar_names;

namespace {

std::optional<std::vector<double>> read_history(const json::object& o, std::string_view key) {
  return table_kit::whole_list(net::member(o, key), board::kHistory, 1, board::kBack);
}

// A stake as the table restores it: whole points, never below 0.
bool is_stake(net::money n) { return n >= 0 && n.units() % net::money::kScale == 0; }

// The stakes of the table's state: exactly `size` stakes, none above `most`;
// nullopt otherwise.
std::optional<std::vector<net::money>> read_stakes(const json::object& o, std::string_view key, std::size_t size,
                                                   net::money most) {
  const json::value* v = net::member(o, key);
  if (!v || !v->is_array()) return std::nullopt;
  const auto& a = v->get_array();
  if (a.size() != size) return std::nullopt;
  std::vector<net::money> out;
  for (const auto& e : a) {
    const net::money n = net::to_money(&e);
    if (!is_stake(n) || n > most) return std::nullopt;
    out.push_back(n);
  }
  return out;
}

}  // namespace

// ---- Join ---------------------------------------------------------------------------

void andar_bahar::ab_join_game_fn() { connect_andar_bahar_server(); }

void andar_bahar::connect_andar_bahar_server() {
  // A new join ends an earlier one: its socket is closed, unheard.
  close_socket();
  andar_bahar_socket = main().platform().sockets.create();
  auto& s = *andar_bahar_socket;
  s.on_connected.on(this, &andar_bahar::onConnection_andar_bahar);
  s.on_data.on(this, &andar_bahar::onData_andar_bahar);
  s.on_io_error.on(this, &andar_bahar::ioerror_andar_bahar);
  s.on_closed.on(this, &andar_bahar::socketclose_andar_bahar);
  s.on_security_error.on(this, &andar_bahar::securityerror_andar_bahar);
  s.connect(main().record.server_ip, main().platform().settings.andar_bahar_port);
  // A table that never answers (or a connection that never comes) must not
  // leave the icon dead.
  join_timer->stop();
  join_timer->reset();
  join_timer->start();
}

void andar_bahar::onConnection_andar_bahar() {
  const auto& r = main().record;
  send({{"action", "initial_join"},
        {"token", r.api},
        {"uid", net::json_number(r.uid)},
        {"agent_id", r.agent_id},
        {"stock_id", r.stock_id}});
}

void andar_bahar::ioerror_andar_bahar(const std::string&) {
  // The transport has traced the fault already.
  socketclose_andar_bahar();
}

void andar_bahar::securityerror_andar_bahar(const std::string&) {
  // The transport has traced the fault already.
  socketclose_andar_bahar();
}

void andar_bahar::socketclose_andar_bahar() {
  if (on_screen()) {
    network_error_andar_bahar();
  } else {
    join_timer->stop();
    rearm_icon();
  }
}

void andar_bahar::onData_andar_bahar(const std::string& text) {
  auto o = net::read_object(text);
  if (!o) return;
  auto kind = net::text_at(*o, "messsage");
  if (!kind) return;
  const std::string& k = *kind;
  if (k == "initial_start") {
    on_initial_start(*o);
  } else if (k == "initial_start_fail") {
    join_timer->stop();
    close_socket();
    rearm_icon();
  } else if (k == "win_values") {
    on_win_values(*o);
  } else if (!on_screen()) {
    return;
  } else if (k == "reset_time") {
    on_reset_time();
  } else if (k == "bet_ok") {
    // Only the answer to stakes sent: any other would mark a round accepted
    // whose stakes the table never had, and keep them from going.
    if (!bet_in_flight_) return;
    bet_in_flight_ = false;
    andar_bahar_bet_accepted = true;
    if (auto* dealer = clip(kDealer)) {
      dealer->set_visible(true);
      dealer->goto_and_stop(2);
    }
    show_message("Your Bet Has Been Accepted.");
  } else if (k == "bet_failed" || k == "win_mismatch") {
    bet_in_flight_ = false;
    andar_bahar_bet_accepted = false;
    close_andar_bahar_game();
  } else if (k == "take_ok") {
    // The take finishes whatever the history holds: one that cannot be read
    // leaves the strip as it is.
    const net::money b = net::money_at(*o, "balance");
    if (!b.is_nan()) main().record.game_balance = b;
    if (auto history = read_history(*o, "game_history")) andar_bahar_history = *history;
    take_completed = true;
    if (take_timer_completed) andar_bahar_take_main_fn();
  } else if (k == "take_failed") {
    close_andar_bahar_game();
  }
}

void andar_bahar::on_initial_start(const json::object& o) {
  // The table's state counts only for a join from the lobby; on screen 18 it
  // is an echo of a join already taken.
  const int screen = main().current_screen();
  if (screen == kScreen) return;
  join_timer->stop();
  if (screen != 2) {
    close_socket();
    return;
  }
  if (!read_initial_start(o)) {
    trace("andar bahar: a table state that cannot be used");
    join_failed();
    return;
  }
  main().show_screen(kScreen);
}

bool andar_bahar::read_initial_start(const json::object& o) {
  auto history = read_history(o, "andar_bahar_history");
  if (!history) return false;
  // Whole seconds of one round: the clock counts them in ticks.
  const double left = net::number_at(o, "andar_bahar_timeleft");
  if (!(left >= 0 && left <= kRound)) return false;
  const net::money total = net::money_at(o, "total_bet");
  const net::money take = net::money_at(o, "andar_bahar_take");
  if (!is_stake(total) || !(take >= 0)) return false;
  std::optional<std::vector<net::money>> bets;
  double won = (*history)[4];
  if (total > 0) {
    // A position holds no more than the round's whole stake.
    bets = read_stakes(o, "andar_bahar_bets", board::kPositions, total);
    if (!bets) return false;
    if (take > 0) {
      won = net::number_at(o, "winning_position");
      if (!board::is_card_or_back(won)) return false;
    }
  }
  andar_bahar_history = *history;
  andar_bahar_timeleft = std::floor(left);
  andar_bahar_play_id = net::number_at(o, "andar_bahar_play_id");
  main().record.game_balance = net::money_at(o, "game_balance");
  andar_bahar_take_value = take;
  andar_bahar_total_bet = total;
  andar_bahar_last_won = won;
  if (total > 0) {
    andar_bahar_bet_accepted = true;
    andar_bahar_placed_bets = *bets;
    andar_bahar_bets = *bets;
    if (take > 0) andar_bahar_take_active = true;
  }
  return true;
}


// ---- Round clock ----------------------------------------------------------------------

void andar_bahar::start_round_clock(int ticks) {
  auto& t = *andar_bahar_timer;
  t.reset();
  t.tick.clear();
  t.complete.clear();
  t.set_repeat_count(ticks > 0 ? ticks : 1);
  t.tick.on(this, &andar_bahar::andar_bahar_timer_fn);
  t.complete.on(this, &andar_bahar::andar_bahar_timer_complete_fn);
  t.start();
}

void andar_bahar::stop_round_clock() {
  andar_bahar_timer->stop();
  andar_bahar_timer->tick.clear();
  andar_bahar_timer->complete.clear();
}

void andar_bahar::andar_bahar_timer_fn() {
  // 1.
  const double ticks = andar_bahar_timer->current_count();
  const double r = kRound + ab_tim_fixer1 - (ticks + ab_tim_fix - andar_bahar_timeleft);
  andar_bahar_remaining_timer = r;
  // 2.
  if (r < kRound) {
    play(ab_clock_sound);
    if (auto* t = clip(kTimer)) t->goto_and_stop(static_cast<int>(kRound - r));
  }
  // 3.
  char buf[32];
  std::snprintf(buf, sizeof buf, "0:%s%.0f", r < 10 ? "0" : "", r);
  set_text("andar_bahar_timer_text", buf);
  if (r != 5) return;
  // 4.
  winning_card_no = -1;
  winning_card_no_waiting = false;
  // 5.
  if (andar_bahar_take_active) return;
  andar_bahar_betting_removelisteners();
  if (auto* slot = clip(kSlot)) {
    slot->set_visible(true);
    slot->play();
  }
  play(ab_slot_sound);
  slot_timer->stop();
  slot_timer->reset();
  slot_timer->complete.on(this, &andar_bahar::andar_bahar_slottimer_complete_fn);
  slot_timer->start();
  sending_bet_values_fn();
}

void andar_bahar::andar_bahar_slottimer_complete_fn() {
  if (winning_card_no == -1) close_andar_bahar_game();
}

void andar_bahar::andar_bahar_timer_complete_fn() {
  // 1.
  stop_round_clock();
  andar_bahar_timeleft = 0;
  ab_tim_fix = 0;
  // 2.
  andar_bahar_total_rebet = andar_bahar_total_bet;
  for (auto& p : andar_bahar_positions) p.rebet_value = p.bet;
  // 3.
  stop_all_sounds();
  loop_background();
  // 4.
  if (winning_card_no != -1 && !andar_bahar_take_active && andar_bahar_card_distribution_no == -1) {
    show_message(andar_bahar_bet_accepted ? "FOR AMUSEMENT ONLY NO CASH VALUE." : "This is Demo Game.");
    start_deal();
  } else {
    // 5. Betting stays closed while the result of the ended round is awaited:
    // a late result is judged against the stakes of that round, never against
    // new ones.
    winning_card_no_waiting = true;
  }
  // 6. Until its first tick the new clock holds the seconds it starts from.
  ab_tim_fixer1 = ab_tim_fixer;
  andar_bahar_remaining_timer = kRound + ab_tim_fixer1;
  start_round_clock(static_cast<int>(kRound + ab_tim_fixer1));
}

// ---- Result -----------------------------------------------------------------------------

void andar_bahar::on_win_values(const json::object& o) {
  // 1.
  const double card = net::number_at(o, "winning_card_no");
  auto history = read_history(o, "game_history");
  auto cards = table_kit::whole_list(net::member(o, "distributing_cards"), 0, 1, board::kCards);
  auto side = net::text_at(o, "winning_side");
  if (!board::is_card(card) || !history || !cards) return;
  winning_card_no = card;
  andar_bahar_winning_side = side.value_or("");
  winning_amount = net::money_at(o, "winning_amount");
  andar_bahar_history = *history;
  distributing_cards_array = *cards;
  if (!on_screen()) return;
  // 2.
  if (!andar_bahar_take_active) {
    const net::money mine = andar_bahar_winning_calculation();
    if (mine != winning_amount) {
      trace("andar bahar: the table's win differs from the board's");
      close_andar_bahar_game();
      return;
    }
  }
  // 3.
  if (winning_card_no_waiting && !andar_bahar_take_active && andar_bahar_card_distribution_no == -1) {
    // The sounds are stopped before the deal, not after it has begun, so
    // that the first card is heard.
    winning_card_no_waiting = false;
    stop_all_sounds();
    loop_background();
    start_deal();
  } else if (andar_bahar_take_active) {
    // Held for the take, neither checked nor dealt; but it is in, so a take
    // that finishes with time left opens betting.
    winning_card_no_waiting = false;
  }
}

void andar_bahar::on_reset_time() {
  const double r = andar_bahar_remaining_timer;
  if (r > 15 && r < 25) ab_tim_fixer = 20 - r;
  else close_andar_bahar_game();
}

// ---- Sending the stakes ---------------------------------------------------------------

void andar_bahar::sending_bet_values_fn() {
  if (andar_bahar_bet_accepted || !(andar_bahar_total_bet > 0) || !socket_open()) return;
  // 1.
  light_bet_ok(false);
  // 2.
  andar_bahar_play_id += 1;
  // 3.
  json::array details;
  for (std::size_t w = 0; w < board::kPositions; ++w)
    details.push_back(net::json_number(andar_bahar_positions[board::screen_of_wire(w)].bet));
  const auto& r = main().record;
  send({{"action", "bet_values"},
        {"current_balance", net::json_number(r.game_balance)},
        {"total_bet", net::json_number(andar_bahar_total_bet)},
        {"play_id", net::json_number(andar_bahar_play_id)},
        {"play_details", std::move(details)},
        {"agent_id", r.agent_id},
        {"stock_id", r.stock_id}});
  // 4.
  andar_bahar_bet_accepted = true;
  bet_in_flight_ = true;
  // 5.
  stop_taking_stakes();
}

}  // namespace orv::games
