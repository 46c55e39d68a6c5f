// Balances live in the accounts file: each change goes back to it soon after
// its answer, a burst of changes costs few writes, a clean stop writes the
// last, and the write is atomic, so a stand-in killed at any moment restarts
// with a whole file and a balance it had told its client.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "games/fun_roulette/european_board.h"
#include "stand_in/roulette_spin_service.h"
#include "stand_in/stand_in.h"
#include "tests/stand_in/wire.h"

namespace orv::stand_in::test {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using games::european_board;

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The stakes list of a roulette spin with `stake` on red alone.
std::string red_stakes(double stake) {
  std::string out;
  for (std::size_t i = 0; i < european_board::size; ++i)
    out += (i ? "," : "") +
           (european_board::positions[i].name == std::string_view("red") ? json::serialize(json::value(stake))
                                                                         : std::string("0"));
  return out;
}

std::vector<double> red_stake_vector(double stake) {
  std::vector<double> v(european_board::size, 0);
  for (std::size_t i = 0; i < european_board::size; ++i)
    if (european_board::positions[i].name == std::string_view("red")) v[i] = stake;
  return v;
}

std::string spin_form(std::int64_t play, double stake) {
  return "dev=2&uniqid=" + std::to_string(play) + "&current_balance=0&bet=" + json::serialize(json::value(stake)) +
         "&bet_values=" + red_stakes(stake) + "&game_id=65";
}

class BalancesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("orv_balances_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "accounts.json";
    AccountBook book;
    book.set_password("alice", "secret", 1000).credit = 500;
    book.set_password("bob", "builder", 1000);
    book.save(file);
  }
  void TearDown() override { fs::remove_all(dir); }

  double file_credit(const std::string& name = "alice") { return AccountBook::load(file).find(name)->credit; }

  fs::path dir, file;
};

class BalancesFileInProcess : public BalancesFile {
 protected:
  void start(std::chrono::milliseconds interval) {
    StandIn::Options o;
    o.accounts_file = file;
    o.save_interval = interval;
    server = std::make_unique<StandIn>(std::move(o));
    server->start_background();
    auto r = post(server->http_port(), "/api/login", "username=alice&password=secret");
    token = std::string(r.json().at("api_token").as_string());
  }
  // One roulette spin with `stake` on red; true when it was taken.
  bool spin(double stake) {
    auto init = post(server->http_port(), "/api/init?api_token=" + token, "game_id=65").json();
    auto play = init.at("play_id").to_number<std::int64_t>();
    auto bet = post(server->http_port(), "/api/bet?api_token=" + token, spin_form(play, stake)).json();
    return bet.at("status") == true;
  }
  bool file_reaches(double credit) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (file_credit() == credit) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  ino_t inode() {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_ino;
  }

  std::unique_ptr<StandIn> server;
  std::string token;
};

TEST_F(BalancesFileInProcess, ASettledSpinReachesTheFileAndAStopWritesTheLast) {
  // Writes are at most one an hour here: the first change goes at once, the
  // rest wait for the stop.
  start(std::chrono::hours(1));
  ASSERT_TRUE(spin(10));
  const double after_first = *server->credit("alice");
  ASSERT_NE(after_first, 500);
  EXPECT_TRUE(file_reaches(after_first));
  const ino_t written = inode();

  for (int i = 0; i < 5; ++i) ASSERT_TRUE(spin(1));
  const double last = *server->credit("alice");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(inode(), written) << "a burst of changes is not a burst of writes";
  EXPECT_EQ(file_credit(), after_first);

  server.reset();
  EXPECT_EQ(file_credit(), last);
  EXPECT_FALSE(fs::exists(dir / "accounts.json.tmp"));
}

TEST_F(BalancesFileInProcess, OnlyBalancesAreWrittenBack) {
  start(std::chrono::milliseconds(0));
  // What the running stand-in offers (--games) and passwords set while it
  // runs are its own; an account the tool adds meanwhile is kept.
  server->set_flags("alice", 0);
  server->add_account("alice", "changed", 1000);
  {
    auto book = AccountBook::load(file);
    book.set_password("carol", "new", 1000);
    book.find("bob")->agent = "edited";
    book.save(file);
  }
  ASSERT_TRUE(spin(10));
  const double now = *server->credit("alice");
  ASSERT_TRUE(file_reaches(now));
  auto book = AccountBook::load(file);
  for (auto key : kLobbyFlagKeys) EXPECT_EQ(book.find("alice")->flags.at(std::string(key)), 1) << key;
  EXPECT_TRUE(book.check("alice", "secret"));
  EXPECT_TRUE(book.find("carol"));
  EXPECT_EQ(book.find("bob")->agent, "edited");
  EXPECT_EQ(book.find("bob")->credit, 10000);
  EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(BalancesFile, SaveNeverWritesThroughWhatStandsAtTheTemporaryName) {
  // A temporary file left by a killed run, or a link planted in its place.
  const fs::path victim = dir / "victim";
  std::ofstream(victim) << "untouched";
  fs::create_symlink(victim, dir / "accounts.json.tmp");
  const mode_t old_mask = ::umask(0);
  AccountBook::load(file).save(file);
  ::umask(old_mask);
  EXPECT_EQ(read_text(victim), "untouched");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "accounts.json.tmp")));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(file_credit(), 500);
}

// ---- the stand-in's executable, killed while it is played ----

struct Child {
  pid_t pid = -1;
  int out = -1;  // its stdout
};

Child spawn_stand_in(const fs::path& accounts) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  // Made before the fork: the child only calls what is safe there.
  const std::string exe = std::string(ORV_BINARY_DIR) + "/orvanta-stand-in";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(exe.c_str(), exe.c_str(), "--host", "127.0.0.1", "--accounts", accounts.c_str(), (char*)nullptr);
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// The HTTP port from the first line the stand-in prints, 0 if none.
std::uint16_t http_port_of(const Child& c) {
  std::string line;
  char ch;
  while (::read(c.out, &ch, 1) == 1 && ch != '\n') line += ch;
  auto at = line.find("http_port=");
  return at == std::string::npos ? 0 : static_cast<std::uint16_t>(std::stoi(line.substr(at + 10)));
}

void kill_child(Child& c, int sig) {
  if (c.pid <= 0) return;
  ::kill(c.pid, sig);
  int status = 0;
  ::waitpid(c.pid, &status, 0);
  ::close(c.out);
  c.pid = -1;
}

TEST_F(BalancesFile, KilledAtRandomMomentsOfPlayTheFileIsWholeWithAnAnsweredBalance) {
  std::mt19937 random(std::random_device{}());
  std::set<double> answered = {500};  // every balance the stand-in told, or implied by a spin it answered
  std::set<double> seen_in_file;
  for (int run = 0; run < 8; ++run) {
    Child child = spawn_stand_in(file);
    const std::uint16_t port = http_port_of(child);
    ASSERT_NE(port, 0) << "run " << run;
    // Each run plays for a random time below two seconds, then is killed.
    const int after_ms = std::uniform_int_distribution<int>(50, 1900)(random);
    const auto kill_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(after_ms);
    std::thread killer([&] {
      std::this_thread::sleep_until(kill_at);
      ::kill(child.pid, SIGKILL);
    });
    auto login = post(port, "/api/login", "username=alice&password=secret", std::chrono::seconds(2));
    if (!login.error) {
      auto j = login.json();
      const double credit = j.at("credit").to_number<double>();
      // A restart goes on from a balance it had answered.
      EXPECT_TRUE(answered.count(credit)) << "run " << run << " starts at " << credit;
      answered.insert(credit);
      const std::string token(j.at("api_token").as_string());
      while (true) {
        auto init = post(port, "/api/init?api_token=" + token, "game_id=65", std::chrono::seconds(2));
        if (init.error) break;
        const double before = init.json().at("credit").to_number<double>();
        answered.insert(before);
        const double stake = before >= 1 ? 1 : 0;
        if (stake == 0) break;
        auto play = init.json().at("play_id").to_number<std::int64_t>();
        auto bet = post(port, "/api/bet?api_token=" + token, spin_form(play, stake), std::chrono::seconds(2));
        if (bet.error) break;
        auto b = bet.json();
        ASSERT_EQ(b.at("status"), true);
        const int number = b.at("win_position").to_number<int>();
        answered.insert(before - stake + RouletteSpin::settle(red_stake_vector(stake), number));
      }
    }
    killer.join();
    kill_child(child, SIGKILL);
    AccountBook book;
    ASSERT_NO_THROW(book = AccountBook::load(file)) << "run " << run << ": " << read_text(file);
    ASSERT_TRUE(book.find("alice") && book.find("bob"));
    const double in_file = book.find("alice")->credit;
    EXPECT_TRUE(answered.count(in_file)) << "run " << run << " left " << in_file;
    EXPECT_EQ(book.find("bob")->credit, 10000);
    seen_in_file.insert(in_file);
    std::printf("run %d: killed after %d ms; the file is whole; credit %.17g, %s\n", run, after_ms, in_file,
                answered.count(in_file) ? "one the stand-in answered" : "NEVER ANSWERED");
  }
  // Play moved the balance, and the file followed it across the kills.
  EXPECT_GT(seen_in_file.size(), 1u);
  EXPECT_GE(answered.size(), 8u);

  // A clean stop writes the very last balance told.
  Child child = spawn_stand_in(file);
  const std::uint16_t port = http_port_of(child);
  ASSERT_NE(port, 0);
  auto j = post(port, "/api/login", "username=alice&password=secret").json();
  const std::string token(j.at("api_token").as_string());
  auto init = post(port, "/api/init?api_token=" + token, "game_id=65").json();
  const double before = init.at("credit").to_number<double>();
  ASSERT_GE(before, 1);
  auto bet = post(port, "/api/bet?api_token=" + token,
                  spin_form(init.at("play_id").to_number<std::int64_t>(), 1)).json();
  const double told = before - 1 + RouletteSpin::settle(red_stake_vector(1), bet.at("win_position").to_number<int>());
  kill_child(child, SIGTERM);
  EXPECT_EQ(AccountBook::load(file).find("alice")->credit, told);
}

}  // namespace
}  // namespace orv::stand_in::test
