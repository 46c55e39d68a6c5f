#include <gtest/gtest.h>

#include <cctype>

#include "stand_in/accounts.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

TEST_F(StandInTest, GoodLoginAnswersTheRecordAFreshTokenAndTheFlags) {
  server->set_credit("alice", 2.5);
  server->set_flag("alice", "zorbit_on", 0);
  // The password holds '&', '%', '+' and a space, all encoded as a form does.
  auto r = login("username=alice&password=wonder+land%26100%25%2B&dev=2");
  ASSERT_FALSE(r.error) << r.error.message();
  EXPECT_EQ(r.status, 200u);
  EXPECT_EQ(r.content_type, "application/json");
  auto a = r.json().as_object();
  EXPECT_EQ(a.at("status"), true);
  EXPECT_EQ(a.at("uid"), uid_of("alice"));
  EXPECT_EQ(a.at("username"), "alice");
  EXPECT_EQ(a.at("agent"), "agent");
  EXPECT_EQ(a.at("stocke"), "stock");
  // Read through to_number because the comparison is with a double, whichever number kind the
  // parser chose for the balance.
  EXPECT_EQ(a.at("credit").to_number<double>(), 2.5);
  EXPECT_EQ(a.at("version"), "5.0");
  // Only the flag set above answers 0; the others keep their default of 1, so setting one must not
  // disturb its neighbours.
  for (auto key : kLobbyFlagKeys) EXPECT_EQ(a.at(key), key == "zorbit_on" ? 0 : 1) << key;

  std::string token(a.at("api_token").as_string());
  // Tests put the token into a query string as it is, which works because letters and digits need
  // no encoding.
  EXPECT_GE(token.size(), 20u);
  EXPECT_TRUE(std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalnum(c); }));
  EXPECT_NE(alice_token(), token) << "every log-in gets a token of its own";
}

// The forms cover a password cut short, another account's password, an unknown name, a missing
// password and an empty body. One message for all of them keeps a caller from learning which names
// exist. At most three count as failures for alice, below the five at which the throttling message
// would take over.
TEST_F(StandInTest, BadLoginsAreRefusedWithAMessage) {
  for (std::string form : {"username=alice&password=wonder&dev=2", "username=alice&password=builder&dev=2",
                           "username=nobody&password=x&dev=2", "username=alice&dev=2", ""}) {
    auto a = login(form).json().as_object();
    EXPECT_EQ(a.at("status"), false) << form;
    EXPECT_EQ(a.at("message"), "Invalid username or password") << form;
    EXPECT_FALSE(a.contains("api_token")) << form;
  }
}

// The value keeps its JSON type on the way out: the number 5 is answered as a number and "5.1" as
// a string, like the default "5.0".
TEST_F(StandInTest, VersionCanBeSetForATest) {
  server->set_version(5);
  EXPECT_EQ(login("username=bob&password=builder&dev=2").json().at("version"), 5);
  server->set_version("5.1");
  EXPECT_EQ(login("username=bob&password=builder&dev=2").json().at("version"), "5.1");
}

TEST_F(StandInTest, CreditAnswersTheBalanceAndFlagsOfTheTokensAccount) {
  std::string token = alice_token();
  server->set_credit("alice", 1234);
  // Set as a string, unlike the default integer 1, to show that a flag is answered with the type
  // it was given.
  server->set_flag("alice", "andarbahar_on", "1");
  server->set_flag("alice", "rltBlue_60_on", nullptr);  // the key goes missing

  auto a = post(server->http_port(), "/api/credit?api_token=" + token + "&cookie=0.77", "").json().as_object();
  EXPECT_EQ(a.at("status"), true);
  // Boost.JSON does not hold an integer equal to a double, so this also requires a whole balance
  // to be written as 1234 and not as 1234.0.
  EXPECT_EQ(a.at("credit"), 1234);
  EXPECT_EQ(a.at("andarbahar_on"), "1");
  EXPECT_FALSE(a.contains("rltBlue_60_on"));
  EXPECT_EQ(a.at("triplechance_on"), 1);

  // A wrong, an absent and an empty token are all refused, and none of the answers may carry a
  // balance.
  for (std::string bad : {"api_token=nottoken&cookie=0.1", "cookie=0.1", "api_token=&cookie=0.1"}) {
    auto b = post(server->http_port(), "/api/credit?" + bad, "").json().as_object();
    EXPECT_EQ(b.at("status"), false) << bad;
    EXPECT_FALSE(b.contains("credit")) << bad;
  }
}

TEST_F(StandInTest, UnknownPathIs404WithJson) {
  auto r = post(server->http_port(), "/api/nothing?api_token=x", "a=1");
  EXPECT_EQ(r.status, 404u);
  EXPECT_EQ(r.content_type, "application/json");
  EXPECT_EQ(r.json().at("status"), false);
}

TEST_F(StandInTest, RequestsAreRecordedDecoded) {
  std::string token = alice_token();
  post(server->http_port(), "/api/credit?api_token=" + token + "&cookie=0.5", "");
  auto all = server->requests();
  // Two, because fetching the token was a log-in that came first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].path, "/api/login");
  // This query has no key=value pair, so it is compared as raw text instead of through query.get.
  EXPECT_EQ(all[0].query_text, "0.4217");
  EXPECT_EQ(all[0].form, (Params{{"username", "alice"}, {"password", kAlicePassword}, {"dev", "2"}}));
  auto credit = server->requests("/api/credit");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0].query.get("api_token"), token);
  EXPECT_EQ(credit[0].query.get("cookie"), "0.5");
  EXPECT_TRUE(credit[0].form.empty());
  server->clear_requests();
  EXPECT_TRUE(server->requests().empty());
}

TEST_F(StandInTest, LogLinesNeverCarrySecrets) {
  std::vector<std::string> lines;
  // The address of lines is the key under which the hook is later taken off.
  server->invoke([&] { server->logged.on(&lines, [&](const std::string& l) { lines.push_back(l); }); });
  std::string token = alice_token();
  post(server->http_port(), "/api/credit?api_token=" + token + "&cookie=0.5", "token=abc123");
  // Secret keys in any letter case are still secret.
  post(server->http_port(), "/api/credit?API_TOKEN=" + token + "&cookie=0.5", "Password=wonder&ToKeN=abc123");
  Framed s(server->login_port());
  s.send(json::object{{"hello", "join"}, {"uid", uid_of("alice")}, {"phpsessid", nullptr}, {"api", token}});
  EXPECT_EQ(s.receive_kind(), "joined");
  s.send(json::object{{"hello", "alive"}, {"API", token}, {"PassWord", "wonder"}});
  // The hook refers to a local of this body, so it must come off before the body returns. Copying
  // in the same call gives a list that no later line can change.
  auto got = server->invoke([&] {
    server->logged.off(&lines);
    return lines;
  });
  // The log-in and the two credit posts make a line each; without this floor an empty log would
  // pass the loop below.
  ASSERT_GE(got.size(), 3u);
  for (auto& l : got) {
    // Covers two secrets at once: alice's real password begins with this word, and it is also the
    // value sent under the oddly cased password keys.
    EXPECT_EQ(l.find("wonder"), std::string::npos) << l;
    EXPECT_EQ(l.find(token), std::string::npos) << l;
    EXPECT_EQ(l.find("abc123"), std::string::npos) << l;
  }
}

TEST_F(StandInTest, ARequestOfAMegabyteMakesALogLineOfAFewHundredBytes) {
  std::vector<std::string> lines;
  server->invoke([&] { server->logged.on(&lines, [&](const std::string& l) { lines.push_back(l); }); });
  // Within the bounds of a request: 60 kB of target, 900 kB of body.
  const std::string long_target(60 * 1000, 'q'), big(900 * 1000, 'q');
  post(server->http_port(), "/api/credit?cookie=" + long_target, "note=" + big);
  post(server->http_port(), "/" + long_target, "");
  std::string many_items;
  for (int i = 0; i < 50000; ++i) many_items += "a=1&";
  post(server->http_port(), "/api/credit", many_items + "game_id=65");
  auto got = server->invoke([&] {
    server->logged.off(&lines);
    return lines;
  });
  // Exactly one line per request, also for the post without a token and for the unknown path.
  ASSERT_EQ(got.size(), 3u);
  for (auto& l : got) EXPECT_LT(l.size(), 1000u) << l.substr(0, 1000);
  EXPECT_NE(got[0].find("cookie=qqq"), std::string::npos) << got[0];
  EXPECT_NE(got[0].find("note=qqq"), std::string::npos) << got[0];
  // The size is that of the value alone: 900000 bytes, where the body with its "note=" has 900005.
  EXPECT_NE(got[0].find(std::to_string(big.size()) + " bytes"), std::string::npos) << got[0];
  // 50000 times "a=1" plus the closing game_id makes 50001; the line gives the count instead of
  // the items.
  EXPECT_NE(got[2].find("50001 items"), std::string::npos) << got[2];
}

// Each script shapes one answer of its path; the one after it is normal again.
TEST_F(StandInTest, ScriptedAnswersShapeTheNextAnswerOnly) {
  struct Case {
    const char* name;
    ScriptedAnswer script;
    // When false the connection yields an error instead of an answer, and status and body are not
    // looked at.
    bool answered;
    unsigned status;
    std::string body;  // "" = the route's own answer
  };
  std::vector<Case> cases = {
      {"status", ScriptedAnswer::with_status(503), true, 503, ""},
      {"unreadable", ScriptedAnswer::unreadable("<html>"), true, 200, "<html>"},
      {"json", ScriptedAnswer::json({{"status", true}, {"credit", "2.5"}}), true, 200,
       R"({"status":true,"credit":"2.5"})"},
      {"io failure", ScriptedAnswer::failure(), false, 0, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->script("/api/login", c.script);
    auto r = login("username=bob&password=builder&dev=2");
    if (!c.answered) {
      EXPECT_TRUE(r.error);
    } else {
      ASSERT_FALSE(r.error) << r.error.message();
      EXPECT_EQ(r.status, c.status);
      // A scripted status replaces only the status: under the 503 the route still ran and its body
      // still says true.
      if (c.body.empty())
        EXPECT_EQ(r.json().at("status"), true);
      else
        EXPECT_EQ(r.body, c.body);
    }
    auto next = login("username=bob&password=builder&dev=2");
    EXPECT_EQ(next.status, 200u);
    EXPECT_EQ(next.json().at("status"), true);
    // The scripted log-in and the normal one after it. Clearing below lets each case count from
    // zero.
    EXPECT_EQ(server->requests("/api/login").size(), 2u) << "scripted requests are still recorded";
    server->clear_requests();
  }
}

TEST_F(StandInTest, ScriptsQueueInOrderAndDelayHoldsTheAnswerBack) {
  // Scripts belong to a path, so the log-in made by alice_token() below does not use one up.
  server->script("/api/credit", ScriptedAnswer::delayed(300ms));
  server->script("/api/credit", ScriptedAnswer::with_status(500));
  std::string token = alice_token();
  auto t0 = std::chrono::steady_clock::now();
  auto first = post(server->http_port(), "/api/credit?api_token=" + token, "");
  auto waited = std::chrono::steady_clock::now() - t0;
  // Only a lower bound, since a slow machine may take longer. The delayed answer is otherwise the
  // route's normal one.
  EXPECT_GE(waited, 300ms);
  EXPECT_EQ(first.status, 200u);
  EXPECT_EQ(first.json().at("status"), true);
  EXPECT_EQ(post(server->http_port(), "/api/credit?api_token=" + token, "").status, 500u);
  EXPECT_EQ(post(server->http_port(), "/api/credit?api_token=" + token, "").status, 200u);
}

TEST_F(StandInTest, RoutesAddedByAServiceSeeFormQueryAndAccount) {
  server->invoke([&] {
    server->route("/api/echo", [](ApiRequest& r) {
      // The account comes from the token in the query, not from the form's uid, and is null when
      // no token matches.
      return ApiAnswer{201, {{"who", r.account ? r.account->username : "nobody"},
                             {"game_id", r.form.get("game_id")},
                             {"q", r.query.get("x")}}};
    });
  });
  std::string token = alice_token();
  auto r = post(server->http_port(), "/api/echo?api_token=" + token + "&x=a%20b", "game_id=16&uid=1");
  EXPECT_EQ(r.status, 201u);
  EXPECT_EQ(r.json(), (json::object{{"who", "alice"}, {"game_id", "16"}, {"q", "a b"}}));
  // A missing token does not stop the request before the route; the handler runs and has to deal
  // with the null account itself.
  EXPECT_EQ(post(server->http_port(), "/api/echo", "").json().at("who"), "nobody");
}

// The form's game_id picks the handler: 65 gets its own, while 16 or no id falls back to the
// path's. A path with only game routes has nothing to fall back to and answers 404.
TEST_F(StandInTest, AGamesOwnRouteOfASharedPathComesBeforeThePathsRoute) {
  server->invoke([&] {
    server->route("/api/shared", [](ApiRequest&) { return ApiAnswer{200, {{"by", "path"}}}; });
    server->route_game("/api/shared", "65", [](ApiRequest&) { return ApiAnswer{200, {{"by", "65"}}}; });
    server->route_game("/api/only_game", "74", [](ApiRequest&) { return ApiAnswer{200, {{"by", "74"}}}; });
  });
  EXPECT_EQ(post(server->http_port(), "/api/shared", "game_id=65").json().at("by"), "65");
  EXPECT_EQ(post(server->http_port(), "/api/shared", "game_id=16").json().at("by"), "path");
  EXPECT_EQ(post(server->http_port(), "/api/shared", "").json().at("by"), "path");
  EXPECT_EQ(post(server->http_port(), "/api/only_game", "game_id=74").json().at("by"), "74");
  // 7 is the beginning of 74, so this holds that ids are matched whole.
  EXPECT_EQ(post(server->http_port(), "/api/only_game", "game_id=7").status, 404u);
}

TEST(StandInOptions, RefusesAHostThatIsNotLoopbackUnlessAllowed) {
  StandIn::Options o;
  o.host = "0.0.0.0";
  // Building with such a host is allowed; it is start() that throws.
  StandIn s(std::move(o));
  EXPECT_THROW(s.start(), std::invalid_argument);
}

}  // namespace
}  // namespace orv::stand_in::test
