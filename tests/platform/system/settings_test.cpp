/*
 * Checks how command-line arguments become settings, a help text or an error. parse_settings
 * returns a status with both a settings value and a message; the tests read the settings when the
 * status is ok and the message otherwise. Most cases sit in one table, whose results are read back
 * as text through field().
 */
#include <gtest/gtest.h>

#include "platform/system/settings.h"

namespace orv {
namespace {

using Status = SettingsParse::Status;

TEST(Settings, DefaultsWithoutFlags) {
  auto r = parse_settings({"orvanta"});
  ASSERT_TRUE(r.ok());
  const Settings& s = r.settings;
  EXPECT_EQ(s.api_host, "api.orvanta.example");
  EXPECT_EQ(s.http_port, 80);
  EXPECT_EQ(s.login_port, 3057);
  EXPECT_EQ(s.green_port, 3058);
  EXPECT_EQ(s.mini_timer_port, 13415);
  EXPECT_EQ(s.blue_port, 12006);
  EXPECT_EQ(s.andar_bahar_port, 3059);
  EXPECT_EQ(s.ten_number_wheel_port, 10417);
  EXPECT_EQ(s.version, "5.0");
  EXPECT_EQ(s.device, "2");
  EXPECT_EQ(s.data_dir, "");
  EXPECT_FALSE(s.trace);
  EXPECT_FALSE(s.windowed);
}

// Reads one setting back as text, so that one table can check them all.
std::string field(const Settings& s, const std::string& name) {
  // Host and port are joined because one flag sets both, so a single case can check the split.
  if (name == "host") return s.api_host + ":" + std::to_string(s.http_port);
  if (name == "login") return std::to_string(s.login_port);
  if (name == "green") return std::to_string(s.green_port);
  if (name == "mini") return std::to_string(s.mini_timer_port);
  if (name == "blue") return std::to_string(s.blue_port);
  if (name == "andar") return std::to_string(s.andar_bahar_port);
  if (name == "wheel") return std::to_string(s.ten_number_wheel_port);
  if (name == "dir") return s.data_dir;
  if (name == "trace") return s.trace ? "on" : "off";
  if (name == "windowed") return s.windowed ? "on" : "off";
  // No row of the table expects "?", so a misspelled setting name in a row fails its check.
  return "?";
}

TEST(Settings, ParseTable) {
  struct Case {
    // Without the program name, which the loop puts in front.
    std::vector<std::string> args;
    Status status;
    std::string field;     // for ok: which setting to read back
    std::string expected;  // its value; for error: a part of the message
  };
  // Values may follow as the next argument or after "=". Ports 1 and 65535 pass while 0 and 65536
  // fail, which pins both ends of the range. A host without a port gets 80, and "[::1]:9000" loses
  // its brackets, so field() gives "::1:9000". A repeated flag takes its last value. --help wins
  // over the unknown option that follows it, and a flag without a value refuses "=yes".
  const std::vector<Case> cases = {
      {{"--api-host", "127.0.0.1:8080"}, Status::ok, "host", "127.0.0.1:8080"},
      {{"--api-host", "games.example.net"}, Status::ok, "host", "games.example.net:80"},
      {{"--api-host=localhost:1"}, Status::ok, "host", "localhost:1"},
      {{"--api-host", "[::1]:9000"}, Status::ok, "host", "::1:9000"},
      {{"--login-port", "4000"}, Status::ok, "login", "4000"},
      {{"--green-port", "65535"}, Status::ok, "green", "65535"},
      {{"--mini-timer-port", "1"}, Status::ok, "mini", "1"},
      {{"--blue-port=12"}, Status::ok, "blue", "12"},
      {{"--andar-bahar-port", "5000"}, Status::ok, "andar", "5000"},
      {{"--ten-number-wheel-port", "5001"}, Status::ok, "wheel", "5001"},
      {{"--data-dir", "/tmp/orv data"}, Status::ok, "dir", "/tmp/orv data"},
      {{"--trace"}, Status::ok, "trace", "on"},
      {{"--windowed"}, Status::ok, "windowed", "on"},
      {{"--login-port", "1", "--login-port", "2"}, Status::ok, "login", "2"},
      {{"--help"}, Status::help, "", "--ten-number-wheel-port PORT"},
      {{"--trace", "--help", "--bogus"}, Status::help, "", "--api-host HOST[:PORT]"},
      {{"--bogus"}, Status::error, "", "unknown option '--bogus'"},
      {{"login-port", "3"}, Status::error, "", "unknown option 'login-port'"},
      {{"--login-port"}, Status::error, "", "'--login-port' needs a value PORT"},
      {{"--login-port", "0"}, Status::error, "", "a port is a number from 1 to 65535"},
      {{"--login-port", "65536"}, Status::error, "", "bad value '65536'"},
      {{"--login-port", "-1"}, Status::error, "", "bad value '-1'"},
      {{"--login-port", "12a"}, Status::error, "", "bad value '12a'"},
      {{"--login-port", ""}, Status::error, "", "bad value ''"},
      {{"--api-host", "host:0"}, Status::error, "", "bad value 'host:0'"},
      {{"--api-host", "host:"}, Status::error, "", "bad value 'host:'"},
      {{"--api-host", ""}, Status::error, "", "bad value ''"},
      {{"--api-host", "evil.example/x?y"}, Status::error, "", "bad value"},
      {{"--api-host", "a b"}, Status::error, "", "bad value"},
      {{"--api-host", "[::1"}, Status::error, "", "bad value"},
      {{"--data-dir"}, Status::error, "", "needs a value DIR"},
      {{"--trace=yes"}, Status::error, "", "'--trace' takes no value"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"orvanta"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = parse_settings(args);
    std::string where = ::testing::PrintToString(c.args);
    // A wrong status ends the whole table here, since the checks below choose between settings and
    // message by the expected status.
    ASSERT_EQ(r.status, c.status) << where << ": " << r.message;
    if (c.status == Status::ok) {
      EXPECT_EQ(field(r.settings, c.field), c.expected) << where;
    } else {
      EXPECT_NE(r.message.find(c.expected), std::string::npos) << where << ": " << r.message;
    }
    if (c.status == Status::error) {
      // Whatever the error, its message must also point the user to --help.
      EXPECT_NE(r.message.find("--help"), std::string::npos) << where;
    }
  }
}

TEST(Settings, HelpListsEveryFlag) {
  std::string help = settings_help();
  // Only the flags named here are looked for, so a new flag is covered once its name is added to
  // this list.
  for (const char* flag : {"--api-host", "--login-port", "--green-port", "--mini-timer-port", "--blue-port",
                           "--andar-bahar-port", "--ten-number-wheel-port", "--data-dir", "--trace",
                           "--windowed", "--help"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
}

TEST(Settings, ArgvOverloadReadsTheSameFlags) {
  // The count passed below is 4: it takes in the program name but not the closing null pointer.
  const char* argv[] = {"orvanta", "--api-host", "127.0.0.1:1234", "--trace", nullptr};
  auto r = parse_settings(4, argv);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.settings.http_port, 1234);
  EXPECT_TRUE(r.settings.trace);
}

}  // namespace
}  // namespace orv
