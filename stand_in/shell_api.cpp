#include "stand_in/shell_api.h"

#include "stand_in/json_util.h"

namespace orv::stand_in {

namespace json = boost::json;

ShellApi::ShellApi(StandIn& stand_in) : stand_in_(stand_in) {
  stand_in.route("/api/login", [this](ApiRequest& r) { return login(r); });
  stand_in.route("/api/credit", [this](ApiRequest& r) { return credit(r); });
}

void ShellApi::add_flags(const Account& account, json::object& answer) {
  for (auto key : kLobbyFlagKeys)
    if (auto it = account.flags.find(key); it != account.flags.end()) answer[key] = it->second;
}

ApiAnswer ShellApi::login(ApiRequest& req) {
  Account* a = stand_in_.accounts().check(req.form.get("username"), req.form.get("password"));
  if (!a) return {200, {{"status", false}, {"message", "Invalid username or password"}}};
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

ApiAnswer ShellApi::credit(ApiRequest& req) {
  if (!req.account) return {200, {{"status", false}, {"message", "Invalid token"}}};
  json::object answer{{"status", true}, {"credit", json_number(req.account->credit)}};
  add_flags(*req.account, answer);
  return {200, std::move(answer)};
}

}  // namespace orv::stand_in
