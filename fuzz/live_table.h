#pragma once
// The live tables' answers and messages: the client goes from the lobby to a
// table, then each step of the input plays the table, the servers, the player
// or the clock. A leading byte chooses the step; the steps that deliver
// texts take the text up to the next zero byte. A good message may come as a
// burst of hundreds in one connection (a peer flooding the table): the timers
// the client keeps must not grow with the messages.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/client_harness.h"
#include "fuzz/fuzz_input.h"

namespace orv::fuzz {

struct LiveTable {
  const char* icon;
  std::uint16_t Settings::*port;  // the table's socket; null for a table without one
  // A good answer for each request the table makes (path, text).
  std::vector<std::pair<std::string, std::string>> answers;
  // A good message of each kind the table handles; the first is its state.
  std::vector<std::string> messages;
  // What the player can press.
  std::vector<std::string> buttons;
};

// The newest socket to `port`; null when none was made.
inline test::RecordedSocket* table_socket(ClientFixture& c, std::uint16_t port) {
  auto all = c.sockets.created();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->port == port) return *it;
  return nullptr;
}

// Timers a burst of messages may leave beyond those before it: a game's
// clocks, never one per message. (The recording sound bank keeps a timer for
// every voice, unlike the real one; its voices are not counted.)
constexpr std::size_t kBurstTimerSlack = 64;

// Everything on the game's screen that a press or click does something to.
// The walk starts at a shown object and goes down shown ones only, so each
// object's own flag says whether it is shown.
inline void pressable(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
  if (!o.visible()) return;
  if (!o.on_press.empty() || !o.on_click.empty()) out.push_back(&o);
  for (const auto& child : o.children()) pressable(*child, out);
}

// A press where the player could touch anything the screen offers.
inline void tap_any(ClientFixture& c, std::uint8_t pick) {
  auto* screen = c.t.stage.try_find("screen");
  if (!screen || !screen->shown()) return;
  std::vector<const DisplayObject*> all;
  pressable(*screen, all);
  if (all.empty()) return;
  if (auto box = all[pick % all.size()]->bounds()) c.t.click_at(box->centre());
}

inline test::RecordedRequest* oldest_pending(ClientFixture& c) {
  auto pending = c.http.pending();
  return pending.empty() ? nullptr : pending.front();
}

inline void play_table(const LiveTable& table, Input& in, int max_steps = 40) {
  ClientFixture* entered = enter_game(table.icon);
  if (!entered) broken();  // a good lobby that no longer opens the table
  ClientFixture& c = *entered;
  for (int step = 0; step < max_steps && !in.empty(); ++step) {
    auto* sock = table.port ? table_socket(c, c.settings.*table.port) : nullptr;
    const int op = in.byte() % 8;
    if (op != 7 && sock && sock->connecting()) sock->connect_ok();
    switch (op) {
      case 0: {  // a table message
        std::string text(in.part());
        if (sock && sock->connected()) sock->receive(text);
        break;
      }
      case 1: {  // a good table message of a chosen kind, once or as a burst
        const std::uint8_t pick = in.byte();
        if (!sock || !sock->connected() || table.messages.empty()) break;
        const std::string& message = table.messages[(pick & 0x7f) % table.messages.size()];
        if (!(pick & 0x80)) {
          sock->receive(message);
          break;
        }
        const int count = 2 + in.byte();
        auto game_timers = [&c] { return c.t.loop.timer_count() - c.sounds.voices(); };
        const std::size_t timers = game_timers();
        for (int i = 0; i < count && sock->connected(); ++i) sock->receive(message);
        c.t.advance(0);
        if (game_timers() > timers + kBurstTimerSlack) broken();
        break;
      }
      case 2: {  // an answer to the oldest request
        std::string text(in.part());
        if (auto* r = oldest_pending(c)) r->respond(text);
        break;
      }
      case 3:  // a good answer to the oldest request
        if (auto* r = oldest_pending(c)) {
          for (const auto& [path, text] : table.answers)
            if (r->path == path) r->respond(text);
          if (r->pending()) r->fail_io();
        }
        break;
      case 4:  // the clock: a tenth of a second up to 25.6 seconds
        play_clock(c, 100 * (1 + in.byte()));
        break;
      case 5:  // the player, on one of the table's own buttons
        tap(c, table.buttons[in.byte() % table.buttons.size()]);
        break;
      case 6:  // the player, anywhere the screen takes a press
        tap_any(c, in.byte());
        break;
      case 7:  // the link's trouble
        if (sock && sock->connecting()) sock->fail_io();
        else if (sock && sock->connected()) (in.byte() % 2 ? sock->close_by_server() : sock->fail_io());
        break;
    }
  }
  play_clock(c, 1000);
}

}  // namespace orv::fuzz
