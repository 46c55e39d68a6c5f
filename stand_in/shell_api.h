#pragma once
// The shell's own requests: the log-in, which checks the account and issues a
// token, and the credit request of every lobby entry.
//
// A password check costs hundreds of milliseconds by design, so it runs on a
// small pool of its own and the answer follows on the stand-in's thread;
// other clients are served meanwhile. Log-in attempts are limited per account
// name and per client address: an attempt counts from the moment it is
// admitted, before its check, and only a good one is uncounted, so many sent
// at once cannot all be checked; past the limit a log-in is refused at once,
// unchecked, until the window has passed. One account name or one address may
// have only a few checks running at a time; its others wait their turn off
// the pool, so the pool stays open to everyone else.

#include <boost/asio/thread_pool.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <map>

#include "stand_in/stand_in.h"

namespace orv::stand_in {

class ShellApi : public Service {
 public:
  explicit ShellApi(StandIn& stand_in);
  ~ShellApi() override;

  // The log-in answer's `version`; the client logs in only on its own.
  boost::json::value version = "5.0";

  std::size_t failures_per_account = 5;
  std::size_t failures_per_address = 20;
  std::chrono::steady_clock::duration failure_window = std::chrono::minutes(1);
  std::size_t checks_per_account = 1;
  std::size_t checks_per_address = 2;
  // The password check, run on the pool.
  std::function<bool(const PasswordHash&, const std::string&)> check =
      [](const PasswordHash& hash, const std::string& password) { return hash.matches(password); };

  // The ten flags of `account` under their wire keys, added to `answer`.
  static void add_flags(const Account& account, boost::json::object& answer);

 private:
  using Failures = std::map<std::string, std::deque<std::chrono::steady_clock::time_point>>;
  struct Attempt {
    std::string username, peer, password;
    PasswordHash hash;
    std::chrono::steady_clock::time_point admitted;
    std::function<void(ApiAnswer)> done;
  };
  static constexpr std::size_t kCheckThreads = 4;

  ApiAnswer login(ApiRequest& req);
  ApiAnswer login_checked(bool matched, const Attempt& attempt);
  // Starts the waiting checks that may run now, oldest first.
  void run_waiting();
  ApiAnswer credit(ApiRequest& req);
  bool throttled(const std::string& username, const std::string& peer);
  // Drops failures older than the window; the count of those left.
  std::size_t recent(Failures& failures, const std::string& key);

  StandIn& stand_in_;
  boost::asio::thread_pool checks_{kCheckThreads};
  Failures by_account_, by_address_;  // admitted attempts not known good
  std::deque<Attempt> waiting_;
  std::map<std::string, std::size_t> running_by_account_, running_by_address_;
  std::size_t running_ = 0;
};

}  // namespace orv::stand_in
