#pragma once
// BeastHttpClient: the real HttpClient, one HTTP/1.1 connection per request.
//
// Runs entirely on the caller's io_context (the loop polls it on the one
// thread); it starts no thread of its own. Names are resolved asynchronously,
// once: later requests connect to the addresses found (until a connection to
// them fails). A host given as an address is connected to at once, so a
// request's connection is under way when post_form returns. A single deadline
// covers resolving, connecting, sending and reading.
//
// Outcome rules:
// - 2xx with any body: completion with the body text.
// - any other status: I/O error ("HTTP 500"); an error page is not an answer
//   the games could read, and redirects are not followed.
// - an answer body over the limit (1 MiB), a reset, a refused connection, a
//   name that does not resolve, the deadline: I/O error.
// - a path that is not a plain path on the API host: security error.

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/http_client.h"

namespace orv {

struct HttpConfig {
  std::string host;
  std::uint16_t port = 80;
  std::chrono::milliseconds timeout{30000};
  std::size_t answer_limit = 1024 * 1024;
};

class BeastHttpClient : public HttpClient {
 public:
  BeastHttpClient(boost::asio::io_context& io, HttpConfig config);

  std::unique_ptr<HttpRequest> post_form(std::string_view path, const Params& query,
                                         const Params& fields) override;

  const HttpConfig& config() const { return config_; }

  struct Endpoints;

 private:
  boost::asio::io_context& io_;
  HttpConfig config_;
  std::shared_ptr<Endpoints> endpoints_;
};

// The request target for path (plus the encoded query), or nothing when the
// policy refuses it: the path must be absolute ("/..."), hold only path
// characters, no query or fragment of its own, or be an http:// address of
// exactly host:port.
std::optional<std::string> http_target(std::string_view path, const Params& query,
                                       std::string_view host, std::uint16_t port);

}  // namespace orv
