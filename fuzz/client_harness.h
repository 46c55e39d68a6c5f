#pragma once
// The whole client in-process for the answer and message targets: the
// scenario tests' fixture, with the fuzzer playing the servers. The fixture's
// checks report to GoogleTest and some throw when a step cannot be taken;
// here they only end the input.

#include <boost/json.hpp>

#include <algorithm>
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

// A click at the centre of a named object, where a player would aim: what is
// on top there takes it, and a button the screen hides is a miss, not a
// harness failure.
inline void tap(ClientFixture& c, const std::string& name) {
  auto* o = c.t.stage.try_find("screen/" + name);
  if (!o || !o->shown()) return;
  if (auto box = o->bounds()) c.t.click_at(box->centre());
}

// Plays `ms` forward as a loop that ran late: all but the last tenth of a
// second at once (every timer catching up in order, one tick a turn, and one
// frame), then the rest frame by frame. A round's long waits cost a few
// turns instead of hundreds of stage frames; animations counted in frames go
// slower, as they do on a late loop.
inline void play_clock(ClientFixture& c, Ms ms) {
  const Ms smooth = std::min<Ms>(ms, 100);
  if (ms > smooth) {
    c.t.clock.set(c.t.clock.now() + ms - smooth);
    c.t.advance(0);
  }
  c.t.advance(smooth);
}

// The oldest pending request to `path`, after playing the clock forward up to
// `max_ms` until one is there; null when none came.
inline test::RecordedRequest* await_request(ClientFixture& c, std::string_view path, int max_ms = 130000) {
  for (int t = 0;; t += 1000) {
    for (auto* r : c.http.requests(path))
      if (r->pending()) return r;
    if (t >= max_ms) return nullptr;
    play_clock(c, 1000);
  }
}

// After the fuzzed answer: the clock runs on and every later request and
// message gets the same text, so what the answer left behind is played out.
inline void play_on(ClientFixture& c, std::string_view text, int ms = 70000) {
  for (int t = 0; t < ms; t += 1000) {
    play_clock(c, 1000);
    for (auto* r : c.http.pending()) r->respond(std::string(text));
  }
}

// One client for the whole process, logged in once: building the log-in and
// the lobby for every input cost more than the input itself. Each input
// starts from the lobby (back_to_lobby) and enters its game afresh, as a
// player coming back from the lobby does; the game's own set-up resets it.
// The client keeps every screen it has built and puts it back as built when
// it is shown again (tests/app/kept_screens_test.cpp holds it to a client
// that builds anew): building the screens was most of an input's time.
inline ClientFixture*& client_slot() {
  static ClientFixture* c = nullptr;
  return c;
}
inline ClientFixture& lobby_client() {
  ClientFixture*& c = client_slot();
  if (!c) {
    c = new ClientFixture;
    c->m().set_keep_screens(true);
    to_lobby(*c);
  }
  return *c;
}
// A new client, for when the one kept can no longer enter a game (an input
// left it in a state no player gets out of from the lobby).
inline ClientFixture& fresh_client() {
  delete client_slot();
  client_slot() = nullptr;
  return lobby_client();
}

// Ends what the last input left: its requests fail (late, as on a lost
// link), the client goes back to the lobby (logging in again if the input
// ended the session), and the doubles forget what is over.
inline void back_to_lobby(ClientFixture& c) {
  for (int round = 0; round < 4 && !c.http.pending().empty(); ++round)
    for (auto* r : c.http.pending()) r->fail_io();
  if (c.screen() == 1) {
    c.http.clear();
    c.log_in();
  } else if (c.screen() != 2) {
    c.m().show_screen(2);
  } else {
    // A table joined from the lobby and not yet answering holds its icon
    // until the join's wait ends: its link is lost instead, which gives the
    // icon back at once (else the next input found a dead icon and cost a
    // whole new client).
    for (auto* s : c.sockets.created())
      if (s->port != c.settings.login_port && !s->destroyed() && (s->connecting() || s->connected())) s->fail_io();
  }
  for (auto* r : c.http.pending()) {
    if (r->path != "/api/credit") continue;
    boost::json::object credit{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) credit[name] = 1;
    r->respond_json(credit);
  }
  for (auto* r : c.http.pending()) r->fail_io();
  c.http.clear();
  c.sockets.forget_destroyed();
  for (auto* s : c.sockets.created()) s->clear_sent();
  c.sounds.clear_log();
  c.t.traces.clear();
}

// The client with the game's `icon` pressed on the lobby and the game under
// way (its screen shown, or a request or a socket of its launch made): from
// the kept client if it can, else from a new one (null when neither starts it).
inline ClientFixture* enter_game(const std::string& icon) {
  auto launched = [&icon](ClientFixture& c) {
    const std::size_t made = c.sockets.count() + c.http.requests().size();
    tap(c, icon);
    return c.screen() != 2 || c.sockets.count() + c.http.requests().size() != made;
  };
  ClientFixture* c = &lobby_client();
  back_to_lobby(*c);
  if (launched(*c)) return c;
  c = &fresh_client();
  return launched(*c) ? c : nullptr;
}

}  // namespace orv::fuzz
