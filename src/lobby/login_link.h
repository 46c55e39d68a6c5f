#pragma once
// login_link: the login socket with its keep-alive timer.
//
// A log-in is complete only once the login server has accepted the player on a
// connection of its own; from then on a keep-alive goes every 40 seconds while
// the connection is up. Every showing of the log-in screen makes a new link and
// leaves the old one dead: its timer stopped and its connection no longer
// heard, but not closed.

#include <memory>
#include <string>

#include "platform/loop/timer.h"
#include "platform/net/text_socket.h"

namespace orv::app {
class main_screen;
}

namespace orv::app {

class login_link {
 public:
  static constexpr Ms kKeepAliveMs = 40000;
  // How long a good log-in answer waits for the server's word on the join.
  static constexpr Ms kJoinWaitMs = 30000;

  explicit login_link(main_screen& main);
  ~login_link();
  login_link(const login_link&) = delete;
  login_link& operator=(const login_link&) = delete;

  std::unique_ptr<TextSocket> login_socket;
  std::unique_ptr<Timer> login_timer;

  // After a good log-in answer: connects to server_ip on the login port.
  void login_socket_connect();
  void login_socket_onConnection();
  void login_onData(const std::string& text);
  // The keep-alive tick.
  void sendValue();
  // The loss of the connection: I/O error, security error or closed by the server.
  void login_socket_closed_fn();

  // A close by the client: not a loss, nothing is shown.
  void close_if_connected();
  // Makes the link dead: the keep-alive stops and nothing of its connection is
  // handled any more. The connection is left as it is.
  void end();
  bool connection_open() const { return login_socket && login_socket->connected(); }

 private:
  void on_loss(const std::string& why);
  void join_failed();
  void send(const std::string& json);

  main_screen& main_;
  // Runs while a join waits for "joined" or "login_failed".
  std::unique_ptr<Timer> join_wait_;
};

}  // namespace orv::app
