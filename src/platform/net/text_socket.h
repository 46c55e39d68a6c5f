#pragma once
// TextSocket: a TCP connection that carries one text per message, each ended
// by a zero byte, in both directions.
//
// The login link and the live tables talk to their servers through this
// interface, and make their sockets through a TextSocketFactory, so that the
// scenario tests can stand a recording double in for both.
//
// Events never arrive from inside a call of the socket's own methods. After
// close() (or destruction, or a new connect()) nothing of the old connection
// is delivered: a close by the client raises no event. The I/O error, the
// security error and the close by the server end the connection; nothing
// reconnects by itself, but connect() may be called again on the same socket.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/loop/event.h"

namespace orv {

class TextSocket {
 public:
  TextSocket() = default;
  TextSocket(const TextSocket&) = delete;
  TextSocket& operator=(const TextSocket&) = delete;
  virtual ~TextSocket() = default;

  Event<> on_connected;
  // One received text, without its zero byte.
  Event<const std::string&> on_data;
  Event<const std::string&> on_io_error;
  Event<const std::string&> on_security_error;
  Event<> on_closed;

  // Opens a connection (ending the current one silently first, if any).
  virtual void connect(const std::string& host, std::uint16_t port) = 0;
  // Queues one message; the zero byte is added here. Returns false, sending
  // nothing, while not connected or when the text holds a zero byte itself.
  virtual bool send(std::string_view text) = 0;
  // Ends the connection without any event.
  virtual void close() = 0;
  virtual bool connected() const = 0;
};

class TextSocketFactory {
 public:
  virtual ~TextSocketFactory() = default;
  // A new, unconnected socket.
  virtual std::unique_ptr<TextSocket> create() = 0;
};

}  // namespace orv
