#include "platform/system/utf8.h"

namespace orv {

namespace {

// One code point into out; false for an ill-formed part.
bool decode(std::string_view s, std::size_t& i, char32_t& out) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    out = b;
    return true;
  }
  // The ranges of the well-formed sequences: the second byte's range depends
  // on the first, which is what keeps out overlong forms and surrogates.
  int more = 0;
  char32_t c = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    more = 1, c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    more = 2, c = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    more = 3, c = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    ++i;
    return false;
  }
  std::size_t j = i + 1;
  for (int k = 0; k < more; ++k, ++j) {
    if (j >= s.size()) break;
    const auto cont = static_cast<unsigned char>(s[j]);
    if (cont < lo || cont > hi) break;
    c = (c << 6) | (cont & 0x3F);
    lo = 0x80, hi = 0xBF;
  }
  const bool whole = j == i + 1 + static_cast<std::size_t>(more);
  i = j;
  out = c;
  return whole;
}

}  // namespace

char32_t utf8_decode(std::string_view s, std::size_t& i) {
  char32_t c = 0;
  return decode(s, i, c) ? c : 0xFFFD;
}

void utf8_append(std::string& out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool is_valid_utf8(std::string_view s) {
  char32_t c = 0;
  for (std::size_t i = 0; i < s.size();)
    if (!decode(s, i, c)) return false;
  return true;
}

std::string valid_utf8(std::string_view s) {
  if (is_valid_utf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size();) utf8_append(out, utf8_decode(s, i));
  return out;
}

}  // namespace orv
