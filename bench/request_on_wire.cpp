// A request's time from being posted to its first byte reaching the server,
// when the handler that posts it is followed by the building of a screen and
// its drawing (as the lobby's credit request is), beside the reference in the
// same run: the same bytes written by a plain blocking socket, as curl would.
// `x_plain_socket` is the ratio; the goal is the request on the wire within
// 1 ms of being posted (`posted_to_wire_ms`).

#include <benchmark/benchmark.h>

#include <boost/asio.hpp>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/loop/clock.h"
#include "platform/loop/loop.h"
#include "platform/media/renderer.h"
#include "platform/net/beast_http_client.h"
#include "platform/scene/stage.h"
#include "tests/support/test_screen.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using steady = std::chrono::steady_clock;

// Accepts connections on its own thread and notes when each one's first byte arrives.
class FirstByteServer {
 public:
  FirstByteServer() : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] {
      for (;;) {
        boost::system::error_code ec;
        tcp::socket s(io_);
        acceptor_.accept(s, ec);
        if (ec || stop_) return;
        char c;
        s.read_some(asio::buffer(&c, 1), ec);
        arrived_ = steady::now().time_since_epoch().count();
        s.close(ec);
      }
    });
  }
  ~FirstByteServer() {
    stop_ = true;
    boost::system::error_code ec;
    tcp::socket poke(io_);
    poke.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_), ec);
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  void reset() { arrived_ = 0; }
  // When the last first byte arrived; waits for it.
  steady::time_point arrival() {
    while (arrived_ == 0) std::this_thread::yield();
    return steady::time_point(steady::duration(arrived_.load()));
  }

 private:
  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<steady::rep> arrived_{0};
  std::atomic<bool> stop_{false};
};

double ms_between(steady::time_point a, steady::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void request_posted_to_wire(benchmark::State& state) {
  FirstByteServer server;
  orv::SteadyClock clock;
  orv::Loop loop(clock);
  orv::BeastHttpClient http(loop.io(), orv::HttpConfig{"127.0.0.1", server.port()});
  orv::OffscreenRenderer out(1366, 768);
  loop.set_render_hook([&] {});
  double client_ms = 0, plain_ms = 0;
  for (auto _ : state) {
    // The reference: a blocking connect and write of the same kind of request.
    server.reset();
    {
      asio::io_context io;
      tcp::socket s(io);
      const auto t0 = steady::now();
      s.connect(tcp::endpoint(asio::ip::address_v4::loopback(), server.port()));
      asio::write(s, asio::buffer(std::string("POST /api/credit HTTP/1.1\r\nHost: x\r\n\r\n")));
      plain_ms += ms_between(t0, server.arrival());
    }
    // The client: posted in one handler; the next builds a screen of text and
    // vector art and draws it.
    server.reset();
    std::unique_ptr<orv::HttpRequest> request;
    std::unique_ptr<orv::Stage> stage;
    steady::time_point posted;
    loop.defer([&] {
      posted = steady::now();
      request = http.post_form("/api/credit", {{"api_token", "t"}}, {});
    });
    loop.defer([&] {
      stage = std::make_unique<orv::Stage>(loop);
      orv::test::build_test_screen(*stage);
      out.draw(*stage);
    });
    loop.turn();
    loop.turn();
    const double ms = ms_between(posted, server.arrival());
    client_ms += ms;
    state.SetIterationTime(ms / 1000);
    request.reset();
    stage.reset();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["posted_to_wire_ms"] = client_ms / n;
  state.counters["plain_socket_ms"] = plain_ms / n;
  state.counters["x_plain_socket"] = client_ms / plain_ms;
}
BENCHMARK(request_posted_to_wire)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
