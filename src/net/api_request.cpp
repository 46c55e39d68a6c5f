#include "net/api_request.h"

#include <algorithm>

#include "net/number_text.h"

namespace orv::net {

api_request::api_request(HttpClient& http, std::function<double()> random)
    : http_(http), random_(std::move(random)) {}

api_request::~api_request() { cancel_all(); }

void api_request::send(std::string_view name, api_query query, std::string_view token, Params fields,
                       api_handlers handlers) {
  Params q;
  switch (query) {
    case api_query::token:
      q.push_back({"api_token", std::string(token)});
      break;
    case api_query::token_and_cookie:
      q.push_back({"api_token", std::string(token)});
      q.push_back({"cookie", shortest_decimal(random_())});
      break;
    case api_query::random_only:
      q.push_back({"", shortest_decimal(random_())});
      break;
  }
  // The transport traces the request and its outcome.
  std::string path = "/api/" + std::string(name);
  auto request = http_.post_form(path, q, fields);
  HttpRequest* raw = request.get();
  pending_.push_back(std::move(request));

  // The handlers are moved into the request's own events; the request is dropped
  // after its outcome ran (the handler may have cancelled everything already).
  auto shared = std::make_shared<api_handlers>(std::move(handlers));
  raw->on_complete.on(this, [this, raw, shared](const std::string& answer) {
    auto h = shared;
    finish(raw);
    if (h->complete) h->complete(answer);
  });
  raw->on_io_error.on(this, [this, raw, shared](const std::string&) {
    auto h = shared;
    finish(raw);
    if (h->io_error) h->io_error();
  });
  raw->on_security_error.on(this, [this, raw, shared](const std::string&) {
    auto h = shared;
    finish(raw);
    if (h->security_error) h->security_error();
  });
}

void api_request::finish(HttpRequest* request) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](auto& r) { return r.get() == request; });
  if (it == pending_.end()) return;
  // A request may be destroyed from inside its own outcome handler.
  pending_.erase(it);
}

void api_request::cancel_all() {
  for (auto& r : pending_) r->cancel();
  pending_.clear();
}

std::string form_number(double v) { return shortest_decimal(v); }

std::string form_text(const std::optional<std::string>& v) { return v ? *v : std::string("null"); }

}  // namespace orv::net
