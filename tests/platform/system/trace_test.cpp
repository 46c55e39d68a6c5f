// The trace never carries a password or a token, wherever they appear.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/system/trace.h"
#include "tests/support/recording_http.h"
#include "tests/support/recording_socket.h"

namespace orv {
namespace {

constexpr const char* kPassword = "Hunter2-pw";
constexpr const char* kToken = "tok-9f8e7d";

TEST(Trace, IsOffUnlessTurnedOn) {
  std::string seen;
  // The sink is in place before tracing is turned off, so an empty string shows that the switch
  // works and not that nobody listened. It refers to the local seen and must be removed before the
  // test returns.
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
  // Capital letters in "API" and "Password" show that key names are matched without regard to
  // case.
  auto other = http.post_form("/api/bet", {{"API", kToken}, {"token", kToken}}, {{"Password", kPassword}});

  auto sock = sockets.create();
  sock->connect("127.0.0.1", 3057);
  sockets.last().connect_ok();
  sock->send(std::string(R"({"hello":"join","uid":7,"phpsessid":null,"api":")") + kToken + R"("})");
  sockets.last().receive(std::string(R"({"messsage":"joined","token":")") + kToken +
                         R"(","nested":{"password":")" + kPassword + R"("},"list":[{"api_token":")" + kToken +
                         R"("}]})");
  // The text breaks off before its closing brace, so it can't be parsed and no key can be found to
  // blank. The whole text must give way to a placeholder.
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

// A long message or form is traced cut, on a character boundary, with its
// whole length, and blanked before it is cut; a short one whole.
TEST(Trace, LongMessagesAndFormsAreCutWithTheirLength) {
  // The token comes after the filler, at the very end. Everything around the filler adds 29 bytes.
  auto long_json = [](std::size_t n, const std::string& fill) {
    std::string v;
    while (v.size() < n) v += fill;
    return R"({"a":")" + v + R"(","token":")" + kToken + R"("})";
  };
  struct Case {
    const char* what;
    std::string text;
    bool cut;
  };
  // The second case is kTraceCut - 30 + 29, one byte under the limit, and stays whole. The last is
  // far over it but isn't cut, because unreadable text is replaced by a short placeholder first.
  const Case cases[] = {
      {"short", R"({"a":1})", false},
      {"just under the cut", long_json(kTraceCut - 30, "x"), false},
      {"long", long_json(5000, "x"), true},
      {"long, letters of two and three bytes at the cut", long_json(5000, "\xc3\xa9\xe2\x82\xac"), true},
      {"long and unreadable", std::string(5000, '{'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TraceCapture capture;
    trace_message("in", c.text);
    const std::string& out = capture.text();
    EXPECT_EQ(out.find(kToken), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line";
    // The length given is that of the message as it came in, before blanking: 5029 for the case of
    // 5000 x's.
    const std::string whole = "(cut, " + std::to_string(c.text.size()) + " bytes)";
    EXPECT_EQ(out.find(whole) != std::string::npos, c.cut) << out;
    EXPECT_LE(out.size(), kTraceCut + 40) << out;
    // No character is split: every lead byte has all its continuation bytes.
    for (std::size_t i = 0; i < out.size();) {
      const auto b = static_cast<unsigned char>(out[i]);
      const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      ASSERT_LE(i + n, out.size()) << out;
      // Continuation bytes have 10 as their top two bits. For C3 A9 the lead byte gives n = 2, and
      // A9 & C0 is 80.
      for (std::size_t k = 1; k < n; ++k) ASSERT_EQ(static_cast<unsigned char>(out[i + k]) & 0xC0, 0x80) << out;
      i += n;
    }
  }
  TraceCapture capture;
  const Params form = {{"password", kPassword}, {"bets", std::string(4000, '1')}};
  trace_request("/api/bet", {{"api_token", kToken}}, form);
  EXPECT_EQ(capture.text().find(kPassword), std::string::npos);
  EXPECT_EQ(capture.text().find(kToken), std::string::npos);
  // Unlike a message, a form reports its length after blanking: "password=***&bets=" is 18 bytes,
  // so with the 4000 digits it says 4018.
  const std::string whole = "(cut, " + std::to_string(redact_params(form).size()) + " bytes)";
  EXPECT_NE(capture.text().find(whole), std::string::npos) << capture.text();
  EXPECT_LE(capture.text().size(), kTraceCut + 80);
}

TEST(Trace, RedactsSecretKeysAtAnyDepthAndKeepsTheOthers) {
  // A secret key's value is replaced whole, be it number, list or string. "apis" only begins like
  // a secret key and keeps its value.
  EXPECT_EQ(redact_json(R"({"api":1,"a":{"token":[1,2]},"b":[{"password":"x"}],"apis":"keep"})"),
            R"({"api":"***","a":{"token":"***"},"b":[{"password":"***"}],"apis":"keep"})");
  EXPECT_EQ(redact_params({{"api_token", "t"}, {"user", "a b"}}), "api_token=***&user=a%20b");
}

}  // namespace
}  // namespace orv
