#pragma once
// The whole client in-process for the answer and message targets: the
// scenario tests' fixture, with the fuzzer playing the servers. The fixture's
// checks report to GoogleTest and some throw when a step cannot be taken;
// here they only end the input.

#include <boost/json.hpp>

#include <string_view>

#include "app/player_record.h"
#include "tests/support/client_fixture.h"

namespace orv::fuzz {

using test::ClientFixture;

// Logs in and answers the lobby's credit request, every game offered.
inline void to_lobby(ClientFixture& c) {
  c.log_in();
  boost::json::object credit{{"status", true}, {"credit", 1000}};
  for (auto name : app::lobby_flags::kNames) credit[name] = 1;
  c.http.last("/api/credit").respond_json(credit);
}

// The oldest pending request to `path`, after playing the clock forward up to
// `max_ms` until one is there; null when none came.
inline test::RecordedRequest* await_request(ClientFixture& c, std::string_view path, int max_ms = 130000) {
  for (int t = 0;; t += 100) {
    for (auto* r : c.http.requests(path))
      if (r->pending()) return r;
    if (t >= max_ms) return nullptr;
    c.t.advance(100);
  }
}

// After the fuzzed answer: the clock runs on and every later request and
// message gets the same text, so what the answer left behind is played out.
inline void play_on(ClientFixture& c, std::string_view text, int ms = 70000) {
  for (int t = 0; t < ms; t += 500) {
    c.t.advance(500);
    for (auto* r : c.http.pending()) r->respond(std::string(text));
  }
}

}  // namespace orv::fuzz
