#pragma once
// A stand-in on ephemeral loopback ports, on a thread of its own, with two
// accounts whose passwords hash cheaply (tests make many log-ins).

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace orv::stand_in::test
