#pragma once
// Settings: the built-in defaults and the command-line flags that override
// them, so the demo and the tests can point the client at a stand-in server.
//
// The operator's real host is not known to this code base; the default is a
// placeholder name that resolves nowhere, and every real run names the host
// with --api-host.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct Settings {
  std::string api_host = "api.orvanta.example";
  std::uint16_t http_port = 80;
  std::uint16_t login_port = 3057;
  std::uint16_t green_port = 3058;
  std::uint16_t mini_timer_port = 13415;
  std::uint16_t blue_port = 12006;
  std::uint16_t andar_bahar_port = 3059;
  std::uint16_t ten_number_wheel_port = 10417;
  std::string version = "5.0";
  std::string device = "2";
  // Empty: the per-user data directory of the platform.
  std::string data_dir;
  bool trace = false;
  bool windowed = false;
};

struct SettingsParse {
  enum class Status { ok, help, error };
  Status status = Status::ok;
  Settings settings;
  // The help text for help; the reason (and a pointer to --help) for error.
  std::string message;

  bool ok() const { return status == Status::ok; }
};

// Reads the flags (argv[0] is the program). Never exits: on help or error the
// caller prints message and ends, non-zero for an error.
SettingsParse parse_settings(int argc, const char* const* argv);
SettingsParse parse_settings(const std::vector<std::string>& args);

std::string settings_help();

}  // namespace orv
