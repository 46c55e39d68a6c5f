#pragma once
// Opens a listening acceptor: both of the stand-in's servers listen the same way.

#include <boost/asio/ip/tcp.hpp>

#include <cstdint>

namespace orv::stand_in {

// Binds `acceptor` to address:port (0: a free port) and listens; returns the
// port it got.
inline std::uint16_t open_acceptor(boost::asio::ip::tcp::acceptor& acceptor,
                                   const boost::asio::ip::address& address, std::uint16_t port) {
  boost::asio::ip::tcp::endpoint ep(address, port);
  acceptor.open(ep.protocol());
  acceptor.set_option(boost::asio::socket_base::reuse_address(true));
  acceptor.bind(ep);
  acceptor.listen();
  return acceptor.local_endpoint().port();
}

}  // namespace orv::stand_in
