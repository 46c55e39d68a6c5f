#include "stand_in/live_roulette_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "games/fun_roulette/european_board.h"
#include "games/live_roulette/live_board.h"
#include "stand_in/json_util.h"
#include "stand_in/steady_seconds.h"

namespace orv::stand_in {

namespace json = boost::json;

// ---- one table ----

LiveRouletteTable::LiveRouletteTable(StandIn& stand_in, LiveTableConfig config)
    : stand_in_(stand_in), config_(std::move(config)), server_(stand_in.add_socket_server(config_.socket_name)) {
  server_.message.on(this, &LiveRouletteTable::on_message);
  server_.closed.on(this, [this](TextSocketServer::Connection& c) { joined_.erase(c.id()); });
  stand_in.route_game("/api/init", config_.game_id, [this](ApiRequest& r) -> ApiAnswer {
    if (!r.account) return {200, {{"status", false}, {"message", "Invalid token"}}};
    return {200, init_answer(*r.account)};
  });
}

long long LiveRouletteTable::round() const {
  return static_cast<long long>(std::floor(now() / cycle()));
}

double LiveRouletteTable::elapsed() const { return std::floor(now() - static_cast<double>(round()) * cycle()); }

json::object LiveRouletteTable::init_answer(Account& a) {
  play_id_ += 1;
  return {{"status", true},
          {"credit", json_number(a.credit)},
          {"user_id", a.uid},
          {"play_id", json_number(play_id_)},
          {"setting", "high"}};
}

void LiveRouletteTable::send(TextSocketServer::Connection& c, const json::object& o) {
  c.send(json::serialize(o));
}

void LiveRouletteTable::send_joined(const json::object& o) {
  const std::string text = json::serialize(o);
  for (auto& c : server_.connections())
    if (joined_.count(c->id())) c->send(text);
}

json::array LiveRouletteTable::history_json() const {
  json::array out;
  // The last ten, oldest first; the client reads entries 0 to 9.
  const std::size_t from = history_.size() > 10 ? history_.size() - 10 : 0;
  for (std::size_t i = from; i < history_.size(); ++i) out.push_back(history_[i]);
  return out;
}

void LiveRouletteTable::step() {
  const long long r = round();
  if (current_ == -1) current_ = r;
  while (current_ < r) {
    if (!rolled_) roll();
    if (!settled_) settle(current_);
    begin_round(++current_);
  }
  const double e = elapsed();
  if (!rolled_ && e >= config_.bet_close + 2) roll();
  if (!settled_ && e >= config_.round_seconds) settle(current_);
}

void LiveRouletteTable::begin_round(long long) {
  rolled_ = false;
  settled_ = false;
  number_ = -1;
  stakes_.clear();
  send_joined({{"messsage", "start_timer"}, {"history", history_json()}});
}

void LiveRouletteTable::roll() {
  rolled_ = true;
  if (forced_) {
    number_ = *forced_;
    forced_.reset();
  } else {
    number_ = std::uniform_int_distribution<int>(0, 36)(random_);
  }
  if (number_ >= 0) send_joined({{"messsage", "roll_no"}, {"numb", number_}});
}

void LiveRouletteTable::settle(long long) {
  using games::european_board;
  settled_ = true;
  for (auto& [name, p] : stakes_) {
    Account* a = stand_in_.accounts().find(name);
    if (!a) continue;
    if (number_ < 0) {
      // No number: the round is void and the stakes go back.
      a->credit += p.total;
      stand_in_.credit_changed();
      continue;
    }
    double won = 0;
    for (auto pos : european_board::Roul_winArr[static_cast<std::size_t>(number_)])
      won += p.stakes[pos] * games::live_board::betVal[pos];
    a->credit += won;
    if (won != 0) stand_in_.credit_changed();
  }
  stakes_.clear();
  if (number_ >= 0) history_.push_back(number_);
  if (history_.size() > 100) history_.erase(history_.begin());
}

void LiveRouletteTable::on_message(TextSocketServer::Connection& c, const std::string& text) {
  const auto msg = parse_object(text);
  if (!msg) return;
  step();
  const auto hello = text_at(*msg, "hello");
  if (hello == "initial_start") {
    // Only a live token joins; the table's messages go to joined clients alone.
    Account* a = stand_in_.account_by_token(text_at(*msg, "api"));
    if (!a) return;
    joined_[c.id()] = a->username;
    c.name_player(a->username);
    send(c, {{"messsage", "initial_start"},
             {"time_left", json_number(std::min<double>(elapsed(), config_.round_seconds))},
             {"roll_no", rolled_ ? number_ : -1}});
    send(c, {{"messsage", "history"}, {"history", history_json()}});
  } else if (hello == "values") {
    auto who = joined_.find(c.id());
    if (who == joined_.end()) return;
    Account* a = stand_in_.accounts().find(who->second);
    // Stakes come at the bet close; a little slack for a client a second behind.
    if (!a || elapsed() > config_.bet_close + 1 || stakes_.count(a->username)) return;
    const auto* bets = msg->if_contains("bet_values");
    if (!bets || !bets->is_array() || bets->as_array().size() != games::european_board::size) return;
    player_stakes p{a->username, {}, 0};
    for (const auto& v : bets->as_array()) {
      const auto d = number_of(&v);
      if (!d || !std::isfinite(*d) || *d < 0) return;
      p.stakes.push_back(*d);
      p.total += *d;
    }
    if (p.total > a->credit) return;
    a->credit -= p.total;
    stand_in_.credit_changed();
    stakes_[a->username] = std::move(p);
  }
}

// ---- the tables and their clock ----

LiveRouletteTables::LiveRouletteTables(StandIn& stand_in) : stand_in_(stand_in), epoch_(steady_seconds()) {
  clock_ = [this] { return steady_seconds() - epoch_; };
}

double LiveRouletteTables::now() const { return clock_(); }

LiveRouletteTable& LiveRouletteTables::add(LiveTableConfig config) {
  auto t = std::make_unique<LiveRouletteTable>(stand_in_, std::move(config));
  t->now = [this] { return now(); };
  tables_.push_back(std::move(t));
  return *tables_.back();
}

LiveRouletteTable* LiveRouletteTables::table(const std::string& game_id) {
  for (auto& t : tables_)
    if (t->config().game_id == game_id) return t.get();
  return nullptr;
}

void LiveRouletteTables::set_clock(std::function<double()> clock) {
  clock_ = std::move(clock);
  ticking_ = false;
  if (timer_) timer_->cancel();
}

void LiveRouletteTables::on_start() {
  if (!ticking_) return;
  timer_ = std::make_unique<boost::asio::steady_timer>(stand_in_.io());
  tick();
}

void LiveRouletteTables::on_stop() {
  ticking_ = false;
  if (timer_) timer_->cancel();
}

void LiveRouletteTables::tick() {
  for (auto& t : tables_) t->step();
  if (!ticking_ || !timer_) return;
  timer_->expires_after(std::chrono::milliseconds(100));
  timer_->async_wait([this](const boost::system::error_code& ec) {
    if (!ec && ticking_) tick();
  });
}

}  // namespace orv::stand_in
