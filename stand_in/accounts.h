#pragma once
// The players the stand-in knows, as kept in its accounts file. A password is
// held only as a salted PBKDF2 hash with its own iteration count, so the file
// can be read by anyone without giving a password away; there is no built-in
// account or password.

#include <boost/json/value.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stand_in/crypto.h"

namespace orv::stand_in {

// The ten lobby flags, by their wire keys, in the lobby's order.
inline constexpr std::array<std::string_view, 10> kLobbyFlagKeys = {
    "rltGreen_60_on",  "fun_rlt_europen_on", "andarbahar_on", "fun_rlt_america_on",
    "funtarget_on",    "triplechance_on",    "rlt_miniTime_on", "zorbit_on",
    "rouletteSpin_on", "rltBlue_60_on"};

struct PasswordHash {
  static constexpr std::uint32_t kDefaultIterations = 600000;

  std::uint32_t iterations = kDefaultIterations;
  Bytes salt;
  Bytes hash;

  // A fresh random salt and the hash of `password` under it.
  static PasswordHash make(std::string_view password,
                           std::uint32_t iterations = kDefaultIterations);
  // Recomputes and compares in constant time.
  bool matches(std::string_view password) const;
};

struct Account {
  std::string username;
  std::int64_t uid = 0;
  PasswordHash password;
  std::string agent = "agent";
  std::string stocke = "stock";
  double credit = 10000;
  // Each flag's value as sent on the wire (normally the number 1 or 0); a flag
  // absent from the map is absent from the answers.
  std::map<std::string, boost::json::value, std::less<>> flags;

  // All ten flags set to 1.
  void offer_all_games();
};

class AccountBook {
 public:
  // Reads a file written by `save`; throws std::runtime_error with the reason
  // when it cannot be read.
  static AccountBook load(const std::filesystem::path& file);
  // Writes atomically: a temporary file, readable by the owner only from its
  // creation, is written, flushed to the disk and renamed over the old one, so
  // a crash at any moment leaves one whole file. Throws std::runtime_error.
  void save(const std::filesystem::path& file) const;

  // Adds the account, or gives an existing one a new password and keeps the
  // rest (uid, balance, flags). New accounts get the next free uid and every
  // game.
  Account& set_password(std::string_view username, std::string_view password,
                        std::uint32_t iterations = PasswordHash::kDefaultIterations);

  Account* find(std::string_view username);
  const Account* find(std::string_view username) const;
  Account* find_uid(std::int64_t uid);
  // The account whose name and password both match, else null.
  Account* check(std::string_view username, std::string_view password);
  // The hash a password for `username` is checked against: the account's, or
  // a decoy that costs the same and matches nothing. Lets the check itself run
  // on another thread.
  PasswordHash hash_to_check(std::string_view username) const;

  std::map<std::string, Account, std::less<>>& accounts() { return accounts_; }
  const std::map<std::string, Account, std::less<>>& accounts() const { return accounts_; }

  boost::json::value to_json() const;
  static AccountBook from_json(const boost::json::value& v);

 private:
  std::map<std::string, Account, std::less<>> accounts_;
};

}  // namespace orv::stand_in
