#include "stand_in/roulette_spin_service.h"

#include <charconv>
#include <cmath>

#include "games/fun_roulette/european_board.h"
#include "games/live_roulette/live_board.h"
#include "stand_in/json_util.h"

namespace orv::stand_in {

namespace json = boost::json;

namespace {

ApiAnswer refused() { return {200, {{"status", false}}}; }

// A plain decimal, else nothing.
std::optional<double> read_number(std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}


}  // namespace

RouletteSpin::RouletteSpin(StandIn& stand_in) : stand_in_(stand_in) {
  stand_in.route_game("/api/init", kGameId, [this](ApiRequest& r) { return init(r); });
  stand_in.route_game("/api/bet", kGameId, [this](ApiRequest& r) { return bet(r); });
}

double RouletteSpin::settle(const std::vector<double>& stakes, int number) {
  using board = games::european_board;
  double sum = 0;
  for (auto p : board::Roul_winArr[static_cast<std::size_t>(number)])
    if (p < stakes.size()) sum += stakes[p] * games::live_board::betVal[p];
  return sum;
}

ApiAnswer RouletteSpin::init(ApiRequest& r) {
  if (!r.account) return refused();
  const std::int64_t play = next_play_id_++;
  play_ids_[r.account->username] = play;
  return {200,
          {{"status", true},
           {"credit", json_number(r.account->credit)},
           {"user_id", r.account->uid},
           {"play_id", play}}};
}

ApiAnswer RouletteSpin::bet(ApiRequest& r) {
  if (!r.account) return refused();
  Account& a = *r.account;
  // One spin per play id: the id is used up by its bet.
  auto play = play_ids_.find(a.username);
  const auto uniqid = read_number(r.form.get("uniqid"));
  if (play == play_ids_.end() || !uniqid || *uniqid != static_cast<double>(play->second)) return refused();

  std::vector<double> stakes;
  const std::string list = r.form.get("bet_values");
  std::string_view rest = list;
  while (true) {
    const auto comma = rest.find(',');
    const auto stake = read_number(rest.substr(0, comma));
    if (!stake || *stake < 0) return refused();
    stakes.push_back(*stake);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (stakes.size() != games::european_board::size) return refused();
  double total = 0;
  for (double s : stakes) total += s;
  const auto bet = read_number(r.form.get("bet"));
  if (!bet || *bet != total || total <= 0 || total > a.credit) return refused();

  play_ids_.erase(play);
  int number = std::uniform_int_distribution<int>(0, 36)(random_);
  if (forced_) number = *forced_, forced_.reset();
  a.credit = a.credit - total + settle(stakes, number);
  stand_in_.credit_changed();
  stand_in_.log("roulette spin: " + a.username + " staked " + json::serialize(json_number(total)) + ", number " +
                std::to_string(number));
  return {200, {{"status", true}, {"win_position", number}}};
}

}  // namespace orv::stand_in
