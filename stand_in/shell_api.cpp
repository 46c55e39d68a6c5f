#include "stand_in/shell_api.h"

#include "stand_in/json_util.h"

#include <boost/asio/post.hpp>

#include <algorithm>

namespace orv::stand_in {

namespace asio = boost::asio;
namespace json = boost::json;

ShellApi::ShellApi(StandIn& stand_in) : stand_in_(stand_in) {
  stand_in.route("/api/login", [this](ApiRequest& r) { return login(r); });
  stand_in.route("/api/credit", [this](ApiRequest& r) { return credit(r); });
}

void ShellApi::add_flags(const Account& account, json::object& answer) {
  for (auto key : kLobbyFlagKeys)
    if (auto it = account.flags.find(key); it != account.flags.end()) answer[key] = it->second;
}

ShellApi::~ShellApi() { checks_.join(); }

ApiAnswer ShellApi::login(ApiRequest& req) {
  std::string username = req.form.get("username");
  std::string peer = req.peer;
  if (throttled(username, peer))
    return {200, {{"status", false}, {"message", "Too many failed log-ins; try again later"}}};
  // Counted now: attempts sent together are each held to the limit.
  const auto now = std::chrono::steady_clock::now();
  by_account_[username].push_back(now);
  if (!peer.empty()) by_address_[peer].push_back(now);
  ApiAnswer answer;
  answer.later = [this, attempt = Attempt{username, peer, req.form.get("password"),
                                          stand_in_.accounts().hash_to_check(username), now, {}}](
                     std::function<void(ApiAnswer)> done) mutable {
    attempt.done = std::move(done);
    waiting_.push_back(std::move(attempt));
    run_waiting();
  };
  return answer;
}

void ShellApi::run_waiting() {
  for (auto it = waiting_.begin(); it != waiting_.end() && running_ < kCheckThreads;) {
    if (running_by_account_[it->username] >= checks_per_account ||
        (!it->peer.empty() && running_by_address_[it->peer] >= checks_per_address)) {
      ++it;
      continue;
    }
    Attempt attempt = std::move(*it);
    it = waiting_.erase(it);
    ++running_;
    ++running_by_account_[attempt.username];
    if (!attempt.peer.empty()) ++running_by_address_[attempt.peer];
    asio::post(checks_, [this, attempt = std::move(attempt)]() mutable {
      bool matched = check(attempt.hash, attempt.password);
      asio::post(stand_in_.io(), [this, matched, attempt = std::move(attempt)] {
        --running_;
        auto release = [](std::map<std::string, std::size_t>& running, const std::string& key) {
          if (auto r = running.find(key); r != running.end() && --r->second == 0) running.erase(r);
        };
        release(running_by_account_, attempt.username);
        if (!attempt.peer.empty()) release(running_by_address_, attempt.peer);
        attempt.done(login_checked(matched, attempt));
        run_waiting();
      });
    });
  }
  // Keys looked at but not running are not kept.
  std::erase_if(running_by_account_, [](auto& kv) { return kv.second == 0; });
  std::erase_if(running_by_address_, [](auto& kv) { return kv.second == 0; });
}

ApiAnswer ShellApi::login_checked(bool matched, const Attempt& attempt) {
  Account* a = matched ? stand_in_.accounts().find(attempt.username) : nullptr;
  // Re-keyed while the check ran: the password checked is no longer its own.
  if (a && a->password.salt != attempt.hash.salt) a = nullptr;
  if (!a) return {200, {{"status", false}, {"message", "Invalid username or password"}}};
  // A good log-in is not a failure: its own count goes.
  auto uncount = [&](Failures& failures, const std::string& key) {
    auto it = failures.find(key);
    if (it == failures.end()) return;
    if (auto at = std::find(it->second.begin(), it->second.end(), attempt.admitted); at != it->second.end())
      it->second.erase(at);
    if (it->second.empty()) failures.erase(it);
  };
  uncount(by_account_, attempt.username);
  if (!attempt.peer.empty()) uncount(by_address_, attempt.peer);
  json::object answer{
      {"status", true},
      {"uid", a->uid},
      {"username", a->username},
      {"api_token", stand_in_.issue_token(*a)},
      {"agent", a->agent},
      {"stocke", a->stocke},
      {"credit", json_number(a->credit)},
      {"version", version},
  };
  add_flags(*a, answer);
  return {200, std::move(answer)};
}

std::size_t ShellApi::recent(Failures& failures, const std::string& key) {
  auto it = failures.find(key);
  if (it == failures.end()) return 0;
  auto cutoff = std::chrono::steady_clock::now() - failure_window;
  while (!it->second.empty() && it->second.front() < cutoff) it->second.pop_front();
  if (it->second.empty()) {
    failures.erase(it);
    return 0;
  }
  return it->second.size();
}

bool ShellApi::throttled(const std::string& username, const std::string& peer) {
  // Names and addresses come from anyone: forget the stale ones now and then.
  for (auto* failures : {&by_account_, &by_address_})
    if (failures->size() > 4096)
      for (auto it = failures->begin(); it != failures->end();) recent(*failures, (it++)->first);
  return recent(by_account_, username) >= failures_per_account ||
         (!peer.empty() && recent(by_address_, peer) >= failures_per_address);
}

ApiAnswer ShellApi::credit(ApiRequest& req) {
  if (!req.account) return {200, {{"status", false}, {"message", "Invalid token"}}};
  json::object answer{{"status", true}, {"credit", json_number(req.account->credit)}};
  add_flags(*req.account, answer);
  return {200, std::move(answer)};
}

}  // namespace orv::stand_in
