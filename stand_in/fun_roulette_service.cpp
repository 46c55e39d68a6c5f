/*
 * Answers the round games' requests by turning the clock into a round number and the seconds
 * passed in it, then handing the request to the game its form names. RouletteRounds runs no timer:
 * a result is drawn when a request first needs it. Its four handlers begin with of(), which
 * settles a finished round's stakes before anything else is read. A stake leaves the credit in
 * bet(), its return waits with the player once win() or of() has settled it, and take() pays it
 * into the credit.
 */
#include "stand_in/fun_roulette_service.h"

#include <chrono>
#include <cmath>

#include "games/fun_roulette/american_board.h"
#include "stand_in/json_util.h"
#include "stand_in/steady_seconds.h"

namespace orv::stand_in {

namespace json = boost::json;

namespace {

ApiAnswer refused(const std::string& msg) { return {200, {{"status", false}, {"msg", msg}}}; }

}  // namespace

ApiAnswer RoundGame::session_ended(const std::string&) { return refused("Expired"); }

// ---- routing and the clock ----

RoundGames::RoundGames(StandIn& stand_in) : epoch_(steady_seconds()) {
  // Reads epoch_ at each call, so a later begin_earlier() still counts. This lambda and the routes
  // hold `this`, so the object must stay in place while they can be called.
  now = [this] { return steady_seconds() - epoch_; };
  for (std::string what : {"start", "bet", "win", "take", "time"})
    stand_in.route("/api/" + what, [this, what](ApiRequest& r) { return dispatch(r, what); });
}

void RoundGames::add(const std::string& game_id, std::unique_ptr<RoundGame> game) {
  // Adding a second game under the same id destroys the first, so pointers from game() to it no
  // longer hold.
  games_[game_id] = std::move(game);
}

RoundGame* RoundGames::game(const std::string& game_id) {
  auto it = games_.find(game_id);
  return it == games_.end() ? nullptr : it->second.get();
}

ApiAnswer RoundGames::dispatch(ApiRequest& r, const std::string& what) {
  RoundGame* g = game(r.form.get("game_id"));
  if (!g) return {200, {{"status", false}, {"message", "Unknown game"}, {"msg", "Unknown game"}}};
  const double t = now();
  // With 60-second rounds, t = 130 gives round 2 with 10 seconds passed. The game learns the round
  // before any handler runs, because settlement compares stakes against it.
  const long long round = static_cast<long long>(std::floor(t / g->round_seconds()));
  g->set_round(round);
  const double passed = std::floor(t - round * g->round_seconds());
  if (what == "time") return {200, {{"status", true}, {"seconds", json_number(passed)}}};
  // A request without a live token is from a session that has ended.
  if (!r.account) {
    if (what == "start") return {200, {{"status", false}, {"message", "User blocked"}}};
    return g->session_ended(what);
  }
  if (what == "start") return g->start(r, *r.account, passed);
  if (what == "bet") return g->bet(r, *r.account, passed);
  if (what == "win") return g->win(r, *r.account, passed);
  return g->take(r, *r.account, passed);
}

// ---- roulette rounds ----

RouletteRounds::RouletteRounds(RouletteBoard board, std::string history_key)
    : board_(std::move(board)), history_key_(std::move(history_key)) {}

void RouletteRounds::set_round(long long round) { round_ = round; }

// Finds or creates the player's record and brings it up to the current round. The reference stays
// good as other players are added, since a map does not move its entries.
RouletteRounds::player& RouletteRounds::of(const Account& a) {
  auto& p = players_[a.username];
  if (p.stakes.size() != board_.wire_keys.size()) p.stakes.assign(board_.wire_keys.size(), 0);
  // A round that ended without its result being asked for is settled now.
  if (p.stake_round != -1 && p.stake_round != round_) {
    // Skips a round win() has already settled, so its return is not added twice; the stakes are
    // cleared either way.
    if (p.settled_round != p.stake_round) {
      const result r = result_of(p.stake_round);
      p.untaken += board_.settle(p.stakes, r.number, r.joker);
      p.settled_round = p.stake_round;
      p.game_play += 1;
    }
    p.stake_round = -1;
    p.total = 0;
    p.stakes.assign(p.stakes.size(), 0);
  }
  return p;
}

// The first call for a round draws its result and later calls read the stored one while it is
// among those kept. A forced number or joker serves the next draw, whichever round that is for.
RouletteRounds::result RouletteRounds::result_of(long long round) {
  auto it = results_.find(round);
  if (it != results_.end()) return it->second;
  int number = forced_ ? *forced_ : std::uniform_int_distribution<int>(0, board_.outcomes - 1)(random_);
  forced_.reset();
  // Settlement looks up a table by this number, so a forced one out of range becomes 0.
  if (number < 0 || number >= board_.outcomes) number = 0;
  const double rotation = std::uniform_int_distribution<int>(0, 359)(random_);
  int joker = 0;
  if (board_.jokers > 0) {
    joker = forced_joker_ ? *forced_joker_ : std::uniform_int_distribution<int>(1, board_.jokers)(random_);
    if (joker < 1 || joker > board_.jokers) joker = 1;
  }
  forced_joker_.reset();
  const result r{number, rotation, joker};
  // A round's result may be drawn late (a round settled after it ended): it
  // takes its place among the rounds by its number, not at the front.
  results_.emplace(round, r);
  while (results_.size() > kHistory) results_.erase(results_.begin());
  // Returns the local copy, since a round older than those kept is erased as soon as it is stored.
  return r;
}

json::array RouletteRounds::history() const {
  json::array h;
  for (auto it = results_.rbegin(); it != results_.rend(); ++it) h.push_back(it->second.number);
  return h;
}

std::optional<RouletteRounds::result> RouletteRounds::last_result() const {
  if (results_.empty()) return std::nullopt;
  // Last by round number, so settling an older round late does not change it.
  return results_.rbegin()->second;
}

ApiAnswer RouletteRounds::start(ApiRequest&, Account& a, double passed) {
  player& p = of(a);
  const auto last = last_result();
  json::object o{{"status", true},
                 {"credit", json_number(a.credit)},
                 {board_.total_key, json_number(p.total)},
                 {"game_play", json_number(p.game_play)},
                 {board_.won_key, json_number(p.untaken)},
                 {"win_position", last ? last->number : 0},
                 {history_key_, history()},
                 {board_.time_key, json_number(passed)}};
  if (board_.wheel_angles) o["bot_rotation_value"] = json_number(last ? last->rotation : 0);
  if (board_.jokers > 0) o[board_.joker_key] = last ? last->joker : 1;
  for (std::size_t i = 0; i < board_.wire_keys.size(); ++i) o[board_.wire_keys[i]] = json_number(p.stakes[i]);
  return {200, std::move(o)};
}

ApiAnswer RouletteRounds::bet(ApiRequest& r, Account& a, double passed) {
  player& p = of(a);
  // Whole seconds are compared: by default a bet at 52 is taken and one at 53 is refused.
  if (passed > bets_until) return refused("Bet time over");
  if (p.total > 0) return refused("Bet already placed");
  if (p.untaken > 0) return refused("Take the win first");
  boost::system::error_code ec;
  auto v = json::parse(r.form.get("bet_values"), ec);
  if (ec || !v.is_array() || v.as_array().size() != board_.wire_keys.size()) return refused("Bad bet");
  std::vector<double> stakes;
  double total = 0;
  for (auto& s : v.as_array()) {
    if (!s.is_number()) return refused("Bad bet");
    const double x = s.to_number<double>();
    if (!std::isfinite(x) || x < 0) return refused("Bad bet");
    stakes.push_back(x);
    total += x;
  }
  // An all-zero bet is answered as fine but not recorded, so a real one can still follow in this
  // round.
  if (!(total > 0)) return {200, {{"status", true}, {"msg", "No stake"}}};
  if (total > a.credit) return refused("Insufficient credit");
  // Credit and stakes change only from here on, after the last check, so a refused bet leaves both
  // as they were.
  a.credit -= total;
  r.stand_in.credit_changed();
  p.stakes = std::move(stakes);
  p.total = total;
  p.stake_round = round_;
  return {200, {{"status", true}, {"msg", "Bet accepted"}}};
}

ApiAnswer RouletteRounds::win(ApiRequest&, Account& a, double passed) {
  player& p = of(a);
  // Results must open after bets close, by default at 55 against 52: a stake placed once this
  // method has marked the round settled would not be paid.
  if (passed < result_after) return {200, {{"status", "wait"}}};
  const result res = result_of(round_);
  const double amount = p.stake_round == round_ ? board_.settle(p.stakes, res.number, res.joker) : 0;
  // Asking again repeats the answer but adds the amount to the untaken win only once per round.
  if (p.settled_round != round_) {
    p.settled_round = round_;
    p.untaken += amount;
    p.game_play += 1;
  }
  json::object o{{"status", true},
                 {"winNumber", res.number},
                 {"winAmount", json_number(amount)},
                 {"history", history()}};
  if (board_.wheel_angles) o["roulette_bot_rotation"] = json_number(res.rotation);
  if (board_.jokers > 0) o[board_.joker_key] = res.joker;
  return {200, std::move(o)};
}

ApiAnswer RouletteRounds::take(ApiRequest& r, Account& a, double) {
  player& p = of(a);
  if (!(p.untaken > 0)) return refused("Nothing to take");
  a.credit += p.untaken;
  r.stand_in.credit_changed();
  p.untaken = 0;
  // What was staked on the round just taken is done with.
  p.total = 0;
  // No open stake is lost here: bet() refuses while a win is untaken, so an untaken win means the
  // stakes held, if any, are already settled.
  p.stakes.assign(p.stakes.size(), 0);
  p.stake_round = -1;
  const auto last = last_result();
  json::object o{{"status", true},
                 {"balance", json_number(a.credit)},
                 {"game_play", json_number(p.game_play)},
                 {"winNumber", last ? last->number : 0},
                 {"history", history()}};
  if (board_.jokers > 0) o[board_.joker_key] = last ? last->joker : 1;
  return {200, std::move(o)};
}

// ---- the American board ----

RouletteBoard american_roulette_board() {
  using board = games::american_board;
  RouletteBoard b;
  for (const auto& p : board::positions) b.wire_keys.emplace_back(p.wire_key.view());
  b.outcomes = 38;
  b.settle = [](const std::vector<double>& stakes, int outcome, int) {
    double sum = 0;
    // Indexes the stakes unchecked, relying on of() and bet() to keep one entry per position. A
    // stake of 5 at a factor of 2 adds 10.
    for (auto p : board::winner_lists[static_cast<std::size_t>(outcome)]) sum += stakes[p] * board::factors[p];
    return sum;
  };
  return b;
}

}  // namespace orv::stand_in
