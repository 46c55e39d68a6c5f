#include "lobby/login_link.h"

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "lobby/lobby_screen.h"
#include "lobby/login_screen.h"
#include "net/wire_value.h"

namespace orv::app {

login_link::login_link(main_screen& main)
    : login_socket(main.platform().sockets.create()),
      login_timer(std::make_unique<Timer>(main.platform().loop, kKeepAliveMs, 0)),
      main_(main),
      join_wait_(std::make_unique<Timer>(main.platform().loop, kJoinWaitMs, 1)) {
  join_wait_->complete.on(this, &login_link::join_failed);
}

login_link::~login_link() { end(); }

void login_link::login_socket_connect() {
  login_socket->on_connected.on(this, &login_link::login_socket_onConnection);
  login_socket->on_data.on(this, &login_link::login_onData);
  login_socket->on_io_error.on(this, &login_link::on_loss);
  login_socket->on_security_error.on(this, &login_link::on_loss);
  login_socket->on_closed.on(this, &login_link::login_socket_closed_fn);
  join_wait_->reset();
  join_wait_->start();
  login_socket->connect(main_.record.server_ip, main_.platform().settings.login_port);
}

void login_link::login_socket_onConnection() {
  boost::json::object join;
  join["hello"] = "join";
  join["uid"] = net::json_number(main_.record.login_uid);
  join["phpsessid"] = net::json_text(main_.record.phpsessid);
  join["api"] = main_.record.api;
  send(boost::json::serialize(join));
}

void login_link::login_onData(const std::string& text) {
  auto message = net::read_object(text);
  if (!message) return;
  auto kind = net::text_at(*message, "messsage");
  if (!kind) return;
  if (*kind == "joined") {
    join_wait_->stop();
    login_timer->reset();
    // sendValue becomes the timer's only tick handler.
    login_timer->tick.clear();
    login_timer->tick.on(this, &login_link::sendValue);
    login_timer->start();
    main_.show_screen(2);
  } else if (*kind == "login_failed") {
    join_wait_->stop();
    if (main_.current_screen() == 1) main_.login().login_refused("Login failed. Try again!!!");
    close_if_connected();
  }
  // "disconnected" and any other kind: nothing follows.
}

void login_link::sendValue() {
  if (!login_socket->connected()) return;
  send(R"({"hello":"alive"})");
}

void login_link::on_loss(const std::string&) {
  // The socket traces the loss, as it does every message.
  login_socket_closed_fn();
}

void login_link::login_socket_closed_fn() {
  login_timer->stop();
  login_timer->tick.clear();
  if (main_.current_screen() == 2) {
    main_.lobby().show_status("Network error!!!");
  } else if (join_wait_->running()) {
    // Lost before the server's word on the join: let the player try again.
    join_failed();
  }
}

void login_link::join_failed() {
  join_wait_->stop();
  // The attempt ends whatever its state: a connect still under way is
  // abandoned too, so a late connect can neither join nor show the lobby.
  login_socket->close();
  if (main_.current_screen() == 1) main_.login().login_refused("Network Error!!!");
}

void login_link::close_if_connected() {
  if (login_socket->connected()) login_socket->close();
}

void login_link::end() {
  if (login_timer) {
    login_timer->stop();
    login_timer->tick.clear();
  }
  if (join_wait_) join_wait_->stop();
  if (login_socket) {
    login_socket->on_connected.clear();
    login_socket->on_data.clear();
    login_socket->on_io_error.clear();
    login_socket->on_security_error.clear();
    login_socket->on_closed.clear();
  }
}

void login_link::send(const std::string& json) {
  login_socket->send(json);
}

}  // namespace orv::app
