#pragma once
// A hostile table for flood tests: it accepts one loopback connection on a
// thread of its own and writes one message, zero-ended, over and over without
// pause, until told to stop or its time is up.

#include <boost/asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace orv::test {

class FloodingPeer {
 public:
  FloodingPeer(std::string message, std::chrono::seconds for_at_most);
  ~FloodingPeer();
  FloodingPeer(const FloodingPeer&) = delete;
  FloodingPeer& operator=(const FloodingPeer&) = delete;

  std::uint16_t port() const { return port_; }
  std::atomic<bool> stop{false};
  // True from the first write to the last.
  std::atomic<bool> flooding{false};

 private:
  void run(std::string message, std::chrono::seconds for_at_most);

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_;
  std::thread thread_;
};

}  // namespace orv::test
