/*
 * Turns the command line into Settings, or into a help or error message. One table, flags(),
 * drives both the parsing and the help text, so an option is added by adding an entry there.
 * parse_settings() finds the entry for each argument, works out its value and lets the entry's
 * apply function check and store it. The first error or --help ends the parse.
 */
#include "platform/system/settings.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <optional>

namespace orv {

namespace {

std::optional<std::uint16_t> read_port(std::string_view text) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "80x" stops early, and a sign or a space is refused. A number
  // too large for unsigned is reported through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// A host name or an address: letters, digits, dots and hyphens, or an IPv6
// address in brackets. Anything else could reach the Host header or the
// browser's address as more than a host.
bool read_host(std::string_view text, Settings& s) {
  std::string_view host = text;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    // For "[::1]:8080" the host becomes "::1", without its brackets, and the port "8080".
    host = text.substr(1, close - 1);
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
    if (host.empty()) return false;
    for (char c : host) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
  } else {
    // Splits at the first colon, so an IPv6 address without brackets is refused: "fe80::1" leaves
    // ":1" as the port.
    std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
      // A colon promises a port, so "host:" is an error and does not fall back to 80.
      if (port.empty()) return false;
    }
    // 253 characters is the longest a DNS name can be in text form.
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
  }
  std::uint16_t http_port = 80;
  if (!port.empty()) {
    auto p = read_port(port);
    if (!p) return false;
    http_port = *p;
  }
  // Written only after every check has passed, so a refused value leaves the settings as they
  // were.
  s.api_host = std::string(host);
  s.http_port = http_port;
  return true;
}

struct Flag {
  const char* name;
  const char* value_name;  // nullptr: a switch without a value
  const char* help;
  // Returns false for a bad value. An empty function marks the help option, which parse_settings()
  // handles itself.
  std::function<bool(Settings&, std::string_view)> apply;
};

// Takes the field as a pointer to member, so one function serves all the port options that differ
// only in where they store the number.
Flag port_flag(const char* name, const char* help, std::uint16_t Settings::*field) {
  return {name, "PORT", help, [field](Settings& s, std::string_view v) {
            auto p = read_port(v);
            if (!p) return false;
            s.*field = *p;
            return true;
          }};
}

const std::vector<Flag>& flags() {
  // Built once and never changed, so pointers to its entries stay valid. The order here is the
  // order in the help, and the port numbers in the help texts are plain text that sets no default.
  static const std::vector<Flag> all = {
      {"--api-host", "HOST[:PORT]", "the API host, and its HTTP port (80 unless given)",
       [](Settings& s, std::string_view v) { return read_host(v, s); }},
      port_flag("--login-port", "socket port of the login server (3057)", &Settings::login_port),
      port_flag("--green-port", "socket port of the green 60-second table (3058)", &Settings::green_port),
      port_flag("--mini-timer-port", "socket port of the Mini Timer table (13415)", &Settings::mini_timer_port),
      port_flag("--blue-port", "socket port of the blue 60-second table (12006)", &Settings::blue_port),
      port_flag("--andar-bahar-port", "socket port of the andar bahar table (3059)", &Settings::andar_bahar_port),
      port_flag("--ten-number-wheel-port", "socket port of the ten-number wheel (10417)",
                &Settings::ten_number_wheel_port),
      {"--data-dir", "DIR", "where the remembered log-in is kept (the per-user data directory)",
       [](Settings& s, std::string_view v) {
         if (v.empty()) return false;
         s.data_dir = std::string(v);
         return true;
       }},
      {"--trace", nullptr, "write the debug trace to stderr (passwords and tokens blanked)",
       [](Settings& s, std::string_view) { return s.trace = true; }},
      {"--windowed", nullptr, "run in a window instead of full screen",
       [](Settings& s, std::string_view) { return s.windowed = true; }},
      {"--help", nullptr, "show this list and exit", nullptr},
  };
  return all;
}

SettingsParse error(std::string why) {
  // Starts from a fresh result, so settings read before the error are not handed back.
  SettingsParse r;
  r.status = SettingsParse::Status::error;
  r.message = std::move(why) + "\nTry --help for the list of options.";
  return r;
}

}  // namespace

std::string settings_help() {
  std::string out = "Usage: orvanta [OPTION]...\n\nOptions:\n";
  for (const auto& f : flags()) {
    std::string left = std::string("  ") + f.name;
    if (f.value_name) left += std::string(" ") + f.value_name;
    // Help texts start at column 34: "  --help" is 8 characters and gets 26 spaces. A longer left
    // part is followed by two spaces.
    if (left.size() < 34) left.resize(34, ' ');
    else left += "  ";
    out += left + f.help + "\n";
  }
  return out;
}

SettingsParse parse_settings(const std::vector<std::string>& args) {
  SettingsParse result;
  // Starts at 1 because args[0] is the program's name.
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inline_value;
    // Only the first '=' splits, so "--data-dir=/a=b" gives the value "/a=b".
    if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inline_value = arg.substr(eq + 1);
    }
    const Flag* flag = nullptr;
    for (const auto& f : flags()) {
      if (name == f.name) flag = &f;
    }
    if (!flag) return error("unknown option '" + std::string(arg) + "'");
    // Arguments are taken in order: an unknown option before --help is still an error, while one
    // after it is never looked at.
    if (!flag->apply) {
      result.status = SettingsParse::Status::help;
      result.message = settings_help();
      return result;
    }
    std::string_view value;
    if (flag->value_name) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, so "--login-port --trace" reports
        // '--trace' as a bad value. The increment keeps it from being read as an option too.
        value = args[++i];
      } else {
        return error(std::string("option '") + flag->name + "' needs a value " + flag->value_name);
      }
    } else if (inline_value) {
      return error(std::string("option '") + flag->name + "' takes no value");
    }
    // A switch gets an empty value here. When an option is repeated, the last one wins.
    if (!flag->apply(result.settings, value)) {
      // The hint is for plain port options; with "HOST[:PORT]" the host may be what is wrong.
      std::string want = flag->value_name && std::string_view(flag->value_name) == "PORT" ? " (a port is a number from 1 to 65535)" : "";
      return error(std::string("bad value '") + std::string(value) + "' for option '" + flag->name + "'" + want);
    }
  }
  return result;
}

SettingsParse parse_settings(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  // Keeps a program name at index 0 even when argc is 0.
  if (args.empty()) args.emplace_back("orvanta");
  return parse_settings(args);
}

}  // namespace orv
