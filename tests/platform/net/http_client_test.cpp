// Wire tests of the HTTP client against a server on loopback.

#include <gtest/gtest.h>

#include "platform/net/beast_http_client.h"
#include "tests/platform/net/loopback.h"

namespace orv {
namespace {

using test::HttpServer;
using test::run_for;
using test::run_until;

// What reached the handlers of one request.
struct Outcomes {
  // The handlers capture this, so an Outcomes must stay where it is once wired and outlive the
  // request. The tests declare it before the request for that reason.
  std::vector<std::string> complete, io, security;
  int count() const { return static_cast<int>(complete.size() + io.size() + security.size()); }
  void wire(HttpRequest& r) {
    r.on_complete.on(this, [this](const std::string& s) { complete.push_back(s); });
    r.on_io_error.on(this, [this](const std::string& s) { io.push_back(s); });
    r.on_security_error.on(this, [this](const std::string& s) { security.push_back(s); });
  }
};

class HttpClientTest : public ::testing::Test {
 protected:
  BeastHttpClient client(std::uint16_t port, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    return BeastHttpClient(io, HttpConfig{"127.0.0.1", port, timeout});
  }
  // Posts and runs until an outcome arrives.
  Outcomes post(BeastHttpClient& c, std::string_view path, const Params& query = {}, const Params& fields = {}) {
    // Wiring after post_form loses nothing, because no outcome is delivered until io runs. The
    // request is destroyed on return, so no handler can later reach the local object.
    Outcomes out;
    auto req = c.post_form(path, query, fields);
    out.wire(*req);
    EXPECT_TRUE(run_until(io, [&] { return out.count() > 0; })) << "no outcome for " << path;
    // Runs on for 20 ms after the first outcome, so that a second one, such as a timeout following
    // a completion, would be counted by the next check.
    run_for(io, std::chrono::milliseconds(20));
    EXPECT_EQ(out.count(), 1);
    EXPECT_FALSE(req->pending());
    return out;
  }

  // Client and server share this context, so both advance on the test's own thread and just while
  // run_until or run_for is running it. As a fixture member it outlives the clients and servers
  // local to a test.
  boost::asio::io_context io;
};

TEST_F(HttpClientTest, SendsFormAndQueryPercentEncodedAndCompletesWithTheBody) {
  HttpServer server(io);
  server.body = R"({"status":true})";
  auto c = client(server.port());
  // Holds the characters with a meaning in a form body, then é and € as UTF-8 bytes, which must be
  // escaped byte by byte.
  const std::string tricky = "a b&c=d+e%f/\xC3\xA9\xE2\x82\xAC";
  Params query{{"api_token", "t&k=n+%"}, {"cookie", "0.25"}};
  Params fields{{"username", tricky}, {"password", "p w"}, {"dev", "2"}, {"k y", "=&"}};

  auto out = post(c, "/api/login", query, fields);

  ASSERT_EQ(out.complete, std::vector<std::string>{R"({"status":true})"});
  ASSERT_EQ(server.received.size(), 1u);
  const auto& req = server.received[0];
  EXPECT_EQ(req.method(), boost::beast::http::verb::post);
  EXPECT_EQ(req[boost::beast::http::field::content_type], "application/x-www-form-urlencoded");
  // The value t&k=n+% becomes t%26k%3Dn%2B%25, so its own & and = cannot be read as separators.
  // The dot in 0.25 stays as it is.
  EXPECT_EQ(req.target(), "/api/login?api_token=t%26k%3Dn%2B%25&cookie=0.25");
  // A space is written as %20 rather than +, in keys as well as values: "k y" with the value "=&"
  // becomes k%20y=%3D%26.
  EXPECT_EQ(req.body(),
            "username=a%20b%26c%3Dd%2Be%25f%2F%C3%A9%E2%82%AC&password=p%20w&dev=2&k%20y=%3D%26");
  EXPECT_EQ(decode_params(req.body()), fields);
}

TEST_F(HttpClientTest, AKeylessQueryItemIsTheValueAlone) {
  HttpServer server(io);
  auto c = client(server.port());
  post(c, "/api/login", {{"", "0.5"}}, {});
  ASSERT_EQ(server.received.size(), 1u);
  EXPECT_EQ(server.received[0].target(), "/api/login?0.5");
  EXPECT_EQ(server.received[0].body(), "");
}

TEST_F(HttpClientTest, StatusDecidesBetweenCompletionAndIoError) {
  struct Case {
    unsigned status;
    bool completes;
  };
  // A 302 counts as a failure: the redirect is reported as an I/O error and not followed.
  for (Case c : {Case{200, true}, Case{204, true}, Case{302, false}, Case{404, false}, Case{500, false}}) {
    HttpServer server(io);
    server.status = c.status;
    // HTTP allows no body with a 204, and the client must still complete such a request.
    server.body = c.status == 204 ? "" : "<html>error page</html>";
    auto cl = client(server.port());
    auto out = post(cl, "/api/credit");
    EXPECT_EQ(out.complete.size(), c.completes ? 1u : 0u) << c.status;
    EXPECT_EQ(out.io.size(), c.completes ? 0u : 1u) << c.status;
    if (!c.completes && !out.io.empty()) EXPECT_EQ(out.io[0], "HTTP " + std::to_string(c.status));
  }
}

TEST_F(HttpClientTest, RefusedConnectionIsAnIoError) {
  auto c = client(test::closed_port(io));
  auto out = post(c, "/api/login");
  EXPECT_EQ(out.io.size(), 1u);
}

TEST_F(HttpClientTest, ServerThatResetsIsAnIoError) {
  HttpServer server(io);
  server.mode = HttpServer::Mode::reset;
  auto c = client(server.port());
  auto out = post(c, "/api/login");
  EXPECT_EQ(out.io.size(), 1u);
  // The request did arrive, so the error comes from losing the connection while waiting for the
  // answer, not from failing to connect.
  EXPECT_EQ(server.received.size(), 1u);
}

TEST_F(HttpClientTest, SilentServerTimesOutIntoAnIoError) {
  HttpServer server(io);
  server.mode = HttpServer::Mode::silent;
  auto c = client(server.port(), std::chrono::milliseconds(150));
  auto out = post(c, "/api/time");
  ASSERT_EQ(out.io.size(), 1u);
  EXPECT_EQ(out.io[0], "timed out");
}

TEST_F(HttpClientTest, AnswerOverOneMebibyteIsAnIoErrorOneOfExactlyThatSizeIsNot) {
  constexpr std::size_t kMiB = 1024 * 1024;
  // The limit is inclusive: 1048576 bytes complete, 1048577 fail.
  for (std::size_t size : {kMiB, kMiB + 1}) {
    HttpServer server(io);
    server.body.assign(size, 'x');
    auto c = client(server.port());
    auto out = post(c, "/api/credit");
    if (size == kMiB) {
      ASSERT_EQ(out.complete.size(), 1u);
      EXPECT_EQ(out.complete[0].size(), kMiB);
    } else {
      ASSERT_EQ(out.io.size(), 1u);
      EXPECT_EQ(out.io[0], "answer over the size limit");
    }
  }
}

// Hostile answers: whatever part of the message the bytes belong to, the
// client reads a bounded amount, then ends the exchange as an I/O error.
TEST_F(HttpClientTest, EndlessFramingIsCutOffAsAnIoErrorAfterABoundedRead) {
  struct Case {
    const char* name;
    std::string head, filler;
  };
  const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Each of these chunks takes 1007 bytes on the wire to carry one byte of body. Even 256 MiB of
  // them hold about 266 thousand body bytes, well under the 1 MiB limit, so counting the body
  // alone would never stop the read.
  std::string tiny_chunk = "1;" + std::string(1000, 'e') + "\r\nx\r\n";
  std::string tiny_chunks;
  while (tiny_chunks.size() < 64 * 1024) tiny_chunks += tiny_chunk;
  std::vector<Case> cases = {
      {"an endless chunk extension", chunked + "1;", std::string(64 * 1024, 'e')},
      {"endless headers", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(1000, 'h') + "\r\n"},
      {"one-byte chunks with long extensions", chunked, tiny_chunks},
      {"an endless chunk size", chunked, std::string(64 * 1024, '0')},
  };
  // Eight times the 32 MiB that the last check allows, so a client that goes on reading is clearly
  // told apart from one that stops.
  constexpr std::size_t kCap = 256u << 20;
  for (const auto& c : cases) {
    test::RawServer server(io);
    auto cl = client(server.port());
    Outcomes out;
    auto req = cl.post_form("/api/credit", {}, {});
    out.wire(*req);
    // The flood needs an accepted connection to write to, so the client has to connect first.
    ASSERT_TRUE(run_until(io, [&] { return server.has_peer(); })) << c.name;
    std::size_t sent = 0;
    bool done = false;
    server.flood(c.head, c.filler, kCap, sent, done);
    ASSERT_TRUE(run_until(io, [&] { return out.count() > 0; }, std::chrono::seconds(20))) << c.name;
    ASSERT_EQ(out.io.size(), 1u) << c.name;
    EXPECT_EQ(out.io[0], "answer over the size limit") << c.name;
    // The peer's writes go on after the client has given up. Waiting for done lets sent settle
    // before it is checked, and before both variables go out of scope.
    run_until(io, [&] { return done; });
    // What the client read is bounded; the rest stayed in the socket buffers
    // until the peer's writes failed.
    EXPECT_LT(sent, 32u << 20) << c.name;
  }
}

TEST_F(HttpClientTest, APeerThatTricklesIsEndedByTheDeadline) {
  test::RawServer server(io);
  // The deadline covers the whole exchange and is not renewed by arriving bytes; a timeout on
  // silence alone would not end a peer that keeps sending a little.
  auto cl = client(server.port(), std::chrono::milliseconds(400));
  Outcomes out;
  auto started = std::chrono::steady_clock::now();
  auto req = cl.post_form("/api/credit", {}, {});
  out.wire(*req);
  ASSERT_TRUE(run_until(io, [&] { return server.has_peer(); }));
  bool done = false;
  server.trickle("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'x'), done);
  ASSERT_TRUE(run_until(io, [&] { return out.count() > 0; }));
  auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(out.io.size(), 1u);
  EXPECT_EQ(out.io[0], "timed out");
  EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(HttpClientTest, AddressesOutsideTheApiHostAreSecurityErrorsAndSendNothing) {
  HttpServer server(io);
  auto c = client(server.port());
  std::string port = std::to_string(server.port());
  // Refused are another host, port or scheme, an address without a scheme, user info, a path
  // without a leading slash, a query or fragment inside the path, and line breaks or spaces that
  // could alter the request line.
  for (const std::string& path : std::vector<std::string>{"http://evil.example/api/login", "http://127.0.0.1:1/api/login",
                           "https://127.0.0.1:" + port + "/api/login", "//evil.example/api/login",
                           "http://user@127.0.0.1:" + port + "/api/login", "api/login", "",
                           "/api/login?x=1", "/api/login#f", "/api/login\r\nX-Injected: 1", "/api/ login"}) {
    auto out = post(c, path);
    EXPECT_EQ(out.security.size(), 1u) << path;
  }
  EXPECT_TRUE(server.received.empty());

  // A full address with the client's own scheme, host and port is accepted, and just its path is
  // sent as the target.
  auto same_host = post(c, "http://127.0.0.1:" + port + "/api/login");
  EXPECT_EQ(same_host.complete.size(), 1u);
  ASSERT_EQ(server.received.size(), 1u);
  EXPECT_EQ(server.received[0].target(), "/api/login");
}

TEST_F(HttpClientTest, DestroyedOrCancelledRequestCallsNoHandler) {
  HttpServer server(io);
  server.body = "late";
  auto c = client(server.port());
  Outcomes gone, cancelled;
  {
    auto req = c.post_form("/api/credit", {}, {});
    gone.wire(*req);
    // Waits until the server has the request, so the handle is destroyed at the end of this block
    // with an exchange under way, not before it began.
    run_until(io, [&] { return !server.received.empty(); });
  }
  auto req = c.post_form("/api/credit", {}, {});
  cancelled.wire(*req);
  run_until(io, [&] { return server.received.size() == 2; });
  // Unlike the destroyed request above, this object stays alive with its handlers attached, so
  // cancel() itself must end the pending state and keep the late answer from them.
  req->cancel();
  EXPECT_FALSE(req->pending());
  run_for(io, std::chrono::milliseconds(100));
  EXPECT_EQ(gone.count(), 0);
  EXPECT_EQ(cancelled.count(), 0);
}

TEST_F(HttpClientTest, AHandlerMayDestroyItsRequest) {
  HttpServer server(io);
  auto c = client(server.port());
  std::unique_ptr<HttpRequest> req = c.post_form("/api/credit", {}, {});
  int calls = 0;
  req->on_complete.on(this, [&](const std::string&) {
    ++calls;
    // Destroys the request from inside its own signal, so the code that called the handler must
    // not touch the request afterwards. The 20 ms run below gives any leftover completion time to
    // show itself.
    req.reset();
  });
  run_until(io, [&] { return calls > 0; });
  run_for(io, std::chrono::milliseconds(20));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(req, nullptr);
}

TEST_F(HttpClientTest, NoOutcomeArrivesBeforePostFormReturns) {
  auto c = client(test::closed_port(io));
  Outcomes out;
  // This address can be refused without any network traffic, yet the error must wait for io to
  // run. Reported inside post_form, it would come before the caller had attached a handler and be
  // lost.
  auto refused = c.post_form("http://evil.example/", {}, {});
  out.wire(*refused);
  EXPECT_EQ(out.count(), 0);
  EXPECT_TRUE(refused->pending());
  run_until(io, [&] { return out.count() > 0; });
  EXPECT_EQ(out.security.size(), 1u);
}

}  // namespace
}  // namespace orv
