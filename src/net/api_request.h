#pragma once
// api_request: the one rule of every exchange with the API host. A form-encoded
// POST to /api/<name> whose answer is one JSON object, with three outcomes,
// each its own handler. The token rides in the address of every request but
// the log-in, whose address carries a fresh random number instead.
//
// The requests in flight belong to this object: a request is dropped once its
// outcome has been handled, and all of them when the object goes, so no
// handler runs for an owner that has gone. Nothing is retried here.

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/money.h"
#include "platform/net/http_client.h"
#include "platform/net/params.h"

namespace orv::net {

struct api_handlers {
  std::function<void(const std::string& answer)> complete;
  std::function<void()> io_error;
  std::function<void()> security_error;
};

enum class api_query {
  token,             // api_token=<token>
  token_and_cookie,  // api_token=<token>&cookie=<random>
  random_only,       // <random>, no key (the log-in)
};

class api_request {
 public:
  api_request(HttpClient& http, std::function<double()> random);
  ~api_request();
  api_request(const api_request&) = delete;
  api_request& operator=(const api_request&) = delete;

  // POSTs `fields` to /api/<name>. The token (from outside, like every value)
  // is percent-encoded into the address, so it can never change the address.
  void send(std::string_view name, api_query query, std::string_view token, Params fields,
            api_handlers handlers);

  // Abandons every request in flight: none of their handlers runs.
  void cancel_all();
  std::size_t in_flight() const { return pending_.size(); }

 private:
  void finish(HttpRequest* request);

  HttpClient& http_;
  std::function<double()> random_;
  std::list<std::unique_ptr<HttpRequest>> pending_;
};

// Form values travel as texts: a number as its shortest decimal text, a text
// never given a value as "null".
std::string form_number(double v);
inline std::string form_number(money v) { return shortest_decimal(v); }
std::string form_text(const std::optional<std::string>& v);

}  // namespace orv::net
