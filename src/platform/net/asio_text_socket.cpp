#include "platform/net/asio_text_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <array>
#include <cctype>
#include <boost/beast/core/string.hpp>

#include <deque>

#include "platform/system/trace.h"

namespace orv {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// One connection attempt and its life. The socket object makes a new one for
// every connect(), so a late handler of an old connection finds itself
// detached and delivers nothing.
class AsioTextSocket::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::io_context& io, const SocketConfig& config, AsioTextSocket* owner)
      : io_(io), config_(config), resolver_(io), socket_(io), timer_(io), owner_(owner) {}

  void start(const std::string& host, std::uint16_t port) {
    auto self = shared_from_this();
    if (port == 0 || !boost::beast::iequals(host, config_.allowed_host)) {
      asio::post(io_, [self, host, port] {
        self->fail(Kind::security, "connection to " + host + ":" + std::to_string(port) + " refused");
      });
      return;
    }
    timer_.expires_after(config_.connect_timeout);
    timer_.async_wait([self](boost::system::error_code ec) {
      if (!ec && !self->connected_) self->fail(Kind::io, "connect timed out");
    });
    resolver_.async_resolve(host, std::to_string(port),
                            [self](boost::system::error_code ec, tcp::resolver::results_type results) {
                              if (!self->owner_) return;
                              if (ec) return self->fail(Kind::io, "cannot resolve: " + ec.message());
                              asio::async_connect(self->socket_, results,
                                                  [self](boost::system::error_code ec, const tcp::endpoint&) {
                                                    self->on_connect(ec);
                                                  });
                            });
  }

  bool connected() const { return owner_ && connected_; }

  void send(std::string text) {
    text.push_back('\0');
    out_.push_back(std::move(text));
    if (out_.size() == 1) write_next();
  }

  // Ends the connection; nothing more reaches the owner.
  void stop() {
    owner_ = nullptr;
    connected_ = false;
    boost::system::error_code ignored;
    timer_.cancel();
    resolver_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    out_.clear();
  }

 private:
  enum class Kind { io, security, closed };

  void on_connect(boost::system::error_code ec) {
    if (!owner_) return;
    if (ec) return fail(Kind::io, "cannot connect: " + ec.message());
    timer_.cancel();
    boost::system::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    connected_ = true;
    read_next();
    trace("socket connected");
    owner_->on_connected.emit();
  }

  void write_next() {
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(out_.front()), [self](boost::system::error_code ec, std::size_t) {
      if (!self->owner_) return;
      if (ec) return self->fail(Kind::io, "send failed: " + ec.message());
      self->out_.pop_front();
      if (!self->out_.empty()) self->write_next();
    });
  }

  void read_next() {
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(buf_), [self](boost::system::error_code ec, std::size_t n) {
      self->on_read(ec, n);
    });
  }

  void on_read(boost::system::error_code ec, std::size_t n) {
    if (!owner_) return;
    if (ec == asio::error::eof) return fail(Kind::closed, "closed by the server");
    if (ec) return fail(Kind::io, "receive failed: " + ec.message());
    in_.append(buf_.data(), n);
    deliver_next();
  }

  // Hands the owner one whole message, then comes back as a completion of its
  // own for the next: one read can hold a hundred messages, and each is a
  // handler of the loop's I/O budget, so a peer's messages never hold the
  // loop longer than that budget and one handler. Reads on once every whole
  // message is out.
  void deliver_next() {
    if (!owner_) return;
    const std::size_t zero = in_.find('\0', scan_from_);
    if (zero == std::string::npos) {
      in_.erase(0, start_);
      start_ = 0;
      scan_from_ = in_.size();
      if (in_.size() > config_.message_limit) return fail(Kind::io, "message over the size limit");
      return read_next();
    }
    if (zero - start_ > config_.message_limit) return fail(Kind::io, "message over the size limit");
    std::string message = in_.substr(start_, zero - start_);
    start_ = zero + 1;
    scan_from_ = start_;
    auto self = shared_from_this();
    trace_message("socket received", message);
    owner_->on_data.emit(message);
    // A handler may have closed, reconnected or destroyed the socket.
    if (!owner_) return;
    asio::post(io_, [self] { self->deliver_next(); });
  }

  void fail(Kind kind, const std::string& why) {
    AsioTextSocket* owner = owner_;
    if (!owner) return;
    auto self = shared_from_this();
    stop();
    trace("socket " + why);
    switch (kind) {
      case Kind::io: owner->on_io_error.emit(why); break;
      case Kind::security: owner->on_security_error.emit(why); break;
      case Kind::closed: owner->on_closed.emit(); break;
    }
  }

  asio::io_context& io_;
  SocketConfig config_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  AsioTextSocket* owner_;
  bool connected_ = false;
  std::deque<std::string> out_;
  std::string in_;
  std::size_t start_ = 0;      // where in in_ the next message begins
  std::size_t scan_from_ = 0;  // in_ holds no zero byte before this
  std::array<char, 16384> buf_{};
};

AsioTextSocket::AsioTextSocket(asio::io_context& io, SocketConfig config)
    : io_(io), config_(std::move(config)) {}

AsioTextSocket::~AsioTextSocket() { close(); }

void AsioTextSocket::connect(const std::string& host, std::uint16_t port) {
  close();
  trace("socket connecting to " + host + ":" + std::to_string(port));
  conn_ = std::make_shared<Connection>(io_, config_, this);
  conn_->start(host, port);
}

bool AsioTextSocket::send(std::string_view text) {
  if (!connected() || text.find('\0') != std::string_view::npos) {
    trace("socket send refused (not connected or text holds a zero byte)");
    return false;
  }
  trace_message("socket sent", text);
  conn_->send(std::string(text));
  return true;
}

void AsioTextSocket::close() {
  if (conn_) conn_->stop();
  conn_.reset();
}

bool AsioTextSocket::connected() const { return conn_ && conn_->connected(); }

}  // namespace orv
