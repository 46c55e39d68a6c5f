// The stand-in's wire as a hostile client sees it: raw bytes to its HTTP port
// (the request parser, the routes and their form readers) or to its login
// socket (the zero-byte framing and the login messages). The stand-in runs
// in-process, polled on this thread.

#include <boost/asio.hpp>

#include <chrono>
#include <thread>

#include "fuzz/fuzz_input.h"
#include "fuzz/loopback.h"
#include "stand_in/stand_in.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace orv::stand_in;

namespace {

StandIn& server() {
  static StandIn* s = [] {
    StandIn::Options o;
    o.accounts.set_password("alice", "wonder", 1000);
    auto* made = new StandIn(std::move(o));
    made->start();
    return made;
  }();
  return *s;
}

// Sends the bytes, ends the sending side and serves until the stand-in has
// ended the connection or a short while has passed.
void exchange(std::uint16_t port, std::string_view bytes) {
  asio::io_context io;
  tcp::socket s = orv::fuzz::loopback_connect(io, port);
  boost::system::error_code ec;
  s.non_blocking(true);
  std::size_t sent = 0;
  bool shut = false;
  char sink[4096];
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until) {
    if (sent < bytes.size()) {
      sent += s.write_some(asio::buffer(bytes.substr(sent)), ec);
      if (ec && ec != asio::error::would_block) break;
    } else if (!shut) {
      s.shutdown(tcp::socket::shutdown_send, ec);
      shut = true;
    }
    bool progress = server().poll() > 0;
    s.read_some(asio::buffer(sink), ec);
    if (ec == asio::error::eof || ec == asio::error::connection_reset) break;
    if (!ec) progress = true;
    if (!progress) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  orv::fuzz::close_at_once(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::fuzz::Input in(data, size);
  auto& s = server();
  if (in.byte() % 2 == 0)
    exchange(s.http_port(), in.rest());
  else
    exchange(s.login_port(), in.rest());
  return 0;
}
