// The loop under a socket flood: a peer that sends as fast as loopback allows
// must not hold back input, timers or frames, and is read at the loop's pace.

#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/net/asio_text_socket.h"
#include "tests/support/flooding_peer.h"

namespace orv {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

TEST(SocketFlood, InputTimersAndFramesGoOnWithinOneStageFrame) {
  constexpr auto kStageFrame = std::chrono::milliseconds(1000 / Loop::kFrameRate + 1);
  SteadyClock clock;
  Loop loop(clock);
  test::FloodingPeer flooder(R"({"messsage":"tick"})", 8s);
  AsioTextSocketFactory sockets(loop.io(), SocketConfig{"127.0.0.1"});
  auto socket = sockets.create();
  std::size_t messages = 0;
  int key = 0;
  socket->on_data.on(&key, [&](const std::string&) { ++messages; });

  // The input hook stands for the window's pump: the longest gap between two
  // of its calls is how long a press could wait.
  using steady = std::chrono::steady_clock;
  steady::time_point last_input{}, tick_due{};
  steady::duration longest_gap{}, tick_late{};
  bool ticked_during_flood = false;
  loop.set_input_hook([&] {
    const auto now = steady::now();
    if (flooder.flooding && last_input != steady::time_point{}) longest_gap = std::max(longest_gap, now - last_input);
    last_input = now;
  });
  std::uint64_t frames_at_tick = 0;
  loop.frame.on(&key, [] {});

  Timer timer(loop, 300, 1);
  timer.tick.on(&key, [&] {
    tick_late = steady::now() - tick_due;
    ticked_during_flood = flooder.flooding;
    frames_at_tick = loop.frame_count();
    loop.quit();
  });
  Timer start(loop, 5, 0);
  start.tick.on(&key, [&] {
    // The clock starts once the flood is on.
    if (!flooder.flooding || messages == 0) return;
    start.stop();
    last_input = {};
    longest_gap = {};
    tick_due = steady::now() + 300ms;
    timer.start();
  });
  Timer give_up(loop, 6000, 1);
  give_up.tick.on(&key, [&] { loop.quit(); });
  socket->connect("127.0.0.1", flooder.port());
  start.start();
  give_up.start();
  const auto frames_before = loop.frame_count();
  loop.run();
  flooder.stop = true;

  ASSERT_TRUE(ticked_during_flood) << "the timer waited for the flood to end";
  EXPECT_LT(tick_late, kStageFrame);
  EXPECT_LT(longest_gap, kStageFrame);
  // About 30 frames a second went on meanwhile.
  EXPECT_GE(frames_at_tick - frames_before, 5u);
  EXPECT_GT(messages, 0u);
}

// One read can hold thousands of short messages: the loop hands them on as
// I/O completions of their own, so a turn runs no more of them than its I/O
// budget allows, and the rest wait for the next turns, in order.
TEST(SocketFlood, ATurnHandsOnABoundedShareOfOneReadsMessages) {
  ManualClock clock;
  Loop loop(clock);
  asio::io_context peer_io;
  tcp::acceptor acceptor(peer_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  constexpr int kMessages = 20000;
  std::thread peer([&] {
    boost::system::error_code ec;
    tcp::socket s(peer_io);
    acceptor.accept(s, ec);
    if (ec) return;
    std::string all;
    for (int i = 0; i < kMessages; ++i) all += std::to_string(i) + '\0';
    asio::write(s, asio::buffer(all), ec);
    // Held open until the client has read everything.
    char byte;
    s.read_some(asio::buffer(&byte, 1), ec);
  });
  AsioTextSocketFactory sockets(loop.io(), SocketConfig{"127.0.0.1"});
  auto socket = sockets.create();
  std::vector<int> got;
  int key = 0;
  socket->on_data.on(&key, [&](const std::string& m) { got.push_back(std::stoi(m)); });
  socket->connect("127.0.0.1", acceptor.local_endpoint().port());
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!socket->connected() && std::chrono::steady_clock::now() < give_up) {
    loop.turn();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(socket->connected());
  // The peer's bytes wait in the socket before the turns that count.
  std::this_thread::sleep_for(50ms);
  std::size_t most_in_a_turn = 0;
  while (got.size() < kMessages && std::chrono::steady_clock::now() < give_up) {
    const auto before = got.size();
    loop.turn();
    most_in_a_turn = std::max(most_in_a_turn, got.size() - before);
  }
  socket->close();
  peer.join();
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kMessages));
  for (int i = 0; i < kMessages; ++i) ASSERT_EQ(got[i], i);
  EXPECT_LE(most_in_a_turn, static_cast<std::size_t>(Loop::kIoBudgetHandlers));
}

}  // namespace
}  // namespace orv
