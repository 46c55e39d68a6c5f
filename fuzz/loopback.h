#pragma once
// Loopback sockets for the targets that talk over TCP. Hundreds of
// connections a second, from several targets at once, would otherwise fill
// the port range with closed connections waiting out their time, and a bind
// or connect would fail for want of a port, not for any fault of the code
// under test.

#include <boost/asio.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "fuzz/fuzz_input.h"

namespace orv::fuzz {

// A short wait and another try, while the system gives back its ports.
template <class Try>
void with_retries(Try attempt) {
  boost::system::error_code ec;
  for (int i = 0; i < 200; ++i) {
    ec = {};
    attempt(ec);
    if (!ec) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::fprintf(stderr, "loopback socket: %s\n", ec.message().c_str());
  broken();
}

inline boost::asio::ip::tcp::acceptor loopback_acceptor(boost::asio::io_context& io) {
  using boost::asio::ip::tcp;
  tcp::acceptor a(io);
  with_retries([&](boost::system::error_code& ec) {
    if (a.is_open()) a.close(ec);
    a.open(tcp::v4(), ec);
    if (!ec) a.bind(tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0), ec);
    if (!ec) a.listen(boost::asio::socket_base::max_listen_connections, ec);
  });
  return a;
}

inline boost::asio::ip::tcp::socket loopback_connect(boost::asio::io_context& io, std::uint16_t port) {
  using boost::asio::ip::tcp;
  tcp::socket s(io);
  with_retries([&](boost::system::error_code& ec) {
    if (s.is_open()) s.close(ec);
    s.connect(tcp::endpoint(boost::asio::ip::address_v4::loopback(), port), ec);
  });
  return s;
}

// Ends the connection with a reset where it is still open, so it leaves no
// closed connection behind holding its port.
inline void close_at_once(boost::asio::ip::tcp::socket& s) {
  boost::system::error_code ec;
  s.set_option(boost::asio::socket_base::linger(true, 0), ec);
  s.close(ec);
}

}  // namespace orv::fuzz
