/*
 * Checks the writing of doubles as their shortest decimal text and the reading of such texts back.
 * Fixed tables pin the notation and the refused forms, and a run over random doubles ties both
 * directions together: what is written must read back as the same value, with no more digits than
 * the standard library needs.
 */
#include "net/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace orv::net {
namespace {

struct text_case {
  double value;
  const char* text;
};

TEST(ShortestDecimal, WritesTheShortestFormThatReadsBack) {
  const double inf = std::numeric_limits<double>::infinity();
  // Shortest means as few digits as still identify the double: 0.1 needs one, but 0.1 + 0.2 is a
  // different double from 0.3 and needs seventeen. Negative zero loses its sign.
  const text_case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {25, "25"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {100, "100"},
      {87.5, "87.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {123456.789, "123456.789"},
      // Plain digits up to just below 1e21, exponent form from there.
      {1e20, "100000000000000000000"},
      {1.2345678901234568e20, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {-2e22, "-2e+22"},
      // Plain down to 1e-6, exponent form below.
      {0.000001, "0.000001"},
      {0.0000015, "0.0000015"},
      {1e-7, "1e-7"},
      {1.25e-7, "1.25e-7"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest_decimal(c.value), c.text) << c.text;
}

TEST(ShortestDecimal, EveryTextReadsBackAsTheSameDouble) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t b = bits(random);
    double v;
    // Random bits, not random numbers, reach all sizes of double, down to the subnormal ones.
    // Copying the bytes is the well-defined way to view them as a double.
    std::memcpy(&v, &b, sizeof v);
    // NaN is unequal to itself, and the words written for the infinities are not read as numbers,
    // so neither could pass the check below.
    if (!std::isfinite(v)) continue;
    const std::string text = shortest_decimal(v);
    EXPECT_EQ(number_from_text(text), v) << text;
    // Shortest: the to_chars shortest digits never beat ours.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view lib(buf, static_cast<std::size_t>(r.ptr - buf));
    // Counts significant digits: leading zeros, sign, point and exponent are left out, so 0.0015
    // and 1.5e-3 both count 2.
    auto digits = [](std::string_view s) {
      std::size_t n = 0;
      bool lead = true;
      for (char c : s.substr(0, s.find('e'))) {
        if (c < '0' || c > '9') continue;
        if (lead && c == '0') continue;
        lead = false;
        ++n;
      }
      return n;
    };
    // Trailing zeros of a plain whole number are not digits of precision.
    std::string_view ours = text;
    // Without this, 1200000 would count seven digits against two for 1.2e+06. A text with a point
    // or an exponent is left alone, and the size check keeps a lone 0 from becoming empty.
    if (ours.find_first_of(".e") == std::string_view::npos)
      while (ours.size() > 1 && ours.back() == '0') ours.remove_suffix(1);
    std::string_view theirs = lib;
    if (theirs.find_first_of(".e") == std::string_view::npos)
      while (theirs.size() > 1 && theirs.back() == '0') theirs.remove_suffix(1);
    EXPECT_LE(digits(ours), digits(theirs)) << text << " vs " << lib;
  }
}

TEST(ShortestDecimalList, JoinsWithCommasNoBlanksNoBrackets) {
  const std::vector<double> values = {0, 20, 87.5, 642.5, 1e21};
  EXPECT_EQ(shortest_decimal_list(values), "0,20,87.5,642.5,1e+21");
  // An empty list gives an empty text, which number_from_text would read as 0.
  EXPECT_EQ(shortest_decimal_list({}), "");
  EXPECT_EQ(shortest_decimal_list(std::vector<double>{3}), "3");
}

// Three outcomes need telling apart: a well-formed text too large for a double gives infinity, one
// too small gives 0, and a malformed one gives NaN. The empty text is 0, but blanks alone are NaN.
TEST(NumberFromText, ReadsPlainDecimalsOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2.5", 2.5},     {"37", 37},       {" 17 ", 17},    {"\t-1\n", -1},  {"+3", 3},
      {"1e3", 1000},    {"1E-2", 0.01},   {".5", 0.5},     {"5.", 5},       {"-0.25e+1", -2.5},
      {"", 0},          {"1e400", inf},   {"-1e400", -inf}, {"1e-400", 0},  {"0e99999", 0},
      {"0.000e500", 0}, {"abc", nan},     {"12abc", nan},  {"1 2", nan},    {"   ", nan},
      {"0x10", nan},    {"inf", nan},     {"Infinity", nan}, {"nan", nan},  {"NaN", nan},
      {"1e", nan},      {"e5", nan},      {".", nan},      {"--1", nan},    {"+", nan},
      {"1.2.3", nan},   {"true", nan},
  };
  for (const auto& c : cases) {
    const double got = number_from_text(c.text);
    // NaN needs its own branch because EXPECT_EQ fails on two NaNs.
    if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
    else EXPECT_EQ(got, c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace orv::net
