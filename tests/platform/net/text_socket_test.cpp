// Wire tests of the text socket against a raw server on loopback.

#include <gtest/gtest.h>

#include "platform/net/asio_text_socket.h"
#include "tests/platform/net/loopback.h"

namespace orv {
namespace {

using test::RawServer;
using test::run_for;
using test::run_until;
using namespace std::chrono_literals;
using namespace std::string_literals;

// Everything the socket raised, in order.
struct Log {
  std::vector<std::string> events;  // "connected", "data:<text>", "io:<why>", "security", "closed"
  // The handlers hold this log's address, so a test declares its Log before the socket, which is
  // then destroyed first.
  void wire(TextSocket& s) {
    s.on_connected.on(this, [this] { events.push_back("connected"); });
    s.on_data.on(this, [this](const std::string& t) { events.push_back("data:" + t); });
    s.on_io_error.on(this, [this](const std::string& w) { events.push_back("io:" + w); });
    s.on_security_error.on(this, [this](const std::string&) { events.push_back("security"); });
    s.on_closed.on(this, [this] { events.push_back("closed"); });
  }
  std::size_t count(std::string_view prefix) const {
    return std::count_if(events.begin(), events.end(), [&](auto& e) { return e.starts_with(prefix); });
  }
};

class TextSocketTest : public ::testing::Test {
 protected:
  std::unique_ptr<TextSocket> make(std::size_t limit = 1024 * 1024) {
    AsioTextSocketFactory factory(io, SocketConfig{"127.0.0.1", 30s, limit});
    return factory.create();
  }
  // A socket connected to server, with log wired.
  std::unique_ptr<TextSocket> connected(RawServer& server, Log& log, std::size_t limit = 1024 * 1024) {
    auto s = make(limit);
    log.wire(*s);
    s->connect("127.0.0.1", server.port());
    // Both ends are awaited, since the client may see the connection before the server's accept
    // handler has run, and RawServer::write needs the accepted socket.
    EXPECT_TRUE(run_until(io, [&] { return s->connected() && server.has_peer(); }));
    EXPECT_EQ(log.events, std::vector<std::string>{"connected"});
    log.events.clear();
    return s;
  }

  boost::asio::io_context io;
};

TEST_F(TextSocketTest, MessagesSplitOneByteAtATimeArriveWhole) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  bool done = false;
  // The s suffix keeps the zero bytes, where a plain literal would end at the first. Single-byte
  // writes also split the two bytes of \xC3\xA9, so a read can end inside a character.
  server.trickle("{\"a\":\"\xC3\xA9\"}\0{\"b\":2}\0"s, done);
  ASSERT_TRUE(run_until(io, [&] { return done && log.events.size() >= 2; }));
  EXPECT_EQ(log.events, (std::vector<std::string>{"data:{\"a\":\"\xC3\xA9\"}", "data:{\"b\":2}"}));
}

TEST_F(TextSocketTest, SeveralMessagesInOneWriteArriveOneByOneAndAPartialOneWaits) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  // Two zero bytes in a row enclose an empty message, which is raised as empty data rather than
  // skipped. The tail has no zero byte yet; the extra 30 ms would show it if it came out early.
  server.write("{\"n\":1}\0{\"n\":2}\0\0{\"n\":"s);
  ASSERT_TRUE(run_until(io, [&] { return log.events.size() >= 3; }));
  run_for(io, 30ms);
  EXPECT_EQ(log.events, (std::vector<std::string>{"data:{\"n\":1}", "data:{\"n\":2}", "data:"}));
  server.write("3}\0"s);
  ASSERT_TRUE(run_until(io, [&] { return log.events.size() >= 4; }));
  EXPECT_EQ(log.events.back(), "data:{\"n\":3}");
}

TEST_F(TextSocketTest, SentMessagesAreQueuedWholeEachEndedByAZeroByte) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  std::string big = "{\"x\":\"" + std::string(300000, 'y') + "\"}";
  // The loop does not run between these sends, so the later messages must queue, in order, behind
  // the 300,008 bytes of the first.
  EXPECT_TRUE(s->send(big));
  EXPECT_TRUE(s->send("{\"hello\":\"alive\"}"));
  EXPECT_TRUE(s->send("{\"hello\":\"\xE2\x82\xAC\"}"));
  // A zero byte inside a message would read as its end and make two of one, so the send is refused
  // and nothing of it reaches the server.
  EXPECT_FALSE(s->send("a\0b"s));
  std::string want = big + '\0' + "{\"hello\":\"alive\"}" + '\0' + "{\"hello\":\"\xE2\x82\xAC\"}" + '\0';
  ASSERT_TRUE(run_until(io, [&] { return server.received().size() >= want.size(); }));
  EXPECT_EQ(server.received(), want);
}

TEST_F(TextSocketTest, CloseByTheServerRaisesClosedOnly) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  server.write("{\"last\":1}\0{\"cut"s);
  // The first message must arrive before the server closes; the unfinished second is then dropped
  // without an event, and the orderly end is not an error.
  run_until(io, [&] { return !log.events.empty(); });
  server.close();
  ASSERT_TRUE(run_until(io, [&] { return log.count("closed") > 0; }));
  run_for(io, 30ms);
  EXPECT_EQ(log.events, (std::vector<std::string>{"data:{\"last\":1}", "closed"}));
  EXPECT_FALSE(s->connected());
  EXPECT_FALSE(s->send("{}"));
}

TEST_F(TextSocketTest, ResetByTheServerIsAnIoError) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  // Closing with a zero linger time sends a reset instead of an orderly end, so the client's read
  // fails rather than finishing.
  server.reset();
  ASSERT_TRUE(run_until(io, [&] { return !log.events.empty(); }));
  EXPECT_EQ(log.count("io:"), 1u);
  EXPECT_FALSE(s->connected());
}

TEST_F(TextSocketTest, CloseByTheClientRaisesNothingAndCanConnectAgain) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  // The loop does not run between the write and the close, so the message has not been raised yet
  // and must not be raised afterwards.
  server.write("{\"pending\":1}\0"s);
  s->close();
  EXPECT_FALSE(s->connected());
  ASSERT_TRUE(run_until(io, [&] { return server.peer_closed(); }));
  run_for(io, 30ms);
  EXPECT_TRUE(log.events.empty());

  s->connect("127.0.0.1", server.port());
  ASSERT_TRUE(run_until(io, [&] { return s->connected() && server.accepted() == 2; }));
  EXPECT_EQ(log.events, std::vector<std::string>{"connected"});
}

TEST_F(TextSocketTest, DestroyingTheSocketFromADataHandlerStopsDelivery) {
  RawServer server(io);
  Log log;
  auto s = connected(server, log);
  s->on_data.on(&server, [&](const std::string&) { s.reset(); });
  // Both messages go in one write and can reach the client in one read, so delivery must notice
  // after the first handler call that the socket no longer exists.
  server.write("{\"n\":1}\0{\"n\":2}\0"s);
  ASSERT_TRUE(run_until(io, [&] { return s == nullptr; }));
  run_for(io, 30ms);
  EXPECT_EQ(log.events, std::vector<std::string>{"data:{\"n\":1}"});
}

TEST_F(TextSocketTest, MessageOverTheLimitEndsTheConnectionAsAnIoError) {
  struct Case {
    std::size_t limit;
    std::string bytes;
    std::vector<std::string> want;
  };
  constexpr std::size_t kMiB = 1024 * 1024;
  // The limit counts the message without its zero byte: at 8, eight bytes and a terminator pass,
  // nine fail. The third row fails with no terminator at all, so the size is checked while a
  // message is still growing, and the one completed before it is still delivered. Its literal is
  // in two pieces because \0 followed by 12 would be read as the octal escape \012.
  std::vector<Case> cases = {
      {8, "12345678\0"s, {"data:12345678"}},
      {8, "123456789\0"s, {"io:message over the size limit"}},
      {8, "ok\0" "123456789"s, {"data:ok", "io:message over the size limit"}},
      {kMiB, std::string(kMiB + 1, 'x'), {"io:message over the size limit"}},
      // A hostile peer's 10 MB without a terminator is cut off at the limit.
      {kMiB, std::string(10 * kMiB, 'x'), {"io:message over the size limit"}},
  };
  for (const auto& c : cases) {
    RawServer server(io);
    Log log;
    auto s = connected(server, log, c.limit);
    server.write(c.bytes);
    run_until(io, [&] { return log.count("io:") > 0 || log.events.size() >= c.want.size(); });
    run_for(io, 30ms);
    EXPECT_EQ(log.events, c.want) << c.limit << " / " << c.bytes.size();
    EXPECT_EQ(s->connected(), log.count("io:") == 0);
  }
}

TEST_F(TextSocketTest, RefusedConnectionIsAnIoError) {
  Log log;
  auto s = make();
  log.wire(*s);
  s->connect("127.0.0.1", test::closed_port(io));
  ASSERT_TRUE(run_until(io, [&] { return !log.events.empty(); }));
  EXPECT_EQ(log.count("io:"), 1u);
  // A connection that was never made raises no closed event after the error.
  EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(TextSocketTest, HostsOtherThanTheApiHostAndPortZeroAreSecurityErrors) {
  RawServer server(io);
  for (auto [host, port] : std::vector<std::pair<std::string, std::uint16_t>>{
           {"evil.example", server.port()}, {"127.0.0.2", server.port()}, {"127.0.0.1", 0}}) {
    Log log;
    auto s = make();
    log.wire(*s);
    s->connect(host, port);
    // The refusal comes later, from the loop, so the caller is not re-entered from its own
    // connect() call.
    EXPECT_TRUE(log.events.empty()) << "raised inside connect()";
    ASSERT_TRUE(run_until(io, [&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events, std::vector<std::string>{"security"}) << host << ":" << port;
  }
  run_for(io, 20ms);
  EXPECT_EQ(server.accepted(), 0);
}

TEST_F(TextSocketTest, SendBeforeConnectedIsRefused) {
  RawServer server(io);
  auto s = make();
  EXPECT_FALSE(s->send("{}"));
  s->connect("127.0.0.1", server.port());
  // connect() only starts the attempt; a send made before the loop has completed it is refused,
  // not queued for later.
  EXPECT_FALSE(s->send("{}"));
  EXPECT_FALSE(s->connected());
}

}  // namespace
}  // namespace orv
