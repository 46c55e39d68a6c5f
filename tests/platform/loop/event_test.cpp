/*
 * Checks what an event's list of handlers does when it is changed, above all from inside a handler
 * while the event is being emitted. The handlers write to a log or count their calls, which shows
 * who ran and in what order.
 */
#include "platform/loop/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Listener {
  std::string log;
  void a(int v) { log += "a" + std::to_string(v); }
  void b(int v) { log += "b" + std::to_string(v); }
  void bare() { log += "x"; }
};

TEST(Event, WiringIsKeyedByHandlerIdentity) {
  orv::Event<int> ev;
  Listener l;
  ev.on(&l, &Listener::a);
  ev.on(&l, &Listener::a);
  ev.on(&l, &Listener::b);
  // A handler may leave out the event's argument.
  ev.on(&l, &Listener::bare);
  ev.emit(1);
  EXPECT_EQ(l.log, "a1b1x");
  ev.off(&l, &Listener::a);
  // Unwiring twice does no harm.
  ev.off(&l, &Listener::a);
  ev.emit(2);
  EXPECT_EQ(l.log, "a1b1xb2x");
  EXPECT_FALSE(ev.wired(&l, &Listener::a));
  EXPECT_TRUE(ev.wired(&l, &Listener::b));
}

TEST(Event, UnwireDuringEmitStopsLaterHandlers) {
  orv::Event<> ev;
  std::string log;
  int k1 = 0, k2 = 0;
  // Lambdas are keyed by the address alone; the ints' values play no part.
  ev.on(&k1, [&] { log += "1"; ev.off(&k2); });
  ev.on(&k2, [&] { log += "2"; });
  ev.emit();
  ev.emit();
  EXPECT_EQ(log, "11");
}

TEST(Event, WireDuringEmitWaitsForNextEmit) {
  orv::Event<> ev;
  std::string log;
  int k1 = 0, k2 = 0;
  ev.on(&k1, [&] { log += "1"; ev.on(&k2, [&] { log += "2"; }); });
  ev.emit();
  EXPECT_EQ(log, "1");
  ev.emit();
  // The second emit adds "12" to the first one's "1".
  EXPECT_EQ(log, "112");
}

TEST(Event, HandlerMayDestroyTheEvent) {
  auto ev = std::make_unique<orv::Event<>>();
  int calls = 0, k1 = 0, k2 = 0;
  // After this reset, emit must not touch the event's members again.
  ev->on(&k1, [&] { ++calls; ev.reset(); });
  ev->on(&k2, [&] { ++calls; });
  ev->emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev, nullptr);
}

}  // namespace
