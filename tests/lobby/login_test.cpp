#include <gtest/gtest.h>

#include <cmath>

#include "app/main_screen.h"
#include "lobby/login_link.h"
#include "lobby/login_screen.h"
#include "platform/system/trace.h"
#include "tests/support/client_fixture.h"

namespace {

using orv::test::ClientFixture;
namespace json = boost::json;

std::optional<std::string> stored(ClientFixture& c, const char* key) {
  return c.m().login().remember_store()->get(key);
}

TEST(LogIn, SubmitSendsTheTypedTextsAndWaits) {
  ClientFixture c;
  c.type_into("username_txt", "a&b c");
  c.type_into("password_txt", "p=w+%");
  c.click("submit_btn");
  auto& req = c.http.last("/api/login");
  EXPECT_EQ(req.field("username"), "a&b c");
  EXPECT_EQ(req.field("password"), "p=w+%");
  EXPECT_EQ(req.field("dev"), "2");
  // The query is a fresh random number alone.
  ASSERT_EQ(req.query.size(), 1u);
  EXPECT_EQ(req.query[0].key, "");
  EXPECT_EQ(req.query[0].value, "0.25");
  EXPECT_EQ(c.text("error_txt"), "Loading ... ");
  EXPECT_EQ(c.text("password_txt"), "");
  EXPECT_EQ(c.m().record.user_name, "a&b c");
  EXPECT_FALSE(c.m().login().submit_armed());
  c.click("submit_btn");
  EXPECT_EQ(c.http.count("/api/login"), 1u);
}

TEST(LogIn, GoodAnswerFillsTheRecordAndJoins) {
  ClientFixture c;
  c.click("submit_btn");
  c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer(
      {{"uid", "77"}, {"credit", "2.5"}, {"rltGreen_60_on", "0"}, {"zorbit_on", true}, {"funtarget_on", nullptr}})));
  EXPECT_EQ(c.text("error_txt"), "");
  auto& r = c.m().record;
  EXPECT_EQ(r.login_uid, 77);
  EXPECT_EQ(r.uid, 77);
  EXPECT_EQ(r.user, "ann");
  EXPECT_EQ(r.api, "tok1");
  EXPECT_EQ(r.agent_id, "ag");
  EXPECT_EQ(r.stock_id, "st");
  EXPECT_EQ(r.game_balance, 2.5);
  EXPECT_FALSE(c.m().flags.on("rltGreen_60_on"));
  EXPECT_TRUE(c.m().flags.on("zorbit_on"));
  EXPECT_FALSE(c.m().flags.on("funtarget_on"));  // null is 0
  auto& sock = c.sockets.last();
  EXPECT_EQ(sock.host, "api.test");
  EXPECT_EQ(sock.port, 3057);
  sock.connect_ok();
  auto join = sock.last_sent_json().as_object();
  EXPECT_EQ(join.at("hello"), "join");
  EXPECT_EQ(join.at("uid"), 77);
  EXPECT_TRUE(join.at("phpsessid").is_null());
  EXPECT_EQ(join.at("api"), "tok1");
  EXPECT_EQ(c.screen(), 1);
  EXPECT_FALSE(c.m().login().submit_armed());
  sock.receive(R"({"messsage":"joined"})");
  EXPECT_EQ(c.screen(), 2);
}

TEST(LogIn, MissingCreditIsNotANumber) {
  ClientFixture c;
  auto a = ClientFixture::login_answer();
  a.erase("credit");
  c.click("submit_btn");
  c.http.last("/api/login").respond_json(json::value(a));
  EXPECT_TRUE(std::isnan(c.m().record.game_balance));
}

TEST(LogIn, VersionDecidesBetweenLogInAndTheOffer) {
  struct Case {
    const char* version;  // JSON, or nullptr for a missing key
    bool logs_in;
  };
  const Case cases[] = {{"\"5.0\"", true}, {"5", true}, {"\"5\"", false}, {"\"5.1\"", false}, {nullptr, false}};
  for (const auto& k : cases) {
    ClientFixture c;
    auto a = ClientFixture::login_answer();
    if (k.version) a["version"] = json::parse(k.version);
    else a.erase("version");
    c.click("submit_btn");
    c.http.last("/api/login").respond_json(json::value(a));
    SCOPED_TRACE(k.version ? k.version : "missing");
    EXPECT_EQ(c.sockets.last().connects, k.logs_in ? 1 : 0);
    EXPECT_EQ(c.visible("version_available"), !k.logs_in);
    EXPECT_EQ(c.text("error_txt"), "");
    EXPECT_FALSE(c.m().login().submit_armed());
    if (!k.logs_in) {
      EXPECT_EQ(c.m().record.api, "");  // nothing taken from the answer
      c.click("version_available");
      ASSERT_EQ(c.system.opened_urls.size(), 1u);
      EXPECT_EQ(c.system.opened_urls[0], "http://api.test/downloads/orvanta.apk");
      EXPECT_EQ(c.screen(), 1);
    }
  }
}

TEST(LogIn, FailuresShowTheirTextAndArmSubmitAgain) {
  struct Case {
    const char* name;
    std::function<void(orv::test::RecordedRequest&)> outcome;
    const char* status_line;
  };
  const Case cases[] = {
      {"refused", [](auto& r) { r.respond(R"({"status":false,"message":"Wrong  password <b>"})"); },
       "Wrong  password <b>"},
      {"refused, status 0", [](auto& r) { r.respond(R"({"status":0,"message":"No"})"); }, "No"},
      {"unreadable", [](auto& r) { r.respond("<html>502</html>"); }, "Network Error!!!"},
      {"io error", [](auto& r) { r.fail_io(); }, "Network Error!!!"},
      {"security error", [](auto& r) { r.fail_security(); }, "Network Error!!!"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ClientFixture c;
    c.type_into("password_txt", "secret");
    c.click("submit_btn");
    k.outcome(c.http.last("/api/login"));
    EXPECT_EQ(c.text("error_txt"), k.status_line);
    EXPECT_EQ(c.text("password_txt"), "");
    EXPECT_TRUE(c.m().login().submit_armed());
    EXPECT_EQ(c.sockets.last().connects, 0);
    c.click("submit_btn");
    EXPECT_EQ(c.http.count("/api/login"), 2u);
  }
}

TEST(RememberedLogIn, TickedSubmitRemembersEvenAWrongPassword) {
  ClientFixture c;
  c.type_into("username_txt", "ann");
  c.type_into("password_txt", "wrong");
  c.click("remember_btn");
  EXPECT_EQ(c.t.frame("screen/remember_btn"), 2);
  c.click("submit_btn");
  // Written at submit, before any answer.
  EXPECT_EQ(stored(c, "remember"), "true");
  EXPECT_EQ(stored(c, "username"), "ann");
  EXPECT_FALSE(stored(c, "password"));
  EXPECT_EQ(c.secrets.secrets["orvanta_remember"], "wrong");
  EXPECT_FALSE(c.m().login().remember_store()->dirty());
  c.http.last("/api/login").respond(R"({"status":false,"message":"Bad"})");
  // The next showing of screen 1 (a new start) fills both fields in.
  c.stop_client();
  c.start_client();
  EXPECT_EQ(c.text("username_txt"), "ann");
  EXPECT_EQ(c.text("password_txt"), "wrong");
  EXPECT_EQ(c.t.frame("screen/remember_btn"), 2);
}

TEST(RememberedLogIn, UntickedSubmitClears) {
  ClientFixture c;
  c.type_into("username_txt", "ann");
  c.type_into("password_txt", "pw");
  c.click("remember_btn");
  c.click("submit_btn");
  c.http.last("/api/login").fail_io();
  c.click("remember_btn");  // unticked again
  c.type_into("password_txt", "pw");
  c.click("submit_btn");
  EXPECT_EQ(stored(c, "remember"), "false");
  EXPECT_EQ(stored(c, "username"), " ");
  EXPECT_EQ(c.secrets.secrets["orvanta_remember"], " ");
  c.stop_client();  // a normal exit writes the store
  c.start_client();
  EXPECT_EQ(c.text("username_txt"), "");
  EXPECT_EQ(c.text("password_txt"), "");
  EXPECT_EQ(c.t.frame("screen/remember_btn"), 1);
}

TEST(RememberedLogIn, OldPlainPasswordMovesAndNeverStaysInTheClear) {
  for (bool protected_storage : {true, false}) {
    SCOPED_TRACE(protected_storage ? "with protected storage" : "without");
    ClientFixture c(false);
    {
      auto store = orv::KeyValueStore::open(c.data_dir, "orvanta_remember");
      store->set("username", "old");
      store->set("remember", "true");
      store->set("password", "plain-pw");
      store->flush();
    }
    c.secrets.available = protected_storage;
    c.start_client();
    EXPECT_FALSE(stored(c, "password"));
    EXPECT_EQ(c.text("username_txt"), "old");
    EXPECT_EQ(c.text("password_txt"), protected_storage ? "plain-pw" : "");
    // Gone from the file at once, not only at the next write.
    auto reread = orv::KeyValueStore::open(c.data_dir, "orvanta_remember");
    EXPECT_FALSE(reread->contains("password"));
    EXPECT_EQ(c.secrets.secrets.count("orvanta_remember"), protected_storage ? 1u : 0u);
  }
}

TEST(LoginSocket, ExactlyOneKeepAliveEvery40SecondsAcrossTwoLogIns) {
  ClientFixture c;
  c.log_in();
  auto* first = &c.sockets.last();
  c.t.advance(40000);
  EXPECT_EQ(first->sent().size(), 2u);  // join, alive
  EXPECT_EQ(first->last_sent_json().at("hello"), "alive");
  // Back to screen 1 (as a round game's answer would), the old link left open.
  c.m().show_screen(1);
  EXPECT_FALSE(first->listened_to());
  EXPECT_TRUE(first->connected());
  c.log_in();
  auto* second = &c.sockets.last();
  ASSERT_NE(first, second);
  first->clear_sent();
  second->clear_sent();
  c.t.advance(120000);
  EXPECT_EQ(first->sent().size(), 0u);
  EXPECT_EQ(second->sent().size(), 3u);
  // Nothing on the old connection changes the client.
  first->receive(R"({"messsage":"login_failed"})");
  first->close_by_server();
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.text("error_txt"), "");
}

TEST(LoginSocket, SecondJoinedRestartsThePeriod) {
  ClientFixture c;
  c.log_in();
  auto& sock = c.sockets.last();
  sock.clear_sent();
  c.t.advance(30000);
  sock.receive(R"({"messsage":"joined"})");
  c.t.advance(30000);
  EXPECT_EQ(sock.sent().size(), 0u);
  c.t.advance(10000);
  EXPECT_EQ(sock.sent().size(), 1u);
  EXPECT_EQ(c.screen(), 2);
}

TEST(LoginSocket, LoginFailedArmsSubmitAndTheNextGoodAnswerJoinsAgain) {
  ClientFixture c;
  c.click("submit_btn");
  c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer()));
  auto& sock = c.sockets.last();
  sock.connect_ok();
  sock.receive(R"({"messsage":"login_failed"})");
  EXPECT_EQ(c.text("error_txt"), "Login failed. Try again!!!");
  EXPECT_TRUE(c.m().login().submit_armed());
  EXPECT_EQ(sock.client_closes, 1);
  c.click("submit_btn");
  c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer()));
  EXPECT_EQ(&c.sockets.last(), &sock);  // the same socket connects again
  EXPECT_EQ(sock.connects, 2);
  sock.connect_ok();
  sock.receive(R"({"messsage":"joined"})");
  EXPECT_EQ(c.screen(), 2);
}

TEST(LoginSocket, LossShowsOnlyOnTheLobby) {
  ClientFixture c;
  c.log_in();
  c.sockets.last().close_by_server();
  EXPECT_EQ(c.text("error_txt"), "Network error!!!");
  c.t.advance(80000);
  EXPECT_EQ(c.sockets.last().sent().size(), 1u);  // the join only
}

TEST(LoginSocket, CloseByTheClientShowsNothing) {
  ClientFixture c;
  c.log_in();
  c.m().close_login_socket();
  EXPECT_EQ(c.sockets.last().client_closes, 1);
  EXPECT_EQ(c.text("error_txt"), "");
  c.t.advance(40000);
  EXPECT_EQ(c.sockets.last().sent().size(), 1u);  // no keep-alive while unconnected
}

TEST(LoginSocket, UnknownAndUnreadableMessagesAreIgnored) {
  ClientFixture c;
  c.log_in();
  auto& sock = c.sockets.last();
  sock.receive(R"({"messsage":"something"})");
  sock.receive(R"({"messsage":"disconnected"})");
  sock.receive("not json");
  sock.receive(R"({"message":"login_failed"})");
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(c.text("error_txt"), "");
  EXPECT_TRUE(sock.connected());
}

TEST(LoginSocket, NoWordOnTheJoinLetsThePlayerTryAgain) {
  struct Case {
    const char* name;
    std::function<void(orv::test::RecordedSocket&, ClientFixture&)> happen;
  };
  const Case cases[] = {
      {"silence for 30 s", [](auto& s, auto& c) { s.connect_ok(); c.t.advance(30000); }},
      {"refused connection", [](auto& s, auto&) { s.fail_io(); }},
      {"closed before joined", [](auto& s, auto&) { s.connect_ok(); s.close_by_server(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ClientFixture c;
    c.click("submit_btn");
    c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer()));
    auto& sock = c.sockets.last();
    c.t.advance(29000);
    EXPECT_EQ(c.text("error_txt"), "");
    k.happen(sock, c);
    EXPECT_EQ(c.text("error_txt"), "Network Error!!!");
    EXPECT_TRUE(c.m().login().submit_armed());
    EXPECT_FALSE(sock.connected());
  }
}

TEST(Trace, CarriesNeitherPasswordNorToken) {
  orv::TraceCapture capture;
  ClientFixture c;
  c.type_into("password_txt", "pa55word-xyz");
  c.click("remember_btn");
  c.log_in("ann", "pa55word-xyz", {{"api_token", "tok-secret-123"}});
  c.http.last("/api/credit").respond(R"({"status":true,"credit":5})");
  c.t.advance(40000);
  EXPECT_NE(capture.text(), "");
  EXPECT_EQ(capture.text().find("pa55word-xyz"), std::string::npos) << capture.text();
  EXPECT_EQ(capture.text().find("tok-secret-123"), std::string::npos) << capture.text();
}

}  // namespace
