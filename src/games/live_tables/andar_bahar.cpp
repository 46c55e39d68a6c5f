#include "games/live_tables/andar_bahar.h"

#include <cmath>
#include <cstdio>

#include <boost/json.hpp>

#include "app/main_screen.h"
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

namespace {

constexpr Point kShoe{122, 600};
constexpr Point kLeftPile{308, 440};
constexpr Point kRightPile{1058, 440};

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

// The take count-down's next figure, floor(w / k + 1), in whole points.
net::money count_down_step(net::money w, int k) {
  if (w.is_nan() || k <= 0) return net::money::not_a_number();
  const std::int64_t step = static_cast<std::int64_t>(k) * net::money::kScale;
  std::int64_t q = w.units() / step;
  if (w.units() % step != 0 && w.units() < 0) --q;
  return net::money(q + 1);
}

constexpr const char* kJoinFailedText = "Could Not Connect To Server";

}  // namespace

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
  main().register_screen(
      kScreen, [](DisplayObject& root) { andar_bahar_art::build_screen(root); },
      [this] { andar_bahar_screen_setup(); }, [this] { stop_table(); });
  main().lobby().set_andar_bahar_join([this](app::lobby_screen&) { ab_join_game_fn(); });
}

void andar_bahar::time_fixers() {
  ab_tim_fixer = 0;
  ab_tim_fixer1 = 0;
}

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
  return table_kit::object_on<T>(const_cast<andar_bahar*>(this)->main(), kScreen, name);
}
// The betting's own file looks up these kinds too.
template DisplayObject* andar_bahar::obj<DisplayObject>(std::string_view) const;
template Clip* andar_bahar::obj<Clip>(std::string_view) const;

void andar_bahar::set_text(std::string_view name, const std::string& text) {
  table_kit::set_text_on(main(), kScreen, name, text);
}

void andar_bahar::show_texts() {
  set_text("andar_bahar_total_bet_txt", net::shortest_decimal(andar_bahar_total_bet));
  set_text("andar_bahar_score_txt", two_decimals(main().record.game_balance));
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
  if (main().current_screen() == 2) main().lobby().wire_andar_bahar_icon();
}

void andar_bahar::join_failed() {
  join_timer->stop();
  close_socket();
  rearm_icon();
  main().lobby().show_status(kJoinFailedText);
}

void andar_bahar::join_wait_over() {
  if (on_screen()) return;
  trace("andar bahar: no table state within the join's wait");
  join_failed();
}

andar_bahar_board::stakes andar_bahar::board_stakes() const {
  board::stakes s{};
  for (const auto& p : andar_bahar_positions) s[p.index] = p.bet;
  return s;
}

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
    if (auto* dealer = clip("andar_bahar_dealer")) {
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
  table_stopped_ = false;
  // 2.
  show_betting_buttons(false);
  // 3.
  loop_background();
  // 4.
  if (auto* t = clip("ab_timer")) t->goto_and_stop(45);
  // 5.
  set_text("andar_bahar_score_txt", two_decimals(main().record.game_balance));
  set_text("andar_bahar_total_win_txt", two_decimals(andar_bahar_take_value));
  set_text("andar_bahar_total_bet_txt", net::shortest_decimal(andar_bahar_total_bet));
  // 6.
  andar_bahar_total_rebet = 0;
  ab_tim_fix = 0;
  ab_tim_fixer1 = 0;
  // 7.
  if (auto* dealer = clip("andar_bahar_dealer")) dealer->set_visible(false);
  if (auto* card = clip("winning_card")) {
    card->goto_and_stop(1);
    card->set_visible(false);
  }
  if (auto* slot = clip("andar_bahar_slot_wheel_base")) {
    slot->goto_and_stop(1);
    slot->set_visible(false);
  }
  // 8.
  andar_bahar_positions.clear();
  for (std::size_t i = 0; i < board::kPositions; ++i) {
    bet_position p;
    if (auto* c = clip(board::kScreenOrder[i].name)) p.clip = c->ref_as<Clip>();
    p.index = i;
    andar_bahar_positions.push_back(std::move(p));
  }
  andar_bahar_remaining_timer = andar_bahar_timeleft > 0 ? andar_bahar_timeleft : kRound;
  // 9.
  initial_andar_bahar_fn();
  // 10.
  andar_bahar_coin_selection_addlisteners();
  andar_bahar_display_coin_selection();
  // 11.
  if (auto* ok = clip("andar_bahar_bet_ok_btn")) ok->on_press.on(this, &andar_bahar::andar_bahar_betok_event_fn);
  if (auto* take = clip("andar_bahar_take_btn")) take->on_press.on(this, &andar_bahar::andar_bahar_take_event_fn);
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
  if (restored) {
    andar_bahar_total_rebet = andar_bahar_total_bet;
    for (std::size_t w = 0; w < andar_bahar_placed_bets.size() && w < board::kPositions; ++w) {
      auto& p = andar_bahar_positions[board::screen_of_wire(w)];
      p.bet = andar_bahar_placed_bets[w];
      p.rebet_value = p.bet;
    }
    for (auto& p : andar_bahar_positions)
      if (p.bet > 0) display_coins_fn(p);
    show_message("");
    if (andar_bahar_take_value > 0) {
      display_coins_glow(andar_bahar_last_won);
      if (auto* take = clip("andar_bahar_take_btn")) take->play();
      show_message("Please Take the winning Points.");
    }
  }
  // 5.
  show_winning_card(andar_bahar_last_won);
  // 6.
  if (!restored && andar_bahar_timeleft > 5) andar_bahar_betting_addlisteners();
}

void andar_bahar::show_winning_card(double card) {
  if (auto* c = clip("winning_card")) {
    c->goto_and_stop(board::is_card_or_back(card) ? static_cast<int>(card) : board::kBack);
    c->set_visible(true);
  }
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
    if (auto* t = clip("ab_timer")) t->goto_and_stop(static_cast<int>(kRound - r));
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
  if (auto* slot = clip("andar_bahar_slot_wheel_base")) {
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

void andar_bahar::start_deal() {
  if (auto* slot = clip("andar_bahar_slot_wheel_base")) {
    slot->goto_and_stop(1);
    slot->set_visible(false);
  }
  show_winning_card(winning_card_no);
  if (auto* dealer = clip("andar_bahar_dealer")) {
    dealer->goto_and_stop(1);
    dealer->set_visible(true);
  }
  display_coins_glow(winning_card_no);
  andar_bahar_card_distribution_fn();
}

void andar_bahar::andar_bahar_card_distribution_fn() {
  // A list that ends without the winning value ends the deal all the same.
  if (distributing_cards_array.empty()) {
    andar_bahar_card_distribution_no = -1;
    andar_bahar_winning_fn111();
    return;
  }
  // 1.
  andar_bahar_card_distribution_no += 1;
  const bool left = static_cast<long long>(andar_bahar_card_distribution_no) % 2 == 0;
  const Point pile = left ? kLeftPile : kRightPile;
  if (auto* dealer = clip("andar_bahar_dealer")) dealer->goto_and_play(left ? 2 : 13);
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
  if (!on_screen()) return;
  // 4.
  if (auto* c = card.get()) c->goto_and_stop(number);
  if (board::value_of(number) == board::value_of(static_cast<int>(winning_card_no))) {
    andar_bahar_card_distribution_no = -1;
    andar_bahar_winning_fn111();
  } else {
    andar_bahar_card_distribution_fn();
  }
}

void andar_bahar::andar_bahar_winning_fn111() {
  // 1.
  andar_bahar_take_value += andar_bahar_winning_calculation();
  auto& side = andar_bahar_positions[andar_bahar_winning_side == "andar" ? board::kAndar : board::kBahar];
  if (side.bet > 0)
    if (auto* c = side.clip.get())
      if (auto* symbol = c->find_as<Clip>("symbol")) symbol->play();
  // 2.
  andar_bahar_total_bet = 0;
  if (andar_bahar_take_value > 0) {
    // 3.
    set_text("andar_bahar_total_win_txt", two_decimals(andar_bahar_take_value));
    if (auto* take = clip("andar_bahar_take_btn")) take->play();
    andar_bahar_take_active = true;
    show_message("Congratulations!!! You Win.");
    play(ab_win_sound);
  } else {
    // 4.
    andar_bahar_bet_accepted = false;
    bet_in_flight_ = false;
    if (auto* dealer = clip("andar_bahar_dealer")) dealer->set_visible(false);
    clear_board();
    set_text("andar_bahar_total_bet_txt", "0");
    andar_bahar_betting_addlisteners();
    play(ab_lose_sound);
  }
  // 5.
  display_andar_bahar_history();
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

void andar_bahar::stop_taking_stakes() {
  for (auto& p : andar_bahar_positions) {
    auto* c = p.clip.get();
    if (!c) continue;
    c->on_press.off(this, &andar_bahar::andar_bahar_betting_fn);
    c->on_right_press.off(this, &andar_bahar::andar_bahar_clearbetting_fn);
    if (auto* symbol = c->find_as<Clip>("symbol")) symbol->goto_and_stop(1);
  }
  for (const char* name : {"andar_bahar_clear_all", "andar_bahar_cancel_specific"}) {
    if (auto* b = obj(name)) {
      b->on_press.off(this, &andar_bahar::andar_bahar_clear_all_fn);
      b->on_press.off(this, &andar_bahar::andar_bahar_cancel_specific_fn);
      b->set_visible(false);
    }
  }
}

// ---- Take ---------------------------------------------------------------------------------

void andar_bahar::andar_bahar_take_event_fn() { andar_bahar_take_fn(); }

void andar_bahar::andar_bahar_take_fn() {
  if (!(andar_bahar_take_value > 0)) return;
  take_timer_completed = false;
  take_completed = false;
  // 1.
  if (auto* take = clip("andar_bahar_take_btn")) {
    take->goto_and_stop(1);
    take->on_press.off(this, &andar_bahar::andar_bahar_take_event_fn);
  }
  // 2.
  send({{"action", "take"}});
  // 3.
  if (auto* dealer = clip("andar_bahar_dealer")) dealer->set_visible(false);
  clear_board();
  // 4.
  andar_bahar_tempwin_value = andar_bahar_take_value;
  andar_bahar_take_value = 0;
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
    set_text("andar_bahar_score_txt", two_decimals(andar_bahar_temp_finalbalance));
    set_text("andar_bahar_total_win_txt", "0.00");
    take_timer_completed = true;
    if (take_completed) andar_bahar_take_main_fn();
    return;
  }
  net::money& w = andar_bahar_tempwin_value;
  w = count_down_step(w, k);
  set_text("andar_bahar_score_txt", two_decimals(andar_bahar_temp_finalbalance - w));
  set_text("andar_bahar_total_win_txt", two_decimals(w));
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
  if (auto* take = clip("andar_bahar_take_btn")) {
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
  set_text("andar_bahar_score_txt", two_decimals(main().record.game_balance));
  set_text("andar_bahar_total_win_txt", "0.00");
  set_text("andar_bahar_total_bet_txt", "0");
}

// ---- Closing ---------------------------------------------------------------------------------

void andar_bahar::close_andar_bahar_game() {
  stop_table();
  // 10.
  main().show_screen(2);
}

void andar_bahar::network_error_andar_bahar() {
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
  slot_timer->complete.off(this, &andar_bahar::andar_bahar_slottimer_complete_fn);
  // 7.
  stop_round_clock();
  andar_bahar_take_timer->stop();
  // 8.
  if (auto* slot = clip("andar_bahar_slot_wheel_base")) {
    slot->goto_and_stop(1);
    slot->set_visible(false);
  }
  // 9.
  stop_pulse();
  betting_open_ = false;
  // Nothing on the board answers under a notice.
  stop_taking_stakes();
  offer_rebet(false);
  if (auto* take = clip("andar_bahar_take_btn")) take->on_press.off(this, &andar_bahar::andar_bahar_take_event_fn);
}

void andar_bahar::remove_dealt_cards() {
  for (auto& c : andar_bahar_card_distribut_cards)
    if (auto* card = c.get()) card->destroy();
  andar_bahar_card_distribut_cards.clear();
}

// ---- Show --------------------------------------------------------------------------------

void andar_bahar::display_coins_glow(double card) {
  if (!board::is_card(card)) return;
  const int c = static_cast<int>(card);
  andar_bahar_winning_symbol = board::suit_name(board::suit_of(c));
  for (std::size_t i : board::winning_positions(c)) {
    auto& p = andar_bahar_positions[i];
    if (!(p.bet > 0)) continue;
    if (auto* clip = p.clip.get())
      if (auto* symbol = clip->find_as<Clip>("symbol")) symbol->play();
  }
}

void andar_bahar::display_andar_bahar_history() {
  for (std::size_t i = 0; i < board::kHistory; ++i) {
    auto* card = clip("ab_history" + std::to_string(i));
    if (!card) continue;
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
