#pragma once
// Plain Asio/Beast clients for the stand-in's tests: one HTTP POST, and a
// zero-byte framed text connection. Every wait is bounded so that a fault
// fails the test instead of hanging it.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace orv::stand_in::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct HttpResult {
  boost::system::error_code error;  // set when no answer came
  unsigned status = 0;
  std::string content_type;
  std::string body;
  boost::json::value json() const { return boost::json::parse(body); }
};

inline HttpResult post(std::uint16_t port, const std::string& target, const std::string& form,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  beast::flat_buffer buffer;
  http::request<http::string_body> req(http::verb::post, target, 11);
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::content_type, "application/x-www-form-urlencoded");
  req.body() = form;
  req.prepare_payload();
  http::response<http::string_body> res;
  HttpResult out;
  stream.expires_after(timeout);
  stream.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), port),
                       [&](boost::system::error_code ec) {
                         if (ec) {
                           out.error = ec;
                           return;
                         }
                         http::async_write(stream, req, [&](boost::system::error_code ec, std::size_t) {
                           if (ec) {
                             out.error = ec;
                             return;
                           }
                           http::async_read(stream, buffer, res,
                                            [&](boost::system::error_code ec, std::size_t) {
                                              out.error = ec;
                                            });
                         });
                       });
  io.run();
  if (!out.error) {
    out.status = res.result_int();
    out.content_type = std::string(res[http::field::content_type]);
    out.body = res.body();
  }
  return out;
}

// A client of a zero-byte framed text socket.
class Framed {
 public:
  explicit Framed(std::uint16_t port) : socket_(io_) {
    socket_.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    socket_.set_option(tcp::no_delay(true));
  }
  // From another loopback address (127.0.0.2 and the like), as another client.
  Framed(std::uint16_t port, const std::string& from) : socket_(io_) {
    socket_.open(tcp::v4());
    socket_.bind(tcp::endpoint(asio::ip::make_address(from), 0));
    socket_.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    socket_.set_option(tcp::no_delay(true));
  }

  void send(const std::string& text) { send_raw(text + std::string(1, '\0')); }
  void send(const boost::json::object& o) { send(boost::json::serialize(o)); }
  void send_raw(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

  // The next text, or nothing when the connection ends or none comes in time.
  std::optional<std::string> receive(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::optional<std::string> out;
    bool done = false;
    asio::async_read_until(socket_, asio::dynamic_buffer(buffer_), '\0',
                           [&](boost::system::error_code ec, std::size_t n) {
                             done = true;
                             if (ec) {
                               if (ec != asio::error::operation_aborted) ended_ = true;
                               return;
                             }
                             out = buffer_.substr(0, n - 1);
                             buffer_.erase(0, n);
                           });
    io_.restart();
    io_.run_for(timeout);
    if (!done) {
      socket_.cancel();
      io_.restart();
      io_.run();
    }
    return out;
  }

  // The `messsage` of the next text, or "" when none.
  std::string receive_kind(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto text = receive(timeout);
    if (!text) return "";
    auto v = boost::json::parse(*text);
    return std::string(v.at("messsage").as_string());
  }

  // True when the server ended the connection (rather than a time-out).
  bool ended() const { return ended_; }

 private:
  asio::io_context io_;
  tcp::socket socket_;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace orv::stand_in::test
