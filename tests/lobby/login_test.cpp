/*
 * Takes a client from the log-in screen to the lobby and checks what it sends, stores and shows on
 * the way. A submit posts /api/login, a good answer fills the player record and connects a socket,
 * the client sends "join", and the server's "joined" opens screen 2 and starts a keep-alive every
 * 40 seconds. Tests play the server by answering recorded requests and sockets, and move time on
 * with the fixture's clock. The remembered name and tick live in a key-value file, while the
 * password goes to protected storage, so those tests stop and restart the client to see what
 * survives. Trace tests create their capture before the client, so that its start is covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/art.h"
#include "app/main_screen.h"
#include "lobby/login_link.h"
#include "lobby/login_screen.h"
#include "platform/system/trace.h"
#include "tests/support/client_fixture.h"
#include "tests/support/test_stage.h"

namespace {

using orv::test::ClientFixture;
namespace json = boost::json;

// Reads the store that the log-in screen itself holds, not the file, so a value seen here need not
// be on disk yet; tests that care also check dirty() or reopen the file. An absent key gives an
// empty optional.
std::optional<std::string> stored(ClientFixture& c, const char* key) {
  return c.m().login().remember_store()->get(key);
}

// The application's first frame leaves out the backdrop's felt, which follows
// in the next turn: once the start has settled, the backdrop is the one every
// other showing draws at once.
TEST(LogIn, AtTheStartTheFeltFollowsAFrameLater) {
  ClientFixture c;
  auto* bg = c.t.stage.try_find("screen/backdrop");
  ASSERT_NE(bg, nullptr);
  // A second stage draws the whole backdrop at once and serves as the reference. Only the bounds
  // are compared, which differ as long as the felt is absent.
  orv::test::TestStage other;
  auto* whole = orv::app::art::backdrop(other.stage, 0, 0);
  // bounds() may be empty, so both are checked before they are dereferenced below.
  ASSERT_TRUE(bg->graphics().bounds() && whole->graphics().bounds());
  EXPECT_NE(*bg->graphics().bounds(), *whole->graphics().bounds()) << "the first frame's backdrop";
  c.t.loop.turn();
  c.t.loop.turn();
  EXPECT_EQ(*bg->graphics().bounds(), *whole->graphics().bounds()) << "the backdrop a frame later";
}

TEST(LogIn, SubmitSendsTheTypedTextsAndWaits) {
  ClientFixture c;
  // Ampersand, space, equals, plus and percent each have a meaning of their own in a form body, so
  // these texts show whether the fields come through unchanged.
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
  // The password field is emptied at submit, before any answer, while the typed name is already in
  // the record.
  EXPECT_EQ(c.text("password_txt"), "");
  EXPECT_EQ(c.m().record.user_name, "a&b c");
  EXPECT_FALSE(c.m().login().submit_armed());
  // Submit is disarmed while a request is out, so this second click must not send another one.
  c.click("submit_btn");
  EXPECT_EQ(c.http.count("/api/login"), 1u);
}

TEST(LogIn, GoodAnswerFillsTheRecordAndJoins) {
  ClientFixture c;
  c.click("submit_btn");
  // The fields arrive in mixed JSON types on purpose: numbers as text, one flag as the text "0",
  // one as true and one as null. All must convert, so "77" becomes 77 and "2.5" becomes 2.5.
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
  // The recorded socket stays unconnected until the test says otherwise; the join goes out once
  // the connection stands.
  sock.connect_ok();
  auto join = sock.last_sent_json().as_object();
  EXPECT_EQ(join.at("hello"), "join");
  EXPECT_EQ(join.at("uid"), 77);
  // The key must be present with a null value: at() throws if it is left out.
  EXPECT_TRUE(join.at("phpsessid").is_null());
  EXPECT_EQ(join.at("api"), "tok1");
  // A connection and a sent join are not enough to leave the log-in screen; that takes the
  // server's "joined".
  EXPECT_EQ(c.screen(), 1);
  EXPECT_FALSE(c.m().login().submit_armed());
  // The key is spelled with three s's on the wire. A message under the ordinary spelling is
  // ignored, as UnknownAndUnreadableMessagesAreIgnored checks.
  sock.receive(R"({"messsage":"joined"})");
  EXPECT_EQ(c.screen(), 2);
}

TEST(LogIn, TextFieldsOfTheAnswerTakeANumberAsItsText) {
  struct Case {
    const char* key;
    const char* value;  // JSON
    // A pointer to the record member that the answer's key should fill, so one loop can check
    // different fields. The username is listed for two members because the answer fills both user
    // and user_name.
    std::string orv::app::player_record::*field;
    std::string expected;
  };
  using R = orv::app::player_record;
  // The numbers cover the kinds the JSON library tells apart: 987654321 is a signed integer,
  // 12345678901234567890 exceeds the signed 64-bit range and is held as unsigned, and 0.5 and 1e21
  // are doubles. A detour through double would lose digits of the second.
  const Case cases[] = {
      {"api_token", "987654321", &R::api, "987654321"},
      {"api_token", "12345678901234567890", &R::api, "12345678901234567890"},
      {"api_token", "0.5", &R::api, "0.5"},
      {"agent", "7", &R::agent_id, "7"},
      {"stocke", "-2.5", &R::stock_id, "-2.5"},
      {"username", "2.5", &R::user, "2.5"},
      {"username", "2.5", &R::user_name, "2.5"},
      {"username", "1e21", &R::user, "1e+21"},
      // What is neither a text nor a number leaves the start-up value.
      {"api_token", "true", &R::api, ""},
      {"agent", "null", &R::agent_id, "aaa"},
      {"stocke", "[1]", &R::stock_id, "bbb"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " " + k.value);
    ClientFixture c;
    c.click("submit_btn");
    c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer({{k.key, json::parse(k.value)}})));
    EXPECT_EQ(c.m().record.*k.field, k.expected);
  }
}

TEST(LogIn, ANumericTokenGoesAsItsTextToTheJoinAndEveryRequest) {
  ClientFixture c;
  c.log_in("ann", "pw", {{"api_token", 987654321}});
  // The join is the first message on the socket, hence index 0. The comparison is with a JSON
  // string, so a token passed on as a number would fail.
  auto join = c.sockets.last().sent_json().at(0).as_object();
  EXPECT_EQ(join.at("hello"), "join");
  EXPECT_EQ(join.at("api"), "987654321");
  EXPECT_EQ(c.http.last("/api/credit").query_value("api_token"), "987654321");
}

TEST(LogIn, LongNamesAndPasswordsAreSentWhole) {
  struct Case {
    const char* what;
    std::string unit;
    std::size_t count;
  };
  // The two-byte case has 300 letters but 600 bytes, so a limit counted in either unit, or a cut
  // in the middle of a letter, would show.
  const Case cases[] = {
      {"41 letters", "a", 41},
      {"256 letters", "b", 256},
      {"300 two-byte letters", "\xC3\xA9", 300},
      {"1000 letters", "c", 1000},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    std::string text;
    for (std::size_t i = 0; i < k.count; ++i) text += k.unit;
    ClientFixture c;
    c.type_into("username_txt", text);
    // The extra "p" makes the password differ from the name, so swapped fields are noticed.
    c.type_into("password_txt", "p" + text);
    EXPECT_EQ(c.text("username_txt"), text);
    c.click("remember_btn");
    c.click("submit_btn");
    auto& req = c.http.last("/api/login");
    EXPECT_EQ(req.field("username"), text);
    EXPECT_EQ(req.field("password"), "p" + text);
    // Submit has already stored the password by now, although the request is still unanswered, and
    // the stored copy must be whole as well.
    EXPECT_EQ(c.secrets.secrets["orvanta_remember"], "p" + text);
  }
}

TEST(LogIn, TheDownloadAddressIsTheApiHostAndPort) {
  struct Case {
    const char* host;
    std::uint16_t port;
    const char* url;
  };
  // Port 80 is left out of the address and any other port here is appended. A host that contains
  // colons is put in brackets, so that "fe80::1:2" with port 8443 gives [fe80::1:2]:8443 and the
  // port stays distinguishable.
  const Case cases[] = {
      {"api.test", 80, "http://api.test/downloads/orvanta.apk"},
      {"h", 8080, "http://h:8080/downloads/orvanta.apk"},
      {"::1", 80, "http://[::1]/downloads/orvanta.apk"},
      {"fe80::1:2", 8443, "http://[fe80::1:2]:8443/downloads/orvanta.apk"},
      {"127.0.0.1", 3000, "http://127.0.0.1:3000/downloads/orvanta.apk"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.url);
    // Passing false holds the client back, so that the host and port can be set before
    // start_client().
    ClientFixture c(false);
    c.settings.api_host = k.host;
    c.settings.http_port = k.port;
    c.start_client();
    c.click("submit_btn");
    // A version other than the accepted one brings up the download offer, which is what the next
    // click needs.
    c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer({{"version", "6.0"}})));
    c.click("version_available");
    ASSERT_EQ(c.system.opened_urls.size(), 1u);
    EXPECT_EQ(c.system.opened_urls[0], k.url);
  }
}

TEST(LogIn, MissingCreditIsNotANumber) {
  ClientFixture c;
  auto a = ClientFixture::login_answer();
  a.erase("credit");
  c.click("submit_btn");
  c.http.last("/api/login").respond_json(json::value(a));
  // An absent credit stays distinguishable from a real balance of 0.
  EXPECT_TRUE(c.m().record.game_balance.is_nan());
}

TEST(LogIn, VersionDecidesBetweenLogInAndTheOffer) {
  struct Case {
    const char* version;  // JSON, or nullptr for a missing key
    bool logs_in;
  };
  // A text has to read "5.0" exactly, so "5" is turned down, while the JSON number 5 is accepted.
  // A missing version counts as a wrong one.
  const Case cases[] = {{"\"5.0\"", true}, {"5", true}, {"\"5\"", false}, {"\"5.1\"", false}, {nullptr, false}};
  for (const auto& k : cases) {
    ClientFixture c;
    auto a = ClientFixture::login_answer();
    if (k.version) a["version"] = json::parse(k.version);
    else a.erase("version");
    c.click("submit_btn");
    c.http.last("/api/login").respond_json(json::value(a));
    SCOPED_TRACE(k.version ? k.version : "missing");
    // A socket is on record even when the offer is shown, so the check is on its number of
    // connects, not on its existence.
    EXPECT_EQ(c.sockets.last().connects, k.logs_in ? 1 : 0);
    EXPECT_EQ(c.visible("version_available"), !k.logs_in);
    EXPECT_EQ(c.text("error_txt"), "");
    // Submit stays disarmed in both outcomes: after a good answer the join is pending, and after a
    // wrong version only the offer is left.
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
    // Plays the server's part on the recorded request, by an answer or by a transport failure.
    std::function<void(orv::test::RecordedRequest&)> outcome;
    const char* status_line;
  };
  // A refusal shows the server's message as it stands, with its double space and its tag
  // untouched, and a numeric message as its text. Unreadable answers and transport failures share
  // one fixed text.
  const Case cases[] = {
      {"refused", [](auto& r) { r.respond(R"({"status":false,"message":"Wrong  password <b>"})"); },
       "Wrong  password <b>"},
      {"refused, status 0", [](auto& r) { r.respond(R"({"status":0,"message":"No"})"); }, "No"},
      {"refused, a whole number", [](auto& r) { r.respond(R"({"status":false,"message":404})"); }, "404"},
      {"refused, a fraction", [](auto& r) { r.respond(R"({"status":false,"message":2.5})"); }, "2.5"},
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
    // The second request proves that submit really works again, beyond what submit_armed()
    // reports.
    c.click("submit_btn");
    EXPECT_EQ(c.http.count("/api/login"), 2u);
  }
}

TEST(RememberedLogIn, TickedSubmitRemembersEvenAWrongPassword) {
  ClientFixture c;
  c.type_into("username_txt", "ann");
  c.type_into("password_txt", "wrong");
  c.click("remember_btn");
  // Frame 2 shows the box ticked and frame 1 unticked.
  EXPECT_EQ(c.t.frame("screen/remember_btn"), 2);
  c.click("submit_btn");
  // Written at submit, before any answer.
  EXPECT_EQ(stored(c, "remember"), "true");
  EXPECT_EQ(stored(c, "username"), "ann");
  // The password must not reach the key-value file; it goes to protected storage, which the next
  // line reads.
  EXPECT_FALSE(stored(c, "password"));
  EXPECT_EQ(c.secrets.secrets["orvanta_remember"], "wrong");
  // Not dirty means that the values have been written out, so they do not depend on a normal exit.
  EXPECT_FALSE(c.m().login().remember_store()->dirty());
  c.http.last("/api/login").respond(R"({"status":false,"message":"Bad"})");
  // The next showing of screen 1 (a new start) fills both fields in.
  c.stop_client();
  // The data directory and the protected storage belong to the fixture and outlast the client, so
  // the fields below are filled from what submit saved.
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
  // The failure arms submit again; without it the second click on submit would be ignored.
  c.http.last("/api/login").fail_io();
  c.click("remember_btn");  // unticked again
  // The first submit emptied the password field, so it is typed again.
  c.type_into("password_txt", "pw");
  c.click("submit_btn");
  EXPECT_EQ(stored(c, "remember"), "false");
  // Clearing writes a single space over the name and the password instead of removing the entries.
  // The next start must still show empty fields, not that space.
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
      // Prepares a file that holds the password in the clear. The inner scope ends this handle
      // before the client opens the same store.
      auto store = orv::KeyValueStore::open(c.data_dir, "orvanta_remember");
      store->set("username", "old");
      store->set("remember", "true");
      store->set("password", "plain-pw");
      store->flush();
    }
    // The move happens while the client starts, so the availability has to be set first.
    c.secrets.available = protected_storage;
    c.start_client();
    EXPECT_FALSE(stored(c, "password"));
    EXPECT_EQ(c.text("username_txt"), "old");
    // Without protected storage the password is dropped, not left in the file: the name is still
    // filled in, and the player types the password again.
    EXPECT_EQ(c.text("password_txt"), protected_storage ? "plain-pw" : "");
    // Gone from the file at once, not only at the next write.
    auto reread = orv::KeyValueStore::open(c.data_dir, "orvanta_remember");
    EXPECT_FALSE(reread->contains("password"));
    EXPECT_EQ(c.secrets.secrets.count("orvanta_remember"), protected_storage ? 1u : 0u);
  }
}

// Reads the raw bytes, past the store's own parsing, so that leftovers a parser would reject are
// found too. A file that cannot be opened gives an empty text.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(RememberedLogIn, NoPlainPasswordStaysOnDiskWhateverItsType) {
  struct Case {
    const char* file;
    const char* shown_name;  // after the start
  };
  // The first four files are readable and differ in the password's JSON type: only the password
  // goes and the name is kept. The last three cannot be parsed, so nothing in them survives, not
  // even the name.
  const Case cases[] = {
      {R"({"username":"old","remember":"true","password":31415})", "old"},
      {R"({"username":"old","remember":"true","password":null})", "old"},
      {R"({"username":"old","remember":"true","password":["plain-pw"]})", "old"},
      {R"({"username":"old","remember":"true","password":{"v":"plain-pw"}})", "old"},
      {R"({"username":"old","remember":"true","password":"plain-pw")", ""},  // cut short
      {R"({"password":"plain-pw","remember":"true",})", ""},
      {"password=plain-pw", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    ClientFixture c(false);
    // The store named "orvanta_remember" is kept in this file; the text is written directly so
    // that ill-formed content can be tried.
    const auto path = c.data_dir / "orvanta_remember.json";
    { std::ofstream(path, std::ios::binary) << k.file; }
    c.start_client();
    EXPECT_EQ(c.text("username_txt"), k.shown_name);
    const std::string on_disk = file_text(path);
    EXPECT_EQ(on_disk.find("password"), std::string::npos) << on_disk;
    EXPECT_EQ(on_disk.find("plain-pw"), std::string::npos) << on_disk;
    // An empty file would pass both searches above, so the file must also hold a JSON object.
    // parse() throws on an empty text, which fails the test.
    EXPECT_TRUE(boost::json::parse(on_disk).is_object()) << on_disk;
  }
}

TEST(RememberedLogIn, AnIllFormedByteTypedInTheNameLosesNothingRemembered) {
  ClientFixture c;
  c.type_into("username_txt", "ann\xED\xA0\x80");  // a surrogate: never well-formed
  c.type_into("password_txt", "pw\xC3");
  c.click("remember_btn");
  c.click("submit_btn");
  // The restart takes the name through the file and the password through protected storage, so
  // both have to cope with the ill-formed bytes.
  c.stop_client();
  c.start_client();
  // Each ill-formed byte becomes one replacement character, EF BF BD: the three bytes ED A0 80
  // give three of them, and the lone C3 in the password gives one.
  EXPECT_EQ(c.text("username_txt"), "ann\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(c.text("password_txt"), "pw\xEF\xBF\xBD");
  EXPECT_EQ(c.t.frame("screen/remember_btn"), 2);
}

TEST(RememberedLogIn, ARefusedPasswordRemembersNothingOfThatLogIn) {
  struct Case {
    const char* what;
    bool refuse_writes;  // the storage refuses writes but can still be cleared
    bool available;
  };
  // Storage can fail in two ways: it refuses the new password but can still be cleared, or it is
  // not there at all and the old password cannot be removed from it either.
  const Case cases[] = {{"writes refused", true, true}, {"no protected storage", false, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    orv::TraceCapture capture;
    ClientFixture c;
    // An earlier log-in was remembered.
    c.type_into("username_txt", "old");
    c.type_into("password_txt", "old-pw");
    c.click("remember_btn");
    c.click("submit_btn");
    // The failed request arms submit for the second log-in, and the box stays ticked for it.
    c.http.last("/api/login").fail_io();
    ASSERT_EQ(stored(c, "remember"), "true");
    c.secrets.refuse_writes = k.refuse_writes;
    c.secrets.available = k.available;
    c.type_into("username_txt", "new");
    c.type_into("password_txt", "new-pw");
    c.click("submit_btn");
    // The flag is turned off along with the refused password; left at "true", the next start could
    // pair a name with a password that does not belong to it.
    EXPECT_EQ(stored(c, "remember"), "false");
    EXPECT_NE(stored(c, "username"), "new");
    EXPECT_FALSE(c.m().login().remember_store()->dirty());  // written at once
    // The refusal must leave a line in the trace, but without the password itself.
    EXPECT_NE(capture.text().find("refused"), std::string::npos) << capture.text();
    EXPECT_EQ(capture.text().find("new-pw"), std::string::npos) << capture.text();
    // The next start fills in nothing: neither the new name beside the old
    // password nor the old log-in.
    c.stop_client();
    // Storage works again before the restart, so an old password still held there could be read.
    // The empty fields then come from the remembered state, not from a storage failure.
    c.secrets.refuse_writes = false;
    c.secrets.available = true;
    // Only a storage that can be reached can be cleared. In the other case the old password may
    // still be there, and the flag alone keeps it from being used.
    if (k.available) {
      EXPECT_EQ(c.secrets.secrets.count("orvanta_remember"), 0u);
    }
    c.start_client();
    EXPECT_EQ(c.text("username_txt"), "");
    EXPECT_EQ(c.text("password_txt"), "");
    EXPECT_EQ(c.t.frame("screen/remember_btn"), 1);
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
  // Showing screen 1 again detaches the client from the old socket without closing it, so the
  // server could still send on it.
  EXPECT_FALSE(first->listened_to());
  EXPECT_TRUE(first->connected());
  c.log_in();
  auto* second = &c.sockets.last();
  // After a return to screen 1 the next log-in uses a new socket, whereas a retry after a failed
  // join uses the same one again.
  ASSERT_NE(first, second);
  first->clear_sent();
  second->clear_sent();
  c.t.advance(120000);
  EXPECT_EQ(first->sent().size(), 0u);
  // 120 seconds hold three periods of 40. A timer left over from the first log-in would add
  // messages here or on the old socket.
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
  // This "joined" comes 30 seconds into the period and starts it afresh. After 30 more seconds the
  // old period would have ended, at 40, but the new one has not; the last 10 seconds complete it
  // and bring exactly one message.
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
  // The client closes the connection itself after a failed join, which leaves the socket free to
  // connect again.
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
  // The lobby's text has a small "e" in "error", unlike the "Network Error!!!" of the log-in
  // screen.
  EXPECT_EQ(c.text("error_txt"), "Network error!!!");
  // Two whole periods pass, so a keep-alive that outlived the connection would show up in the
  // count.
  c.t.advance(80000);
  EXPECT_EQ(c.sockets.last().sent().size(), 1u);  // the join only
}

TEST(LoginSocket, CloseByTheClientShowsNothing) {
  ClientFixture c;
  c.log_in();
  c.m().close_login_socket();
  EXPECT_EQ(c.sockets.last().client_closes, 1);
  // A close asked for by the client is not a loss, so the lobby shows no error text.
  EXPECT_EQ(c.text("error_txt"), "");
  c.t.advance(40000);
  EXPECT_EQ(c.sockets.last().sent().size(), 1u);  // no keep-alive while unconnected
}

TEST(LoginSocket, UnknownAndUnreadableMessagesAreIgnored) {
  ClientFixture c;
  c.log_in();
  auto& sock = c.sockets.last();
  sock.receive(R"({"messsage":"something"})");
  // Even "disconnected" has no effect as a message; a loss is noticed from the connection itself.
  sock.receive(R"({"messsage":"disconnected"})");
  sock.receive("not json");
  // The right value under the ordinary spelling "message" is ignored, since the client reads the
  // key with three s's.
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
  // Every case starts 29 seconds after the good answer, with the socket still unconnected. The
  // last one adds 1 second and reaches the limit of 30. The first connects at 29 and waits 30
  // more, so its limit has passed whether counted from the answer or from the connection.
  const Case cases[] = {
      {"silence for 30 s", [](auto& s, auto& c) { s.connect_ok(); c.t.advance(30000); }},
      {"refused connection", [](auto& s, auto&) { s.fail_io(); }},
      {"closed before joined", [](auto& s, auto&) { s.connect_ok(); s.close_by_server(); }},
      {"still connecting after 30 s", [](auto&, auto& c) { c.t.advance(1000); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ClientFixture c;
    c.click("submit_btn");
    c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer()));
    auto& sock = c.sockets.last();
    c.t.advance(29000);
    // One second before the limit nothing is shown yet, so the text below is the work of the case
    // itself.
    EXPECT_EQ(c.text("error_txt"), "");
    k.happen(sock, c);
    EXPECT_EQ(c.text("error_txt"), "Network Error!!!");
    EXPECT_TRUE(c.m().login().submit_armed());
    EXPECT_FALSE(sock.connected());
    // The attempt is over whatever its state: a late connect and "joined"
    // can neither join nor leave the log-in screen.
    EXPECT_FALSE(sock.connecting());
    // Some cases have sent a join by now and others have not, so the count is compared with itself
    // before and after the late events.
    const std::size_t sent = sock.sent().size();
    // The expectations above do not end the test when they fail. If the socket is still open after
    // all, these lines play the late events and show what they would do.
    if (sock.connecting()) sock.connect_ok();
    if (sock.connected()) sock.receive(R"({"messsage":"joined"})");
    EXPECT_EQ(sock.sent().size(), sent);
    EXPECT_EQ(c.screen(), 1);
    EXPECT_EQ(c.text("error_txt"), "Network Error!!!");
    // The player tries again, on the same socket.
    c.click("submit_btn");
    c.http.last("/api/login").respond_json(json::value(ClientFixture::login_answer()));
    // Giving up ends the attempt but keeps the socket, which must be able to connect again.
    EXPECT_EQ(&c.sockets.last(), &sock);
    EXPECT_TRUE(sock.connecting());
    sock.connect_ok();
    sock.receive(R"({"messsage":"joined"})");
    EXPECT_EQ(c.screen(), 2);
  }
}

TEST(Trace, CarriesNeitherPasswordNorToken) {
  orv::TraceCapture capture;
  ClientFixture c;
  c.type_into("password_txt", "pa55word-xyz");
  c.click("remember_btn");
  c.log_in("ann", "pa55word-xyz", {{"api_token", "tok-secret-123"}});
  c.http.last("/api/credit").respond(R"({"status":true,"credit":5})");
  // One whole period brings a keep-alive, so the trace covers the log-in, the join, the credit
  // request with its token and a later message.
  c.t.advance(40000);
  // An empty trace would pass both searches below without proving anything.
  EXPECT_NE(capture.text(), "");
  EXPECT_EQ(capture.text().find("pa55word-xyz"), std::string::npos) << capture.text();
  EXPECT_EQ(capture.text().find("tok-secret-123"), std::string::npos) << capture.text();
}

// Each request, answer and message is traced once, by the transport: the
// log-in, its answer, the join and the joined, the credit request.
TEST(Trace, EachRequestAndMessageIsTracedOnce) {
  orv::TraceCapture capture;
  ClientFixture c;
  c.log_in();
  c.http.last("/api/credit").respond(R"({"status":true,"credit":5})");
  // The failure's own text has to reach the trace as well, also just once.
  c.sockets.last().fail_io("connection reset");
  const std::string& out = capture.text();
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so every occurrence counts. A line traced
    // both by the transport and by a screen would give 2.
    for (auto at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
  };
  for (const char* line : {"POST /api/login", "http /api/login answer", R"("hello":"join")",
                           R"("messsage":"joined")", "POST /api/credit", "http /api/credit answer",
                           "connection reset"}) {
    EXPECT_EQ(count(line), 1u) << line << " in:\n" << out;
  }
}

}  // namespace
