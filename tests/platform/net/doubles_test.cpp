// The recording doubles behave as the real transports do where the scenario
// tests rely on it: no handler of a gone owner, no data on an unconnected
// socket, every request and message recorded.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "tests/support/recording_http.h"
#include "tests/support/recording_socket.h"

namespace orv {
namespace {

TEST(RecordingHttp, RecordsRequestsAndDeliversOneOutcomeToALiveOwner) {
  test::RecordingHttpClient http;
  std::vector<std::string> got;
  auto a = http.post_form("/api/login", {{"", "0.5"}}, {{"username", "al"}, {"password", "pw"}});
  // These handlers write into got, so its final content is the whole record of which handlers ran.
  a->on_complete.on(&got, [&](const std::string& t) { got.push_back("ok:" + t); });
  a->on_io_error.on(&got, [&](const std::string&) { got.push_back("io"); });
  auto b = http.post_form("/api/credit", {{"api_token", "t"}}, {});
  b->on_io_error.on(&got, [&](const std::string&) { got.push_back("io"); });

  EXPECT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.last("/api/login").field("password"), "pw");
  // last() without a path gives the newest request, here the credit one, while last(path) picks by
  // path. Both requests are on record before either is answered.
  EXPECT_EQ(http.last().query_value("api_token"), "t");
  EXPECT_EQ(http.pending().size(), 2u);

  http.last("/api/login").respond(R"({"status":true})");
  http.last("/api/login").fail_io();  // already answered: nothing
  EXPECT_FALSE(a->pending());
  // Drops the caller's handle while the double keeps its record, which is why the same request can
  // still be looked up, failed and found abandoned.
  b.reset();
  http.last("/api/credit").fail_io();  // owner gone: nothing
  EXPECT_TRUE(http.last("/api/credit").abandoned());
  EXPECT_EQ(got, (std::vector<std::string>{R"(ok:{"status":true})"}));
  // An unknown path both reports a test failure and throws. The inner macro takes the exception
  // and the outer one takes the failure; without the throw there would be a second failure, and
  // the outer macro accepts exactly one.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(http.last("/api/none"), std::runtime_error), "no request to /api/none");
}

TEST(RecordingSocket, PlaysTheServerAndRecordsWhatWasSent) {
  test::RecordingSocketFactory sockets;
  auto s = sockets.create();
  std::vector<std::string> got;
  s->on_connected.on(&got, [&] { got.push_back("connected"); });
  s->on_data.on(&got, [&](const std::string& t) { got.push_back(t); });
  s->on_closed.on(&got, [&] { got.push_back("closed"); });

  EXPECT_FALSE(s->send("{}"));
  s->connect("api.example", 3057);
  // This reference is used through a close, a reconnect and the destruction of the socket, so the
  // factory has to keep one record alive in place for all of them.
  auto& rec = sockets.last(3057);
  // connect() alone leaves the socket unconnected; the test decides when the server accepts by
  // calling connect_ok().
  EXPECT_FALSE(s->connected());
  rec.connect_ok();
  EXPECT_TRUE(s->connected());
  EXPECT_TRUE(s->send(R"({"hello":"join"})"));
  EXPECT_EQ(rec.last_sent_json().at("hello"), "join");
  rec.receive(R"({"messsage":"joined"})");
  s->close();
  EXPECT_EQ(rec.state(), test::RecordedSocket::State::closed_by_client);
  EXPECT_NONFATAL_FAILURE(rec.receive("{}"), "receive on a socket");
  s->connect("api.example", 3057);
  rec.connect_ok();
  rec.close_by_server();
  // The single "closed" comes from close_by_server(): the client's own close() earlier does not
  // raise on_closed.
  EXPECT_EQ(got, (std::vector<std::string>{"connected", R"({"messsage":"joined"})", "connected", "closed"}));
  s.reset();
  EXPECT_TRUE(rec.destroyed());
  rec.receive("{}");  // nobody listens: nothing, no failure
}

}  // namespace
}  // namespace orv
