#include "stand_in/andar_bahar_service.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "games/live_tables/andar_bahar_board.h"
#include "stand_in/json_util.h"

namespace orv::stand_in {

namespace json = boost::json;
namespace board = games::andar_bahar_board;

namespace {

json::array numbers(const auto& values) {
  json::array a;
  for (double v : values) a.push_back(json_number(v));
  return a;
}

}  // namespace

AndarBaharTable::AndarBaharTable(StandIn& stand_in)
    : stand_in_(stand_in),
      server_(stand_in.add_socket_server("andar_bahar")),
      timer_(stand_in.io()) {
  // Players watch whole rounds without sending anything, so no silence is too
  // long here; the caps on connections bound what silent sockets cost.
  server_.idle_timeout = std::chrono::milliseconds::zero();
  server_.message.on(this, &AndarBaharTable::on_message);
  for (std::size_t i = 0; i < board::kHistory; ++i) history_.push_back(draw().card);
}

void AndarBaharTable::on_start() {
  running_ = true;
  epoch_ = std::chrono::steady_clock::now();
  if (!manual_clock) schedule();
}

void AndarBaharTable::on_stop() {
  running_ = false;
  timer_.cancel();
}

void AndarBaharTable::schedule() {
  ++ticks_;
  timer_.expires_at(epoch_ + std::chrono::seconds(ticks_));
  timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec || !running_) return;
    tick();
    schedule();
  });
}

void AndarBaharTable::tick() {
  ++second_;
  if (second_ % kRound == 0) end_round();
  else if (seconds_left() == kResetMark)
    for (auto& c : server_.connections())
      if (!joined_name(*c).empty()) send(*c, {{"messsage", "reset_time"}});
}

AndarBaharTable::Player* AndarBaharTable::player(const std::string& username) {
  auto it = players_.find(username);
  return it == players_.end() ? nullptr : &it->second;
}

AndarBaharTable::Result AndarBaharTable::draw() {
  std::vector<int> deck(board::kCards);
  std::iota(deck.begin(), deck.end(), 1);
  std::shuffle(deck.begin(), deck.end(), rng_);
  Result r;
  r.card = deck.back();
  deck.pop_back();
  for (int c : deck) {
    r.dealt.push_back(c);
    if (board::value_of(c) == board::value_of(r.card)) break;
  }
  // The first card goes to the left pile, which is andar.
  r.side = r.dealt.size() % 2 == 1 ? "andar" : "bahar";
  return r;
}

void AndarBaharTable::send(TextSocketServer::Connection& c, const json::object& m) { c.send(json::serialize(m)); }

std::string AndarBaharTable::joined_name(const TextSocketServer::Connection& c) const {
  const auto* name = std::any_cast<std::string>(&c.state);
  return name ? *name : std::string();
}

void AndarBaharTable::on_message(TextSocketServer::Connection& c, const std::string& text) {
  auto m = parse_object(text);
  if (!m) return;
  const auto action = text_at(*m, "action");
  if (action == "initial_join") on_join(c, *m);
  else if (joined_name(c).empty()) return;
  else if (action == "bet_values") on_bet(c, *m);
  else if (action == "take") on_take(c);
}

void AndarBaharTable::on_join(TextSocketServer::Connection& c, const json::object& m) {
  Account* a = stand_in_.account_by_token(text_at(m, "token"));
  const auto uid = number_of(m.if_contains("uid"));
  if (!a || !uid || *uid != static_cast<double>(a->uid)) {
    send(c, {{"messsage", "initial_start_fail"}});
    return;
  }
  c.state = a->username;
  c.name_player(a->username);
  Player& p = players_[a->username];
  // Stakes of an earlier round that was settled without a win are gone.
  const bool live = p.take > 0 || p.bet_round == round();
  json::object s{{"messsage", "initial_start"},
                 {"andar_bahar_history", numbers(history_)},
                 {"andar_bahar_timeleft", seconds_left()},
                 {"andar_bahar_play_id", json_number(p.play_id)},
                 {"game_balance", json_number(a->credit)},
                 {"andar_bahar_take", json_number(p.take)},
                 {"total_bet", json_number(live ? p.total_bet : 0)},
                 {"andar_bahar_bets", numbers(live ? p.bets : std::array<double, 24>{})},
                 {"winning_position", json_number(p.take > 0 ? p.winning_card : history_.back())}};
  send(c, s);
}

void AndarBaharTable::on_bet(TextSocketServer::Connection& c, const json::object& m) {
  Account* a = stand_in_.accounts().find(joined_name(c));
  Player* p = player(joined_name(c));
  if (!a || !p) return;
  const auto* details = m.if_contains("play_details");
  std::array<double, 24> bets{};
  bool good = details && details->is_array() && details->get_array().size() == bets.size();
  for (std::size_t i = 0; good && i < bets.size(); ++i) {
    const auto v = number_of(&details->get_array()[i]);
    good = v && std::isfinite(*v) && *v >= 0;
    if (good) bets[i] = *v;
  }
  const double total = std::accumulate(bets.begin(), bets.end(), 0.0);
  // One bet a round, none while a win waits, and the table's balance pays it.
  good = good && total > 0 && p->take == 0 && p->bet_round != round() && total <= a->credit;
  if (!good) {
    send(c, {{"messsage", "bet_failed"}});
    return;
  }
  a->credit -= total;
  stand_in_.credit_changed();
  p->bets = bets;
  p->total_bet = total;
  p->bet_round = round();
  if (auto id = number_of(m.if_contains("play_id"))) p->play_id = *id;
  send(c, {{"messsage", "bet_ok"}});
}

void AndarBaharTable::on_take(TextSocketServer::Connection& c) {
  Account* a = stand_in_.accounts().find(joined_name(c));
  Player* p = player(joined_name(c));
  if (!a || !p || !(p->take > 0)) {
    send(c, {{"messsage", "take_failed"}});
    return;
  }
  a->credit += p->take;
  stand_in_.credit_changed();
  p->take = 0;
  p->bets = {};
  p->total_bet = 0;
  send(c, {{"messsage", "take_ok"}, {"balance", json_number(a->credit)}, {"game_history", numbers(history_)}});
}

void AndarBaharTable::end_round() {
  const long long ended = round() - 1;
  Result r = forced_ ? *forced_ : draw();
  forced_.reset();
  history_.erase(history_.begin());
  history_.push_back(r.card);
  std::map<std::string, double> wins;
  for (auto& [name, p] : players_) {
    if (p.bet_round != ended || p.take > 0) continue;
    board::stakes s{};
    for (std::size_t w = 0; w < s.size(); ++w) s[board::screen_of_wire(w)] = net::money::from_double(p.bets[w]);
    const double win = board::returns(s, r.card, r.side).to_double();
    wins[name] = win;
    if (win > 0) {
      p.take = win;
      p.winning_card = r.card;
    } else {
      p.bets = {};
      p.total_bet = 0;
    }
  }
  json::array dealt;
  for (int c : r.dealt) dealt.push_back(c);
  for (auto& c : server_.connections()) {
    const std::string name = joined_name(*c);
    if (name.empty()) continue;
    auto it = wins.find(name);
    send(*c, {{"messsage", "win_values"},
              {"winning_card_no", r.card},
              {"winning_side", r.side},
              {"winning_amount", json_number(it == wins.end() ? 0 : it->second)},
              {"game_history", numbers(history_)},
              {"distributing_cards", dealt}});
  }
}

}  // namespace orv::stand_in
