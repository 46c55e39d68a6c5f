#pragma once
// A stand-in on ephemeral loopback ports, on a thread of its own, with two
// accounts whose passwords hash cheaply (tests make many log-ins).

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "stand_in/fun_roulette_service.h"
#include "stand_in/stand_in.h"
#include "tests/stand_in/wire.h"

namespace orv::stand_in::test {

inline const std::string kAlicePassword = "wonder land&100%+";

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StandIn::Options o;
    o.accounts.set_password("alice", kAlicePassword, 1000);
    o.accounts.set_password("bob", "builder", 1000);
    server = std::make_unique<StandIn>(std::move(o));
    server->start_background();
  }
  void TearDown() override { server.reset(); }

  HttpResult login(const std::string& form) {
    return post(server->http_port(), "/api/login?0.4217", form);
  }
  // Logs alice in and returns her token.
  std::string alice_token() {
    auto r = login("username=alice&password=wonder+land%26100%25%2B&dev=2");
    return std::string(r.json().at("api_token").as_string());
  }
  std::int64_t uid_of(const std::string& name) {
    return server->invoke([&] { return server->accounts().find(name)->uid; });
  }

  std::unique_ptr<StandIn> server;
};

// Alice logged in to a stand-in whose round games run on the test's clock.
class RoundGameStandInTest : public StandInTest {
 protected:
  explicit RoundGameStandInTest(double start) : clock(start) {}
  void SetUp() override {
    StandInTest::SetUp();
    token = alice_token();
    server->invoke([&] { server->service<RoundGames>()->now = [this] { return clock.load(); }; });
  }

  boost::json::object api(const std::string& what, const std::string& form, const std::string& with = "") {
    auto r = post(server->http_port(), "/api/" + what + "?api_token=" + (with.empty() ? token : with), form);
    return r.json().as_object();
  }

  std::string token;
  std::atomic<double> clock;  // seconds since the round games began
};

}  // namespace orv::stand_in::test
