#include "stand_in/login_service.h"

#include "stand_in/json_util.h"

namespace orv::stand_in {

namespace json = boost::json;

namespace {
std::string server_message(std::string_view kind) {
  return json::serialize(json::object{{"messsage", kind}});
}
}  // namespace

LoginService::LoginService(StandIn& stand_in)
    : stand_in_(stand_in),
      server_(stand_in.add_socket_server("login", server_message("disconnected"))) {
  server_.connected.on(this, &LoginService::on_connected);
  server_.message.on(this, &LoginService::on_message);
  server_.closed.on(this, &LoginService::on_closed);
}

void LoginService::on_connected(TextSocketServer::Connection& c) {
  auto& info = peers_[c.id()];
  info.id = c.id();
  info.open = true;
}

void LoginService::on_closed(TextSocketServer::Connection& c) { peers_[c.id()].open = false; }

void LoginService::on_message(TextSocketServer::Connection& c, const std::string& text) {
  messages_.push({c.id(), text});
  auto& peer = peers_[c.id()];
  auto msg = parse_object(text);
  if (!msg) return;
  auto hello = text_at(*msg, "hello");
  if (hello == "alive") {
    ++peer.alive_count;
  } else if (hello == "join") {
    std::string token(text_at(*msg, "api"));
    Account* a = stand_in_.account_by_token(token);
    auto* uid = msg->if_contains("uid");
    boost::system::error_code ec;
    double uid_value = uid && uid->is_number() ? uid->to_number<double>(ec) : -1;
    if (a && !ec && uid_value == static_cast<double>(a->uid)) {
      peer.joined = true;
      peer.token = token;
      peer.username = a->username;
      c.name_player(a->username);
      c.send(server_message("joined"));
    } else {
      c.send(server_message("login_failed"));
    }
  }
}

std::vector<LoginConnectionInfo> LoginService::connections() const {
  std::vector<LoginConnectionInfo> out;
  for (auto& [id, info] : peers_) out.push_back(info);
  return out;
}

std::vector<TextSocketServer::ConnectionPtr> LoginService::chosen(const LoginPeer& to) const {
  std::vector<TextSocketServer::ConnectionPtr> out;
  for (auto& c : server_.connections()) {
    auto it = peers_.find(c->id());
    bool match = to.by == LoginPeer::By::all ||
                 (to.by == LoginPeer::By::id && c->id() == to.id) ||
                 (to.by == LoginPeer::By::token && it != peers_.end() && it->second.joined &&
                  it->second.token == to.token);
    if (match) out.push_back(c);
  }
  return out;
}

std::size_t LoginService::send(const LoginPeer& to, const std::string& text) {
  auto list = chosen(to);
  for (auto& c : list) c->send(text);
  return list.size();
}

std::size_t LoginService::close(const LoginPeer& to) {
  auto list = chosen(to);
  for (auto& c : list) c->close();
  return list.size();
}

}  // namespace orv::stand_in
