// The trace never carries a password or a token, wherever they appear.

#include <gtest/gtest.h>

#include "platform/system/trace.h"
#include "tests/support/recording_http.h"
#include "tests/support/recording_socket.h"

namespace orv {
namespace {

constexpr const char* kPassword = "Hunter2-pw";
constexpr const char* kToken = "tok-9f8e7d";

TEST(Trace, IsOffUnlessTurnedOn) {
  std::string seen;
  set_trace_sink([&](std::string_view l) { seen += l; });
  set_trace_enabled(false);
  trace("hello");
  trace_request("/api/credit", {}, {});
  trace_message("sent", "{}");
  EXPECT_EQ(seen, "");
  set_trace_sink(nullptr);
}

TEST(Trace, ALogInThroughTheDoublesLeavesNoSecretInTheTrace) {
  TraceCapture capture;
  test::RecordingHttpClient http;
  test::RecordingSocketFactory sockets;

  auto login = http.post_form("/api/login", {{"", "0.123"}},
                              {{"username", "alice"}, {"password", kPassword}, {"dev", "2"}});
  http.last().respond(std::string(R"({"status":true,"api_token":")") + kToken + R"(","uid":7})");
  auto credit = http.post_form("/api/credit", {{"api_token", kToken}, {"cookie", "0.5"}}, {});
  auto other = http.post_form("/api/bet", {{"API", kToken}, {"token", kToken}}, {{"Password", kPassword}});

  auto sock = sockets.create();
  sock->connect("127.0.0.1", 3057);
  sockets.last().connect_ok();
  sock->send(std::string(R"({"hello":"join","uid":7,"phpsessid":null,"api":")") + kToken + R"("})");
  sockets.last().receive(std::string(R"({"messsage":"joined","token":")") + kToken +
                         R"(","nested":{"password":")" + kPassword + R"("},"list":[{"api_token":")" + kToken +
                         R"("}]})");
  trace_message("broken", std::string(R"({"api":")") + kToken);

  const std::string& out = capture.text();
  EXPECT_EQ(out.find(kPassword), std::string::npos) << out;
  EXPECT_EQ(out.find(kToken), std::string::npos) << out;
  // The rest of each line is still there to read.
  EXPECT_NE(out.find("POST /api/login?0.123 form: username=alice&password=***&dev=2"), std::string::npos) << out;
  EXPECT_NE(out.find("/api/credit?api_token=***&cookie=0.5"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("hello":"join")"), std::string::npos) << out;
  EXPECT_NE(out.find(R"("messsage":"joined")"), std::string::npos) << out;
  EXPECT_NE(out.find("broken: <unreadable"), std::string::npos) << out;
}

TEST(Trace, RedactsSecretKeysAtAnyDepthAndKeepsTheOthers) {
  EXPECT_EQ(redact_json(R"({"api":1,"a":{"token":[1,2]},"b":[{"password":"x"}],"apis":"keep"})"),
            R"({"api":"***","a":{"token":"***"},"b":[{"password":"***"}],"apis":"keep"})");
  EXPECT_EQ(redact_params({{"api_token", "t"}, {"user", "a b"}}), "api_token=***&user=a%20b");
}

}  // namespace
}  // namespace orv
