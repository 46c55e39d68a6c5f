#pragma once
// Small servers on loopback for the wire tests, on the test's own io_context,
// so the client and the server take turns on one thread.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// Runs io until done() holds or the limit passes; returns done().
inline bool run_until(asio::io_context& io, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    io.restart();
    io.run_one_for(std::chrono::milliseconds(10));
  }
  return done();
}

// Runs io for a while, for checks that something does not happen.
inline void run_for(asio::io_context& io, std::chrono::milliseconds span) {
  auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    io.restart();
    io.run_one_for(std::chrono::milliseconds(5));
  }
}

// A port on loopback where nobody listens.
inline std::uint16_t closed_port(asio::io_context& io) {
  tcp::acceptor a(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  auto port = a.local_endpoint().port();
  a.close();
  return port;
}

// Answers each request as told: with a status and body, by resetting the
// connection, or not at all.
class HttpServer {
 public:
  enum class Mode { answer, reset, silent };

  explicit HttpServer(asio::io_context& io)
      : io_(io), acceptor_(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    accept();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

  Mode mode = Mode::answer;
  unsigned status = 200;
  std::string body = "{}";
  std::vector<http::request<http::string_body>> received;

 private:
  struct Session {
    explicit Session(tcp::socket s) : socket(std::move(s)) {}
    tcp::socket socket;
    boost::beast::flat_buffer buffer;
    http::request<http::string_body> req;
    http::response<http::string_body> res;
  };

  void accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket s) {
      if (ec) return;
      auto session = std::make_shared<Session>(std::move(s));
      sessions_.push_back(session);
      http::async_read(session->socket, session->buffer, session->req,
                       [this, session](boost::system::error_code ec, std::size_t) {
                         if (!ec) on_request(session);
                       });
      accept();
    });
  }

  void on_request(const std::shared_ptr<Session>& s) {
    received.push_back(s->req);
    if (mode == Mode::silent) return;
    if (mode == Mode::reset) {
      boost::system::error_code ignored;
      s->socket.set_option(asio::socket_base::linger(true, 0), ignored);
      s->socket.close(ignored);
      return;
    }
    s->res.result(status);
    s->res.version(11);
    s->res.set(http::field::content_type, "application/json");
    s->res.body() = body;
    s->res.prepare_payload();
    http::async_write(s->socket, s->res, [s](boost::system::error_code, std::size_t) {
      boost::system::error_code ignored;
      s->socket.shutdown(tcp::socket::shutdown_send, ignored);
    });
  }

  asio::io_context& io_;
  tcp::acceptor acceptor_;
  std::vector<std::shared_ptr<Session>> sessions_;
};

// Accepts connections and lets the test write raw bytes, read what arrived
// and close or reset.
class RawServer {
 public:
  explicit RawServer(asio::io_context& io)
      : io_(io), acceptor_(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    accept();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

  bool has_peer() const { return socket_ != nullptr; }
  bool peer_closed() const { return peer_closed_; }
  const std::string& received() const { return received_; }
  int accepted() const { return accepted_; }

  // Writes all of data in one write.
  void write(const std::string& data) {
    auto buf = std::make_shared<std::string>(data);
    asio::async_write(*socket_, asio::buffer(*buf), [buf](boost::system::error_code, std::size_t) {});
  }
  // Writes data one byte per write, a millisecond apart; done becomes true after.
  void trickle(const std::string& data, bool& done) {
    auto buf = std::make_shared<std::string>(data);
    trickle_from(buf, 0, done);
  }
  // A hostile peer: writes `head`, then `filler` over and over until the
  // client stops reading (a write fails) or `cap` bytes have gone; `sent`
  // counts what went, `done` becomes true at the end.
  void flood(const std::string& head, const std::string& filler, std::size_t cap, std::size_t& sent,
             bool& done) {
    auto buf = std::make_shared<std::string>(head);
    flood_from(buf, std::make_shared<std::string>(filler), cap, sent, done);
  }
  void close() {
    boost::system::error_code ignored;
    socket_->shutdown(tcp::socket::shutdown_both, ignored);
    socket_->close(ignored);
  }
  void reset() {
    boost::system::error_code ignored;
    socket_->set_option(asio::socket_base::linger(true, 0), ignored);
    socket_->close(ignored);
  }

 private:
  void accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket s) {
      if (ec) return;
      ++accepted_;
      socket_ = std::make_unique<tcp::socket>(std::move(s));
      socket_->set_option(tcp::no_delay(true));
      peer_closed_ = false;
      received_.clear();
      read();
      accept();
    });
  }
  void read() {
    socket_->async_read_some(asio::buffer(buf_), [this, s = socket_.get()](boost::system::error_code ec, std::size_t n) {
      if (s != socket_.get()) return;
      if (ec) {
        peer_closed_ = true;
        return;
      }
      received_.append(buf_.data(), n);
      read();
    });
  }
  void trickle_from(std::shared_ptr<std::string> buf, std::size_t i, bool& done) {
    if (i == buf->size()) {
      done = true;
      return;
    }
    asio::async_write(*socket_, asio::buffer(buf->data() + i, 1),
                      [this, buf, i, &done](boost::system::error_code ec, std::size_t) {
                        if (ec) return;
                        auto t = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(1));
                        t->async_wait([this, t, buf, i, &done](boost::system::error_code) {
                          trickle_from(buf, i + 1, done);
                        });
                      });
  }

  void flood_from(std::shared_ptr<std::string> buf, std::shared_ptr<std::string> filler, std::size_t cap,
                  std::size_t& sent, bool& done) {
    if (sent >= cap) {
      done = true;
      return;
    }
    asio::async_write(*socket_, asio::buffer(*buf),
                      [this, buf, filler, cap, &sent, &done](boost::system::error_code ec, std::size_t n) {
                        sent += n;
                        if (ec) {
                          done = true;
                          return;
                        }
                        flood_from(filler, filler, cap, sent, done);
                      });
  }

  asio::io_context& io_;
  tcp::acceptor acceptor_;
  std::unique_ptr<tcp::socket> socket_;
  std::string received_;
  bool peer_closed_ = false;
  int accepted_ = 0;
  std::array<char, 65536> buf_{};
};

}  // namespace orv::test
