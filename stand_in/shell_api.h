#pragma once
// The shell's own requests: the log-in, which checks the account and issues a
// token, and the credit request of every lobby entry.

#include <boost/json/value.hpp>

#include "stand_in/stand_in.h"

namespace orv::stand_in {

class ShellApi : public Service {
 public:
  explicit ShellApi(StandIn& stand_in);

  // The log-in answer's `version`; the client logs in only on its own.
  boost::json::value version = "5.0";

  // The ten flags of `account` under their wire keys, added to `answer`.
  static void add_flags(const Account& account, boost::json::object& answer);

 private:
  ApiAnswer login(ApiRequest& req);
  ApiAnswer credit(ApiRequest& req);

  StandIn& stand_in_;
};

}  // namespace orv::stand_in
