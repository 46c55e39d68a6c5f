#pragma once
// The player record and the lobby flags: who is logged in, the token that opens
// the API, the one credit balance, and which games the lobby offers. Every
// screen works on this one copy, held by the controller.

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "net/money.h"

namespace orv::app {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct player_record {
  net::money game_balance = 0;
  double login_uid = kNaN;  // the log-in's user id; never replaced by a table
  double uid = kNaN;        // the same at log-in; the live roulette tables replace it
  std::string user;
  std::string user_name;
  std::string api;
  std::string agent_id = "aaa";
  std::string stock_id = "bbb";
  std::string dev = "2";
  std::string version_no = "5.0";
  std::string server_ip;
  double uniqid = kNaN;
  // Never given a value: goes on the wire as null (JSON) or "null" (forms).
  std::optional<std::string> phpsessid;
};

// The ten flags, in lobby order; each name is also its key on the wire.
class lobby_flags {
 public:
  static constexpr std::size_t kCount = 10;
  static constexpr std::array<std::string_view, kCount> kNames = {
      "rltGreen_60_on", "fun_rlt_europen_on", "andarbahar_on", "fun_rlt_america_on",
      "funtarget_on",   "triplechance_on",    "rlt_miniTime_on", "zorbit_on",
      "rouletteSpin_on", "rltBlue_60_on"};

  lobby_flags() { values_.fill(1); }

  void set_all(double v) { values_.fill(v); }
  double& operator[](std::size_t i) { return values_[i]; }
  double operator[](std::size_t i) const { return values_[i]; }
  // The flag of that name; nullptr for a name that is not a flag.
  double* find(std::string_view name);
  // A game is offered when its flag equals 1 (1, "1" and true all do).
  bool on(std::size_t i) const { return values_[i] == 1; }
  bool on(std::string_view name) const;

 private:
  std::array<double, kCount> values_{};
};

}  // namespace orv::app
