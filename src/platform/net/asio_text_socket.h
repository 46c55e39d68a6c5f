#pragma once
// AsioTextSocket: the real TextSocket over Asio TCP, on the loop's io_context.
//
// Security policy: a socket connects only to the API host it was made for
// (the one host every socket of the application uses) and to a port in
// 1..65535; anything else is a security error, and nothing is opened.

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/net/text_socket.h"

namespace orv {

struct SocketConfig {
  // The only host sockets may connect to; compared without letter case.
  std::string allowed_host;
  std::chrono::milliseconds connect_timeout{30000};
  // The longest message accepted, its zero byte not counted.
  std::size_t message_limit = 1024 * 1024;
};

class AsioTextSocket : public TextSocket {
 public:
  AsioTextSocket(boost::asio::io_context& io, SocketConfig config);
  ~AsioTextSocket() override;

  void connect(const std::string& host, std::uint16_t port) override;
  bool send(std::string_view text) override;
  void close() override;
  bool connected() const override;

  class Connection;

 private:
  boost::asio::io_context& io_;
  SocketConfig config_;
  std::shared_ptr<Connection> conn_;
};

class AsioTextSocketFactory : public TextSocketFactory {
 public:
  AsioTextSocketFactory(boost::asio::io_context& io, SocketConfig config)
      : io_(io), config_(std::move(config)) {}
  std::unique_ptr<TextSocket> create() override {
    return std::make_unique<AsioTextSocket>(io_, config_);
  }

 private:
  boost::asio::io_context& io_;
  SocketConfig config_;
};

}  // namespace orv
