#pragma once
// The login socket: a client joins with the token its log-in was given and is
// told "joined" or "login_failed"; it then sends keep-alives. At shutdown
// every connection is told "disconnected".

#include "stand_in/stand_in.h"

namespace orv::stand_in {

class LoginService : public Service {
 public:
  explicit LoginService(StandIn& stand_in);

  std::vector<LoginMessage> messages() const { return messages_.all(); }
  std::vector<LoginConnectionInfo> connections() const;
  std::size_t send(const LoginPeer& to, const std::string& text);
  std::size_t close(const LoginPeer& to);

 private:
  void on_connected(TextSocketServer::Connection& c);
  void on_message(TextSocketServer::Connection& c, const std::string& text);
  void on_closed(TextSocketServer::Connection& c);
  std::vector<TextSocketServer::ConnectionPtr> chosen(const LoginPeer& to) const;

  StandIn& stand_in_;
  TextSocketServer& server_;
  std::map<std::uint64_t, LoginConnectionInfo> peers_;  // kept after close, for tests
  BoundedLog<LoginMessage, LoginMessage::Size> messages_{kKeptEntries, kKeptBytes};
};

}  // namespace orv::stand_in
