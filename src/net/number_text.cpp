#include "net/number_text.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace orv::net {

namespace {

// Lays out the shortest digits the way a script engine's number-to-text does:
// plain decimals for magnitudes from 1e-6 up to below 1e21, exponent form
// outside, so that a server reading our texts never meets a form it does not
// expect.
std::string lay_out(bool negative, std::string_view digits, int point) {
  // The value is 0.<digits> x 10^point.
  const int k = static_cast<int>(digits.size());
  std::string out;
  if (negative) out += '-';
  if (k <= point && point <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(point - k), '0');
  } else if (0 < point && point <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(point));
  } else if (-6 < point && point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    const int exponent = point - 1;
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string shortest_decimal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";

  // Scientific form carries the shortest round-trip digits with no layout
  // decisions of its own: [-]d[.ddd]e[+-]xx.
  char buf[40];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (ec != std::errc{}) return "NaN";  // cannot happen with this buffer
  std::string_view text(buf, static_cast<std::size_t>(end - buf));

  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return lay_out(negative, digits, exponent + 1);
}

std::string shortest_decimal_list(std::span<const double> values, char separator) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += separator;
    out += shortest_decimal(values[i]);
  }
  return out;
}

bool read_plain_decimal(std::string_view text, plain_decimal& out) {
  out = plain_decimal{};
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
  std::size_t mantissa_digits = 0;
  long long fraction_digits = 0;
  while (i < text.size() && is_digit(text[i])) {
    if (!(out.digits.empty() && text[i] == '0')) out.digits += text[i];
    ++i, ++mantissa_digits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) {
      if (!(out.digits.empty() && text[i] == '0')) out.digits += text[i];
      ++i, ++mantissa_digits, ++fraction_digits;
    }
  }
  if (mantissa_digits == 0) return false;
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exp_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exp_negative = text[i++] == '-';
    std::size_t exp_digits = 0;
    while (i < text.size() && is_digit(text[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i, ++exp_digits;
    }
    if (exp_digits == 0) return false;
    if (exp_negative) exponent = -exponent;
  }
  if (i != text.size()) return false;
  out.power = exponent - fraction_digits;
  while (!out.digits.empty() && out.digits.back() == '0') {
    out.digits.pop_back();
    ++out.power;
  }
  return true;
}

double number_from_text(std::string_view text) {
  constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
  if (text.empty()) return 0;
  // Check the whole form first: from_chars alone would also take "inf",
  // "nan" and hex digits, and stops quietly before trailing rubbish.
  plain_decimal form;
  if (!read_plain_decimal(text, form)) return not_a_number;
  while (is_blank(text.front())) text.remove_prefix(1);
  while (is_blank(text.back())) text.remove_suffix(1);
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);

  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, as a script engine has
    // it: the value is 0.<digits> x 10^(digits + power).
    const bool overflow = !form.digits.empty() && static_cast<long long>(form.digits.size()) + form.power > 0;
    value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc{} || end != text.data() + text.size()) {
    return not_a_number;
  }
  return form.negative ? -value : value;
}

std::string two_decimals(double value) {
  if (!std::isfinite(value)) return shortest_decimal(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string s = buf;
  if (s == "-0.00") s = "0.00";
  return s;
}

}  // namespace orv::net
