#pragma once
// The HTTP side of the stand-in as plain transport: it reads requests
// (keep-alive or not), hands each to one handler and writes back what that
// handler decides, including the ways a test wants an answer to go wrong (a
// delay, or no answer at all). Routing and meaning live in StandIn.

#include <boost/asio.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::stand_in {

struct HttpIncoming {
  std::string method;
  std::string target;  // as sent: path and query
  std::string path;    // the target up to '?'
  std::string query;   // after '?', not decoded
  std::string content_type;
  std::string body;
  std::string peer;  // the client's address
};

struct HttpReply {
  unsigned status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::chrono::milliseconds delay{0};  // wait this long before answering
  bool drop = false;                   // close the connection instead of answering
  // Set when the answer comes later: called with the function that takes it,
  // which must be called on the server's thread. The rest is then unused.
  std::function<void(std::function<void(HttpReply)>)> later;
};

class HttpServer {
 public:
  // Requests and bodies larger than this are refused with 413.
  static constexpr std::size_t kMaxBody = 1 << 20;

  using Handler = std::function<HttpReply(const HttpIncoming&)>;

  HttpServer(boost::asio::io_context& io, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void listen(const boost::asio::ip::address& address, std::uint16_t port);
  std::uint16_t port() const { return port_; }
  // How long accepting pauses after a failed accept.
  std::chrono::milliseconds accept_backoff{100};
  // Stops accepting and closes every connection, answered or not.
  void shutdown();

  class Session;

 private:
  void accept();

  boost::asio::io_context& io_;
  Handler handler_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer accept_pause_;
  std::uint16_t port_ = 0;
  bool stopped_ = false;
  std::vector<std::weak_ptr<Session>> sessions_;
};

}  // namespace orv::stand_in
