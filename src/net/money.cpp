/*
 * Does exact decimal arithmetic on amounts held as whole millionths, and converts them to and from
 * text, doubles and JSON. Texts and doubles come in by one path: the text is split into digits and
 * a power of ten, which from_decimal and scaled turn into units or refuse. Products end in scaled
 * too, so they meet the same test of exactness and range. A result that cannot be held becomes
 * not-a-number, which later arithmetic passes on.
 */
#include "net/money.h"

#include "net/number_text.h"

#include <boost/json.hpp>

#include <cmath>
#include <ostream>
#include <cstdlib>

namespace orv::net {

namespace {

using wide = __int128;

using decimal = plain_decimal;

// Has no overflow check: a signed 128-bit integer holds 10^38, and scaled asks for 10^36 at most.
constexpr wide pow10(int n) {
  wide p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// v x 10^power as money units: not-a-number unless exact and in range.
money scaled(wide v, long long power) {
  // Zero leaves early because it is zero at any power, even one the checks below would refuse.
  if (v == 0) return money{};
  const wide limit = static_cast<wide>(money::kLimit);
  if (power >= 0) {
    // Below the limit and times at most 10^18, the product fits in 128 bits.
    if (power > 18 || v <= -limit || v >= limit) return money::not_a_number();
    const wide r = v * pow10(static_cast<int>(power));
    if (r <= -limit || r >= limit) return money::not_a_number();
    return money::from_units(static_cast<std::int64_t>(r));
  }
  // A product passed in stays below 10^32, so a nonzero v cannot be a multiple of 10^37; leaving
  // here also keeps pow10 in range.
  if (power < -36) return money::not_a_number();
  const wide p = pow10(static_cast<int>(-power));
  // A remainder means digits finer than a millionth: 0.0000001 arrives as 1 x 10^-1, and 1 % 10 is
  // not 0.
  if (v % p != 0) return money::not_a_number();
  const wide r = v / p;
  if (r <= -static_cast<wide>(money::kLimit) || r >= static_cast<wide>(money::kLimit))
    return money::not_a_number();
  return money::from_units(static_cast<std::int64_t>(r));
}

// The decimal as money units; not-a-number when it has more than six
// decimals or is out of range.
money from_decimal(const decimal& d) {
  if (d.digits.empty()) return money{};
  // Sixteen significant digits already reach the limit, whatever the power.
  if (d.digits.size() > 16) return money::not_a_number();
  // Moves from whole amounts to millionths: "2.5" is 25 x 10^-1, so the power becomes 5 and the
  // units 2500000.
  const long long power = d.power + money::kDecimals;
  // A total of 17 or more means at least 10^16 units, past the limit, so huge exponents stop here.
  if (power + static_cast<long long>(d.digits.size()) > 16) return money::not_a_number();
  wide v = 0;
  for (char c : d.digits) v = v * 10 + (c - '0');
  return scaled(d.negative ? -v : v, power);
}

}  // namespace

money money::from_double(double value) {
  if (!std::isfinite(value)) return not_a_number();
  return money_from_text(net::shortest_decimal(value));
}

double money::to_double() const {
  if (is_nan()) return std::numeric_limits<double>::quiet_NaN();
  // Through the decimal text, so the double is the one nearest the amount.
  return std::strtod(shortest_decimal(*this).c_str(), nullptr);
}

// from_units refuses a sum that reaches the limit: 999999999 + 1 gives not-a-number.
money operator+(money a, money b) {
  if (a.is_nan() || b.is_nan()) return money::not_a_number();
  return money::from_units(a.units_ + b.units_);  // both below 1e15: no overflow
}

money operator-(money a, money b) {
  if (a.is_nan() || b.is_nan()) return money::not_a_number();
  return money::from_units(a.units_ - b.units_);
}

money operator-(money a) {
  // Must come before the negation, since the not-a-number marker is the smallest int64 and
  // negating it would overflow.
  if (a.is_nan()) return a;
  return money::from_units(-a.units_);
}

// For 2.5 * 8.75 the factor is 875 x 10^-2; 875 * 2500000 = 2187500000, which scaled divides by
// 100 to get 21875000 units, or 21.875.
money operator*(money a, double factor) {
  if (a.is_nan() || !std::isfinite(factor)) return money::not_a_number();
  decimal f;
  if (!read_plain_decimal(net::shortest_decimal(factor), f)) return money::not_a_number();
  if (f.digits.empty() || a.units_ == 0) return money{};
  if (f.digits.size() > 17) return money::not_a_number();
  wide v = 0;
  for (char c : f.digits) v = v * 10 + (c - '0');
  if (f.negative) v = -v;
  // Both factors are below 1e17 and 1e15: the product fits in 128 bits.
  return scaled(v * a.units_, f.power);
}

money operator/(money a, money b) {
  if (a.is_nan() || b.is_nan() || b.units_ == 0) return money::not_a_number();
  // Dividing units by units cancels the scale, so it is multiplied in first, in 128 bits as n can
  // reach 10^21. 1 / 4 gives 250000 units; 1 / 3 leaves a remainder and is refused.
  const wide n = static_cast<wide>(a.units_) * money::kScale;
  if (n % b.units_ != 0) return money::not_a_number();
  const wide q = n / b.units_;
  if (q <= -static_cast<wide>(money::kLimit) || q >= static_cast<wide>(money::kLimit))
    return money::not_a_number();
  return money::from_units(static_cast<std::int64_t>(q));
}

money money_from_text(std::string_view text) {
  // Only the truly empty text is 0; a text of blanks fails in read_plain_decimal and is
  // not-a-number.
  if (text.empty()) return money{};
  decimal d;
  if (!read_plain_decimal(text, d)) return money::not_a_number();
  return from_decimal(d);
}

money to_money(const boost::json::value* v) {
  if (v == nullptr) return money::not_a_number();
  switch (v->kind()) {
    case boost::json::kind::int64: return money(v->get_int64());
    case boost::json::kind::uint64: return money(v->get_uint64());
    case boost::json::kind::double_: return money::from_double(v->get_double());
    case boost::json::kind::null: return money{};
    case boost::json::kind::bool_: return money(v->get_bool() ? 1 : 0);
    case boost::json::kind::string: {
      const auto& s = v->get_string();
      return money_from_text(std::string_view(s.data(), s.size()));
    }
    default: return money::not_a_number();
  }
}

money money_at(const boost::json::object& o, std::string_view key) { return to_money(o.if_contains(key)); }

std::string shortest_decimal(money value) {
  if (value.is_nan()) return "NaN";
  const std::int64_t u = value.units();
  // The sign is taken off before dividing, because -250000 / 1000000 is 0 and would lose the minus
  // of "-0.25".
  const std::uint64_t mag = u < 0 ? static_cast<std::uint64_t>(-u) : static_cast<std::uint64_t>(u);
  std::string out = u < 0 ? "-" : "";
  out += std::to_string(mag / money::kScale);
  std::string fraction = std::to_string(mag % money::kScale);
  if (fraction != "0") {
    // Restores the leading zeros to_string dropped: 50000 becomes "050000", then ".05" once the
    // trailing zeros go.
    fraction.insert(0, money::kDecimals - fraction.size(), '0');
    while (fraction.back() == '0') fraction.pop_back();
    out += '.';
    out += fraction;
  }
  return out;
}

std::string shortest_decimal_list(std::span<const money> values, char separator) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += separator;
    out += shortest_decimal(values[i]);
  }
  return out;
}

std::string two_decimals(money value) {
  if (value.is_nan()) return "NaN";
  const std::int64_t u = value.units();
  const std::uint64_t mag = u < 0 ? static_cast<std::uint64_t>(-u) : static_cast<std::uint64_t>(u);
  constexpr std::uint64_t step = money::kScale / 100;
  // Adding half a step to the magnitude rounds half away from zero: 1.005 is 1005000 units, plus
  // 5000, over 10000 gives 101, shown as "1.01".
  const std::uint64_t hundredths = (mag + step / 2) / step;
  // The sign depends on the rounded figure, so -0.004 shows as "0.00".
  std::string out = (u < 0 && hundredths != 0) ? "-" : "";
  out += std::to_string(hundredths / 100);
  out += '.';
  const std::uint64_t cents = hundredths % 100;
  if (cents < 10) out += '0';
  out += std::to_string(cents);
  return out;
}

boost::json::value json_number(money value) {
  if (value.is_nan()) return nullptr;
  if (value.units() % money::kScale == 0) return static_cast<std::int64_t>(value.units() / money::kScale);
  return value.to_double();
}

std::ostream& operator<<(std::ostream& out, money value) { return out << shortest_decimal(value); }

}  // namespace orv::net
