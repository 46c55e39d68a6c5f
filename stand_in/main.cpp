// orvanta-stand-in: the stand-in operator server on loopback, and the tool
// that writes its accounts file.

#include <boost/asio/signal_set.hpp>

#include <charconv>
#include <vector>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "stand_in/fun_roulette_service.h"
#include "stand_in/live_roulette_service.h"
#include "stand_in/stand_in.h"
#include "stand_in/ten_number_wheel_service.h"

namespace {

using orv::stand_in::AccountBook;
using orv::stand_in::StandIn;

constexpr std::string_view kHelp =
    R"(usage: orvanta-stand-in [options]
       orvanta-stand-in --make-account FILE NAME [--password-stdin | --random-password]

Serves the operator's HTTP API and login socket for the Orvanta client.

  --http-port N        HTTP port (0, the default: a free one)
  --login-port N       login socket port (0, the default: a free one)
  --accounts FILE      the accounts file (made with --make-account); each
                       account's balance is written back to it as it changes
  --host ADDRESS       address to listen on (default 127.0.0.1)
  --allow-remote       allow a host that is not loopback
  --make-account FILE NAME
                       add the account NAME to FILE, or give it a new password;
                       the password is read from the first line of stdin
  --password-stdin     read the password from stdin (the default)
  --random-password    make a random password, print it and store its hash
  --games LIST         offer only these games to every account while it runs:
                       a comma-separated list of lobby flags (e.g.
                       fun_rlt_america_on); the accounts file is not changed
  --round-phase S      start the round games' and live tables' clocks S seconds into a round
                       (0 to 119; the default 0: a round begins as it starts)
  --help               this text

The bound ports are printed on stdout as "http_port=N login_port=N", and on a
second line as the client's flags: "client_flags=--api-host ... --login-port ...".
Passwords are stored only as salted PBKDF2-HMAC-SHA256 hashes.
)";

// The client's flag for each socket server the stand-in runs.
constexpr std::pair<const char*, const char*> kClientPortFlags[] = {
    {"login", "--login-port"},
    {"green60", "--green-port"},
    {"mini_timer", "--mini-timer-port"},
    {"blue60", "--blue-port"},
    {"andar_bahar", "--andar-bahar-port"},
    {"ten_number_wheel", "--ten-number-wheel-port"},
};

std::string client_flags(StandIn& s, std::string host) {
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  std::string out = "--api-host " + host + ":" + std::to_string(s.http_port());
  for (auto [name, flag] : kClientPortFlags) {
    std::uint16_t port = s.socket_port(name);
    if (port != 0) out += std::string(" ") + flag + " " + std::to_string(port);
  }
  return out;
}

void offer_only(StandIn& s, const std::string& list) {
  std::vector<std::string> names;
  for (auto& [name, account] : s.accounts().accounts()) names.push_back(name);
  for (auto& name : names) {
    s.set_flags(name, 0);
    std::string::size_type at = 0;
    while (at <= list.size()) {
      auto comma = list.find(',', at);
      std::string flag = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      if (!flag.empty()) s.set_flag(name, flag, 1);
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
}

int fail(const std::string& why) {
  std::cerr << "orvanta-stand-in: " << why << "\n";
  return 2;
}

bool parse_port(std::string_view text, std::uint16_t& port) {
  unsigned v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > 65535) return false;
  port = static_cast<std::uint16_t>(v);
  return true;
}

int make_account(const std::string& file, const std::string& name, bool random) {
  std::string password;
  if (random) {
    password = orv::stand_in::random_alnum(16);
  } else {
    if (isatty(STDIN_FILENO)) std::cerr << "password for " << name << ": " << std::flush;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.empty()) return fail("an empty password is not accepted");
  }
  try {
    AccountBook book;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) book = AccountBook::load(file);
    book.set_password(name, password);
    book.save(file);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // The random password is the one thing printed, so a script can take it.
  if (random) std::cout << password << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  StandIn::Options options;
  std::string make_file, make_name;
  bool random_password = false;
  bool only_games = false;
  std::string games;
  double round_phase = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view flag) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)flag;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (a == "--http-port" || a == "--login-port") {
      const char* v = value(a);
      std::uint16_t port = 0;
      if (!v || !parse_port(v, port)) return fail(std::string(a) + " needs a port number");
      if (a == "--http-port")
        options.http_port = port;
      else
        options.socket_ports["login"] = port;
    } else if (a == "--accounts") {
      const char* v = value(a);
      if (!v) return fail("--accounts needs a file");
      options.accounts_file = v;
    } else if (a == "--host") {
      const char* v = value(a);
      if (!v) return fail("--host needs an address");
      options.host = v;
    } else if (a == "--games") {
      const char* v = value(a);
      if (!v) return fail("--games needs a list of lobby flags");
      games = v;
      only_games = true;
    } else if (a == "--round-phase") {
      const char* v = value(a);
      unsigned s = 0;
      const std::string_view text = v ? v : "";
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
      if (!v || ec != std::errc() || end != text.data() + text.size() || s > 119)
        return fail("--round-phase needs a whole number of seconds from 0 to 119");
      round_phase = s;
    } else if (a == "--allow-remote") {
      options.allow_remote = true;
    } else if (a == "--make-account") {
      if (i + 2 >= argc) return fail("--make-account needs FILE and NAME");
      make_file = argv[++i];
      make_name = argv[++i];
    } else if (a == "--password-stdin") {
      random_password = false;
    } else if (a == "--random-password") {
      random_password = true;
    } else {
      return fail("unknown option " + std::string(a) + " (see --help)");
    }
  }
  if (!make_file.empty()) return make_account(make_file, make_name, random_password);
  if (random_password) return fail("--random-password goes with --make-account");

  try {
    const std::string host = options.host;
    StandIn stand_in(std::move(options));
    if (stand_in.accounts().accounts().empty())
      std::cerr << "orvanta-stand-in: no accounts; every log-in will be refused\n";
    stand_in.logged.on(&stand_in, [](const std::string& line) { std::cerr << line << "\n"; });
    boost::asio::signal_set signals(stand_in.io(), SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code& ec, int) {
      if (!ec) stand_in.stop();
    });
    if (only_games) offer_only(stand_in, games);
    if (auto* rounds = stand_in.service<orv::stand_in::RoundGames>()) rounds->begin_earlier(round_phase);
    if (auto* live = stand_in.service<orv::stand_in::LiveRouletteTables>()) live->begin_earlier(round_phase);
    if (auto* wheel = stand_in.service<orv::stand_in::TenNumberWheelService>()) wheel->begin_earlier(round_phase);
    stand_in.start();
    std::cout << "http_port=" << stand_in.http_port() << " login_port=" << stand_in.login_port()
              << std::endl;
    std::cout << "client_flags=" << client_flags(stand_in, host) << std::endl;
    stand_in.run();
    signals.cancel();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}
