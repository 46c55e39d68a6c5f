#pragma once
// Money: balances, stakes, wins, totals and limits, kept exactly.
//
// A sum of doubles drifts: 100.1 less seven chips of 2 and three of 10 comes
// out as 56.099999999999994, which the player would see and the server would
// be sent. A money value is a whole count of millionths instead, so every sum,
// difference and stake-times-factor the games work out is the decimal the
// server itself would work out.
//
// Figures from the wire are read from their decimal text (a JSON number by the
// shortest text of its double, which is what the server wrote), and written
// back in their shortest decimal form. A figure that cannot be read, and one
// that cannot be held exactly (more than six decimals, or a magnitude of a
// thousand million or more), is not-a-number: it is never silently rounded.
// Not-a-number behaves as it did when balances were doubles: it spreads
// through arithmetic, every ordering comparison with it is false, and it is
// written "NaN".

#include <boost/json/fwd.hpp>

#include <compare>
#include <concepts>
#include <iosfwd>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace orv::net {

class money {
 public:
  // Six decimals: the servers use two, and a stake of two decimals times a
  // factor such as 8.75 needs four; six leave room and never lose a digit.
  static constexpr int kDecimals = 6;
  static constexpr std::int64_t kScale = 1'000'000;
  // Magnitudes stay below this many units (a thousand million), so that every
  // value has at most fifteen significant digits and its double, which a JSON
  // message carries, reads back as the same decimal.
  static constexpr std::int64_t kLimit = 1'000'000'000'000'000;

  constexpr money() = default;
  // Whole amounts (literals, counts of chips) are money as they are.
  template <std::integral T>
  constexpr money(T whole) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<T>) {
      if (whole > -kLimit / kScale && whole < kLimit / kScale) units_ = static_cast<std::int64_t>(whole) * kScale;
      else units_ = kNaNUnits;
    } else {
      if (whole < static_cast<std::uint64_t>(kLimit / kScale)) units_ = static_cast<std::int64_t>(whole) * kScale;
      else units_ = kNaNUnits;
    }
  }
  // A double is never taken silently; read it with money::from_double.
  template <std::floating_point T>
  money(T) = delete;

  static constexpr money not_a_number() { return from_units(kNaNUnits); }
  // That many millionths; not-a-number when out of range.
  static constexpr money from_units(std::int64_t units) {
    money m;
    m.units_ = (units > -kLimit && units < kLimit) ? units : kNaNUnits;
    return m;
  }
  // The decimal a double's shortest text writes: 0.1 is one tenth exactly.
  // Not-a-number, the infinities and figures out of range are not-a-number.
  static money from_double(double value);

  constexpr bool is_nan() const { return units_ == kNaNUnits; }
  constexpr std::int64_t units() const { return units_; }
  // The nearest double, for what is not money (a bar's length, a sound's pick).
  double to_double() const;

  friend money operator+(money a, money b);
  friend money operator-(money a, money b);
  friend money operator-(money a);
  // A stake times a payout factor or a count: exact, or not-a-number when the
  // product cannot be held (the factor is read by its shortest decimal text).
  friend money operator*(money a, double factor);
  friend money operator*(double factor, money a) { return a * factor; }
  // Exact division, or not-a-number when the quotient has more decimals than a
  // money value keeps (or the divisor is zero).
  friend money operator/(money a, money b);
  money& operator+=(money b) { return *this = *this + b; }
  money& operator-=(money b) { return *this = *this - b; }
  money& operator*=(double factor) { return *this = *this * factor; }

  friend constexpr bool operator==(money a, money b) {
    return !a.is_nan() && !b.is_nan() && a.units_ == b.units_;
  }
  friend constexpr std::partial_ordering operator<=>(money a, money b) {
    if (a.is_nan() || b.is_nan()) return std::partial_ordering::unordered;
    return a.units_ <=> b.units_;
  }

 private:
  static constexpr std::int64_t kNaNUnits = std::numeric_limits<std::int64_t>::min();
  std::int64_t units_ = 0;
};

// A text read as money, by the rule for numbers from the wire: a plain decimal
// (sign, fraction, exponent, white space around) is that amount, the empty
// text is 0, anything else, or an amount that cannot be held exactly, is
// not-a-number.
money money_from_text(std::string_view text);

// A wire value as money, by the same rule as for any number: a JSON number is
// itself, a text as above, null and the empty text 0, true and false 1 and 0;
// a missing value (nullptr) and anything else are not-a-number.
money to_money(const boost::json::value* v);
money money_at(const boost::json::object& o, std::string_view key);

// The shortest decimal text of the amount: "25", "2.5", "56.1", "-0.25",
// "NaN".
std::string shortest_decimal(money value);
// The amounts as shortest decimals joined by `separator`.
std::string shortest_decimal_list(std::span<const money> values, char separator = ',');
// Two decimals, as the games show balances and wins: "56.10", "0.00" (never
// "-0.00"); a third decimal and beyond round half away from zero. "NaN" for
// not-a-number.
std::string two_decimals(money value);

// The amount for a sent JSON message: a whole amount as an integer, another as
// the double whose shortest text is the amount, not-a-number as null.
boost::json::value json_number(money value);

// Writes the shortest decimal (for traces and test messages).
std::ostream& operator<<(std::ostream& out, money value);

}  // namespace orv::net
