#include "tests/support/flooding_peer.h"

namespace orv::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

FloodingPeer::FloodingPeer(std::string message, std::chrono::seconds for_at_most)
    : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      port_(acceptor_.local_endpoint().port()) {
  thread_ = std::thread([this, m = std::move(message), for_at_most]() mutable { run(std::move(m), for_at_most); });
}

FloodingPeer::~FloodingPeer() {
  stop = true;
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  thread_.join();
}

void FloodingPeer::run(std::string message, std::chrono::seconds for_at_most) {
  boost::system::error_code ec;
  tcp::socket peer(io_);
  acceptor_.accept(peer, ec);
  if (ec) return;
  // Written in large chunks so that every read of the client's finds many.
  std::string chunk;
  while (chunk.size() < 64 * 1024) chunk += message + '\0';
  flooding = true;
  const auto end = std::chrono::steady_clock::now() + for_at_most;
  while (!stop && std::chrono::steady_clock::now() < end) {
    asio::write(peer, asio::buffer(chunk), ec);
    if (ec) break;
  }
  flooding = false;
  peer.close(ec);
}

}  // namespace orv::test
