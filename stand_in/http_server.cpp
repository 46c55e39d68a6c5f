#include "stand_in/http_server.h"

#include "stand_in/acceptor.h"

#include "platform/net/bounded_read.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <optional>

namespace orv::stand_in {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// One connection: read a request, answer it (perhaps after a delay), and read
// the next while the client keeps the connection alive.
class HttpServer::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Handler& handler)
      : stream_(std::move(socket)), timer_(stream_.get_executor()), handler_(handler) {}

  void start() { read(); }

  void stop() {
    stopped_ = true;
    timer_.cancel();
    error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

 private:
  void read() {
    parser_.emplace();
    parser_->body_limit(kMaxBody);
    parser_->header_limit(kHttpFramingAllowance);
    stream_.expires_after(std::chrono::seconds(60));
    async_read_bounded(stream_, buffer_, *parser_, kMaxBody + kHttpFramingAllowance,
                       [self = shared_from_this()](error_code ec) { self->on_read(ec); });
  }

  void on_read(error_code ec) {
    if (stopped_) return;
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == asio::error::operation_aborted) {
      stop();
      return;
    }
    if (ec == http::error::body_limit || ec == http::error::header_limit ||
        ec == http::error::buffer_overflow) {
      HttpReply r;
      r.status = 413;
      r.body = R"({"status":false,"message":"Request too large"})";
      keep_alive_ = false;
      send(std::move(r));
      return;
    }
    if (ec) {
      stop();
      return;
    }
    auto& req = parser_->get();
    HttpIncoming in;
    in.method = std::string(req.method_string());
    in.target = std::string(req.target());
    auto q = in.target.find('?');
    in.path = in.target.substr(0, q);
    if (q != std::string::npos) in.query = in.target.substr(q + 1);
    in.content_type = std::string(req[http::field::content_type]);
    in.body = std::move(req.body());
    error_code peer_ec;
    auto peer = stream_.socket().remote_endpoint(peer_ec);
    if (!peer_ec) in.peer = peer.address().to_string();
    keep_alive_ = req.keep_alive();
    version_ = req.version();

    HttpReply reply;
    try {
      reply = handler_(in);
    } catch (const std::exception&) {
      reply = HttpReply{};
      reply.status = 500;
      reply.body = R"({"status":false,"message":"Server error"})";
    }
    if (reply.later) {
      auto later = std::move(reply.later);
      later([self = shared_from_this()](HttpReply r) {
        if (!self->stopped_) self->deliver(std::move(r));
      });
      return;
    }
    deliver(std::move(reply));
  }

  void deliver(HttpReply reply) {
    if (reply.delay.count() > 0) {
      stream_.expires_never();
      timer_.expires_after(reply.delay);
      timer_.async_wait([self = shared_from_this(), reply](error_code ec) mutable {
        if (ec || self->stopped_) return;
        self->answer(std::move(reply));
      });
      return;
    }
    answer(std::move(reply));
  }

  void answer(HttpReply reply) {
    if (reply.drop) {
      stop();
      return;
    }
    send(std::move(reply));
  }

  void send(HttpReply reply) {
    auto res = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(reply.status), version_ ? version_ : 11);
    res->set(http::field::server, "orvanta-stand-in");
    res->set(http::field::content_type, reply.content_type);
    res->set(http::field::cache_control, "no-store");
    res->keep_alive(keep_alive_);
    res->body() = std::move(reply.body);
    res->prepare_payload();
    stream_.expires_after(std::chrono::seconds(30));
    http::async_write(stream_, *res, [self = shared_from_this(), res](error_code ec, std::size_t) {
      if (self->stopped_) return;
      if (ec || !self->keep_alive_) {
        error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Let the client read the answer; its close, the deadline or a
        // bounded amount of what it still sends ends us.
        self->stream_.expires_after(std::chrono::seconds(5));
        self->drain(kMaxBody);
        return;
      }
      self->read();
    });
  }

  void drain(std::size_t left) {
    stream_.async_read_some(asio::buffer(sink_), [self = shared_from_this(), left](error_code ec,
                                                                                    std::size_t n) {
      if (self->stopped_) return;
      if (ec || n >= left) {
        self->stop();
        return;
      }
      self->drain(left - n);
    });
  }

  beast::tcp_stream stream_;
  asio::steady_timer timer_;
  const Handler& handler_;
  beast::flat_buffer buffer_{kHttpFramingAllowance};
  std::optional<http::request_parser<http::string_body>> parser_;
  std::array<char, 4096> sink_{};
  bool keep_alive_ = true;
  unsigned version_ = 11;
  bool stopped_ = false;
};

HttpServer::HttpServer(asio::io_context& io, Handler handler)
    : io_(io), handler_(std::move(handler)), acceptor_(io), accept_pause_(io) {}

HttpServer::~HttpServer() { shutdown(); }

void HttpServer::listen(const asio::ip::address& address, std::uint16_t port) {
  port_ = open_acceptor(acceptor_, address, port);
  stopped_ = false;
  accept();
}

void HttpServer::accept() {
  acceptor_.async_accept([this](error_code ec, tcp::socket socket) {
    if (stopped_ || !acceptor_.is_open()) return;
    if (!ec) {
      error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto s = std::make_shared<Session>(std::move(socket), handler_);
      std::erase_if(sessions_, [](auto& w) { return w.expired(); });
      sessions_.push_back(s);
      s->start();
    } else if (ec != asio::error::operation_aborted) {
      // At the open-file limit every accept fails at once: pause rather than spin.
      accept_pause_.expires_after(accept_backoff);
      accept_pause_.async_wait([this](error_code ec) {
        if (!ec) accept();
      });
      return;
    }
    accept();
  });
}

void HttpServer::shutdown() {
  stopped_ = true;
  error_code ec;
  acceptor_.close(ec);
  accept_pause_.cancel();
  for (auto& w : sessions_)
    if (auto s = w.lock()) s->stop();
  sessions_.clear();
}

}  // namespace orv::stand_in
