/*
 * Reads loosely typed JSON values as numbers, flags and texts, and builds or writes JSON for
 * sending. The readers take a pointer that is null when a key is absent, so the result of
 * if_contains can be passed straight in. Numeric readings, including the loose flags and the
 * version check, go through to_number and share one rule for texts. Bad input is reported by the
 * return value: not-a-number, false or an empty optional.
 */
#include "net/wire_value.h"

#include "net/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace orv::net {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Differs from number_from_text on the empty text, which is no value here instead of 0. A text too
// large for a double still comes back as infinity.
std::optional<double> parse_decimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  double v = number_from_text(s);
  if (std::isnan(v)) return std::nullopt;
  return v;
}

// An absent value is not-a-number but a JSON null is 0, so the two must not be merged. Arrays and
// objects are not-a-number. Integers beyond 2^53 may round in the cast.
double to_number(const boost::json::value* v) {
  if (v == nullptr) return kNaN;
  switch (v->kind()) {
    case boost::json::kind::int64: return static_cast<double>(v->get_int64());
    case boost::json::kind::uint64: return static_cast<double>(v->get_uint64());
    case boost::json::kind::double_: return v->get_double();
    case boost::json::kind::null: return 0;
    case boost::json::kind::bool_: return v->get_bool() ? 1 : 0;
    case boost::json::kind::string: {
      const auto& str = v->get_string();
      return number_from_text(std::string_view(str.data(), str.size()));
    }
    default: return kNaN;
  }
}

double to_number(const boost::json::value& v) { return to_number(&v); }

double number_at(const boost::json::object& o, std::string_view key) { return to_number(o.if_contains(key)); }

// True for true, 1 and texts such as "1" or "1.0", but not for 2 or "true". It is not the opposite
// of loose_false: both are false for null, an absent value or 2.
bool loose_true(const boost::json::value* v) {
  if (v == nullptr || v->is_null()) return false;
  if (v->is_bool()) return v->get_bool();
  if (v->is_number() || v->is_string()) {
    if (v->is_string() && v->get_string().empty()) return false;
    return to_number(v) == 1;
  }
  return false;
}

bool loose_false(const boost::json::value* v) {
  // Null must leave here, because to_number would read it as 0 and make it count as false.
  if (v == nullptr || v->is_null()) return false;
  if (v->is_bool()) return !v->get_bool();
  if (v->is_string() && v->get_string().empty()) return true;
  if (v->is_number() || v->is_string()) return to_number(v) == 0;
  return false;
}

// Only a JSON boolean passes: 1 and "true" do not, and an absent value is neither strictly true
// nor strictly false.
bool strict_true(const boost::json::value* v) { return v != nullptr && v->is_bool() && v->get_bool(); }
bool strict_false(const boost::json::value* v) { return v != nullptr && v->is_bool() && !v->get_bool(); }

bool version_matches(const boost::json::value* v, std::string_view ours) {
  if (v == nullptr) return false;
  // Texts must match character for character, so "1.1" is not "1.10"; the number 1.1 does match
  // "1.10", as both sides are compared as doubles.
  if (v->is_string()) return std::string_view(v->get_string().data(), v->get_string().size()) == ours;
  if (v->is_number()) {
    auto n = parse_decimal(ours);
    return n && to_number(v) == *n;
  }
  return false;
}

// Null, booleans, arrays and objects have no text here, while an empty string yields an empty
// text, not an absent one.
std::optional<std::string> to_text(const boost::json::value* v) {
  if (v == nullptr) return std::nullopt;
  if (v->is_string()) return std::string(v->get_string().data(), v->get_string().size());
  // Whole numbers keep every digit: a token of 20 digits must not round.
  if (v->is_int64()) return std::to_string(v->get_int64());
  if (v->is_uint64()) return std::to_string(v->get_uint64());
  if (v->is_double()) return shortest_decimal(v->get_double());
  return std::nullopt;
}

std::optional<std::string> text_at(const boost::json::object& o, std::string_view key) {
  return to_text(o.if_contains(key));
}

std::optional<std::string> shown_text(const boost::json::value* v) {
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (auto text = to_text(v)) return text;
  // What to_text declines, such as booleans, arrays and objects, is shown as its JSON, for example
  // true.
  return boost::json::serialize(*v);
}

std::optional<boost::json::object> read_object(std::string_view text) {
  // With an error code, malformed text is reported through ec instead of an exception.
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec);
  if (ec || !v.is_object()) return std::nullopt;
  return std::move(v.get_object());
}

boost::json::value json_number(double v) {
  if (std::isnan(v)) return nullptr;
  if (std::isinf(v)) return nullptr;  // JSON has no infinity either
  // Whole numbers go without a fraction part (25, not 2.5E1), as a server
  // written in any language reads them most plainly.
  if (v == std::trunc(v) && std::fabs(v) <= 9007199254740992.0) return static_cast<std::int64_t>(v);
  return v;
}

boost::json::value json_text(const std::optional<std::string>& v) {
  // No value is sent as null, whereas an empty text stays an empty string.
  if (!v) return nullptr;
  return boost::json::string(*v);
}

namespace {

// Walks arrays and objects itself because a double can sit at any depth and the library would
// write it in exponent form. An array of 0.1 and 2.0 comes out as [0.1,2].
void write_shortest(const boost::json::value& v, std::string& out) {
  switch (v.kind()) {
    case boost::json::kind::double_:
      // shortest_decimal would write NaN or Infinity, which are not valid JSON.
      out += std::isfinite(v.get_double()) ? shortest_decimal(v.get_double()) : "null";
      return;
    case boost::json::kind::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v.get_array()) {
        if (!first) out += ',';
        first = false;
        write_shortest(e, out);
      }
      out += ']';
      return;
    }
    case boost::json::kind::object: {
      out += '{';
      bool first = true;
      for (const auto& kv : v.get_object()) {
        if (!first) out += ',';
        first = false;
        // Keys go through the library so that quotes and control characters in them are escaped.
        out += boost::json::serialize(boost::json::value(kv.key()));
        out += ':';
        write_shortest(kv.value(), out);
      }
      out += '}';
      return;
    }
    default:
      out += boost::json::serialize(v);
  }
}

}  // namespace

std::string serialize_shortest(const boost::json::value& v) {
  std::string out;
  write_shortest(v, out);
  return out;
}

}  // namespace orv::net
