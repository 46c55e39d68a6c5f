#pragma once
// HttpClient: form-encoded POST requests to the API host.
//
// Games talk to the operator's API through this interface so that scenario
// tests can put a recording double in its place. A request has exactly one of
// three outcomes, each an event of its own, and none arrives before post_form
// has returned, so the caller always has time to wire its handlers.
//
// Lifetime: the caller owns the returned request. Destroying it (or calling
// cancel()) abandons the exchange: none of its handlers is called afterwards.
// A handler may destroy the request that called it. Nothing is retried.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/loop/event.h"
#include "platform/net/params.h"

namespace orv {

class HttpRequest {
 public:
  HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  virtual ~HttpRequest() = default;

  // The answer's body, for a 2xx status.
  Event<const std::string&> on_complete;
  // The host could not be reached, the exchange failed or timed out, the answer
  // was too large or its status was not 2xx. The text says which, for the trace.
  Event<const std::string&> on_io_error;
  // The platform refused the request (an address outside the API host).
  Event<const std::string&> on_security_error;

  // Abandons the exchange; no handler is called afterwards.
  virtual void cancel() = 0;
  // True until an outcome has been delivered or the request was cancelled.
  virtual bool pending() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // POSTs fields, form-encoded, to path on the API host with query appended.
  // path is "/api/..."; an absolute http:// address is accepted only when it
  // names the API host itself. Keys and values of query and fields are
  // percent-encoded.
  virtual std::unique_ptr<HttpRequest> post_form(std::string_view path, const Params& query,
                                                 const Params& fields) = 0;
};

// The authority of an http:// address on host and port, as the Host header
// and every address of the API host write it: an IPv6 address in brackets,
// the port left out when it is 80.
std::string http_authority(std::string_view host, std::uint16_t port);

}  // namespace orv
