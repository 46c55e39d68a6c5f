#include "stand_in/shell_api.h"

#include "stand_in/json_util.h"

#include <boost/asio/post.hpp>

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
  ApiAnswer answer;
  answer.later = [this, username, peer, password = req.form.get("password"),
                  hash = stand_in_.accounts().hash_to_check(username)](
                     std::function<void(ApiAnswer)> done) {
    asio::post(checks_, [this, username, peer, password, hash, done = std::move(done)] {
      bool matched = hash.matches(password);
      asio::post(stand_in_.io(), [this, matched, username, peer, hash, done] {
        done(login_checked(matched, username, peer, hash));
      });
    });
  };
  return answer;
}

ApiAnswer ShellApi::login_checked(bool matched, const std::string& username, const std::string& peer,
                                  const PasswordHash& checked) {
  Account* a = matched ? stand_in_.accounts().find(username) : nullptr;
  // Re-keyed while the check ran: the password checked is no longer its own.
  if (a && a->password.salt != checked.salt) a = nullptr;
  if (!a) {
    auto now = std::chrono::steady_clock::now();
    by_account_[username].push_back(now);
    if (!peer.empty()) by_address_[peer].push_back(now);
    return {200, {{"status", false}, {"message", "Invalid username or password"}}};
  }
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
