#pragma once
// The shell's own requests: the log-in, which checks the account and issues a
// token, and the credit request of every lobby entry.
//
// A password check costs hundreds of milliseconds by design, so it runs on a
// small pool of its own and the answer follows on the stand-in's thread;
// other clients are served meanwhile. Failed log-ins are limited per account
// name and per client address: past the limit a log-in is refused unchecked
// until the window has passed.

#include <boost/asio/thread_pool.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <deque>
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

  // The ten flags of `account` under their wire keys, added to `answer`.
  static void add_flags(const Account& account, boost::json::object& answer);

 private:
  using Failures = std::map<std::string, std::deque<std::chrono::steady_clock::time_point>>;

  ApiAnswer login(ApiRequest& req);
  ApiAnswer login_checked(bool matched, const std::string& username, const std::string& peer,
                          const PasswordHash& checked);
  ApiAnswer credit(ApiRequest& req);
  bool throttled(const std::string& username, const std::string& peer);
  // Drops failures older than the window; the count of those left.
  std::size_t recent(Failures& failures, const std::string& key);

  StandIn& stand_in_;
  boost::asio::thread_pool checks_{2};
  Failures by_account_, by_address_;
};

}  // namespace orv::stand_in
