#include <gtest/gtest.h>

#include <thread>

#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

json::object join(json::value uid, const std::string& token) {
  return {{"hello", "join"}, {"uid", uid}, {"phpsessid", nullptr}, {"api", token}};
}

TEST_F(StandInTest, JoinIsAcceptedOnlyWithAnIssuedTokenAndItsUid) {
  std::string alice = alice_token();
  struct Case {
    const char* name;
    json::object message;
    std::string answer;
  };
  std::vector<Case> cases = {
      {"issued token", join(uid_of("alice"), alice), "joined"},
      {"uid as a double", join(static_cast<double>(uid_of("alice")), alice), "joined"},
      {"token never issued", join(uid_of("alice"), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), "login_failed"},
      {"another account's uid", join(uid_of("bob"), alice), "login_failed"},
      {"uid as a text", join(json::string(std::to_string(uid_of("alice"))), alice), "login_failed"},
      {"no token", json::object{{"hello", "join"}, {"uid", uid_of("alice")}}, "login_failed"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Framed s(server->login_port());
    s.send(c.message);
    auto text = s.receive();
    ASSERT_TRUE(text);
    EXPECT_EQ(json::parse(*text), (json::object{{"messsage", c.answer}}));
  }
  auto peers = server->login_connections();
  ASSERT_EQ(peers.size(), cases.size());
  EXPECT_TRUE(peers[0].joined);
  EXPECT_EQ(peers[0].username, "alice");
  EXPECT_FALSE(peers[2].joined);
}

TEST_F(StandInTest, KeepAlivesAreCountedAndNotAnswered) {
  std::string token = alice_token();
  Framed s(server->login_port());
  s.send(json::object{{"hello", "alive"}});
  s.send(json::object{{"hello", "alive"}});
  s.send("not json at all");
  s.send(json::object{{"hello", "something else"}});
  // Had anything above been answered, that answer would come before this one.
  s.send(join(uid_of("alice"), token));
  EXPECT_EQ(s.receive_kind(), "joined");
  s.send(json::object{{"hello", "alive"}});
  ASSERT_TRUE(server->wait_until([&] { return server->login_messages().size() == 6; }));
  auto peers = server->login_connections();
  ASSERT_EQ(peers.size(), 1u);
  EXPECT_EQ(peers[0].alive_count, 3);
  EXPECT_EQ(server->login_messages()[2].text, "not json at all");
  EXPECT_FALSE(s.receive(200ms)) << "nothing answers a keep-alive";
}

TEST_F(StandInTest, FramesMaySplitOrMergeAcrossReads) {
  std::string token = alice_token();
  std::string j = json::serialize(join(uid_of("alice"), token));
  std::string alive = R"({"hello":"alive"})";
  {
    Framed merged(server->login_port());
    merged.send_raw(alive + '\0' + j + '\0' + alive + '\0' + '\0');
    EXPECT_EQ(merged.receive_kind(), "joined");
  }
  {
    Framed split(server->login_port());
    std::string bytes = alive + '\0' + j + '\0';
    for (std::size_t i = 0; i < bytes.size(); i += 7) {
      split.send_raw(bytes.substr(i, 7));
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(split.receive_kind(), "joined");
  }
  ASSERT_TRUE(server->wait_until([&] { return server->login_messages().size() == 5; }));
  auto peers = server->login_connections();
  EXPECT_EQ(peers[0].alive_count, 2);
  EXPECT_EQ(peers[1].alive_count, 1);
  EXPECT_EQ(server->login_messages()[1].text, j);
}

TEST_F(StandInTest, AMessageOverOneMebibyteEndsTheConnection) {
  Framed s(server->login_port());
  s.send_raw(std::string(TextSocketServer::kMaxMessage + 10, 'x'));
  EXPECT_FALSE(s.receive());
  EXPECT_TRUE(s.ended());
  EXPECT_TRUE(server->login_messages().empty());
}

TEST_F(StandInTest, TestsCanSendToAndCloseChosenConnections) {
  std::string alice = alice_token();
  std::string bob =
      std::string(login("username=bob&password=builder&dev=2").json().at("api_token").as_string());
  Framed a(server->login_port()), b(server->login_port()), idle(server->login_port());
  a.send(join(uid_of("alice"), alice));
  b.send(join(uid_of("bob"), bob));
  EXPECT_EQ(a.receive_kind(), "joined");
  EXPECT_EQ(b.receive_kind(), "joined");

  EXPECT_EQ(server->send_login(LoginPeer::with_token(bob), {{"messsage", "hi bob"}}), 1u);
  EXPECT_EQ(b.receive_kind(), "hi bob");
  EXPECT_EQ(server->send_login_text(LoginPeer::all(), R"({"messsage":"all"})"), 3u);
  EXPECT_EQ(a.receive_kind(), "all");
  EXPECT_EQ(b.receive_kind(), "all");
  EXPECT_EQ(idle.receive_kind(), "all");

  EXPECT_EQ(server->close_login(LoginPeer::with_token(alice)), 1u);
  EXPECT_FALSE(a.receive());
  EXPECT_TRUE(a.ended());
  ASSERT_TRUE(server->wait_until([&] { return !server->login_connections()[0].open; }));
  EXPECT_EQ(server->send_login(LoginPeer::with_token(alice), {{"messsage", "x"}}), 0u);
  EXPECT_FALSE(b.receive(100ms)) << "b stays open and hears nothing more";
  EXPECT_FALSE(b.ended());
}

TEST_F(StandInTest, ShutdownSaysDisconnectedToEveryLoginClientThenCloses) {
  std::string token = alice_token();
  Framed joined(server->login_port()), fresh(server->login_port());
  joined.send(join(uid_of("alice"), token));
  EXPECT_EQ(joined.receive_kind(), "joined");
  ASSERT_TRUE(server->wait_until([&] { return server->login_connections().size() == 2; }));

  std::thread stopper([&] { server->stop(); });
  for (Framed* c : {&joined, &fresh}) {
    EXPECT_EQ(c->receive_kind(), "disconnected");
    EXPECT_FALSE(c->receive());
    EXPECT_TRUE(c->ended());
  }
  stopper.join();
  EXPECT_TRUE(post(server->http_port(), "/api/login?1", "").error) << "HTTP is closed too";
}

// The stand-in driven by the test's own thread: start() and poll().
TEST(StandInPolled, ServesWhilePolled) {
  StandIn::Options o;
  o.accounts.set_password("carol", "pw", 1000);
  StandIn s(std::move(o));
  s.start();
  Framed c(s.login_port());  // the kernel accepts before the stand-in does
  c.send(R"({"hello":"alive"})");
  ASSERT_TRUE(s.wait_until([&] { return s.login_messages().size() == 1; }));
  EXPECT_EQ(s.login_connections().at(0).alive_count, 1);
  s.send_login(LoginPeer::all(), {{"messsage", "ping"}});
  s.poll();
  EXPECT_EQ(c.receive_kind(), "ping");
}

}  // namespace
}  // namespace orv::stand_in::test
