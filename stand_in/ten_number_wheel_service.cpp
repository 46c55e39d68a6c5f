/*
 * Runs one table shared by all players on a repeating cycle, and works out its place in that cycle
 * from now() rather than by counting ticks. step() is the one place where the schedule moves: the
 * timer calls it, and so do init(), initial_start() and bet_values() before they read cycle_.
 * Accepted stakes leave the account's credit at once, wait per connection in players_, and are
 * paid by settle() when the number is drawn. A connection takes part only once initial_start() has
 * put a username in its entry.
 */
#include "stand_in/ten_number_wheel_service.h"

#include <chrono>
#include <cmath>

#include "stand_in/json_util.h"

namespace orv::stand_in {

namespace json = boost::json;

namespace {

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

json::array to_array(const std::vector<int>& v) {
  json::array a;
  for (int n : v) a.push_back(n);
  return a;
}

}  // namespace

TenNumberWheelService::TenNumberWheelService(StandIn& stand_in)
    : stand_in_(stand_in),
      server_(stand_in.add_socket_server("ten_number_wheel")),
      timer_(stand_in.io()),
      epoch_(steady_seconds()) {
  // epoch_ is read at each call, so begin_earlier() still shifts this clock afterwards.
  now = [this] { return steady_seconds() - epoch_; };
  stand_in.route_game("/api/init", kGameId, [this](ApiRequest& r) { return init(r); });
  server_.message.on(this, &TenNumberWheelService::on_message);
  server_.closed.on(this, &TenNumberWheelService::on_closed);
  // settle() removes the oldest entry before it adds one, so both lists must be filled before the
  // first round.
  for (int i = 0; i < 10; ++i) {
    const result r = draw();
    history_.push_back(r.number);
    bonus_.push_back(r.bonus);
  }
}

void TenNumberWheelService::on_start() {
  running_ = true;
  arm();
}

void TenNumberWheelService::on_stop() {
  // Cleared before the cancel, because a wait that has already expired still runs its handler
  // without an error.
  running_ = false;
  timer_.cancel();
}

void TenNumberWheelService::arm() {
  if (!running_) return;
  timer_.expires_after(std::chrono::milliseconds(100));
  // The next wait begins only after step() has returned, so timer steps never overlap.
  timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec || !running_) return;
    step();
    arm();
  });
}

TenNumberWheelService::result TenNumberWheelService::draw() {
  // A forced result serves a single draw, after which random ones resume.
  if (forced_) {
    const result r = *forced_;
    forced_.reset();
    return r;
  }
  std::uniform_int_distribution<int> number(0, 9);
  // Most rounds carry no bonus; the larger the multiplier, the rarer.
  std::discrete_distribution<int> bonus({0, 60, 15, 12, 8, 5});
  // The index drawn is the multiplier itself: index 0 has weight 0 and never comes up, and as the
  // weights add up to 100, a 1 has a 60% chance and a 5 has 5%.
  return {number(random_), bonus(random_)};
}

json::object TenNumberWheelService::with_history(const char* message) const {
  return {{"message", message}, {"history", to_array(history_)}, {"bonus", to_array(bonus_)}};
}

void TenNumberWheelService::step() {
  const double t = now();
  // With the default cycle of 54 seconds, t = 100 gives cycle 1 and phase 46. That is past the
  // result point at 42, so this call settles the round if no earlier one did.
  const long long cycle = static_cast<long long>(std::floor(t / cycle_seconds()));
  const double phase = t - static_cast<double>(cycle) * cycle_seconds();
  // cycle_ starts at -1, so there is nothing to settle on the first call. After a gap of several
  // cycles only the last one seen is settled; those skipped get no draw.
  if (cycle != cycle_) {
    // A cycle whose result was never sent (the service was not stepped in
    // time) settles before the next round begins.
    if (cycle_ >= 0 && !settled_) settle(cycle_);
    cycle_ = cycle;
    settled_ = false;
    // A step that first reaches a cycle after its betting time announces no start.
    if (phase < kRoundSeconds) {
      const std::string start = json::serialize(with_history("Start_game"));
      for (auto& c : server_.connections())
        if (!players_[c->id()].username.empty()) c->send(start);
    }
  }
  // settled_ limits a cycle to one draw, however often step() runs.
  if (!settled_ && phase >= kRoundSeconds + result_after) {
    settle(cycle_);
    settled_ = true;
  }
}

void TenNumberWheelService::settle(long long cycle) {
  const result r = draw();
  history_.erase(history_.begin());
  bonus_.erase(bonus_.begin());
  history_.push_back(r.number);
  bonus_.push_back(r.bonus);
  for (auto& c : server_.connections()) {
    auto& p = players_[c->id()];
    if (p.username.empty()) continue;
    double win = 0;
    // A stake of 10 on the drawn number with a bonus of 3 wins 10 x 9 x 3 = 270.
    if (p.stake_cycle == cycle) win = p.stakes[static_cast<std::size_t>(r.number)] * 9 * r.bonus;
    if (win > 0)
      if (Account* a = stand_in_.accounts().find(p.username)) {
        a->credit += win;
        stand_in_.credit_changed();
      }
    // p is not used after the send below: a send can drop the connection, and on_closed() then
    // erases this entry.
    p.stake_cycle = -1;
    c->send(json::serialize(
        json::object{{"message", "angle_no"}, {"win_no", r.number}, {"bonus", r.bonus}, {"win_amount", json_number(win)}}));
  }
}

ApiAnswer TenNumberWheelService::init(ApiRequest& r) {
  if (!r.account) return {200, {{"status", false}, {"message", "Invalid token"}}};
  // The user id the client names must be the token's own.
  const std::string uid = r.form.get("uid");
  if (uid != std::to_string(r.account->uid)) return {200, {{"status", false}, {"message", "Invalid user"}}};
  // Before the first timer tick cycle_ would still be -1. During cycle 0 the play id comes out as
  // 1001.
  step();
  // The play id of the player's next round.
  const long long next = cycle_ + 1;
  return {200, {{"status", true}, {"credit", json_number(r.account->credit)}, {"play_id", 1000 + next}}};
}

void TenNumberWheelService::on_closed(TextSocketServer::Connection& c) { players_.erase(c.id()); }

void TenNumberWheelService::on_message(TextSocketServer::Connection& c, const std::string& text) {
  auto m = parse_object(text);
  if (!m) return;
  const auto action = text_at(*m, "action");
  if (action == "Initial_start") initial_start(c, *m);
  else if (action == "Bet_values") bet_values(c, *m);
}

void TenNumberWheelService::initial_start(TextSocketServer::Connection& c, const json::object& m) {
  Account* a = stand_in_.account_by_token(text_at(m, "api_token"));
  const auto uid = number_of(m.if_contains("user_id"));
  if (!a || !uid || *uid != static_cast<double>(a->uid)) {
    // A table that does not know the player answers nothing and hangs up.
    c.close();
    return;
  }
  // The schedule first: a round that begins now is announced by this answer.
  step();
  players_[c.id()].username = a->username;
  c.name_player(a->username);
  const double t = now();
  const double phase = t - static_cast<double>(cycle_) * cycle_seconds();
  // Whole seconds left, never more than there are: the client's clock may end
  // a little before the table's, never after it.
  const double left = phase < kRoundSeconds ? std::floor(kRoundSeconds - phase) : 0;
  auto answer = with_history("Initial_start");
  answer["time"] = json_number(left);
  c.send(json::serialize(answer));
}

// Takes one set of stakes per connection and cycle, whole or not at all: a message that fails a
// check is dropped without an answer, before the credit or the stored stakes change.
void TenNumberWheelService::bet_values(TextSocketServer::Connection& c, const json::object& m) {
  auto& p = players_[c.id()];
  if (p.username.empty()) return;
  Account* a = stand_in_.account_by_token(text_at(m, "api_token"));
  if (!a || a->username != p.username) return;
  step();
  // By default stakes are taken until phase 41 and the draw comes at 42. result_after must not
  // fall below the slack, or stakes could be accepted for a cycle already settled.
  const double phase = now() - static_cast<double>(cycle_) * cycle_seconds();
  // Stakes come with 5 seconds left; a second of slack for a client's clock.
  if (phase >= kRoundSeconds + 1 || p.stake_cycle == cycle_) return;
  const json::value* list = m.if_contains("bet_values");
  if (!list || !list->is_array() || list->as_array().size() != 10) return;
  std::array<double, 10> stakes{};
  double total = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    auto v = number_of(&list->as_array()[i]);
    if (!v || *v < 0 || *v > kStakeLimit) return;
    stakes[i] = *v;
    total += *v;
  }
  // Stakes of 5 and 10 must come with a total_bet of 15; the tolerance only absorbs rounding.
  const auto said = number_of(m.if_contains("total_bet"));
  if (!said || std::fabs(*said - total) > 1e-6 || total > a->credit) return;
  a->credit -= total;
  stand_in_.credit_changed();
  p.stakes = stakes;
  p.stake_cycle = cycle_;
}

}  // namespace orv::stand_in
