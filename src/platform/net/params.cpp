/*
 * Turns ordered key/value items into query or form text and back. Encoding escapes each key and
 * value before joining them, and decoding splits on '&' and '=' before unescaping, so separators
 * inside a value survive the round trip. The functions share no state; malformed input gives an
 * empty optional.
 */
#include "platform/net/params.h"

namespace orv {

std::optional<std::string> param_value(const Params& params, std::string_view key) {
  for (const auto& p : params) {
    if (p.key == key) return p.value;
  }
  return std::nullopt;
}

std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type matters: the shift below must give an index from 0 to 15, so byte 0xE9
  // becomes "%E9".
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string encode_params(const Params& params) {
  std::string out;
  for (const auto& p : params) {
    if (!out.empty()) out += '&';
    if (!p.key.empty()) {
      out += percent_encode(p.key);
      out += '=';
    }
    out += percent_encode(p.value);
  }
  return out;
}

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must exist: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = hex_digit(text[i + 1]);
      int lo = hex_digit(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<Params> decode_params(std::string_view text) {
  Params out;
  // Without this, the loop would return one empty item for empty text.
  if (text.empty()) return out;
  std::size_t pos = 0;
  // The bound is inclusive so that "a=1&" yields a last, empty item; after the final item pos is
  // size + 1.
  while (pos <= text.size()) {
    std::size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) amp = text.size();
    std::string_view item = text.substr(pos, amp - pos);
    // Splits at the first '=' only: "a=b=c" has the value "b=c".
    std::size_t eq = item.find('=');
    Param p;
    if (eq == std::string_view::npos) {
      auto v = percent_decode(item);
      if (!v) return std::nullopt;
      p.value = std::move(*v);
    } else {
      auto k = percent_decode(item.substr(0, eq));
      auto v = percent_decode(item.substr(eq + 1));
      if (!k || !v) return std::nullopt;
      p.key = std::move(*k);
      p.value = std::move(*v);
    }
    out.push_back(std::move(p));
    pos = amp + 1;
  }
  return out;
}

}  // namespace orv
