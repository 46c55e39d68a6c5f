// The client's real transports against the stand-in on loopback: the log-in,
// the credit request, the join and the keep-alive, driven through the screens.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/main_screen.h"
#include "platform/net/asio_text_socket.h"
#include "platform/net/beast_http_client.h"
#include "stand_in/stand_in.h"
#include "tests/support/recording_sound_bank.h"
#include "tests/support/recording_system.h"
#include "tests/support/test_stage.h"

namespace {

using namespace std::chrono_literals;

// Runs the main screen over real sockets to a server in the same process, while the client's
// timers follow the manual clock in t. Network answers therefore need pump_until(), and timed
// behaviour needs t.advance(). Members are destroyed in reverse order, so http and sockets, which
// are built on t's loop, go before t.
class ClientAgainstStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    orv::stand_in::StandIn::Options o;
    // The ampersand and the space make the log-in depend on the password being encoded properly on
    // its way to the server.
    o.accounts.set_password("ann", "p&ss word", 1000);
    server = std::make_unique<orv::stand_in::StandIn>(std::move(o));
    server->start_background();

    settings.api_host = "127.0.0.1";
    // The ports are asked of the running server, so it has to start before the settings and the
    // HTTP client are filled in.
    settings.http_port = server->http_port();
    settings.login_port = server->login_port();
    http = std::make_unique<orv::BeastHttpClient>(t.loop.io(),
                                                  orv::HttpConfig{settings.api_host, settings.http_port});
    sockets = std::make_unique<orv::AsioTextSocketFactory>(t.loop.io(), orv::SocketConfig{settings.api_host});
    platform = std::make_unique<orv::app::services>(orv::app::services{
        t.loop, t.stage, sounds, *http, *sockets, secrets, system, settings, nullptr, [] { return 0.5; },
        nullptr});
    main = std::make_unique<orv::app::main_screen>(*platform);
    main->start();
  }
  void TearDown() override {
    // The screen goes first, while the server and the services it was built on still exist.
    main.reset();
    server.reset();
  }

  // Turns the client's loop (real I/O, manual timers) until done() or 10 s.
  template <class F>
  bool pump_until(F done) {
    // The limit is real time, since t's clock stands still while this loop runs.
    auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end) {
      t.loop.turn();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

  void log_in(const std::string& password) {
    // The click gives the field the focus; typed text goes to whichever field has it.
    t.click("screen/username_txt");
    t.type("ann");
    t.click("screen/password_txt");
    t.type(password);
    t.click("screen/submit_btn");
  }

  std::unique_ptr<orv::stand_in::StandIn> server;
  orv::test::TestStage t;
  orv::Settings settings;
  orv::RecordingSoundBank sounds{t.loop};
  orv::test::MemorySecretStore secrets;
  orv::test::RecordingSystem system;
  std::unique_ptr<orv::BeastHttpClient> http;
  std::unique_ptr<orv::AsioTextSocketFactory> sockets;
  std::unique_ptr<orv::app::services> platform;
  std::unique_ptr<orv::app::main_screen> main;
};

TEST_F(ClientAgainstStandIn, LogInJoinCreditAndKeepAlive) {
  log_in("p&ss word");
  ASSERT_TRUE(pump_until([&] { return main->current_screen() == 2; })) << t.text("screen/error_txt");
  EXPECT_EQ(t.text("screen/user_name_txt"), "ann");
  ASSERT_TRUE(pump_until([&] { return !server->requests("/api/credit").empty(); }));
  ASSERT_TRUE(pump_until([&] { return t.text("screen/balance_txt") == "10000"; })) << t.text("screen/balance_txt");
  auto alive = [&] {
    auto conns = server->login_connections();
    // -1 keeps "no connection yet" apart from a connection that has sent no keep-alive, which
    // gives 0.
    return conns.empty() ? -1 : static_cast<int>(conns.back().alive_count);
  };
  EXPECT_EQ(alive(), 0);
  // The advance makes the keep-alive due, and the pump then lets it cross the socket, so the count
  // is awaited rather than read at once.
  t.advance(40000);
  EXPECT_TRUE(pump_until([&] { return alive() == 1; }));
  t.advance(40000);
  EXPECT_TRUE(pump_until([&] { return alive() == 2; }));
}

TEST_F(ClientAgainstStandIn, WrongPasswordShowsTheServersRefusal) {
  log_in("wrong");
  // This relies on submit having already put up the loading text; otherwise the wait would end at
  // once on the old text, which the check for an empty string guards against.
  ASSERT_TRUE(pump_until([&] { return t.text("screen/error_txt") != "Loading ... "; }));
  EXPECT_NE(t.text("screen/error_txt"), "");
  EXPECT_NE(t.text("screen/error_txt"), "Network Error!!!");
  EXPECT_EQ(main->current_screen(), 1);
}

TEST_F(ClientAgainstStandIn, ScriptedFailureIsANetworkError) {
  // Scripted before the log-in so that it is in place when the request arrives. The password is
  // the right one, so the error comes from the scripted answer and not from a refusal.
  server->script("/api/login", orv::stand_in::ScriptedAnswer::failure());
  log_in("p&ss word");
  ASSERT_TRUE(pump_until([&] { return t.text("screen/error_txt") == "Network Error!!!"; }))
      << t.text("screen/error_txt");
}

}  // namespace
