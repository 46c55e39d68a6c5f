#pragma once
// Small JSON helpers shared by the stand-in's services.

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::stand_in {

// A whole number goes as a JSON integer (25, not 2.5E1); others as doubles.
inline boost::json::value json_number(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15)
    return static_cast<std::int64_t>(v);
  return v;
}

// The object the text holds, or nothing when the text is not a JSON object.
inline std::optional<boost::json::object> parse_object(std::string_view text) {
  boost::system::error_code ec;
  auto v = boost::json::parse(text, ec);
  if (ec || !v.is_object()) return std::nullopt;
  return std::move(v.get_object());
}

// The text at `key`, or an empty view when absent or not a text.
inline std::string_view text_at(const boost::json::object& o, std::string_view key) {
  auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string_view(v->get_string()) : std::string_view{};
}

// A number as a client sends it: a JSON number, or a text that reads as one
// whole; anything else (and a missing value) is none.
inline std::optional<double> number_of(const boost::json::value* v) {
  if (!v) return std::nullopt;
  if (v->is_number()) return v->to_number<double>();
  if (v->is_string()) {
    try {
      std::size_t used = 0;
      const std::string s(v->get_string());
      const double d = std::stod(s, &used);
      if (used == s.size()) return d;
    } catch (...) {
    }
  }
  return std::nullopt;
}

}  // namespace orv::stand_in
