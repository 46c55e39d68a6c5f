/*
 * Keeps each player's stakes, untaken win and count of games by username, beside the drawn numbers
 * that all players share. No timer settles a round: a number is drawn when a request first needs
 * it, and `start`, `bet`, `win` and `take` each begin with `of`, which closes a stake left from an
 * earlier round. Credit falls in `bet` and rises in `take`; in between, a win waits in `untaken`.
 * `round_` has to be current before a request is handled.
 */
#include "stand_in/triple_chance_service.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "stand_in/json_util.h"

namespace orv::stand_in {

namespace json = boost::json;

namespace {

ApiAnswer with_status(std::string_view status, const std::string& msg) {
  return {200, {{"status", status}, {"msg", msg}}};
}

// A comma list of exactly `size` stakes, each a finite number of 0 or more.
std::optional<std::vector<double>> stake_list(std::string_view text, std::size_t size) {
  std::vector<double> out;
  std::size_t from = 0;
  // `<=` lets an empty last item be seen: "1,2," leaves `from` at 4, the size of the text, and is
  // refused instead of being read as two stakes.
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::string_view item = text.substr(from, comma - from);
    double v = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // from_chars accepts "inf" and "nan", hence the finite check; comparing `end` refuses an item
    // with characters left over, such as "5x".
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !std::isfinite(v) || v < 0)
      return std::nullopt;
    out.push_back(v);
    from = comma + 1;
  }
  if (out.size() != size) return std::nullopt;
  return out;
}

json::array numbers(const std::vector<double>& v) {
  json::array a;
  for (double x : v) a.push_back(json_number(x));
  return a;
}

}  // namespace

double TripleChanceRounds::stakes::total() const {
  double sum = 0;
  for (double v : single) sum += v;
  for (double v : dbl) sum += v;
  for (const auto& t : triple)
    for (double v : t) sum += v;
  return sum;
}

double TripleChanceRounds::stakes::settle(int result) const {
  if (result < 0 || result > 999) return 0;
  // 347 gives h 3, n 47 and u 7, so stakes of 1 on triple 347, double 47 and single 7 return 900 +
  // 90 + 9 = 999.
  const int h = result / 100, n = result % 100, u = result % 10;
  return triple[h][n] * kTriplePays + dbl[n] * kDoublePays + single[u] * kSinglePays;
}

TripleChanceRounds::player& TripleChanceRounds::of(const Account& a) {
  auto& p = players_[a.username];
  // A round that ended without its result being asked for is settled now.
  if (p.stake_round != -1 && p.stake_round != round_) {
    // A win request may have settled that round already; then the stakes are only cleared, so the
    // same win is not added twice.
    if (p.settled_round != p.stake_round) {
      p.untaken += p.staked.settle(result_of(p.stake_round));
      p.settled_round = p.stake_round;
      p.game_play += 1;
    }
    p.stake_round = -1;
    p.staked = stakes{};
  }
  return p;
}

// Draws a round's number once and keeps it, so repeated requests and other players get the same
// one. The history follows the order of drawing, and a round whose result was never needed has no
// entry.
int TripleChanceRounds::result_of(long long round) {
  auto it = results_.find(round);
  if (it != results_.end()) return it->second;
  int n = forced_ ? *forced_ : std::uniform_int_distribution<int>(0, 999)(random_);
  forced_.reset();
  if (n < 0 || n > 999) n = 0;
  history_.insert(history_.begin(), n);
  if (history_.size() > 10) history_.resize(10);
  return results_.emplace(round, n).first->second;
}

void TripleChanceRounds::add_histories(json::object& o) const {
  json::array singles, doubles, triples;
  for (int n : history_) {
    singles.push_back(n % 10);
    doubles.push_back(n % 100);
    triples.push_back(n);
  }
  o["tripple_history_singles"] = std::move(singles);
  o["tripple_history_doubles"] = std::move(doubles);
  o["tripple_history_tripples"] = std::move(triples);
}

ApiAnswer TripleChanceRounds::start(ApiRequest&, Account& a, double passed) {
  // Has to come before the answer is built, since it can add to `untaken` and draw a number into
  // the history.
  player& p = of(a);
  json::object o{{"status", true},
                 {"credit", json_number(a.credit)},
                 {"tripple_total_bet", json_number(p.staked.total())},
                 {"game_play", json_number(p.game_play)},
                 {"tripple_won_amount", json_number(p.untaken)},
                 {"tripple_win_position", history_.empty() ? 0 : history_.front()},
                 {"single_bets", numbers(p.staked.single)},
                 {"double_bets", numbers(p.staked.dbl)},
                 {"tripple_time", json_number(passed)}};
  for (int h = 0; h < 10; ++h) o["tripple_bets" + std::to_string(h)] = numbers(p.staked.triple[h]);
  add_histories(o);
  return {200, std::move(o)};
}

ApiAnswer TripleChanceRounds::bet(ApiRequest& r, Account& a, double passed) {
  player& p = of(a);
  if (passed > bets_until) return with_status("fail", "Bet time over");
  if (p.stake_round == round_) return with_status("fail", "Bet already placed");
  if (p.untaken > 0) return with_status("fail", "Take the win first");
  // Filled apart from `p`, so a refusal at a later check leaves the player's stakes and credit as
  // they were.
  stakes s;
  auto single = stake_list(r.form.get("bet_single"), 10);
  auto dbl = stake_list(r.form.get("bet_double"), 100);
  if (!single || !dbl) return with_status("fail", "Bad bet");
  s.single = std::move(*single);
  s.dbl = std::move(*dbl);
  for (int h = 0; h < 10; ++h) {
    auto t = stake_list(r.form.get("bet_tripple" + std::to_string(h)), 100);
    if (!t) return with_status("fail", "Bad bet");
    s.triple[h] = std::move(*t);
  }
  const double total = s.total();
  double said = 0;
  const std::string said_text = r.form.get("total_bet");
  auto [end, ec] = std::from_chars(said_text.data(), said_text.data() + said_text.size(), said);
  // The total sent must equal the computed sum exactly, and text that is not wholly a number is
  // refused.
  if (ec != std::errc() || end != said_text.data() + said_text.size() || said != total)
    return with_status("fail", "Total does not match the stakes");
  // An all-zero bet succeeds without setting `stake_round`, so the player can still bet in this
  // round.
  if (!(total > 0)) return {200, {{"status", true}, {"msg", "No stake"}}};
  if (total > a.credit) return with_status("fail", "Insufficient credit");
  a.credit -= total;
  r.stand_in.credit_changed();
  p.staked = std::move(s);
  p.stake_round = round_;
  return {200, {{"status", true}, {"msg", "Bet accepted"}}};
}

ApiAnswer TripleChanceRounds::win(ApiRequest&, Account& a, double passed) {
  player& p = of(a);
  if (passed < result_after) return {200, {{"status", "wait"}}};
  const int n = result_of(round_);
  const double amount = p.stake_round == round_ ? p.staked.settle(n) : 0;
  // The win goes into `untaken` once per round; a repeated request before the take reports the
  // amount again without adding it. `game_play` rises even without a stake.
  if (p.settled_round != round_) {
    p.settled_round = round_;
    p.untaken += amount;
    p.game_play += 1;
  }
  json::object o{{"status", true}, {"winNumber", n}, {"winAmount", json_number(amount)}};
  add_histories(o);
  return {200, std::move(o)};
}

ApiAnswer TripleChanceRounds::take(ApiRequest& r, Account& a, double) {
  player& p = of(a);
  if (!(p.untaken > 0)) return {200, {{"status", false}, {"msg", "Nothing to take"}}};
  a.credit += p.untaken;
  r.stand_in.credit_changed();
  p.untaken = 0;
  // `bet` refuses while a win is untaken, so the stakes cleared here have already been settled.
  // `settled_round` stays, so asking for this round's result again adds nothing.
  p.staked = stakes{};
  p.stake_round = -1;
  json::object o{{"status", true},
                 {"balance", json_number(a.credit)},
                 {"game_play", json_number(p.game_play)},
                 {"winNumber", history_.empty() ? 0 : history_.front()}};
  add_histories(o);
  return {200, std::move(o)};
}

ApiAnswer TripleChanceRounds::session_ended(const std::string& what) {
  if (what == "bet") return {200, {{"status", "expired"}}};
  return RoundGame::session_ended(what);
}

}  // namespace orv::stand_in
