// Clients that do not play by the rules: they never speak, never read, send
// framing without end, hold every file descriptor or guess passwords. Each
// must cost the stand-in a bounded amount and never stop it serving others.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <future>
#include <map>
#include <thread>

#include "stand_in/bounded_log.h"
#include "stand_in/shell_api.h"
#include "tests/stand_in/fixture.h"

namespace orv::stand_in::test {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// A text-socket server of its own on a thread, for the transport cases.
class TextServerTest : public ::testing::Test {
 protected:
  void SetUp() override { server.listen(asio::ip::address_v4::loopback(), 0); }
  void TearDown() override {
    io.stop();
    if (thread.joinable()) thread.join();
  }
  void run() {
    thread = std::thread([this] {
      auto guard = asio::make_work_guard(io);
      io.run();
    });
  }
  template <class F>
  auto on_io(F f) {
    std::packaged_task<decltype(f())()> task(std::move(f));
    auto done = task.get_future();
    asio::post(io, [&task] { task(); });
    return done.get();
  }

  // Made after a body's hooks: their captures are the body's locals, gone
  // before TearDown stops the server's thread, so however the body ends the
  // hooks are taken off on that thread first.
  struct Unhook {
    TextServerTest& t;
    ~Unhook() {
      auto off = [this] {
        t.server.log = nullptr;
        t.server.message.clear();
        return 0;
      };
      if (t.thread.joinable()) t.on_io(off);
      else off();
    }
  };

  asio::io_context io;
  TextSocketServer server{io, "table"};
  std::thread thread;
};

TEST_F(TextServerTest, AConnectionThatSaysNothingIsClosedAfterTheIdleTimeOneThatTalksIsNot) {
  server.idle_timeout = 300ms;
  run();
  Framed silent(server.port());
  Framed talking(server.port());
  for (int i = 0; i < 8; ++i) {
    std::this_thread::sleep_for(100ms);
    talking.send(json::object{{"hello", "alive"}});
  }
  EXPECT_FALSE(silent.receive(1s)) << "closed without a word";
  EXPECT_TRUE(silent.ended());
  EXPECT_EQ(on_io([&] { return server.connections().size(); }), 1u);
}

TEST_F(TextServerTest, OnlyWholeMessagesKeepAConnectionFromItsIdleTime) {
  server.idle_timeout = 300ms;
  run();
  struct Case {
    const char* name;
    std::string every_100ms;
  };
  const Case cases[] = {
      {"a message sent a byte at a time, never ended", "x"},
      {"empty messages", std::string(1, '\0')},
      {"whole messages", R"({"hello":"alive"})" + std::string(1, '\0')},
  };
  // Connected one after another, the cases' connections are #1, #2 and #3.
  std::vector<std::unique_ptr<Framed>> clients;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    clients.push_back(std::make_unique<Framed>(server.port()));
    for (int t = 0; t < 200 && on_io([&] { return server.connections().size(); }) <= i; ++t)
      std::this_thread::sleep_for(5ms);
  }
  for (int i = 0; i < 10; ++i) {
    std::this_thread::sleep_for(100ms);
    for (std::size_t c = 0; c < std::size(cases); ++c) {
      try {
        clients[c]->send_raw(cases[c].every_100ms);
      } catch (const std::exception&) {
        // closed already
      }
    }
  }
  // Looked at while the last is still sending: three idle times have passed.
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    const bool kept = c + 1 == std::size(cases);
    EXPECT_EQ(on_io([&] { return server.find(c + 1) != nullptr; }), kept) << cases[c].name;
  }
}

TEST_F(TextServerTest, PastItsCapsANewConnectionClosesTheOneSilentLongest) {
  // As at a table that players watch in silence: no idle time-out at all.
  server.idle_timeout = 0ms;
  server.max_per_address = 3;
  server.max_connections = 4;
  run();
  auto wait_for_count = [&](std::size_t n) {
    for (int i = 0; i < 200 && on_io([&] { return server.connections().size(); }) != n; ++i)
      std::this_thread::sleep_for(5ms);
    return on_io([&] { return server.connections().size(); });
  };
  auto closed = [](Framed& f) { return !f.receive(200ms) && f.ended(); };
  Framed a(server.port());
  ASSERT_EQ(wait_for_count(1), 1u);
  Framed b(server.port());
  ASSERT_EQ(wait_for_count(2), 2u);
  Framed c(server.port());
  ASSERT_EQ(wait_for_count(3), 3u);
  std::this_thread::sleep_for(20ms);
  a.send(json::object{{"hello", "alive"}});  // a spoke last: b is now silent longest, then c
  std::this_thread::sleep_for(50ms);

  // A fourth from the same address: its cap of three makes room.
  Framed d(server.port());
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(closed(b));
  EXPECT_EQ(wait_for_count(3), 3u);
  // Another address fits within the cap in all, and then makes room too.
  Framed e(server.port(), "127.0.0.2");
  ASSERT_EQ(wait_for_count(4), 4u);
  Framed f(server.port(), "127.0.0.2");
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(closed(c));
  EXPECT_EQ(wait_for_count(4), 4u);
  // The silent ones that did not stand in the way are still there.
  for (Framed* kept : {&a, &d, &e, &f}) EXPECT_FALSE(closed(*kept));
}

TEST_F(TextServerTest, AClientThatNeverReadsIsDroppedOnceItsQueuePassesTheLimit) {
  run();
  Framed deaf(server.port());
  for (int i = 0; i < 100 && on_io([&] { return server.connections().empty(); }); ++i)
    std::this_thread::sleep_for(10ms);
  const std::string big(64 * 1024, 'x');
  std::size_t sent = 0;
  bool dropped = false;
  // Far more than the socket buffers hold: the queue must reach its limit.
  for (int i = 0; i < 4096 && !dropped; ++i) {
    dropped = on_io([&] {
      auto open = server.connections();
      if (open.empty()) return true;
      open[0]->send(big);
      sent += big.size();
      return false;
    });
  }
  EXPECT_TRUE(dropped);
  EXPECT_LT(sent, 64u << 20);
}

// The open-file limit makes every accept fail at once; so does a listening
// socket shut down under the server, which is what this test does, since a
// process without descriptors cannot run its sanitizers either.
TEST_F(TextServerTest, WhenEveryAcceptFailsAcceptingPausesInsteadOfSpinning) {
  std::atomic<int> failures{0};
  server.log = [&](const std::string& line) {
    if (line.find("accept failed") != std::string::npos) ++failures;
  };
  Unhook unhook{*this};
  int listener = -1;
  for (int fd = 0; fd < 4096 && listener < 0; ++fd) {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    int listening = 0;
    socklen_t m = sizeof listening;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0 && a.sin_family == AF_INET &&
        ntohs(a.sin_port) == server.port() &&
        getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &m) == 0 && listening)
      listener = fd;
  }
  ASSERT_GE(listener, 0);
  ASSERT_EQ(::shutdown(listener, SHUT_RD), 0);
  run();
  std::this_thread::sleep_for(500ms);
  int during = failures.load();
  EXPECT_GE(during, 1);
  EXPECT_LE(during, 10) << "one failed accept per pause, not a spin";
}

TEST_F(TextServerTest, LogLinesAreBoundedAndAStrangerGetsOnlyTheLineOfItsArrival) {
  std::vector<std::string> lines;  // touched on the server's thread only
  std::size_t heard = 0;
  server.log = [&](const std::string& line) { lines.push_back(line); };
  server.message.on(&lines, [&](TextSocketServer::Connection& c, const std::string& text) {
    ++heard;
    if (text.starts_with(R"({"hello":"join")")) c.name_player("alice");
  });
  Unhook unhook{*this};
  run();
  const std::string pad = R"({"hello":"bet","pad":")" + std::string(1000 * 1000, 'x') + R"("})";
  {
    Framed stranger(server.port());
    for (int i = 0; i < 20; ++i) stranger.send(pad);
    stranger.send(json::object{{"hello", "alive"}});
    for (int i = 0; i < 500 && on_io([&] { return heard; }) < 21; ++i) std::this_thread::sleep_for(10ms);
  }
  for (int i = 0; i < 100 && on_io([&] { return server.connections().size(); }) > 0; ++i)
    std::this_thread::sleep_for(10ms);
  auto of_stranger = on_io([&] { return lines; });
  ASSERT_EQ(on_io([&] { return heard; }), 21u);
  ASSERT_EQ(of_stranger.size(), 1u) << of_stranger.back().substr(0, 200);
  EXPECT_NE(of_stranger[0].find("connected from"), std::string::npos) << of_stranger[0];

  Framed player(server.port());
  player.send(json::object{{"hello", "join"}});
  player.send(pad);
  for (int i = 0; i < 500 && on_io([&] { return heard; }) < 23; ++i) std::this_thread::sleep_for(10ms);
  auto all = on_io([&] { return lines; });
  ASSERT_EQ(all.size(), 4u);  // the stranger's arrival, the player's, its join and its bet
  EXPECT_NE(all[2].find(R"(<- {"hello":"join"})"), std::string::npos) << all[2];
  EXPECT_NE(all[3].find(std::to_string(pad.size()) + " bytes"), std::string::npos) << all[3].substr(0, 400);
  for (auto& l : all) EXPECT_LT(l.size(), 400u) << l.substr(0, 400);
}

TEST(BoundedLog, KeepsTheNewestEntriesWithinItsCountAndItsBytes) {
  auto size = [](const std::string& s) { return s.size(); };
  BoundedLog<std::string, decltype(size)> log(3, 10, size);
  for (std::string s : {"aaaa", "bbbb", "cc"}) log.push(s);
  EXPECT_EQ(log.all(), (std::vector<std::string>{"aaaa", "bbbb", "cc"}));
  log.push("dddd");  // 14 bytes: the oldest goes
  EXPECT_EQ(log.all(), (std::vector<std::string>{"bbbb", "cc", "dddd"}));
  log.push("e");  // four entries: the oldest goes
  EXPECT_EQ(log.all(), (std::vector<std::string>{"cc", "dddd", "e"}));
  log.push(std::string(11, 'f'));  // alone over the budget: nothing is kept
  EXPECT_TRUE(log.all().empty());
  EXPECT_EQ(log.bytes(), 0u);
}

TEST_F(StandInTest, AnEndlessChunkExtensionInARequestIsCutOffAfterABoundedRead) {
  asio::io_context io;
  tcp::socket s(io);
  s.connect(tcp::endpoint(asio::ip::address_v4::loopback(), server->http_port()));
  asio::write(s, asio::buffer(std::string("POST /api/credit HTTP/1.1\r\nHost: x\r\n"
                                          "Transfer-Encoding: chunked\r\n\r\n1;")));
  const std::string filler(64 * 1024, 'e');
  std::size_t sent = 0;
  boost::system::error_code ec;
  while (!ec && sent < (256u << 20)) sent += asio::write(s, asio::buffer(filler), ec);
  EXPECT_TRUE(ec) << "the stand-in kept reading";
  EXPECT_LT(sent, 32u << 20);
  // And it still serves.
  EXPECT_EQ(login("username=bob&password=builder&dev=2").json().at("status"), true);
}

TEST_F(StandInTest, PasswordChecksRunOffTheIoThreadSoOthersAreServedMeanwhile) {
  // A hash that takes a good while to check, even on a fast machine.
  server->add_account("slow", "pass", 400000);
  std::string bob = [&] {
    auto r = login("username=bob&password=builder&dev=2");
    return std::string(r.json().at("api_token").as_string());
  }();
  auto slow = std::async(std::launch::async, [&] { return login("username=slow&password=pass&dev=2"); });
  std::this_thread::sleep_for(50ms);  // the check is under way
  auto credit = post(server->http_port(), "/api/credit?api_token=" + bob, "");
  EXPECT_EQ(credit.json().at("status"), true);
  EXPECT_NE(slow.wait_for(0s), std::future_status::ready) << "the credit answer waited for the check";
  EXPECT_EQ(slow.get().json().at("status"), true);
}

TEST_F(StandInTest, FailedLogInsAreLimitedPerAccountAndPerAddress) {
  server->invoke([&] {
    auto* shell = server->service<ShellApi>();
    shell->failures_per_account = 3;
    shell->failures_per_address = 5;
  });
  const json::value refused = "Invalid username or password";
  const json::value throttled = "Too many failed log-ins; try again later";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(login("username=alice&password=guess&dev=2").json().at("message"), refused);
  // Past the limit even the right password is not checked.
  auto r = login("username=alice&password=wonder+land%26100%25%2B&dev=2").json();
  EXPECT_EQ(r.at("status"), false);
  EXPECT_EQ(r.at("message"), throttled);
  // Another account from the same address still logs in, until the address's
  // own limit: two more failures make five from here.
  EXPECT_EQ(login("username=bob&password=builder&dev=2").json().at("status"), true);
  for (std::string name : {"carol", "dave"})
    EXPECT_EQ(login("username=" + name + "&password=x&dev=2").json().at("message"), refused);
  EXPECT_EQ(login("username=bob&password=builder&dev=2").json().at("message"), throttled);
  // The window passes.
  server->invoke([&] { server->service<ShellApi>()->failure_window = std::chrono::milliseconds(1); });
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(login("username=alice&password=wonder+land%26100%25%2B&dev=2").json().at("status"), true);
}

TEST_F(StandInTest, LogInsSentTogetherAreCountedWhenAdmittedAndCannotHoldThePool) {
  // Wrong passwords are held in their check until the end, as a slow hash
  // would hold them; the right one passes at once.
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<int> alice_checks{0};
  server->invoke([&] {
    server->service<ShellApi>()->check = [gate, &alice_checks](const PasswordHash& hash, const std::string& password) {
      if (hash.matches(password)) return true;
      ++alice_checks;
      gate.wait();
      return false;
    };
  });
  std::vector<std::future<HttpResult>> guesses;
  for (int i = 0; i < 100; ++i)
    guesses.push_back(std::async(std::launch::async, [&, i] {
      return login("username=alice&password=guess" + std::to_string(i) + "&dev=2");
    }));
  auto answered = [&] {
    std::size_t n = 0;
    for (auto& g : guesses) n += g.wait_for(0s) == std::future_status::ready;
    return n;
  };
  // Past the five a minute, each is refused at once, while the five wait.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (answered() < 95 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(answered(), 95u);
  // Another account from the same address is checked meanwhile: one name's
  // checks do not fill the pool.
  auto bob = post(server->http_port(), "/api/login", "username=bob&password=builder&dev=2", 3s);
  EXPECT_FALSE(bob.error);
  if (!bob.error) {
    EXPECT_EQ(bob.json().at("status"), true);
  }

  release.set_value();
  std::map<std::string, int> messages;
  for (auto& g : guesses) {
    auto r = g.get();
    ASSERT_FALSE(r.error);
    ++messages[std::string(r.json().at("message").as_string())];
  }
  EXPECT_EQ(messages, (std::map<std::string, int>{{"Invalid username or password", 5},
                                                  {"Too many failed log-ins; try again later", 95}}));
  EXPECT_EQ(alice_checks.load(), 5);
}

}  // namespace
}  // namespace orv::stand_in::test
