// The ten-number wheel under a flood of good table messages: a peer that
// sends "Initial_start" as fast as loopback allows (each one reopening betting
// and playing the place-bets sound) must leave the player's presses handled
// within one stage frame, and must not make the client pile up timers.
// The real loop on the real clock, a real socket to the flooding peer, and the
// real sound bank in silent mode (every voice a timer); the log-in and the
// requests are played by the recording doubles.

#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/main_screen.h"
#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/media/mixer_sound_bank.h"
#include "platform/net/asio_text_socket.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"
#include "tests/support/client_fixture.h"
#include "tests/support/flooding_peer.h"

namespace orv {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

// Recording sockets for the log-in, real ones once the test says so.
class SwitchedSockets : public TextSocketFactory {
 public:
  explicit SwitchedSockets(asio::io_context& io) : real_(io, SocketConfig{"127.0.0.1"}) {}
  std::unique_ptr<TextSocket> create() override {
    if (!use_real) return recorded.create();
    auto s = real_.create();
    s->on_data.on(this, [this](const std::string&) { ++messages; });
    return s;
  }
  test::RecordingSocketFactory recorded;
  bool use_real = false;
  std::size_t messages = 0;

 private:
  AsioTextSocketFactory real_;
};

class TenNumberWheelFlood : public ::testing::Test {
 protected:
  SteadyClock clock;
  Loop loop{clock};
  Stage stage{loop};
  MixerSoundBank sounds{loop, {.dir = {}, .silent = true, .channels = 32}};
  test::RecordingHttpClient http;
  SwitchedSockets sockets{loop.io()};
  test::MemorySecretStore secrets;
  test::RecordingSystem system;
  Settings settings;
  // Good round openings, without pause.
  test::FloodingPeer flooder{
      R"({"message":"Initial_start","time":30,"history":[3,1,4,1,5,9,2,6,5,3],"bonus":[1,2,1,3,1,1,5,1,1,2]})", 10s};
  std::unique_ptr<app::services> platform;
  std::unique_ptr<app::main_screen> main;

  void SetUp() override {
    settings.api_host = "127.0.0.1";
    settings.ten_number_wheel_port = flooder.port();
    platform = std::make_unique<app::services>(app::services{
        loop, stage, sounds, http, sockets, secrets, system, settings, nullptr, [] { return 0.25; }, nullptr});
    main = std::make_unique<app::main_screen>(*platform);
    main->start();
  }
  void TearDown() override {
    flooder.stop = true;
    main.reset();
  }

  DisplayObject* find(const std::string& name) { return stage.try_find("screen/" + name); }
  void click(const std::string& name) {
    auto* o = find(name);
    ASSERT_TRUE(o && o->shown() && o->bounds()) << name;
    const Point p = o->bounds()->centre();
    stage.dispatch({PointerAction::press, p});
    stage.dispatch({PointerAction::release, p});
  }
  void type_into(const std::string& name, const std::string& text) {
    click(name);
    if (auto* f = dynamic_cast<TextField*>(find(name))) f->set_text("");
    stage.dispatch_text(text);
  }

  // From the log-in screen to the ten-number wheel, its balance answered and
  // its socket on the way to the flooding peer.
  void enter_table() {
    type_into("username_txt", "ann");
    type_into("password_txt", "pw");
    click("submit_btn");
    http.last("/api/login").respond_json(test::ClientFixture::login_answer());
    auto& login = sockets.recorded.last();
    login.connect_ok();
    login.receive(R"({"messsage":"joined"})");
    ASSERT_EQ(main->current_screen(), 2);
    boost::json::object credit{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) credit[name] = 1;
    http.last("/api/credit").respond_json(credit);
    sockets.use_real = true;
    auto* icon = find("zorbit_icon");
    ASSERT_TRUE(icon && icon->bounds());
    stage.dispatch({PointerAction::press, icon->bounds()->centre()});
    ASSERT_EQ(main->current_screen(), 19);
    http.last("/api/init").respond_json(boost::json::object{{"status", true}, {"credit", 1000}, {"play_id", 500}});
  }
};

TEST_F(TenNumberWheelFlood, ChipPressesAreHandledWithinOneStageFrameAndTimersStayBounded) {
  constexpr auto kStageFrame = std::chrono::milliseconds(1000 / Loop::kFrameRate + 1);
  enter_table();
  if (HasFatalFailure()) return;

  const char* kChips[] = {"zbtproTimer_coin_10", "zbtproTimer_coin_50"};
  auto chip = [&](int i) { return dynamic_cast<Clip*>(find(kChips[i % 2])); };
  // Betting is open (the chips take presses) once the first openings arrived.
  auto betting_open = [&] {
    auto* c = chip(0);
    return c && c->shown() && !c->on_click.empty();
  };

  int presses = 0, handled = 0;
  bool flood_on = false;
  steady::time_point flood_start{}, next_press{}, pressed_at{};
  steady::duration longest_wait{};
  std::size_t timers_at_start = 0, most_timers = 0, messages_at_start = 0;
  // The input hook stands for the window's pump: a press due at next_press is
  // handed in by the first pump after it, and shows in the render of that turn.
  loop.set_input_hook([&] {
    const auto now = steady::now();
    if (!flood_on) {
      if (!flooder.flooding || sockets.messages == 0 || !betting_open()) return;
      flood_on = true;
      flood_start = now;
      next_press = now + 50ms;
      timers_at_start = loop.timer_count();
      messages_at_start = sockets.messages;
    }
    most_timers = std::max(most_timers, loop.timer_count());
    if (now - flood_start > 3s || !flooder.flooding) {
      loop.quit();
      return;
    }
    if (now < next_press || pressed_at != steady::time_point{}) return;
    auto* c = chip(presses);
    ++presses;
    if (!c || !c->bounds()) return;
    pressed_at = next_press;
    stage.dispatch({PointerAction::press, c->bounds()->centre()});
    stage.dispatch({PointerAction::release, c->bounds()->centre()});
    if (c->current_frame() == 2) ++handled;
    next_press = now + 97ms;
  });
  loop.set_render_hook([&] {
    if (pressed_at == steady::time_point{}) return;
    longest_wait = std::max(longest_wait, steady::now() - pressed_at);
    pressed_at = {};
  });
  Timer give_up(loop, 15000, 1);
  int key = 0;
  give_up.tick.on(&key, [&] { loop.quit(); });
  give_up.start();
  loop.run();
  flooder.stop = true;

  ASSERT_TRUE(flood_on) << "the flood never reached an open table";
  std::printf("flood: %zu messages read, %d presses, longest wait %.1f ms, at most %zu timers (%zu before)\n",
              sockets.messages - messages_at_start, presses,
              std::chrono::duration<double, std::milli>(longest_wait).count(), most_timers, timers_at_start);
  EXPECT_GT(sockets.messages - messages_at_start, 300u) << "the peer's openings were not read";
  EXPECT_GE(presses, 10);
  EXPECT_EQ(handled, presses) << "a chip press did not select its chip";
  EXPECT_LT(longest_wait, kStageFrame);
  // Each opening plays a sound and restarts the round clock: a few timers more
  // than before the flood, not one for every message.
  EXPECT_LE(most_timers, timers_at_start + 40) << "timers before the flood: " << timers_at_start;
}

}  // namespace
}  // namespace orv
