#include "stand_in/params.h"

#include "platform/system/trace.h"

#include <boost/json.hpp>

namespace orv::stand_in {

namespace json = boost::json;

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string percent_decode(std::string_view text, bool plus_as_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+' && plus_as_space) {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Params Params::parse(std::string_view text) {
  Params p;
  while (!text.empty()) {
    auto amp = text.find('&');
    std::string_view item = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (item.empty()) continue;
    auto eq = item.find('=');
    if (eq == std::string_view::npos)
      p.add(percent_decode(item, true), "");
    else
      p.add(percent_decode(item.substr(0, eq), true), percent_decode(item.substr(eq + 1), true));
  }
  return p;
}

const std::string* Params::find(std::string_view name) const {
  for (auto& [k, v] : items_)
    if (k == name) return &v;
  return nullptr;
}

std::string Params::get(std::string_view name, std::string_view fallback) const {
  auto* v = find(name);
  return v ? *v : std::string(fallback);
}

// The client's trace and the stand-in's log blank the same keys, in any case.
bool is_secret_name(std::string_view name) { return is_secret_key(name); }

namespace {
// A decoded key or value as it goes back into a line: the bytes that would
// split it or read as another item are encoded again, so a value holding
// "&api_token=..." cannot pass in the log as an item of its own.
void append_encoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7f || c == '%' || c == '&' || c == '=' || c == '+' || c == '#') {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    } else {
      out.push_back(c);
    }
  }
}
}  // namespace

std::string Params::redacted(std::size_t max_text, std::size_t max_items) const {
  std::string out;
  auto append = [&](std::string_view text) {
    append_encoded(out, text.substr(0, max_text));
    if (text.size() > max_text) out += "...(" + std::to_string(text.size()) + " bytes)";
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!out.empty()) out.push_back('&');
    if (i == max_items) {
      out += "...(" + std::to_string(items_.size()) + " items)";
      break;
    }
    auto& [k, v] = items_[i];
    append(k);
    if (v.empty() && !is_secret_name(k)) continue;
    out.push_back('=');
    if (is_secret_name(k))
      out += "***";
    else
      append(v);
  }
  return out;
}

namespace {
void redact_value(json::value& v) {
  if (auto* o = v.if_object()) {
    for (auto& kv : *o) {
      if (is_secret_name(kv.key()) && !kv.value().is_null())
        kv.value() = "***";
      else
        redact_value(kv.value());
    }
  } else if (auto* a = v.if_array()) {
    for (auto& e : *a) redact_value(e);
  }
}
}  // namespace

std::string redact_json_text(std::string_view text) {
  boost::system::error_code ec;
  json::value v = json::parse(text, ec);
  if (ec) return "<unreadable, " + std::to_string(text.size()) + " bytes>";
  redact_value(v);
  return json::serialize(v);
}

std::string log_excerpt(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  return std::string(text.substr(0, max)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace orv::stand_in
